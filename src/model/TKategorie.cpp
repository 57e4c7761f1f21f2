/*
 * Holds a category's column layout, names, flags, field switches and extra captions, and reads and
 * writes them as a binary stream whose layout depends on the collection's FileVersion. A fixed
 * table gives each switch index a name, whether it has a box, the stream word and bit that carry
 * it, and its default. Saving packs the switches into 16-bit words 1..6, or 1..7 for newer
 * versions. Loading unpacks only the switches the version stores. Cell lists are prefixed with
 * their highest index rather than their size. The QIODevice overloads only wrap a StreamReader or
 * StreamWriter around the device.
 */
#include "TKategorie.h"

#include "CollectionState.h"
#include "StreamReader.h"
#include "StreamWriter.h"

#include <QString>

namespace {

struct SwitchInfo
{
    // Matched by IndexOf against a box name, compared as Latin-1.
    const char *name;
    // False for Always0, ZDachKarosserie, ADachKarosserie and the unnamed entries; HasBox reports
    // it.
    bool hasBox;
    quint8 word;  // 1..7
    quint8 bit;   // 0..15
    bool on;      // default
};

// Index order of FieldSwitch::Index; word.bit is where the category stream
// carries the switch.
constexpr SwitchInfo kSwitches[FieldSwitch::Count] = {
    {"Always0", false, 7, 0, true},
    {"KFirma", true, 1, 0, true},
    {"KNummerSuffix", true, 1, 1, true},
    {"KNummer", true, 1, 2, true},
    {"KNummerPraefix1", true, 1, 3, true},
    {"KNummerPraefix2", true, 1, 4, true},
    {"KSammelnummerSuffix", true, 1, 5, true},
    {"KSammelnummer", true, 1, 6, true},
    {"KSammelnummerPraefix1", true, 1, 7, true},
    {"KSammelnummerPraefix2", true, 1, 8, true},
    {"KAnzahl", true, 1, 9, true},
    {"KMassstab", true, 1, 10, true},
    {"KHaendler", true, 1, 11, true},
    {"KKurzbeschreibung", true, 1, 12, true},
    {"KAutoMarke", true, 7, 1, true},
    {"KModell", true, 7, 2, true},
    {"KArt", true, 1, 13, true},
    {"KPreis", true, 1, 14, true},
    {"KKaufpreis", true, 1, 15, true},
    {"KKaufdatum", true, 2, 0, true},
    {"KLieferbarAb", true, 2, 1, true},
    {"KLieferbarkeit", true, 2, 2, true},
    {"KLieferbarBis", true, 2, 3, true},
    {"KAusfuehrung", true, 2, 4, true},
    {"KSeriennummer", true, 2, 5, true},
    {"KOVP", true, 2, 6, true},
    {"KGealtert", true, 2, 7, true},
    {"KBausatz", true, 6, 13, true},
    {"Unnamed28", false, 6, 14, true},
    {"KOrt", true, 2, 8, true},
    {"KZustand", true, 2, 9, true},
    {"KSchaetzwert", true, 2, 10, true},
    {"KVerpackung", true, 2, 11, true},
    {"KUmfang", true, 2, 12, true},
    {"Unnamed34", false, 6, 11, false},
    {"Unnamed35", false, 6, 12, false},
    {"KBild1", true, 2, 13, true},
    {"KBild2", true, 2, 14, true},
    {"KZAchsart", true, 2, 15, true},
    {"KZRaddurchmesser", true, 3, 0, true},
    {"KZBemalung", true, 3, 1, true},
    {"KZChassis", true, 3, 2, true},
    {"KZKarosserie", true, 3, 3, true},
    {"ZDachKarosserie", false, 3, 4, true},
    {"KZDach", true, 3, 5, true},
    {"KZEinrichtung", true, 3, 6, true},
    {"KZFelgen", true, 3, 7, true},
    {"KZToenungen", true, 3, 8, true},
    {"KZFarbumkehrungen", true, 3, 9, true},
    {"KZLaenge", true, 3, 10, true},
    {"KZLenkrad", true, 3, 11, true},
    {"KZSpiegel", true, 3, 12, true},
    {"KZSattelpfanne", true, 3, 13, true},
    {"KZZughaken", true, 3, 14, true},
    {"KZPraegeart", true, 3, 15, true},
    {"KZPraegung", true, 4, 0, true},
    {"KZSchlepploch", true, 4, 1, true},
    {"KZUnterfahr", true, 4, 2, true},
    {"KZUnterfahrSeit", true, 4, 3, true},
    {"KZMotorisiert", true, 6, 15, true},
    {"KZZusatz1", true, 4, 4, false},
    {"KZZusatz2", true, 4, 5, false},
    {"KZZusatz3", true, 4, 6, false},
    {"KZZusatz4", true, 4, 7, false},
    {"KZZusatz5", true, 4, 8, false},
    {"KZZusatz6", true, 4, 9, false},
    {"KZZusatz7", true, 4, 10, false},
    {"KZZusatz8", true, 4, 11, false},
    {"KZZusatz9", true, 4, 12, false},
    {"KZZusatz10", true, 4, 13, false},
    {"KZZusatz11", true, 4, 14, false},
    {"KAAchsart", true, 4, 15, true},
    {"KARaddurchmesser", true, 5, 0, true},
    {"KABemalung", true, 5, 1, true},
    {"KAChassis", true, 5, 2, true},
    {"KAKarosserie", true, 5, 3, true},
    {"ADachKarosserie", false, 5, 4, true},
    {"KADach", true, 5, 5, true},
    {"KAEinrichtung", true, 5, 6, true},
    {"KAFelgen", true, 5, 7, true},
    {"KAToenungen", true, 5, 8, true},
    {"KAFarbumkehrung", true, 5, 9, true},
    {"KALaenge", true, 5, 10, true},
    {"KAKoenigsbolzen", true, 5, 11, true},
    {"KAPraegeart", true, 5, 12, true},
    {"KAPraegung", true, 5, 13, true},
    {"KAUnterfahr", true, 5, 14, true},
    {"KAUnterfahrSeit", true, 5, 15, true},
    {"KAZusatz1", true, 6, 0, false},
    {"KAZusatz2", true, 6, 1, false},
    {"KAZusatz3", true, 6, 2, false},
    {"KAZusatz4", true, 6, 3, false},
    {"KAZusatz5", true, 6, 4, false},
    {"KAZusatz6", true, 6, 5, false},
    {"KAZusatz7", true, 6, 6, false},
    {"KAZusatz8", true, 6, 7, false},
    {"KAZusatz9", true, 6, 8, false},
    {"KAZusatz10", true, 6, 9, false},
    {"KAZusatz11", true, 6, 10, false},
};

// Every table lookup below goes through this check, so an out-of-range index, including IndexOf's
// -1, gives an empty name, 0, or false instead of reading past kSwitches.
bool validIndex(int index)
{
    return index >= 0 && index < FieldSwitch::Count;
}

// Switches 27, 28 and 59 joined word 6 in format 100; word 7 came with 120.
bool switchIsStored(int index, quint16 fileVersion)
{
    // Example: Always0 sits at 7.0, so it counts as stored only from FileFormat::Current on.
    // KBausatz at 6.13 needs FileFormat::Older. KFirma at 1.0 is always stored.
    const SwitchInfo &s = kSwitches[index];
    if (s.word == 7)
        return fileVersion >= FileFormat::Current;
    if (s.word == 6 && s.bit >= 13)
        return fileVersion >= FileFormat::Older;
    return true;
}

} // namespace

