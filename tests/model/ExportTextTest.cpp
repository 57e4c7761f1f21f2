/*
 * Tests the plain-text export of one record against its category. exported() seeds a line list
 * with a marker, lets TDaten::ExportText append to it, and decodes each line from Windows-1252 so
 * the checks compare Unicode text. valueOf() finds a line by its padded caption and returns the
 * text after it; an occurrence count reaches captions that appear again in the trailer block. The
 * fixture pins the clock and switches off every extra field, so each test starts from the same
 * record and turns on only what it checks.
 */
#include "Cp1252Codec.h"
#include "DayNumbers.h"
#include "FakeClock.h"
#include "Formatting.h"
#include "RegionalVariants.h"
#include "TDaten.h"
#include "TKategorie.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList exported(const TDaten &d, const TKategorie &category)
{
    QList<QByteArray> lines;
    // The marker shows that ExportText appends to the list it is given instead of replacing it;
    // the first test expects it still at index 0.
    lines.append("vorher");
    d.ExportText(lines, category);
    QStringList text;
    for (const QByteArray &line : lines)
        text.append(Cp1252Codec::toUnicode(line));
    return text;
}

// The value after the label, which is padded to 21 characters and a TAB.
QString valueOf(const QStringList &lines, const QString &caption, int occurrence = 0)
{
    // Worked example: "Firma:" is 6 characters, so 15 spaces pad it to 21 before the TAB.
    // leftJustified never truncates, so a caption of 21 or more characters gets no padding at all.
    const QString label = (caption + QLatin1Char(':')).leftJustified(21) + QLatin1Char('\t');
    // The countdown runs only on lines whose label matches, so occurrence 1 skips the first
    // matching line and returns the second.
    for (const QString &line : lines)
        if (line.startsWith(label) && occurrence-- == 0)
            return line.mid(label.size());
    // This sentinel tells an absent caption apart from a caption with an empty value, which comes
    // back as an empty QString.
    return QStringLiteral("<missing>");
}

class ExportTextTest : public ::testing::Test
{
protected:
    ExportTextTest()
    {
        category.Name = "Lkw";
        // Each part has 11 extra fields. Zeroing both the vehicle and trailer switches keeps every
        // extra line out of the export unless a test turns it on.
        for (int i = 0; i < 11; ++i) {
            category.FieldSwitches[FieldSwitch::KZZusatz1 + i] = 0;
            category.FieldSwitches[FieldSwitch::KAZusatz1 + i] = 0;
        }
        record.SetBeschreibung("Kipper");
        record.EnsureText().Text = "Die Notiz";
    }

    // Declared before record, so the fake time exists when record is built; the tests expect it as
    // the purchase and creation dates without setting either.
    FakeClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 30))};
    TKategorie category;
    TDaten record;
};

} // namespace

