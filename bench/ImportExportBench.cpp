#include "BenchClock.h"
#include "CollectionState.h"
#include "RealisticArticles.h"
#include "RegionalSettings.h"
#include "SilentDataFileHost.h"
#include "SilentPrompts.h"
#include "SqliteCsvFloor.h"
#include "TextExport.h"
#include "TextImport.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <cstdio>

#include <unistd.h>

namespace {

constexpr int kArticles = 100000;

// The generated collection of 100,000 articles and its export, once.
struct Fixture
{
    QTemporaryDir dir;
    QString exportPath = dir.filePath(QStringLiteral("export.csv"));
    QString floorPath = dir.filePath(QStringLiteral("floor.csv"));
    QByteArray exported;

    Fixture()
    {
        RegionalSettings::setCurrent(RegionalSettings::germanGermany());
        RealisticArticles::Fill(collection(), kArticles, 2026);
        QFile file(exportPath);
        file.open(QIODevice::WriteOnly);
        WriteTextExport(file, ';');
        file.close();
        file.open(QIODevice::ReadOnly);
        exported = file.readAll();
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// The floor of a safe export: the same bytes written to a new file in one
// pass, made durable and put in the place of the old one.
bool writeDurably(const QString &path, const QByteArray &bytes)
{
    const QString temporary = path + QStringLiteral(".neu");
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()
        || ::fsync(file.handle()) != 0)
        return false;
    file.close();
    return std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) == 0;
}

// The export command of 100,000 articles (temporary file, fsync, rename)
// against writing the same bytes durably in place of a file.
void BM_TextExport(benchmark::State &state)
{
    Fixture &f = fixture();
    double exportSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        SilentPrompts prompts;
        const auto t0 = BenchClock::now();
        const bool written = ExportTextFile(f.exportPath, ';', prompts) == TextExportResult::Written;
        const auto t1 = BenchClock::now();
        const bool floorWritten = writeDurably(f.floorPath, f.exported);
        const auto t2 = BenchClock::now();
        if (!written || !floorWritten) {
            state.SkipWithError("write failed");
            return;
        }
        exportSeconds += seconds(t0, t1);
        floorSeconds += seconds(t1, t2);
    }
    // The export writes the same bytes every time.
    QFile check(f.exportPath);
    check.open(QIODevice::ReadOnly);
    if (check.readAll() != f.exported)
        state.SkipWithError("the export's bytes changed between runs");
    state.counters["ratio_vs_durable_write"] = exportSeconds / floorSeconds;
    state.counters["export_ms"] = 1000 * exportSeconds / double(state.iterations());
    state.counters["write_ms"] = 1000 * floorSeconds / double(state.iterations());
    state.counters["megabytes"] = double(f.exported.size()) / (1 << 20);
}
BENCHMARK(BM_TextExport)->Unit(benchmark::kMillisecond)->Iterations(20);

// The import command on the exported file, into a collection with the same
// categories, sort included, against the SQLite floor.
void BM_TextImport(benchmark::State &state)
{
    Fixture &f = fixture();
    double importSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        collection().ClearRecords();
        // Freeing 100,000 articles leaves the heap's deferred work to the
        // next large allocation; settle it here so that it is not timed as
        // part of either reader.
        malloc_trim(0);
        state.ResumeTiming();
        SilentPrompts prompts;
        SilentDataFileHost window;
        const auto t0 = BenchClock::now();
        const TextImportStatus status = ImportTextFile(f.exportPath, window, prompts);
        const auto t1 = BenchClock::now();
        qint64 rows = 0;
        const bool floorRead = SqliteCsvImport(f.exportPath, ';', rows);
        const auto t2 = BenchClock::now();
        if (status != TextImportStatus::Imported || collection().RecordCount() != kArticles || prompts.questions != 0
            || prompts.errors != 0 || !floorRead || rows != kArticles) {
            state.SkipWithError("the import or its floor did not read every article");
            return;
        }
        importSeconds += seconds(t0, t1);
        floorSeconds += seconds(t1, t2);
    }
    state.counters["ratio_vs_sqlite"] = importSeconds / floorSeconds;
    state.counters["import_ms"] = 1000 * importSeconds / double(state.iterations());
    state.counters["sqlite_ms"] = 1000 * floorSeconds / double(state.iterations());
}
BENCHMARK(BM_TextImport)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
