/*
 * Stores, loads and prints one article record. recordStream lays down, once, the order of every
 * fixed-size value, text and the flag word, and each visitor walks it: DeviceReader and
 * ImageReader read from a device or from memory, ImageSkipper steps over a record in memory, and
 * ImageWriter writes one into a ByteSink with the Scrambler it is given. Each visitor answers
 * which texts a format carries. LoadOldFromStream reads an older fixed layout by hand, and
 * ExportText turns a record into the lines of the plain-text form.
 */
#include "TDaten.h"

#include "ArticleTexts.h"
#include "ByteCursor.h"
#include "ByteSink.h"
#include "Clock.h"
#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DayNumbers.h"
#include "Formatting.h"
#include "ProgramTexts.h"
#include "RecordArena.h"
#include "Scrambling.h"
#include "StreamReader.h"
#include "WindowsPath.h"
#include "WindowsTrim.h"

#include <span>

#include <cmath>

namespace {

// A pasted record must still find a picture that lay in the source
// collection's picture folder.
QByteArray clipboardPictureName(QByteArrayView name)
{
    // Only a bare file name is completed; an empty or blank name, or one that already names a
    // folder, is returned unchanged. The folder is prepended as stored, with no separator added:
    // folder "Bilder\" and name "auto.jpg" give "Bilder\auto.jpg".
    const QByteArray trimmed = WindowsTrimmed(name.toByteArray());
    if (trimmed.isEmpty() || WindowsPath::hasFolderPart(Cp1252Codec::toUnicode(trimmed)))
        return name.toByteArray();
    return Cp1252Codec::fromUnicode(collection().PictureFolder) + name.toByteArray();
}

// The step-6 strings and Reserve are gated on the format as a 16-bit value.
bool readsAtLeast(qint32 format, quint16 threshold)
{
    // The cast keeps the low 16 bits, so a negative format reads as a large one: -1 becomes 65535
    // and carries every gated string, and 65656 becomes 120.
    return static_cast<quint16>(format) >= threshold;
}

// The bit of each flag in the stored flag word; these positions are part of the record format.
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

// Pairs each flag member of f with its bit. Flag takes the type and constness of f.OVP, so all
// sixteen members must share that type, and the same table serves const records for writing and
// mutable ones for reading.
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
    // Any nonzero flag value sets its bit, so a stored 2 comes back as 1.
    quint16 word = 0;
    for (const auto &[flag, bit] : flagTable(f))
        if (*flag != 0)
            word |= bit;
    return word;
}

void setFlags(TDatenFelder &f, quint16 word)
{
    // All sixteen flags are assigned, so a flag whose bit is clear becomes 0, whatever it held
    // before.
    for (const auto &[flag, bit] : flagTable(f))
        *flag = (word & bit) ? 1 : 0;
}

// The string fields in stream order, between the fixed-size values: runs
// of StreamOrder.
using TF = TextField;
// Verpackung and the two picture names, at positions 24 to 26, belong to no run; recordStream
// visits them one by one.
constexpr std::span<const TextField> streamRun(size_t first, size_t count)
{
    return std::span<const TextField>(StreamOrder).subspan(first, count);
}
constexpr auto CatalogueStrings = streamRun(0, 10);
constexpr auto DescriptionStrings = streamRun(10, 4);
constexpr auto NewerStrings = streamRun(14, 4);
constexpr auto AvailabilityStrings = streamRun(18, 2);
constexpr auto ReserveString = streamRun(20, 1);
constexpr auto StorageStrings = streamRun(21, 3);
constexpr auto VehicleColourStrings = streamRun(27, 8);
constexpr auto VehicleDetailStrings = streamRun(35, 6);
constexpr auto VehicleExtraStrings = streamRun(41, ExtraTextCount);
constexpr auto TrailerColourStrings = streamRun(52, 8);
constexpr auto TrailerDetailStrings = streamRun(60, 3);
constexpr auto TrailerExtraStrings = streamRun(63, ExtraTextCount);
// Pins the run boundaries to StreamOrder, so a reordering there fails to compile instead of
// shifting fields in the file.
static_assert(StreamOrder[14] == TF::Inventarnr && StreamOrder[20] == TF::Reserve && StreamOrder[24] == TF::Verpackung
              && StreamOrder[25] == TF::Bild1 && StreamOrder[26] == TF::Bild2 && StreamOrder[27] == TF::ZAchsart
              && StreamOrder[41] == TF::ZZusatz1 && StreamOrder[52] == TF::AAchsart && StreamOrder[63] == TF::AZusatz1);

