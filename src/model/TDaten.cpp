#include "TDaten.h"

#include "WindowsTrim.h"
#include "Clock.h"
#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DayNumbers.h"
#include "Formatting.h"
#include "ProgramTexts.h"
#include "StreamReader.h"
#include "StreamWriter.h"
#include "WindowsPath.h"

namespace {

// A pasted record must still find a picture that lay in the source
// collection's picture folder.
QByteArray clipboardPictureName(const QByteArray &name)
{
    const QByteArray trimmed = WindowsTrimmed(name);
    if (trimmed.isEmpty() || WindowsPath::hasFolderPart(Cp1252Codec::toUnicode(trimmed)))
        return name;
    return Cp1252Codec::fromUnicode(collection().PictureFolder) + name;
}

// The step-6 strings and Reserve are gated on the format as a 16-bit value.
bool readsAtLeast(qint32 format, quint16 threshold)
{
    return static_cast<quint16>(format) >= threshold;
}

enum FlagBit : quint16 {
    BitLieferbar = 1u << 0,
    BitOVP = 1u << 1,
    BitGealtert = 1u << 2,
    BitBausatz = 1u << 3,
    BitZDachKarosserie = 1u << 4,
    BitZToenungen = 1u << 5,
    BitZFarbumkehrungen = 1u << 6,
    BitZSchlepploch = 1u << 7,
    BitZUnterfahrHeck = 1u << 8,
    BitZUnterfahrSeite = 1u << 9,
    BitADachKarosserie = 1u << 10,
    BitAToenungen = 1u << 11,
    BitAFarbumkehrungen = 1u << 12,
    BitAUnterfahrHeck = 1u << 13,
    BitAUnterfahrSeite = 1u << 14,
    BitZMotorisiert = 1u << 15,
};

template<typename Fields>
auto flagTable(Fields &f)
{
    using Flag = decltype(&f.OVP);
    return std::array<std::pair<Flag, quint16>, 16>{{
        {&f.Lieferbar, BitLieferbar},
        {&f.OVP, BitOVP},
        {&f.Gealtert, BitGealtert},
        {&f.Bausatz, BitBausatz},
        {&f.ZDachKarosserie, BitZDachKarosserie},
        {&f.ZToenungen, BitZToenungen},
        {&f.ZFarbumkehrungen, BitZFarbumkehrungen},
        {&f.ZSchlepploch, BitZSchlepploch},
        {&f.ZUnterfahrHeck, BitZUnterfahrHeck},
        {&f.ZUnterfahrSeite, BitZUnterfahrSeite},
        {&f.ADachKarosserie, BitADachKarosserie},
        {&f.AToenungen, BitAToenungen},
        {&f.AFarbumkehrungen, BitAFarbumkehrungen},
        {&f.AUnterfahrHeck, BitAUnterfahrHeck},
        {&f.AUnterfahrSeite, BitAUnterfahrSeite},
        {&f.ZMotorisiert, BitZMotorisiert},
    }};
}

quint16 flagWord(const TDatenFelder &f)
{
    quint16 word = 0;
    for (const auto &[flag, bit] : flagTable(f))
        if (*flag != 0)
            word |= bit;
    return word;
}

void setFlags(TDatenFelder &f, quint16 word)
{
    for (const auto &[flag, bit] : flagTable(f))
        *flag = (word & bit) ? 1 : 0;
}

// The string fields in stream order, between the fixed-size values.
template<typename Fields>
auto catalogueStrings(Fields &f)
{
    return std::array{&f.Firma, &f.FirmaLang, &f.NummerPrae, &f.Nummer, &f.NummerSuff1, &f.NummerSuff2,
                      &f.SammlerPrae, &f.Sammler, &f.SammlerSuff1, &f.SammlerSuff2};
}

template<typename Fields>
auto descriptionStrings(Fields &f)
{
    return std::array{&f.Massstab, &f.Haendler, &f.Beschreibung, &f.Art};
}

template<typename Fields>
auto newerStrings(Fields &f)
{
    return std::array{&f.Inventarnr, &f.Hersteller, &f.Modell, &f.Stichwoerter};
}

template<typename Fields>
auto vehicleColourStrings(Fields &f)
{
    return std::array{&f.ZAchsart, &f.ZRaddurchmesser, &f.ZBemalung, &f.ZChassis,
                      &f.ZKarosserie, &f.ZDach, &f.ZEinrichtung, &f.ZFelgen};
}

template<typename Fields>
auto vehicleDetailStrings(Fields &f)
{
    return std::array{&f.ZLenkrad, &f.ZSpiegel, &f.ZSattelpfanne, &f.ZZughaken, &f.ZPraegeart, &f.ZPraegung};
}

template<typename Fields>
auto trailerColourStrings(Fields &f)
{
    return std::array{&f.AAchsart, &f.ARaddurchmesser, &f.ABemalung, &f.AChassis,
                      &f.AKarosserie, &f.ADach, &f.AEinrichtung, &f.AFelgen};
}

template<typename Fields>
auto trailerDetailStrings(Fields &f)
{
    return std::array{&f.AKoenigsbolzen, &f.APraegeart, &f.APraegung};
}

template<typename Range>
void writeStrings(StreamWriter &w, const Range &fields)
{
    for (const QByteArray *field : fields)
        w.writeString(*field);
}

template<typename Range>
void readStrings(StreamReader &r, const Range &fields)
{
    for (QByteArray *field : fields)
        r.readString(*field);
}

template<std::size_t N>
void writeStrings(StreamWriter &w, const std::array<QByteArray, N> &fields)
{
    for (const QByteArray &field : fields)
        w.writeString(field);
}

template<std::size_t N>
void readStrings(StreamReader &r, std::array<QByteArray, N> &fields)
{
    for (QByteArray &field : fields)
        r.readString(field);
}

void skipStrings(StreamReader &r, int count)
{
    for (int i = 0; i < count; ++i)
        r.skipString();
}

void skipDoubles(StreamReader &r, int count)
{
    double ignored = 0;
    for (int i = 0; i < count; ++i)
        r.readDouble(ignored);
}

} // namespace

