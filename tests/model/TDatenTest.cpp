/*
 * Tests TDaten records. New records take their dates from FakeClock. The tests check the byte
 * layout that each format number selects, round trips, the clipboard form that makes bare picture
 * names absolute, and the flag word. They cover reads cut short by truncated or absurd input,
 * strings passing through the scramble key, TText notes, the older layout read by
 * LoadOldFromStream, Assign and LinkRecordAfter. Expected bytes come from Bytes, field by field,
 * not from the writer. fill gives each string field its own name, so a field written out of place
 * shows in the bytes.
 */
#include "CollectionState.h"
#include "DayNumbers.h"
#include "FailingDevice.h"
#include "FakeClock.h"
#include "Scrambling.h"
#include "TDaten.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A fixed time for FakeClock, so the creation, change and purchase defaults can be compared
// exactly.
const QDateTime kNow(QDate(2024, 3, 5), QTime(14, 7, 30));

// Builds the expected bytes field by field, independently of the writer.
class Bytes
{
public:
    // Appends v as four little-endian bytes and returns *this, so calls chain.
    Bytes &i32(qint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        m_data.append(b, 4);
        return *this;
    }
    Bytes &u16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        m_data.append(b, 2);
        return *this;
    }
    // Copies the double's IEEE bits into an integer so they can be stored low byte first; 1.0
    // becomes 00 00 00 00 00 00 F0 3F.
    Bytes &f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        char b[8];
        qToLittleEndian(bits, b);
        m_data.append(b, 8);
        return *this;
    }
    // Count first, then the raw bytes with no terminator: "ab" becomes 02 00 00 00 61 62. The
    // bytes go in unscrambled, which matches the writer only because SetUp sets key 0.
    Bytes &str(const QByteArray &s)
    {
        i32(static_cast<qint32>(s.size()));
        m_data.append(s);
        return *this;
    }
    Bytes &strs(std::initializer_list<const char *> list)
    {
        for (const char *s : list)
            str(s);
        return *this;
    }
    // Eleven strings, prefix1 to prefix11, matching the eleven extra slots that fill sets for each
    // side.
    Bytes &extras(const char *prefix)
    {
        for (int k = 1; k <= 11; ++k)
            str(QByteArray(prefix) + QByteArray::number(k));
        return *this;
    }
    QByteArray data() const { return m_data; }

private:
    QByteArray m_data;
};

