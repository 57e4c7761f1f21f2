#include "RecordBlockReader.h"

#include "ByteCursor.h"
#include "CollectionState.h"
#include "DataFileHost.h"
#include "DeviceWindow.h"
#include "RecordArena.h"
#include "RecordTexts.h"
#include "Scrambling.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace {

// Below this the threads would cost more than they save.
constexpr qint64 kParallelFrom = qint64(512) << 10;
constexpr unsigned kMostWorkers = 3;  // beside the reading thread; the machine is shared
constexpr size_t kRecordsPerStretch = 1024;
constexpr size_t kNotesPerStretch = 4096;

// Records or notes lying in one block, found by the reading thread.
struct Stretch
{
    QByteArray block;               // held, so that its bytes stay
    std::vector<qsizetype> starts;  // of each item in the block, in file order
    size_t first = 0;               // the file's number of the first item
    std::vector<std::unique_ptr<TDaten>> records;  // what a stretch of records made
};

// What one thread needs to build articles.
struct Builders
{
    explicit Builders(const Scrambler &decoder) : texts(decoder) {}

    RecordArena arena;
    RecordTexts::Builder texts;
};

// A few threads, each with its builders, running the jobs posted to them;
// without threads the posting thread runs each job at once.
class Crew
{
public:
    using Job = std::function<void(Builders &)>;

    Crew(int threads, const Scrambler &decoder) : m_own(decoder)
    {
        for (int i = 0; i < threads; ++i)
            m_builders.push_back(std::make_unique<Builders>(decoder));
        for (auto &builders : m_builders)
            m_threads.emplace_back([this, &builders] { work(*builders); });
    }
    ~Crew()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        for (std::thread &thread : m_threads)
            thread.join();
    }
    Crew(const Crew &) = delete;
    Crew &operator=(const Crew &) = delete;

    void post(Job job)
    {
        if (m_threads.empty()) {
            job(m_own);
            return;
        }
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_jobs.push_back(std::move(job));
        }
        m_changed.notify_one();
    }
    // Waits for every job posted; a job's exception comes out here.
    void finish()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return (m_jobs.empty() && m_busy == 0) || m_error; });
        if (m_error)
            std::rethrow_exception(m_error);
    }

private:
    void work(Builders &builders)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_stop)
                return;
            Job job = std::move(m_jobs.front());
            m_jobs.pop_front();
            ++m_busy;
            lock.unlock();
            try {
                job(builders);
            } catch (...) {
                lock.lock();
                if (!m_error)
                    m_error = std::current_exception();
                lock.unlock();
            }
            lock.lock();
            --m_busy;
            m_changed.notify_all();
        }
    }

    Builders m_own;
    std::vector<std::unique_ptr<Builders>> m_builders;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    int m_busy = 0;
    bool m_stop = false;
    std::exception_ptr m_error;
    std::vector<std::thread> m_threads;
};

int workersFor(const DeviceWindow &in)
{
    if (in.bytesLeft() < kParallelFrom)
        return 0;
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    return int(std::min(kMostWorkers, cores - 1));
}

bool readMarker(ByteCursor &in, quint16 &marker)
{
    return in.readUInt16(marker) && (marker == MarkerNext || marker == MarkerEnd);
}

// The reading thread's side: items found whole are gathered into stretches
// of one block each, and a full stretch goes to the crew.
class Stretches
{
public:
    // The stretches go into `all`, which outlives the crew working on them.
    Stretches(DeviceWindow &in, std::deque<Stretch> &all, size_t perStretch, std::function<void(Stretch &)> post)
        : m_in(in), m_all(all), m_perStretch(perStretch), m_post(std::move(post))
    {
    }

    // Finds the next item with parse(ByteCursor &); false when it is not
    // all there.
    template<typename Parse>
    bool next(Parse parse)
    {
        qsizetype start = 0;
        if (!m_in.readWhole([&](ByteCursor &c) {
                start = m_in.offset();
                return parse(c);
            }))
            return false;
        if (!m_open || m_open->block.constData() != m_in.block().constData() || m_open->starts.size() >= m_perStretch) {
            post();
            m_all.emplace_back();
            m_open = &m_all.back();
            m_open->block = m_in.block();
            m_open->first = m_count;
        }
        m_open->starts.push_back(start);
        ++m_count;
        return true;
    }
    void post()
    {
        if (m_open)
            m_post(*m_open);
        m_open = nullptr;
    }
private:
    DeviceWindow &m_in;
    std::deque<Stretch> &m_all;
    size_t m_perStretch;
    std::function<void(Stretch &)> m_post;
    Stretch *m_open = nullptr;
    size_t m_count = 0;
};

