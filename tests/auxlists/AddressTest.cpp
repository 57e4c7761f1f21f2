/*
 * Tests the address model and its lists. The e-mail and web-site setters trim and check their
 * input and keep the old value when they refuse it, while SetFieldsUnchecked stores raw strings as
 * a file read does. The open calls hand only web and mailto URLs to an injected opener. Further
 * tests cover the stream form of an address and of a named list, case-folding look-ups, import
 * from an INI section, copying whole sets of lists, and a stable sort. Fields() gives the stored
 * strings in field order; index 15 is the first e-mail, 16 the second, 17 the web site and 18 the
 * reserve.
 */
#include "ListBytes.h"
#include "ListErrorMessage.h"

#include "AuxListErrors.h"
#include "IniFile.h"
#include "StreamReader.h"
#include "TAddressLists.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace ListBytes;

namespace {

// Stands in for the system URL opener: it records each URL and reports success, so a test sees
// what would have been opened without launching anything.
struct RecordingOpener
{
    QList<QUrl> opened;
    // The lambda captures this, so the recorder must outlive every call of the returned opener.
    UrlOpener fn()
    {
        return [this](const QUrl &url) {
            opened << url;
            return true;
        };
    }
};

} // namespace

TEST(Address, IsValidEmailTable)
{
    struct Case
    {
        const char *text;
        bool valid;
    };
    // An empty text passes (no address given), and so does a missing local part; a query after "?"
    // is ignored, but the host before it still needs an ending of at least two letters after a
    // dot, so "x@shop?subject=a.de" fails.
    const Case cases[] = {
        {"", true},
        {"info@wiking.de", true},
        {"a@b.c.d.uk", true},
        {"x@shop.com", true},
        {"x@shop.museum", true},
        {"x@shop.DE", true},
        {"x@shop.C1", true},
        {"@host.de", true},
        {"x@shop.de?subject=Hallo Welt", true},
        {"x@shop?subject=a.de", false},
        {"info", false},
        {"x@localhost", false},
        {"x@shop..de", false},
        {"x@shop.", false},
        {"x@a@shop.de", false},
        // Any ending of letters, in any case; its ASCII form too.
        {"x@shop.COM", true},
        {"x@shop.Info", true},
        {"x@shop.xyz", true},
        {"bestellung@modellbau.shop", true},
        {"x@stadt.k\xF6ln", true},
        {"x@shop.xn--p1ai", true},
        {"x@shop.d", false},
        {"x@shop.c0m", false},
        {"x@shop.de-", false},
        {"x@shop.xn--", false},
    };
    // The case text goes into the failure message so a failing row names itself.
    for (const Case &c : cases)
        EXPECT_EQ(IsValidEmail(c.text), c.valid) << c.text;
}

TEST(Address, EmailSetterTrimsChecksAndKeepsOldValueOnRefusal)
{
    TAddress a;
    // Leading blanks and tabs and the trailing CR LF are stripped before the check.
    a.SetEmail(" \tinfo@wiking.de\r\n");
    EXPECT_EQ(a.Email(), "info@wiking.de");
    // A refused text throws and leaves the earlier address in place.
    EXPECT_EQ(messageOf<EAddressException>([&] { a.SetEmail("kaputt"); }),
              QStringLiteral("Keine gültige Emailadresse!"));
    EXPECT_EQ(a.Email(), "info@wiking.de");
    // "x@y" has no dotted ending, so the second address is refused and stays empty.
    EXPECT_THROW(a.SetEmail_2("x@y"), EAddressException);
    EXPECT_TRUE(a.Email_2().isEmpty());
}

TEST(Address, SetWebseiteTable)
{
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},
        {"   ", ""},
        {"www.wiking.de", "http://www.wiking.de"},
        {" www.wiking.de ", "http://www.wiking.de"},
        {"http://a.de", "http://a.de"},
        {"HTTP://a.de", "HTTP://a.de"},
        {"FTP://a.de", "FTP://a.de"},
        {"ftp://a.de", "ftp://a.de"},
        {"https://a.de", "https://a.de"},
        {"Https://a.de", "Https://a.de"},
        {"mailto:x@y.de", "http://mailto:x@y.de"},
    };
    for (const auto &[in, out] : cases) {
        TAddress a;
        a.SetWebseite(in);
        EXPECT_EQ(a.Webseite(), QByteArray(out)) << in;
    }
}

