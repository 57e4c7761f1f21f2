/*
 * Checks the value lists and their set through their public methods: ordering and searching texts,
 * index errors, importing values from an ini section, deep copying and the stream format. One
 * helper builds a list from plain texts and another reads the texts back, so most cases compare
 * whole orders. Byte expectations are built with the ListBytes helpers, and failing calls are
 * checked by the message of the error they throw. Only ASCII letters are folded when texts are
 * compared; other bytes compare by value.
 */
#include "ListBytes.h"
#include "ListErrorMessage.h"

#include "AuxListErrors.h"
#include "HilfsDBNames.h"
#include "IniFile.h"
#include "StreamReader.h"
#include "StreamWriter.h"
#include "THilfsDBLists.h"

#include <gtest/gtest.h>

using namespace ListBytes;

namespace {

// Builds a list named "Test" without short names, adding one element per text in argument order,
// so each case's input order is the list order before any call.
THilfsDBList listOf(std::initializer_list<const char *> texts)
{
    THilfsDBList list("Test", false);
    for (const char *t : texts)
        list.AddNew()->Text = t;
    return list;
}

// Reads the texts back by index, so expectations compare the whole order rather than single
// elements.
QList<QByteArray> textsOf(const THilfsDBList &list)
{
    QList<QByteArray> out;
    for (int i = 0; i < list.Count(); ++i)
        out << list.GetItem(i)->Text;
    return out;
}

} // namespace

TEST(ValueList, SortFoldsOnlyAsciiLettersAndIsStable)
{
    struct Case
    {
        std::initializer_list<const char *> in;
        QList<QByteArray> out;
    };
    // "A" and "a" fold equal and keep their input order, so only "b" moves behind them. In
    // {"ab","a","AB","B"} the prefix "a" sorts first and "ab"/"AB" keep input order. A leading
    // byte 0xC4 is not folded and sorts after every ASCII letter, so it lands behind "zebra". With
    // 0xE4 against 0xC4 the smaller byte comes first whatever the input order.
    const Case cases[] = {
        {{"b", "A", "a"}, {"A", "a", "b"}},
        {{"\xC4" "pfel", "zebra", "Apfel"}, {"Apfel", "zebra", "\xC4" "pfel"}},
        {{"\xE4" "pfel", "\xC4" "PFEL"}, {"\xC4" "PFEL", "\xE4" "pfel"}},
        {{"ab", "a", "AB", "B"}, {"a", "ab", "AB", "B"}},
        {{"x"}, {"x"}},
    };
    for (const Case &c : cases) {
        THilfsDBList list = listOf(c.in);
        list.Sort();
        EXPECT_EQ(textsOf(list), c.out);
    }
}

TEST(ValueList, ContainsTextIgnoresOnlyAsciiCase)
{
    // A match needs the whole text: "rOT" finds "Rot" by ASCII folding, and the entry starting
    // with 0xC4 is found when only its ASCII tail differs in case. A leading 0xE4 does not match,
    // and neither does the prefix "Ro".
    const THilfsDBList list = listOf({"Rot", "\xC4" "PFEL"});
    EXPECT_TRUE(list.ContainsText("rOT"));
    EXPECT_TRUE(list.ContainsText("\xC4" "pfel"));
    EXPECT_FALSE(list.ContainsText("\xE4" "pfel"));
    EXPECT_FALSE(list.ContainsText("Ro"));
}

TEST(ValueList, BadIndexNamesTheIndexAndChangesNothing)
{
    THilfsDBList list = listOf({"a", "b"});
    // Each message carries the offending index itself, negative ones included; for Exchange it is
    // the bad second index 5, not the valid 0.
    EXPECT_EQ(messageOf<EHilfsDBListError>([&] { list.GetItem(-1); }),
              QStringLiteral("Listenindex überschreitet das Maximum (-1)"));
    EXPECT_EQ(messageOf<EHilfsDBListError>([&] { list.GetItem(2); }),
              QStringLiteral("Listenindex überschreitet das Maximum (2)"));
    EXPECT_EQ(messageOf<EHilfsDBListError>([&] { list.Exchange(0, 5); }),
              QStringLiteral("Listenindex überschreitet das Maximum (5)"));
    EXPECT_EQ(messageOf<EHilfsDBListError>([&] { list.Delete(2); }),
              QStringLiteral("Listenindex überschreitet das Maximum (2)"));
    // After four rejected calls the list still holds both elements in order, so each check happens
    // before any change.
    EXPECT_EQ(textsOf(list), (QList<QByteArray>{"a", "b"}));
    THilfsDBLists lists;
    // A fresh set has no lists, so index 25 is out of range, and the set reports it with its own
    // error type.
    EXPECT_EQ(messageOf<EHilfsDBListsError>([&] { lists.GetList(25); }),
              QStringLiteral("Listenindex überschreitet das Maximum (25)"));
}

