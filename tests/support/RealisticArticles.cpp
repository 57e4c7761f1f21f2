/*
 * Generates realistic test articles and categories from a seeded generator. All texts live once in
 * Tables, converted from UTF-8 to Windows-1252. A Draw for each article wraps the shared generator
 * and decides, field by field, whether to step through the unusual entries in turn (indices below
 * EdgeWalk) or to draw at random. article() runs the field groups in a fixed order, each consuming
 * draws, so the same seed and count always reproduce the same articles. Fill installs the
 * categories, links the articles and hands them to the collection; Bytes serialises one article
 * and its note for comparison.
 */
#include "RealisticArticles.h"

#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DayNumbers.h"
#include "TKategorie.h"

#include <QBuffer>
#include <QDate>
#include <QList>

#include <array>
#include <cmath>
#include <initializer_list>
#include <random>

namespace RealisticArticles {
namespace {

// The tables are written in UTF-8 and kept as the model stores texts, in
// Windows-1252.
QByteArray text(const char *utf8)
{
    return Cp1252Codec::fromUnicode(QString::fromUtf8(utf8));
}

QList<QByteArray> texts(std::initializer_list<const char *> utf8)
{
    QList<QByteArray> out;
    for (const char *one : utf8)
        out << text(one);
    return out;
}

struct Maker
{
    QByteArray abbreviation;
    QByteArray name;
};

// Each pair becomes an abbreviation and a long name, both converted. Empty strings stay empty.
QList<Maker> makerList(std::initializer_list<std::pair<const char *, const char *>> utf8)
{
    QList<Maker> out;
    for (const auto &[abbreviation, name] : utf8)
        out.append({text(abbreviation), text(name)});
    return out;
}

// Every table begins with its unusual values: the first EdgeWalk articles
// take its entries in turn, later ones draw from all of them.
struct Tables
{
    // The first ones meet the tests' address book (RealisticLists) as it
    // stores them, in another case, under another name or not at all.
    QList<Maker> makers = makerList({
        {"hp", "Herpa"}, {"HP", "Herpa"}, {"wik", "Wiking Modellbau GmbH"}, {"rietze", "Rietze"},
        {"AWM", "Automodelle Werner Mühlbauer"}, {"", "Märklin"}, {"", ""}, {"bre", ""}, {"BRE", "Brekina"},
        {"SCHUCO-PICCOLO", "Schuco"}, {"MÄRKLIN", "Gebr. Märklin & Cie."}, {"Wik", "Wiking"},
        {"WIK", "Wiking Modellbau GmbH & Co. KG"}, {"HERPA", "Herpa Miniaturmodelle GmbH"}, {"herpa", "Herpa"},
        {"BREKINA", "Brekina Automodelle"}, {"BUSCH", "Busch GmbH & Co. KG"}, {"RIETZE", "Rietze Automodelle"},
        {"MINICHAMPS", "Paul's Model Art Minichamps"}, {"PRALINÉ", "Praliné"}, {"Roco", "Roco Modellspielwaren"},
        {"roc", "Roco"}, {"SIKU", "Sieper"}, {"Kib", "Kibri"}, {"RMM", "Rietze Modellbau"},
        {"ALBEDO", "Albedo Werbemittel"}, {"mc", "Minichamps"}, {"BUSCH", ""},
    });
    QList<QByteArray> numbers = texts({"12345", "1234K", "1234567890", "86k", "", "A-12/3"});
    QList<QByteArray> prefixes = texts({"", "E", "A", "10", "", "V", ""});
    QList<QByteArray> vehicleMakers = texts({
        "Opel", "Mercedes-Benz", "Citroën", "Škoda", "Büssing", "bmw", "BMW", "Müller", "Muller", "Kässbohrer",
        "Magirus-Deutz", "Volkswagen", "VW", "Borgward", "Hanomag", "Krupp", "MAN", "Ford", "Porsche", "Faun",
        "Henschel", "Scania", "Krämer", "DAF", "Volvo", "Fendt",
    });
    QList<QByteArray> models = texts({
        "Blitz", "O 302 „Europa“", "Käfer", "", "Kapitän", "Großraumwagen", "2CV", "L 3500", "T1 Bulli", "SK 1748",
        "LP 608", "Isabella", "Rekord P1", "Unimog 411", "Actros", "Golf I", "Taunus 17M", "Typ 2", "F 89 L",
        "Kadett", "Saturn", "R 143", "HS 3-14", "Straßenwalze", "Kurzhauber",
    });
    QList<QByteArray> kinds = texts({
        "Citroën ‘DS’ – Cabrio", "Tankwagen „Aral“", "Tankwagen \"Aral\"", "Sattelzug €-Edition",
        "Kipper mit Anhänger", "Feuerwehr Löschfahrzeug LF 16", "Pritschenwagen mit Plane", "Kühlkoffer-Sattelzug",
        "Möbelwagen", "Großraumtransporter", "Straßenbahn", "Reisebus", "Milchsammelwagen", "Kranwagen",
        "Polizei Funkstreife", "Abschleppwagen", "Bundespost Paketwagen", "THW Mannschaftswagen", "Limousine", "Kombi",
    });
    QList<QByteArray> scales = texts({" 1:87 ", "H0", "1:87", "1:43", "1:160", "1:87", "1:50", "1:87", "1:32",
                                      "1:18", "1:120", "1:220"});
    QList<QByteArray> dealers = texts({
        "Modellbau Müller", "Spielwaren Schmidt & Söhne", "", "Börse Dortmund", "Händler \"Zum Bahnhof\"",
        "Sammlerbörse € 10", "Modellbahn Schäfer", "Spielwaren Krüger", "Spielwaren Groß", "Tauschbörse Dortmund",
        "eBay", "Händler am Markt", "Flohmarkt", "Geschenk", "Versand Köln", "",
    });
    QList<QByteArray> kindsOfVehicle = texts({"Limousine", "Kipper", "LKW", "PKW", "Bus", "Lkw", "Pkw"});
    QList<QByteArray> versions = texts({"", "Sondermodell €", "Werbemodell", ""});
    QList<QByteArray> places = texts({"Vitrine 1, Fach 2", "Keller, Karton 12", "Vitrine 3", "Keller", "Büro",
                                      "Schrank Süd", ""});
    QList<QByteArray> packagings = texts({"PC-Box", "", "Karton", "Klarsichtbox"});
    QList<QByteArray> keywords = texts({"#(Sammlung) § 7", "", "Feuerwehr, Oldtimer", "Sammlerstück", ""});
    QList<QByteArray> colours = texts({
        "RAL 3000 „Feuerrot“", "", "weiß", "rot", "blau", "schwarz", "grün", "grün-metallic", "elfenbein",
        "silbergrau", "silbermetallic", "RAL 3000", "orange", "gelb", "beige", "türkis", "hellblau/weiß",
        "schwarz/gelb", "ölgrün",
    });
    QList<QByteArray> extras = texts({"Plane grau", "Ladegut: Kies", "Zusatz Ü", "Funk grün", "Blaulicht"});
    // Whole notes: empty, with either line end, with blank lines, a TAB and
    // separators.
    QList<QByteArray> notes = texts({
        "", "Zeile 1\r\nZeile 2\r\n", "nur LF\nzweite Zeile", "ein\rCR", "Erstausgabe € 19,95\r\n\r\nmit ½ Preis",
        "Zweite Zeile folgt\r\n\tmit Tabulator; und Semikolon, und Komma",
        "Aus der Sammlung von Herrn Müller.\r\nGekauft für 12 €.\r\n\r\nNr. 4711",
        "Sonderserie zum Jubiläum\r\nZertifikat liegt bei\r\nNr. 0815 von 1000",
        "Karton leicht beschädigt.\r\nAus der Sammlung von Onkel Karl.", "Gekauft in Österreich; Straße unbekannt.",
    });
    // Lines of which most notes are made, joined with CR LF.
    QList<QByteArray> noteLines = texts({
        "Karton leicht beschädigt.", "Aus der Sammlung von Onkel Karl.", "Limitierte Auflage: 500 Stück.",
        "Preis inkl. Versand (4,90 €).", "Spiegel fehlt, Anhängerkupplung nachgeklebt.", "Sondermodell zum Jubiläum.",
        "Vitrine 3, Fach oben links.", "»Vorserie« mit falscher Beschriftung", "TEILE LOSE BEILIEGEND",
        "Gekauft auf der Messe in Nürnberg.", "Preis 12,50 € auf der Börse, Ladung fehlt.",
    });
    // Texts as other programs hand them over.
    QList<QByteArray> odd = texts({"Zeile 1\r\nZeile 2", "mit\nZeilenumbruch", "Semikolon; Komma, Tab\tEnde",
                                   "\"Zitat\" am Anfang", "  Leerzeichen außen  ", "\"\"", "nur\rCR",
                                   "Preis: 12,50 €"});
    QByteArray everyField = text("Wert äöüß ");
};

const Tables &tables()
{
    // The tables are built once, on the first call, and shared by all articles.
    static const Tables t;
    return t;
}

// The unusual amounts include zero, negatives, a seven-digit value, and values with more than two
// decimals that need rounding.
constexpr std::array<double, 11> UnusualAmounts{0.0,    12.5,      1234.5, 1000.0,   -12.5, 999999.99,
                                                12.345, 1.0e7,     0.005,  -1234.56, 19.95};
// The unusual counts include zero, a negative count and a five-digit count.
constexpr std::array<qint32, 6> UnusualCounts{1, 0, 5, 12000, -1, 2};
constexpr std::array<double, 5> UnusualLengths{0.0, 87.5, 1234.56, 112.0, -1.0};

const std::array<double, 7> &unusualPurchaseDates()
{
    // Holds no date, day zero, a future date, a date plus three quarters of a day, and a day above
    // 12 so that day and month cannot be swapped unseen.
    static const std::array<double, 7> dates{
        DayNumbers::NoDate,
        DayNumbers::fromDate(QDate(1985, 2, 1)),
        DayNumbers::fromDate(QDate(2001, 1, 13)),  // day and month cannot swap unseen
        0.0,                                       // 30.12.1899
        DayNumbers::fromDate(QDate(2030, 1, 1)),   // after this year
        DayNumbers::fromDate(QDate(1999, 12, 31)) + 0.75,
        DayNumbers::fromDate(QDate(2026, 4, 30)),
    };
    return dates;
}

// The choices for one article.
class Draw
{
public:
    Draw(std::mt19937 &random, int index) : m_random(random), m_index(index) {}

