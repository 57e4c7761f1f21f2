#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QStringView>

#include <array>
#include <memory>

class StreamReader;
class StreamWriter;

// One grid column.
struct TZelle
{
    qint32 FieldId = 0;
    qint32 Width = 100;
    qint32 Alignment = 0;  // 0 left, 1 right, 2 centred

    void Assign(const TZelle &source) { *this = source; }
    // Three int32 in field order.
    void SaveToStream(StreamWriter &out) const;
    bool LoadFromStream(StreamReader &in);

    friend bool operator==(const TZelle &, const TZelle &) = default;
};

// The columns of a grid, leftmost first. Copying a layout copies its cells.
using ColumnLayout = QList<TZelle>;

// Seven cells: a centred narrow column, the catalogue number, five blanks.
void BuildDefaultColumns(ColumnLayout &layout);
// Alignment a new column showing this field starts with.
qint32 DefaultFieldAlignment(qint32 fieldId);

// The layout as the data file stores the default layout: int32 highest
// index, then the cells from first to last.
void SaveLayoutForward(StreamWriter &out, const ColumnLayout &layout);
bool LoadLayoutForward(StreamReader &in, ColumnLayout &layout);

// Which number parts a layout shows as columns of their own. Never stored.
struct TKatMarke
{
    quint8 VorNummer = 0;        // field 2
    quint8 NachNr1 = 0;          // field 4
    quint8 NachNr2 = 0;          // field 5
    quint8 VorSammlernr = 0;     // field 6
    quint8 NachSammlernr1 = 0;   // field 8
    quint8 NachSammlernr2 = 0;   // field 9

    void Clear() { *this = TKatMarke(); }
    // The mark that belongs to a field id; fields without one give nullptr.
    quint8 *MarkFor(qint32 fieldId);
    bool IsSet(qint32 fieldId) const;
};

// Bits of a category's Fahrzeugarten.
enum TVehicleKind : qint32 {
    VehiclePKW = 1,
    VehicleGespann = 2,
    VehicleLKW = 4,
    VehicleBus = 8,
    VehicleSonderfahrzeuge = 16,
    VehicleAnhaenger = 32,
    VehicleAuflieger = 64,
    VehicleFeuerwehr = 128,
    VehicleMilitaer = 256,
};

