#include "BenchClock.h"
#include "CollectionGrid.h"
#include "CompiledQuery.h"
#include "QueryExpression.h"
#include "SearchWalk.h"
#include "WidgetBench.h"

#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DataFile.h"
#include "RealisticArticles.h"
#include "SilentDataFileHost.h"

#include <QBuffer>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

// Searching and filtering 100,000 generated articles with a compiled query,
// each against floors measured in the same run: for an expression one
// precompiled QRegularExpression over the same texts, decoded (in place:
// into one buffer that every text reuses); for a plain
// text a bare case-insensitive search over the same texts. Each floor runs
// once over the articles as they lie in memory and once over the texts
// gathered beforehand into a flat list. The grid's refill with an
// expression filter is set against its refill without one.
namespace {

constexpr int kArticles = 100000;

// Saved and opened again, so that the articles lie in memory as a
// collector's opened file has them.
CollectionState &articles()
{
    static CollectionState *c = [] {
        RealisticArticles::Fill(collection(), kArticles, 2024);
        SilentDataFileHost host;
        QBuffer image;
        image.open(QIODevice::WriteOnly);
        if (!WriteDataFile(image, host))
            qFatal("the generated collection cannot be written");
        collection().Clear();
        if (ReadDataFile(image.data(), host).status != DataFileReadStatus::Loaded)
            qFatal("the generated collection cannot be read back");
        return &collection();
    }();
    return *c;
}

// A query of one text criterion; TextField::Reserve stands for the note.
struct OneCriterion
{
    TDatenFelder Template;
    TQuery Query;

