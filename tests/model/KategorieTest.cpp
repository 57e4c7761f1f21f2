/*
 * Checks that a category starts with fixed defaults, that its switches can be reached by index or
 * by box name, and that its stream form writes, reads back and rejects damage. The stream layout
 * depends on collection().FileVersion, which the tests set before saving or loading. The shared
 * collection is reset before and after every test, so a version set by one test never reaches the
 * next. save() and load() go through an in-memory buffer, so each test compares raw bytes.
 */
#include "ByteBuilder.h"
#include "CollectionState.h"
#include "FakeDataFileHost.h"
#include "StreamReader.h"
#include "StreamWriter.h"
#include "TKategorie.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

class KategorieTest : public ::testing::Test
{
protected:
    void SetUp() override { resetCollection(); }
    void TearDown() override { resetCollection(); }

    // A failed save is flagged but does not stop the test; the bytes written so far are still
    // returned for comparison.
    static QByteArray save(const TKategorie &k)
    {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        EXPECT_TRUE(k.SaveToStream(buf));
        return buf.data();
    }
    // Returns the loader's own verdict, so the damage tests can assert that a load fails.
    static bool load(TKategorie &k, const QByteArray &bytes)
    {
        QBuffer buf;
        buf.setData(bytes);
        buf.open(QIODevice::ReadOnly);
        return k.LoadFromStream(buf);
    }
};

TEST_F(KategorieTest, FreshCategoryHasTheDefaultsOfTheSwitchTable)
{
    const TKategorie k;
    for (int i = 0; i < FieldSwitch::Count; ++i) {
        // Only switches 34, 35, 60 to 70 and 88 to 98 start off; every other index up to Count
        // starts at 1.
        const bool off = i == 34 || i == 35 || (i >= 60 && i <= 70) || (i >= 88 && i <= 98);
        EXPECT_EQ(k.FieldSwitches[i], off ? 0 : 1) << i;
    }
    EXPECT_EQ(k.Name, "Standard");
    EXPECT_EQ(k.Umfang, 1);
    EXPECT_EQ(k.Zugriffsbutton, 1);
    EXPECT_EQ(k.Menueaufnahme, 1);
    ASSERT_EQ(k.Spalten.size(), 1);
    EXPECT_EQ(k.Spalten[0], (TZelle{0, 100, 0}));
}

TEST_F(KategorieTest, SwitchesAreReachableByBoxName)
{
    TKategorie k;
    EXPECT_EQ(FieldSwitch::IndexOf(u"KPreis"), 17);
    EXPECT_EQ(FieldSwitch::IndexOf(u"KZLaenge"), 49);
    EXPECT_EQ(FieldSwitch::IndexOf(u"KAFarbumkehrung"), 81);
    EXPECT_EQ(FieldSwitch::IndexOf(u"KZZusatz3"), 62);
    EXPECT_EQ(FieldSwitch::IndexOf(u"KAZusatz11"), 98);
    EXPECT_EQ(FieldSwitch::IndexOf(u"KNichts"), -1);
    EXPECT_EQ(FieldSwitch::NameOf(FieldSwitch::KAKoenigsbolzen), "KAKoenigsbolzen");
    // Index 43 has no box, while KBausatz does.
    EXPECT_FALSE(FieldSwitch::HasBox(43));
    EXPECT_TRUE(FieldSwitch::HasBox(FieldSwitch::KBausatz));

    k.SetSwitch(u"KPreis", false);
    EXPECT_EQ(k.FieldSwitches[17], 0);
    EXPECT_FALSE(k.Switch(u"KPreis"));
    EXPECT_FALSE(k.Switch(u"KNichts"));
    k.SetSwitch(u"KNichts", true);  // unknown names change nothing
    EXPECT_TRUE(k.Switch(FieldSwitch::KZLaenge));
}