// Three int32 values, which is the twelve bytes per cell that readCellCount assumes.
void TZelle::SaveToStream(StreamWriter &out) const
{
    out.writeInt32(FieldId);
    out.writeInt32(Width);
    out.writeInt32(Alignment);
}

bool TZelle::LoadFromStream(StreamReader &in)
{
    // Reads into a temporary, so a short read leaves this cell unchanged.
    TZelle read;
    if (!in.readInt32(read.FieldId) || !in.readInt32(read.Width) || !in.readInt32(read.Alignment))
        return false;
    *this = read;
    return true;
}

// Seven cells: field 0 with width 30 and alignment 2, field 3 with width 63 and alignment 1, then
// five cells of field 0 with width 100 and alignment 0.
void BuildDefaultColumns(ColumnLayout &layout)
{
    layout.clear();
    layout.append(TZelle{0, 30, 2});
    layout.append(TZelle{3, 63, 1});
    for (int i = 0; i < 5; ++i)
        layout.append(TZelle{0, 100, 0});
}

// Field ids not listed get 0.
qint32 DefaultFieldAlignment(qint32 fieldId)
{
    switch (fieldId) {
    case 0: case 11: case 22: case 75: case 76:
        return 2;
    case 2: case 3: case 6: case 7: case 10: case 15: case 16: case 17: case 18:
    case 19: case 20: case 45: case 66: case 74: case 81:
        return 1;
    default:
        return 0;
    }
}

namespace {

// Twelve bytes a cell; a count the stream cannot hold is damage, not a
// reason to allocate.
bool readCellCount(StreamReader &in, qint32 &count)
{
    // The stream stores the highest index, so -1 means no cells. Example: with 36 bytes left, the
    // limit is 36/12 = 3 cells, so highest 2 passes and highest 3 fails. The qint64 sum keeps
    // highest + 1 from overflowing at the int32 maximum.
    qint32 highest = 0;
    if (!in.readInt32(highest))
        return false;
    if (highest < -1 || qint64(highest) + 1 > in.bytesLeft() / 12)
        return false;
    count = highest + 1;
    return true;
}

} // namespace