TDaten::TDaten()
{
    const double now = Clock::now();
    Erstellt = now;
    Geaendert = now;
    Kaufdatum = Clock::today();
}

TText &TDaten::EnsureText()
{
    if (!m_text) {
        m_text = std::make_unique<TText>();
        m_text->Owner = this;
    }
    return *m_text;
}

void TDaten::SetText(std::unique_ptr<TText> text)
{
    m_text = std::move(text);
    if (m_text)
        m_text->Owner = this;
}

void TDaten::Assign(const TDaten &source)
{
    static_cast<TDatenFelder &>(*this) = source;
    // A target without a note gets one rather than losing the source's text.
    if (source.m_text)
        EnsureText().Text = source.m_text->Text;
}

void LinkRecordAfter(PDaten a, PDaten b)
{
    a->SetNext(b);
    a->SetNextInView(b);
    b->SetPrior(a);
    b->SetPriorInView(a);
}

bool TDaten::SaveToStream(QIODevice &stream, qint32 format) const
{
    StreamWriter w(stream);
    w.writeInt32(Kategorie);
    w.writeDouble(Erstellt);
    w.writeDouble(Geaendert);
    writeStrings(w, catalogueStrings(*this));
    w.writeInt32(Stueck);
    writeStrings(w, descriptionStrings(*this));
    if (format >= 120 || format < 0)
        writeStrings(w, newerStrings(*this));
    w.writeDouble(Preis);
    w.writeDouble(Kaufpreis);
    w.writeDouble(Kaufdatum);
    w.writeString(LieferbarSeit);
    w.writeString(LieferbarBis);
    w.writeString(Reserve);
    w.writeString(Aufbewahrungsort);
    w.writeString(Ausfuehrung);
    w.writeString(Seriennummer);
    w.writeInt32(Zustand);
    w.writeDouble(Schaetzwert);
    w.writeString(Verpackung);
    w.writeInt32(Modellumfang);
    const bool clipboard = format < 1;
    w.writeString(clipboard ? clipboardPictureName(Bild1) : Bild1);
    w.writeString(clipboard ? clipboardPictureName(Bild2) : Bild2);
    writeStrings(w, vehicleColourStrings(*this));
    w.writeDouble(ZLaenge);
    writeStrings(w, vehicleDetailStrings(*this));
    writeStrings(w, ZZusatz);
    w.writeUInt16(flagWord(*this));
    writeStrings(w, trailerColourStrings(*this));
    w.writeDouble(ALaenge);
    writeStrings(w, trailerDetailStrings(*this));
    writeStrings(w, AZusatz);
    return w.ok();
}

