#include "RecordSorting.h"

#include "FieldCatalogue.h"
#include "RecordFields.h"

#include "DayNumbers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace RecordSorting {
namespace {

struct ByteTables
{
    std::array<unsigned char, 256> upper{};   // a-z only
    std::array<unsigned char, 256> folded{};  // a-z, then ä ö ü Ä Ö Ü

    ByteTables()
    {
        for (int i = 0; i < 256; ++i) {
            upper[size_t(i)] = (i >= 'a' && i <= 'z') ? (unsigned char)(i - 'a' + 'A') : (unsigned char)i;
            folded[size_t(i)] = upper[size_t(i)];
        }
        // Windows-1252 umlauts.
        folded[0xE4] = folded[0xC4] = 'A';
        folded[0xF6] = folded[0xD6] = 'O';
        folded[0xFC] = folded[0xDC] = 'U';
    }
};

const ByteTables &tables()
{
    static const ByteTables t;
    return t;
}

int compareMapped(QByteArrayView a, QByteArrayView b, const std::array<unsigned char, 256> &map)
{
    const qsizetype n = std::min(a.size(), b.size());
    const auto *pa = reinterpret_cast<const unsigned char *>(a.constData());
    const auto *pb = reinterpret_cast<const unsigned char *>(b.constData());
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char ca = map[pa[i]];
        const unsigned char cb = map[pb[i]];
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool equalMapped(QByteArrayView a, QByteArrayView b, const std::array<unsigned char, 256> &map)
{
    return a.size() == b.size() && compareMapped(a, b, map) == 0;
}

int compareNumberText(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return compareMapped(a, b, tables().upper);
}

// Numbers sort by value; a value that is no number (from a damaged file)
// gets a fixed place behind all others so that the order stays strict.
// For dates the empty date comes after every real date.
struct NumberKey
{
    int rank = 0;
    double value = 0;

    friend bool operator<(const NumberKey &a, const NumberKey &b)
    {
        return a.rank != b.rank ? a.rank < b.rank : (a.rank == 0 && a.value < b.value);
    }
    friend bool operator==(const NumberKey &a, const NumberKey &b)
    {
        return a.rank == b.rank && (a.rank != 0 || a.value == b.value);
    }

    // One unsigned number in the same order, equal exactly when the keys
    // are: a value's bits turned so that they compare as numbers (0 and -0
    // alike), then the empty date, then what is no number.
    quint64 sortable() const
    {
        if (rank != 0)
            return ~quint64(0) - quint64(2 - rank);
        const quint64 bits = std::bit_cast<quint64>(value == 0 ? 0.0 : value);
        return (bits >> 63) ? ~bits : bits | (quint64(1) << 63);
    }
};

NumberKey amountKey(double v)
{
    return std::isnan(v) ? NumberKey{2, 0} : NumberKey{0, v};
}

NumberKey dateKey(double v)
{
    if (v == DayNumbers::NoDate)
        return {1, 0};
    return amountKey(v);
}

NumberKey numberKey(KeyKind kind, int fieldId, const TDaten &r)
{
    switch (kind) {
    case KeyKind::WholeNumber:
        return {0, double(fieldId == 10 ? r.Stueck : fieldId == 31 ? r.Zustand : r.Modellumfang)};
    case KeyKind::Amount:
        return amountKey(RecordFields::amount(fieldId, r));
    case KeyKind::ValueIncrease:
        return amountKey(RecordFields::valueIncrease(r));
    case KeyKind::Date:
        return dateKey(r.Kaufdatum);
    case KeyKind::Flag: {
        bool v = false;
        RecordFields::flag(fieldId, r, &v);
        return {0, v ? 1.0 : 0.0};
    }
    default:
        return {};
    }
}

int compareNumbers(const NumberKey &a, const NumberKey &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

QByteArrayView comparedText(KeyKind kind, int fieldId, const TDaten &r)
{
    if (kind == KeyKind::RoofColour)
        return RecordFields::effectiveRoofColour(fieldId, r);
    return RecordFields::text(fieldId, r).value_or(QByteArrayView());
}

bool isTextKind(KeyKind kind)
{
    return kind == KeyKind::FoldedText || kind == KeyKind::RoofColour || kind == KeyKind::NumberText;
}

// The distinct texts of one level, each a class of texts that count as
// equal for the levels after it: exactly equal for Hersteller and Modell,
// equal with a-z upper-cased for every other text. Classes are numbered in
// the order they were first met; the texts stay where the records hold them.
class TextClasses
{
public:
    explicit TextClasses(bool exact) : m_exact(exact), m_slots(64, -1) {}

    quint32 classOf(QByteArrayView text)
    {
        const size_t hash = hashOf(text);
        for (size_t slot = hash & (m_slots.size() - 1);; slot = (slot + 1) & (m_slots.size() - 1)) {
            const qint32 found = m_slots[slot];
            if (found < 0)
                return add(slot, text, hash);
            if (m_hashes[size_t(found)] == hash && same(m_texts[size_t(found)], text))
                return quint32(found);
        }
    }
    const std::vector<QByteArrayView> &texts() const { return m_texts; }

private:
    size_t hashOf(QByteArrayView text) const
    {
        const auto &upper = tables().upper;
        const auto *p = reinterpret_cast<const unsigned char *>(text.data());
        quint64 h = 0xcbf29ce484222325ULL;
        for (qsizetype i = 0; i < text.size(); ++i)
            h = (h ^ (m_exact ? p[i] : upper[p[i]])) * 0x100000001b3ULL;
        return size_t(h ^ (h >> 29));
    }
    bool same(QByteArrayView a, QByteArrayView b) const
    {
        return m_exact ? a == b : equalMapped(a, b, tables().upper);
    }
    quint32 add(size_t slot, QByteArrayView text, size_t hash)
    {
        const auto id = qint32(m_texts.size());
        m_texts.push_back(text);
        m_hashes.push_back(hash);
        m_slots[slot] = id;
        if (m_texts.size() * 2 > m_slots.size())
            grow();
        return quint32(id);
    }
    void grow()
    {
        std::vector<qint32> table(m_slots.size() * 2, -1);
        const size_t mask = table.size() - 1;
        for (size_t id = 0; id < m_texts.size(); ++id) {
            size_t slot = m_hashes[id] & mask;
            while (table[slot] >= 0)
                slot = (slot + 1) & mask;
            table[slot] = qint32(id);
        }
        m_slots = std::move(table);
    }

    bool m_exact;
    std::vector<qint32> m_slots;  // -1 empty, else a class
    std::vector<QByteArrayView> m_texts;
    std::vector<size_t> m_hashes;
};

// Ranks of the classes in the comparator's order: classes the comparator
// sees equal (Müller and Muller) share a rank.
std::vector<quint32> orderRanks(KeyKind kind, const std::vector<QByteArrayView> &texts)
{
    const auto compare = [kind](QByteArrayView a, QByteArrayView b) {
        return kind == KeyKind::NumberText ? compareNumberText(a, b) : compareMapped(a, b, tables().folded);
    };
    std::vector<quint32> sorted(texts.size());
    for (size_t i = 0; i < sorted.size(); ++i)
        sorted[i] = quint32(i);
    std::sort(sorted.begin(), sorted.end(),
              [&](quint32 a, quint32 b) { return compare(texts[a], texts[b]) < 0; });
    std::vector<quint32> ranks(texts.size());
    quint32 rank = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (i > 0 && compare(texts[sorted[i - 1]], texts[sorted[i]]) != 0)
            ++rank;
        ranks[sorted[i]] = rank;
    }
    return ranks;
}

// One level's key of every article, taken in the one pass that reads the
// articles, so that sorting moves integers and never goes back to them.
struct LevelKeys
{
    qint32 code = 0;
    int fieldId = -1;
    KeyKind kind = KeyKind::None;
    bool text = false;
    // Texts: the class of each article's text, its rank in the order, and
    // the classes; numbers: each article's value.
    std::vector<quint32> classOf;
    std::vector<quint32> rankOf;
    std::unique_ptr<TextClasses> classes;
    std::vector<quint64> numbers;  // NumberKey::sortable()

    explicit LevelKeys(qint32 levelCode)
        : code(levelCode)
        , fieldId(fieldOfCode(levelCode))
        , kind(keyKind(fieldId))
        , text(isTextKind(kind))
    {
        if (text)
            classes = std::make_unique<TextClasses>(fieldId == 79 || fieldId == 80);
    }
    void add(const TDaten &record)
    {
        if (text)
            classOf.push_back(classes->classOf(comparedText(kind, fieldId, record)));
        else
            numbers.push_back(numberKey(kind, fieldId, record).sortable());
    }
    void rank()
    {
        if (text)
            rankOf = orderRanks(kind, classes->texts());
    }
};

// An article's place in the list and its keys for one level: the order,
// and what decides whether it still equals its neighbour for the levels
// after.
struct TextEntry
{
    quint32 rank;
    quint32 equality;
    quint32 article;

    bool operator<(const TextEntry &other) const { return rank < other.rank; }
    bool sameForLaterLevels(const TextEntry &other) const { return equality == other.equality; }
};

struct NumberEntry
{
    quint64 key;  // NumberKey::sortable()
    quint32 article;

    bool operator<(const NumberEntry &other) const { return key < other.key; }
    bool sameForLaterLevels(const NumberEntry &other) const { return key == other.key; }
};

// The runs of articles that are equal on the earlier levels.
template<typename Visit>
void forEachRun(size_t n, const std::vector<char> &breaks, Visit visit)
{
    size_t start = 0;
    while (start < n) {
        size_t end = start + 1;
        while (end < n && !breaks[end - 1])
            ++end;
        if (end - start > 1)
            visit(start, end);
        start = end;
    }
}

template<typename Entry>
void sortStably(std::vector<Entry> &entries, bool ascending)
{
    if (ascending)
        std::stable_sort(entries.begin(), entries.end());
    else
        std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return b < a; });
}

