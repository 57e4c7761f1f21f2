#include "RecordSheet.h"

#include "Cp1252Codec.h"
#include "ProgramTexts.h"
#include "TDaten.h"
#include "TKategorie.h"

namespace {

using namespace ProgramTexts;

constexpr double NoDate = -999999999.0;

QString text(const QByteArray &bytes)
{
    return Cp1252Codec::toUnicode(bytes);
}

QString yesNo(quint8 flag)
{
    return flag != 0 ? YesText : NoText;
}

QString dateText(const QString &pattern, double day)
{
    if (day == NoDate)
        return QStringLiteral("?");
    return Formatting::dateTime(pattern, day);
}

QString composite(const QByteArray &prefix, const QByteArray &number, const QByteArray &s1, const QByteArray &s2)
{
    QByteArray out = prefix.isEmpty() ? number : prefix + ' ' + number;
    return text(out + ' ' + s1 + ' ' + s2);
}

QString lengthText(double length)
{
    return Formatting::number(length, 2) + QLatin1Char(' ') + LengthUnit;
}

QString underrun(quint8 rear, quint8 side)
{
    if (rear && side)
        return QStringLiteral("Heck + Seite");
    if (rear)
        return QStringLiteral("Heck");
    if (side)
        return QStringLiteral("Seite");
    return NoText;
}

QString tintText(bool tints, bool inversions)
{
    if (tints)
        return inversions ? QStringLiteral("Tönungen und Farbumkehrungen vorh.") : QStringLiteral("Tönungen vorhanden");
    if (inversions)
        return QStringLiteral("Farbumkehrungen vorhanden");
    return {};
}

class SheetBuilder
{
public:
    SheetBuilder(RecordSheet &sheet, const TKategorie *category, qint32 queryMode)
        : m_sheet(sheet), m_category(category), m_qm(queryMode)
    {
    }

    bool on(int index) const { return m_category && m_category->Switch(index); }
    bool qm(int mode) const { return m_qm == mode; }

