/*
 * Tests the pure rules behind the list view. These cover the field catalogue's captions, groups
 * and chooser boxes, header captions and which layout a view uses, and the layout the column
 * chooser builds from ticked fields. They also cover moving an entry, copying one layout to every
 * category, when the align question is asked, and how sort list entries map to stored sort codes
 * and back. Each test builds its own CollectionState, DataFileViewState or layout by value. No
 * state is shared, and the tests can run in any order.
 */
#include "ColumnLayoutRules.h"
#include "FieldCatalogue.h"
#include "SortChoices.h"

#include "Cp1252Codec.h"

#include <gtest/gtest.h>

#include <set>

using namespace ColumnLayoutRules;

namespace {

// Lets a layout be written inline. Each TZelle triple is field id, width and alignment, as the
// Width and alignment checks below show.
ColumnLayout layoutOf(std::initializer_list<TZelle> cells) { return ColumnLayout(cells); }

// Reduces a layout to its field ids in column order, so a test can compare order without width or
// alignment.
std::vector<qint32> fieldsOf(const ColumnLayout &layout)
{
    std::vector<qint32> ids;
    for (const TZelle &z : layout)
        ids.push_back(z.FieldId);
    return ids;
}

} // namespace

TEST(FieldCatalogueTest, CaptionsAlignmentsAndBoxes)
{
    EXPECT_EQ(FieldCatalogue::gridCaption(0), "Fa");
    // The umlaut literal goes through fromUtf8, so the check is against real Unicode text and not
    // the source file's bytes.
    EXPECT_EQ(FieldCatalogue::gridCaption(65), QString::fromUtf8("Farbumkehrungen vorhanden (Anhänger)"));
    EXPECT_EQ(FieldCatalogue::chooserCaption(74), "Gesamtlänge des Modells (Zugmaschine+Anhänger)");
    // Ids with no catalogue entry, including -1 and ids past the range, all get the grid caption
    // Undefined.
    for (int id : {39, 60, 72, 73, 75, 76, 82, 100, 123, -1})
        EXPECT_EQ(FieldCatalogue::gridCaption(id), "Undefined") << id;
    EXPECT_EQ(FieldCatalogue::chooserCaption(112), "Zusatzfeld 1");
    // The group comes from the catalogue and not from the caption: 112 is a trailer field,
    // although its chooser text names no trailer.
    EXPECT_EQ(FieldCatalogue::chooserGroup(112), FieldCatalogue::ChooserGroup::Trailer);
    EXPECT_EQ(FieldCatalogue::chooserGroup(32), FieldCatalogue::ChooserGroup::Vehicle);
    EXPECT_EQ(FieldCatalogue::chooserGroup(77), FieldCatalogue::ChooserGroup::General);

    // The chooser has 98 boxes, each once, and exactly the catalogue's
    // fields with a box.
    const auto order = FieldCatalogue::chooserOrder();
    EXPECT_EQ(order.size(), 98u);
    // Besides the count, the 98 distinct ids show that no box appears twice.
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 98u);
    // The sweep runs from -1 to 130, so ids just outside the catalogue are checked to have no box
    // as well.
    for (int id = -1; id <= 130; ++id) {
        const bool inOrder = std::find(order.begin(), order.end(), id) != order.end();
        EXPECT_EQ(FieldCatalogue::hasChooserBox(id), inOrder) << id;
        // The category model's alignment and the catalogue's agree.
        EXPECT_EQ(FieldCatalogue::defaultAlignment(id), FieldCatalogue::catalogueAlignment(id)) << id;
    }
}