// Texts have few distinct ranks against many articles: counted into place,
// stably, in one pass.
void sortStably(std::vector<TextEntry> &entries, bool ascending)
{
    quint32 highest = 0;
    for (const TextEntry &e : entries)
        highest = std::max(highest, e.rank);
    if (highest >= entries.size()) {
        sortStably<TextEntry>(entries, ascending);
        return;
    }
    std::vector<size_t> firstOfRank(size_t(highest) + 2, 0);
    const auto slot = [&](quint32 rank) { return size_t(ascending ? rank : highest - rank); };
    for (const TextEntry &e : entries)
        ++firstOfRank[slot(e.rank) + 1];
    for (size_t r = 1; r < firstOfRank.size(); ++r)
        firstOfRank[r] += firstOfRank[r - 1];
    std::vector<TextEntry> sorted(entries.size());
    for (const TextEntry &e : entries)
        sorted[firstOfRank[slot(e.rank)]++] = e;
    entries = std::move(sorted);
}

// Sorts every run of `order` (articles by their first number) stably by its
// entries and, when asked, splits the runs where neighbours now differ for
// the levels after.
template<typename Entry, typename Make>
void sortRuns(std::vector<quint32> &order, std::vector<char> &breaks, bool ascending, bool markBreaks, Make make)
{
    std::vector<Entry> entries;
    forEachRun(order.size(), breaks, [&](size_t start, size_t end) {
        entries.clear();
        entries.reserve(end - start);
        for (size_t i = start; i < end; ++i)
            entries.push_back(make(order[i]));
        sortStably(entries, ascending);
        for (size_t i = start; i < end; ++i) {
            order[i] = entries[i - start].article;
            if (markBreaks && i + 1 < end && !entries[i - start].sameForLaterLevels(entries[i + 1 - start]))
                breaks[i] = 1;
        }
    });
}