TEST_F(ExportTextTest, FrameAndLabels)
{
    record.Stueck = 3;
    record.Preis = 1234.5;
    record.Kaufpreis = 1000;
    // A long company name of blanks falls back to the short one, "WIK". A long name with text is
    // exported with its spaces kept, as the next test shows.
    record.SetFirmaLang("  ");
    record.SetFirma("WIK");
    record.SetNummerPrae("");
    record.SetNummer("123");
    record.SetNummerSuff1("a");
    record.SetSammlerPrae("S");
    record.SetSammler("9");
    record.ZLaenge = 80;
    record.ALaenge = 40.5;
    record.Zustand = 4;
    record.Modellumfang = 2;
    record.ZDachKarosserie = 1;
    record.SetZKarosserie("rot");
    record.SetZDach("blau");
    record.ZUnterfahrHeck = 1;
    record.ZMotorisiert = 1;
    record.ZToenungen = 1;
    record.ZFarbumkehrungen = 1;
    category.FieldSwitches[FieldSwitch::KZToenungen] = 1;
    category.FieldSwitches[FieldSwitch::KZFarbumkehrungen] = 0;

    const QStringList lines = exported(record, category);
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], u"vorher"_qs);
    EXPECT_EQ(lines[1], u"Kipper (Lkw)"_qs);
    EXPECT_EQ(lines[2], QString());
    EXPECT_EQ(lines[3], QString());
    EXPECT_EQ(lines[4], u"Inventarnummer:      \t"_qs);
    EXPECT_EQ(lines.last(), u"Die Notiz"_qs);
    EXPECT_EQ(lines[lines.size() - 2], QString());
    EXPECT_EQ(lines[lines.size() - 4], u"Stichwörter:         \t"_qs);

    EXPECT_EQ(valueOf(lines, u"Firma"_qs), u"WIK"_qs);
    EXPECT_EQ(valueOf(lines, u"Katalognummer"_qs), u"123 a "_qs);
    EXPECT_EQ(valueOf(lines, u"Sammelnummer"_qs), u"S 9  "_qs);
    EXPECT_EQ(valueOf(lines, u"Anzahl"_qs), u"3"_qs);
    EXPECT_EQ(valueOf(lines, u"Einzelpreis"_qs), u"1.234,50 €"_qs);
    // 3 pieces × 1234,50 = 3703,50.
    EXPECT_EQ(valueOf(lines, u"Gesamtpreis"_qs), u"3.703,50 €"_qs);
    // Purchase price times count: 3 × 1000 = 3000,00.
    EXPECT_EQ(valueOf(lines, u"Gesamtkaufpreis"_qs), u"3.000,00 €"_qs);
    // (1234,5 − 1000) / 1000 = 23,45 % gain over the purchase price.
    EXPECT_EQ(valueOf(lines, u"Wertsteigerung"_qs), u"23,45 %"_qs);
    EXPECT_EQ(valueOf(lines, u"Kaufdatum"_qs), u"05.03.2024"_qs);
    EXPECT_EQ(valueOf(lines, u"Modell angelegt"_qs), u"05.03.2024 14:07"_qs);
    EXPECT_EQ(valueOf(lines, u"Bausatz"_qs), u"Nein"_qs);
    // The total model length adds the vehicle and trailer lengths: 80 + 40,5 = 120,50 mm.
    EXPECT_EQ(valueOf(lines, u"Gesamtlänge Modell"_qs), u"120,50 mm"_qs);
    EXPECT_EQ(valueOf(lines, u"Modellzustand"_qs), u"Geh. Durchschnitt"_qs);
    EXPECT_EQ(valueOf(lines, u"Lieferbar bis"_qs), u"Noch lieferbar"_qs);
    EXPECT_EQ(valueOf(lines, u"Umfang"_qs), u"Sattelzug"_qs);
    // With ZDachKarosserie set, the roof shows the body colour "rot" and not the roof colour
    // "blau".
    EXPECT_EQ(valueOf(lines, u"Farbe Dach"_qs), u"rot"_qs);
    // Both colour flags are set on the record, but only Tönungen appears, because its category
    // switch is 1 and the other is 0.
    EXPECT_EQ(valueOf(lines, u"Farbbesonderheiten"_qs), u"Tönungen vorhanden"_qs);
    EXPECT_EQ(valueOf(lines, u"Länge"_qs), u"80,00 mm"_qs);
    EXPECT_EQ(valueOf(lines, u"Unterfahrschutz"_qs), u"Heck"_qs);
    EXPECT_EQ(valueOf(lines, u"Motorisiert"_qs), u"Ja"_qs);
    // The trailer block repeats the captions with its own values.
    EXPECT_EQ(valueOf(lines, u"Farbe Dach"_qs, 1), QString());
    EXPECT_EQ(valueOf(lines, u"Länge"_qs, 1), u"40,50 mm"_qs);
    EXPECT_EQ(valueOf(lines, u"Unterfahrschutz"_qs, 1), u"Nein"_qs);
    EXPECT_EQ(valueOf(lines, u"Farbbesonderheiten"_qs, 1), QString());

    const qsizetype vehicle = lines.indexOf(u"Daten für das Fahrzeug/die Zugmaschine:"_qs);
    const qsizetype trailer = lines.indexOf(u"Daten für den Anhänger/den Auflieger:"_qs);
    ASSERT_GT(vehicle, 2);
    ASSERT_GT(trailer, vehicle);
    // The vehicle heading comes after two blank lines and before one, and the first vehicle
    // caption follows it directly.
    EXPECT_EQ(lines[vehicle - 1], QString());
    EXPECT_EQ(lines[vehicle - 2], QString());
    EXPECT_EQ(lines[vehicle + 1], QString());
    EXPECT_EQ(lines[vehicle + 2], u"Achsart:             \t"_qs);
}