TEST(ValueList, IndexOfFindsTheObjectNotTheText)
{
    THilfsDBList list = listOf({"a", "a"});
    // Both elements hold "a", yet IndexOf returns 0 and 1, so it compares element identity, not
    // text.
    EXPECT_EQ(list.IndexOf(list.GetItem(0)), 0);
    EXPECT_EQ(list.IndexOf(list.GetItem(1)), 1);
    THilfsDB stranger;
    // An element that was never added yields the not-found error, not an index.
    EXPECT_EQ(messageOf<EHilfsDBListError>([&] { list.IndexOf(&stranger); }),
              QStringLiteral("Datensatz nicht gefunden"));
}

TEST(ValueList, DeleteAndSetItem)
{
    THilfsDBList list = listOf({"a", "b", "c"});
    list.Delete(1);
    EXPECT_EQ(textsOf(list), (QList<QByteArray>{"a", "c"}));
    auto replacement = std::make_unique<THilfsDB>();
    replacement->Text = "z";
    // SetItem hands back ownership of the element it replaced while the list keeps its length.
    std::unique_ptr<THilfsDB> old = list.SetItem(0, std::move(replacement));
    EXPECT_EQ(old->Text, "a");
    EXPECT_EQ(textsOf(list), (QList<QByteArray>{"z", "c"}));
}

TEST(ValueList, ImportTakesLinesFromLastToFirstAndSkipsKnownTexts)
{
    IniFile ini;
    ini.loadFromData("[Farben]\r\na=Rot\r\nb=rot\r\nc=Blau\r\n");
    THilfsDBList list("Farben", false);
    // The section is asked for as "farben" and still found. Lines are taken from last to first:
    // c=Blau is added, then b=rot, and a=Rot is skipped because "rot" is already there under ASCII
    // folding, giving {"Blau","rot"}.
    list.ImportFromStrings(ini, "farben", false);
    EXPECT_EQ(textsOf(list), (QList<QByteArray>{"Blau", "rot"}));
    // Without the short-name flag, keys are not stored.
    EXPECT_TRUE(list.GetItem(0)->Kuerzel.isEmpty());

    // A second import finds every text already known and adds nothing.
    list.ImportFromStrings(ini, "Farben", false);
    EXPECT_EQ(list.Count(), 2);

    THilfsDBList withKuerzel("K", true);
    // With the flag, each element takes its key as short name, in the same last-to-first order: c,
    // then b.
    withKuerzel.ImportFromStrings(ini, "Farben", true);
    ASSERT_EQ(withKuerzel.Count(), 2);
    EXPECT_EQ(withKuerzel.GetItem(0)->Kuerzel, "c");
    EXPECT_EQ(withKuerzel.GetItem(1)->Kuerzel, "b");

    THilfsDBList untouched;
    // A section that does not exist leaves the list empty and throws nothing.
    untouched.ImportFromStrings(ini, "Fehlt", false);
    EXPECT_EQ(untouched.Count(), 0);
}

TEST(ValueList, ImportLooksValuesUpByTheFirstLineOfTheName)
{
    IniFile ini;
    // Keys x and X differ only in case. The value for X is fetched by its key and resolves to the
    // first line, x, so both lines yield "Eins" and the second is dropped as known. Bare line
    // feeds end lines too.
    ini.loadFromData("[S]\nx=Eins\nX=Zwei\n");
    THilfsDBList list;
    list.ImportFromStrings(ini, "S", false);
    EXPECT_EQ(textsOf(list), (QList<QByteArray>{"Eins"}));
}

TEST(ValueList, AssignKeepsOwnFlagButSetAssignCarriesIt)
{
    THilfsDBList source("Quelle", true);
    source.AddNew()->Text = "x";
    THilfsDBList target("Ziel", false);
    target.AddNew()->Text = "old";
    // Assign takes the source's name and elements and drops the target's old element, but the
    // target keeps its own short-name flag.
    target.Assign(source);
    EXPECT_EQ(target.Name, "Quelle");
    EXPECT_FALSE(target.HasKuerzel);
    EXPECT_EQ(textsOf(target), (QList<QByteArray>{"x"}));
    // Changing the source afterwards leaves the target alone, so the elements are deep copies.
    source.GetItem(0)->Text = "changed";
    EXPECT_EQ(target.GetItem(0)->Text, "x");

    THilfsDBLists sources;
    sources.AddNew("A", true)->AddNew()->Text = "y";
    sources.Version = 7;
    THilfsDBLists targets;
    // The set-level copy carries each list's short-name flag but not the set's Version, which
    // stays 0.
    targets.Assign(sources);
    ASSERT_EQ(targets.Count(), 1);
    EXPECT_TRUE(targets.GetList(0)->HasKuerzel);
    EXPECT_EQ(targets.GetList(0)->GetItem(0)->Text, "y");
    EXPECT_EQ(targets.Version, 0);
}