TEST(ColumnRulesTest, HeadersAndMarks)
{
    CollectionState collection;
    auto category = std::make_unique<TKategorie>();
    // The category holds its extra names as CP1252 bytes, so HeaderCaption must decode them back
    // to Türen. Index 4 shows up as field 105 below.
    category->Zusatzname[4] = Cp1252Codec::fromUnicode(QString::fromUtf8("Türen"));
    // This category's layout holds field 79 but not 80, which HasColumn checks below.
    category->Spalten = layoutOf({{0, 30, 2}, {3, 63, 1}, {79, 100, 0}, {4, 50, 0}});
    collection.Categories.push_back(std::move(category));
    DataFileViewState state;
    // Views that resolve to no category use this layout.
    state.DefaultLayout = layoutOf({{2, 10, 0}, {9, 10, 0}});

    // Without a category the caption is generic, and the two ids show different numbering: 105
    // reads Zusatz 5, 112 reads Zusatz 101.
    EXPECT_EQ(HeaderCaption(105, nullptr), "Zusatz 5");
    EXPECT_EQ(HeaderCaption(112, nullptr), "Zusatz 101");
    EXPECT_EQ(HeaderCaption(105, ViewCategory(1, collection)), QString::fromUtf8("Türen"));
    // When a category is present but its extra name is unset, the caption is empty, not the
    // generic one.
    EXPECT_EQ(HeaderCaption(106, ViewCategory(1, collection)), "");
    // View numbers count categories from 1. The all-articles view and view 2, past the single
    // category, both give no category.
    EXPECT_EQ(ViewCategory(ViewAllArticles, collection), nullptr);
    EXPECT_EQ(ViewCategory(2, collection), nullptr);
    // Addresses are compared, so ViewLayout must return a reference to the default layout itself
    // for views without a category, not a copy.
    EXPECT_EQ(&ViewLayout(2, state, collection), &state.DefaultLayout);
    EXPECT_EQ(&ViewLayout(0, state, collection), &state.DefaultLayout);
    EXPECT_TRUE(HasColumn(ViewLayout(1, state, collection), 79));
    EXPECT_FALSE(HasColumn(ViewLayout(1, state, collection), 80));

    TKatMarke layoutMarks;
    layoutMarks.NachNr1 = 1;
    // The marks are rewritten from the layout's fields, not only added to. Fields 2 and 9 set
    // VorNummer and NachSammlernr2, and the preset NachNr1 is cleared.
    UpdateNumberPartFlags(state.DefaultLayout, layoutMarks, collection);
    EXPECT_EQ(layoutMarks.VorNummer, 1);
    EXPECT_EQ(layoutMarks.NachNr1, 0);
    EXPECT_EQ(layoutMarks.NachSammlernr2, 1);
    // The same call also recomputes each category's own Marken from that category's layout. There,
    // field 4 sets NachNr1 and leaves every other flag at 0.
    const TKatMarke &m = collection.Categories[0]->Marken;
    EXPECT_EQ(m.NachNr1, 1);
    EXPECT_EQ(m.VorNummer + m.NachNr2 + m.VorSammlernr + m.NachSammlernr1 + m.NachSammlernr2, 0);
}

TEST(ColumnRulesTest, ChooserResultingLayout)
{
    // The old order is 3, 0, 13. Each case gives the ticked set and the field order
    // BuildChosenLayout must produce.
    const ColumnLayout old = layoutOf({{3, 63, 2}, {0, 30, 0}, {13, 250, 0}});
    struct Case { const char *name; std::set<qint32> ticked; std::vector<qint32> fields; };
    // Kept fields stay in their old order, and new fields follow in chooser order. For example,
    // ticking 0, 81, 101, 55, 40, 3 keeps 3, 0 and then appends 40, 101, 55, 81. An empty set
    // gives an empty layout.
    const Case cases[] = {
        {"adding Preis appends", {3, 0, 13, 15}, {3, 0, 13, 15}},
        {"removing keeps order", {3, 13}, {3, 13}},
        {"new boxes in chooser order", {0, 81, 101, 55, 40, 3}, {3, 0, 40, 101, 55, 81}},
        {"trailer extras after trailer fields", {122, 71, 112, 66}, {66, 71, 112, 122}},
        {"all", {}, {}},
    };
    for (const Case &c : cases) {
        // BuildChosenLayout takes a QSet, so the std::set of each case is copied into one.
        QSet<qint32> ticked(c.ticked.begin(), c.ticked.end());
        EXPECT_EQ(fieldsOf(BuildChosenLayout(old, ticked)), c.fields) << c.name;
    }
    const ColumnLayout withPreis = BuildChosenLayout(old, {3, 0, 13, 15});
    // Field 3 keeps width 63, but its alignment changes from 2 to 1. Field 0 changes from 0 to 2.
    EXPECT_EQ(withPreis[0], (TZelle{3, 63, 1}));   // old width, default alignment
    EXPECT_EQ(withPreis[1], (TZelle{0, 30, 2}));
    EXPECT_EQ(withPreis[2].Width, 250);
    // A newly added column gets width 100 and its field's default alignment.
    EXPECT_EQ(withPreis[3], (TZelle{15, 100, 1}));
    // A column without a box and a second copy of a column are dropped.
    const ColumnLayout odd = layoutOf({{39, 10, 0}, {3, 20, 1}, {3, 30, 1}});
    EXPECT_EQ(fieldsOf(BuildChosenLayout(odd, {3})), (std::vector<qint32>{3}));
}