TEST_F(ExportTextTest, NoPurchasePriceAndNoDate)
{
    record.Kaufpreis = 0;
    record.Preis = 50;
    record.Kaufdatum = DayNumbers::NoDate;
    record.Erstellt = DayNumbers::NoDate;
    record.Zustand = 9;
    record.SetFirmaLang(" Wiking ");
    const QStringList lines = exported(record, category);
    // A zero purchase price gives "./." in place of a percentage, so no division by zero takes
    // place.
    EXPECT_EQ(valueOf(lines, u"Wertsteigerung"_qs), u"./."_qs);
    EXPECT_EQ(valueOf(lines, u"Kaufdatum"_qs), u"?"_qs);
    EXPECT_EQ(valueOf(lines, u"Modell angelegt"_qs), u"?"_qs);
    // A Zustand of 9 yields an empty value, where 4 gave a text.
    EXPECT_EQ(valueOf(lines, u"Modellzustand"_qs), QString());
    EXPECT_EQ(valueOf(lines, u"Firma"_qs), u" Wiking "_qs);
}

// The dates come in the pattern the user chose, as the grid and the view
// show them, in every region.
TEST_F(ExportTextTest, DatesFollowTheDateOptionInEveryRegion)
{
    namespace RV = RegionalVariants;
    for (const QString &locale : RV::Locales()) {
        for (const QString &option : RV::DateOptions()) {
            const RV::Scope region(RV::WithDateOption(RV::Of(locale), option));
            // The pattern is read while region is in effect, so the expected text follows the same
            // settings as the export.
            const QString pattern = RegionalSettings::current().shortDateFormat;
            const QStringList lines = exported(record, category);
            const std::string where = (locale + u' ' + option).toStdString();
            EXPECT_EQ(valueOf(lines, u"Kaufdatum"_qs), Formatting::dateTime(pattern, record.Kaufdatum)) << where;
            // The creation stamp uses the short date followed by " t", the short time.
            EXPECT_EQ(valueOf(lines, u"Modell angelegt"_qs),
                      Formatting::dateTime(pattern + u" t"_qs, record.Erstellt)) << where;
            // For this option the output is also checked against literal text, so the test does
            // not only compare Formatting with itself.
            if (option == u"yyyy-mm-dd"_qs) {
                EXPECT_EQ(valueOf(lines, u"Kaufdatum"_qs), u"2024-03-05"_qs) << where;
            }
        }
    }
}

TEST_F(ExportTextTest, ExtraFieldsShowTheirOwnValueBesideTheirOwnCaption)
{
    for (int k = 1; k <= 11; ++k) {
        category.Zusatzname[k - 1] = "Zusatz " + QByteArray::number(k);
        // Vehicle names take indexes 0–10 and trailer names 11–21.
        category.Zusatzname[10 + k] = "Anh" + QByteArray::number(k);
        record.SetZZusatz(k - 1, "z" + QByteArray::number(k));
        record.SetAZusatz(k - 1, "a" + QByteArray::number(k));
    }
    category.Zusatzname[4] = "Ein sehr langer Zusatzname";
    category.FieldSwitches[FieldSwitch::KZZusatz1 + 1] = 1;   // vehicle 2
    category.FieldSwitches[FieldSwitch::KZZusatz1 + 4] = 1;   // vehicle 5
    category.FieldSwitches[FieldSwitch::KAZusatz1 + 10] = 1;  // trailer 11

    const QStringList lines = exported(record, category);
    EXPECT_EQ(valueOf(lines, u"Zusatz 2"_qs), u"z2"_qs);
    // The long caption is over 21 characters, so it gets no padding, only the colon and TAB.
    EXPECT_TRUE(lines.contains(u"Ein sehr langer Zusatzname:\tz5"_qs));
    EXPECT_EQ(valueOf(lines, u"Anh11"_qs), u"a11"_qs);
    // An extra field whose switch is off leaves no line at all, not even an empty one.
    EXPECT_EQ(valueOf(lines, u"Zusatz 1"_qs), u"<missing>"_qs);
    EXPECT_EQ(valueOf(lines, u"Anh10"_qs), u"<missing>"_qs);

    // Vehicle extras sit between "Prägung:" and "Motorisiert:".
    const qsizetype z2 = lines.indexOf(u"Zusatz 2:            \tz2"_qs);
    ASSERT_GT(z2, 0);
    EXPECT_TRUE(lines[z2 - 1].startsWith(u"Prägung:"_qs));
    // Two lines on, because the line for vehicle extra 5 sits between them.
    EXPECT_TRUE(lines[z2 + 2].startsWith(u"Motorisiert:"_qs));
}
