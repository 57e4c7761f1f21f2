#pragma once

#include "TKategorie.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

class TDaten;
class TextImportPrompts;

// Gives imported articles a category of the open collection by name,
// asking the user for a name that matches none. The list of names is the
// unknown-category dialog's list: a name chosen for an entry replaces the
// entry's text for the rest of the import, so later articles with that
// name are placed without a question.
class ImportCategoryAssigner
{
public:
    static const QByteArray NoCategoryName;  // "Ohne Kategorie"

    // newCategoryLayout: the columns a category made by the import starts with.
    ImportCategoryAssigner(TextImportPrompts &prompts, ColumnLayout newCategoryLayout);

    // The 1-based category number for the record (0 only when the user could
    // not pick anything: no categories and none made).
    qint32 AssignImportCategory(QByteArrayView name, const TDaten &record);
    // Every article of the collection without a category (number 0),
    // from the first in file order up to end (exclusive; nullptr: all).
    // The import's own articles always get one, so it passes its first.
    void AssignMissingCategories(TDaten *end = nullptr);

    const QList<QByteArray> &entries() const { return m_entries; }

private:
    qint32 ask(QByteArrayView name, const TDaten &record);
    qint32 appendNoCategory();
    void setEntry(qsizetype index, const QByteArray &name);


    TextImportPrompts &m_prompts;
    ColumnLayout m_layout;
    QList<QByteArray> m_entries;
    QList<QByteArray> m_upperEntries;  // the entries with a to z upper-cased
    bool m_ignoreCategories = false;
};
