#include "BackupFileName.h"
#include "BenchClock.h"
#include "BenchMemory.h"
#include "CollectionState.h"
#include "DataFile.h"
#include "DataFileCommands.h"
#include "DataFileHost.h"
#include "PlainCollectionReader.h"
#include "RealisticArticles.h"
#include "RecordArena.h"
#include "SafeFileWriter.h"
#include "SilentDataFileHost.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

#include <malloc.h>
#include <unistd.h>

// The collection data file at 100,000 generated articles, password-protected
// so that every string goes through the scrambling. Each measure reports its
// ratio to a floor measured in the same run, beside a check that the bytes
// and articles come out right.

namespace {

constexpr int kArticles = 100000;
const QByteArray kPassword = "Modell";

class BenchHost : public SilentDataFileHost
{
public:
    BenchHost()
    {
        password = kPassword;
        hasPassword = true;
    }
};

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The generated collection, saved once; every benchmark starts from it.
struct Sample
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("daten.kvd"));
    BenchHost host;
    QByteArray bytes;

    Sample()
    {
        RealisticArticles::Fill(collection(), kArticles, 1, kPassword);
        host.state.FilePath = path;
        SafeFileWriter::write(path, QString(), [&](QIODevice &out) { return WriteDataFile(out, host); });
        bytes = fileBytes(path);
    }
};

Sample &sample()
{
    static Sample s;
    return s;
}

bool load(Sample &s)
{
    collection().Clear();
    return LoadDataFile(s.host, s.path) == DataFileReadStatus::Loaded && collection().RecordCount() == kArticles;
}

// The floor of a load: the same bytes read from the file in blocks.
void rawRead(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    static char block[65536];
    qint64 sum = 0;
    for (qint64 n; (n = f.read(block, sizeof block)) > 0;)
        sum += block[n - 1];
    benchmark::DoNotOptimize(sum);
}

// The floor of a save: the same bytes written to a file in one pass, made
// durable as the save makes its file durable.
void rawWrite(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (qsizetype at = 0; at < bytes.size(); at += 65536)
        f.write(bytes.constData() + at, std::min<qsizetype>(65536, bytes.size() - at));
    f.flush();
    ::fsync(f.handle());
}

// Whether the loaded articles equal those a plain reader finds in the file.
bool agreesWithPlainReader(const QByteArray &file)
{
    const auto plain = ReadArticlesPlainly(file, kPassword);
    if (plain.size() != size_t(collection().RecordCount()))
        return false;
    size_t i = 0;
    for (PDaten p = collection().RecordListHead; p; p = p->GetNext(), ++i) {
        const TDatenFelder &loaded = *p;
        if (!(loaded == *plain[i]) || p->Text()->Text != plain[i]->Text()->Text)
            return false;
    }
    return true;
}

size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_LoadCollection(benchmark::State &state)
{
    Sample &s = sample();
    double loadSeconds = 1e9;
    double floorSeconds = 1e9;
    double firstSeconds = 0;
    for (auto _ : state) {
        collection().Clear();
        const auto t0 = BenchClock::now();
        if (!load(s))
            state.SkipWithError("collection did not load");
        const auto t1 = BenchClock::now();
        rawRead(s.path);
        const auto t2 = BenchClock::now();
        // Best of the runs on both sides: the machine is shared.
        if (firstSeconds == 0)
            firstSeconds = seconds(t0, t1);
        loadSeconds = std::min(loadSeconds, seconds(t0, t1));
        floorSeconds = std::min(floorSeconds, seconds(t1, t2));
        state.SetIterationTime(seconds(t0, t1));
    }
    state.counters["ratio_to_raw_read"] = loadSeconds / floorSeconds;
    // The first load of the process, into memory the system has yet to hand
    // out, as at start-up; later loads reuse what the previous collection had.
    state.counters["first_load_ratio_to_raw_read"] = firstSeconds / floorSeconds;
    state.counters["agrees_with_plain_reader"] = agreesWithPlainReader(s.bytes) ? 1 : 0;
    collection().Clear();
}