TEST(Address, AssignCopiesStoredDataAsItIs)
{
    TAddress source;
    source.Anzeigename = "Neu";
    QList<QByteArray> fields = source.Fields();
    // Values the setters would refuse or change: a malformed e-mail, a padded upper-case one and a
    // site without scheme. Assign must copy them unchanged, along with the reserve.
    fields[15] = "nicht gueltig";
    fields[16] = " info@alt.COM ";
    fields[17] = "www.ohne-vorsatz.de";
    fields[18] = "Reserve";
    source.SetFieldsUnchecked(fields);

    TAddress target;
    target.Anzeigename = "Alt";
    target.Assign(source);
    EXPECT_EQ(target.Fields(), source.Fields());
}

TEST(Address, OpenHandsOnlyWebAndMailUrls)
{
    RecordingOpener rec;
    TAddress a;
    // With empty fields each open call throws before the opener is reached.
    EXPECT_EQ(messageOf<EAddressException>([&] { a.OpenWebseite(rec.fn()); }),
              QStringLiteral("Keine Webseite vorhanden!"));
    EXPECT_EQ(messageOf<EAddressException>([&] { a.OpenEmail(rec.fn()); }),
              QStringLiteral("Keine Emailadresse vorhanden!"));
    EXPECT_EQ(messageOf<EAddressException>([&] { a.OpenEmail_2(rec.fn()); }),
              QStringLiteral("Keine Emailadresse vorhanden!"));

    a.SetWebseite("www.wiking.de/neu");
    // The "&" inside the subject must reach the mailto URL as part of one query value, not start a
    // second item.
    a.SetEmail("info@wiking.de?subject=Frage & Antwort");
    a.OpenWebseite(rec.fn());
    a.OpenEmail(rec.fn());
    ASSERT_EQ(rec.opened.size(), 2);
    EXPECT_EQ(rec.opened[0], QUrl(QStringLiteral("http://www.wiking.de/neu")));
    EXPECT_EQ(rec.opened[1].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(rec.opened[1].path(), QStringLiteral("info@wiking.de"));
    EXPECT_EQ(QUrlQuery(rec.opened[1]).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Frage & Antwort"));
    // A single query item proves the "&" was encoded rather than splitting the query.
    EXPECT_EQ(QUrlQuery(rec.opened[1]).queryItems().size(), 1);

    // Texts read from a file skip the setters; they must not reach the shell.
    for (const char *stored : {"file:///etc/passwd", "javascript:alert(1)", "http://"}) {
        QList<QByteArray> fields = a.Fields();
        fields[17] = stored;
        a.SetFieldsUnchecked(fields);
        EXPECT_THROW(a.OpenWebseite(rec.fn()), EAddressException) << stored;
    }
    // Here the "&" sits in the address itself, where it would add a query item, so MailUrl returns
    // an empty result.
    EXPECT_TRUE(TAddress::MailUrl("x@y.de&attach=/etc/passwd").isEmpty());
    // Still two: none of the refused texts reached the opener.
    EXPECT_EQ(rec.opened.size(), 2);
}

TEST(Address, AddressEncodesNineteenStringsInFieldOrder)
{
    TAddress a;
    a.Name = "Wiking Modellbau";
    a.Anzeigename = "Wiking";
    a.Kuerzel = "wik";
    a.Ort = "L\xFC" "denscheid";
    a.SetEmail("info@wiking.de");
    a.SetWebseite("www.wiking.de");
    a.Reserve = "r";
    QByteArray expected = str("Wiking Modellbau") + str("Wiking") + str("wik");
    for (int i = 0; i < 7; ++i)
        expected += str("");
    expected += str("L\xFC" "denscheid");
    for (int i = 0; i < 4; ++i)
        expected += str("");
    expected += str("info@wiking.de") + str("") + str("http://www.wiking.de") + str("r");
    EXPECT_EQ(written(a), expected);

    TAddressList list("H\xE4" "ndler");
    list.Add(std::make_unique<TAddress>(a));
    // A list is written as its name, the address count as a 32-bit integer, then each address in
    // turn.
    EXPECT_EQ(written(list), str("H\xE4" "ndler") + i32(1) + expected);

    // Reading the written bytes back must give the same fields and list name.
    QByteArray bytes = written(list);
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadOnly);
    StreamReader reader(buf);
    TAddressList read;
    read.LoadFromStream(reader);
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.GetItem(0)->Fields(), a.Fields());
    EXPECT_EQ(read.Name, list.Name);
}

