#include "DataFile.h"

#include "CollectionCurrency.h"
#include "CollectionState.h"
#include "DataFileHost.h"
#include "DeviceWindow.h"
#include "FilePassword.h"
#include "PasswordBlock.h"
#include "RecordBlockReader.h"
#include "Scrambling.h"
#include "StreamReader.h"
#include "TText.h"

#include <QBuffer>

#include <algorithm>

namespace {

struct MagicInfo
{
    const char *magic;
    quint16 version;
    bool isTemplate;
};

constexpr MagicInfo kMagics[] = {
    {DataFileMagic::Data120, FileFormat::Current, false},
    {DataFileMagic::Template120, FileFormat::Current, true},
    {DataFileMagic::Data100, FileFormat::Older, false},
    {DataFileMagic::Template100, FileFormat::Older, true},
    {DataFileMagic::Data90, FileFormat::Oldest, false},
};

// Everything read from the file, held apart until the whole file was read.
struct Staging
{
    QByteArray currency;
    qint32 queryMode = 3;
    DataFileViewState view;
    std::vector<std::unique_ptr<TKategorie>> categories;
    std::vector<std::unique_ptr<TDaten>> records;  // read whole, in file order
    qint32 storedCount = -1;
    int recordsBegun = 0;
    bool whole = false;   // read up to the last note
    bool atEnd = false;   // and nothing follows it
};

enum class CategoryStart { Detect, None };

// A collection without categories stores MarkerEnd alone where the first
// category would start. A category starts with its highest cell index,
// which begins with FF FF only as -1 (FF FF FF FF, a category without
// columns); anything else behind FF FF cannot start a category.
CategoryStart detectCategoryStart(QIODevice &device, bool &ambiguous)
{
    char bytes[4];
    const qint64 n = device.peek(bytes, 4);
    ambiguous = false;
    if (n < 2 || quint8(bytes[0]) != 0xFF || quint8(bytes[1]) != 0xFF)
        return CategoryStart::Detect;
    if (n == 4 && quint8(bytes[2]) == 0xFF && quint8(bytes[3]) == 0xFF) {
        ambiguous = true;
        return CategoryStart::Detect;
    }
    return CategoryStart::None;
}

bool readCategories(StreamReader &in, Staging &staging, bool renameHouses, CategoryStart start,
                    bool &ambiguous)
{
    if (start == CategoryStart::Detect)
        start = detectCategoryStart(in.device(), ambiguous);
    if (start == CategoryStart::None) {
        quint16 marker = 0;
        return in.readUInt16(marker) && marker == MarkerEnd;
    }
    for (;;) {
        auto category = std::make_unique<TKategorie>();
        if (!category->LoadFromStream(in))
            return false;
        if (renameHouses && category->Name == QByteArray("H\xE4user")) {
            category->Name = QByteArray("Geb\xE4ude");
            category->Kurzname = QByteArray("Geb");
        }
        staging.categories.push_back(std::move(category));
        // Only MarkerNext announces another category; the writer ends the
        // list with MarkerEnd, and any other value ends it just the same.
        quint16 marker = 0;
        if (!in.readUInt16(marker))
            return false;
        if (marker != MarkerNext)
            return true;
    }
}

bool readViewSettings(StreamReader &in, Staging &staging)
{
    DataFileViewState &view = staging.view;
    qint32 current = 0;
    if (!in.readInt32(current) || !in.readByte(view.LayoutQuestionAnswered))
        return false;
    view.CurrentCategory = current < 0 ? ViewAllArticles : current;
    for (qint32 &code : view.SortCodes) {
        if (!in.readInt32(code))
            return false;
    }
    view.StandardSort = std::all_of(view.SortCodes.begin(), view.SortCodes.end(),
                                    [](qint32 c) { return c == SortLevelEmpty; }) ? 1 : 0;
    return true;
}

// Rows 4 to 12 go through the stream readers of the layout and the
// categories; the records and notes, nearly all of the file, are parsed in
// place from large blocks of it, on a few threads.
void readBody(QIODevice &device, Staging &staging, const MagicInfo &magic, const Scrambler &decoder, DataFileHost &host,
              CategoryStart categoryStart, bool &ambiguous)
{
    StreamReader in(device);
    QByteArray currency;
    if (!in.readString(currency))
        return;
    staging.currency = StoredCurrency(currency);

    if (!in.readInt32(staging.queryMode) || !in.readInt32(staging.storedCount))
        return;
    // The count serves the progress display only; keep it within what the
    // file could hold so the maximum cannot overflow.
    const qint64 plausible = std::clamp<qint64>(staging.storedCount, 0, std::min<qint64>(in.bytesLeft(), 1 << 28));
    host.SetProgressText(QStringLiteral("Lade Daten. Fertig:"));
    host.SetProgressMax(static_cast<qint32>(2 * plausible + 3));
    host.SetProgress(1);

    staging.view.HighestInventoryNumber = 0;
    if (magic.version >= FileFormat::Current && !in.readInt32(staging.view.HighestInventoryNumber))
        return;
    if (!LoadLayoutForward(in, staging.view.DefaultLayout))
        return;

    if (!readCategories(in, staging, magic.version == FileFormat::Oldest, categoryStart, ambiguous))
        return;
    host.StepProgress();
    if (!readViewSettings(in, staging))
        return;

    DeviceWindow rest(device);
    RecordBlockReader::Result read = RecordBlockReader::read(rest, magic.version, decoder, staging.storedCount, host);
    staging.records = std::move(read.records);
    staging.recordsBegun = read.recordsBegun;
    if (magic.version < FileFormat::Current)
        staging.view.HighestInventoryNumber = qint32(staging.records.size());
    staging.whole = read.recordsWhole && read.notesWhole;
    staging.atEnd = staging.whole && rest.atEnd();
}

void commit(Staging &staging, DataFileHost &host)
{
    CollectionState &state = collection();
    state.ClearRecords();
    state.Categories = std::move(staging.categories);
    state.Currency = staging.currency;
    state.QueryMode = staging.queryMode;
    state.AppendLinkedRecords(std::move(staging.records));

    DataFileViewState &view = host.ViewState();
    view.CurrentCategory = staging.view.CurrentCategory;
    view.DefaultLayout = std::move(staging.view.DefaultLayout);
    view.LayoutQuestionAnswered = staging.view.LayoutQuestionAnswered;
    view.SortCodes = staging.view.SortCodes;
    view.StandardSort = staging.view.StandardSort;
    view.HighestInventoryNumber = staging.view.HighestInventoryNumber;
}

// Of two readings of an ambiguous start, the whole one that ends with the
// file wins; of two damaged ones, the one that read more articles.
bool prefers(const Staging &other, const Staging &first)
{
    if (other.whole)
        return other.atEnd || !first.whole;
    return !first.whole && other.records.size() > first.records.size();
}

} // namespace