TEST_F(KategorieTest, StreamWritesCellsLastToFirstAndReadsThemBackInPlace)
{
    // Version 120 is the first that writes the seventh switch word, so all seven words appear in
    // the expected bytes.
    collection().FileVersion = 120;
    TKategorie k;
    k.Spalten = {TZelle{1, 10, 0}, TZelle{2, 20, 1}, TZelle{3, 30, 2}};
    k.KatNummer = 4;
    k.Name = "PKW";
    k.Kurzname = "P";
    k.Symbol = "pkw.bmp";
    k.Zugriffsbutton = 0;
    k.Fahrzeugarten = VehiclePKW | VehicleBus;
    k.Umfang = 2;
    k.Zusatzname[0] = "Extra 1";
    k.Zusatzname[21] = "Anh 11";
    // With every switch cleared, only the four set below show up as bits; each trailing comment
    // names the word and bit, counting words from 1.
    k.FieldSwitches.fill(0);
    k.SetSwitch(FieldSwitch::KFirma, true);          // 1.0
    k.SetSwitch(FieldSwitch::KKaufdatum, true);      // 2.0
    k.SetSwitch(FieldSwitch::KZMotorisiert, true);   // 6.15
    k.SetSwitch(FieldSwitch::KModell, true);         // 7.2

    ByteBuilder b;
    b.i32(2).cell(3, 30, 2).cell(2, 20, 1).cell(1, 10, 0);
    b.i32(4).str("PKW").str("P").str("pkw.bmp").u8(0).u8(1).i32(9).i32(2);
    // Seven 16-bit words: word 1 bit 0 gives 0x0001, word 2 bit 0 gives 0x0001, words 3 to 5 are
    // empty, word 6 bit 15 gives 0x8000 and word 7 bit 2 gives 0x0004.
    b.u16(0x0001).u16(0x0001).u16(0).u16(0).u16(0).u16(0x8000).u16(0x0004);
    // Twenty-two extra names: index 0, then twenty empty ones, then index 21.
    b.str("Extra 1").strs(20).str("Anh 11");
    EXPECT_EQ(save(k), b.bytes());

    TKategorie back;
    ASSERT_TRUE(load(back, b.bytes()));
    EXPECT_EQ(back.Spalten, k.Spalten);
    EXPECT_EQ(back.FieldSwitches, k.FieldSwitches);
    EXPECT_EQ(back.Zusatzname, k.Zusatzname);
    EXPECT_EQ(back.Name, "PKW");
    EXPECT_EQ(back.Fahrzeugarten, 9);
    EXPECT_EQ(back.Zugriffsbutton, 0);
}

TEST_F(KategorieTest, VersionGatesLeaveUnreadSwitchesAtTheirFormerValues)
{
    TKategorie all;
    all.FieldSwitches.fill(0);
    collection().FileVersion = 100;
    const QByteArray v100 = save(all);
    collection().FileVersion = 120;
    // The two extra bytes at version 120 are the seventh switch word.
    EXPECT_EQ(save(all).size(), v100.size() + 2);  // word 7 only from 120

    // Format 100: no word 7, so switches 0, 14, 15 keep their defaults.
    collection().FileVersion = 100;
    // The zeros that are read clear every switch except those kept in word 7 (0, 14 and 15), which
    // keep the constructor's 1.
    TKategorie k100;
    ASSERT_TRUE(load(k100, v100));
    for (int i = 0; i < FieldSwitch::Count; ++i)
        EXPECT_EQ(k100.FieldSwitches[i], (i == 0 || i == 14 || i == 15) ? 1 : 0) << i;

    // Format 90: bits 6.13-6.15 are not applied either.
    collection().FileVersion = 90;
    // The same bytes read as version 90 also skip bits 13 to 15 of word 6, so switches 27, 28 and
    // 59 keep their 1 as well.
    TKategorie k90;
    ASSERT_TRUE(load(k90, v100));
    for (int i = 0; i < FieldSwitch::Count; ++i) {
        const bool kept = i == 0 || i == 14 || i == 15 || i == 27 || i == 28 || i == 59;
        EXPECT_EQ(k90.FieldSwitches[i], kept ? 1 : 0) << i;
    }
}

TEST_F(KategorieTest, DamagedStreamsFailWithoutAllocating)
{
    TKategorie k;
    // A huge cell count and a count below -1 must both be refused before any cells are reserved.
    EXPECT_FALSE(load(k, ByteBuilder().i32(0x7FFFFFFF).bytes()));
    EXPECT_FALSE(load(k, ByteBuilder().i32(-2).bytes()));
    // One cell and number 1 are followed by a name length of 0x7FFFFFF0, which must fail instead
    // of allocating the string.
    EXPECT_FALSE(load(k, ByteBuilder().i32(0).cell(1, 2, 0).i32(1).i32(0x7FFFFFF0).bytes()));
    const QByteArray full = save(TKategorie());
    // Every prefix of a valid save must fail, from zero bytes up to one byte short, so a cut is
    // noticed anywhere in the stream.
    for (qsizetype cut = 0; cut < full.size(); ++cut)
        EXPECT_FALSE(load(k, full.left(cut))) << cut;
}

TEST_F(KategorieTest, EmptyLayoutTravelsAsMinusOne)
{
    TKategorie k;
    k.Spalten.clear();
    const QByteArray bytes = save(k);
    EXPECT_EQ(bytes.left(4), ByteBuilder().i32(-1).bytes());
    TKategorie back;
    ASSERT_TRUE(load(back, bytes));
    EXPECT_TRUE(back.Spalten.isEmpty());
}

