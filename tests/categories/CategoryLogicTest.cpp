/*
 * Tests the collection's category logic without a window: the ASCII-only name comparison, offering
 * template categories that a loaded collection lacks and taking them over, and the private working
 * copy that reorders categories and renumbers articles. It also covers query-mode normalizing,
 * icon paths relative to the program folder, and the table of switch boxes with its mode gate.
 * Helpers number categories from 1 in insertion order, as the collection does, and collect names
 * for whole-order comparisons. Articles are appended and kept as pointers, so their renumbering
 * can be read after categories move.
 */
#include "CategoryDefinition.h"
#include "CategoryOffers.h"
#include "CategorySwitchBoxes.h"
#include "CollectionState.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Returns the given bytes unchanged with no text conversion, so escapes such as 0xE4 reach the
// comparison as single bytes.
QByteArray cp1252(const char *latin1)
{
    return QByteArray(latin1);
}

// Appends a category numbered one past the current count, so every number equals its position + 1.
void addCategory(CollectionState &state, const QByteArray &name)
{
    auto category = std::make_unique<TKategorie>();
    category->Name = name;
    category->KatNummer = qint32(state.Categories.size() + 1);
    state.Categories.push_back(std::move(category));
}

QList<QByteArray> namesOf(const std::vector<std::unique_ptr<TKategorie>> &categories)
{
    QList<QByteArray> names;
    for (const auto &c : categories)
        names.append(c->Name);
    return names;
}

} // namespace

TEST(SameCategoryName, FoldsOnlyAsciiLetters)
{
    struct Case { QByteArray a; QByteArray b; bool same; };
    // '{' and '[' differ by 0x20 just as a lower- and upper-case letter do, yet they count as
    // different, as do the bytes 0xE4 and 0xC4. Only the letters A to Z fold, and two empty names
    // are the same.
    const Case cases[] = {
        {"Lkw", "LKW", true},
        {"busse", "BUSSE", true},
        {"Bus", "Busse", false},
        {"", "", true},
        {cp1252("H\xe4user"), cp1252("H\xc4USER"), false},  // ä against Ä
        {cp1252("H\xe4user"), cp1252("H\xe4USER"), true},
        {"Ab-1", "aB-1", true},
        {"{", "[", false},
    };
    // Both names are printed as hex on failure, so non-ASCII bytes stay readable.
    for (const Case &c : cases)
        EXPECT_EQ(SameCategoryName(c.a, c.b), c.same) << c.a.toHex().constData() << " " << c.b.toHex().constData();
}

TEST(CategoryOffers, OffersMissingNamesAndTakesThemOver)
{
    CollectionState tmpl;
    for (const char *name : {"Busse", "Lkw", "Pkw", "Zubehör"})
        addCategory(tmpl, name);
    CategoryOffers offers;
    // The snapshot is a copy: renaming the template's first category afterwards leaves the
    // snapshot's first entry as "Busse".
    offers.SnapshotCategories(tmpl);
    tmpl.Categories[0]->Name = "geändert";  // the snapshot is a copy
    ASSERT_EQ(offers.CategorySnapshot().size(), 4u);
    EXPECT_EQ(offers.CategorySnapshot()[0]->Name, QByteArray("Busse"));

    CollectionState loaded;
    addCategory(loaded, "LKW");
    // Lkw matches LKW under ASCII folding, so the other three names are offered.
    EXPECT_TRUE(offers.FindNewCategories(loaded));
    // Found walking the snapshot backwards; listed in snapshot order.
    EXPECT_EQ(namesOf(offers.NewCategoryOffers()), (QList<QByteArray>{"Zubehör", "Pkw", "Busse"}));
    // The offers are found in reverse, but OfferNamesInListOrder gives them back in snapshot
    // order.
    EXPECT_EQ(offers.OfferNamesInListOrder(), (QList<QByteArray>{"Busse", "Pkw", "Zubehör"}));

    auto record = std::make_unique<TDaten>();
    record->Kategorie = 1;
    PDaten article = loaded.AppendRecord(std::move(record));
    // Indices 2 and 0 pick two offers, and 7 and -1 lie outside the three offers and are passed
    // over, so 2 is returned. The taken categories are appended behind LKW in snapshot order and
    // all are renumbered 1 to 3. The article in category 1 keeps its number because LKW does not
    // move.
    EXPECT_EQ(offers.TakeOver(loaded, {2, 0, 7, -1}), 2);
    EXPECT_EQ(namesOf(loaded.Categories), (QList<QByteArray>{"LKW", "Busse", "Zubehör"}));
    for (size_t i = 0; i < loaded.Categories.size(); ++i)
        EXPECT_EQ(loaded.Categories[i]->KatNummer, qint32(i + 1));
    EXPECT_EQ(article->Kategorie, 1);

    // After the takeover only Pkw is missing, so a new search offers just that one.
    EXPECT_TRUE(offers.FindNewCategories(loaded));
    EXPECT_EQ(offers.OfferNamesInListOrder(), (QList<QByteArray>{"Pkw"}));
    addCategory(loaded, "PKW");
    // Once PKW exists nothing is missing: the search returns false and no offers remain.
    EXPECT_FALSE(offers.FindNewCategories(loaded));
    EXPECT_FALSE(offers.HasOffers());

    // A new snapshot forgets the offers.
    EXPECT_TRUE(offers.FindNewCategories(CollectionState()));
    // Against an empty collection every snapshot name is offered, and taking a new snapshot then
    // discards those offers.
    offers.SnapshotCategories(loaded);
    EXPECT_FALSE(offers.HasOffers());
}