void TDaten::LoadFromStream(QIODevice &stream, qint32 format)
{
    // After the first failed read every further read fails too, so the
    // fields read so far stay and the rest keep what they held.
    StreamReader r(stream);
    r.readInt32(Kategorie);
    r.readDouble(Erstellt);
    r.readDouble(Geaendert);
    readStrings(r, catalogueStrings(*this));
    r.readInt32(Stueck);
    readStrings(r, descriptionStrings(*this));
    if (readsAtLeast(format, 120))
        readStrings(r, newerStrings(*this));
    r.readDouble(Preis);
    r.readDouble(Kaufpreis);
    r.readDouble(Kaufdatum);
    r.readString(LieferbarSeit);
    r.readString(LieferbarBis);
    if (readsAtLeast(format, 100))
        r.readString(Reserve);
    r.readString(Aufbewahrungsort);
    r.readString(Ausfuehrung);
    r.readString(Seriennummer);
    r.readInt32(Zustand);
    r.readDouble(Schaetzwert);
    r.readString(Verpackung);
    r.readInt32(Modellumfang);
    r.readString(Bild1);
    r.readString(Bild2);
    readStrings(r, vehicleColourStrings(*this));
    r.readDouble(ZLaenge);
    readStrings(r, vehicleDetailStrings(*this));
    readStrings(r, ZZusatz);
    quint16 flags = 0;
    if (r.readUInt16(flags))
        setFlags(*this, flags);
    readStrings(r, trailerColourStrings(*this));
    r.readDouble(ALaenge);
    readStrings(r, trailerDetailStrings(*this));
    readStrings(r, AZusatz);
}

void TDaten::LoadOldFromStream(QIODevice &stream)
{
    StreamReader r(stream);
    qint32 ignoredInt = 0;

    r.readInt32(Kategorie);
    for (QByteArray *field : {&Firma, &NummerPrae, &Nummer, &NummerSuff1, &Sammler})
        r.readString(*field);

    r.readInt32(Stueck);
    r.readString(Haendler);
    skipStrings(r, 3);
    r.readString(Beschreibung);
    r.readString(Art);
    skipStrings(r, 2);
    r.readString(ZKarosserie);

    r.readDouble(Preis);
    r.readDouble(Kaufpreis);
    r.readDouble(Kaufdatum);
    skipDoubles(r, 1);

    r.readString(LieferbarSeit);
    r.readString(LieferbarBis);
    skipStrings(r, 1);

    r.readDouble(ZLaenge);
    skipDoubles(r, 1);
    skipStrings(r, 2);
    r.readString(Aufbewahrungsort);
    skipStrings(r, 3);
    r.readString(Bild1);
    r.readString(Bild2);

    quint16 flags = 0;
    if (r.readUInt16(flags)) {
        OVP = (flags & 0x0001) ? 1 : 0;
        Gealtert = (flags & 0x0002) ? 1 : 0;
        Lieferbar = (flags & 0x0100) ? 1 : 0;
    }

    skipStrings(r, 1);
    r.readInt32(Zustand);
    r.readDouble(Schaetzwert);
    skipStrings(r, 2);
    r.readString(Seriennummer);
    skipStrings(r, 25);

    if (collection().FileVersion >= 250) {
        skipStrings(r, 1);
        r.readInt32(ignoredInt);
        skipDoubles(r, 2);
        r.readDouble(Erstellt);
        r.readDouble(Geaendert);
        skipStrings(r, 7);
        r.readInt32(ignoredInt);
        skipStrings(r, 3);
    }

    readStrings(r, ZZusatz);
}

namespace {

// One line of the plain-text form: caption padded to 21 characters, a TAB,
// the value.
class TextLines
{
public:
    explicit TextLines(QList<QByteArray> &lines) : m_lines(lines) {}

    void empty(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            m_lines.append(QByteArray());
    }
    void raw(const QByteArray &line) { m_lines.append(line); }
    void heading(const QString &text) { m_lines.append(Cp1252Codec::fromUnicode(text)); }

