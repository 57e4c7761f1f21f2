/*
 * Tests QueryCommands' filter, search and continue-search commands with FakeCommandHost,
 * FakeQueryForm and an answerer that records the text of every error box. The form's fill callback
 * stands for what the user enters in the mask; a null fill is a cancelled mask. The form records
 * each use as Filter or Search. The host's row filter calls RecordPassesFilter, so FillGrid shows
 * only the articles the current filter template passes. The tests check the host's rows,
 * selection, caption text and templates.
 */
#include "FakeCommandHost.h"
#include "FakeQueryForm.h"
#include "MessageBoxes.h"
#include "QueryCommands.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

class RecordingAnswerer : public MessageBoxes::Answerer
{
public:
    // Installs itself while it exists and puts the previous answerer back when it is destroyed.
    RecordingAnswerer() { m_previous = MessageBoxes::setAnswerer(this); }
    ~RecordingAnswerer() override { MessageBoxes::setAnswerer(m_previous); }
    QMessageBox::StandardButton answer(QWidget *, MessageBoxes::Kind kind, const QString &text,
                                       QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        // Only error boxes are recorded; every box gets Ok as its answer.
        if (kind == MessageBoxes::Kind::Error)
            errors.append(text);
        return QMessageBox::Ok;
    }
    QStringList errors;

private:
    MessageBoxes::Answerer *m_previous;
};

class QueryCommandsTest : public ::testing::Test
{
protected:
    QueryCommandsTest()
    {
        // Two categories, so a search can cover category 1 or category 2.
        collection.Categories.push_back(std::make_unique<TKategorie>());
        collection.Categories.push_back(std::make_unique<TKategorie>());
        // Opel and Ford in category 1 and a second Opel in category 2; only the two Opels are kept
        // for checks.
        opel = addArticle(collection, 1, "Opel");
        addArticle(collection, 1, "Ford");
        opel2 = addArticle(collection, 2, "Opel");
        // Rows are decided by the commands' own filter test, so switching the filter changes what
        // FillGrid shows.
        host.filter = [this](const TDaten &r) { return commands.RecordPassesFilter(r); };
        host.FillGrid();
    }

    // Puts the pattern into the template's maker field and sets whether the query spans all
    // categories; by default it does.
    static void makerPattern(TDaten &t, TQuery &q, const char *pattern, bool allCategories = true)
    {
        t.SetHersteller(pattern);
        q.Options.AllCategories = allCategories;
    }

    CollectionState collection;
    FakeCommandHost host{collection};
    FakeQueryForm form;
    QueryCommands commands{host, collection, form};
    RecordingAnswerer answers;
    PDaten opel, opel2;
};

TEST_F(QueryCommandsTest, FilterOnShowsMatchesAndCaptionMarkOffShowsAll)
{
    form.fill = [](TDaten &t, TQuery &q) { makerPattern(t, q, "opel"); };
    commands.SpeedFilterClick(nullptr);
    EXPECT_EQ(form.uses, std::vector<QueryUse>{QueryUse::Filter});
    EXPECT_TRUE(host.filterOn);
    EXPECT_EQ(host.filterLabel, QStringLiteral("[Filter]"));
    EXPECT_EQ(host.shownCategories.back(), ViewRefresh);
    // Only the Opel of the shown category 1 appears, and the lower-case "opel" still matches
    // "Opel".
    EXPECT_EQ(host.rows, std::vector<PDaten>{opel});

    // The next click switches it off without a mask.
    commands.SpeedFilterClick(nullptr);
    // The second click uses no mask, so the form still has one use, and both category-1 articles
    // come back.
    EXPECT_EQ(form.uses.size(), 1u);
    EXPECT_FALSE(host.filterOn);
    EXPECT_EQ(host.filterTemplate, nullptr);
    EXPECT_EQ(host.rows.size(), 2u);
}

TEST_F(QueryCommandsTest, CancelledFilterMaskLeavesNoFilter)
{
    form.fill = nullptr;
    commands.SpeedFilterClick(nullptr);
    EXPECT_FALSE(host.filterOn);
    EXPECT_EQ(host.filterTemplate, nullptr);
    EXPECT_EQ(host.rows.size(), 2u);
}

TEST_F(QueryCommandsTest, BadFilterExpressionIsToldOnceAndMatchesNothing)
{
    form.fill = [](TDaten &t, TQuery &q) { makerPattern(t, q, "#(Op[)"); };
    commands.SpeedFilterClick(nullptr);
    // The bad pattern produces exactly one error naming it, and no article passes the filter.
    ASSERT_EQ(answers.errors.size(), 1);
    EXPECT_TRUE(answers.errors[0].contains(QStringLiteral("#(Op[)")));
    EXPECT_TRUE(host.rows.empty());
}

