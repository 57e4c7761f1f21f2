#pragma once

#include "CollectionState.h"
#include "TKategorie.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The category dialog's work that needs no window: the working copy of the
// categories, moving entries, writing the copy back, the query mode and the
// name an icon is stored under.
namespace CategoryDefinition {

// One entry per category in array order, each with a copy of its category
// and its number before editing. A collection without categories gives one
// fresh entry named "Standard" with the old number 0.
QList<TKategorieCache> BuildWorkingCopy(const CollectionState &collection);

// Exchanges entry index with its upper (up) or lower neighbour, whole.
// Returns the neighbour's index, or index unchanged when there is none.
int SwapCategories(QList<TKategorieCache> &entries, int index, bool up);

// The query mode the dialog stores: 1 and 2 stay, everything else is 3.
qint32 NormalizedQueryMode(qint32 mode);

// Replaces the collection's categories by copies of the entries, numbered
// 1..n, and moves every article to the new number of the entry that had its
// old number. Articles whose number no entry had keep it. Sets the query
// mode (normalised).
void ApplyWorkingCopy(CollectionState &collection, const QList<TKategorieCache> &entries, qint32 queryMode);

// The short name a new category gets: the first three characters.
QByteArray DefaultShortName(const QByteArray &name);

// An icon chosen inside the program folder is stored relative to it ("ICO/
// pkw.bmp"): the path begins with the folder, compared without regard to
// letter case. Other paths stay as they are.
QString MakeRelativeToProgramFolder(const QString &path, const QString &programFolder);

} // namespace CategoryDefinition
