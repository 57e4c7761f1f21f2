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
#include <utility>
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
// in one write, small enough that the first is ready at once. Articles with
// long texts or notes end a chunk early, so that the few chunks a save holds
// at a time stay small whatever the articles hold.
constexpr int kRecordsPerChunk = 2048;
constexpr qsizetype kChunkBytes = 2 * 1024 * 1024;
// Bytes of an article beyond its texts, at most: a count per text, the
// numbers, the flag word and the marker.
constexpr qsizetype kRecordOverhead = 4 * TextFieldCount + 128;

// How `count` items fall into chunks: chunk c holds the items from
// starts[c] to starts[c + 1], at most kRecordsPerChunk of them and, but for
// a single larger item, about kChunkBytes by bytesOf(item), which is at
// least what the item takes; bytes[c] is the chunk's sum of it.
struct ChunkPlan
{
    std::vector<qint32> starts{0};
    std::vector<qsizetype> bytes;

    int size() const { return int(bytes.size()); }
};

template <class BytesOf>
ChunkPlan planChunks(qint32 count, const BytesOf &bytesOf)
{
    ChunkPlan plan;
    qsizetype bytes = 0;
    for (qint32 i = 0; i < count; ++i) {
        const qsizetype item = bytesOf(i);
        if (i - plan.starts.back() == kRecordsPerChunk || (bytes > 0 && bytes + item > kChunkBytes)) {
            plan.starts.push_back(i);
            plan.bytes.push_back(bytes);
            bytes = 0;
        }
        bytes += item;
    }
    if (count > 0) {
        plan.starts.push_back(count);
        plan.bytes.push_back(bytes);
    }
    return plan;
}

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
    const ChunkPlan recordPlan =
        planChunks(count, [&](qint32 i) { return records[size_t(i)]->texts().totalSize() + kRecordOverhead; });
    const ChunkPlan notePlan =
        planChunks(count, [&](qint32 i) { return records[size_t(i)]->Text()->Text.size() + qsizetype(4); });
    // The record chunks come first, then the note chunks.
    const int chunks = recordPlan.size() + notePlan.size();
    const auto planOf = [&](int chunk) {
        return chunk < recordPlan.size() ? std::pair(&recordPlan, size_t(chunk))
                                         : std::pair(&notePlan, size_t(chunk - recordPlan.size()));
    };
    const auto build = [&](int chunk) {
        const auto [plan, at] = planOf(chunk);
        const bool notes = plan == &notePlan;
        ByteSink out(plan->bytes[at]);
        for (qint32 i = plan->starts[at]; i < plan->starts[at + 1]; ++i) {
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
        const auto [plan, at] = planOf(chunk);
        for (qint32 i = plan->starts[at]; i < plan->starts[at + 1]; ++i)
            host.StepProgress();
        return true;
    };
    return OrderedChunks::run(chunks, OrderedChunks::threadsFor(chunks), build, consume);
}
