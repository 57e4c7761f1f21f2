#include "BenchClock.h"
#include "BenchMemory.h"
#include "CollectionState.h"
#include "RealisticArticles.h"
#include "RecordArena.h"
#include "RegionalSettings.h"
#include "SilentDataFileHost.h"
#include "SilentPrompts.h"
#include "SqliteCsvFloor.h"
#include "TextExport.h"
#include "TextImport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>

// The program's own export of a million articles, imported by the import
// command as the main window runs it, against the SQLite floor; and the
// memory the import takes at its peak against the file's size. Beside it
// the import's worst case for memory: very short lines, where what an
// article costs beyond its texts outweighs the file.

namespace {

constexpr int kArticles = 1000000;

// Frees the articles and hands their memory back, so that each measure
// starts from the same resident size.
void dropArticles()
{
    collection().ClearRecords();
    RecordArena::ReleaseSpares();
    malloc_trim(0);
}

// 1 when what the import weighs a file with before it starts (its bytes
// and a figure per record, the header included) is at least what it took.
double estimateCovers(qint64 peak, qint64 fileBytes, qint64 records)
{
    return fileBytes + records * TextImportLimits::ArticleMemory >= peak ? 1 : 0;
}

// A file the benchmark writes once into a folder of its own.
struct SampleFile
{
    QTemporaryDir dir;
    QString path;
    qint64 bytes = 0;
    bool written = false;

    explicit SampleFile(const QString &name) : path(dir.filePath(name)) {}
};

// The generated collection's export, written once by the export command;
// the categories stay so that the import asks nothing.
struct LargeExport : SampleFile
{
    LargeExport() : SampleFile(QStringLiteral("export.csv"))
    {
        RegionalSettings::setCurrent(RegionalSettings::germanGermany());
        RealisticArticles::Fill(collection(), kArticles, 2026);
        SilentPrompts prompts;
        written = ExportTextFile(path, ';', prompts) == TextExportResult::Written;
        bytes = QFileInfo(path).size();
        dropArticles();
    }
};

void BM_ImportMillionArticles(benchmark::State &state)
{
    static LargeExport sample;
    if (!sample.written) {
        state.SkipWithError("the export failed");
        return;
    }
    double importSeconds = 1e9;
    double floorSeconds = 1e9;
    qint64 peak = 0;
    qint64 kept = 0;
    for (auto _ : state) {
        dropArticles();
        const qint64 before = residentBytes();
        const bool peakReset = resetPeakResident();
        SilentDataFileHost host;
        SilentPrompts prompts;
        const auto t0 = BenchClock::now();
        const TextImportStatus status = ImportTextFile(sample.path, host, prompts);
        const auto t1 = BenchClock::now();
        peak = std::max(peak, peakReset ? peakResidentBytes() - before : 0);
        kept = residentBytes() - before;
        const bool imported = status == TextImportStatus::Imported && collection().RecordCount() == kArticles
            && prompts.questions == 0 && prompts.errors == 0;
        dropArticles();
        qint64 rows = 0;
        const auto t2 = BenchClock::now();
        const bool floorRead = SqliteCsvImport(sample.path, ';', rows);
        const auto t3 = BenchClock::now();
        if (!imported || !floorRead || rows != kArticles) {
            state.SkipWithError("the import or its floor did not read every article");
            return;
        }
        // Best of the runs on both sides: the machine is shared.
        importSeconds = std::min(importSeconds, seconds(t0, t1));
        floorSeconds = std::min(floorSeconds, seconds(t2, t3));
        state.SetIterationTime(seconds(t0, t1));
    }
    const double file = double(sample.bytes);
    state.counters["ratio_vs_sqlite"] = importSeconds / floorSeconds;
    state.counters["import_s"] = importSeconds;
    state.counters["sqlite_s"] = floorSeconds;
    state.counters["file_mb"] = file / (1 << 20);
    // Everything the import held at once (the file, its index and the new
    // articles) and what stays (the articles) against the file's size.
    if (peak > 0) {
        state.counters["peak_ratio_to_file"] = double(peak) / file;
        state.counters["peak_within_twice_file"] = double(peak) <= 2 * file ? 1 : 0;
    }
    state.counters["articles_ratio_to_file"] = double(kept) / file;
    if (peak > 0)
        state.counters["estimate_covers_peak"] = estimateCovers(peak, sample.bytes, kArticles + 1);
    dropArticles();
}

// Two million lines of three short fields, of known categories.
struct ShortLines : SampleFile
{
    static constexpr int Lines = 2000000;

    ShortLines() : SampleFile(QStringLiteral("kurz.csv"))
    {
        RegionalSettings::setCurrent(RegionalSettings::germanGermany());
        if (collection().Categories.empty())
            RealisticArticles::Fill(collection(), 1, 2026);
        dropArticles();
        const QByteArray category = collection().Categories.front()->Name;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return;
        QByteArray text("Inventarnummer;Kategorie;Modell\r\n");
        text.reserve(qsizetype(Lines) * 24);
        for (int line = 1; line <= Lines; ++line)
            text.append(QByteArray::number(line)).append(';').append(category).append(";Golf\r\n");
        written = file.write(text) == text.size() && file.flush();
        bytes = text.size();
    }
};

// Peak resident memory of the import command beyond the file's bytes, per
// article: the figure the import weighs a file with before it starts.
void BM_ImportShortLines(benchmark::State &state)
{
    static ShortLines sample;
    if (!sample.written) {
        state.SkipWithError("the file could not be written");
        return;
    }
    qint64 peak = 0;
    for (auto _ : state) {
        dropArticles();
        const qint64 before = residentBytes();
        if (!resetPeakResident()) {
            state.SkipWithError("the peak of resident memory cannot be measured here");
            return;
        }
        SilentDataFileHost host;
        SilentPrompts prompts;
        const auto t0 = BenchClock::now();
        const TextImportStatus status = ImportTextFile(sample.path, host, prompts);
        const auto t1 = BenchClock::now();
        peak = std::max(peak, peakResidentBytes() - before);
        const bool imported = status == TextImportStatus::Imported && collection().RecordCount() == ShortLines::Lines
            && prompts.questions == 0 && prompts.errors == 0;
        dropArticles();
        if (!imported) {
            state.SkipWithError("the import did not read every line");
            return;
        }
        state.SetIterationTime(seconds(t0, t1));
    }
    state.counters["file_mb"] = double(sample.bytes) / (1 << 20);
    state.counters["peak_mb"] = double(peak) / (1 << 20);
    state.counters["peak_bytes_per_article_beyond_file"] = double(peak - sample.bytes) / ShortLines::Lines;
    state.counters["estimate_covers_peak"] = estimateCovers(peak, sample.bytes, ShortLines::Lines + 1);
}

} // namespace

BENCHMARK(BM_ImportShortLines)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK(BM_ImportMillionArticles)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(2);
