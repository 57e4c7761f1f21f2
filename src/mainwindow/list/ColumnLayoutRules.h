#pragma once

#include "CollectionState.h"
#include "DataFileHost.h"
#include "TKategorie.h"

#include <QSet>

#include <functional>

// Rules of the grid's column layouts that need no window.
namespace ColumnLayoutRules {

bool HasColumn(const ColumnLayout &layout, qint32 fieldId);

// The six marks of a layout: which number parts have columns of their own.
TKatMarke MarksOf(const ColumnLayout &layout);

// Marks of the default layout into layoutMarks, each category's from its
// own layout.
void UpdateNumberPartFlags(const ColumnLayout &defaultLayout, TKatMarke &layoutMarks,
                           CollectionState &collection);

// The category of a category view, nullptr for every other view or when the
// view names no existing category.
TKategorie *ViewCategory(qint32 view, const CollectionState &collection);
// The layout the grid shows for a view: the category's own one for a
// category view, else the default layout.
ColumnLayout &ViewLayout(qint32 view, DataFileViewState &state, const CollectionState &collection);
const TKatMarke &ViewMarks(qint32 view, const TKatMarke &layoutMarks, const CollectionState &collection);

// The grid caption of a column; the extra fields take the category's captions
// in a category view and "Zusatz k" otherwise.
QString HeaderCaption(qint32 fieldId, const TKategorie *viewCategory);

// Gives the default layout and every category a copy of the view's layout
// and sets LayoutQuestionAnswered. The caller marks the collection modified.
void ApplyLayoutToAll(qint32 view, DataFileViewState &state, CollectionState &collection);

struct AlignSettings
{
    bool KatGl = false;       // "Datenansicht in allen Kategorien gleich"
    bool KatGlFrage = false;  // "Rückfrage, wenn nicht"
};

// Whether the layouts of all categories should follow the current one;
// ask is called only when the settings want a question.
bool AskAlignLayouts(const AlignSettings &settings, quint8 layoutQuestionAnswered,
                     const std::function<bool(const QString &)> &ask);
QString AlignQuestion();

// The layout after the column chooser: the old columns still ticked in
// their old order and width with their default alignment, then the other
// ticked boxes in the chooser's order, 100 pixels wide.
ColumnLayout BuildChosenLayout(const ColumnLayout &old, QSet<qint32> ticked);

// Takes the entry at from out and puts it in at to; indices outside the
// layout change nothing. Returns whether the layout changed.
bool MoveLayoutEntry(ColumnLayout &layout, int from, int to);

} // namespace ColumnLayoutRules