TEST(ValueList, ListEncodesByteForByte)
{
    THilfsDBList list("Farben", true);
    THilfsDB *e = list.AddNew();
    e->Text = "Wei\xDF";
    e->Kuerzel = "ws";
    list.AddNew()->Text = "";
    // The encoding is the name string, one flag byte (1 for short names), the 32-bit element count
    // 2, then each element's text followed by its short name. The empty second element still
    // writes two empty strings.
    EXPECT_EQ(written(list), str("Farben") + QByteArray(1, '\x01') + i32(2) + str("Wei\xDF") + str("ws")
                                 + str("") + str(""));
}

TEST(ValueList, SetRoundTripsAndAcceptsAnyVersion)
{
    THilfsDBLists lists;
    lists.AddNew("A", false)->AddNew()->Text = "eins";
    lists.AddNew("B", true);
    QByteArray bytes = written(lists);
    // The header is 11 bytes: three magic bytes, the 32-bit version 220 and the 32-bit list count
    // 2.
    EXPECT_EQ(bytes.left(11), header(220, 2));
    // This overwrites the version field at offset 3 with 999; reading must still succeed and
    // report that version.
    bytes.replace(3, 4, i32(999));

    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadOnly);
    StreamReader reader(buf);
    THilfsDBLists read;
    read.LoadFromStream(reader);
    EXPECT_EQ(read.Version, 999);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.GetList(0)->GetItem(0)->Text, "eins");
    EXPECT_TRUE(read.GetList(1)->HasKuerzel);
}

TEST(ValueList, WrongMagicLeavesTheSetUnchanged)
{
    THilfsDBLists lists;
    lists.AddNew("Bleibt", false);
    // Three other magic bytes, followed by a valid version and a zero count.
    QByteArray bytes = QByteArray("HBD") + i32(220) + i32(0);
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadOnly);
    StreamReader reader(buf);
    EXPECT_EQ(messageOf<EHilfsDBListsError>([&] { lists.LoadFromStream(reader); }),
              QStringLiteral("Fehler beim Lesen: Keine Hilfsdatenbankendatei"));
    // The failed load keeps the list that was there before.
    ASSERT_EQ(lists.Count(), 1);
    EXPECT_EQ(lists.GetList(0)->Name, "Bleibt");
}

TEST(ValueList, AbsurdCountsFailWithoutAllocating)
{
    // The cases are a list count at the 32-bit maximum, a negative list count, one list declaring
    // 0x10000000 elements, and one element whose first 32-bit field declares 0x7FFFFFF0. The last
    // two carry a zero flag byte, so their lists have no short names.
    const QByteArray cases[] = {
        header(220, 0x7FFFFFFF),
        header(220, -1),
        header(220, 1) + str("L") + QByteArray(1, '\0') + i32(0x10000000),
        header(220, 1) + str("L") + QByteArray(1, '\0') + i32(1) + i32(0x7FFFFFF0),
    };
    for (QByteArray bytes : cases) {
        QBuffer buf(&bytes);
        buf.open(QIODevice::ReadOnly);
        StreamReader reader(buf);
        THilfsDBLists lists;
        EXPECT_THROW(lists.LoadFromStream(reader), AuxListException);
        // Each case must end in AuxListException and leave the fresh set empty.
        EXPECT_EQ(lists.Count(), 0);
    }
}

TEST(ValueList, DefaultNames)
{
    ASSERT_EQ(HilfsDBListNames.size(), 27u);
    EXPECT_EQ(DefaultAddressListName(alHaendler), QByteArray("H\xE4" "ndler"));
    const QList<QByteArray> expected = defaultValueListNames();
    // The index is streamed into the failure message, so a wrong default name shows which slot it
    // is.
    for (int i = 0; i < HilfsDBListCount; ++i)
        EXPECT_EQ(DefaultValueListName(i), expected[i]) << i;
    THilfsDBLists lists;
    lists.AddNew("Eigener Name", true);
    lists.AddMissingDefaults();
    // The table holds 27 names, but the set is filled to 25 lists. The list with its own name
    // stays at index 0 and counts as one of them, so 24 defaults are added.
    ASSERT_EQ(lists.Count(), 25);
    EXPECT_EQ(lists.GetList(0)->Name, "Eigener Name");
    EXPECT_EQ(lists.GetList(hdbArtenAuflieger)->Name, "Arten Auflieger");
}
