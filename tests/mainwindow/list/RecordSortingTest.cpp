/*
 * Tests RecordSorting: turning three stored sort codes into a key list, which codes compare
 * anything, the per-field comparator, key equality on later levels, and sortChain over doubly
 * linked TDaten records. Collection owns records and links them in insertion order. sortChain
 * returns the new head, and the tests walk GetNext from it. The last test checks sortChain against
 * an exchange sort built from CompareByKeys and outOfOrder, across thousands of random
 * collections. A change to sortChain must keep that exact order, ties included.
 */
#include "RecordSorting.h"

#include "Cp1252Codec.h"
#include "DayNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>

using namespace RecordSorting;

namespace {

// Records hold CP1252 bytes, so UTF-8 literals with umlauts are converted first.
QByteArray cp(const char *utf8) { return Cp1252Codec::fromUnicode(QString::fromUtf8(utf8)); }

// A collection of records linked in file order, owned by the test.
struct Collection
{
    std::vector<std::unique_ptr<TDaten>> owned;
    PDaten head = nullptr;

    TDaten &add()
    {
        owned.push_back(std::make_unique<TDaten>());
        return *owned.back();
    }
    // Sets Prior and Next by vector position and makes the first record the head. An empty
    // collection leaves head null.
    void link()
    {
        head = owned.empty() ? nullptr : owned.front().get();
        for (size_t i = 0; i < owned.size(); ++i) {
            owned[i]->SetPrior(i ? owned[i - 1].get() : nullptr);
            owned[i]->SetNext(i + 1 < owned.size() ? owned[i + 1].get() : nullptr);
        }
    }
    // Valid only after link, or after head was replaced by sortChain's result.
    std::vector<PDaten> fileOrder() const
    {
        std::vector<PDaten> v;
        for (PDaten p = head; p; p = p->GetNext())
            v.push_back(p);
        return v;
    }
};

// The neighbour-exchange passes exactly as the collection list once sorted:
// level by level, full passes until one exchanges nothing.
void sortByNeighbourExchange(std::vector<PDaten> &v, std::span<const qint32> keys)
{
    if (v.empty())
        return;
    for (size_t level = 0; level < keys.size(); ++level) {
        // Empty levels are skipped but still take up a level index.
        if (keys[level] == EmptyLevel)
            continue;
        bool exchanged = true;
        // Full passes repeat until none swaps, so the result is the fixed point of neighbour
        // swaps. Records that a level may not compare are never moved past each other.
        while (exchanged) {
            exchanged = false;
            for (size_t i = 0; i + 1 < v.size(); ++i) {
                // CompareByKeys decides whether this pair may be compared at this level at all.
                // outOfOrder then decides the swap on the level's own key.
                if (CompareByKeys(keys, level, *v[i], *v[i + 1]) && outOfOrder(keys[level], *v[i], *v[i + 1])) {
                    std::swap(v[i], v[i + 1]);
                    exchanged = true;
                }
            }
        }
    }
}

// Collects one text field per record as raw bytes, to compare with literals.
QByteArrayList names(const std::vector<PDaten> &v, TextField field)
{
    QByteArrayList out;
    for (PDaten p : v)
        out << p->textField(field).toByteArray();
    return out;
}

} // namespace

TEST(RecordSortingTest, KeyListStandardAndWidening)
{
    const std::vector<qint32> standard{1, 4, 3, 5, 6};
    // With standard set, the three codes are ignored and the fixed list 1, 4, 3, 5, 6 is used.
    EXPECT_EQ(buildKeyList({5, 7, 9}, true), standard);
    // An empty first level also falls back to the standard list.
    EXPECT_EQ(buildKeyList({EmptyLevel, 7, 9}, false), standard);
    // StandardSortCode in the first level becomes 9999, and the later codes pass through without
    // widening.
    EXPECT_EQ(buildKeyList({StandardSortCode, 0, 0}, false), (std::vector<qint32>{9999, 0, 0}));
    // Code 4 is followed by 3, 5, 6 wherever it appears, so 80, 4, -4 becomes 80, 4, 3, 5, 6, -4.
    // -4 is not widened.
    EXPECT_EQ(buildKeyList({80, 4, -4}, false), (std::vector<qint32>{80, 4, 3, 5, 6, -4}));
    EXPECT_EQ(buildKeyList({3, 0, 4}, false), (std::vector<qint32>{3, 0, 4, 3, 5, 6}));
}