// Every string field holds its own name, so a field written in the wrong
// place shows in the bytes.
void fill(TDaten &d)
{
    // The numbers are distinct too, so a number read into the wrong field fails the comparison.
    d.Kategorie = 3;
    d.SetInventarnr("Inventarnr");
    d.Erstellt = 45356.5;
    d.Geaendert = 45357.25;
    d.SetFirma("Firma");
    d.SetFirmaLang("FirmaLang");
    d.SetNummerPrae("NummerPrae");
    d.SetNummer("Nummer");
    d.SetNummerSuff1("NummerSuff1");
    d.SetNummerSuff2("NummerSuff2");
    d.SetSammlerPrae("SammlerPrae");
    d.SetSammler("Sammler");
    d.SetSammlerSuff1("SammlerSuff1");
    d.SetSammlerSuff2("SammlerSuff2");
    d.SetHersteller("Hersteller");
    d.SetModell("Modell");
    d.Stueck = 4;
    d.SetMassstab("Massstab");
    d.SetHaendler("Haendler");
    d.SetBeschreibung("Beschreibung");
    d.SetArt("Art");
    d.Preis = 12.5;
    d.Kaufpreis = 10;
    d.Kaufdatum = 45300;
    d.SetLieferbarSeit("LieferbarSeit");
    d.Lieferbar = 0;
    d.SetLieferbarBis("LieferbarBis");
    d.SetAusfuehrung("Ausfuehrung");
    d.SetSeriennummer("Seriennummer");
    d.OVP = 1;
    d.SetReserve("Reserve");
    d.SetAufbewahrungsort("Aufbewahrungsort");
    d.Zustand = 5;
    d.Schaetzwert = 20.75;
    d.SetVerpackung("Verpackung");
    d.Modellumfang = 2;
    d.SetBild1("Bild1");
    d.SetBild2("Bild2");
    d.SetZAchsart("ZAchsart");
    d.SetZRaddurchmesser("ZRaddurchmesser");
    d.SetZBemalung("ZBemalung");
    d.SetZChassis("ZChassis");
    d.SetZKarosserie("ZKarosserie");
    d.SetZDach("ZDach");
    d.SetZEinrichtung("ZEinrichtung");
    d.SetZFelgen("ZFelgen");
    d.ZLaenge = 81.5;
    d.SetZLenkrad("ZLenkrad");
    d.SetZSpiegel("ZSpiegel");
    d.SetZSattelpfanne("ZSattelpfanne");
    d.SetZZughaken("ZZughaken");
    d.SetZPraegeart("ZPraegeart");
    d.SetZPraegung("ZPraegung");
    d.ZMotorisiert = 1;
    for (int k = 1; k <= 11; ++k) {
        // The setters take indices 0 to 10, while the names carry 1 to 11.
        d.SetZZusatz(k - 1, "ZZusatz" + QByteArray::number(k));
        d.SetAZusatz(k - 1, "AZusatz" + QByteArray::number(k));
    }
    d.SetAAchsart("AAchsart");
    d.SetARaddurchmesser("ARaddurchmesser");
    d.SetABemalung("ABemalung");
    d.SetAChassis("AChassis");
    d.SetAKarosserie("AKarosserie");
    d.SetADach("ADach");
    d.SetAEinrichtung("AEinrichtung");
    d.SetAFelgen("AFelgen");
    d.ALaenge = 120.25;
    d.SetAKoenigsbolzen("AKoenigsbolzen");
    d.SetAPraegeart("APraegeart");
    d.SetAPraegung("APraegung");
    d.AUnterfahrSeite = 1;
    d.SetStichwoerter("Stichwoerter");
}

// The record stream of a filled record as the format lays it out.
QByteArray expectedStream(int format, const QByteArray &bild1 = "Bild1", const QByteArray &bild2 = "Bild2")
{
    // Two format checks pick optional blocks. The four newer strings come only when the format is
    // 120 or more, or negative. Reserve comes only when the format is 100 or more, or negative. So
    // 120 has both, 100 has only Reserve, 90 has neither, and the negative clipboard form has
    // both.
    Bytes b;
    b.i32(3).f64(45356.5).f64(45357.25);
    b.strs({"Firma", "FirmaLang", "NummerPrae", "Nummer", "NummerSuff1", "NummerSuff2", "SammlerPrae", "Sammler",
            "SammlerSuff1", "SammlerSuff2"});
    b.i32(4).strs({"Massstab", "Haendler", "Beschreibung", "Art"});
    if (format >= 120 || format < 0)
        b.strs({"Inventarnr", "Hersteller", "Modell", "Stichwoerter"});
    b.f64(12.5).f64(10).f64(45300);
    b.strs({"LieferbarSeit", "LieferbarBis"});
    if (format >= 100 || format < 0)
        b.str("Reserve");
    b.strs({"Aufbewahrungsort", "Ausfuehrung", "Seriennummer"});
    b.i32(5).f64(20.75).str("Verpackung").i32(2);
    b.str(bild1).str(bild2);
    b.strs({"ZAchsart", "ZRaddurchmesser", "ZBemalung", "ZChassis", "ZKarosserie", "ZDach", "ZEinrichtung",
            "ZFelgen"});
    b.f64(81.5);
    b.strs({"ZLenkrad", "ZSpiegel", "ZSattelpfanne", "ZZughaken", "ZPraegeart", "ZPraegung"}).extras("ZZusatz");
    // fill leaves Lieferbar at 0, so bit 0x0001 stays clear. Only the three set flags show.
    b.u16(0x0002 | 0x4000 | 0x8000);  // OVP, AUnterfahrSeite, ZMotorisiert
    b.strs({"AAchsart", "ARaddurchmesser", "ABemalung", "AChassis", "AKarosserie", "ADach", "AEinrichtung",
            "AFelgen"});
    b.f64(120.25);
    b.strs({"AKoenigsbolzen", "APraegeart", "APraegung"}).extras("AZusatz");
    return b.data();
}

