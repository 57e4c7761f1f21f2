#include "BenchClock.h"
#include "CollectionState.h"
#include "RealisticArticles.h"
#include "TDaten.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRecords = 100000;

// The record streams of generated realistic articles, one after another.
QByteArray recordBytes(const std::vector<std::unique_ptr<TDaten>> &articles)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    for (const auto &article : articles)
        article->SaveToStream(buf, FileFormat::Current);
    return buf.data();
}

// Reading the collection's records against reading the same bytes raw in
// blocks: the ratio shows what the field-by-field reader costs.
void BM_ReadRecords(benchmark::State &state)
{
    const std::vector<std::unique_ptr<TDaten>> articles = RealisticArticles::Articles(kRecords);
    const QByteArray bytes = recordBytes(articles);
    double recordSeconds = 0;
    double floorSeconds = 0;
    bool readBack = true;
    for (auto _ : state) {
        const auto t0 = BenchClock::now();
        {
            QBuffer buf;
            buf.setData(bytes);
            buf.open(QIODevice::ReadOnly);
            TDaten d;
            for (int i = 0; i < kRecords; ++i)
                d.LoadFromStream(buf, FileFormat::Current);
            // The whole stream was read, and the last article came back whole;
            // the comparison also keeps the reading from being optimised away.
            const TDatenFelder &last = *articles.back();
            readBack = readBack && buf.atEnd() && static_cast<const TDatenFelder &>(d) == last;
        }
        const auto t1 = BenchClock::now();
        {
            QBuffer buf;
            buf.setData(bytes);
            buf.open(QIODevice::ReadOnly);
            char block[4096];
            qint64 sum = 0;
            for (qint64 n; (n = buf.read(block, sizeof block)) > 0;)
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
