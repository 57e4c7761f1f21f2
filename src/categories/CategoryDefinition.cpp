#include "CategoryDefinition.h"

#include <QSet>

namespace CategoryDefinition {

namespace {

std::shared_ptr<TKategorie> copyOf(const TKategorie &source)
{
    auto copy = std::make_shared<TKategorie>();
    copy->Assign(source);
    return copy;
}

// Category numbers the articles use; the walk stops after as many records
// as the collection owns, so a damaged chain cannot loop.
QSet<qint32> usedCategoryNumbers(const CollectionState &collection)
{
    QSet<qint32> used;
    int left = collection.RecordCount();
    for (PDaten record = collection.RecordListHead; record && left > 0; record = record->GetNext(), --left)
        used.insert(record->Kategorie);
    return used;
}

} // namespace

QList<TKategorieCache> BuildWorkingCopy(const CollectionState &collection)
{
    const QSet<qint32> used = usedCategoryNumbers(collection);
    QList<TKategorieCache> entries;
    for (size_t i = 0; i < collection.Categories.size(); ++i) {
        if (!collection.Categories[i])
            continue;
        TKategorieCache entry;
        entry.Kategorie = copyOf(*collection.Categories[i]);
        // Articles name their category by its place in the array; the stored
        // KatNummer says the same in every sound file, the place always does.
        entry.AlteNummer = qint32(i + 1);
        entry.HatDaten = used.contains(entry.AlteNummer) ? 1 : 0;
        entries.append(entry);
    }
    if (entries.isEmpty()) {
        TKategorieCache entry;
        entry.Kategorie->Name = QByteArrayLiteral("Standard");
        entry.AlteNummer = 0;
        entry.HatDaten = used.contains(0) ? 1 : 0;
        entries.append(entry);
    }
    return entries;
}

int SwapCategories(QList<TKategorieCache> &entries, int index, bool up)
{
    const int neighbour = up ? index - 1 : index + 1;
    if (index < 0 || index >= entries.size() || neighbour < 0 || neighbour >= entries.size())
        return index;
    entries.swapItemsAt(index, neighbour);
    return neighbour;
}

qint32 NormalizedQueryMode(qint32 mode)
{
    return (mode == 1 || mode == 2) ? mode : 3;
}

void ApplyWorkingCopy(CollectionState &collection, const QList<TKategorieCache> &entries, qint32 queryMode)
{
    collection.Categories.clear();
    collection.Categories.reserve(size_t(entries.size()));
    for (int i = 0; i < entries.size(); ++i) {
        auto category = std::make_unique<TKategorie>();
        category->Assign(*entries.at(i).Kategorie);
        category->KatNummer = i + 1;
        collection.Categories.push_back(std::move(category));
    }

    int left = collection.RecordCount();
    for (PDaten record = collection.RecordListHead; record && left > 0; record = record->GetNext(), --left) {
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).AlteNummer == record->Kategorie) {
                record->Kategorie = i + 1;
                break;
            }
        }
    }
    collection.QueryMode = NormalizedQueryMode(queryMode);
}

QByteArray DefaultShortName(const QByteArray &name)
{
    return name.left(3);
}

QString MakeRelativeToProgramFolder(const QString &path, const QString &programFolder)
{
    // Only a path that begins with the folder lies inside it; the same
    // letters further on name another folder.
    if (programFolder.isEmpty() || !path.startsWith(programFolder, Qt::CaseInsensitive))
        return path;
    return path.mid(programFolder.size());
}

} // namespace CategoryDefinition