TEST(RecordSortingTest, CodesThatSortNothing)
{
    // These codes have no comparator: 0, gaps such as 40, 61 and 75 to 77, 83, 101, codes past
    // 123, 9999, 65535 and the qint32 extremes.
    for (qint32 code : {0, 40, 61, 75, 76, 77, 83, 101, 124, 9999, 65535, -65535,
                        std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()})
        EXPECT_FALSE(hasComparison(code)) << code;
    // Negative codes compare like their positive form, for example -123.
    for (qint32 code : {1, -1, 22, 41, 62, 80, 102, 123, -123})
        EXPECT_TRUE(hasComparison(code)) << code;
}

TEST(RecordSortingTest, ComparatorTable)
{
    struct Case { int field; std::function<void(TDaten &, int)> set; int expected; };
    // Builds a setter that gives record a the first text and record b the second.
    const auto text = [](TextField f, const char *a, const char *b) {
        return [=](TDaten &r, int which) { r.setTextField(f, cp(which == 0 ? a : b)); };
    };
    // compareField returns -1, 0 or 1, and every case is also checked reversed. Hersteller ignores
    // case and umlauts, and Ä sorts with A. Nummer compares 9 below 10 and puts digits before
    // letters.
    const Case cases[] = {
        {79, text(TextField::Hersteller, "bmw", "BMW"), 0},
        {79, text(TextField::Hersteller, "Müller", "Muller"), 0},
        {79, text(TextField::Hersteller, "Ärger", "Bach"), -1},
        {79, text(TextField::Hersteller, "ßa", "Za"), 1},
        {79, text(TextField::Hersteller, "Ab", "Abc"), -1},
        {3, text(TextField::Nummer, "9", "10"), -1},
        {3, text(TextField::Nummer, "10", "A1"), -1},
        {3, text(TextField::Nummer, "a1", "A1"), 0},
        {81, text(TextField::Inventarnr, "100", "99"), 1},
        {10, [](TDaten &r, int w) { r.Stueck = w ? -1 : 2; }, 1},
        {16, [](TDaten &r, int w) { r.Stueck = w ? 1 : 3; r.Preis = w ? 20 : 10; }, 1},
        {21, [](TDaten &r, int w) { r.Preis = 10; r.Kaufpreis = w ? 0 : 8; }, 1},
        {22, [](TDaten &r, int w) { r.Kaufdatum = w ? 40000 : DayNumbers::NoDate; }, 1},
        {22, [](TDaten &r, int w) { r.Kaufdatum = w ? 40000 : 30000; }, -1},
        {15, [](TDaten &r, int w) { r.Preis = w ? 1e300 : std::nan(""); }, 1},
        {15, [](TDaten &r, int w) { r.Preis = w ? -std::numeric_limits<double>::infinity() : 0; }, 1},
        {28, [](TDaten &r, int w) { r.OVP = w ? 0 : 1; }, 1},
        {40, [](TDaten &r, int w) { r.ZDachKarosserie = w ? 0 : 1; r.SetZKarosserie("rot"); r.SetZDach(w ? "ROT" : "blau"); }, 0},
    };
    for (const Case &c : cases) {
        TDaten a, b;
        c.set(a, 0);
        c.set(b, 1);
        EXPECT_EQ(compareField(c.field, a, b), c.expected) << "field " << c.field;
        EXPECT_EQ(compareField(c.field, b, a), -c.expected) << "field " << c.field;
    }
}

