/*
 * Builds a fixed test collection: three categories, an address book and value lists that hold some
 * article values and lack others, and 28 articles whose fields come from short value tables chosen
 * by the article index. Each table has its own length, so pick cycles them with different periods
 * and neighbouring articles differ in several fields at once. ArticleBytes and ListBytes turn
 * articles and lists into bytes that tests can compare. The locale and date-option helpers run
 * StartupRules under a RegionScope, which puts regional settings in force and restores the
 * previous ones when it ends.
 */
#include "RealisticCollection.h"

#include "CollectionState.h"
#include "DayNumbers.h"
#include "HilfsDBNames.h"
#include "StartupRules.h"
#include "StreamWriter.h"
#include "TAddressLists.h"
#include "THilfsDBLists.h"
#include "TKategorie.h"

#include <QBuffer>
#include <QLocale>

#include <array>

namespace RealisticCollection {

namespace {

// Picks the i-th value of a list, so that fields vary with different
// periods and the articles meet in many combinations.
template <class T, std::size_t N> const T &pick(const std::array<T, N> &values, int i)
{
    // The index wraps at the table length, so for Makers (9 entries) i = 13 gives entry 4, the
    // "AWM" maker.
    return values[std::size_t(i) % N];
}

// Display name and name both take `name`, so only the abbreviation can differ from what the
// articles hold.
void addMaker(TAddressLists &addresses, int list, const char *kuerzel, const char *name)
{
    auto address = std::make_unique<TAddress>();
    address->Kuerzel = kuerzel;
    address->Anzeigename = name;
    address->Name = name;
    addresses.GetList(list)->Add(std::move(address));
}

void addValue(THilfsDBLists &lists, int list, const char *text)
{
    auto entry = std::make_unique<THilfsDB>();
    entry->Text = text;
    lists.GetList(list)->Add(std::move(entry));
}

struct Maker
{
    const char *kuerzel;
    const char *name;
};

// In the book as stored, in the book under another name or case, missing.
constexpr std::array<Maker, 9> Makers{{
    {"hp", "Herpa"},
    {"HP", "Herpa"},
    {"wik", "Wiking Modellbau GmbH"},
    {"rietze", "Rietze"},
    {"AWM", "AWM"},
    {"", "M\xE4rklin"},
    {"", ""},
    {"bre", ""},
    {"BRE", "Brekina"},
}};

// fillNumbers reads this table at i, i+3 and i+7, so one article gets three different amounts: i =
// 2 gives Preis 1234.5, Kaufpreis 999999.99 and Schaetzwert -1234.56.
constexpr std::array<double, 11> Amounts{0.0,     12.5,    1234.5,   1000.0, -12.5,  999999.99,
                                         12.345,  1.0e7,   0.005,    -1234.56, 19.95};
constexpr std::array<double, 5> Lengths{0.0, 87.5, 1234.56, 112.0, -1.0};
constexpr std::array<qint32, 6> Counts{1, 0, 5, 12000, -1, 2};
constexpr std::array<const char *, 6> Numbers{"12345", "1234K", "1234567890", "86k", "", "A-12/3"};
// The notes mix CRLF, LF and bare CR line ends; the first is empty, so at i = 0, 5, 10 and so on
// the article keeps a note object with no text.
constexpr std::array<const char *, 5> Notes{"", "Zeile 1\r\nZeile 2\r\n", "nur LF\nzweite Zeile",
                                             "ein\rCR", "Erstausgabe \x80 19,95\r\n\r\nmit \xBD Preis"};
constexpr std::array<const char *, 5> Scales{"1:87", "1:43", " 1:87 ", "H0", "1:160"};
constexpr std::array<const char *, 4> Dealers{"Modellbau M\xFCller", "Spielwaren Schmidt & S\xF6hne",
                                              "", "B\xF6rse Dortmund"};
// The third colour is split into two literals because a hex escape takes every hex digit after it,
// and the F that follows would join the escape; the description and model texts in fillTexts are
// split for the same reason.
constexpr std::array<const char *, 4> Colours{"rot", "wei\xDF", "RAL 3000 \x84" "Feuerrot\x93", ""};

// Returned by value; fillNumbers reads the element that pick refers to within the same full
// expression, while this temporary array still exists.
std::array<double, 7> purchaseDates()
{
    return {DayNumbers::NoDate,
            DayNumbers::fromDate(QDate(1985, 2, 1)),
            DayNumbers::fromDate(QDate(2001, 1, 13)),  // day and month cannot swap unseen
            0.0,                                       // 30.12.1899
            DayNumbers::fromDate(QDate(2030, 1, 1)),   // after this year
            DayNumbers::fromDate(QDate(1999, 12, 31)) + 0.75,
            DayNumbers::fromDate(QDate(2026, 4, 30))};
}

// Sets the usual text fields from the tables; when everyField is true, each text field still empty
// afterwards gets a marker text ending in its field number, so none is left empty. Articles passes
// true for i = 4, 13 and 22.
void fillTexts(TDaten &a, int i, bool everyField)
{
    const Maker &maker = pick(Makers, i);
    a.SetFirma(maker.kuerzel);
    a.SetFirmaLang(maker.name);
    a.SetInventarnr(QByteArray::number(1000 + i));
    a.SetNummer(pick(Numbers, i));
    // Every third article gets the prefix "E", starting with i = 0.
    a.SetNummerPrae(i % 3 == 0 ? "E" : "");
    // Offset by 2 so Sammler differs from Nummer in the same article: i = 3 gives Nummer "86k" and
    // Sammler "A-12/3", i = 2 gives "1234567890" and an empty Sammler.
    a.SetSammler(pick(Numbers, i + 2));
    a.SetMassstab(pick(Scales, i));
    a.SetHaendler(pick(Dealers, i));
    a.SetBeschreibung(QByteArray("Citro\xEBn \x91" "DS\x92 \x96 Cabrio Nr. ") + QByteArray::number(i));
    a.SetHersteller(i % 2 ? "Opel" : "Mercedes-Benz");
    a.SetModell(i % 3 ? "Blitz" : "O 302 \x84" "Europa\x93");
    a.SetArt(i % 2 ? "Limousine" : "Kipper");
    a.SetZKarosserie(pick(Colours, i));
    // Offset by 1 so roof and body never take the same table entry.
    a.SetZDach(pick(Colours, i + 1));
    // Odd articles get a full path with folders, even ones a bare file name.
    a.SetBild1(i % 2 ? "C:\\Bilder\\Opel Blitz.jpg" : "kadett.pcx");
    a.SetStichwoerter("#(Sammlung) \xA7 7");
    if (!everyField)
        return;
    for (int f = 0; f < TextFieldCount; ++f) {
        const auto field = TextField(f);
        if (a.textField(field).isEmpty())
            a.setTextField(field, QByteArray("Wert \xE4\xF6\xFC\xDF ") + QByteArray::number(f));
    }
}

// The flag fields toggle with different periods, so i = 5 gives Lieferbar 1, OVP 0 and Gealtert 1.
void fillNumbers(TDaten &a, int i)
{
    a.Stueck = pick(Counts, i);
    a.Preis = pick(Amounts, i);
    a.Kaufpreis = pick(Amounts, i + 3);
    a.Schaetzwert = pick(Amounts, i + 7);
    a.Kaufdatum = pick(purchaseDates(), i);
    a.Zustand = i % 7;
    a.Modellumfang = i % 5;
    a.ZLaenge = pick(Lengths, i);
    a.ALaenge = pick(Lengths, i + 2);
    // Erstellt and Geaendert are the same for every article and each carries a fractional part
    // past the day.
    a.Erstellt = DayNumbers::fromDate(QDate(2003, 3, 3)) + 0.5;
    a.Geaendert = DayNumbers::fromDate(QDate(2020, 7, 8)) + 0.25;
    a.Lieferbar = quint8(i % 2);
    a.OVP = quint8((i / 2) % 2);
    a.Gealtert = quint8((i / 3) % 2);
    a.Bausatz = quint8(i % 5 == 0);
    a.ZDachKarosserie = quint8(i % 3 == 0);
    a.ZToenungen = quint8(i % 2);
    a.ZUnterfahrHeck = quint8((i + 1) % 2);
    a.ZMotorisiert = quint8(i % 4 == 0);
    a.ADachKarosserie = quint8(i % 3 == 1);
    a.AFarbumkehrungen = quint8(i % 2);
}

} // namespace

// Clear runs first, so the three categories pushed here sit at indices 0 to 2, and the last loop
// relies on that to take Categories[2] as "Sonstige". Each category starts with every field switch
// on and "Funk" as its first Zusatzname.
void InstallCategories(CollectionState &collection)
{
    collection.Clear();
    collection.QueryMode = 3;
    collection.Currency = "\x80";
    struct Spec
    {
        const char *name;
        qint32 scope;
        qint32 kinds;
    };
    // Fahrzeugarten holds flags combined with |; "Sonstige" gets none.
    for (const Spec &spec : {Spec{"PKW", 0, VehiclePKW | VehicleGespann},
                             Spec{"LKW", 2, VehicleLKW | VehicleAuflieger | VehicleAnhaenger}, Spec{"Sonstige", 1, 0}}) {
        auto category = std::make_unique<TKategorie>();
        category->Name = spec.name;
        category->Umfang = spec.scope;
        category->Fahrzeugarten = spec.kinds;
        for (int s = 0; s < FieldSwitch::Count; ++s)
            category->SetSwitch(s, true);
        category->Zusatzname[0] = "Funk";
        collection.Categories.push_back(std::move(category));
    }
    // The third asks little; what it hides is still stored.
    for (int s : {int(FieldSwitch::KPreis), int(FieldSwitch::KKaufdatum), int(FieldSwitch::KFirma),
                  int(FieldSwitch::KNummer), int(FieldSwitch::KZLaenge)})
        collection.Categories[2]->SetSwitch(s, false);
}

// Defaults first, then the entries. Against the articles' Makers table, "hp" and "BRE" match
// exactly, "HP" and "bre" only in another case, "wik" under a longer name, and "rietze" and "AWM"
// not at all.
void FillAddressBook(TAddressLists &addresses)
{
    addresses.AddMissingDefaults();
    addMaker(addresses, alHersteller, "hp", "Herpa");
    addMaker(addresses, alHersteller, "wik", "Wiking");
    addMaker(addresses, alHersteller, "BRE", "Brekina");
    addMaker(addresses, alHaendler, "", "Modellbau M\xFC" "ller");
}

// Defaults first, then a few entries; the articles also hold scales these lists lack, such as "
// 1:87 " with blanks, "H0" and "1:160".
void FillValueLists(THilfsDBLists &lists)
{
    lists.AddMissingDefaults();
    addValue(lists, hdbMassstaebe, "1:87");
    addValue(lists, hdbMassstaebe, "1:43");
    addValue(lists, hdbMarken, "Opel");
    addValue(lists, hdbModelle, "Blitz");
    addValue(lists, hdbFarben, "rot");
    addValue(lists, hdbArtenPKW, "Limousine");
    addValue(lists, hdbArtenLKW, "Kipper");
}

// The same index drives category, texts, numbers and note, so every call gives the same 28
// articles; categories cycle 1, 2, 3.
std::vector<std::unique_ptr<TDaten>> Articles()
{
    std::vector<std::unique_ptr<TDaten>> articles;
    for (int i = 0; i < 28; ++i) {
        auto a = std::make_unique<TDaten>();
        a->Kategorie = 1 + i % 3;
        fillTexts(*a, i, i % 9 == 4);
        fillNumbers(*a, i);
        // EnsureText gives every article a note object, even when the note is empty.
        a->EnsureText().Text = pick(Notes, i);
        articles.push_back(std::move(a));
    }
    return articles;
}

// The "\nnote:" marker divides stream from note; an article with no note object gives the same
// bytes as one with an empty note.
QByteArray ArticleBytes(const TDaten &article)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    article.SaveToStream(buffer, FileFormat::Current);
    QByteArray bytes = buffer.data();
    bytes += "\nnote:";
    if (article.Text())
        bytes += article.Text()->Text;
    return bytes;
}