// Uses EXPECT rather than ASSERT because the helper returns a value. A failed save is recorded,
// and the bytes written so far are still returned.
QByteArray save(const TDaten &d, qint32 format)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EXPECT_TRUE(d.SaveToStream(buf, format));
    return buf.data();
}

void load(TDaten &d, const QByteArray &bytes, qint32 format)
{
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    d.LoadFromStream(buf, format);
}

// Views the record as its TDatenFelder part, so == compares field values.
const TDatenFelder &fields(const TDaten &d)
{
    return d;
}

class TDatenTest : public ::testing::Test
{
protected:
    // Key 0 leaves bytes unchanged, so the expected streams can hold plain text.
    void SetUp() override { SetKey(0); }
    // collection() is shared between tests, so the folder set by the clipboard test must not leak
    // into later ones.
    void TearDown() override { collection().PictureFolder.clear(); }

    FakeClock clock{kNow};
    ScrambleKeyGuard keyGuard;
};

} // namespace

TEST_F(TDatenTest, NewRecordHoldsTheDefaults)
{
    TDaten d;
    // Both stamps take the full clock time, while Kaufdatum takes only its date.
    const double now = DayNumbers::fromDateTime(kNow);
    EXPECT_DOUBLE_EQ(d.Erstellt, now);
    EXPECT_DOUBLE_EQ(d.Geaendert, now);
    EXPECT_DOUBLE_EQ(d.Kaufdatum, DayNumbers::fromDate(kNow.date()));
    EXPECT_EQ(d.Kategorie, 0);
    EXPECT_EQ(d.Stueck, 1);
    EXPECT_EQ(d.Lieferbar, 1);
    EXPECT_EQ(d.Modellumfang, 1);

    // Everything else is empty or zero: compare with a record whose clock
    // fields and the three non-zero defaults are set by hand.
    TDatenFelder zero;
    zero.Erstellt = d.Erstellt;
    zero.Geaendert = d.Geaendert;
    zero.Kaufdatum = d.Kaufdatum;
    EXPECT_TRUE(fields(d) == zero);
    EXPECT_EQ(d.Text(), nullptr);
    EXPECT_EQ(d.GetNext(), nullptr);
    EXPECT_EQ(d.GetPrior(), nullptr);
    EXPECT_EQ(d.GetNextInView(), nullptr);
    EXPECT_EQ(d.GetPriorInView(), nullptr);
}

TEST_F(TDatenTest, WritesTheFieldsInStreamOrder)
{
    TDaten d;
    fill(d);
    // 120 and 100 differ only in the four newer strings.
    EXPECT_EQ(save(d, 120), expectedStream(120));
    EXPECT_EQ(save(d, 100), expectedStream(100));
}

TEST_F(TDatenTest, RoundTripsPerFormat)
{
    struct Case
    {
        qint32 writeFormat;
        qint32 readFormat;
        bool newerStringsTravel;
    };
    // Format 100 drops the four newer strings when writing, so they read back empty. Clipboard
    // form -200 is read back as 200 and carries everything. Bild1 is given an absolute path so
    // that the clipboard conversion leaves it unchanged.
    for (const Case &c : {Case{120, 120, true}, Case{100, 100, false}, Case{-200, 200, true}}) {
        SCOPED_TRACE(c.writeFormat);
        TDaten source;
        fill(source);
        source.SetBild1("C:\\Bilder\\auto.jpg");  // keeps its folder in every form
        TDaten target;
        load(target, save(source, c.writeFormat), c.readFormat);

        TDatenFelder expected = source;
        if (!c.newerStringsTravel) {
            expected.SetInventarnr({});
            expected.SetHersteller({});
            expected.SetModell({});
            expected.SetStichwoerter({});
        }
        EXPECT_TRUE(fields(target) == expected);
    }
}