    void field(const QByteArray &caption, const QByteArray &value)
    {
        QByteArray label = caption + ':';
        if (label.size() < 21)
            label.append(QByteArray(21 - label.size(), ' '));
        m_lines.append(label + '\t' + value);
    }
    void field(const QString &caption, const QByteArray &value) { field(Cp1252Codec::fromUnicode(caption), value); }
    void field(const QString &caption, const QString &value) { field(caption, Cp1252Codec::fromUnicode(value)); }
    void field(const QString &caption, const char *value) { field(caption, QByteArray(value)); }
    void flag(const QString &caption, quint8 value)
    {
        field(caption, value != 0 ? ProgramTexts::YesText : ProgramTexts::NoText);
    }

private:
    QList<QByteArray> &m_lines;
};

QString lengthText(double length)
{
    return Formatting::number(length, 2) + QLatin1Char(' ') + ProgramTexts::LengthUnit;
}

QString dateText(const QString &pattern, double dayNumber)
{
    if (dayNumber == DayNumbers::NoDate)
        return QStringLiteral("?");
    return Formatting::dateTime(pattern, dayNumber);
}

QByteArray composedNumber(const QByteArray &prefix, const QByteArray &number, const QByteArray &suffix1,
                          const QByteArray &suffix2)
{
    QByteArray text;
    if (!prefix.isEmpty())
        text = prefix + ' ';
    return text + number + ' ' + suffix1 + ' ' + suffix2;
}

QString colourSpecials(bool tints, bool inversions)
{
    if (tints && inversions)
        return QStringLiteral("Tönungen und Farbumkehrungen vorh.");
    if (tints)
        return QStringLiteral("Tönungen vorhanden");
    if (inversions)
        return QStringLiteral("Farbumkehrungen vorhanden");
    return {};
}

QString underrunGuard(bool rear, bool side)
{
    if (rear && side)
        return QStringLiteral("Heck + Seite");
    if (rear)
        return QStringLiteral("Heck");
    if (side)
        return QStringLiteral("Seite");
    return ProgramTexts::NoText;
}

void extraFields(TextLines &out, const TKategorie &category, bool trailer, const std::array<QByteArray, 11> &values)
{
    const int first = trailer ? FieldSwitch::KAZusatz1 : FieldSwitch::KZZusatz1;
    for (int k = 1; k <= 11; ++k)
        if (category.Switch(first + k - 1))
            out.field(category.ExtraCaption(trailer, k), values[k - 1]);
}

} // namespace

