#include "BenchClock.h"
#include "TDaten.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRecords = 100000;

QByteArray recordBytes()
{
    TDaten d;
    d.SetFirma("WIK");
    d.SetFirmaLang("Wiking Modellbau");
    d.SetNummer("1234");
    d.SetBeschreibung("Mercedes-Benz Kipper");
    d.SetMassstab("1:87");
    d.SetInventarnr("000123");
    d.SetZKarosserie("rot");
    d.Preis = 12.5;
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    for (int i = 0; i < kRecords; ++i)
        d.SaveToStream(buf, 120);
    return buf.data();
}

// Reading the collection's records against reading the same bytes raw in
// blocks: the ratio shows what the field-by-field reader costs.
void BM_ReadRecords(benchmark::State &state)
{
    const QByteArray bytes = recordBytes();
    double recordSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        const auto t0 = BenchClock::now();
        {
            QBuffer buf;
            buf.setData(bytes);
            buf.open(QIODevice::ReadOnly);
            TDaten d;
            for (int i = 0; i < kRecords; ++i)
                d.LoadFromStream(buf, 120);
            benchmark::DoNotOptimize(d.Preis);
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
    state.counters["ratio_to_raw_read"] = floorSeconds > 0 ? recordSeconds / floorSeconds : 0;
    state.counters["records"] = kRecords;
}

} // namespace

BENCHMARK(BM_ReadRecords)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