TEST_F(TDatenTest, FormatsBelow100CarryNoReserve)
{
    TDaten source;
    fill(source);
    TDaten target;
    target.SetReserve("unchanged");
    // A format 90 stream has no Reserve, so the target keeps the value it already had.
    load(target, expectedStream(90), 90);

    TDatenFelder expected = source;
    expected.SetInventarnr({});
    expected.SetHersteller({});
    expected.SetModell({});
    expected.SetStichwoerter({});
    expected.SetReserve("unchanged");
    EXPECT_TRUE(fields(target) == expected);
}

TEST_F(TDatenTest, ReaderTestsTheFormatAs16Bits)
{
    // 65656 is 120 in its low 16 bits; -65436 is 100.
    TDaten source;
    fill(source);
    TDaten a;
    load(a, expectedStream(120), 65656);
    EXPECT_EQ(a.Stichwoerter(), "Stichwoerter");
    TDaten b;
    load(b, expectedStream(100), -65436);
    EXPECT_EQ(b.Reserve(), "Reserve");
    EXPECT_TRUE(b.Stichwoerter().isEmpty());
    // The last field still matches, so the whole 100 layout was followed. The Reserve was read,
    // and the newer strings were skipped.
    EXPECT_EQ(b.AZusatz(10), "AZusatz11");
}

TEST_F(TDatenTest, ClipboardFormMakesBarePictureNamesAbsolute)
{
    // The folder ends in a slash, and the name is appended directly after it.
    collection().PictureFolder = QStringLiteral("/daten/Sammlung/");
    struct Case
    {
        QByteArray stored;
        QByteArray written;
    };
    // A bare name gets the folder. A name with a slash or backslash anywhere stays as it is, and
    // so does a blank or empty one.
    const Case cases[] = {
        {"auto.jpg", "/daten/Sammlung/auto.jpg"},
        {" auto.jpg ", "/daten/Sammlung/ auto.jpg "},  // trimmed to decide, untrimmed appended
        {"C:\\Bilder\\auto.jpg", "C:\\Bilder\\auto.jpg"},
        {"/home/x/auto.jpg", "/home/x/auto.jpg"},
        {"Bilder\\auto.jpg", "Bilder\\auto.jpg"},
        {"   ", "   "},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.constData());
        TDaten d;
        fill(d);
        d.SetBild1(c.stored);
        d.SetBild2(c.stored);
        EXPECT_EQ(save(d, -200), expectedStream(-200, c.written, c.written));
        // The file form keeps the name as it is.
        EXPECT_EQ(save(d, 120), expectedStream(120, c.stored, c.stored));

        TDaten pasted;
        // Read back with the matching positive format, the converted names stay. Stichwoerter
        // shows that the newer strings traveled too.
        load(pasted, save(d, -200), 200);
        EXPECT_EQ(pasted.Bild1(), c.written);
        EXPECT_EQ(pasted.Bild2(), c.written);
        EXPECT_EQ(pasted.Stichwoerter(), "Stichwoerter");
    }
}