void sortLevel(std::vector<quint32> &order, std::vector<char> &breaks, const LevelKeys &level, bool markBreaks)
{
    const bool ascending = level.code >= 0;
    if (level.text) {
        sortRuns<TextEntry>(order, breaks, ascending, markBreaks, [&level](quint32 article) {
            const quint32 cls = level.classOf[article];
            return TextEntry{level.rankOf[cls], cls, article};
        });
    } else {
        sortRuns<NumberEntry>(order, breaks, ascending, markBreaks, [&level](quint32 article) {
            return NumberEntry{level.numbers[article], article};
        });
    }
}

// The keys of the levels that sort anything; none when the first does not.
std::vector<LevelKeys> levelsOf(std::span<const qint32> keys)
{
    std::vector<LevelKeys> levels;
    for (size_t level = 0; level < keys.size(); ++level) {
        if (hasComparison(keys[level]))
            levels.emplace_back(keys[level]);
        else if (level == 0)
            break;  // nothing after an unsortable first level is equal
    }
    return levels;
}

// Sorts the articles whose keys the levels hold (in the order they were
// added) and gives their new order.
std::vector<quint32> sortedOrder(std::vector<LevelKeys> &levels, size_t n)
{
    std::vector<quint32> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = quint32(i);
    if (n < 2)
        return order;
    // breaks[i]: articles i and i+1 differ on some earlier level, so no
    // later level may exchange them.
    std::vector<char> breaks(n - 1, 0);
    for (size_t level = 0; level < levels.size(); ++level) {
        levels[level].rank();
        const bool last = level + 1 == levels.size();
        sortLevel(order, breaks, levels[level], !last);
        if (last || std::all_of(breaks.begin(), breaks.end(), [](char b) { return b != 0; }))
            break;
    }
    return order;
}