TEST(RecordSortingTest, LaterLevelsSeeHerstellerCaseAndUmlauts)
{
    TDaten a, b;
    a.SetHersteller("bmw");
    b.SetHersteller("BMW");
    // Key 80 is field 79, which compareField treats as equal for bmw and BMW. equalOnKey still
    // tells them apart, so later levels keep case groups separate.
    EXPECT_FALSE(equalOnKey(80, a, b));
    a.SetFirma("bmw");
    b.SetFirma("BMW");
    // Key 1, Firma, ignores case for equality but still tells Müller from Muller.
    EXPECT_TRUE(equalOnKey(1, a, b));
    a.SetFirma(cp("Müller"));
    b.SetFirma("Muller");
    EXPECT_FALSE(equalOnKey(1, a, b));
}

TEST(RecordSortingTest, StandardOrderAndChains)
{
    Collection c;
    for (auto [fa, nr] : {std::pair{"B", "10"}, {"A", "10"}, {"B", "9"}, {"A", "9"}}) {
        TDaten &r = c.add();
        r.SetFirma(fa);
        r.SetNummer(nr);
    }
    c.link();
    // standard is true, so 0, 3, 4 are ignored. The result sorts by Firma, then numerically by
    // Nummer, 9 before 10.
    const auto keys = buildKeyList({0, 3, 4}, true);
    c.head = sortChain(c.head, keys);
    const auto order = c.fileOrder();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(names(order, TextField::Firma), (QByteArrayList{"A", "A", "B", "B"}));
    EXPECT_EQ(names(order, TextField::Nummer), (QByteArrayList{"9", "10", "9", "10"}));
    // sortChain also fixes the chain ends and sets the view links equal to the file links.
    EXPECT_EQ(order.front()->GetPrior(), nullptr);
    EXPECT_EQ(order.back()->GetNext(), nullptr);
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i]->GetNextInView(), order[i]->GetNext());
        EXPECT_EQ(order[i]->GetPriorInView(), order[i]->GetPrior());
        if (i) {
            EXPECT_EQ(order[i]->GetPrior(), order[i - 1]);
        }
    }
}

TEST(RecordSortingTest, EmptyPurchaseDateLastAscendingFirstDescending)
{
    // Ascending puts the missing purchase date after 40000, and descending puts it first.
    for (qint32 code : {23, -23}) {
        Collection c;
        c.add().Kaufdatum = 40000;
        c.add().Kaufdatum = DayNumbers::NoDate;
        c.add().Kaufdatum = 30000;
        c.link();
        const auto order = [&] {
            std::vector<qint32> keys{code, EmptyLevel, EmptyLevel};
            c.head = sortChain(c.head, keys);
            return c.fileOrder();
        }();
        if (code > 0) {
            EXPECT_EQ(order[0]->Kaufdatum, 30000);
            EXPECT_EQ(order[2]->Kaufdatum, DayNumbers::NoDate);
        } else {
            EXPECT_EQ(order[0]->Kaufdatum, DayNumbers::NoDate);
            EXPECT_EQ(order[1]->Kaufdatum, 40000);
        }
    }
}

TEST(RecordSortingTest, HerstellerThenPriceDescendingKeepsCaseGroupsApart)
{
    Collection c;
    const std::pair<const char *, double> rows[] = {{"BMW", 5}, {"bmw", 9}, {"BMW", 7}, {"Audi", 1}};
    for (auto [h, p] : rows) {
        TDaten &r = c.add();
        r.SetHersteller(h);
        r.Preis = p;
    }
    c.link();
    // No standard list here. Price descending applies only to neighbours that level 1 finds equal
    // under equalOnKey.
    const auto keys = buildKeyList({80, -16, EmptyLevel}, false);
    c.head = sortChain(c.head, keys);
    const auto order = c.fileOrder();
    // bmw sits between the two BMW rows after level 1; level 2 may not move
    // it across them, and the two BMW are not neighbours.
    EXPECT_EQ(names(order, TextField::Hersteller), (QByteArrayList{"Audi", "BMW", "bmw", "BMW"}));
    // BMW at price 5 stays first, because bmw keeps it from meeting the BMW at price 7.
    EXPECT_EQ(order[1]->Preis, 5);
}