TEST_F(TDatenTest, FlagWordBits)
{
    // For a default record at format 120: 20 bytes of Kategorie and two stamps, then 10 strings
    // (40), Stueck (4), 8 strings (32), 3 doubles (24), 2 strings (8), Reserve (4), 3 strings
    // (12), Zustand, Schaetzwert, Verpackung and Modellumfang (20), 2 pictures (8), 8 strings
    // (32), ZLaenge (8), 6 strings (24) and 11 extras (44), which is 280. After the flags come 96
    // more bytes, for 378.
    constexpr int kFlagOffset = 280;  // the flag word of a record without texts, format 120
    auto flagBytes = [](const TDaten &d) { return save(d, 120).mid(kFlagOffset, 2); };

    TDaten none;
    none.Lieferbar = 0;
    EXPECT_EQ(save(none, 120).size(), 378);
    EXPECT_EQ(flagBytes(none), QByteArray("\x00\x00", 2));

    TDaten all;
    for (quint8 *flag : {&all.Lieferbar, &all.OVP, &all.Gealtert, &all.Bausatz, &all.ZDachKarosserie,
                         &all.ZToenungen, &all.ZFarbumkehrungen, &all.ZSchlepploch, &all.ZUnterfahrHeck,
                         &all.ZUnterfahrSeite, &all.ADachKarosserie, &all.AToenungen, &all.AFarbumkehrungen,
                         &all.AUnterfahrHeck, &all.AUnterfahrSeite, &all.ZMotorisiert})
        *flag = 2;  // any non-zero byte counts as set
    // Sixteen flags fill all sixteen bits.
    EXPECT_EQ(flagBytes(all), QByteArray("\xFF\xFF", 2));

    TDaten lieferbar;  // the default
    EXPECT_EQ(flagBytes(lieferbar), QByteArray("\x01\x00", 2));

    TDaten read;
    load(read, save(all, 120), 120);
    // The reader stores a set bit as 1, even though 2 was written.
    EXPECT_EQ(read.Lieferbar, 1);
    EXPECT_EQ(read.ZMotorisiert, 1);
    EXPECT_EQ(read.AUnterfahrSeite, 1);
    EXPECT_EQ(read.ADachKarosserie, 1);
    // Loading into the same record again clears every flag, so the reader writes cleared bits too,
    // not just set ones.
    load(read, save(none, 120), 120);
    EXPECT_EQ(read.Lieferbar, 0);
    EXPECT_EQ(read.ZMotorisiert, 0);
    EXPECT_EQ(read.AUnterfahrSeite, 0);
}

TEST_F(TDatenTest, TruncatedStreamKeepsWhatWasRead)
{
    TDaten source;
    fill(source);
    const QByteArray full = save(source, 120);
    // 29 ends right after Firma; 36 cuts FirmaLang in the middle of its bytes.
    for (int cut : {0, 2, 29, 36, 200, static_cast<int>(full.size()) - 1}) {
        SCOPED_TRACE(cut);
        TDaten d;
        d.SetFirma("before");
        d.SetAZusatz(10, "before");
        load(d, full.left(cut), 120);
        EXPECT_EQ(d.Kategorie, cut >= 4 ? 3 : 0);
        // A read that stops keeps what came before it and never touches the fields after it.
        EXPECT_EQ(d.Firma(), cut >= 29 ? QByteArray("Firma") : QByteArray("before"));
        EXPECT_EQ(d.FirmaLang(), cut > 36 ? QByteArray("FirmaLang") : QByteArray());
        EXPECT_EQ(d.AZusatz(10), "before");
    }
}

TEST_F(TDatenTest, AbsurdStringLengthEndsTheRead)
{
    for (qint32 length : {0x7FFFFFFF, -1, 1000}) {
        SCOPED_TRACE(length);
        Bytes b;
        // Kategorie and both stamps read normally, then Firma's count is invalid or larger than
        // the bytes left.
        b.i32(7).f64(45000).f64(45001).i32(length).str("Rest");
        TDaten d;
        d.SetFirma("before");
        load(d, b.data(), 120);
        EXPECT_EQ(d.Kategorie, 7);
        EXPECT_DOUBLE_EQ(d.Geaendert, 45001);
        EXPECT_EQ(d.Firma(), "before");
        EXPECT_TRUE(d.FirmaLang().isEmpty());
        // Stueck comes after the failed string, so it keeps its default of 1.
        EXPECT_EQ(d.Stueck, 1);
    }
}

