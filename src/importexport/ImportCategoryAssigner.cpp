/*
 * Maps imported category names to 1-based category numbers of the open collection. m_entries and
 * its upper-cased twin are parallel lists seeded from the collection's categories, so row i stands
 * for number i+1. A name that matches no row goes to the user, and the chosen row's text is
 * replaced by that name so later records match it directly. Once the user ignores categories, an
 * "Ohne Kategorie" category is appended and every later unmatched name gets its number without a
 * question.
 */
#include "ImportCategoryAssigner.h"

#include "AsciiCase.h"
#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "ImportExportPrompts.h"
#include "ImportValues.h"

#include <QStringList>

const QByteArray ImportCategoryAssigner::NoCategoryName("Ohne Kategorie");

ImportCategoryAssigner::ImportCategoryAssigner(TextImportPrompts &prompts, ColumnLayout newCategoryLayout)
    : m_prompts(prompts)
    , m_layout(std::move(newCategoryLayout))
{
    for (const auto &category : collection().Categories)
        setEntry(m_entries.size(), category->Name);
}

void ImportCategoryAssigner::setEntry(qsizetype index, const QByteArray &name)
{
    // Callers pass an existing row or exactly the size; any other index is out of range.
    if (index == m_entries.size()) {
        m_entries.append(name);
        m_upperEntries.append(AsciiCase::upper(name));
    } else {
        m_entries[index] = name;
        m_upperEntries[index] = AsciiCase::upper(name);
    }
}

qint32 ImportCategoryAssigner::AssignImportCategory(QByteArrayView name, const TDaten &record)
{
    if (!name.isEmpty()) {
        for (qsizetype i = 0; i < m_upperEntries.size(); ++i) {
            // For example "lok" matches an entry "Lok", which is stored here as "LOK".
            if (AsciiCase::equalIgnoringCase(name, m_upperEntries[i]))
                return qint32(i + 1);
        }
    }
    // After ignoring, the last row is the appended "Ohne Kategorie": with 5 categories before it,
    // every unmatched name gets 6.
    if (m_ignoreCategories)
        return qint32(m_entries.size());
    return ask(name, record);
}

qint32 ImportCategoryAssigner::ask(QByteArrayView name, const TDaten &record)
{
    QStringList entries;
    for (const QByteArray &entry : m_entries)
        entries.append(Cp1252Codec::toUnicode(entry));
    CategoryQuestion question;
    question.Kat = QStringLiteral("Unbekannt: ") + Cp1252Codec::toUnicode(name);
    question.Art = Cp1252Codec::toUnicode(record.Art());
    question.Kurzbeschreibung =
        Cp1252Codec::toUnicode(record.Hersteller()) + QLatin1Char(' ') + Cp1252Codec::toUnicode(record.Modell())
        + QLatin1Char(' ') + Cp1252Codec::toUnicode(record.Beschreibung());

    const CategoryAnswer answer = m_prompts.ChooseCategory(entries, question);
    // Without a valid row the dialog could only have been left through the
    // check box; treat any other way out the same.
    if (answer.IgnoreCategories || answer.Selected < 0 || answer.Selected >= m_entries.size()) {
        m_ignoreCategories = true;
        return appendNoCategory();
    }
    // An empty name, as AssignMissingCategories passes, leaves the row's text as it was.
    if (!name.isEmpty())
        setEntry(answer.Selected, name.toByteArray());
    return answer.Selected + 1;
}

qint32 ImportCategoryAssigner::appendNoCategory()
{
    CollectionState &state = collection();
    auto category = std::make_unique<TKategorie>();
    category->Name = NoCategoryName;
    category->Kurzname = "---";
    category->Menueaufnahme = 1;
    category->Zugriffsbutton = 1;
    category->Spalten = m_layout;
    state.Categories.push_back(std::move(category));
    // The new category's number is its 1-based position in the list, for example 6 when five
    // categories came before it.
    const qint32 number = qint32(state.Categories.size());
    state.Categories.back()->KatNummer = number;
    setEntry(m_entries.size(), NoCategoryName);
    return number;
}

void ImportCategoryAssigner::AssignMissingCategories(TDaten *end)
{
    // The empty name matches no row, so each record without a category either asks or gets the
    // "Ohne Kategorie" number.
    for (PDaten r = collection().RecordListHead; r != end; r = r->GetNext()) {
        if (r->Kategorie == 0)
            r->Kategorie = AssignImportCategory({}, *r);
    }
}