    OneCriterion(TextField field, const char *pattern)
    {
        if (field == TextField::Reserve)
            Query.NotePattern = pattern;
        else
            Template.setTextField(field, pattern);
    }
};

QByteArrayView textOf(const TDaten &record, TextField field)
{
    return field == TextField::Reserve ? QByteArrayView(record.Text()->Text) : record.textField(field);
}

// Hands Windows-1252 texts to a UTF-16 regular expression the plain way:
// decoded into one buffer that every text reuses, no string made per text.
class DecodeBuffer
{
public:
    QStringView operator()(QByteArrayView bytes)
    {
        if (m_units.size() < size_t(bytes.size()))
            m_units.resize(size_t(bytes.size()));
        Cp1252Codec::toUtf16(bytes, m_units.data());
        return QStringView(m_units.data(), bytes.size());
    }

private:
    std::vector<char16_t> m_units;
};

int countPassing(const CompiledQuery &query)
{
    int hits = 0;
    for (PDaten p = articles().RecordListHead; p; p = p->GetNext())
        hits += query.Evaluate(*p) == CompiledQuery::Verdict::Passes;
    return hits;
}

// Reaching the text of every article and nothing more (its length and
// first byte): what the articles' memory layout alone costs a walk.
qsizetype walkOnly(TextField field)
{
    qsizetype sum = 0;
    for (PDaten p = articles().RecordListHead; p; p = p->GetNext()) {
        const QByteArrayView text = textOf(*p, field);
        sum += text.size() + (text.isEmpty() ? 0 : text.front());
    }
    return sum;
}

// Times `query` against two floors that find the same hits: one walking the
// same articles and reading the same texts where they are, one over the
// texts gathered beforehand into a flat list. Also reports the bare walk.
// Best of the runs on every side: the machine is shared.
template <class Query, class Floor, class FlatFloor>
void againstFloors(benchmark::State &state, TextField field, const char *floorName, const Query &query,
                   const Floor &floor, const FlatFloor &flatFloor)
{
    double querySeconds = 1e9;
    double floorSeconds = 1e9;
    double flatSeconds = 1e9;
    double walkSeconds = 1e9;
    for (auto _ : state) {
        const auto t0 = BenchClock::now();
        const int hits = query();
        const auto t1 = BenchClock::now();
        const int floorHits = floor();
        const auto t2 = BenchClock::now();
        const int flatHits = flatFloor();
        const auto t3 = BenchClock::now();
        benchmark::DoNotOptimize(walkOnly(field));
        const auto t4 = BenchClock::now();
        if (hits != floorHits || hits != flatHits)
            state.SkipWithError("compiled query and floor disagree");
        state.counters["hits"] = hits;
        querySeconds = std::min(querySeconds, seconds(t0, t1));
        floorSeconds = std::min(floorSeconds, seconds(t1, t2));
        flatSeconds = std::min(flatSeconds, seconds(t2, t3));
        walkSeconds = std::min(walkSeconds, seconds(t3, t4));
    }
    state.counters[std::string("ratio_vs_") + floorName] = querySeconds / floorSeconds;
    state.counters[std::string("ratio_vs_flat_") + floorName] = querySeconds / flatSeconds;
    const double perArticle = 1e9 / kArticles;
    state.counters["ns_per_article"] = querySeconds * perArticle;
    state.counters["floor_ns"] = floorSeconds * perArticle;
    state.counters["flat_floor_ns"] = flatSeconds * perArticle;
    state.counters["walk_only_ns"] = walkSeconds * perArticle;
}

// An expression as the filter walks every article, against one precompiled
// QRegularExpression over the same texts, decoded.
void expressionFilter(benchmark::State &state, TextField field, const char *pattern)
{
    const OneCriterion q(field, pattern);
    const CompiledQuery compiled(q.Template, q.Query);
    const QRegularExpression re(
        QStringLiteral("(?i)") + Cp1252Codec::toUnicode(QByteArrayView(pattern).sliced(2).chopped(1)),
        QRegularExpression::DotMatchesEverythingOption);
    QStringList decoded;
    for (PDaten p = articles().RecordListHead; p; p = p->GetNext())
        decoded << Cp1252Codec::toUnicode(textOf(*p, field));
    againstFloors(
        state, field, "precompiled_regex", [&] { return countPassing(compiled); },
        [&] {
            DecodeBuffer decode;
            int hits = 0;
            for (PDaten p = articles().RecordListHead; p; p = p->GetNext())
                hits += re.match(decode(textOf(*p, field))).hasMatch();
            return hits;
        },
        [&] {
            int hits = 0;
            for (const QString &text : std::as_const(decoded))
                hits += re.match(text).hasMatch();
            return hits;
        });

    // The compiled expression alone over copies of the texts laid out like
    // the flat floor's: the matching without the articles' memory layout.
    const QueryExpression expression(pattern, false);
    QByteArrayList copies;
    for (PDaten p = articles().RecordListHead; p; p = p->GetNext())
        copies << textOf(*p, field).toByteArray();
    double engineSeconds = 1e9;
    double flatSeconds = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto t0 = BenchClock::now();
        int hits = 0;
        for (const QByteArray &text : std::as_const(copies))
            hits += expression.Match(text) == QueryExpression::Result::Match;
        const auto t1 = BenchClock::now();
        for (const QString &text : std::as_const(decoded))
            hits -= re.match(text).hasMatch();
        const auto t2 = BenchClock::now();
        if (hits != 0)
            state.SkipWithError("expression and floor disagree");
        engineSeconds = std::min(engineSeconds, seconds(t0, t1));
        flatSeconds = std::min(flatSeconds, seconds(t1, t2));
    }
    state.counters["engine_ratio_vs_flat_precompiled_regex"] = engineSeconds / flatSeconds;
}

void BM_FilterExpressionDescription(benchmark::State &state)
{
    expressionFilter(state, TextField::Beschreibung, "#(k[u\xFC]hl|m.bel)");
}
BENCHMARK(BM_FilterExpressionDescription)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FilterExpressionNote(benchmark::State &state)
{
    expressionFilter(state, TextField::Reserve, "#(besch.*digt.*Onkel)");
}
BENCHMARK(BM_FilterExpressionNote)->Unit(benchmark::kMillisecond)->Iterations(10);

// The search walk through the whole chain (no article matches), against the
// same floors.
void BM_SearchExpressionWithoutHit(benchmark::State &state)
{
    const OneCriterion q(TextField::Hersteller, "#(Trabant\\s+601)");
    const CompiledQuery compiled(q.Template, q.Query);
    const QRegularExpression re(QStringLiteral("(?i)Trabant\\s+601"), QRegularExpression::DotMatchesEverythingOption);
    QStringList decoded;
    for (PDaten p = articles().RecordListHead; p; p = p->GetNext())
        decoded << Cp1252Codec::toUnicode(p->Hersteller());
    againstFloors(
        state, TextField::Hersteller, "precompiled_regex", [&] { return FindMatch(articles().RecordListHead, compiled, 0).Hit ? 1 : 0; },
        [&] {
            DecodeBuffer decode;
            for (PDaten p = articles().RecordListHead; p; p = p->GetNext()) {
                if (re.match(decode(p->Hersteller())).hasMatch())
                    return 1;
            }
            return 0;
        },
        [&] {
            for (const QString &text : std::as_const(decoded)) {
                if (re.match(text).hasMatch())
                    return 1;
            }
            return 0;
        });
}
BENCHMARK(BM_SearchExpressionWithoutHit)->Unit(benchmark::kMillisecond)->Iterations(10);