void SaveLayoutForward(StreamWriter &out, const ColumnLayout &layout)
{
    // An empty layout is written as -1, which readCellCount turns back into a count of 0.
    out.writeInt32(static_cast<qint32>(layout.size()) - 1);
    for (const TZelle &cell : layout)
        cell.SaveToStream(out);
}

bool LoadLayoutForward(StreamReader &in, ColumnLayout &layout)
{
    qint32 count = 0;
    if (!readCellCount(in, count))
        return false;
    // Reads into a separate list, so a failed read leaves `layout` as it was.
    ColumnLayout read(count);
    for (TZelle &cell : read) {
        if (!cell.LoadFromStream(in))
            return false;
    }
    layout = std::move(read);
    return true;
}

// Only the six field ids below have a mark byte; the pointer lets callers both read and set it.
quint8 *TKatMarke::MarkFor(qint32 fieldId)
{
    switch (fieldId) {
    case 2: return &VorNummer;
    case 4: return &NachNr1;
    case 5: return &NachNr2;
    case 6: return &VorSammlernr;
    case 8: return &NachSammlernr1;
    case 9: return &NachSammlernr2;
    default: return nullptr;
    }
}

bool TKatMarke::IsSet(qint32 fieldId) const
{
    // The const_cast only lets IsSet reuse MarkFor; the byte is only read here.
    const quint8 *mark = const_cast<TKatMarke *>(this)->MarkFor(fieldId);
    return mark && *mark != 0;
}

namespace FieldSwitch {

// Linear search over the table. Returns -1 for an unknown name, which Switch reads as off and
// SetSwitch ignores.
int IndexOf(QStringView boxName)
{
    for (int i = 0; i < Count; ++i) {
        if (boxName == QLatin1StringView(kSwitches[i].name))
            return i;
    }
    return -1;
}

QString NameOf(int index)
{
    return validIndex(index) ? QString::fromLatin1(kSwitches[index].name) : QString();
}

bool HasBox(int index)
{
    return validIndex(index) && kSwitches[index].hasBox;
}

int StreamWord(int index)
{
    return validIndex(index) ? kSwitches[index].word : 0;
}

int StreamBit(int index)
{
    return validIndex(index) ? kSwitches[index].bit : 0;
}

bool DefaultValue(int index)
{
    return validIndex(index) && kSwitches[index].on;
}

} // namespace FieldSwitch

TKategorie::TKategorie()
{
    // A new category starts with one default cell, and every switch takes its default from the
    // table.
    Spalten.append(TZelle());
    for (int i = 0; i < FieldSwitch::Count; ++i)
        FieldSwitches[i] = kSwitches[i].on ? 1 : 0;
}

bool TKategorie::Switch(int index) const
{
    return validIndex(index) && FieldSwitches[index] != 0;
}

bool TKategorie::Switch(QStringView boxName) const
{
    return Switch(FieldSwitch::IndexOf(boxName));
}

void TKategorie::SetSwitch(int index, bool on)
{
    if (validIndex(index))
        FieldSwitches[index] = on ? 1 : 0;
}

void TKategorie::SetSwitch(QStringView boxName, bool on)
{
    SetSwitch(FieldSwitch::IndexOf(boxName), on);
}

QByteArray TKategorie::ExtraCaption(bool trailer, int number) const
{
    if (number < 1 || number > 11)
        return {};
    // Vehicle captions sit at 0..10 and trailer captions at 11..21. Example: trailer number 3
    // gives index 11 + 3 - 1 = 13.
    return Zusatzname[(trailer ? 11 : 0) + number - 1];
}

void TKategorie::Assign(const TKategorie &source)
{
    Spalten = source.Spalten;
    KatNummer = source.KatNummer;
    Name = source.Name;
    Kurzname = source.Kurzname;
    Symbol = source.Symbol;
    Zugriffsbutton = source.Zugriffsbutton;
    Menueaufnahme = source.Menueaufnahme;
    Fahrzeugarten = source.Fahrzeugarten;
    FieldSwitches = source.FieldSwitches;
    Zusatzname = source.Zusatzname;
    Umfang = source.Umfang;
}