TEST_F(TDatenTest, StringsPassThroughTheCurrentKey)
{
    // A non-zero key changes the stored bytes, so the plain name is absent. Loading with the same
    // key restores it.
    SetKey(0x21);
    TDaten d;
    d.SetFirma("Firma");
    const QByteArray bytes = save(d, 120);
    EXPECT_FALSE(bytes.contains("Firma"));
    TDaten back;
    load(back, bytes, 120);
    EXPECT_EQ(back.Firma(), "Firma");
}

TEST_F(TDatenTest, WriteFailureIsReported)
{
    TDaten d;
    fill(d);
    FailingDevice device(100);
    device.open(QIODevice::WriteOnly);
    // The full record is longer than the device lets through, and SaveToStream reports that by
    // returning false.
    EXPECT_FALSE(d.SaveToStream(device, 120));

    TText note;
    note.Text = "Notiz";
    FailingDevice noteDevice(3);
    noteDevice.open(QIODevice::WriteOnly);
    EXPECT_FALSE(note.SaveToStream(noteDevice));
}

TEST_F(TDatenTest, NoteStream)
{
    TText note;
    note.Text = "Zeile 1\r\nZeile 2";
    QBuffer buf;
    buf.open(QIODevice::ReadWrite);
    ASSERT_TRUE(note.SaveToStream(buf));
    // A note is stored as one counted string. CR LF is kept as it is.
    EXPECT_EQ(buf.data(), Bytes().str("Zeile 1\r\nZeile 2").data());

    buf.seek(0);
    TText back;
    back.Text = "alt";
    back.LoadFromStream(buf);
    EXPECT_EQ(back.Text, note.Text);

    QBuffer broken;
    // The count says 50 bytes but only four follow, so the read fails and Text keeps the note read
    // before.
    broken.setData(Bytes().i32(50).data() + "kurz");
    broken.open(QIODevice::ReadOnly);
    back.LoadFromStream(broken);
    EXPECT_EQ(back.Text, note.Text);
}

TEST_F(TDatenTest, SiblingRailwayLayout)
{
    auto stream = [](bool withStamps) {
        Bytes b;
        // The older layout uses a different field order. "x" marks fields the test does not check.
        b.i32(2).strs({"Firma", "NummerPrae", "Nummer", "NummerSuff1", "Sammler"});
        b.i32(3).str("Haendler").strs({"x", "x", "x"}).strs({"Beschreibung", "Art"}).strs({"x", "x"});
        b.str("ZKarosserie");
        b.f64(1.5).f64(2.5).f64(40000).f64(99);
        b.strs({"LieferbarSeit", "LieferbarBis", "x"});
        b.f64(77).f64(99).strs({"x", "x"}).str("Aufbewahrungsort").strs({"x", "x", "x"}).strs({"Bild1", "Bild2"});
        b.u16(0x0103 | 0x0070);
        b.str("x").i32(4).f64(9.25).strs({"x", "x"}).str("Seriennummer");
        for (int i = 0; i < 25; ++i)
            b.str("x");
        if (withStamps) {
            b.str("x").i32(0).f64(0).f64(0).f64(41000.5).f64(41001.5);
            b.strs({"x", "x", "x", "x", "x", "x", "x"}).i32(0).strs({"x", "x", "x"});
        }
        return b.extras("ZZusatz").data();
    };

    // FileVersion lives in the shared collection and selects the layout, so it is saved here and
    // put back at the end. Every check is an EXPECT, so the restore always runs.
    const quint16 savedVersion = collection().FileVersion;
    for (quint16 version : {quint16(200), quint16(250)}) {
        SCOPED_TRACE(version);
        collection().FileVersion = version;
        TDaten d;
        d.Lieferbar = 0;
        QBuffer buf;
        buf.setData(stream(version >= 250));
        buf.open(QIODevice::ReadOnly);
        d.LoadOldFromStream(buf);
        // Reaching the end shows that every byte was consumed, no more and no fewer.
        EXPECT_TRUE(buf.atEnd());

        EXPECT_EQ(d.Kategorie, 2);
        EXPECT_EQ(d.Sammler(), "Sammler");
        EXPECT_EQ(d.NummerSuff1(), "NummerSuff1");
        EXPECT_EQ(d.Stueck, 3);
        EXPECT_EQ(d.Art(), "Art");
        EXPECT_EQ(d.ZKarosserie(), "ZKarosserie");
        EXPECT_DOUBLE_EQ(d.Kaufdatum, 40000);
        EXPECT_EQ(d.LieferbarBis(), "LieferbarBis");
        EXPECT_DOUBLE_EQ(d.ZLaenge, 77);
        EXPECT_EQ(d.Aufbewahrungsort(), "Aufbewahrungsort");
        EXPECT_EQ(d.Bild2(), "Bild2");
        EXPECT_EQ(d.OVP, 1);
        EXPECT_EQ(d.Gealtert, 1);
        EXPECT_EQ(d.Lieferbar, 1);
        EXPECT_EQ(d.Bausatz, 0);
        EXPECT_EQ(d.Zustand, 4);
        EXPECT_DOUBLE_EQ(d.Schaetzwert, 9.25);
        EXPECT_EQ(d.Seriennummer(), "Seriennummer");
        EXPECT_EQ(d.ZZusatz(0), "ZZusatz1");
        EXPECT_EQ(d.ZZusatz(10), "ZZusatz11");
        // Only version 250 and later carry the block with the stamps. Version 200 keeps the clock
        // default.
        if (version >= 250)
            EXPECT_DOUBLE_EQ(d.Erstellt, 41000.5);
        else
            EXPECT_DOUBLE_EQ(d.Erstellt, DayNumbers::fromDateTime(kNow));
    }
    collection().FileVersion = savedVersion;
}

