#include "BenchClock.h"
#include "CollectionGrid.h"
#include "CollectionGridModel.h"
#include "RecordSorting.h"
#include "WidgetBench.h"

#include "CollectionState.h"
#include "DataFile.h"
#include "RealisticArticles.h"
#include "RegionalSettings.h"
#include "SilentDataFileHost.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

constexpr int kRecords = 100000;

// 100,000 articles as a collector keeps them (makers and models with
// umlauts and case variants, amounts, dates and no dates), in memory as
// after opening their file, linked in a shuffled order. The program's
// collection owns them.
struct Articles
{
    std::vector<PDaten> shuffled;

    Articles()
    {
        RealisticArticles::Fill(collection(), kRecords, 3);
        SilentDataFileHost host;
        QBuffer image;
        image.open(QIODevice::WriteOnly);
        WriteDataFile(image, host);
        collection().Clear();
        ReadDataFile(image.data(), host);
        for (PDaten p = collection().RecordListHead; p; p = p->GetNext())
            shuffled.push_back(p);
        std::mt19937 random(3);
        std::shuffle(shuffled.begin(), shuffled.end(), random);
    }

    // Links the records in the shuffled order, both chains.
    PDaten link()
    {
        for (size_t i = 0; i < shuffled.size(); ++i) {
            PDaten prior = i ? shuffled[i - 1] : nullptr;
            PDaten next = i + 1 < shuffled.size() ? shuffled[i + 1] : nullptr;
            shuffled[i]->SetPrior(prior);
            shuffled[i]->SetNext(next);
            shuffled[i]->SetPriorInView(prior);
            shuffled[i]->SetNextInView(next);
        }
        return shuffled.front();
    }
};

Articles &articles()
{
    static Articles a;
    return a;
}

// Whether no neighbour exchange of the list's sort would change the order
// any more: the order the exchanges end in.
bool noExchangeLeft(PDaten head, const std::vector<qint32> &keys)
{
    for (PDaten p = head; p && p->GetNext(); p = p->GetNext()) {
        for (size_t level = 0; level < keys.size(); ++level) {
            if (RecordSorting::CompareByKeys(keys, level, *p, *p->GetNext())
                && RecordSorting::outOfOrder(keys[level], *p, *p->GetNext()))
                return false;
        }
    }
    return true;
}

// Three levels (maker, total price descending, purchase date) on realistic
// texts against std::stable_sort of the same three keys computed in advance.
void BM_SortThreeLevels(benchmark::State &state)
{
    Articles &a = articles();
    const std::vector<qint32> keys{80, -17, 23};
    struct Key
    {
        QByteArray maker;
        double total;
        double date;
        PDaten record;
    };
    double sortSeconds = 0;
    double floorSeconds = 0;
    bool sorted = true;
    for (auto _ : state) {
        PDaten head = a.link();
        const auto t0 = BenchClock::now();
        head = RecordSorting::sortChain(head, keys);
        const auto t1 = BenchClock::now();
        benchmark::DoNotOptimize(head);
        sorted = sorted && noExchangeLeft(head, keys);

        std::vector<Key> plain;
        plain.reserve(a.shuffled.size());
        for (PDaten p : a.shuffled)
            plain.push_back({p->Hersteller().toByteArray().toUpper(), p->Stueck * p->Preis, p->Kaufdatum, p});
        const auto t2 = BenchClock::now();
        std::stable_sort(plain.begin(), plain.end(), [](const Key &x, const Key &y) {
            if (x.maker != y.maker)
                return x.maker < y.maker;
            if (x.total != y.total)
                return x.total > y.total;
            return x.date < y.date;
        });
        const auto t3 = BenchClock::now();
        benchmark::DoNotOptimize(plain.front().record);
        sortSeconds += seconds(t0, t1);
        floorSeconds += seconds(t2, t3);
    }
    state.counters["ratio_vs_stable_sort"] = sortSeconds / floorSeconds;
    state.counters["no_exchange_left"] = sorted ? 1 : 0;
}
BENCHMARK(BM_SortThreeLevels)->Unit(benchmark::kMillisecond)->Iterations(10);