// The bare case-insensitive search of the floor: compare with a to z
// folded at every place of the text.
bool bareContains(QByteArrayView text, QByteArrayView pattern)
{
    const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; };
    return std::search(text.begin(), text.end(), pattern.begin(), pattern.end(),
                       [&](char a, char b) { return fold(a) == fold(b); })
        != text.end();
}

// A plain text as the filter walks every article, against the bare search
// over the same texts.
void plainFilter(benchmark::State &state, TextField field, const char *pattern)
{
    const OneCriterion q(field, pattern);
    const CompiledQuery compiled(q.Template, q.Query);
    const QByteArrayView wanted(pattern);
    std::vector<QByteArrayView> texts;
    for (PDaten p = articles().RecordListHead; p; p = p->GetNext())
        texts.push_back(textOf(*p, field));
    againstFloors(
        state, field, "bare_search", [&] { return countPassing(compiled); },
        [&] {
            int hits = 0;
            for (PDaten p = articles().RecordListHead; p; p = p->GetNext())
                hits += bareContains(textOf(*p, field), wanted);
            return hits;
        },
        [&] {
            int hits = 0;
            for (QByteArrayView text : texts)
                hits += bareContains(text, wanted);
            return hits;
        });
}

void BM_FilterPlainDescription(benchmark::State &state)
{
    plainFilter(state, TextField::Beschreibung, "wagen");
}
BENCHMARK(BM_FilterPlainDescription)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FilterPlainNote(benchmark::State &state)
{
    plainFilter(state, TextField::Reserve, "onkel karl");
}
BENCHMARK(BM_FilterPlainNote)->Unit(benchmark::kMillisecond)->Iterations(10);

// A refill of the all-articles grid with an expression filter, against the
// same refill without a filter.
void BM_GridRefillWithExpressionFilter(benchmark::State &state)
{
    BenchListHost host;
    host.state.CurrentCategory = ViewAllArticles;
    host.state.DefaultLayout = ColumnLayout{{0, 30, 2}, {3, 63, 1}, {79, 100, 0}, {80, 100, 0},
                                            {13, 200, 0}, {15, 80, 1}, {16, 80, 1}, {22, 80, 2}};
    CollectionGrid grid(host, articles());
    grid.resize(1000, 700);
    grid.SetupGridColumns();
    const OneCriterion q(TextField::Beschreibung, "#(wagen|zug)");
    const CompiledQuery compiled(q.Template, q.Query);
    GridFillRequest plain;
    plain.Cell.Currency = QStringLiteral("EUR");
    GridFillRequest filtered = plain;
    filtered.Filter = [&compiled](const TDaten &r) { return compiled.Evaluate(r) == CompiledQuery::Verdict::Passes; };
    int all = 0;
    int passing = 0;
    for (PDaten p = articles().FirstRecord; p; p = p->GetNextInView(), ++all)
        passing += filtered.Filter(*p) ? 1 : 0;
    double filteredSeconds = 1e9;
    double plainSeconds = 1e9;
    for (auto _ : state) {
        const auto t0 = BenchClock::now();
        const GridFillResult withFilter = grid.FillGrid(filtered);
        const auto t1 = BenchClock::now();
        const GridFillResult without = grid.FillGrid(plain);
        const auto t2 = BenchClock::now();
        if (withFilter.Shown != passing || without.Shown != all)
            state.SkipWithError("the refills did not show the articles that pass");
        state.counters["shown_with_filter"] = withFilter.Shown;
        filteredSeconds = std::min(filteredSeconds, seconds(t0, t1));
        plainSeconds = std::min(plainSeconds, seconds(t1, t2));
    }
    state.counters["ratio_vs_unfiltered_refill"] = filteredSeconds / plainSeconds;
}
BENCHMARK(BM_GridRefillWithExpressionFilter)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