    // Articles with an index below EdgeWalk are walked, which means they take table entries in
    // turn instead of at random.
    bool walking() const { return m_index < EdgeWalk; }
    int index() const { return m_index; }
    // Takes the raw draw modulo n, so n must be at least 1.
    int below(int n) { return int(m_random() % quint32(n)); }
    bool oneIn(int n) { return below(n) == 0; }

    // An entry of the table: in turn while walking (shifted, so that fields
    // of one table differ), else any.
    template <class List>
    const auto &pick(const List &list, int shift = 0)
    {
        const int n = int(std::size(list));
        // While walking, no draw is used: with index 3, shift 2 and a list of 6, entry 5 is taken.
        // Otherwise exactly one draw is used.
        return list[size_t(walking() ? (m_index + shift) % n : below(n))];
    }
    // An unusual value in turn while walking and now and then later; else
    // a usual one.
    template <class T, size_t N, class Usual>
    T either(const std::array<T, N> &unusual, int shift, Usual usual)
    {
        // Walking uses no draw. Otherwise one draw goes to the one-in-12 test, then either one
        // more for the unusual index or whatever the usual lambda uses.
        if (walking())
            return unusual[size_t(m_index + shift) % N];
        return oneIn(12) ? unusual[size_t(below(int(N)))] : usual();
    }

