/*
 * Tests SearchFrom walking the collection with a FakeCommandHost as the main window. The fixture
 * adds a (category 1, Opel), b (2, Ford), c (2, Opel) and d (1, Opel), searches for "opel" and
 * starts in view 1. Each search prepares the state from the current template and options. An empty
 * result marks a hit. The state's Resume then points past the hit, and the host's continue command
 * follows it.
 */
#include "FakeCommandHost.h"
#include "SearchWalk.h"

#include <gtest/gtest.h>

namespace {

class SearchTest : public ::testing::Test
{
protected:
    SearchTest()
    {
        a = addArticle(collection, 1, "Opel");
        b = addArticle(collection, 2, "Ford");
        c = addArticle(collection, 2, "Opel");
        d = addArticle(collection, 1, "Opel");
        host.searchTemplate->SetHersteller("opel");
        host.FillGrid();
    }

    // Searches with the query as the template and options now stand.
    QString search(PDaten start)
    {
        // Preparing on every call lets a test change the template or options between searches.
        state.Prepare(*host.searchTemplate, state.Query);
        return SearchFrom(start, host, state, collection);
    }

    CollectionState collection;
    FakeCommandHost host{collection};
    SearchState state;
    PDaten a, b, c, d;
};

TEST_F(SearchTest, WalksEveryHitThenReportsNotFound)
{
    host.view = ViewAllArticles;
    host.FillGrid();
    // The walk starts at the list head, so a itself is the first candidate and the first hit.
    EXPECT_EQ(search(collection.RecordListHead), QString());
    EXPECT_EQ(host.selected, a);
    EXPECT_TRUE(host.continueEnabled);
    // Resume now points at b, just past a. b is a Ford, so the next hit is c.
    EXPECT_EQ(search(state.Resume), QString());
    EXPECT_EQ(host.selected, c);
    // All articles shown: the view stays.
    EXPECT_TRUE(host.shownCategories.empty());
    EXPECT_EQ(search(state.Resume), QString());
    EXPECT_EQ(host.selected, d);
    // The hit was the last article: nothing to continue from.
    EXPECT_EQ(state.Resume, nullptr);
    EXPECT_FALSE(host.continueEnabled);
    EXPECT_EQ(search(state.Resume), QStringLiteral("Artikel nicht gefunden"));
}

TEST_F(SearchTest, HitInAnotherCategorySwitchesTheView)
{
    // Starting at b skips the Ford and hits c in category 2 while view 1 is shown, so the host is
    // asked to show category 2.
    EXPECT_EQ(search(b), QString());
    EXPECT_EQ(host.shownCategories, std::vector<qint32>{2});
    EXPECT_EQ(host.selected, c);
}

TEST_F(SearchTest, CategoryRestrictionAndMissesDisableContinue)
{
    // With all categories off, only category 2 from the template counts, which leaves c as the
    // only hit.
    state.Query.Options.AllCategories = 0;
    host.searchTemplate->Kategorie = 2;
    EXPECT_EQ(search(collection.RecordListHead), QString());
    EXPECT_EQ(host.selected, c);
    EXPECT_TRUE(host.continueEnabled);
    host.searchTemplate->SetHersteller("Trabant");
    EXPECT_EQ(search(collection.RecordListHead), QStringLiteral("Artikel nicht gefunden"));
    EXPECT_FALSE(host.continueEnabled);
}

TEST_F(SearchTest, RemovedResumePointFindsNothing)
{
    search(collection.RecordListHead);
    ASSERT_EQ(state.Resume, b);
    collection.RemoveRecord(b);
    // Searching from a record that has left the collection finds nothing.
    EXPECT_EQ(search(state.Resume), QStringLiteral("Artikel nicht gefunden"));
}

TEST_F(SearchTest, InvalidExpressionEndsWithItsMessage)
{
    // Preset to true to show that a failed expression leaves the continue state alone.
    host.continueEnabled = true;
    host.searchTemplate->SetHersteller("#(Op[el)");
    EXPECT_TRUE(search(collection.RecordListHead).contains(QStringLiteral("Op[el")));
    EXPECT_TRUE(host.continueEnabled);
}

TEST_F(SearchTest, EmptyMaskInAnyModeFindsNothing)
{
    host.searchTemplate->SetHersteller({});
    state.Query.Options.MatchAll = 0;
    // Any-mode with an empty mask has no criterion that can give true, so nothing is found.
    EXPECT_EQ(search(collection.RecordListHead), QStringLiteral("Artikel nicht gefunden"));
}

} // namespace
