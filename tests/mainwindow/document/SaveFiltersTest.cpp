/*
 * Checks the save-kind table: the suffix a typed name receives, each text export's separator, and
 * how an opened file's suffix chooses the reading path.
 */
#include "SaveFilters.h"

#include <gtest/gtest.h>

// A typed name that already has a suffix keeps it whatever kind is chosen. A dot in a folder name
// is no suffix, and a trailing dot is completed instead of doubled.
TEST(SaveFilters, DefaultSuffixFollowsTheChosenKind)
{
    struct Case { const char *typed; int index; const char *saved; };
    const Case cases[] = {
        {"/d/daten", SaveFilters::Csv, "/d/daten.csv"},
        {"/d/daten", SaveFilters::TextTab, "/d/daten.txt"},
        {"/d/daten", SaveFilters::KarveloOld, "/d/daten.kvd"},
        {"/d/daten.txt", SaveFilters::Csv, "/d/daten.txt"},
        {"/d.x/daten", SaveFilters::KarveloCurrent, "/d.x/daten.kvd"},
        {"/d/daten.", SaveFilters::Csv, "/d/daten.csv"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SaveFilters::withDefaultSuffix(QString::fromLatin1(c.typed), c.index), QString::fromLatin1(c.saved))
            << c.typed;
}

TEST(SaveFilters, KindsSeparatorsAndOpenDispatch)
{
    const QStringList filters = SaveFilters::saveFilters();
    // There are six filters and the last maps back to Csv. Csv uses the same semicolon as
    // TextSemicolon.
    ASSERT_EQ(filters.size(), 6);
    EXPECT_EQ(SaveFilters::saveIndexOf(filters.at(5)), SaveFilters::Csv);
    EXPECT_EQ(SaveFilters::separator(SaveFilters::TextTab), '\t');
    EXPECT_EQ(SaveFilters::separator(SaveFilters::TextComma), ',');
    EXPECT_EQ(SaveFilters::separator(SaveFilters::TextSemicolon), ';');
    EXPECT_EQ(SaveFilters::separator(SaveFilters::Csv), ';');
    EXPECT_FALSE(SaveFilters::isTextExport(SaveFilters::KarveloOld));

    using K = SaveFilters::OpenKind;
    // Suffixes are compared without regard to case, as .TXT shows, and a name with no suffix opens
    // as a data file.
    EXPECT_EQ(SaveFilters::openKindOf(QStringLiteral("/a/b.TXT")), K::TextImport);
    EXPECT_EQ(SaveFilters::openKindOf(QStringLiteral("/a/b.csv")), K::TextImport);
    EXPECT_EQ(SaveFilters::openKindOf(QStringLiteral("/a/b.tsd")), K::SiblingFile);
    EXPECT_EQ(SaveFilters::openKindOf(QStringLiteral("/a/b.kvd")), K::DataFile);
    EXPECT_EQ(SaveFilters::openKindOf(QStringLiteral("/a/b")), K::DataFile);
}
