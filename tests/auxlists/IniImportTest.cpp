/*
 * Checks the INI reader and the import of an old INI-style list file into the address and value
 * lists. The first test feeds raw bytes and queries sections and values. The second writes a file
 * holding one section per list, loads it, imports it twice and counts the entries.
 */
#include "IniFile.h"
#include "OldListImport.h"
#include "TAddressLists.h"
#include "THilfsDBLists.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(IniFile, KeepsLineOrderAndMatchesNamesWithoutCase)
{
    IniFile ini;
    // The input mixes CRLF and LF endings, a comment, a blank line, a line with no equals sign,
    // and a later section whose name differs only in case. Only the two name-value pairs of the
    // first section count, and each pair is split at its first equals sign.
    ini.loadFromData("; Kommentar\r\n[Tipps]\r\nz=Letzter = erster\r\n\r\na=Zweiter\r\nohne Gleichheitszeichen\r\n"
                     "[\xC4nderungen]\nK\xD6LN=Dom\n[tipps]\nx=doppelt\n");
    const QList<IniFile::Line> lines = ini.sectionLines("TIPPS");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].name, "z");
    EXPECT_EQ(lines[0].value, "Letzter = erster");
    EXPECT_EQ(lines[1].value, "Zweiter");
    // Section and key are looked up in a different case than they were written, including the
    // non-ASCII first letter.
    EXPECT_EQ(ini.value("\xE4nderungen", "k\xF6ln"), "Dom");
    EXPECT_TRUE(ini.hasSection("tipps"));
    EXPECT_FALSE(ini.hasSection("Fehlt"));
    EXPECT_TRUE(ini.sectionLines("Fehlt").isEmpty());
}

TEST(IniFile, MissingFileGivesAMessage)
{
    IniFile ini;
    QString error;
    EXPECT_FALSE(ini.load(QStringLiteral("/nirgends/db.kvb"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("kann nicht geöffnet werden")));
}

TEST(OldListImport, FillsEveryListFromItsSection)
{
    QByteArray data = "[Hersteller]\nwik=Wiking\n[Haendler]\n1=Modellbau M\xFCller\n";
    for (size_t i = 0; i < OldListImport::ValueListSections.size(); ++i)
        data += QByteArray("[") + OldListImport::ValueListSections[i] + "]\n1=Wert " + QByteArray::number(int(i)) + "\n";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("db.kvb"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    IniFile ini;
    ASSERT_TRUE(ini.load(path));
    TAddressLists addresses;
    addresses.AddMissingDefaults();
    THilfsDBLists lists;
    lists.AddMissingDefaults();
    OldListImport::import(ini, addresses, lists);
    // The Hersteller key becomes the short name, while the Haendler entry keeps only its display
    // name.
    EXPECT_EQ(addresses.GetList(0)->GetItem(0)->Kuerzel, "wik");
    EXPECT_EQ(addresses.GetList(1)->GetItem(0)->Anzeigename, "Modellbau M\xFCller");
    EXPECT_TRUE(addresses.GetList(1)->GetItem(0)->Kuerzel.isEmpty());
    for (int i = 0; i < 25; ++i) {
        ASSERT_EQ(lists.GetList(i)->Count(), 1) << i;
        EXPECT_EQ(lists.GetList(i)->GetItem(0)->Text, "Wert " + QByteArray::number(i));
    }
    // A second import of the same data leaves the counts at one, so importing does not append
    // duplicates.
    OldListImport::import(ini, addresses, lists);
    EXPECT_EQ(addresses.GetList(0)->Count(), 1);
    EXPECT_EQ(lists.GetList(24)->Count(), 1);
}
