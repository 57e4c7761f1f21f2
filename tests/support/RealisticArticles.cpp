#include "RealisticArticles.h"

#include "CollectionState.h"
#include "DayNumbers.h"
#include "TKategorie.h"

#include <QDate>

#include <array>
#include <random>

namespace {

// Windows-1252 texts, as the model stores them.
const std::array<const char *, 14> kMakers{
    "Wiking", "Herpa", "Brekina", "Busch", "Rietze", "Schuco", "Minichamps", "M\xE4rklin", "Roco", "Siku",
    "AWM", "Albedo", "Kibri", "Preiser"};
const std::array<const char *, 12> kAbbreviations{"WIK", "her", "BRE", "bus", "RIE", "SCHUCO", "mc",
                                                  "M\xC4R", "roc", "SIK", "AWM", "ALBEDO"};
const std::array<const char *, 16> kVehicleMakers{
    "Mercedes-Benz", "MAN", "Magirus-Deutz", "Opel", "VW", "B\xFCssing", "Henschel", "Krupp", "Ford", "DAF",
    "Scania", "Volvo", "Borgward", "Hanomag", "Fendt", "Citro\xEBn"};
const std::array<const char *, 14> kModels{"Blitz", "Kadett", "T1 Bulli", "L 3500", "F8", "LU 7", "SK 1748",
                                           "Actros", "Arocs", "2CV", "Isabella", "Unimog 401", "Kurzhauber",
                                           "Fahrschulwagen"};
const std::array<const char *, 16> kDescriptions{
    "Kipper mit Anh\xE4nger", "Feuerwehr L\xF6schfahrzeug", "Pritschenwagen", "K\xFChlkoffer-Sattelzug",
    "Tankwagen \"Aral\"", "Reisebus", "Stra\xDF" "enbahn", "Milchsammelwagen", "Kranwagen",
    "M\xF6" "belwagen", "Polizei Funkstreife", "Abschleppwagen", "Bundespost Paketwagen", "THW Mannschaftswagen",
    "Gro\xDF" "raumtransporter", "Sattelzug \x80-Edition"};
const std::array<const char *, 12> kColours{"rot", "blau", "wei\xDF", "schwarz", "gr\xFCn", "elfenbein",
                                            "silbergrau", "RAL 3000", "orange", "gelb", "beige", "t\xFCrkis"};
const std::array<const char *, 8> kScales{"1:87", "1:43", "1:160", "1:50", "1:32", "1:18", "1:120", "1:220"};
const std::array<const char *, 8> kDealers{"Modellbau M\xFCller", "B\xF6rse Dortmund", "eBay", "Spielwaren Sch\xE4" "fer",
                                           "Flohmarkt", "Geschenk", "Versand K\xF6ln", ""};
const std::array<const char *, 10> kNoteLines{
    "Karton leicht besch\xE4" "digt.", "Aus der Sammlung von Onkel Karl.", "Limitierte Auflage: 500 St\xFC" "ck.",
    "Preis inkl. Versand (4,90 \x80).", "Spiegel fehlt, Anh\xE4ngerkupplung nachgeklebt.",
    "Sondermodell zum Jubil\xE4um.", "Vitrine 3, Fach oben links.", "\xBBVorserie\xAB mit falscher Beschriftung",
    "TEILE LOSE BEILIEGEND", "Gekauft auf der Messe in N\xFCrnberg."};

template <size_t N>
const char *pick(std::mt19937 &rng, const std::array<const char *, N> &from)
{
    return from[rng() % N];
}

QByteArray note(std::mt19937 &rng)
{
    const int lines = int(rng() % 6) - 2;  // often none
    QByteArray text;
    for (int i = 0; i < lines; ++i) {
        if (i)
            text.append("\r\n");
        text.append(pick(rng, kNoteLines));
    }
    return text;
}

double amount(std::mt19937 &rng)
{
    switch (rng() % 10) {
    case 0: return 0;
    case 1: return -double(rng() % 5000) / 100.0;
    case 2: return 1000 + double(rng() % 900000) / 100.0;
    default: return double(rng() % 20000) / 100.0;
    }
}

double date(std::mt19937 &rng)
{
    if (rng() % 5 == 0)
        return DayNumbers::NoDate;
    return DayNumbers::fromDate(QDate(1975, 1, 1).addDays(qint64(rng() % 18000)));
}

void fillArticle(TDaten &d, std::mt19937 &rng, int index, int categories)
{
    d.Kategorie = 1 + int(rng() % quint32(categories));
    const size_t maker = rng() % kMakers.size();
    d.SetFirma(kAbbreviations[maker % kAbbreviations.size()]);
    d.SetFirmaLang(rng() % 4 ? kMakers[maker] : "");
    d.SetNummerPrae(rng() % 3 ? "" : "V");
    d.SetNummer(QByteArray::number(int(rng() % 9000) + 100));
    d.SetNummerSuff1(rng() % 2 ? "" : QByteArray::number(int(rng() % 40)));
    d.SetSammler(rng() % 3 ? "" : QByteArray::number(int(rng() % 999)));
    d.SetHersteller(pick(rng, kVehicleMakers));
    d.SetModell(pick(rng, kModels));
    d.SetBeschreibung(pick(rng, kDescriptions));
    d.SetMassstab(pick(rng, kScales));
    d.SetHaendler(pick(rng, kDealers));
    d.SetArt(rng() % 2 ? "LKW" : "Bus");
    d.SetAusfuehrung(rng() % 3 ? "" : "Werbemodell");
    d.SetAufbewahrungsort(rng() % 2 ? "Vitrine " + QByteArray::number(int(rng() % 9)) : "Keller");
    d.SetInventarnr(QByteArray::number(index + 1));
    d.SetZKarosserie(pick(rng, kColours));
    d.SetZChassis(pick(rng, kColours));
    d.SetZDach(pick(rng, kColours));
    d.SetAKarosserie(rng() % 3 ? "" : pick(rng, kColours));
    d.SetBild1(rng() % 2 ? "" : "Bilder\\" + QByteArray::number(index) + "a.jpg");
    d.SetBild2(rng() % 3 ? "" : "Bilder\\" + QByteArray::number(index) + "b.bmp");
    d.SetZZusatz(int(rng() % 11), rng() % 2 ? "Plane grau" : "Ladegut: Kies");
    d.SetStichwoerter(rng() % 2 ? "" : "Sammlerst\xFC" "ck");
    d.Stueck = int(rng() % 4);
    d.Preis = amount(rng);
    d.Kaufpreis = amount(rng);
    d.Schaetzwert = amount(rng);
    d.Kaufdatum = date(rng);
    d.Zustand = int(rng() % 7);
    d.Modellumfang = int(rng() % 5);
    d.Lieferbar = quint8(rng() % 2);
    d.OVP = quint8(rng() % 2);
    d.Gealtert = quint8(rng() % 5 == 0);
    d.ZToenungen = quint8(rng() % 2);
    d.ZLaenge = double(rng() % 3000) / 10.0;
    d.EnsureText().Text = note(rng);
}

} // namespace

void RealisticArticles::Fill(CollectionState &collection, int count, quint32 seed, int categories)
{
    if (collection.Categories.empty()) {
        for (int i = 1; i <= categories; ++i) {
            auto k = std::make_unique<TKategorie>();
            k->KatNummer = i;
            k->Name = "Kategorie " + QByteArray::number(i);
            collection.Categories.push_back(std::move(k));
        }
    }
    std::mt19937 rng(seed);
    for (int i = 0; i < count; ++i) {
        auto d = std::make_unique<TDaten>();
        fillArticle(*d, rng, i, int(collection.Categories.size()));
        collection.AppendRecord(std::move(d));
    }
}
