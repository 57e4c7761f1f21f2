/*
 * Keeps the grid's column layouts consistent without any window. It derives each layout's
 * number-part marks, picks the layout, marks and captions for a view, copies one layout to every
 * category when alignment is wanted, rebuilds a layout after the column chooser, and moves single
 * columns. Views other than a category view fall back to the default layout and the shared layout
 * marks.
 */
#include "ColumnLayoutRules.h"

#include "FieldCatalogue.h"

#include "Cp1252Codec.h"

#include <algorithm>

namespace ColumnLayoutRules {

bool HasColumn(const ColumnLayout &layout, qint32 fieldId)
{
    return std::any_of(layout.begin(), layout.end(), [fieldId](const TZelle &z) { return z.FieldId == fieldId; });
}

TKatMarke MarksOf(const ColumnLayout &layout)
{
    TKatMarke marks;
    for (const TZelle &z : layout) {
        // MarkFor gives a mark only for number-part fields; other fields leave the marks
        // untouched, and a part listed twice just sets its mark again.
        if (quint8 *mark = marks.MarkFor(z.FieldId))
            *mark = 1;
    }
    return marks;
}

void UpdateNumberPartFlags(const ColumnLayout &defaultLayout, TKatMarke &layoutMarks, CollectionState &collection)
{
    layoutMarks = MarksOf(defaultLayout);
    for (auto &category : collection.Categories) {
        // Empty category slots are skipped.
        if (category)
            category->Marken = MarksOf(category->Spalten);
    }
}

TKategorie *ViewCategory(qint32 view, const CollectionState &collection)
{
    // The all-articles view and non-positive numbers never name a category; other numbers may
    // still give nullptr when Category finds none.
    if (view == ViewAllArticles || view < 1)
        return nullptr;
    return collection.Category(view);
}

// The returned reference points into the category or into state, so it stays valid only as long as
// that holder does.
ColumnLayout &ViewLayout(qint32 view, DataFileViewState &state, const CollectionState &collection)
{
    if (TKategorie *category = ViewCategory(view, collection))
        return category->Spalten;
    return state.DefaultLayout;
}

const TKatMarke &ViewMarks(qint32 view, const TKatMarke &layoutMarks, const CollectionState &collection)
{
    if (TKategorie *category = ViewCategory(view, collection))
        return category->Marken;
    return layoutMarks;
}

QString HeaderCaption(qint32 fieldId, const TKategorie *viewCategory)
{
    const int index = FieldCatalogue::extraCaptionIndex(fieldId);
    if (index < 0)
        return FieldCatalogue::gridCaption(fieldId);
    // The extra fields 101..122 use caption index 0..21; for example, 112 reads Zusatzname[11] in
    // a category view.
    if (viewCategory)
        return Cp1252Codec::toUnicode(viewCategory->Zusatzname[size_t(index)]);
    return FieldCatalogue::genericExtraCaption(fieldId);
}

void ApplyLayoutToAll(qint32 view, DataFileViewState &state, CollectionState &collection)
{
    // A value copy first: the source is one of the layouts being replaced.
    const ColumnLayout source = ViewLayout(view, state, collection);
    state.DefaultLayout = source;
    for (auto &category : collection.Categories) {
        if (category)
            category->Spalten = source;
    }
    // Once this is set, later calls of AskAlignLayouts agree without asking.
    state.LayoutQuestionAnswered = 1;
}

QString AlignQuestion()
{
    return QString::fromUtf8("Die Sammelgebiete haben einen unterschiedlichen Aufbau. Sollen alle Sammelgebiete "
                             "im Aufbau diesem Sammelgebiet angepaßt werden?");
}

bool AskAlignLayouts(const AlignSettings &settings, quint8 layoutQuestionAnswered,
                     const std::function<bool(const QString &)> &ask)
{
    // With alignment switched off, layouts are never aligned. With the question switched off, or
    // answered before, they always are. Otherwise the callback decides, and a missing callback
    // counts as no.
    if (!settings.KatGl)
        return false;
    if (!settings.KatGlFrage || layoutQuestionAnswered == 1)
        return true;
    return ask && ask(AlignQuestion());
}

// ticked is taken by value because it is consumed. Each id kept from the old layout is removed, so
// the second loop appends only ids that were not columns before, and a field listed twice in old
// keeps only its first entry. Example: old [13 at 200, 3 at 80] with ticked {13, 15} gives [13 at
// 200, 15 at 100]. Ticked ids missing from the chooser order are dropped.
ColumnLayout BuildChosenLayout(const ColumnLayout &old, QSet<qint32> ticked)
{
    ColumnLayout layout;
    for (const TZelle &z : old) {
        if (ticked.remove(z.FieldId))
            layout.append(TZelle{z.FieldId, z.Width, DefaultFieldAlignment(z.FieldId)});
    }
    for (int id : FieldCatalogue::chooserOrder()) {
        if (ticked.contains(id))
            layout.append(TZelle{id, 100, DefaultFieldAlignment(id)});
    }
    return layout;
}

bool MoveLayoutEntry(ColumnLayout &layout, int from, int to)
{
    // Equal indices count as no change.
    if (from == to || from < 0 || to < 0 || from >= layout.size() || to >= layout.size())
        return false;
    layout.move(from, to);
    return true;
}

} // namespace ColumnLayoutRules