// The record stream, once for every reader and writer: F is TDatenFelder
// for readers and const TDatenFelder for writers.
// Texts only some formats carry.
template<typename Visitor, typename Range>
void textsIfCarried(Visitor &v, bool carried, const Range &fields)
{
    // When a format lacks a run, absent is called instead. A visitor can then keep the fields as
    // they are or, as ImageReader does, hold empty places for them.
    if (carried)
        v.texts(fields);
    else
        v.absent(fields);
}

// The order of these calls is the record's layout in the file. Values and texts are interleaved,
// so moving one call shifts everything after it for every reader and writer alike.
template<typename Visitor, typename F>
void recordStream(Visitor &v, F &f, qint32 format)
{
    v.int32(f.Kategorie);
    v.float64(f.Erstellt);
    v.float64(f.Geaendert);
    v.texts(CatalogueStrings);
    v.int32(f.Stueck);
    v.texts(DescriptionStrings);
    textsIfCarried(v, v.carriesNewerStrings(format), NewerStrings);
    v.float64(f.Preis);
    v.float64(f.Kaufpreis);
    v.float64(f.Kaufdatum);
    v.texts(AvailabilityStrings);
    textsIfCarried(v, v.carriesReserve(format), ReserveString);
    v.texts(StorageStrings);
    v.int32(f.Zustand);
    v.float64(f.Schaetzwert);
    v.text(TF::Verpackung);
    v.int32(f.Modellumfang);
    v.picture(TF::Bild1);
    v.picture(TF::Bild2);
    v.texts(VehicleColourStrings);
    v.float64(f.ZLaenge);
    v.texts(VehicleDetailStrings);
    v.texts(VehicleExtraStrings);
    // The sixteen flags travel as one 16-bit word between the vehicle's texts and the trailer's.
    v.flags(f);
    v.texts(TrailerColourStrings);
    v.float64(f.ALaenge);
    v.texts(TrailerDetailStrings);
    v.texts(TrailerExtraStrings);
}

// The step-6 strings and Reserve are gated on the format as a 16-bit value.
struct ReadGates
{
    // The newer strings need 120 and Reserve needs 100, both after the 16-bit cast; a format of
    // 110 thus carries Reserve but not the four newer strings.
    static bool carriesNewerStrings(qint32 format) { return readsAtLeast(format, 120); }
    static bool carriesReserve(qint32 format) { return readsAtLeast(format, 100); }
};

// Strings a format does not carry: a reader keeps what the record held.
struct KeepsAbsent
{
    template<typename Range>
    static void absent(const Range &) {}
};

// A run of texts is met text by text, and a picture name is a text unless
// the visitor says otherwise.
template<typename Visitor>
struct TextRuns
{
    // CRTP: the derived visitor supplies text(), and texts() hands it every field of the run in
    // stream order.
    template<typename Range>
    void texts(const Range &fields)
    {
        for (TextField field : fields)
            static_cast<Visitor &>(*this).text(field);
    }
    void picture(TextField field) { static_cast<Visitor &>(*this).text(field); }
};

// The fixed-size values and the flag word, from a StreamReader or a
// ByteCursor alike; after the first failed read every further read fails.
template<typename Source>
struct ValueReader : ReadGates
{
    explicit ValueReader(Source &source) : in(source) {}