TEST_F(QueryCommandsTest, SearchSelectsHitsAndContinuesUntilNotFound)
{
    form.fill = [](TDaten &t, TQuery &q) { makerPattern(t, q, "Opel"); };
    commands.MenuExtrasSuchenClick(nullptr);
    EXPECT_EQ(form.uses, std::vector<QueryUse>{QueryUse::Search});
    // The first hit is opel in category 1, and continue search stays enabled.
    EXPECT_EQ(host.selected, opel);
    EXPECT_TRUE(host.continueEnabled);
    commands.MenuExtrasWeitersuchenClick(nullptr);
    // Continue search moves the view to category 2 for opel2; with no further hit it becomes
    // disabled.
    EXPECT_EQ(host.view, 2);
    EXPECT_EQ(host.selected, opel2);
    EXPECT_FALSE(host.continueEnabled);
    EXPECT_TRUE(answers.errors.isEmpty());
    commands.MenuExtrasWeitersuchenClick(nullptr);
    // One more continue search reports "Artikel nicht gefunden" as an error.
    EXPECT_EQ(answers.errors, QStringList{QStringLiteral("Artikel nicht gefunden")});
}

TEST_F(QueryCommandsTest, SearchWithoutAllCategoriesCoversTheShownCategory)
{
    host.view = 2;
    host.FillGrid();
    form.fill = [](TDaten &t, TQuery &q) { makerPattern(t, q, "Opel", false); };
    commands.MenuExtrasSuchenClick(nullptr);
    // With AllCategories off, the template takes the shown category 2, so the search finds opel2
    // and not opel.
    EXPECT_EQ(host.selected, opel2);
    EXPECT_EQ(host.searchTemplate->Kategorie, 2);
}

TEST_F(QueryCommandsTest, CancelledMaskLeavesTheLastSearchForContinueSearch)
{
    form.fill = [](TDaten &t, TQuery &q) { makerPattern(t, q, "Opel"); };
    commands.MenuExtrasSuchenClick(nullptr);
    ASSERT_EQ(host.selected, opel);
    form.fill = nullptr;
    commands.MenuExtrasSuchenClick(nullptr);
    // The cancelled second mask leaves the earlier template, still holding "Opel".
    EXPECT_EQ(host.searchTemplate->Hersteller(), QByteArray("Opel"));
    // F3 goes on with "Opel", not with the blank mask.
    commands.MenuExtrasWeitersuchenClick(nullptr);
    EXPECT_EQ(host.selected, opel2);
    EXPECT_TRUE(answers.errors.isEmpty());
}

TEST_F(QueryCommandsTest, ContinueSearchBeforeAnySearchOpensTheMask)
{
    form.fill = nullptr;
    // With no search yet, continue search opens the search mask; cancelled, it does nothing more.
    commands.MenuExtrasWeitersuchenClick(nullptr);
    EXPECT_EQ(form.uses, std::vector<QueryUse>{QueryUse::Search});
    EXPECT_TRUE(answers.errors.isEmpty());

    // A search with an invalid expression is told once and does not run.
    form.fill = [](TDaten &t, TQuery &q) { makerPattern(t, q, "#(Op[)"); };
    commands.MenuExtrasSuchenClick(nullptr);
    ASSERT_EQ(answers.errors.size(), 1);
    EXPECT_TRUE(answers.errors[0].contains(QStringLiteral("#(Op[)")));
    form.fill = nullptr;
    // After the failed search, continue search opens the mask again, as its third use, and adds no
    // error.
    commands.MenuExtrasWeitersuchenClick(nullptr);
    EXPECT_EQ(form.uses.size(), 3u);
    EXPECT_EQ(answers.errors.size(), 1);
}

TEST_F(QueryCommandsTest, ExpressionTheEngineGivesUpOnIsToldOnceAndHidesTheArticle)
{
    // The pattern (a+)+$ against a long run of a's ending in "!" forces heavy backtracking, so the
    // engine gives up with the "zu aufwendig" message.
    const PDaten hard = addArticle(collection, 1, "aaaaaaaaaaaaaaaaaaaaaaaaa!");
    form.fill = [](TDaten &t, TQuery &q) { makerPattern(t, q, "#((a+)+$)"); };
    commands.SpeedFilterClick(nullptr);
    EXPECT_TRUE(host.rows.empty());
    ASSERT_EQ(answers.errors.size(), 1);
    EXPECT_TRUE(answers.errors[0].contains(QStringLiteral("zu aufwendig")));
    // Refilling and processing pending events must not show the message a second time.
    host.FillGrid();
    QCoreApplication::processEvents();
    EXPECT_EQ(answers.errors.size(), 1);
    // Switches the filter off before the search.
    commands.SpeedFilterClick(nullptr);

    // The search stops at that article with the message and keeps its place.
    commands.MenuExtrasSuchenClick(nullptr);
    // The search meets the same article, reports it once more and does not select it.
    ASSERT_EQ(answers.errors.size(), 2);
    EXPECT_TRUE(answers.errors[1].contains(QStringLiteral("zu aufwendig")));
    EXPECT_NE(host.selected, hard);
}

} // namespace