// One StreamWriter writes both into one buffer, value lists first, so the bytes depend on that
// order.
QByteArray ListBytes(const THilfsDBLists &lists, const TAddressLists &addresses)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    StreamWriter writer(buffer);
    lists.SaveToStream(writer);
    addresses.SaveToStream(writer);
    return buffer.data();
}

const QStringList &Locales()
{
    // A function-local static, built once on the first call.
    static const QStringList names{QStringLiteral("de_DE"), QStringLiteral("de_AT"), QStringLiteral("de_CH"),
                                   QStringLiteral("en_US"), QStringLiteral("sv_SE"), QStringLiteral("fr_FR")};
    return names;
}

RegionalSettings RegionOf(const QString &localeName)
{
    return RegionalSettings::fromLocale(QLocale(localeName));
}

const QStringList &DateOptions()
{
    // The first, empty entry stands for the system's own format.
    static const QStringList options{QString(),
                                     QStringLiteral("dd.mm.yyyy"),
                                     QStringLiteral("yyyy-mm-dd"),
                                     QStringLiteral("dd-mm-yyyy"),
                                     QStringLiteral("dd/mm/yyyy"),
                                     QStringLiteral("mm/dd/yyyy"),
                                     QStringLiteral("yyyy/mm/dd")};
    return options;
}

// settings is taken by value, so the caller's copy is untouched. The RegionScope keeps these
// settings in force while ChooseDateFormat runs and restores the previous ones on return; an empty
// option makes the first argument true.
RegionalSettings WithDateOption(RegionalSettings settings, const QString &option)
{
    const RegionScope scope(settings);
    const StartupRules::DateFormat chosen =
        StartupRules::ChooseDateFormat(option.isEmpty(), option, settings.shortDateFormat, settings.dateSeparator);
    settings.shortDateFormat = chosen.text;
    settings.dateSeparator = chosen.separator;
    return settings;
}

// Reads the current settings before replacing them so the destructor can put them back; nested
// scopes must end in reverse order for the outer settings to return.
RegionScope::RegionScope(const RegionalSettings &settings)
    : m_previous(RegionalSettings::current())
{
    RegionalSettings::setCurrent(settings);
}

RegionScope::~RegionScope()
{
    RegionalSettings::setCurrent(m_previous);
}

} // namespace RealisticCollection