    // Results are ignored here because the source's failure sticks, so the caller checks it once
    // after the whole record.
    void int32(qint32 &value) { in.readInt32(value); }
    void float64(double &value) { in.readDouble(value); }
    void flags(TDatenFelder &fields)
    {
        quint16 word = 0;
        // On a failed read the flags keep their values instead of being cleared by a zero word.
        if (in.readUInt16(word))
            setFlags(fields, word);
    }

    Source &in;
};

void readString(StreamReader &r, TDatenFelder &f, TextField field)
{
    QByteArray value;
    if (r.readString(value))
        f.setTextField(field, value);
}

// Reads through a device: the fields read so far stay and the rest keep
// what they held.
struct DeviceReader : ValueReader<StreamReader>, TextRuns<DeviceReader>, KeepsAbsent
{
    DeviceReader(StreamReader &source, TDatenFelder &fields) : ValueReader(source), f(fields) {}

    void text(TextField field) { readString(in, f, field); }

    TDatenFelder &f;
};

// Reads from memory; the texts, met in stream order, go through the
// builder, those the format does not carry as empty ones.
struct ImageReader : ValueReader<ByteCursor>, TextRuns<ImageReader>
{
    ImageReader(ByteCursor &source, RecordTexts::Builder &texts) : ValueReader(source), builder(texts) {}

    template<typename Range>
    void absent(const Range &fields)
    {
        // One empty text per field keeps the builder's count equal to the next field's position in
        // StreamOrder, which the check in text() compares against.
        for (size_t i = 0; i < fields.size(); ++i)
            builder.addEmpty();
    }
    void text(TextField field)
    {
        Q_ASSERT(StreamOrder[size_t(builder.count())] == field);
        Q_UNUSED(field);
        const char *bytes = nullptr;
        qint32 size = 0;
        // A failed read adds nothing; LoadFromImage then sees !in.ok() and never calls finish().
        if (in.readString(bytes, size))
            builder.add(bytes, size);
    }

    RecordTexts::Builder &builder;
};

// Steps over a record in memory with every check of a reader, reading
// nothing into any record.
struct ImageSkipper : ReadGates, TextRuns<ImageSkipper>, KeepsAbsent
{
    explicit ImageSkipper(ByteCursor &source) : in(source) {}

    // The values are ignored; only their widths, 4 and 8 bytes, are stepped over.
    void int32(qint32) { in.skip(4); }
    void float64(double) { in.skip(8); }
    void text(TextField)
    {
        const char *bytes = nullptr;
        qint32 size = 0;
        // Read the way ImageReader reads a text, so the skipper meets the same checks.
        in.readString(bytes, size);
    }
    void flags(const TDatenFelder &) { in.skip(2); }

    ByteCursor &in;
};

struct ImageWriter : TextRuns<ImageWriter>, KeepsAbsent
{
    ImageWriter(ByteSink &sink, const TDatenFelder &fields, const Scrambler &scrambler, bool forClipboard)
        : out(sink), f(fields), encoder(scrambler), clipboard(forClipboard)
    {
    }

    // Unlike ReadGates, this tests the full 32-bit value: formats from 120 up and every negative
    // one carry the newer strings, and Reserve is written whatever the format.
    static bool carriesNewerStrings(qint32 format) { return format >= 120 || format < 0; }
    static bool carriesReserve(qint32) { return true; }

    void int32(qint32 value) { out.writeInt32(value); }
    void float64(double value) { out.writeDouble(value); }
    void text(TextField field) { out.writeString(f.textField(field), encoder); }
    void picture(TextField field)
    {
        // For the clipboard a bare picture name gets the source's picture folder, so the pasted
        // record still points to the file.
        if (clipboard)
            out.writeString(clipboardPictureName(f.textField(field)), encoder);
        else
            text(field);
    }
    void flags(const TDatenFelder &fields) { out.writeUInt16(flagWord(fields)); }