void buildRecords(Stretch &stretch, quint16 version, Builders &b, DeviceWindow &window)
{
    stretch.records.reserve(stretch.starts.size());
    for (size_t i = 0; i < stretch.starts.size(); ++i) {
        ByteCursor in(QByteArrayView(stretch.block).sliced(stretch.starts[i]));
        auto record = TDaten::CreateIn(b.arena);
        // The reading thread stepped over it with the same checks.
        const bool whole = record->LoadFromImage(in, version, b.texts, &b.arena);
        Q_ASSERT(whole);
        Q_UNUSED(whole);
        if (version < FileFormat::Current)
            record->SetInventarnr(QByteArray::number(qulonglong(stretch.first + i + 1)));
        record->SetText(TText::CreateIn(b.arena));
        if (!stretch.records.empty())
            LinkRecordAfter(stretch.records.back().get(), record.get());
        stretch.records.push_back(std::move(record));
    }
    // Done with it: the memory serves the blocks still to come.
    window.giveBack(std::exchange(stretch.block, QByteArray()));
}

void buildNotes(Stretch &stretch, const std::vector<std::unique_ptr<TDaten>> &records, const Scrambler &decoder,
                DeviceWindow &window)
{
    for (size_t i = 0; i < stretch.starts.size(); ++i) {
        ByteCursor in(QByteArrayView(stretch.block).sliced(stretch.starts[i]));
        const char *bytes = nullptr;
        qint32 size = 0;
        if (!in.readString(bytes, size) || size == 0)
            continue;
        QByteArray &text = records[stretch.first + i]->Text()->Text;
        text = QByteArray(size, Qt::Uninitialized);
        decoder.apply(bytes, size, text.data());
    }
    window.giveBack(std::exchange(stretch.block, QByteArray()));
}

} // namespace

RecordBlockReader::Result RecordBlockReader::read(DeviceWindow &in, quint16 version, const Scrambler &decoder,
                                                  qint64 expectedRecords, DataFileHost &host)
{
    Result result;
    // A record takes far more than 64 bytes; the stored count is only a hint.
    result.records.reserve(size_t(std::clamp<qint64>(expectedRecords, 0, in.bytesLeft() / 64)));
    std::deque<Stretch> recordStretches;
    std::deque<Stretch> noteStretches;
    Crew crew(workersFor(in), decoder);

    // A record counts when it was found whole and a valid marker follows
    // it: a damaged count inside it throws everything behind it off, which
    // shows at the marker at the latest.
    quint16 marker = 0;
    result.recordsWhole = in.readWhole([&](ByteCursor &c) { return readMarker(c, marker); });
    Stretches records(in, recordStretches, kRecordsPerStretch, [&crew, &in, version](Stretch &s) {
        crew.post([&s, &in, version](Builders &b) { buildRecords(s, version, b, in); });
    });
    while (result.recordsWhole && marker == MarkerNext) {
        host.StepProgress();
        ++result.recordsBegun;
        result.recordsWhole = records.next(
            [&](ByteCursor &c) { return TDaten::SkipInImage(c, version) && readMarker(c, marker); });
    }
    records.post();
    crew.finish();

    for (Stretch &stretch : recordStretches) {
        if (!result.records.empty() && !stretch.records.empty())
            LinkRecordAfter(result.records.back().get(), stretch.records.front().get());
        for (auto &record : stretch.records)
            result.records.push_back(std::move(record));
    }
    recordStretches.clear();

    // Without the end of the records the notes cannot be found.
    result.notesWhole = result.recordsWhole;
    Stretches notes(in, noteStretches, kNotesPerStretch, [&crew, &in, &result, &decoder](Stretch &s) {
        crew.post([&s, &in, &result, &decoder](Builders &) { buildNotes(s, result.records, decoder, in); });
    });
    for (size_t i = 0; result.notesWhole && i < result.records.size(); ++i) {
        const char *bytes = nullptr;
        qint32 size = 0;
        result.notesWhole = notes.next([&](ByteCursor &c) { return c.readString(bytes, size); });
        if (result.notesWhole)
            host.StepProgress();
    }
    notes.post();
    crew.finish();
    return result;
}