TEST(CategoryDefinition, MovedCategoriesTakeTheirArticlesAlong)
{
    CollectionState state;
    for (const char *name : {"A", "B", "C", "D", "E"})
        addCategory(state, name);
    state.Categories[2]->Kurzname = "ccc";
    QList<PDaten> articles;
    // The articles use categories 1 to 5, category 3 twice, and 0 and 9, which match no category.
    for (qint32 number : {1, 2, 3, 4, 5, 3, 0, 9}) {
        auto record = std::make_unique<TDaten>();
        record->Kategorie = number;
        articles.append(state.AppendRecord(std::move(record)));
    }

    QList<TKategorieCache> entries = CategoryDefinition::BuildWorkingCopy(state);
    ASSERT_EQ(entries.size(), 5);
    // C is used by two articles, yet HatDaten is 1, so it marks use rather than counting it.
    EXPECT_EQ(entries[2].HatDaten, 1);
    // Moving entry 2 up returns its new index, 1. The top entry cannot move up and the last cannot
    // move down, so those calls return their own index.
    EXPECT_EQ(CategoryDefinition::SwapCategories(entries, 2, true), 1);
    EXPECT_EQ(CategoryDefinition::SwapCategories(entries, 0, true), 0);
    EXPECT_EQ(CategoryDefinition::SwapCategories(entries, 4, false), 4);
    entries[1].Kategorie->Kurzname = "neu";
    EXPECT_EQ(state.Categories[2]->Kurzname, QByteArray("ccc"));  // the copy is private

    // Applying writes the order A,C,B,D,E back and renumbers it 1 to 5. Article numbers are mapped
    // through the old numbers, so 2 becomes 3 and 3 becomes 2, while 0 and 9 stay as they are. The
    // third argument becomes the collection's query mode.
    CategoryDefinition::ApplyWorkingCopy(state, entries, 2);
    EXPECT_EQ(namesOf(state.Categories), (QList<QByteArray>{"A", "C", "B", "D", "E"}));
    for (size_t i = 0; i < state.Categories.size(); ++i)
        EXPECT_EQ(state.Categories[i]->KatNummer, qint32(i + 1));
    EXPECT_EQ(state.Categories[1]->Kurzname, QByteArray("neu"));
    QList<qint32> numbers;
    for (PDaten a : articles)
        numbers.append(a->Kategorie);
    EXPECT_EQ(numbers, (QList<qint32>{1, 3, 2, 4, 5, 2, 0, 9}));
    EXPECT_EQ(state.QueryMode, 2);
}

TEST(CategoryDefinition, CollectionWithoutCategoriesGetsStandard)
{
    CollectionState state;
    auto record = std::make_unique<TDaten>();
    record->Kategorie = 0;
    PDaten article = state.AppendRecord(std::move(record));

    // With no categories, the working copy holds one "Standard" entry with old number 0, so
    // applying it maps the article's 0 to the new number 1.
    const QList<TKategorieCache> entries = CategoryDefinition::BuildWorkingCopy(state);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].Kategorie->Name, QByteArray("Standard"));
    EXPECT_EQ(entries[0].AlteNummer, 0);
    CategoryDefinition::ApplyWorkingCopy(state, entries, 3);
    ASSERT_EQ(state.Categories.size(), 1u);
    EXPECT_EQ(state.Categories[0]->KatNummer, 1);
    EXPECT_EQ(article->Kategorie, 1);
}

