#include "BenchClock.h"
#include "CollectionState.h"
#include "DataFile.h"
#include "DeviceWindow.h"
#include "RealisticArticles.h"
#include "RecordBlockReader.h"
#include "Scrambling.h"
#include "SilentDataFileHost.h"
#include "TDaten.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRecords = 100000;

// A collection file of generated realistic articles, and where its records
// begin: behind the categories and view settings, which an empty
// collection of the same categories writes just as long, followed by its
// end marker alone.
struct RecordFile
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("daten.kvd"));
    qint64 recordsAt = 0;
    QByteArray lastArticle;

    RecordFile()
    {
        SilentDataFileHost host;
        RealisticArticles::InstallCategories(collection());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !WriteDataFile(file, host))
            qFatal("the generated collection cannot be written");
        recordsAt = file.size() - 2;
        file.resize(0);
        file.seek(0);
        RealisticArticles::Fill(collection(), kRecords);
        PDaten last = collection().RecordListHead;
        while (last->GetNext())
            last = last->GetNext();
        lastArticle = RealisticArticles::Bytes(*last);
        if (!WriteDataFile(file, host))
            qFatal("the generated collection cannot be written");
        collection().Clear();
    }
};

// The reader Open runs for the records and notes of a collection file, on
// the file, against reading the same bytes raw in blocks: the ratio shows
// what turning them into articles costs.
void BM_ReadRecords(benchmark::State &state)
{
    const RecordFile sample;
    double recordSeconds = 0;
    double floorSeconds = 0;
    bool readBack = true;
    for (auto _ : state) {
        RecordBlockReader::Result read;
        const auto t0 = BenchClock::now();
        {
            SilentDataFileHost host;
            QFile file(sample.path);
            file.open(QIODevice::ReadOnly);
            file.seek(sample.recordsAt);
            DeviceWindow window(file);
            read = RecordBlockReader::read(window, FileFormat::Current, Scrambler::TextReader(0), kRecords, host);
        }
        const auto t1 = BenchClock::now();
        // Every article came whole, the last one as generated; the
        // comparison also keeps the reading from being optimised away.
        readBack = readBack && read.recordsWhole && read.notesWhole && read.records.size() == size_t(kRecords)
            && RealisticArticles::Bytes(*read.records.back()) == sample.lastArticle;
        {
            QFile file(sample.path);
            file.open(QIODevice::ReadOnly);
            file.seek(sample.recordsAt);
            static char block[65536];
            qint64 sum = 0;
            for (qint64 n; (n = file.read(block, sizeof block)) > 0;)
                sum += block[n - 1];
            benchmark::DoNotOptimize(sum);
        }
        const auto t2 = BenchClock::now();
        recordSeconds += seconds(t0, t1);
        floorSeconds += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    if (!readBack)
        state.SkipWithError("the records did not read back as written");
    state.counters["ratio_to_raw_read"] = floorSeconds > 0 ? recordSeconds / floorSeconds : 0;
    state.counters["records"] = kRecords;
}

} // namespace

BENCHMARK(BM_ReadRecords)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