    double amount(int shift)
    {
        // Usual amounts: one in eight is zero, one in eight is -49.99..0, one in eight is
        // 1000..9999.99, and the other five in eight are 0..199.99.
        return either(UnusualAmounts, shift, [this] {
            switch (below(8)) {
            case 0: return 0.0;
            case 1: return -below(5000) / 100.0;
            case 2: return 1000 + below(900000) / 100.0;
            default: return below(20000) / 100.0;
            }
        });
    }
    // Whole seconds; one in five at midnight.
    double stamp(int day) { return oneIn(5) ? day : day + below(86400) / 86400.0; }
    double length(int shift, int usualTenths)
    {
        // A usualTenths of 0 gives a usual length of 0, for articles without a trailer; 3000 gives
        // 0.0 to 299.9.
        return either(UnusualLengths, shift,
                      [this, usualTenths] { return usualTenths ? below(usualTenths) / 10.0 : 0.0; });
    }
    // flag(3) is set for about a third of draws; the default sets it for half.
    quint8 flag(int oneInN = 2) { return quint8(oneIn(oneInN)); }

private:
    // Every Draw advances the one generator created in Articles(), so the draws of each article
    // move the sequence on for the next one.
    std::mt19937 &m_random;
    int m_index;
};

void catalogueData(Draw &draw, TDaten &d)
{
    const Tables &t = tables();
    d.SetInventarnr(QByteArray::number(draw.index() + 1));
    const Maker &maker = draw.pick(t.makers);
    d.SetFirma(maker.abbreviation);
    d.SetFirmaLang(maker.name);
    d.SetNummerPrae(draw.pick(t.prefixes));
    const auto number = [&draw] { return QByteArray::number(draw.below(9999) + 1); };
    // Walking short-circuits the oneIn test, so no draw is spent. Later articles take a table
    // number one time in twelve and otherwise 1..9999.
    d.SetNummer(draw.walking() || draw.oneIn(12) ? draw.pick(t.numbers) : number());
    if (draw.oneIn(3))
        d.SetNummerSuff1(draw.oneIn(2) ? QByteArray(1, char('a' + draw.below(6))) : QByteArray::number(draw.below(40)));
    if (draw.oneIn(8))
        d.SetNummerSuff2("ST");
    if (draw.walking() || draw.oneIn(3))
        d.SetSammler(draw.walking() ? draw.pick(t.numbers, 2) : number());
    if (draw.oneIn(10))
        d.SetSammlerSuff2("b");
    d.SetMassstab(draw.pick(t.scales));
    d.SetHaendler(draw.pick(t.dealers));
}

void describingTexts(Draw &draw, TDaten &d)
{
    const Tables &t = tables();
    // References into the static tables stay valid, because tables() keeps them for the whole run.
    const QByteArray &vehicleMaker = draw.pick(t.vehicleMakers);
    const QByteArray &model = draw.pick(t.models);
    const QByteArray &kind = draw.pick(t.kinds);
    d.SetHersteller(vehicleMaker);
    d.SetModell(model);
    // Half the descriptions join maker, model and kind with spaces, e.g. "Opel Blitz Möbelwagen";
    // the rest hold only the kind.
    d.SetBeschreibung(draw.oneIn(2) ? vehicleMaker + ' ' + model + ' ' + kind : kind);
    d.SetArt(draw.pick(t.kindsOfVehicle));
    d.SetAusfuehrung(draw.pick(t.versions));
    if (draw.oneIn(5))
        d.SetSeriennummer("SN-" + QByteArray::number(draw.below(99999)));
    d.SetAufbewahrungsort(draw.pick(t.places));
    d.SetVerpackung(draw.pick(t.packagings));
    d.SetStichwoerter(draw.pick(t.keywords));
    // Lieferbar is set first, so only unavailable articles get an end month such as "12/1999".
    d.Lieferbar = draw.flag(3);
    if (draw.oneIn(2))
        d.SetLieferbarSeit(QByteArray::number(1960 + draw.below(60)));
    if (!d.Lieferbar)
        d.SetLieferbarBis("12/" + QByteArray::number(1970 + draw.below(55)));
}

void values(Draw &draw, TDaten &d)
{
    // Usual counts: one in twenty is 0, one in ten of the rest is 2..5, otherwise 1.
    d.Stueck = draw.either(UnusualCounts, 0,
                           [&draw] { return draw.oneIn(20) ? 0 : draw.oneIn(10) ? 2 + draw.below(4) : 1; });
    d.Preis = draw.amount(0);
    d.Kaufpreis = draw.amount(3);
    d.Schaetzwert = draw.amount(7);
    // Usual purchase dates: one in five has no date, the rest are whole days 22000..45999.
    d.Kaufdatum = draw.either(unusualPurchaseDates(), 0, [&draw] {
        return draw.oneIn(5) ? DayNumbers::NoDate : double(22000 + draw.below(24000));
    });
    d.Erstellt = draw.stamp(38000 + draw.below(8000));
    // The changed stamp falls on the created day or up to 399 days later; it is drawn from the
    // whole created day, ignoring its fraction.
    d.Geaendert = draw.stamp(int(std::floor(d.Erstellt)) + draw.below(400));
    // While walking, Zustand cycles through 0..6 and Modellumfang through 0..4, so the first
    // articles cover every state and scope.
    d.Zustand = draw.walking() ? draw.index() % 7 : draw.below(7);
    d.Modellumfang = draw.walking() ? draw.index() % 5 : draw.below(5);
    d.OVP = draw.flag();
    d.Gealtert = draw.flag(8);
    d.Bausatz = draw.flag(10);
}

QByteArray picture(int kind, int index, char side)
{
    // For index 5 and side 'a' the name is "Modell 5a".
    const QByteArray name = "Modell " + QByteArray::number(index) + side;
    // The four forms are a bare name, an absolute path with an upper-case extension, a relative
    // path with pcx or bmp, and no picture at all.
    switch (kind) {
    case 0: return name + ".jpg";
    case 1: return "C:\\Sammlung\\Bilder\\" + name + ".JPG";
    case 2: return "Bilder\\" + name + (side == 'a' ? ".pcx" : ".bmp");
    default: return {};
    }
}

void pictures(Draw &draw, TDaten &d)
{
    d.SetBild1(picture(draw.walking() ? draw.index() % 4 : draw.below(4), draw.index(), 'a'));
    // Offset by one, so the two pictures of a walked article take different forms. Kind 3 leaves a
    // picture empty.
    d.SetBild2(picture(draw.walking() ? (draw.index() + 1) % 4 : draw.below(4), draw.index(), 'b'));
}

void vehicle(Draw &draw, TDaten &d)
{
    const Tables &t = tables();
    d.SetZKarosserie(draw.pick(t.colours));
    d.SetZChassis(draw.pick(t.colours, 1));
    d.SetZDach(draw.pick(t.colours, 2));
    d.SetZFelgen(draw.oneIn(2) ? QByteArray("silber") : QByteArray());
    d.SetZAchsart(draw.oneIn(3) ? QByteArray("3-achsig") : QByteArray("2-achsig"));
    d.SetZRaddurchmesser(QByteArray::number(8 + draw.below(8)));
    d.SetZEinrichtung(draw.oneIn(2) ? QByteArray("grau") : QByteArray());
    // Each extra slot has a one-in-eight chance. While walking, the slot index shifts the pick, so
    // the slots get different extras.
    for (int k = 0; k < ExtraTextCount; ++k)
        if (draw.oneIn(8))
            d.SetZZusatz(k, draw.pick(t.extras, k));
    d.ZLaenge = draw.length(0, 3000);
    d.ZDachKarosserie = draw.flag();
    d.ZToenungen = draw.flag();
    d.ZFarbumkehrungen = draw.flag(4);
    d.ZSchlepploch = draw.flag(4);
    d.ZUnterfahrHeck = draw.flag();
    d.ZUnterfahrSeite = draw.flag(3);
    d.ZMotorisiert = draw.flag(10);
}

// The trailer's values; an article without a trailer may still hold a
// length there, as older files do.
void trailer(Draw &draw, TDaten &d)
{
    const Tables &t = tables();
    const bool hasTrailer = d.Modellumfang > 0;
    // The length is drawn even without a trailer. The usual value is then 0, but walking or the
    // one-in-12 case can still give an unusual one, such as 87.5.
    d.ALaenge = draw.length(2, hasTrailer ? 2000 : 0);
    if (!hasTrailer)
        return;
    d.SetAKarosserie(draw.pick(t.colours, 3));
    d.SetAChassis(draw.pick(t.colours, 4));
    d.SetAAchsart("2-achsig");
    d.SetAKoenigsbolzen(draw.oneIn(2) ? QByteArray("ja") : QByteArray());
    for (int k = 0; k < ExtraTextCount; ++k)
        if (draw.oneIn(16))
            d.SetAZusatz(k, draw.pick(t.extras, k + 1));
    d.ADachKarosserie = draw.flag();
    d.AToenungen = draw.flag();
    d.AFarbumkehrungen = draw.flag(4);
    d.AUnterfahrHeck = draw.flag();
    d.AUnterfahrSeite = draw.flag();
}

// A line break, separator or leading quote in texts that seldom hold one:
// in one text of each walked article, now and then in later ones.
void oddTexts(Draw &draw, TDaten &d)
{
    const Tables &t = tables();
    // The two extra slots use one draw each before the loop, even when no field gets an odd text.
    const std::array<TextField, 6> fields{TextField::Modell, TextField::Beschreibung, TextField::Ausfuehrung,
                                          TextField::ZKarosserie, VehicleExtra(draw.below(ExtraTextCount)),
                                          TrailerExtra(draw.below(ExtraTextCount))};
    for (size_t f = 0; f < fields.size(); ++f) {
        // While walking, exactly one field is hit, at index modulo 6; index 8, for example, hits
        // Ausfuehrung. Later articles give each field a 4 percent chance.
        if (draw.walking() ? size_t(draw.index()) % fields.size() == f : draw.below(100) < 4)
            d.setTextField(fields[f], draw.pick(t.odd));
    }
}

// Every text the article leaves empty gets a value.
void everyField(Draw &draw, TDaten &d)
{
    // Runs for walked indices where index%6 is 4, and for one in forty later articles; the oneIn
    // draw is spent only when not walking.
    if (draw.walking() ? draw.index() % 6 != 4 : !draw.oneIn(40))
        return;
    for (int f = 0; f < TextFieldCount; ++f) {
        const auto field = TextField(f);
        // Only empty texts are filled. The field number is appended, so each filled value is
        // distinct.
        if (d.textField(field).isEmpty())
            d.setTextField(field, tables().everyField + QByteArray::number(f));
    }
}

QByteArray note(Draw &draw)
{
    const Tables &t = tables();
    // Walked articles and a quarter of later ones take a whole note from the table; the rest are
    // built from lines.
    if (draw.walking() || draw.oneIn(4))
        return draw.pick(t.notes);
    QByteArray text;
    // below(6)-2 gives -2..3 lines. Zero or fewer gives an empty note, so half of the built notes
    // are empty.
    for (int lines = draw.below(6) - 2, i = 0; i < lines; ++i) {
        if (i)
            text.append("\r\n");
        // CR LF is placed only between lines, so a built note never ends with a line break.
        text.append(draw.pick(t.noteLines));
    }
    return text;
}

std::unique_ptr<TDaten> article(std::mt19937 &random, int index, int categories)
{
    Draw draw(random, index);
    auto d = std::make_unique<TDaten>(TDaten::Unstamped{});
    // Walked articles cycle through the categories 1..categories; later ones draw a category.
    d->Kategorie = 1 + (draw.walking() ? index % categories : draw.below(categories));
    // The group order fixes the draw sequence. trailer() also relies on values() having set
    // Modellumfang.
    catalogueData(draw, *d);
    describingTexts(draw, *d);
    values(draw, *d);
    pictures(draw, *d);
    vehicle(draw, *d);
    trailer(draw, *d);
    oddTexts(draw, *d);
    everyField(draw, *d);
    d->EnsureText().Text = note(draw);
    return d;
}

} // namespace

void InstallCategories(CollectionState &collection)
{
    // Clear() runs first, so the categories start at number 1 even in a reused collection.
    collection.Clear();
    collection.FileVersion = FileFormat::Current;
    collection.QueryMode = 3;
    collection.Currency = "\x80";
    struct Spec
    {
        const char *name;
        qint32 scope;
        qint32 kinds;
    };
    // Each spec gives a name, a scope stored in Umfang and a mask of vehicle kinds; Baumaschinen
    // has no kinds.
    const Spec specs[CategoryCount]{
        {"Pkw", 0, VehiclePKW | VehicleGespann},
        {"Lkw", 2, VehicleLKW | VehicleAuflieger | VehicleAnhaenger},
        {"Busse", 1, VehicleBus},
        {"Feuerwehr", 0, VehicleFeuerwehr},
        {"Anhänger", 3, VehicleAnhaenger | VehicleAuflieger},
        {"Sonderfahrzeuge (Maßstab 1:87)", 1, VehicleSonderfahrzeuge},
        {"Militär", 0, VehicleMilitaer},
        {"Baumaschinen", 0, 0},
    };
    for (const Spec &spec : specs) {
        auto category = std::make_unique<TKategorie>();
        // Numbers follow the push order, giving 1..8.
        category->KatNummer = qint32(collection.Categories.size()) + 1;
        category->Name = text(spec.name);
        category->Kurzname = category->Name.left(3);
        category->Umfang = spec.scope;
        category->Fahrzeugarten = spec.kinds;
        category->Zusatzname[0] = "Funk";
        collection.Categories.push_back(std::move(category));
    }
    // The first three categories get every switch on. Busse, at index 2, then has five switches
    // turned off, so it shows a partial set.
    for (int c : {0, 1, 2})
        for (int s = 0; s < FieldSwitch::Count; ++s)
            collection.Categories[size_t(c)]->SetSwitch(s, true);
    for (int s : {int(FieldSwitch::KPreis), int(FieldSwitch::KKaufdatum), int(FieldSwitch::KFirma),
                  int(FieldSwitch::KNummer), int(FieldSwitch::KZLaenge)})
        collection.Categories[2]->SetSwitch(s, false);
}

std::vector<std::unique_ptr<TDaten>> Articles(int count, quint32 seed, int categories)
{
    // One generator serves all articles in order, so article i depends on every article before it.
    std::mt19937 random(seed);
    std::vector<std::unique_ptr<TDaten>> articles;
    articles.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        articles.push_back(article(random, i, categories));
    return articles;
}

void Fill(CollectionState &collection, int count, quint32 seed, const QByteArray &password)
{
    InstallCategories(collection);
    std::vector<std::unique_ptr<TDaten>> records = Articles(count, seed);
    // Each record is linked after its predecessor before the whole chain is handed over. Zero or
    // one record needs no link.
    for (size_t i = 1; i < records.size(); ++i)
        LinkRecordAfter(records[i - 1].get(), records[i].get());
    collection.AppendLinkedRecords(std::move(records));
    collection.FilePassword = password;
    // An empty password means no password kind; any other password is marked as set.
    collection.PasswordKind = password.isEmpty() ? PasswordKinds::None : PasswordKinds::Set;
}

QByteArray Bytes(const TDaten &article)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    article.SaveToStream(buffer, FileFormat::Current);
    QByteArray bytes = buffer.data();
    // The marker separates the record bytes from the note, so equal results mean both parts match.
    // An article without a text object gives just the marker.
    bytes += "\nnote:";
    if (article.Text())
        bytes += article.Text()->Text;
    return bytes;
}

} // namespace RealisticArticles