TEST(RecordSortingTest, UnsortableFirstLevelStopsLaterLevels)
{
    Collection c;
    c.add().Preis = 3;
    c.add().Preis = 1;
    c.link();
    const std::vector<qint32> keys{0, 16, EmptyLevel};
    c.head = sortChain(c.head, keys);
    // With no comparison on level 1, the price level does not run, and 3 stays first.
    EXPECT_EQ(c.fileOrder().front()->Preis, 3);
    const std::vector<qint32> keys2{16, 0, -16};
    c.head = sortChain(c.head, keys2);
    // With price as the first level, the order follows it, and 1 moves to the front.
    EXPECT_EQ(c.fileOrder().front()->Preis, 1);
}

TEST(RecordSortingTest, EqualsNeighbourExchangeOnRandomCollections)
{
    // Fixed seed, so a failure can be reproduced from its round number.
    std::mt19937 rng(20260101);
    // Case pairs, umlaut pairs and number-like strings hit ties where compareField and equalOnKey
    // disagree.
    const char *texts[] = {"", "bmw", "BMW", "Müller", "Muller", "müller", "9", "10", "A1", "a1", "Ärger", "Zebra", "ß"};
    // Amounts include -0.0, NaN and both infinities. Dates include NoDate and a fractional day.
    const double amounts[] = {0, -0.0, 1.5, 10, -2, 1e9, std::nan(""), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    const double dates[] = {DayNumbers::NoDate, 30000, 40000, 40000.5};
    const auto pick = [&rng](const auto &array) {
        return array[std::uniform_int_distribution<size_t>(0, std::size(array) - 1)(rng)];
    };
    // Codes mix 0, EmptyLevel, 4 (which widens), negatives down to -140 beyond any field,
    // StandardSortCode and random positives.
    const auto randomCode = [&rng]() -> qint32 {
        switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
        case 0: return 0;
        case 1: return EmptyLevel;
        case 2: return 4;
        case 3: return -std::uniform_int_distribution<int>(1, 140)(rng);
        case 4: return StandardSortCode;
        default: return std::uniform_int_distribution<int>(1, 123)(rng);
        }
    };
    for (int round = 0; round < 3000; ++round) {
        Collection c;
        // Every tenth round allows up to 40 records, the others up to 12. Zero records tests the
        // empty chain.
        const int n = std::uniform_int_distribution<int>(0, round % 10 == 0 ? 40 : 12)(rng);
        for (int i = 0; i < n; ++i) {
            TDaten &r = c.add();
            for (TextField t : {TextField::Firma, TextField::FirmaLang, TextField::NummerPrae, TextField::Nummer,
                                TextField::NummerSuff1, TextField::NummerSuff2, TextField::Hersteller, TextField::Modell,
                                TextField::ZKarosserie, TextField::ZDach, TextField::Massstab, TextField::ZZusatz1})
                r.setTextField(t, cp(pick(texts)));
            r.Stueck = std::uniform_int_distribution<int>(-1, 3)(rng);
            r.Zustand = std::uniform_int_distribution<int>(-1, 7)(rng);
            r.Preis = pick(amounts);
            r.Kaufpreis = pick(amounts);
            r.Kaufdatum = pick(dates);
            r.OVP = std::uniform_int_distribution<int>(0, 1)(rng);
            r.ZDachKarosserie = std::uniform_int_distribution<int>(0, 1)(rng);
        }
        c.link();
        // About one round in eight uses the standard list.
        const bool standard = std::uniform_int_distribution<int>(0, 7)(rng) == 0;
        const auto keys = buildKeyList({randomCode(), randomCode(), randomCode()}, standard);

        // The reference sorts a copy of file order taken first, since sortChain relinks the
        // records themselves.
        std::vector<PDaten> expected = c.fileOrder();
        sortByNeighbourExchange(expected, keys);
        c.head = sortChain(c.head, keys);
        ASSERT_EQ(c.fileOrder(), expected) << "round " << round;
    }
}