    ByteSink &out;
    const TDatenFelder &f;
    const Scrambler &encoder;
    bool clipboard;
};

template<typename Range>
void readStrings(StreamReader &r, TDatenFelder &f, const Range &fields)
{
    for (TextField field : fields)
        readString(r, f, field);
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
    : TDaten(Clock::now())
{
}

TDaten::TDaten(double now)
{
    // A new record is created and changed at the same moment. Kaufdatum keeps only the day, so
    // 45000.75 gives 45000.
    Erstellt = now;
    Geaendert = now;
    Kaufdatum = std::floor(now);
}

std::unique_ptr<TDaten> TDaten::CreateIn(RecordArena &arena)
{
    // Uses arena storage when allocate returns any, else an ordinary heap record. Either way,
    // deleting through the unique_ptr goes through the destroying delete below.
    if (void *memory = arena.allocate(sizeof(TDaten)))
        return std::unique_ptr<TDaten>(::new (memory) TDaten(InArena{}));
    return std::make_unique<TDaten>(Unstamped{});
}

void *TDaten::operator new(std::size_t size)
{
    return ::operator new(size);
}

void TDaten::operator delete(TDaten *record, std::destroying_delete_t)
{
    // With a destroying delete, the language runs no destructor before this call.
    // RecordArena::destroy gets the record whole, with m_inArena read to say where its storage
    // came from.
    RecordArena::destroy(record, bool(record->m_inArena));
}

TText &TDaten::EnsureText()
{
    // The note is made on first use and given this record as its owner.
    if (!m_text) {
        m_text = std::make_unique<TText>();
        m_text->Owner = this;
    }
    return *m_text;
}

void TDaten::SetText(std::unique_ptr<TText> text)
{
    // Takes ownership and destroys any previous note; a null text removes the note.
    m_text = std::move(text);
    if (m_text)
        m_text->Owner = this;
}

void TDaten::Assign(const TDaten &source)
{
    // Copies the TDatenFelder part only; a source without a note leaves the target's note as it
    // was.
    static_cast<TDatenFelder &>(*this) = source;
    // A target without a note gets one rather than losing the source's text.
    if (source.m_text)
        EnsureText().Text = source.m_text->Text;
}

void LinkRecordAfter(PDaten a, PDaten b)
{
    // Links b after a in both the full list and the view. The former neighbours of a and b are not
    // updated.
    a->SetNext(b);
    a->SetNextInView(b);
    b->SetPrior(a);
    b->SetPriorInView(a);
}

bool TDaten::SaveToStream(QIODevice &stream, qint32 format) const
{
    ByteSink out;
    // The record is built in memory with the current key and written in one call; a short write
    // returns false. A format below 1 writes clipboard picture names.
    SaveToImage(out, format, Scrambler(CurrentScrambleKey(), true));
    const QByteArray bytes = out.take();
    return stream.write(bytes) == bytes.size();
}

bool TDaten::SkipInImage(ByteCursor &in, qint32 format)
{
    // The skipper never reads the fields, so one static empty record serves every call.
    static const TDatenFelder nothing;
    ImageSkipper skipper(in);
    recordStream(skipper, nothing, format);
    return in.ok();
}

void TDaten::SaveToImage(ByteSink &out, qint32 format, const Scrambler &encoder) const
{
    // Formats below 1 are the clipboard form, with bare picture names completed.
    ImageWriter writer(out, *this, encoder, format < 1);
    recordStream(writer, static_cast<const TDatenFelder &>(*this), format);
}

void TDaten::LoadFromStream(QIODevice &stream, qint32 format)
{
    // Returns nothing; after a failed read, the fields after it keep the values they held.
    StreamReader r(stream);
    DeviceReader reader(r, *this);
    recordStream(reader, static_cast<TDatenFelder &>(*this), format);
}

bool TDaten::LoadFromImage(ByteCursor &in, qint32 format, RecordTexts::Builder &texts, RecordArena *arena)
{
    // finish() runs only after the whole record has been read. On failure the collected texts
    // never replace the record's texts, though its fixed-size values may already be overwritten.
    texts.start();
    ImageReader reader(in, texts);
    recordStream(reader, static_cast<TDatenFelder &>(*this), format);
    if (!in.ok())
        return false;
    texts.finish(this->texts(), arena);
    return true;
}

void TDaten::LoadOldFromStream(QIODevice &stream)
{
    StreamReader r(stream);
    // The old layout is read field by field. skipStrings and skipDoubles step over values the
    // record does not keep, and fields the layout lacks keep what they held.
    qint32 ignoredInt = 0;

    r.readInt32(Kategorie);
    readStrings(r, *this, std::array{TF::Firma, TF::NummerPrae, TF::Nummer, TF::NummerSuff1, TF::Sammler});

    r.readInt32(Stueck);
    readString(r, *this, TF::Haendler);
    skipStrings(r, 3);
    readString(r, *this, TF::Beschreibung);
    readString(r, *this, TF::Art);
    skipStrings(r, 2);
    readString(r, *this, TF::ZKarosserie);

    r.readDouble(Preis);
    r.readDouble(Kaufpreis);
    r.readDouble(Kaufdatum);
    skipDoubles(r, 1);

    readString(r, *this, TF::LieferbarSeit);
    readString(r, *this, TF::LieferbarBis);
    skipStrings(r, 1);

    r.readDouble(ZLaenge);
    skipDoubles(r, 1);
    skipStrings(r, 2);
    readString(r, *this, TF::Aufbewahrungsort);
    skipStrings(r, 3);
    readString(r, *this, TF::Bild1);
    readString(r, *this, TF::Bild2);

    // The old flag word uses its own bits: 0x0001 is OVP, 0x0002 Gealtert and 0x0100 Lieferbar.
    // Every other flag keeps its value.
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
    readString(r, *this, TF::Seriennummer);
    skipStrings(r, 25);

    // Depends on the collection's FileVersion being set before this call. Only from version 250 on
    // is there one more block, which holds the creation and change times; with older files
    // Erstellt and Geaendert stay as they were.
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

    readStrings(r, *this, VehicleExtraStrings);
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

    void field(const QByteArray &caption, QByteArrayView value)
    {
        // Padding counts the bytes of the CP1252 caption plus its colon: "Art:" is 4 bytes, so 17
        // spaces follow. A label of 21 or more bytes gets no padding before the TAB.
        QByteArray label = caption + ':';
        if (label.size() < 21)
            label.append(QByteArray(21 - label.size(), ' '));
        m_lines.append(label + '\t' + value.toByteArray());
    }
    // Every overload ends in the byte form, converting QString captions and values to CP1252 on
    // the way.
    void field(const QString &caption, const QByteArray &value) { field(caption, QByteArrayView(value)); }
    void field(const QString &caption, QByteArrayView value) { field(Cp1252Codec::fromUnicode(caption), value); }
    void field(const QString &caption, const QString &value) { field(caption, Cp1252Codec::fromUnicode(value)); }
    void field(const QString &caption, const char *value) { field(caption, QByteArray(value)); }
    void flag(const QString &caption, quint8 value)
    {
        field(caption, value != 0 ? ProgramTexts::YesText : ProgramTexts::NoText);
    }

private:
    QList<QByteArray> &m_lines;
};

// In the program's date pattern, as the grid and the view show dates.
QString dateText(double dayNumber, bool withTime)
{
    // A record without a date shows "?" rather than a formatted day.
    if (dayNumber == DayNumbers::NoDate)
        return QStringLiteral("?");
    return withTime ? Formatting::dateAndTime(dayNumber) : Formatting::date(dayNumber);
}

void extraFields(TextLines &out, const TKategorie &category, bool trailer, const TDatenFelder &record)
{
    // Eleven extra texts, each shown only when its category switch is on. Switches count from
    // KZZusatz1 or KAZusatz1, captions from 1, and the record's texts from 0.
    const int first = trailer ? FieldSwitch::KAZusatz1 : FieldSwitch::KZZusatz1;
    for (int k = 1; k <= 11; ++k)
        if (category.Switch(first + k - 1))
            out.field(category.ExtraCaption(trailer, k), trailer ? record.AZusatz(k - 1) : record.ZZusatz(k - 1));
}

} // namespace