bool TKategorie::SaveToStream(StreamWriter &out) const
{
    // The shared collection state decides whether word 7 is written.
    const quint16 version = collection().FileVersion;

    // Cells go last to first; the reader puts each back at its own index.
    out.writeInt32(static_cast<qint32>(Spalten.size()) - 1);
    // The count comes first, then the cells from the highest index down; LoadFromStream mirrors
    // this order.
    for (qsizetype i = Spalten.size() - 1; i >= 0; --i)
        Spalten[i].SaveToStream(out);

    out.writeInt32(KatNummer);
    out.writeString(Name);
    out.writeString(Kurzname);
    out.writeString(Symbol);
    out.writeByte(Zugriffsbutton);
    out.writeByte(Menueaufnahme);
    out.writeInt32(Fahrzeugarten);
    out.writeInt32(Umfang);

    // Slots are indexed by SwitchInfo::word directly, so slot 0 stays unused. Example: KNummer at
    // 1.2 sets bit 0x0004 in words[1].
    std::array<quint16, 8> words{};
    for (int i = 0; i < FieldSwitch::Count; ++i) {
        if (FieldSwitches[i] != 0)
            words[kSwitches[i].word] |= quint16(1u << kSwitches[i].bit);
    }
    // Older versions end at word 6, so the word-7 switches (Always0, KAutoMarke, KModell) are not
    // written.
    const int lastWord = version >= FileFormat::Current ? 7 : 6;
    for (int w = 1; w <= lastWord; ++w)
        out.writeUInt16(words[w]);

    for (const QByteArray &caption : Zusatzname)
        out.writeString(caption);
    // Reports the writer's state after all writes. A failure partway still leaves the earlier
    // bytes on the device.
    return out.ok();
}

bool TKategorie::LoadFromStream(StreamReader &in)
{
    const quint16 version = collection().FileVersion;

    qint32 count = 0;
    if (!readCellCount(in, count))
        return false;
    Spalten.resize(count);
    // Cell i goes back to index i, undoing the writer's reversed order.
    for (qsizetype i = count - 1; i >= 0; --i) {
        if (!Spalten[i].LoadFromStream(in))
            return false;
    }

    // The order must match SaveToStream exactly; any read that fails stops the load.
    if (!in.readInt32(KatNummer) || !in.readString(Name) || !in.readString(Kurzname)
        || !in.readString(Symbol) || !in.readByte(Zugriffsbutton) || !in.readByte(Menueaufnahme)
        || !in.readInt32(Fahrzeugarten) || !in.readInt32(Umfang))
        return false;

    const int lastWord = version >= FileFormat::Current ? 7 : 6;
    std::array<quint16, 8> words{};
    for (int w = 1; w <= lastWord; ++w) {
        if (!in.readUInt16(words[w]))
            return false;
    }
    // A switch the version does not carry keeps its current value. Example: KBausatz in a file
    // older than FileFormat::Older keeps its value, even though word 6 itself was read.
    for (int i = 0; i < FieldSwitch::Count; ++i) {
        if (switchIsStored(i, version))
            FieldSwitches[i] = (words[kSwitches[i].word] >> kSwitches[i].bit) & 1u;
    }

    // The captions are read in place, in the same order SaveToStream writes them.
    for (QByteArray &caption : Zusatzname) {
        if (!in.readString(caption))
            return false;
    }
    return true;
}

bool TKategorie::LoadOldFromStream(StreamReader &in)
{
    qint32 count = 0;
    if (!readCellCount(in, count))
        return false;
    // The old layout's cells are read only to step over them, and the result is dropped.
    QByteArray dropped;
    if (!in.readRaw(qint64(count) * 12, dropped))
        return false;

    quint8 byte = 0;
    // Only KatNummer, Name and Fahrzeugarten are kept. The two strings after Name are skipped, and
    // both bytes land in a scratch variable.
    if (!in.readInt32(KatNummer) || !in.readString(Name) || !in.skipString() || !in.skipString()
        || !in.readByte(byte) || !in.readByte(byte) || !in.readInt32(Fahrzeugarten))
        return false;

    // The number of switch words depends on FileFormat::CreatedNew. The words are read and
    // discarded, then eleven caption strings are skipped.
    const int words = collection().FileVersion >= FileFormat::CreatedNew ? 7 : 6;
    quint16 word = 0;
    for (int w = 0; w < words; ++w) {
        if (!in.readUInt16(word))
            return false;
    }
    for (int i = 0; i < 11; ++i) {
        if (!in.skipString())
            return false;
    }
    return true;
}

bool TKategorie::SaveToStream(QIODevice &out) const
{
    // The writer wraps the given device, and the result is that of the StreamWriter overload.
    StreamWriter writer(out);
    return SaveToStream(writer);
}

bool TKategorie::LoadFromStream(QIODevice &in)
{
    // Same wrapping for reading, so both overloads share one stream format.
    StreamReader reader(in);
    return LoadFromStream(reader);
}

bool TKategorie::LoadOldFromStream(QIODevice &in)
{
    StreamReader reader(in);
    return LoadOldFromStream(reader);
}