DataFileReadResult ReadDataFile(const QByteArray &image, DataFileHost &host, const DamagedFileOffer &offer)
{
    QBuffer device;
    device.setData(image);
    device.open(QIODevice::ReadOnly);
    return ReadDataFile(device, host, offer);
}

DataFileReadResult ReadDataFile(QIODevice &device, DataFileHost &host, const DamagedFileOffer &offer)
{
    CollectionState &state = collection();
    const quint16 previousVersion = state.FileVersion;
    DataFileReadResult result;
    StreamReader in(device);

    const auto failed = [&](DataFileReadStatus status) {
        state.FileVersion = previousVersion;
        state.FilePassword.clear();
        state.PasswordKind = PasswordKinds::None;
        SetKey(0);
        result.status = status;
        return result;
    };

    QByteArray magicBytes;
    const MagicInfo *magic = nullptr;
    if (in.readRaw(DataFileMagic::Size, magicBytes)) {
        for (const MagicInfo &m : kMagics) {
            if (magicBytes == QByteArray(m.magic, DataFileMagic::Size))
                magic = &m;
        }
    }
    if (!magic)
        return failed(DataFileReadStatus::NotADataFile);
    result.isTemplate = magic->isTemplate;
    // The category and record streams consult the version while reading.
    state.FileVersion = magic->version;

    // The password belongs to the file being read, never to the one before.
    state.FilePassword.clear();
    quint16 kind = 0;
    if (!in.readUInt16(kind))
        return failed(DataFileReadStatus::Damaged);
    switch (CheckPasswordBlock(in, kind, host)) {
    case PasswordCheck::Passed:
        break;
    case PasswordCheck::Failed:
        return failed(DataFileReadStatus::PasswordRefused);
    case PasswordCheck::Damaged:
        return failed(DataFileReadStatus::Damaged);
    }
    const QByteArray password = state.FilePassword;
    const Scrambler decoder = Scrambler::TextReader(CurrentScrambleKey());

    const qint64 bodyStart = device.pos();
    Staging staging;
    bool ambiguous = false;
    readBody(device, staging, *magic, decoder, host, CategoryStart::Detect, ambiguous);
    // A category without columns starts like the end marker of a collection
    // without categories followed by the view "all articles". The first
    // reading took it for a category; unless that reading left no bytes
    // over, the other one decides: a file ends with its last note.
    if (ambiguous && !staging.atEnd && !device.isSequential() && device.seek(bodyStart)) {
        Staging other;
        readBody(device, other, *magic, decoder, host, CategoryStart::None, ambiguous);
        if (prefers(other, staging))
            staging = std::move(other);
    }

    if (!staging.whole) {
        result.articlesRead = int(staging.records.size());
        result.articlesHeld = std::max(staging.storedCount, staging.recordsBegun);
        if (staging.records.empty() || !offer || !offer(result.articlesRead, result.articlesHeld))
            return failed(DataFileReadStatus::Damaged);
    }

    SetFilePassword(password, &host);
    commit(staging, host);
    result.status = staging.whole ? DataFileReadStatus::Loaded : DataFileReadStatus::Recovered;
    return result;
}