TEST_F(TDatenTest, SiblingLayoutKeepsDefaultsAfterAShortRead)
{
    QBuffer buf;
    // The -5 count ends the read at Stueck's position. NummerPrae, the field after Firma, is never
    // reached either.
    buf.setData(Bytes().i32(2).str("Firma").i32(-5).data());
    buf.open(QIODevice::ReadOnly);
    TDaten d;
    d.LoadOldFromStream(buf);
    EXPECT_EQ(d.Kategorie, 2);
    EXPECT_EQ(d.Firma(), "Firma");
    EXPECT_TRUE(d.NummerPrae().isEmpty());
    EXPECT_EQ(d.Stueck, 1);
}

TEST_F(TDatenTest, AssignCopiesDataButNotLinks)
{
    TDaten source;
    fill(source);
    source.EnsureText().Text = "Notiz";
    TDaten neighbour;
    LinkRecordAfter(&source, &neighbour);

    TDaten target;
    // The fields and the note are copied, but not the neighbour link. The note is a separate
    // object, and its Owner points at the target.
    target.Assign(source);
    EXPECT_TRUE(fields(target) == fields(source));
    EXPECT_EQ(target.GetNext(), nullptr);
    EXPECT_EQ(target.GetNextInView(), nullptr);
    ASSERT_NE(target.Text(), nullptr);
    EXPECT_NE(target.Text(), source.Text());
    EXPECT_EQ(target.Text()->Text, "Notiz");
    EXPECT_EQ(target.Text()->Owner, &target);
}

TEST_F(TDatenTest, LinkRecordAfterTouchesOnlyTheJoinedLinks)
{
    TDaten a, b, outsideA, outsideB;
    a.SetPrior(&outsideA);
    a.SetPriorInView(&outsideA);
    b.SetNext(&outsideB);
    b.SetNextInView(&outsideB);
    // Only the four links that join a and b change. The outer links stay.
    LinkRecordAfter(&a, &b);
    EXPECT_EQ(a.GetNext(), &b);
    EXPECT_EQ(a.GetNextInView(), &b);
    EXPECT_EQ(b.GetPrior(), &a);
    EXPECT_EQ(b.GetPriorInView(), &a);
    EXPECT_EQ(a.GetPrior(), &outsideA);
    EXPECT_EQ(b.GetNextInView(), &outsideB);
}