TEST(Address, LookUpsFoldAsciiCaseAndPreferTheLowestIndex)
{
    TAddressList list("Hersteller");
    TAddress *first = list.AddNew();
    first->Anzeigename = "Wiking";
    first->Kuerzel = "wik";
    TAddress *second = list.AddNew();
    second->Anzeigename = "WIKING";
    // Both entries match "wiKing" once ASCII case is folded; the one at the lower index wins.
    EXPECT_EQ(list.FindByAnzeigename("wiKing"), first);
    EXPECT_EQ(list.FindByKuerzel("WIK"), first);
    EXPECT_TRUE(list.ExistsAnzeigename("wiking"));
    EXPECT_FALSE(list.ExistsAnzeigename("Herpa"));
    // A failed look-up throws instead of returning null; index 2 on a two-item list names the
    // count in its message.
    EXPECT_EQ(messageOf<EAddressListError>([&] { list.FindByKuerzel("her"); }),
              QStringLiteral("Datensatz nicht gefunden"));
    EXPECT_EQ(messageOf<EAddressListError>([&] { list.GetItem(2); }),
              QStringLiteral("Listenindex überschreitet das Maximum (2)"));
    EXPECT_EQ(list.IndexOf(second), 1);
}

TEST(Address, ImportAddsDisplayNamesWithMakerAbbreviations)
{
    IniFile ini;
    // Two keys whose display names differ only in case give one address, which ends up with the
    // later key's name and abbreviation; the result is sorted by display name.
    ini.loadFromData("[Hersteller]\nwik=Wiking\nher=Herpa\nalt=wiking\n");
    TAddressList makers("Hersteller");
    makers.ImportFromStrings(ini, "Hersteller", true);
    ASSERT_EQ(makers.Count(), 2);
    EXPECT_EQ(makers.GetItem(0)->Anzeigename, "Herpa");
    EXPECT_EQ(makers.GetItem(0)->Kuerzel, "her");
    EXPECT_EQ(makers.GetItem(1)->Anzeigename, "wiking");
    EXPECT_EQ(makers.GetItem(1)->Kuerzel, "alt");
    // Importing the same section again adds no duplicates.
    makers.ImportFromStrings(ini, "Hersteller", true);
    EXPECT_EQ(makers.Count(), 2);
}

TEST(Address, SetsCopyAddressesTheCheckWouldRefuse)
{
    TAddressLists source;
    source.AddNew("Hersteller")->AddNew()->Anzeigename = "A";
    TAddressList *dealers = source.AddNew("H\xE4" "ndler");
    QList<QByteArray> bad = TAddress().Fields();
    // The setter would refuse "kein@"; copying whole sets keeps it as stored.
    bad[16] = "kein@";
    dealers->AddNew()->SetFieldsUnchecked(bad);

    TAddressLists target;
    // The target's own list is dropped, not kept beside the copies: two lists after Assign.
    target.AddNew("Bleibt");
    target.Assign(source);
    ASSERT_EQ(target.Count(), 2);
    EXPECT_EQ(target.GetList(0)->GetItem(0)->Anzeigename, "A");
    EXPECT_EQ(target.GetList(1)->GetItem(0)->Email_2(), "kein@");
}

TEST(Address, SortIsStableOnFoldedDisplayNames)
{
    TAddressList list;
    // The last name starts with a byte above ASCII; it sorts after every ASCII letter, and "A"
    // stays before "a" because they fold equal and the sort is stable.
    for (const char *n : {"b", "A", "a", "\xC4" "rger"})
        list.AddNew()->Anzeigename = n;
    list.Sort();
    QList<QByteArray> names;
    for (int i = 0; i < list.Count(); ++i)
        names << list.GetItem(i)->Anzeigename;
    EXPECT_EQ(names, (QList<QByteArray>{"A", "a", "b", "\xC4" "rger"}));
}
