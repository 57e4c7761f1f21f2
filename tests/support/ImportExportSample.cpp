/*
 * Builds a repeatable sample collection from a seeded Mersenne Twister: eight fixed categories,
 * then articles whose values, texts and note are drawn in that order from one generator. Small
 * helpers turn raw draws into table picks, percentage chances, cent amounts and day-number stamps,
 * and text() now and then swaps a usual text for an Odd entry. Every helper consumes draws in
 * sequence, so changing the order of calls or adding a draw changes every later article for the
 * same seed.
 */
#include "ImportExportSample.h"

#include "CollectionState.h"
#include "DayNumbers.h"

#include <QByteArray>

#include <array>
#include <random>

namespace {

using Rng = std::mt19937;

template <size_t N>
const char *pick(Rng &rng, const std::array<const char *, N> &words)
{
    // The raw 32-bit draw is taken modulo the table size, so the index always stays in range.
    return words[rng() % N];
}

bool chance(Rng &rng, int percent)
{
    // Draws 0..99, so percent 4 holds for 4 of 100 values; 0 never holds and 100 always does.
    return int(rng() % 100) < percent;
}

const std::array<const char *, 8> Categories{"Pkw", "Lkw", "Busse", "Feuerwehr", "Anh\xE4nger",
                                             "Sonderfahrzeuge", "Milit\xE4r", "Baumaschinen"};
const std::array<const char *, 10> Makers{"WIK", "HERPA", "BUSCH", "RMM", "BREKINA", "M\xC4RKLIN", "Roco",
                                          "AWM", "Kib", "SCHUCO-PICCOLO"};
const std::array<const char *, 10> LongMakers{"Wiking Modellbau GmbH & Co. KG", "Herpa Miniaturmodelle",
                                              "Busch GmbH", "Rietze Modellbau", "Brekina Automodelle",
                                              "M\xE4rklin", "Roco Modellspielwaren", "Albedo Werbemittel",
                                              "Kibri", "Schuco"};
const std::array<const char *, 12> Vehicles{"Mercedes-Benz", "Volkswagen", "Magirus-Deutz", "B\xFCssing",
                                            "Opel", "Ford", "MAN", "Scania", "Henschel", "Borgward", "Hanomag",
                                            "Kr\xE4mer"};
const std::array<const char *, 12> Models{"K\xE4" "fer", "T1 Bulli", "SK 1748", "Saturn", "Kapit\xE4n",
                                          "Taunus 17M", "F 90", "R 143", "HS 3-14", "Isabella",
                                          "L 28", "Stra\xDF" "enwalze"};
const std::array<const char *, 8> Colours{"rot", "wei\xDF", "elfenbein", "gr\xFCn-metallic", "RAL 3000",
                                          "schwarz/gelb", "blau", "\xF6lgr\xFCn"};
const std::array<const char *, 6> Dealers{"Modellbahn M\xFCller", "Spielwaren Gro\xDF", "Tauschb\xF6rse Dortmund",
                                          "eBay", "Sammlerb\xF6rse \x80 10", "H\xE4ndler \"Zum Bahnhof\""};
// Texts as other programs hand them over.
const std::array<const char *, 8> Odd{"Zeile 1\r\nZeile 2", "mit\nZeilenumbruch", "Semikolon; Komma, Tab\tEnde",
                                      "\"Zitat\" am Anfang", "  Leerzeichen au\xDF" "en  ", "\"\"", "nur\rCR",
                                      "Preis: 12,50 \x80"};

QByteArray text(Rng &rng, const char *usual)
{
    // The chance is drawn first. A second draw for pick happens only when the 4 percent case hits,
    // so an odd text shifts all later draws.
    return chance(rng, 4) ? QByteArray(pick(rng, Odd)) : QByteArray(usual);
}

double cents(Rng &rng, int maxEuros)
{
    // Draws whole cents from 0 to maxEuros*100 inclusive: maxEuros 50 gives 0.00 to 50.00.
    return double(qint64(rng() % quint32(maxEuros * 100 + 1))) / 100.0;
}

double amount(Rng &rng)
{
    // Twenty equal buckets: 0-2 give zero (15 percent), 3 gives a negative amount down to -50, 4-5
    // give 1000 to 10000, and the rest give up to 300.
    const int kind = int(rng() % 20);
    if (kind < 3)
        return 0;  // missing
    if (kind == 3)
        return -cents(rng, 50);
    if (kind < 6)
        return 1000 + cents(rng, 9000);
    return cents(rng, 300);
}

// Stamps in whole seconds; one in five at midnight.
double stamp(Rng &rng)
{
    // Day numbers run from 38000 to 45999. Otherwise whole seconds are added as a fraction of
    // 86400, e.g. 43200 seconds gives day + 0.5.
    const double day = 38000 + double(rng() % 8000);
    return chance(rng, 20) ? day : day + double(rng() % 86400) / 86400.0;
}

QByteArray note(Rng &rng, int i)
{
    // Four cases with equal odds: no note, one line, several CR LF lines with a blank line and the
    // article number, or a TAB and separators.
    switch (rng() % 4) {
    case 0: return {};
    case 1: return "Karton leicht besch\xE4" "digt.";
    case 2: return "Aus der Sammlung von Herrn M\xFCller.\r\nGekauft f\xFCr 12 \x80.\r\n\r\nNr. " + QByteArray::number(i);
    default: return "Zweite Zeile folgt\r\n\tmit Tabulator; und Semikolon, und Komma";
    }
}

void fillTexts(TDaten &r, Rng &rng, int i)
{
    // Inventory numbers start at 1, so article index 0 gets "1".
    r.SetInventarnr(QByteArray::number(i + 1));
    // One index selects both the short and the long maker name, so the two stay paired.
    const size_t maker = rng() % Makers.size();
    r.SetFirma(Makers[maker]);
    r.SetFirmaLang(LongMakers[maker]);
    r.SetNummer(QByteArray::number(int(rng() % 9000) + 100));
    if (chance(rng, 30))
        r.SetNummerPrae("A");
    if (chance(rng, 20))
        r.SetNummerSuff1(QByteArray::number(int(rng() % 9)));
    if (chance(rng, 15)) {
        r.SetSammler(QByteArray::number(int(rng() % 500)));
        r.SetSammlerSuff2("b");
    }
    r.SetMassstab(chance(rng, 80) ? "1:87" : "1:43");
    r.SetHaendler(chance(rng, 60) ? pick(rng, Dealers) : "");
    r.SetHersteller(pick(rng, Vehicles));
    r.SetModell(text(rng, pick(rng, Models)));
    r.SetBeschreibung(text(rng, "Pritschenwagen mit Plane"));
    r.SetArt(chance(rng, 50) ? "Lkw" : "Pkw");
    if (chance(rng, 30)) {
        r.SetLieferbarSeit("1987");
        r.SetLieferbarBis("1995");
    }
    r.SetAusfuehrung(text(rng, "Werbemodell"));
    r.SetAufbewahrungsort(chance(rng, 50) ? "Vitrine 3, Fach 2" : "Keller");
    r.SetVerpackung(chance(rng, 40) ? "Klarsichtbox" : "");
    if (chance(rng, 60)) {
        r.SetBild1("C:\\Bilder\\Modell " + QByteArray::number(i) + "a.jpg");
        r.SetBild2("Modell " + QByteArray::number(i) + "b.pcx");
    }
    r.SetZChassis(pick(rng, Colours));
    r.SetZKarosserie(text(rng, pick(rng, Colours)));
    r.SetZFelgen("silber");
    r.SetZAchsart(chance(rng, 50) ? "2-achsig" : "3-achsig");
    // Modellumfang has already been set by fillValues, because fill() calls it first, so trailer
    // texts appear only for articles drawn with a trailer.
    if (r.Modellumfang > 0) {
        r.SetAChassis(pick(rng, Colours));
        r.SetAKoenigsbolzen("ja");
    }
    // Each extra text slot has its own chance: 10 percent for the vehicle and 5 percent for the
    // trailer.
    for (int k = 0; k < ExtraTextCount; ++k) {
        if (chance(rng, 10))
            r.SetZZusatz(k, text(rng, "Zusatz \xDC"));
        if (chance(rng, 5))
            r.SetAZusatz(k, text(rng, "Anh\xE4nger-Zusatz"));
    }
}

void fillValues(TDaten &r, Rng &rng, int categories)
{
    // Categories are numbered 1..categories, matching the KatNummer values that fill() assigns.
    r.Kategorie = 1 + int(rng() % quint32(categories));
    r.Stueck = chance(rng, 5) ? 0 : 1 + int(rng() % 4);
    r.Preis = amount(rng);
    r.Kaufpreis = amount(rng);
    r.Schaetzwert = amount(rng);
    // A quarter of the articles get no purchase date; the rest get day numbers 22000 to 45999.
    r.Kaufdatum = chance(rng, 25) ? DayNumbers::NoDate : 22000 + double(rng() % 24000);
    r.Erstellt = stamp(rng);
    r.Geaendert = stamp(rng);
    r.Lieferbar = quint8(rng() % 2);
    r.OVP = quint8(rng() % 2);
    r.Gealtert = quint8(chance(rng, 10));
    r.Bausatz = quint8(chance(rng, 10));
    r.Zustand = int(rng() % 7);
    r.Modellumfang = int(rng() % 5);
    r.ZToenungen = quint8(rng() % 2);
    r.ZLaenge = double(rng() % 3000) / 10.0;
    r.ZMotorisiert = quint8(chance(rng, 5));
    // Only articles with a trailer scope get a trailer length, up to 199.9; the rest keep 0.
    r.ALaenge = r.Modellumfang > 0 ? double(rng() % 2000) / 10.0 : 0;
    r.AUnterfahrSeite = quint8(rng() % 2);
}

} // namespace

void ImportExportSample::fill(CollectionState &c, int articles, quint32 seed)
{
    // The same seed always gives the same draw sequence and therefore the same collection.
    Rng rng(seed);
    // Clear() removes earlier records and categories before the fixed ones are added.
    c.Clear();
    c.Currency = "\x80";
    for (size_t i = 0; i < Categories.size(); ++i) {
        auto category = std::make_unique<TKategorie>();
        category->KatNummer = qint32(i + 1);
        category->Name = Categories[i];
        // The short name is the first three characters of the name, e.g. "Pkw" stays "Pkw".
        category->Kurzname = category->Name.left(3);
        c.Categories.push_back(std::move(category));
    }
    for (int i = 0; i < articles; ++i) {
        auto r = std::make_unique<TDaten>();
        // Values come before texts because fillTexts reads Modellumfang.
        fillValues(*r, rng, int(Categories.size()));
        fillTexts(*r, rng, i);
        // The note is drawn last, after all field texts, so its draws follow theirs.
        r->EnsureText().Text = note(rng, i);
        c.AppendRecord(std::move(r));
    }
}