// Sorts the records, whose keys the levels hold in the same order.
void putInOrder(std::vector<PDaten> &records, std::vector<LevelKeys> &levels)
{
    if (levels.empty())
        return;
    const std::vector<quint32> order = sortedOrder(levels, records.size());
    std::vector<PDaten> sorted(records.size());
    for (size_t i = 0; i < order.size(); ++i)
        sorted[i] = records[order[i]];
    records = std::move(sorted);
}

} // namespace

KeyKind keyKind(int id)
{
    if (FieldCatalogue::isExtraField(id))
        return KeyKind::FoldedText;
    switch (id) {
    case 0: case 1: case 12: case 13: case 14: case 23: case 25: case 26: case 27: case 30: case 32:
    case 34: case 35: case 36: case 37: case 38: case 41: case 42:
    case 46: case 47: case 48: case 49: case 50: case 51:
    case 55: case 56: case 57: case 58: case 59: case 62: case 63:
    case 67: case 68: case 69: case 72: case 73: case 79: case 80:
        return KeyKind::FoldedText;
    case 40: case 61:
        return KeyKind::RoofColour;
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 11: case 81:
        return KeyKind::NumberText;
    case 10: case 31: case 33:
        return KeyKind::WholeNumber;
    case 15: case 16: case 17: case 18: case 19: case 20: case 45: case 66:
        return KeyKind::Amount;
    case 21:
        return KeyKind::ValueIncrease;
    case 22:
        return KeyKind::Date;
    case 24: case 28: case 29: case 43: case 44: case 52: case 53: case 54:
    case 64: case 65: case 70: case 71: case 77: case 78:
        return KeyKind::Flag;
    default:
        return KeyKind::None;
    }
}

int fieldOfCode(qint32 code)
{
    const qint64 magnitude = std::llabs(qint64(code));
    return (magnitude >= 1 && magnitude <= FieldCatalogue::HighestFieldId + 1) ? int(magnitude - 1) : -1;
}

bool hasComparison(qint32 code)
{
    return code != EmptyLevel && keyKind(fieldOfCode(code)) != KeyKind::None;
}

std::vector<qint32> buildKeyList(const std::array<qint32, 3> &codes, bool standardSort)
{
    if (standardSort || codes[0] == EmptyLevel)
        return {1, 4, 3, 5, 6};
    std::vector<qint32> keys;
    for (qint32 code : codes) {
        keys.push_back(code);
        if (code == 4) {
            keys.push_back(3);
            keys.push_back(5);
            keys.push_back(6);
        }
    }
    return keys;
}