TEST_F(KategorieTest, AssignCopiesEverythingButTheMarks)
{
    TKategorie source;
    source.Spalten = {TZelle{5, 50, 1}};
    source.Name = "LKW";
    source.KatNummer = 2;
    source.Umfang = 3;
    source.FieldSwitches[3] = 0;
    source.Zusatzname[5] = "x";
    source.Marken.NachNr1 = 1;
    TKategorie copy;
    // Assign leaves the target's own marks alone, so NachNr1 stays 0 even though the source set
    // it.
    copy.Assign(source);
    EXPECT_EQ(copy.Spalten, source.Spalten);
    EXPECT_EQ(copy.Name, "LKW");
    EXPECT_EQ(copy.KatNummer, 2);
    EXPECT_EQ(copy.Umfang, 3);
    EXPECT_EQ(copy.FieldSwitches, source.FieldSwitches);
    EXPECT_EQ(copy.Zusatzname, source.Zusatzname);
    EXPECT_EQ(copy.Marken.NachNr1, 0);

    TKategorieCache cache;
    cache.AlteNummer = 3;
    TKategorieCache shared;
    // The cache shares the pointed-to category (the same get()) rather than making a second one.
    shared.Assign(cache);
    EXPECT_EQ(shared.Kategorie.get(), cache.Kategorie.get());
    EXPECT_EQ(shared.AlteNummer, 3);
}

TEST_F(KategorieTest, MarksFollowTheNumberPartFields)
{
    TKatMarke m;
    *m.MarkFor(5) = 1;
    EXPECT_TRUE(m.IsSet(5));
    EXPECT_FALSE(m.IsSet(4));
    EXPECT_EQ(m.MarkFor(3), nullptr);
    m.Clear();
    EXPECT_FALSE(m.IsSet(5));
}

TEST_F(KategorieTest, DefaultColumnsAndAlignments)
{
    ColumnLayout layout{TZelle{9, 9, 9}};
    // The old content is replaced: the {9,9,9} cell is gone and exactly seven cells remain.
    BuildDefaultColumns(layout);
    ASSERT_EQ(layout.size(), 7);
    EXPECT_EQ(layout[0], (TZelle{0, 30, 2}));
    EXPECT_EQ(layout[1], (TZelle{3, 63, 1}));
    for (int i = 2; i < 7; ++i)
        EXPECT_EQ(layout[i], (TZelle{0, 100, 0}));

    for (int id : {0, 11, 22, 75, 76})
        EXPECT_EQ(DefaultFieldAlignment(id), 2) << id;
    for (int id : {2, 3, 6, 7, 10, 15, 16, 17, 18, 19, 20, 45, 66, 74, 81})
        EXPECT_EQ(DefaultFieldAlignment(id), 1) << id;
    for (int id : {1, 4, 21, 80, 101, 122})
        EXPECT_EQ(DefaultFieldAlignment(id), 0) << id;
}

TEST_F(KategorieTest, SiblingLayoutTakesNumberNameAndKindsOnly)
{
    ByteBuilder b;
    // A stored count of 1 means two cells, written last to first.
    b.i32(1).cell(1, 2, 0).cell(3, 4, 1);
    b.i32(7).str("AUTOS").str("kurz").str("sym").u8(0).u8(0).i32(4);
    for (int i = 0; i < 6; ++i)
        b.u16(0);
    b.strs(11, "cap");
    b.i32(12345);  // what follows stays unread
    for (quint16 version : {quint16(170), quint16(300)}) {
        collection().FileVersion = version;
        QByteArray bytes = b.bytes();
        if (version >= 250)
            bytes.insert(4 + 24 + 4 + 9 + 8 + 7 + 2 + 4 + 12, QByteArray(2, '\0'));
        QBuffer buf;
        buf.setData(bytes);
        buf.open(QIODevice::ReadOnly);
        TKategorie k;
        // The old reader keeps only number, name and vehicle kinds and resets the rest to
        // defaults. For both versions it must stop exactly before the trailing 12345, so four
        // bytes remain.
        ASSERT_TRUE(k.LoadOldFromStream(buf)) << version;
        EXPECT_EQ(k.KatNummer, 7);
        EXPECT_EQ(k.Name, "AUTOS");
        EXPECT_EQ(k.Kurzname, "");
        EXPECT_EQ(k.Fahrzeugarten, 4);
        EXPECT_EQ(k.Spalten, ColumnLayout{TZelle()});
        EXPECT_EQ(k.Zugriffsbutton, 1);
        EXPECT_EQ(buf.bytesAvailable(), 4) << version;
    }
}

} // namespace