struct GridFixture
{
    BenchListHost host;
    CollectionState collection;
    std::unique_ptr<CollectionGrid> grid;
    GridFillRequest request;

    GridFixture()
    {
        collection.FirstRecord = articles().link();
        collection.RecordListHead = collection.FirstRecord;
        host.state.CurrentCategory = ViewAllArticles;
        host.state.DefaultLayout = ColumnLayout{{0, 30, 2}, {3, 63, 1}, {79, 100, 0}, {80, 100, 0},
                                                {13, 200, 0}, {15, 80, 1}, {16, 80, 1}, {22, 80, 2}};
        request.Cell.Currency = QStringLiteral("EUR");
        grid = std::make_unique<CollectionGrid>(host, collection);
        grid->resize(1000, 700);
        grid->SetupGridColumns();
    }
    ~GridFixture()
    {
        // The records belong to the generated set, not to this collection.
        collection.RecordListHead = nullptr;
        collection.FirstRecord = nullptr;
    }
};

// A full FillGrid of all articles against a plain walk summing the same
// values over the display chain; both must count the same rows and pieces.
void BM_FillGrid(benchmark::State &state)
{
    GridFixture f;
    double fillSeconds = 0;
    double floorSeconds = 0;
    bool agrees = true;
    for (auto _ : state) {
        const auto t0 = BenchClock::now();
        const GridFillResult result = f.grid->FillGrid(f.request);
        const auto t1 = BenchClock::now();
        benchmark::DoNotOptimize(result.Total);
        qint64 pieces = 0;
        double total = 0;
        int shown = 0;
        for (PDaten p = f.collection.FirstRecord; p; p = p->GetNextInView()) {
            if (p->Kategorie >= 0) {
                ++shown;
                pieces += p->Stueck;
                total += p->Stueck * p->Preis;
            }
        }
        const auto t2 = BenchClock::now();
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(pieces);
        benchmark::DoNotOptimize(shown);
        agrees = agrees && !result.Failed && result.Shown == shown && result.Pieces == pieces;
        fillSeconds += seconds(t0, t1);
        floorSeconds += seconds(t1, t2);
    }
    if (!agrees)
        state.SkipWithError("the grid and the plain walk disagree");
    state.counters["ratio_vs_plain_walk"] = fillSeconds / floorSeconds;
}
BENCHMARK(BM_FillGrid)->Unit(benchmark::kMillisecond)->Iterations(10);

// Painting one screen of rows somewhere in the middle of the list against
// drawing the same number of ready-made texts.
void BM_ScrollOneScreen(benchmark::State &state)
{
    GridFixture f;
    f.grid->FillGrid(f.request);
    QImage image(f.grid->size(), QImage::Format_ARGB32_Premultiplied);
    const int rowsPerScreen = f.grid->viewport()->height() / std::max(1, f.grid->rowHeight(0));
    const int columns = f.grid->GridModel()->columnCount();
    const QString sample = QStringLiteral("Mercedes-Benz 1234");
    double paintSeconds = 0;
    double floorSeconds = 0;
    int screen = 0;
    bool scrolled = true;
    for (auto _ : state) {
        const QModelIndex top = f.grid->GridModel()->index(kRecords / 2 + (screen++ % 50) * rowsPerScreen, 0);
        f.grid->scrollTo(top, QAbstractItemView::PositionAtTop);
        // The screen painted is the one asked for.
        scrolled = scrolled && f.grid->rowAt(0) == top.row();
        const auto t0 = BenchClock::now();
        f.grid->render(&image);
        const auto t1 = BenchClock::now();
        {
            QPainter painter(&image);
            for (int r = 0; r < rowsPerScreen; ++r)
                for (int c = 0; c < columns; ++c)
                    painter.drawText(QRect(c * 100, r * 20, 100, 20), Qt::AlignLeft, sample);
        }
        const auto t2 = BenchClock::now();
        paintSeconds += seconds(t0, t1);
        floorSeconds += seconds(t1, t2);
    }
    if (!scrolled)
        state.SkipWithError("the grid did not show the rows scrolled to");
    state.counters["ratio_vs_plain_text_drawing"] = paintSeconds / floorSeconds;
}
BENCHMARK(BM_ScrollOneScreen)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char **argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