int compareField(int fieldId, const TDaten &a, const TDaten &b)
{
    const KeyKind kind = keyKind(fieldId);
    switch (kind) {
    case KeyKind::None:
        return 0;
    case KeyKind::FoldedText:
    case KeyKind::RoofColour:
        return compareMapped(comparedText(kind, fieldId, a), comparedText(kind, fieldId, b), tables().folded);
    case KeyKind::NumberText:
        return compareNumberText(comparedText(kind, fieldId, a), comparedText(kind, fieldId, b));
    default:
        return compareNumbers(numberKey(kind, fieldId, a), numberKey(kind, fieldId, b));
    }
}

bool outOfOrder(qint32 code, const TDaten &a, const TDaten &b)
{
    if (!hasComparison(code))
        return false;
    const int c = compareField(fieldOfCode(code), a, b);
    return code >= 0 ? c > 0 : c < 0;
}

bool equalOnKey(qint32 code, const TDaten &a, const TDaten &b)
{
    const int fieldId = fieldOfCode(code);
    const KeyKind kind = keyKind(fieldId);
    if (isTextKind(kind)) {
        const QByteArrayView ta = comparedText(kind, fieldId, a);
        const QByteArrayView tb = comparedText(kind, fieldId, b);
        if (fieldId == 79 || fieldId == 80)
            return ta == tb;
        return equalMapped(ta, tb, tables().upper);
    }
    return numberKey(kind, fieldId, a) == numberKey(kind, fieldId, b);
}

bool CompareByKeys(std::span<const qint32> keys, size_t level, const TDaten &a, const TDaten &b)
{
    if (level == 0)
        return true;
    if (level > 1 && !CompareByKeys(keys, level - 1, a, b))
        return false;
    const qint32 previous = keys[level - 1];
    if (!hasComparison(previous))
        return level > 1;
    return equalOnKey(previous, a, b);
}

void sortRecords(std::vector<PDaten> &records, std::span<const qint32> keys)
{
    std::vector<LevelKeys> levels = levelsOf(keys);
    for (PDaten record : records)
        for (LevelKeys &level : levels)
            level.add(*record);
    putInOrder(records, levels);
}

PDaten sortChain(PDaten head, std::span<const qint32> keys)
{
    // The keys are taken while walking the chain: each article is read once.
    std::vector<LevelKeys> levels = levelsOf(keys);
    std::vector<PDaten> records;
    for (PDaten p = head; p; p = p->GetNext()) {
        records.push_back(p);
        for (LevelKeys &level : levels)
            level.add(*p);
    }
    if (records.empty())
        return nullptr;
    putInOrder(records, levels);
    // Both chains in one pass: the display order follows the file order.
    for (size_t i = 0; i < records.size(); ++i) {
        const PDaten prior = i == 0 ? nullptr : records[i - 1];
        const PDaten next = i + 1 == records.size() ? nullptr : records[i + 1];
        records[i]->SetPrior(prior);
        records[i]->SetNext(next);
        records[i]->SetPriorInView(prior);
        records[i]->SetNextInView(next);
    }
    return records.front();
}

void PrepareDisplayOrder(PDaten head)
{
    for (PDaten p = head; p; p = p->GetNext()) {
        p->SetNextInView(p->GetNext());
        p->SetPriorInView(p->GetPrior());
    }
}

} // namespace RecordSorting

#include "CollectionState.h"
#include "DataFileHost.h"

namespace RecordSorting {

void SortRecords(CollectionState &collection, const DataFileViewState &state)
{
    const std::vector<qint32> keys = buildKeyList(state.SortCodes, state.StandardSort == 1);
    PrepareDisplayOrder(collection.RecordListHead);
    collection.RecordListHead = sortChain(collection.RecordListHead, keys);
    collection.FirstRecord = collection.RecordListHead;
}

} // namespace RecordSorting