void TDaten::ExportText(QList<QByteArray> &lines, const TKategorie &category) const
{
    using namespace ProgramTexts;
    TextLines out(lines);

    out.raw(Beschreibung().toByteArray() + " (" + category.Name + ")");
    out.empty(2);
    out.field(u"Inventarnummer"_qs, Inventarnr());
    // The long maker name, unless it is empty after trimming; then the short one.
    out.field(u"Firma"_qs, WindowsTrimmed(FirmaLang()).isEmpty() ? Firma() : FirmaLang());
    out.field(u"Katalognummer"_qs, ArticleTexts::CatalogueNumber(*this));
    out.field(u"Sammelnummer"_qs, ArticleTexts::CollectorNumber(*this));
    out.field(u"Anzahl"_qs, QByteArray::number(Stueck));
    out.field(u"Maßstab"_qs, Massstab());
    out.field(u"Einzelpreis"_qs, Formatting::money(Preis));
    // Totals multiply by the count: 3 pieces at 12.50 give 37.50.
    out.field(u"Gesamtpreis"_qs, Formatting::money(Stueck * Preis));
    out.field(u"Kaufpreis"_qs, Formatting::money(Kaufpreis));
    out.field(u"Gesamtkaufpreis"_qs, Formatting::money(Stueck * Kaufpreis));
    out.field(u"Schätzwert"_qs, Formatting::money(Schaetzwert));
    out.field(u"Gesamtschätzwert"_qs, Formatting::money(Stueck * Schaetzwert));
    // The gain of the current price over the purchase price, in percent: price 15 and purchase 12
    // give 25, with two decimals. Without a purchase price, "./." is shown.
    out.field(u"Wertsteigerung"_qs, Kaufpreis > 0
                  ? Formatting::number((Preis - Kaufpreis) / Kaufpreis * 100, 2) + QStringLiteral(" %")
                  : QStringLiteral("./."));
    out.field(u"Kaufdatum"_qs, dateText(Kaufdatum, false));
    out.flag(u"Bausatz"_qs, Bausatz);
    out.field(u"Händler"_qs, Haendler());
    out.field(u"Hersteller"_qs, Hersteller());
    out.field(u"Modell"_qs, Modell());
    out.field(u"Art"_qs, Art());
    out.field(u"Ausführung"_qs, Ausfuehrung());
    out.field(u"Seriennummer"_qs, Seriennummer());
    out.flag(u"Originalverpackung"_qs, OVP);
    out.flag(u"Modell gealtert"_qs, Gealtert);
    out.field(u"Aufbewahrungsort"_qs, Aufbewahrungsort());
    out.field(u"Gesamtlänge Modell"_qs, ArticleTexts::Length(ZLaenge + ALaenge));
    out.field(u"Modellzustand"_qs, ArticleTexts::Condition(Zustand));
    out.field(u"Lieferbar seit"_qs, LieferbarSeit());
    // A model that is still available shows "Noch lieferbar" instead of its end date.
    out.field(u"Lieferbar bis"_qs, Lieferbar != 0 ? QByteArray("Noch lieferbar") : LieferbarBis());
    out.field(u"Modell angelegt"_qs, dateText(Erstellt, true));
    out.field(u"Letzte Änderung"_qs, dateText(Geaendert, true));
    out.field(u"Verpackung"_qs, Verpackung());
    out.field(u"Umfang"_qs, ArticleTexts::Scope(Modellumfang));

    out.empty(2);
    out.heading(u"Daten für das Fahrzeug/die Zugmaschine:"_qs);
    out.empty();
    out.field(u"Achsart"_qs, ZAchsart());
    out.field(u"Raddurchmesser"_qs, ZRaddurchmesser());
    out.field(u"Bemalung"_qs, ZBemalung());
    out.field(u"Farbe Chassis"_qs, ZChassis());
    out.field(u"Farbe Karosserie"_qs, ZKarosserie());
    // With the roof flag set, the roof takes the body's colour and the stored roof colour is not
    // shown.
    out.field(u"Farbe Dach"_qs, ZDachKarosserie != 0 ? ZKarosserie() : ZDach());
    out.field(u"Farbe Felgen"_qs, ZFelgen());
    out.field(u"Einrichtung"_qs, ZEinrichtung());
    // Tints and colour reversals count only where the category shows those fields.
    out.field(u"Farbbesonderheiten"_qs,
              ArticleTexts::ColourSpecials(ZToenungen != 0 && category.Switch(FieldSwitch::KZToenungen),
                             ZFarbumkehrungen != 0 && category.Switch(FieldSwitch::KZFarbumkehrungen)));
    out.field(u"Länge"_qs, ArticleTexts::Length(ZLaenge));
    out.field(u"Lenkrad"_qs, ZLenkrad());
    out.field(u"Spiegel"_qs, ZSpiegel());
    out.field(u"Sattelpfanne"_qs, ZSattelpfanne());
    out.field(u"Zughaken"_qs, ZZughaken());
    out.flag(u"Schlepploch"_qs, ZSchlepploch);
    out.field(u"Unterfahrschutz"_qs, ArticleTexts::UnderrunGuard(ZUnterfahrHeck != 0, ZUnterfahrSeite != 0));
    out.field(u"Prägeart"_qs, ZPraegeart());
    out.field(u"Prägung"_qs, ZPraegung());
    extraFields(out, category, false, *this);
    out.flag(u"Motorisiert"_qs, ZMotorisiert);

    out.empty(2);
    out.heading(u"Daten für den Anhänger/den Auflieger:"_qs);
    out.empty();
    out.field(u"Achsart"_qs, AAchsart());
    out.field(u"Raddurchmesser"_qs, ARaddurchmesser());
    out.field(u"Bemalung"_qs, ABemalung());
    out.field(u"Farbe Chassis"_qs, AChassis());
    out.field(u"Farbe Karosserie"_qs, AKarosserie());
    out.field(u"Farbe Dach"_qs, ADachKarosserie != 0 ? AKarosserie() : ADach());
    out.field(u"Farbe Felgen"_qs, AFelgen());
    out.field(u"Einrichtung"_qs, AEinrichtung());
    out.field(u"Farbbesonderheiten"_qs,
              ArticleTexts::ColourSpecials(AToenungen != 0 && category.Switch(FieldSwitch::KAToenungen),
                             AFarbumkehrungen != 0 && category.Switch(FieldSwitch::KAFarbumkehrung)));
    out.field(u"Länge"_qs, ArticleTexts::Length(ALaenge));
    out.field(u"Königsbolzen"_qs, AKoenigsbolzen());
    out.field(u"Unterfahrschutz"_qs, ArticleTexts::UnderrunGuard(AUnterfahrHeck != 0, AUnterfahrSeite != 0));
    out.field(u"Prägeart"_qs, APraegeart());
    out.field(u"Prägung"_qs, APraegung());
    extraFields(out, category, true, *this);

    out.field(u"Stichwörter"_qs, Stichwoerter());
    out.empty(2);
    // Every record of an open collection has a note; a lone record gives an
    // empty last line.
    out.raw(m_text ? m_text->Text : QByteArray());
}
