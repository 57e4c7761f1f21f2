/*
 * Fills the shared collection state with generated categories and articles, and reads a saved
 * collection back in a plain sequential way. fill creates the categories and draws every article
 * value from one mt19937 seeded by the caller. It chains the articles in order and hands them to
 * the state. readPlainly steps over the header, layout and categories field by field and keeps
 * only the records and their notes. It returns an empty list unless the stream ends exactly after
 * the last note.
 */
#include "SampleCollection.h"

#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DayNumbers.h"
#include "FilePassword.h"
#include "Scrambling.h"
#include "StreamReader.h"
#include "TKategorie.h"

#include <QBuffer>
#include <QStringList>

namespace SampleCollection {
namespace {

QList<QByteArray> words(const char *utf8)
{
    // Splits at '|' and converts each word to Windows-1252. An empty word from a trailing '|' or
    // from '||' is still a list entry, so "a|b|" gives three entries.
    QList<QByteArray> out;
    for (const QString &word : QString::fromUtf8(utf8).split(QLatin1Char('|')))
        out << Cp1252Codec::fromUnicode(word);
    return out;
}

struct Words
{
    QList<QByteArray> makers = words("WIK|HERPA|BREKINA|MÄRKLIN|BUSCH|RIETZE|SCHUCO|MINICHAMPS|PRALINÉ|ROCO|"
                                     "AWM|SIKU|Wik|herpa");
    // There are 13 long names, the last one empty, for 14 maker codes; article maps a code to a
    // name by index modulo 13.
    QList<QByteArray> makerNames = words("Wiking Modellbau GmbH & Co. KG|Herpa Miniaturmodelle GmbH|Brekina|"
                                         "Gebr. Märklin & Cie.|Busch GmbH & Co. KG|Rietze Automodelle|"
                                         "Schuco Modell|Paul's Model Art Minichamps|Praliné|Roco|"
                                         "Automodelle Werner Mühlbauer|Sieper|");
    QList<QByteArray> vehicleMakers = words("Mercedes-Benz|Volkswagen|Büssing|Magirus-Deutz|Borgward|Hanomag|"
                                            "Krupp|Kässbohrer|MAN|Opel|Ford|BMW|bmw|Porsche|Citroën|Škoda|"
                                            "Müller|Muller|Faun|Henschel");
    QList<QByteArray> models = words("L 3500|Käfer|T1 Bus|SK 1748|LP 608|Isabella|Kapitän|Rekord P1|2CV|"
                                     "Unimog 411|O 302|Actros|Golf I|Taunus 17M|Typ 2|F 89 L|Großraumwagen|");
    QList<QByteArray> kinds = words("Kipper|Pritschenwagen mit Plane|Löschfahrzeug LF 16|Sattelzug|Kühlkoffer|"
                                    "Reisebus|Limousine|Kombi|Abschleppwagen|Tankwagen „Aral“|Möbelwagen");
    QList<QByteArray> colours = words("rot|weiß|grün|schwarz|elfenbein|RAL 3000 feuerrot|hellblau/weiß|"
                                      "silbermetallic|orange|beige|");
    QList<QByteArray> places = words("Vitrine 1, Fach 2|Vitrine 3|Keller, Karton 12|Büro|Schrank Süd|");
    QList<QByteArray> dealers = words("Modellbahn Schäfer|Spielwaren Krüger|Börse Dortmund|eBay|"
                                      "Händler am Markt|");
    // Seven notes, three of them empty; the first and third contain CR LF line breaks.
    QList<QByteArray> notes = words("Aus der Sammlung eines Freundes.\r\nKarton leicht beschädigt.|"
                                    "Preis 12,50 € auf der Börse, Ladung fehlt.|"
                                    "Sonderserie zum Jubiläum\r\nZertifikat liegt bei\r\nNr. 0815 von 1000|"
                                    "Gekauft in Österreich; Straße unbekannt.|||");
    QByteArray euro = Cp1252Codec::fromUnicode(QStringLiteral("€"));
};

const Words &lists()
{
    // Built once on first use and shared by every later call.
    static const Words w;
    return w;
}

template<typename T>
const T &pick(std::mt19937 &random, const QList<T> &list)
{
    // The list must not be empty, because a size of zero would divide by zero.
    return list[qsizetype(random() % quint32(list.size()))];
}

int below(std::mt19937 &random, int n)
{
    return int(random() % quint32(n));
}

double amount(std::mt19937 &random)
{
    // One draw in eight gives 0, one gives a loss from 0 to -49.99, one gives 1000 to 9999.99, and
    // the other five give 0 to 199.99.
    switch (below(random, 8)) {
    case 0: return 0;
    case 1: return -below(random, 5000) / 100.0;
    case 2: return 1000 + below(random, 900000) / 100.0;
    default: return below(random, 20000) / 100.0;
    }
}

QByteArray number(std::mt19937 &random)
{
    // Gives 1..9999 as text.
    return QByteArray::number(below(random, 9999) + 1);
}

void vehicleBlock(std::mt19937 &random, TDaten &d)
{
    const Words &w = lists();
    d.SetZKarosserie(pick(random, w.colours));
    d.SetZChassis(pick(random, w.colours));
    d.SetZDach(pick(random, w.colours));
    d.SetZFelgen(below(random, 2) ? QByteArray("silber") : QByteArray());
    d.SetZAchsart(below(random, 3) ? QByteArray("2-achsig") : QByteArray("3-achsig"));
    // Wheel diameter is 8 to 15 mm.
    d.SetZRaddurchmesser(QByteArray::number(8 + below(random, 8)) + " mm");
    d.SetZEinrichtung(below(random, 2) ? QByteArray("grau") : QByteArray());
    // Length is 0.0 to 299.9 in tenths.
    d.ZLaenge = below(random, 3000) / 10.0;
    d.ZDachKarosserie = quint8(below(random, 2));
    d.ZToenungen = quint8(below(random, 2));
    d.ZMotorisiert = quint8(below(random, 10) == 0);
    // Each of the 11 extras is filled with a chance of one in four.
    for (int k = 0; k < ExtraTextCount; ++k)
        if (below(random, 4) == 0)
            d.SetZZusatz(k, "Zusatz " + QByteArray::number(k + 1) + (below(random, 2) ? " gr\xFCn" : ""));
}

void trailerBlock(std::mt19937 &random, TDaten &d)
{
    const Words &w = lists();
    d.SetAKarosserie(pick(random, w.colours));
    d.SetAChassis(pick(random, w.colours));
    d.SetAAchsart("2-achsig");
    d.SetAKoenigsbolzen(below(random, 2) ? QByteArray("ja") : QByteArray());
    d.ALaenge = below(random, 2000) / 10.0;
    d.AUnterfahrHeck = quint8(below(random, 2));
    // Only the first trailer extra is ever set, one time in three.
    if (below(random, 3) == 0)
        d.SetAZusatz(0, "Plane " + pick(random, w.colours));
}

} // namespace

std::unique_ptr<TDaten> article(std::mt19937 &random, int number_)
{
    const Words &w = lists();
    auto d = std::make_unique<TDaten>(TDaten::Unstamped{});
    // The category is drawn from 1..Categories, the numbers fill gives its categories.
    d->Kategorie = 1 + below(random, Categories);
    // A day number from 38000 to 45999 plus a time of day, as a fraction of 86400 seconds;
    // Geaendert falls 0..399 days later.
    d->Erstellt = 38000 + below(random, 8000) + below(random, 86400) / 86400.0;
    d->Geaendert = d->Erstellt + below(random, 400);
    // One article in five has no purchase date; the rest get a day from 35000 to 45999.
    d->Kaufdatum = below(random, 5) == 0 ? DayNumbers::NoDate : double(35000 + below(random, 11000));
    d->SetInventarnr(QByteArray::number(number_));
    const qsizetype maker = below(random, int(w.makers.size()));
    d->SetFirma(w.makers[maker]);
    // Maker 12 gets the trailing empty long name, and maker 13 wraps around to entry 0.
    d->SetFirmaLang(w.makerNames[maker % w.makerNames.size()]);
    if (below(random, 4) == 0)
        d->SetNummerPrae(below(random, 2) ? QByteArray("A") : QByteArray("10"));
    d->SetNummer(number(random));
    // The suffix is one letter from a to f.
    if (below(random, 3) == 0)
        d->SetNummerSuff1(QByteArray(1, char('a' + below(random, 6))));
    if (below(random, 8) == 0)
        d->SetNummerSuff2("ST");
    if (below(random, 3) == 0)
        d->SetSammler(number(random));
    const QByteArray &vehicleMaker = pick(random, w.vehicleMakers);
    const QByteArray &model = pick(random, w.models);
    d->SetHersteller(vehicleMaker);
    d->SetModell(model);
    // Usually 1; one article in ten gets 2..5.
    d->Stueck = below(random, 10) == 0 ? 2 + below(random, 4) : 1;
    // Three of the six entries are 1:87, so about half the articles get that scale.
    d->SetMassstab(QList<QByteArray>{"1:87", "1:87", "1:87", "1:43", "1:160", "1:18"}[below(random, 6)]);
    d->SetHaendler(pick(random, w.dealers));
    d->SetBeschreibung(vehicleMaker + ' ' + model + ' ' + pick(random, w.kinds));
    d->SetArt(below(random, 2) ? QByteArray("LKW") : QByteArray("PKW"));
    d->Preis = amount(random);
    // The purchase price is 0 one time in six, and amount can also return 0.
    d->Kaufpreis = below(random, 6) == 0 ? 0 : amount(random);
    d->Schaetzwert = amount(random);
    d->SetLieferbarSeit(below(random, 2) ? QByteArray::number(1980 + below(random, 40)) : QByteArray());
    d->Lieferbar = quint8(below(random, 3) == 0);
    // Only articles that are not deliverable get an end date, from 12/1990 to 12/2019.
    if (!d->Lieferbar)
        d->SetLieferbarBis("12/" + QByteArray::number(1990 + below(random, 30)));
    d->SetAusfuehrung(below(random, 3) == 0 ? "Sondermodell " + w.euro : QByteArray());
    d->SetSeriennummer(below(random, 5) == 0 ? "SN-" + number(random) : QByteArray());
    d->SetAufbewahrungsort(pick(random, w.places));
    d->Zustand = below(random, 7);
    d->SetVerpackung(below(random, 2) ? QByteArray("PC-Box") : QByteArray("Karton"));
    d->Modellumfang = below(random, 5);
    d->OVP = quint8(below(random, 2));
    d->Gealtert = quint8(below(random, 8) == 0);
    d->Bausatz = quint8(below(random, 12) == 0);
    // Both picture names start from the maker and number already set, so Bild1 and Bild2 share one
    // stem.
    const QByteArray picture = d->Firma().toByteArray() + '_' + d->Nummer().toByteArray();
    d->SetBild1(picture + "_a.jpg");
    if (below(random, 2))
        d->SetBild2("C:\\Sammlung\\Bilder\\" + picture + "_b.JPG");
    vehicleBlock(random, *d);
    // Modellumfang 1..4 adds the trailer block; 0 leaves the article with vehicle data only.
    if (d->Modellumfang >= 1 && d->Modellumfang <= 4)
        trailerBlock(random, *d);
    if (below(random, 4) == 0)
        d->SetStichwoerter("Feuerwehr, Oldtimer");
    // Every article gets a note, and three of the seven note entries are empty.
    d->EnsureText().Text = pick(random, w.notes);
    return d;
}

void fill(int articles, quint32 seed, const QByteArray &password)
{
    CollectionState &c = collection();
    c.Clear();
    c.FileVersion = FileFormat::Current;
    c.Currency = lists().euro;
    c.QueryMode = 3;
    // Numbering the categories 1..Categories matches the range article draws from.
    for (int i = 1; i <= Categories; ++i) {
        auto k = std::make_unique<TKategorie>();
        k->KatNummer = i;
        k->Name = Cp1252Codec::fromUnicode(QStringLiteral("Fahrzeuge Gruppe %1 (Maßstab 1:87)").arg(i));
        k->Kurzname = "G" + QByteArray::number(i);
        // This is the caption of vehicle extra field 1, matching the "Zusatz n" texts that
        // vehicleBlock writes.
        k->Zusatzname[0] = "Zusatz";
        c.Categories.push_back(std::move(k));
    }
    std::mt19937 random(seed);
    std::vector<std::unique_ptr<TDaten>> records;
    records.reserve(size_t(articles));
    for (int i = 1; i <= articles; ++i) {
        records.push_back(article(random, i));
        // With 1-based i, records[i - 2] is the previous article, so i = 2 links the first article
        // to the second.
        if (i > 1)
            LinkRecordAfter(records[size_t(i) - 2].get(), records.back().get());
    }
    c.AppendLinkedRecords(std::move(records));
    SetFilePassword(password);
    SetKey(0);
}

std::vector<std::unique_ptr<TDaten>> readPlainly(const QByteArray &file, const QByteArray &password)
{
    ScrambleKeyGuard keyGuard;
    QBuffer in;
    in.setData(file);
    in.open(QIODevice::ReadOnly);
    StreamReader r(in);
    std::vector<std::unique_ptr<TDaten>> records;
    QByteArray skipped;
    quint16 kind = 0;
    // Twelve header bytes are skipped unread, and the kind that follows decides whether password
    // bytes come next.
    r.readRaw(12, skipped);
    r.readUInt16(kind);
    SetKey(0);
    if (kind != 0) {
        SetPassword(password);
        // A non-zero kind is followed by as many bytes as the given password has, and they are
        // skipped.
        r.readRaw(password.size(), skipped);
    }
    qint32 value = 0;
    r.readString(skipped);
    for (int i = 0; i < 4; ++i)  // query mode, count, highest number, highest cell
        r.readInt32(value);
    // The last int32 read holds the layout's highest cell index, and each cell takes three int32.
    // With 8 cells the index is 7, so 8 × 12 = 96 bytes are skipped. qint64 keeps the product from
    // overflowing.
    r.readRaw(qint64(value + 1) * 12, skipped);
    for (quint16 marker = MarkerNext; marker == MarkerNext && r.ok();) {
        TKategorie category;
        // Each category is parsed into a throwaway object only to move past it; any marker other
        // than MarkerNext ends the list.
        category.LoadFromStream(r);
        r.readUInt16(marker);
    }
    quint8 flag = 0;
    // An int32, a byte and three more int32 between the categories and the records are skipped.
    r.readInt32(value);
    r.readByte(flag);
    for (int i = 0; i < 3; ++i)
        r.readInt32(value);
    quint16 marker = 0;
    for (r.readUInt16(marker); marker == MarkerNext && r.ok(); r.readUInt16(marker)) {
        records.push_back(std::make_unique<TDaten>(TDaten::Unstamped{}));
        // The record reads straight from the device and so shares its position with r; the next
        // marker read starts right after the record.
        records.back()->LoadFromStream(in, FileFormat::Current);
    }
    // The notes follow all the records, one per record in the same order.
    for (auto &record : records)
        record->EnsureText().LoadFromStream(in);
    // A failed read, a wrong closing marker or leftover bytes discard every record, so the caller
    // gets all or nothing.
    if (!r.ok() || marker != MarkerEnd || !in.atEnd())
        records.clear();
    return records;
}

} // namespace SampleCollection
