#include "DataFile.h"

#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DataFileHost.h"
#include "FilePassword.h"
#include "PasswordBlock.h"
#include "RegionalSettings.h"
#include "Scrambling.h"
#include "StreamReader.h"
#include "TText.h"

#include <QtEndian>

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
    std::vector<std::unique_ptr<TDaten>> records;
};

QByteArray systemCurrency()
{
    return Cp1252Codec::fromUnicode(RegionalSettings::current().currencySymbol).left(4);
}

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
        quint16 marker = 0;
        if (!in.readUInt16(marker))
            return false;
        if (marker == MarkerEnd)
            return true;
        if (marker != MarkerNext)
            return false;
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

bool readRecords(StreamReader &in, Staging &staging, quint16 version, DataFileHost &host)
{
    quint16 marker = 0;
    if (!in.readUInt16(marker))
        return false;
    while (marker == MarkerNext) {
        host.StepProgress();
        auto record = std::make_unique<TDaten>();
        // The record reader takes what the file gives; a file that ended
        // inside the record shows at the marker behind it.
        record->LoadFromStream(in.device(), version);
        if (version < FileFormat::Current) {
            ++staging.view.HighestInventoryNumber;
            record->SetInventarnr(QByteArray::number(staging.view.HighestInventoryNumber));
        }
        staging.records.push_back(std::move(record));
        if (!in.readUInt16(marker))
            return false;
    }
    return marker == MarkerEnd;
}

bool readNotes(StreamReader &in, Staging &staging, DataFileHost &host)
{
    for (auto &record : staging.records) {
        host.StepProgress();
        char countBytes[4];
        if (in.device().peek(countBytes, 4) != 4)
            return false;
        const qint32 count = qFromLittleEndian<qint32>(countBytes);
        if (count < 0 || count > in.bytesLeft() - 4)
            return false;
        record->EnsureText().LoadFromStream(in.device());
    }
    return true;
}

// Rows 4 to 14 of the file, behind the password block.
bool readBody(StreamReader &in, Staging &staging, const MagicInfo &magic, DataFileHost &host,
              CategoryStart categoryStart, bool &ambiguous)
{
    QByteArray currency;
    if (!in.readString(currency))
        return false;
    staging.currency = currency.left(4);
    if (staging.currency == "?")
        staging.currency = systemCurrency();

    qint32 count = 0;
    if (!in.readInt32(staging.queryMode) || !in.readInt32(count))
        return false;
    // The count serves the progress display only; keep it within what the
    // file could hold so the maximum cannot overflow.
    const qint64 plausible = std::clamp<qint64>(count, 0, std::min<qint64>(in.bytesLeft(), 1 << 28));
    host.SetProgressText(QStringLiteral("Lade Daten. Fertig:"));
    host.SetProgressMax(static_cast<qint32>(2 * plausible + 3));
    host.SetProgress(1);

    staging.view.HighestInventoryNumber = 0;
    if (magic.version >= FileFormat::Current && !in.readInt32(staging.view.HighestInventoryNumber))
        return false;
    if (!LoadLayoutForward(in, staging.view.DefaultLayout))
        return false;

    if (!readCategories(in, staging, magic.version == FileFormat::Oldest, categoryStart, ambiguous))
        return false;
    host.StepProgress();

    return readViewSettings(in, staging) && readRecords(in, staging, magic.version, host)
        && readNotes(in, staging, host);
}

void commit(Staging &staging, DataFileHost &host)
{
    CollectionState &state = collection();
    state.ClearRecords();
    state.Categories = std::move(staging.categories);
    state.Currency = staging.currency;
    state.QueryMode = staging.queryMode;
    for (auto &record : staging.records)
        state.AppendRecord(std::move(record));

    DataFileViewState &view = host.ViewState();
    view.CurrentCategory = staging.view.CurrentCategory;
    view.DefaultLayout = std::move(staging.view.DefaultLayout);
    view.LayoutQuestionAnswered = staging.view.LayoutQuestionAnswered;
    view.SortCodes = staging.view.SortCodes;
    view.StandardSort = staging.view.StandardSort;
    view.HighestInventoryNumber = staging.view.HighestInventoryNumber;
}

} // namespace

DataFileReadResult ReadDataFile(QIODevice &device, DataFileHost &host)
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

    const qint64 bodyStart = device.pos();
    Staging staging;
    bool ambiguous = false;
    bool ok = readBody(in, staging, *magic, host, CategoryStart::Detect, ambiguous);
    // A category without columns starts like the end marker of a collection
    // without categories followed by the view "all articles". The first
    // reading took it for a category; unless that reading failed or left
    // bytes over, the other one decides: a file ends with its last note.
    if (ambiguous && !(ok && device.atEnd()) && !device.isSequential() && device.seek(bodyStart)) {
        StreamReader retry(device);
        Staging other;
        if (readBody(retry, other, *magic, host, CategoryStart::None, ambiguous) && (device.atEnd() || !ok)) {
            staging = std::move(other);
            ok = true;
        }
    }
    if (!ok)
        return failed(DataFileReadStatus::Damaged);

    SetFilePassword(password, &host);
    commit(staging, host);
    result.status = DataFileReadStatus::Loaded;
    return result;
}
