#include "BackupFileName.h"
#include "CollectionState.h"
#include "DataFile.h"
#include "DataFileCommands.h"
#include "DataFileHost.h"
#include "SafeFileWriter.h"
#include "SilentDataFileHost.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include <unistd.h>

namespace {

constexpr int kArticles = 100000;

// Answers the password prompt of the protected benchmark file.
class BenchHost : public SilentDataFileHost
{
public:
    BenchHost()
    {
        password = "Modell";
        hasPassword = true;
    }
};

// A collection of 100,000 typical articles with notes, password-protected
// so that every string goes through the scrambling.
void buildCollection()
{
    CollectionState &c = collection();
    c.Clear();
    c.FileVersion = FileFormat::Current;
    c.Currency = "EUR";
    for (int i = 1; i <= 9; ++i) {
        auto k = std::make_unique<TKategorie>();
        k->KatNummer = i;
        k->Name = "Kategorie " + QByteArray::number(i);
        c.Categories.push_back(std::move(k));
    }
    for (int i = 0; i < kArticles; ++i) {
        auto d = std::make_unique<TDaten>();
        d->Kategorie = 1 + i % 9;
        d->SetFirma("WIK");
        d->SetFirmaLang("Wiking Modellbau");
        d->SetNummer(QByteArray::number(1000 + i));
        d->SetBeschreibung("Mercedes-Benz Kipper " + QByteArray::number(i));
        d->SetMassstab("1:87");
        d->SetInventarnr(QByteArray::number(i + 1));
        d->SetHersteller("Mercedes-Benz");
        d->SetModell("SK 1748");
        d->SetZKarosserie("rot");
        d->SetZChassis("schwarz");
        d->Preis = 12.5 + i % 50;
        d->EnsureText().Text = (i % 4 == 0) ? QByteArray("Aus der Sammlung eines Freundes, Karton leicht beschädigt.") : QByteArray();
        c.AppendRecord(std::move(d));
    }
    c.FilePassword = "Modell";
    c.PasswordKind = PasswordKinds::Set;
}

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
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

void BM_SaveCollection(benchmark::State &state)
{
    buildCollection();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("daten.kvd"));
    const QString floorPath = dir.filePath(QStringLiteral("roh.bin"));
    BenchHost host;
    host.state.FilePath = path;
    // Best of the runs on both sides: the machine is shared, and the floor
    // is short enough that one disturbed run would swing the ratio.
    double saveSeconds = 1e9;
    double floorSeconds = 1e9;
    double imageSeconds = 1e9;
    qint64 size = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (SaveDataFile(host) != 0)
            state.SkipWithError("collection was not saved");
        const auto t1 = Clock::now();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        size = bytes.size();
        const auto t2 = Clock::now();
        rawWrite(floorPath, bytes);
        const auto t3 = Clock::now();
        {
            QBuffer image;
            image.open(QIODevice::WriteOnly);
            WriteDataFile(image, host);
        }
        const auto t4 = Clock::now();
        saveSeconds = std::min(saveSeconds, seconds(t0, t1));
        floorSeconds = std::min(floorSeconds, seconds(t2, t3));
        imageSeconds = std::min(imageSeconds, seconds(t3, t4));
        state.SetIterationTime(seconds(t0, t1));
    }
    state.counters["ratio_to_raw_write"] = floorSeconds > 0 ? saveSeconds / floorSeconds : 0;
    state.counters["bytes"] = double(size);
    // How much of the save is putting the image together in memory.
    state.counters["image_ratio_to_raw_write"] = floorSeconds > 0 ? imageSeconds / floorSeconds : 0;
    collection().Clear();
}

void BM_LoadCollection(benchmark::State &state)
{
    buildCollection();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("daten.kvd"));
    BenchHost host;
    SafeFileWriter::write(path, QString(), [&](QIODevice &out) { return WriteDataFile(out, host); });
    collection().Clear();
    double loadSeconds = 1e9;
    double floorSeconds = 1e9;
    for (auto _ : state) {
        collection().Clear();
        const auto t0 = Clock::now();
        if (LoadDataFile(host, path) != DataFileReadStatus::Loaded || collection().RecordCount() != kArticles)
            state.SkipWithError("collection did not load");
        const auto t1 = Clock::now();
        {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            char block[65536];
            qint64 sum = 0;
            for (qint64 n; (n = f.read(block, sizeof block)) > 0;)
                sum += block[n - 1];
            benchmark::DoNotOptimize(sum);
        }
        const auto t2 = Clock::now();
        loadSeconds = std::min(loadSeconds, seconds(t0, t1));
        floorSeconds = std::min(floorSeconds, seconds(t1, t2));
        state.SetIterationTime(seconds(t0, t1));
    }
    state.counters["ratio_to_raw_read"] = floorSeconds > 0 ? loadSeconds / floorSeconds : 0;
    collection().Clear();
}

} // namespace

BENCHMARK(BM_SaveCollection)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadCollection)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