TEST(ColumnRulesTest, MoveAndApplyToAll)
{
    ColumnLayout layout = layoutOf({{1, 1, 0}, {2, 2, 0}, {3, 3, 0}});
    // The arguments are source index and target index: moving index 2 to 0 gives 3, 1, 2.
    EXPECT_TRUE(MoveLayoutEntry(layout, 2, 0));
    EXPECT_EQ(fieldsOf(layout), (std::vector<qint32>{3, 1, 2}));
    // An index equal to the size, or a negative one, is refused with false.
    EXPECT_FALSE(MoveLayoutEntry(layout, 3, 0));
    EXPECT_FALSE(MoveLayoutEntry(layout, -1, 0));

    CollectionState collection;
    for (int i = 0; i < 2; ++i)
        collection.Categories.push_back(std::make_unique<TKategorie>());
    collection.Categories[1]->Spalten = layout;
    DataFileViewState state;
    state.LayoutQuestionAnswered = 0;
    // View 2 is category index 1, whose layout is copied to the default layout and to every other
    // category. Applying also sets LayoutQuestionAnswered to 1.
    ApplyLayoutToAll(2, state, collection);
    EXPECT_EQ(state.DefaultLayout, layout);
    EXPECT_EQ(collection.Categories[0]->Spalten, layout);
    EXPECT_EQ(state.LayoutQuestionAnswered, 1);
    // Each layout is its own copy.
    collection.Categories[0]->Spalten[0].Width = 999;
    EXPECT_EQ(state.DefaultLayout[0].Width, 3);
    EXPECT_EQ(collection.Categories[1]->Spalten[0].Width, 3);
}

TEST(ColumnRulesTest, AskAlignLayouts)
{
    int asked = 0;
    // The yes callback also checks that the prompt is exactly AlignQuestion(). Both callbacks
    // count their calls in asked.
    const auto yes = [&asked](const QString &q) { ++asked; EXPECT_EQ(q, AlignQuestion()); return true; };
    const auto no = [&asked](const QString &) { ++asked; return false; };
    // The pair is KatGl and ask-first, in the order the dialog test uses. With KatGl off the
    // result is false. With ask-first off, or with the answered flag at 1, the result is true.
    // None of these calls the callback.
    EXPECT_FALSE(AskAlignLayouts({false, true}, 0, yes));
    EXPECT_TRUE(AskAlignLayouts({true, false}, 0, no));
    EXPECT_TRUE(AskAlignLayouts({true, true}, 1, no));
    EXPECT_EQ(asked, 0);
    // Only with both flags on and the question unanswered is the callback called, and its answer
    // is returned unchanged.
    EXPECT_TRUE(AskAlignLayouts({true, true}, 0, yes));
    EXPECT_FALSE(AskAlignLayouts({true, true}, 0, no));
    EXPECT_EQ(asked, 2);
}

TEST(SortChoicesTest, EveryEntryBothWays)
{
    const QStringList texts = SortChoices::entryTexts();
    // ASSERT stops the test here, since the indexing below relies on the full count.
    ASSERT_EQ(texts.size(), SortChoices::EntryCount);
    // Entry 0 is the blank choice, meaning no sort on that level.
    EXPECT_EQ(texts[0], "");
    EXPECT_EQ(texts[1], "Fa");
    EXPECT_EQ(texts[40], "Farbe Dach=Karosserie");
    EXPECT_EQ(texts[82], "Inventarnummer");
    EXPECT_EQ(texts[83], "Zusatz 1 Zugmaschine");
    EXPECT_EQ(texts[104], QString::fromUtf8("Zusatz 11 Anhänger"));
    for (int entry = 1; entry < SortChoices::EntryCount; ++entry) {
        // Entries map to field ids in three runs: 1 to 82 give fields 0 to 81, 83 to 93 give 101
        // to 111, and 94 on give 112 and up. For example, entry 104 is field 112 + 104 - 94 = 122.
        const qint32 fieldId = entry <= 82 ? entry - 1 : (entry <= 93 ? 101 + entry - 83 : 112 + entry - 94);
        for (bool descending : {false, true}) {
            const qint32 code = SortChoices::codeForEntry(entry, descending);
            // A code is field id + 1, negated for descending, so field 0 never yields code 0.
            EXPECT_EQ(code, descending ? -(fieldId + 1) : fieldId + 1) << entry;
            // Every code must decode back to the same entry and direction.
            const SortChoices::Choice back = SortChoices::choiceForCode(code);
            EXPECT_EQ(back.entry, entry) << code;
            EXPECT_EQ(back.descending, descending) << code;
        }
        // The list names a field as the grid header does.
        if (entry <= 82 && FieldCatalogue::gridCaption(fieldId) != "Undefined") {
            EXPECT_EQ(texts[entry], FieldCatalogue::gridCaption(fieldId)) << entry;
        }
    }
    // The blank entry stores 65535 in both directions.
    EXPECT_EQ(SortChoices::codeForEntry(0, false), 65535);
    EXPECT_EQ(SortChoices::codeForEntry(0, true), 65535);
    // Entry 83 is field 101, so descending gives -(101 + 1) = -102.
    EXPECT_EQ(SortChoices::codeForEntry(83, true), -102);
    // Codes outside every run decode to the blank entry. These include 0, 65535, the gaps at 83
    // and 101, 124 past the last field, their negatives, large values, and the qint32 minimum,
    // which has no positive counterpart.
    for (qint32 code : {65535, 0, 9999, 83, 101, -83, -101, 124, -124, 70000, -65535,
                        std::numeric_limits<qint32>::min()}) {
        const SortChoices::Choice c = SortChoices::choiceForCode(code);
        EXPECT_EQ(c.entry, 0) << code;
    }
}