void TDaten::ExportText(QList<QByteArray> &lines, const TKategorie &category) const
{
    using namespace ProgramTexts;
    TextLines out(lines);

    out.raw(Beschreibung + " (" + category.Name + ")");
    out.empty(2);
    out.field(u"Inventarnummer"_qs, Inventarnr);
    out.field(u"Firma"_qs, WindowsTrimmed(FirmaLang).isEmpty() ? Firma : FirmaLang);
    out.field(u"Katalognummer"_qs, composedNumber(NummerPrae, Nummer, NummerSuff1, NummerSuff2));
    out.field(u"Sammelnummer"_qs, composedNumber(SammlerPrae, Sammler, SammlerSuff1, SammlerSuff2));
    out.field(u"Anzahl"_qs, QByteArray::number(Stueck));
    out.field(u"Maßstab"_qs, Massstab);
    out.field(u"Einzelpreis"_qs, Formatting::money(Preis));
    out.field(u"Gesamtpreis"_qs, Formatting::money(Stueck * Preis));
    out.field(u"Kaufpreis"_qs, Formatting::money(Kaufpreis));
    out.field(u"Gesamtkaufpreis"_qs, Formatting::money(Stueck * Kaufpreis));
    out.field(u"Schätzwert"_qs, Formatting::money(Schaetzwert));
    out.field(u"Gesamtschätzwert"_qs, Formatting::money(Stueck * Schaetzwert));
    out.field(u"Wertsteigerung"_qs, Kaufpreis > 0
                  ? Formatting::number((Preis - Kaufpreis) / Kaufpreis * 100, 2) + QStringLiteral(" %")
                  : QStringLiteral("./."));
    out.field(u"Kaufdatum"_qs, dateText(DateFormatText, Kaufdatum));
    out.flag(u"Bausatz"_qs, Bausatz);
    out.field(u"Händler"_qs, Haendler);
    out.field(u"Hersteller"_qs, Hersteller);
    out.field(u"Modell"_qs, Modell);
    out.field(u"Art"_qs, Art);
    out.field(u"Ausführung"_qs, Ausfuehrung);
    out.field(u"Seriennummer"_qs, Seriennummer);
    out.flag(u"Originalverpackung"_qs, OVP);
    out.flag(u"Modell gealtert"_qs, Gealtert);
    out.field(u"Aufbewahrungsort"_qs, Aufbewahrungsort);
    out.field(u"Gesamtlänge Modell"_qs, lengthText(ZLaenge + ALaenge));
    out.field(u"Modellzustand"_qs,
              Zustand >= 0 && Zustand < static_cast<int>(ConditionNames.size()) ? ConditionNames[Zustand] : QString());
    out.field(u"Lieferbar seit"_qs, LieferbarSeit);
    out.field(u"Lieferbar bis"_qs, Lieferbar != 0 ? QByteArray("Noch lieferbar") : LieferbarBis);
    const QString stamp = DateFormatText + QLatin1Char(' ') + TimeFormatText;
    out.field(u"Modell angelegt"_qs, dateText(stamp, Erstellt));
    out.field(u"Letzte Änderung"_qs, dateText(stamp, Geaendert));
    out.field(u"Verpackung"_qs, Verpackung);
    // A damaged scope number shows nothing rather than reading past the names.
    out.field(u"Umfang"_qs, Modellumfang >= 0 && Modellumfang < static_cast<int>(ModelScopeNames.size())
                                ? ModelScopeNames[Modellumfang]
                                : QString());

    out.empty(2);
    out.heading(u"Daten für das Fahrzeug/die Zugmaschine:"_qs);
    out.empty();
    out.field(u"Achsart"_qs, ZAchsart);
    out.field(u"Raddurchmesser"_qs, ZRaddurchmesser);
    out.field(u"Bemalung"_qs, ZBemalung);
    out.field(u"Farbe Chassis"_qs, ZChassis);
    out.field(u"Farbe Karosserie"_qs, ZKarosserie);
    out.field(u"Farbe Dach"_qs, ZDachKarosserie != 0 ? ZKarosserie : ZDach);
    out.field(u"Farbe Felgen"_qs, ZFelgen);
    out.field(u"Einrichtung"_qs, ZEinrichtung);
    out.field(u"Farbbesonderheiten"_qs,
              colourSpecials(ZToenungen != 0 && category.Switch(FieldSwitch::KZToenungen),
                             ZFarbumkehrungen != 0 && category.Switch(FieldSwitch::KZFarbumkehrungen)));
    out.field(u"Länge"_qs, lengthText(ZLaenge));
    out.field(u"Lenkrad"_qs, ZLenkrad);
    out.field(u"Spiegel"_qs, ZSpiegel);
    out.field(u"Sattelpfanne"_qs, ZSattelpfanne);
    out.field(u"Zughaken"_qs, ZZughaken);
    out.flag(u"Schlepploch"_qs, ZSchlepploch);
    out.field(u"Unterfahrschutz"_qs, underrunGuard(ZUnterfahrHeck != 0, ZUnterfahrSeite != 0));
    out.field(u"Prägeart"_qs, ZPraegeart);
    out.field(u"Prägung"_qs, ZPraegung);
    extraFields(out, category, false, ZZusatz);
    out.flag(u"Motorisiert"_qs, ZMotorisiert);

    out.empty(2);
    out.heading(u"Daten für den Anhänger/den Auflieger:"_qs);
    out.empty();
    out.field(u"Achsart"_qs, AAchsart);
    out.field(u"Raddurchmesser"_qs, ARaddurchmesser);
    out.field(u"Bemalung"_qs, ABemalung);
    out.field(u"Farbe Chassis"_qs, AChassis);
    out.field(u"Farbe Karosserie"_qs, AKarosserie);
    out.field(u"Farbe Dach"_qs, ADachKarosserie != 0 ? AKarosserie : ADach);
    out.field(u"Farbe Felgen"_qs, AFelgen);
    out.field(u"Einrichtung"_qs, AEinrichtung);
    out.field(u"Farbbesonderheiten"_qs,
              colourSpecials(AToenungen != 0 && category.Switch(FieldSwitch::KAToenungen),
                             AFarbumkehrungen != 0 && category.Switch(FieldSwitch::KAFarbumkehrung)));
    out.field(u"Länge"_qs, lengthText(ALaenge));
    out.field(u"Königsbolzen"_qs, AKoenigsbolzen);
    out.field(u"Unterfahrschutz"_qs, underrunGuard(AUnterfahrHeck != 0, AUnterfahrSeite != 0));
    out.field(u"Prägeart"_qs, APraegeart);
    out.field(u"Prägung"_qs, APraegung);
    extraFields(out, category, true, AZusatz);

    out.field(u"Stichwörter"_qs, Stichwoerter);
    out.empty(2);
    // Every record of an open collection has a note; a lone record gives an
    // empty last line.
    out.raw(m_text ? m_text->Text : QByteArray());
}