    void add(const QString &name, const QString &caption, const QString &value, bool visible)
    {
        m_sheet.Labels.insert(name, SheetLabel{caption, value, visible});
    }

private:
    RecordSheet &m_sheet;
    const TKategorie *m_category;
    qint32 m_qm;
};

QString money(const RecordSheetContext &c, double amount)
{
    return Formatting::price(c.PriceFormat, amount, c.Currency);
}

void addGeneral(SheetBuilder &b, const TDaten &r, const RecordSheetContext &c)
{
    using namespace FieldSwitch;
    const bool qm1 = b.qm(1), qm3 = b.qm(3);
    b.add(u"AFirmaKurz"_qs, u"Herstellerkürzel:"_qs, text(r.Firma), b.on(KFirma));
    b.add(u"AFirmaLang"_qs, u"Hersteller:"_qs, text(r.FirmaLang), b.on(KFirma));
    b.add(u"ANummer"_qs, u"Nummer:"_qs, composite(r.NummerPrae, r.Nummer, r.NummerSuff1, r.NummerSuff2), b.on(KNummer));
    b.add(u"ASammel"_qs, u"Sammelnummer:"_qs, composite(r.SammlerPrae, r.Sammler, r.SammlerSuff1, r.SammlerSuff2),
          b.on(KSammelnummer) && qm3);
    b.add(u"AAnzahl"_qs, u"Anzahl:"_qs, QString::number(r.Stueck), b.on(KAnzahl));
    b.add(u"AMassstab"_qs, u"Maßstab:"_qs, text(r.Massstab), b.on(KMassstab));
    b.add(u"AHaendler"_qs, u"Händler:"_qs, text(r.Haendler), b.on(KHaendler));
    b.add(u"AArt"_qs, u"Art:"_qs, text(r.Art), b.on(KArt));
    b.add(u"APreis"_qs, u"Einzelpreis:"_qs, money(c, r.Preis), b.on(KPreis));
    b.add(u"AGesamtpreis"_qs, u"Gesamtpreis:"_qs, money(c, r.Stueck * r.Preis), b.on(KPreis) && b.on(KAnzahl));
    b.add(u"AKaufpreis"_qs, u"Kaufpreis:"_qs, money(c, r.Kaufpreis), b.on(KKaufpreis));
    b.add(u"AGesamtkaufpreis"_qs, u"Gesamtkaufpreis:"_qs, money(c, r.Stueck * r.Kaufpreis),
          b.on(KKaufpreis) && b.on(KAnzahl));
    b.add(u"ASchaetzwert"_qs, u"Schätzwert:"_qs, money(c, r.Schaetzwert), b.on(KSchaetzwert));
    b.add(u"AGesamtschaetzwert"_qs, u"Gesamtschätzw.:"_qs, money(c, r.Stueck * r.Schaetzwert),
          b.on(KSchaetzwert) && b.on(KAnzahl));
    QString increase = QStringLiteral("./.");
    if (r.Kaufpreis > 0) {
        const double x = c.IncreaseFromEstimate ? r.Schaetzwert : r.Preis;
        increase = Formatting::number((x - r.Kaufpreis) / r.Kaufpreis * 100, 2) + QStringLiteral(" %");
    }
    b.add(u"AWertsteigerung"_qs, u"Wertsteigerung:"_qs, increase, b.on(KPreis) && b.on(KKaufpreis));
    b.add(u"AKaufdatum"_qs, u"Kaufdatum:"_qs, dateText(DateFormatText, r.Kaufdatum), b.on(KKaufdatum));
    b.add(u"ALieferbarSeit"_qs, u"Lieferbar seit:"_qs, text(r.LieferbarSeit), b.on(KLieferbarkeit) && b.on(KLieferbarAb));
    b.add(u"ALieferbarBis"_qs, u"Lieferbar bis:"_qs,
          r.Lieferbar != 0 ? QStringLiteral("Noch lieferbar") : text(r.LieferbarBis), b.on(KLieferbarkeit));
    b.add(u"AAusfuehrung"_qs, u"Ausführung:"_qs, text(r.Ausfuehrung), b.on(KAusfuehrung));
    b.add(u"ASeriennummer"_qs, u"Seriennummer:"_qs, text(r.Seriennummer), b.on(KSeriennummer) && !qm1);
    b.add(u"AOVP"_qs, u"Originalverpackung:"_qs, yesNo(r.OVP), b.on(KOVP));
    b.add(u"AGealtert"_qs, u"Modell gealtert:"_qs, yesNo(r.Gealtert), b.on(KGealtert));
    b.add(u"ABausatz"_qs, u"Bausatz:"_qs, yesNo(r.Bausatz), b.on(KBausatz));
    b.add(u"AOrt"_qs, u"Aufbewahrungsort:"_qs, text(r.Aufbewahrungsort), b.on(KOrt));
    // A grade outside 0..6 shows nothing rather than an old label's text.
    const bool gradeKnown = r.Zustand >= 0 && r.Zustand < int(ConditionNames.size());
    b.add(u"AZustand"_qs, u"Modellzustand:"_qs, gradeKnown ? ConditionNames[size_t(r.Zustand)] : QString(),
          b.on(KZustand));
    b.add(u"AVerpackung"_qs, u"Verpackung:"_qs, text(r.Verpackung), b.on(KVerpackung));
    const bool scopeKnown = r.Modellumfang >= 0 && r.Modellumfang < int(ModelScopeNames.size());
    b.add(u"AUmfang"_qs, u"Umfang:"_qs, scopeKnown ? ModelScopeNames[size_t(r.Modellumfang)] : QString(),
          b.on(KUmfang));
    const qint32 scope = r.Modellumfang;
    b.add(u"AnzLaenge"_qs, u"Modell-Länge:"_qs, lengthText(r.ZLaenge + r.ALaenge),
          (b.on(KALaenge) && scope < 3) || (b.on(KZLaenge) && scope > 0));
    const QString stamp = DateFormatText + QLatin1Char(' ') + TimeFormatText;
    b.add(u"AAnlage"_qs, u"Modell angelegt:"_qs, dateText(stamp, r.Erstellt), true);
    b.add(u"AAenderung"_qs, u"Letzte Änderung:"_qs, dateText(stamp, r.Geaendert), true);
}

void addVehicle(SheetBuilder &b, const TDaten &r, const TKategorie *category)
{
    using namespace FieldSwitch;
    const bool qm1 = b.qm(1), qm3 = b.qm(3);
    b.add(u"AZAchsart"_qs, u"Achsart:"_qs, text(r.ZAchsart), b.on(KZAchsart));
    b.add(u"AZRaddurchmesser"_qs, u"Raddurchmesser:"_qs, text(r.ZRaddurchmesser) + QLatin1Char(' ') + LengthUnit,
          b.on(KZRaddurchmesser) && !qm1);
    b.add(u"AZBemalung"_qs, u"Bemalung:"_qs, text(r.ZBemalung), b.on(KZBemalung) && !qm1);
    b.add(u"AZChassis"_qs, u"Farbe Chassis:"_qs, text(r.ZChassis), b.on(KZChassis));
    b.add(u"AZKarosserie"_qs, u"Farbe Karosserie:"_qs, text(r.ZKarosserie), b.on(KZKarosserie));
    b.add(u"AZDach"_qs, u"Farbe Dach:"_qs, text(r.ZDachKarosserie ? r.ZKarosserie : r.ZDach),
          b.on(KZDach) && !r.ZDachKarosserie);
    b.add(u"AZEinrichtung"_qs, QString(), text(r.ZEinrichtung), b.on(KZEinrichtung));
    b.add(u"AZFelgen"_qs, u"Farbe Felgen:"_qs, text(r.ZFelgen), b.on(KZFelgen));
    b.add(u"AZToenungFarbe"_qs, QString(),
          tintText(r.ZToenungen && b.on(KZToenungen), r.ZFarbumkehrungen && b.on(KZFarbumkehrungen)),
          (b.on(KZToenungen) || b.on(KZFarbumkehrungen)) && qm3);
    b.add(u"AZLaenge"_qs, u"Länge:"_qs, lengthText(r.ZLaenge), b.on(KZLaenge));
    b.add(u"AZLenkrad"_qs, u"Lenkrad:"_qs, text(r.ZLenkrad), b.on(KZLenkrad) && !qm1);
    b.add(u"AZSpiegel"_qs, u"Spiegel:"_qs, text(r.ZSpiegel), b.on(KZSpiegel) && qm3);
    b.add(u"AZSattelpfanne"_qs, u"Sattelpfanne:"_qs, text(r.ZSattelpfanne), b.on(KZSattelpfanne) && !qm1);
    b.add(u"AZZughaken"_qs, u"Zughaken:"_qs, text(r.ZZughaken), b.on(KZZughaken));
    b.add(u"AZPraegeart"_qs, u"Prägeart:"_qs, text(r.ZPraegeart), b.on(KZPraegeart) && !qm1);
    b.add(u"AZPraegung"_qs, u"Prägung:"_qs, text(r.ZPraegung), b.on(KZPraegung) && !qm1);
    b.add(u"AZSchlepploch"_qs, u"Schlepploch:"_qs, yesNo(r.ZSchlepploch), b.on(KZSchlepploch) && qm3);
    b.add(u"AZUnterfahr"_qs, u"Unterfahrschutz:"_qs, underrun(r.ZUnterfahrHeck, r.ZUnterfahrSeite),
          b.on(KZUnterfahr) || b.on(KZUnterfahrSeit));
    b.add(u"AZMotorisiert"_qs, u"Modell motorisiert:"_qs, yesNo(r.ZMotorisiert), b.on(KZMotorisiert));
    for (int k = 0; k < 11; ++k) {
        const QString caption = category ? text(category->Zusatzname[size_t(k)]) : QString();
        b.add(QStringLiteral("AZ%1").arg(k + 1), caption, text(r.ZZusatz[size_t(k)]), b.on(KZZusatz1 + k));
    }
}

void addTrailer(SheetBuilder &b, const TDaten &r, const TKategorie *category)
{
    using namespace FieldSwitch;
    const bool qm1 = b.qm(1), qm3 = b.qm(3);
    b.add(u"AAAchsart"_qs, u"Achsart:"_qs, text(r.AAchsart), b.on(KAAchsart));
    b.add(u"AARaddurchmesser"_qs, u"Raddurchmesser:"_qs, text(r.ARaddurchmesser) + QLatin1Char(' ') + LengthUnit,
          b.on(KARaddurchmesser) && !qm1);
    b.add(u"AABemalung"_qs, u"Bemalung:"_qs, text(r.ABemalung), b.on(KABemalung) && !qm1);
    b.add(u"AAChassis"_qs, u"Farbe Chassis:"_qs, text(r.AChassis), b.on(KAChassis));
    b.add(u"AAKarosserie"_qs, u"Farbe Karosserie:"_qs, text(r.AKarosserie), b.on(KAKarosserie));
    b.add(u"AADach"_qs, u"Farbe Dach:"_qs, text(r.ADachKarosserie ? r.AKarosserie : r.ADach),
          b.on(KADach) && !r.ADachKarosserie);
    b.add(u"AAEinrichtung"_qs, QString(), text(r.AEinrichtung), b.on(KAEinrichtung));
    b.add(u"AAFelgen"_qs, u"Farbe Felgen:"_qs, text(r.AFelgen), b.on(KAFelgen));
    b.add(u"AAToenungFarbe"_qs, QString(), tintText(r.AToenungen, r.AFarbumkehrungen),
          (b.on(KAToenungen) || b.on(KAFarbumkehrung)) && qm3);
    b.add(u"AALaenge"_qs, u"Länge:"_qs, lengthText(r.ALaenge), b.on(KALaenge));
    b.add(u"AAKoenigsbolzen"_qs, u"Königsbolzen:"_qs, text(r.AKoenigsbolzen), b.on(KAKoenigsbolzen) && !qm1);
    b.add(u"AAPraegeart"_qs, u"Prägeart:"_qs, text(r.APraegeart), b.on(KAPraegeart) && !qm1);
    b.add(u"AAPraegung"_qs, u"Prägung:"_qs, text(r.APraegung), b.on(KAPraegung) && !qm1);
    b.add(u"AAUnterfahr"_qs, u"Unterfahrschutz:"_qs, underrun(r.AUnterfahrHeck, r.AUnterfahrSeite),
          b.on(KAUnterfahr) || b.on(KAUnterfahrSeit));
    for (int k = 0; k < 11; ++k) {
        const QString caption = category ? text(category->Zusatzname[size_t(11 + k)]) : QString();
        b.add(QStringLiteral("AA%1").arg(k + 1), caption, text(r.AZusatz[size_t(k)]), b.on(KAZusatz1 + k));
    }
}

QString viewCaption(const TDaten &r, const TKategorie *category)
{
    using namespace FieldSwitch;
    QString caption;
    const auto on = [category](int index) { return category && category->Switch(index); };
    if (!r.Hersteller.isEmpty() && on(KAutoMarke))
        caption += text(r.Hersteller) + QLatin1Char(' ');
    if (!r.Modell.isEmpty() && on(KModell))
        caption += text(r.Modell) + QLatin1Char(' ');
    if (!r.Beschreibung.isEmpty() && on(KKurzbeschreibung))
        caption += text(r.Beschreibung) + QLatin1Char(' ');
    return caption + QLatin1Char('(') + (category ? text(category->Name) : QString()) + QLatin1Char(')');
}

void setupTabs(RecordSheet &sheet, qint32 scope)
{
    sheet.VehicleTabVisible = scope < 3;
    sheet.TrailerTabVisible = scope >= 1;
    switch (scope) {
    case 0: sheet.VehicleTabCaption = QStringLiteral("Fahrzeug"); break;
    case 1:
        sheet.VehicleTabCaption = QStringLiteral("Fahrzeug");
        sheet.TrailerTabCaption = QStringLiteral("Anhänger");
        break;
    case 2:
        sheet.VehicleTabCaption = QStringLiteral("Zugmaschine");
        sheet.TrailerTabCaption = QStringLiteral("Auflieger");
        break;
    case 3: sheet.TrailerTabCaption = QStringLiteral("Anhänger"); break;
    case 4: sheet.TrailerTabCaption = QStringLiteral("Auflieger"); break;
    default: break;
    }
}

} // namespace

RecordSheet BuildRecordSheet(const TDaten &record, const TKategorie *category, const RecordSheetContext &context)
{
    RecordSheet sheet;
    sheet.Caption = viewCaption(record, category);
    sheet.CategoryNumber = record.Kategorie;
    sheet.CategoryName = category ? text(category->Name) : QString();
    sheet.Picture1Name = text(record.Bild1);
    sheet.Picture2Name = text(record.Bild2);
    if (const TText *note = record.Text())
        sheet.Note = text(note->Text);
    SheetBuilder builder(sheet, category, context.QueryMode);
    addGeneral(builder, record, context);
    addVehicle(builder, record, category);
    addTrailer(builder, record, category);
    setupTabs(sheet, record.Modellumfang);
    return sheet;
}
