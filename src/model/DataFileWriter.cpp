#include "DataFile.h"

#include "ByteSink.h"
#include "CollectionState.h"
#include "DataFileHost.h"
#include "OrderedChunks.h"
#include "Scrambling.h"
#include "StreamWriter.h"
#include "TText.h"

#include <QBuffer>

#include <algorithm>
#include <vector>

namespace {

// The password block: the check copy is the password scrambled under its
// own key. From here on every string uses that key.
void writePasswordBlock(StreamWriter &out, quint16 kind, const QByteArray &password)
{
    out.writeUInt16(kind);
    if (kind == PasswordKinds::None) {
        SetKey(0);
        return;
    }
    const int key = SetPassword(password);
    const QByteArray copy = EncodeString(password);
    if (kind == PasswordKinds::Older) {
        out.writeInt32(static_cast<qint32>(copy.size()));
        out.writeInt32(key);
    }
    out.writeRaw(copy);
}

void writeCategories(StreamWriter &out, const CollectionState &state)
{
    bool first = true;
    for (const auto &category : state.Categories) {
        if (!first)
            out.writeUInt16(MarkerNext);
        first = false;
        category->SaveToStream(out);
    }
    out.writeUInt16(MarkerEnd);
}

// Rows 1 to 12: everything before the records.
QByteArray headImage(const CollectionState &state, const DataFileViewState &view, DataFileKind kind,
                     qint32 recordCount)
{
    QBuffer head;
    head.open(QIODevice::WriteOnly);
    StreamWriter out(head);
    const bool current = state.FileVersion >= FileFormat::Current;
    const bool isTemplate = kind == DataFileKind::Template;
    const char *magic = current ? (isTemplate ? DataFileMagic::Template120 : DataFileMagic::Data120)
                                : (isTemplate ? DataFileMagic::Template100 : DataFileMagic::Data100);
    out.writeRaw(QByteArray(magic, DataFileMagic::Size));

    // A kind without a password would lock the file for good: every typed
    // password would fail the check against an empty copy.
    quint16 passwordKind = state.PasswordKind;
    if (state.FilePassword.isEmpty())
        passwordKind = PasswordKinds::None;
    writePasswordBlock(out, passwordKind, state.FilePassword);

    out.writeString(state.Currency);
    out.writeInt32(state.QueryMode);
    out.writeInt32(recordCount);
    if (current)
        out.writeInt32(view.HighestInventoryNumber);

    SaveLayoutForward(out, view.DefaultLayout);
    writeCategories(out, state);

    out.writeInt32(view.CurrentCategory == ViewAllArticles ? -1 : view.CurrentCategory);
    out.writeByte(view.LayoutQuestionAnswered);
    for (qint32 code : view.SortCodes)
        out.writeInt32(code);
    out.writeUInt16(recordCount == 0 ? MarkerEnd : MarkerNext);
    return head.data();
}

// A chunk's worth of articles: large enough that a chunk goes to the disk
// in one write, small enough that the first is ready at once.
constexpr int kRecordsPerChunk = 2048;

} // namespace

bool WriteDataFile(QIODevice &device, DataFileHost &host, DataFileKind kind)
{
    CollectionState &state = collection();
    std::vector<PDaten> records;
    records.reserve(size_t(state.RecordCount()));
    for (PDaten p = state.RecordListHead; p; p = p->GetNext()) {
        p->EnsureText();
        records.push_back(p);
    }
    const qint32 count = qint32(records.size());

    const QByteArray head = headImage(state, host.ViewState(), kind, count);
    host.StepProgress();
    if (device.write(head) != head.size())
        return false;

    // The records, then the notes in the same order; the articles are
    // independent, so ranges of them are put together side by side.
    const Scrambler encoder(CurrentScrambleKey(), true);
    const qint32 format = state.FileVersion;
    const int ranges = (count + kRecordsPerChunk - 1) / kRecordsPerChunk;
    // Chunk c < ranges holds the records of range c, chunk ranges + c their notes.
    const auto firstOf = [ranges](int chunk) { return (chunk % ranges) * kRecordsPerChunk; };
    const auto endOf = [count, &firstOf](int chunk) { return std::min(count, firstOf(chunk) + kRecordsPerChunk); };
    const auto build = [&](int chunk) {
        const bool notes = chunk >= ranges;
        ByteSink out;
        for (qint32 i = firstOf(chunk); i < endOf(chunk); ++i) {
            const TDaten &record = *records[size_t(i)];
            if (notes) {
                out.writeString(record.Text()->Text, encoder);
            } else {
                record.SaveToImage(out, format, encoder);
                out.writeUInt16(i + 1 < count ? MarkerNext : MarkerEnd);
            }
        }
        return out.take();
    };
    const auto consume = [&](int chunk, QByteArray bytes) {
        if (device.write(bytes) != bytes.size())
            return false;
        for (qint32 i = firstOf(chunk); i < endOf(chunk); ++i)
            host.StepProgress();
        return true;
    };
    return OrderedChunks::run(2 * ranges, OrderedChunks::threadsFor(2 * ranges), build, consume);
}