// Indices of the 99 field switches, named by the check box of the category
// dialog that edits them. The switches without a box carry descriptive names.
namespace FieldSwitch {
enum Index : int {
    Always0 = 0,
    KFirma = 1,
    KNummerSuffix = 2,
    KNummer = 3,
    KNummerPraefix1 = 4,
    KNummerPraefix2 = 5,
    KSammelnummerSuffix = 6,
    KSammelnummer = 7,
    KSammelnummerPraefix1 = 8,
    KSammelnummerPraefix2 = 9,
    KAnzahl = 10,
    KMassstab = 11,
    KHaendler = 12,
    KKurzbeschreibung = 13,
    KAutoMarke = 14,
    KModell = 15,
    KArt = 16,
    KPreis = 17,
    KKaufpreis = 18,
    KKaufdatum = 19,
    KLieferbarAb = 20,
    KLieferbarkeit = 21,
    KLieferbarBis = 22,
    KAusfuehrung = 23,
    KSeriennummer = 24,
    KOVP = 25,
    KGealtert = 26,
    KBausatz = 27,
    Unnamed28 = 28,
    KOrt = 29,
    KZustand = 30,
    KSchaetzwert = 31,
    KVerpackung = 32,
    KUmfang = 33,
    Unnamed34 = 34,
    Unnamed35 = 35,
    KBild1 = 36,
    KBild2 = 37,
    KZAchsart = 38,
    KZRaddurchmesser = 39,
    KZBemalung = 40,
    KZChassis = 41,
    KZKarosserie = 42,
    ZDachKarosserie = 43,
    KZDach = 44,
    KZEinrichtung = 45,
    KZFelgen = 46,
    KZToenungen = 47,
    KZFarbumkehrungen = 48,
    KZLaenge = 49,
    KZLenkrad = 50,
    KZSpiegel = 51,
    KZSattelpfanne = 52,
    KZZughaken = 53,
    KZPraegeart = 54,
    KZPraegung = 55,
    KZSchlepploch = 56,
    KZUnterfahr = 57,
    KZUnterfahrSeit = 58,
    KZMotorisiert = 59,
    KZZusatz1 = 60,  // KZZusatz1..KZZusatz11 are 60..70
    KAAchsart = 71,
    KARaddurchmesser = 72,
    KABemalung = 73,
    KAChassis = 74,
    KAKarosserie = 75,
    ADachKarosserie = 76,
    KADach = 77,
    KAEinrichtung = 78,
    KAFelgen = 79,
    KAToenungen = 80,
    KAFarbumkehrung = 81,
    KALaenge = 82,
    KAKoenigsbolzen = 83,
    KAPraegeart = 84,
    KAPraegung = 85,
    KAUnterfahr = 86,
    KAUnterfahrSeit = 87,
    KAZusatz1 = 88,  // KAZusatz1..KAZusatz11 are 88..98
};
constexpr int Count = 99;

// "KPreis" -> 17, "KZZusatz3" -> 62; -1 for a name that is no switch.
int IndexOf(QStringView boxName);
// The box name of a switch ("KPreis"), or the descriptive name of a switch
// without a box; empty outside 0..98.
QString NameOf(int index);
// Whether the category dialog has a check box for the switch.
bool HasBox(int index);
// Where the switch travels in the category stream: word 1..7, bit 0..15.
int StreamWord(int index);
int StreamBit(int index);
bool DefaultValue(int index);
} // namespace FieldSwitch

// A category of the open collection.
class TKategorie
{
public:
    static constexpr int CaptionCount = 22;

    TKategorie();

    ColumnLayout Spalten;
    qint32 KatNummer = 0;
    QByteArray Name = "Standard";
    QByteArray Kurzname;
    QByteArray Symbol;
    quint8 Zugriffsbutton = 1;
    quint8 Menueaufnahme = 1;
    qint32 Fahrzeugarten = 0;
    std::array<quint8, FieldSwitch::Count> FieldSwitches{};
    // Captions of the extra fields: [0..10] vehicle 1..11, [11..21] trailer 1..11.
    std::array<QByteArray, CaptionCount> Zusatzname;
    qint32 Umfang = 1;
    TKatMarke Marken;

    // Switch access by index or by the dialog's box name. An unknown name
    // reads as off and writes nothing.
    bool Switch(int index) const;
    bool Switch(QStringView boxName) const;
    void SetSwitch(int index, bool on);
    void SetSwitch(QStringView boxName, bool on);
    // Caption of vehicle (trailer == false) or trailer extra field 1..11.
    QByteArray ExtraCaption(bool trailer, int number) const;

    // Everything but Marken; the layout gets copies of the source's cells.
    void Assign(const TKategorie &source);

    // The category stream of the data file; both consult the collection's
    // FileVersion. Strings pass through the current scrambling key.
    // Saving returns whether every byte reached the device; loading whether
    // the whole category was there (a short stream leaves the rest as it was).
    bool SaveToStream(StreamWriter &out) const;
    bool LoadFromStream(StreamReader &in);
    // The sibling railway program's category layout.
    bool LoadOldFromStream(StreamReader &in);

    bool SaveToStream(QIODevice &out) const;
    bool LoadFromStream(QIODevice &in);
    bool LoadOldFromStream(QIODevice &in);
};

// The category dialog's working entry. Assign shares the category.
struct TKategorieCache
{
    std::shared_ptr<TKategorie> Kategorie = std::make_shared<TKategorie>();
    qint32 AlteNummer = 0;
    quint8 HatDaten = 0;

    void Assign(const TKategorieCache &source) { *this = source; }
};