// What a loaded collection holds in memory against the size of its file.
void BM_CollectionMemory(benchmark::State &state)
{
    Sample &s = sample();
    double ratio = 0;
    double heapRatio = 0;
    for (auto _ : state) {
        collection().Clear();
        // Memory kept for the next load is not the collection's.
        RecordArena::ReleaseSpares();
        malloc_trim(0);
        const qint64 before = residentBytes();
        const size_t heapBefore = heapInUse();
        if (!load(s))
            state.SkipWithError("collection did not load");
        const qint64 after = residentBytes();
        const size_t heapAfter = heapInUse();
        ratio = double(after - before) / double(s.bytes.size());
        heapRatio = double(heapAfter - heapBefore) / double(s.bytes.size());
    }
    state.counters["resident_ratio_to_file"] = ratio;
    state.counters["heap_ratio_to_file"] = heapRatio;
    state.counters["file_bytes_per_article"] = double(s.bytes.size()) / kArticles;
    collection().Clear();
}

// Freeing a loaded collection, as Open and New do first; the goal is an
// absolute 0.05 s, so the ratio is to that.
void BM_FreeCollection(benchmark::State &state)
{
    Sample &s = sample();
    double freeSeconds = 1e9;
    for (auto _ : state) {
        state.PauseTiming();
        if (!load(s))
            state.SkipWithError("collection did not load");
        state.ResumeTiming();
        const auto t0 = BenchClock::now();
        collection().Clear();
        const auto t1 = BenchClock::now();
        freeSeconds = std::min(freeSeconds, seconds(t0, t1));
    }
    state.counters["seconds"] = freeSeconds;
    state.counters["ratio_to_goal_0_05s"] = freeSeconds / 0.05;

    // At exit the records are left to the system.
    if (!load(s))
        state.SkipWithError("collection did not load");
    const auto t0 = BenchClock::now();
    collection().AbandonRecords();
    state.counters["exit_seconds"] = seconds(t0, BenchClock::now());
    collection().Clear();
}

void BM_SaveCollection(benchmark::State &state)
{
    Sample &s = sample();
    if (!load(s))
        state.SkipWithError("collection did not load");
    const QString floorPath = s.dir.filePath(QStringLiteral("roh.bin"));
    s.host.state.FilePath = s.dir.filePath(QStringLiteral("gespeichert.kvd"));
    double saveSeconds = 1e9;
    double floorSeconds = 1e9;
    bool identical = true;
    qint64 extraPeak = -1;
    for (auto _ : state) {
        // Memory of the last iteration's file check is not the save's.
        malloc_trim(0);
        const bool peakKnown = resetPeakResident();
        const qint64 before = residentBytes();
        const auto t0 = BenchClock::now();
        if (SaveDataFile(s.host) != 0)
            state.SkipWithError("collection was not saved");
        const auto t1 = BenchClock::now();
        if (peakKnown)
            extraPeak = std::max(extraPeak, peakResidentBytes() - before);
        rawWrite(floorPath, s.bytes);
        const auto t2 = BenchClock::now();
        saveSeconds = std::min(saveSeconds, seconds(t0, t1));
        floorSeconds = std::min(floorSeconds, seconds(t1, t2));
        // Save, load, save: the bytes stay those of the generated file.
        identical = identical && fileBytes(s.host.state.FilePath) == s.bytes;
        state.SetIterationTime(seconds(t0, t1));
    }
    state.counters["ratio_to_write_and_fsync"] = saveSeconds / floorSeconds;
    state.counters["bytes_identical"] = identical ? 1 : 0;
    state.counters["bytes"] = double(s.bytes.size());
    // What a save holds beyond the collection at its peak: a few chunks in
    // flight, not a share of the file. -1 where the system cannot tell.
    state.counters["save_extra_peak_mb"] = extraPeak < 0 ? -1.0 : double(extraPeak) / (1024.0 * 1024.0);
    state.counters["save_extra_peak_ratio_to_file"] = extraPeak < 0 ? -1.0 : double(extraPeak) / double(s.bytes.size());
    s.host.state.FilePath = s.path;
    collection().Clear();
}

} // namespace

BENCHMARK(BM_LoadCollection)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CollectionMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FreeCollection)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SaveCollection)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