TEST(CategoryDefinition, QueryModeOutsideOneToThreeBecomesThree)
{
    // Each pair is a stored mode and its expected result: 1 to 3 pass through, while 0, 4, -1 and
    // 255 become 3.
    const std::pair<qint32, qint32> cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 3}, {4, 3}, {-1, 3}, {255, 3}};
    for (auto [stored, expected] : cases)
        EXPECT_EQ(CategoryDefinition::NormalizedQueryMode(stored), expected) << stored;
}

TEST(CategoryDefinition, IconNamesRelativeToTheProgramFolder)
{
    const QString folder = QStringLiteral("/opt/Karvelo/");
    // The path's folder differs from the program folder only in letter case, yet the prefix is cut
    // off, so the comparison ignores case.
    EXPECT_EQ(CategoryDefinition::MakeRelativeToProgramFolder(QStringLiteral("/opt/karvelo/ICO/pkw.bmp"), folder),
              QStringLiteral("ICO/pkw.bmp"));
    // Outside the program folder a path stays whole, even where the folder's
    // letters recur further on.
    for (const QString &path : {QStringLiteral("/home/a/bus.bmp"), QStringLiteral("/home/u/opt/karvelo/ICO/a.bmp"),
                               QStringLiteral("/srv/opt/Karvelo/")})
        EXPECT_EQ(CategoryDefinition::MakeRelativeToProgramFolder(path, folder), path) << path.toStdString();
}

TEST(CategorySwitchBoxes, EveryBoxedSwitchOnceAndTheModeGate)
{
    // Every box must point at a valid switch that has a box, and no other box may use that switch.
    QSet<int> seen;
    for (const CategorySwitchBoxes::Box &box : CategorySwitchBoxes::All()) {
        ASSERT_GE(box.switchIndex, 0) << box.name.toStdString();
        EXPECT_TRUE(FieldSwitch::HasBox(box.switchIndex)) << box.name.toStdString();
        EXPECT_FALSE(seen.contains(box.switchIndex)) << box.name.toStdString();
        seen.insert(box.switchIndex);
    }
    // Together with the loop above, this makes boxes and boxed switches match one to one.
    for (int i = 0; i < FieldSwitch::Count; ++i)
        EXPECT_EQ(seen.contains(i), FieldSwitch::HasBox(i)) << i;

    struct Case { int mode; int allowed; };
    // Mode 1 allows none of the 22 gated boxes, mode 2 allows twelve and mode 3 all of them; 0 and
    // 9 are gated like 3.
    for (const Case c : {Case{1, 0}, Case{2, 12}, Case{3, 22}, Case{0, 22}, Case{9, 22}}) {
        int allowed = 0;
        for (const QString &name : CategorySwitchBoxes::GatedBoxes())
            allowed += CategorySwitchBoxes::GateAllows(c.mode, name) ? 1 : 0;
        EXPECT_EQ(allowed, c.allowed) << c.mode;
    }
    EXPECT_EQ(CategorySwitchBoxes::GatedBoxes().size(), 22);
    // KPreis is allowed in mode 1, where no gated box is, so KPreis is not among the gated boxes.
    EXPECT_TRUE(CategorySwitchBoxes::GateAllows(1, QStringLiteral("KPreis")));
    EXPECT_TRUE(CategorySwitchBoxes::GateAllows(2, QStringLiteral("KSeriennummer")));
    EXPECT_FALSE(CategorySwitchBoxes::GateAllows(2, QStringLiteral("KSammelnummer")));

    // A caption box's edit is named after the box with "B" appended, and a box without a caption,
    // such as KPreis, gives an empty name.
    EXPECT_EQ(CategorySwitchBoxes::CaptionEditOf(QStringLiteral("KAZusatz11")), QStringLiteral("KAZusatz11B"));
    // CaptionIndexOf accepts the edit name too: KZZusatz3B gives 2. KAZusatz1 gives 11, so the KA
    // captions start at 11, and KAZusatz12 has no slot.
    EXPECT_EQ(CategorySwitchBoxes::CaptionIndexOf(QStringLiteral("KZZusatz3B")), 2);
    EXPECT_EQ(CategorySwitchBoxes::CaptionIndexOf(QStringLiteral("KAZusatz1")), 11);
    EXPECT_EQ(CategorySwitchBoxes::CaptionIndexOf(QStringLiteral("KAZusatz12")), -1);
    EXPECT_TRUE(CategorySwitchBoxes::CaptionEditOf(QStringLiteral("KPreis")).isEmpty());
}
