/*
 * Exercises the price command MenuBearbeitenPreisaendernClick against FakeCommandHost and the real
 * TPreisfenster dialog. DialogScript plays the user: a zero-delay timer keeps checking until the
 * dialog is the active modal widget, then runs the next scripted step, which types into the edits
 * or clicks a named button. PriceCommandTest builds four articles and fills the host's grid so the
 * command finds a selected article. Afterwards the tests read back the stored prices and estimates
 * and the host's modified, selected, refill and resort state.
 */
#include "FakeCommandHost.h"
#include "PriceCommand.h"
#include "PriceStepping.h"
#include "RealisticArticles.h"
#include "RegionalVariants.h"
#include "TPreisfenster.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace {

// Plays the user at each appearance of the price dialog, in turn.
class DialogScript
{
public:
    using Step = std::function<void(TPreisfenster &)>;

    // Arming in the constructor queues the first check before the command opens its modal dialog,
    // so the timer fires inside that dialog's event loop.
    explicit DialogScript(std::deque<Step> steps) : m_steps(std::move(steps)) { arm(); }
    // Counts the dialog appearances the script has acted on.
    int shown = 0;

private:
    void arm()
    {
        QTimer::singleShot(0, [this] {
            auto *dialog = qobject_cast<TPreisfenster *>(QApplication::activeModalWidget());
            // While no price dialog is up yet, the check queues itself again instead of giving up.
            if (!dialog) {
                arm();
                return;
            }
            ++shown;
            // A script built with no steps cancels the first dialog; after the last step nothing
            // is re-armed, so a later appearance gets no step.
            Step step = m_steps.empty() ? Step(click("Abbruch")) : m_steps.front();
            if (!m_steps.empty())
                m_steps.pop_front();
            step(*dialog);
            if (!m_steps.empty())
                arm();
        });
    }

public:
    static Step click(const char *button)
    {
        // findChild looks up the object name, not the caption, so the button name must exist in
        // the dialog.
        return [button](TPreisfenster &d) { d.findChild<QPushButton *>(QString::fromLatin1(button))->click(); };
    }
    // Sets both edits directly, without key events, and then presses the button; price and
    // estimate are passed as UTF-8.
    static Step type(const char *price, const char *estimate, const char *button)
    {
        return [=](TPreisfenster &d) {
            d.findChild<QLineEdit *>(QStringLiteral("Preis"))->setText(QString::fromUtf8(price));
            d.findChild<QLineEdit *>(QStringLiteral("Schaetzwert"))->setText(QString::fromUtf8(estimate));
            d.findChild<QPushButton *>(QString::fromLatin1(button))->click();
        };
    }

private:
    std::deque<Step> m_steps;
};

class PriceCommandTest : public ::testing::Test
{
protected:
    // Three articles in category 1 with a Ford in category 2 between them, so stepping goes first,
    // second, last and skips Ford; only first gets a price, 1234.5, for checking the formatting.
    PriceCommandTest()
    {
        collection.Currency = "EUR";
        first = addArticle(collection, 1, "Opel");
        first->Preis = 1234.5;
        addArticle(collection, 2, "Ford");
        second = addArticle(collection, 1, "Opel");
        last = addArticle(collection, 1, "Trabant");
        host.FillGrid();
    }

    // Run with no parent widget on the fixture's host and collection.
    void run() { MenuBearbeitenPreisaendernClick(nullptr, host, collection); }

    CollectionState collection;
    FakeCommandHost host{collection};
    PDaten first, second, last;
};

TEST_F(PriceCommandTest, DialogShowsTheArticleAndSelectsThePrice)
{
    first->SetModell("Blitz");
    first->SetFirmaLang("Wiking");
    first->SetNummer("86");
    first->SetArt("LKW");
    QString automodell, nummer, preis, currency, selected;
    DialogScript script({[&](TPreisfenster &d) {
        automodell = d.findChild<QLabel *>(QStringLiteral("Automodell"))->text();
        nummer = d.findChild<QLabel *>(QStringLiteral("Nummer"))->text();
        auto *edit = d.findChild<QLineEdit *>(QStringLiteral("Preis"));
        preis = edit->text();
        selected = edit->selectedText();
        currency = d.findChild<QLabel *>(QStringLiteral("PreisC"))->text();
        d.findChild<QPushButton *>(QStringLiteral("Abbruch"))->click();
    }});
    run();
    // Model and number are joined with fixed spacing: the model label ends in one space, and the
    // number label puts two spaces after the maker and after the number; Art does not appear in
    // either label.
    EXPECT_EQ(automodell, QStringLiteral("Opel Blitz "));
    EXPECT_EQ(nummer, QStringLiteral("Wiking  86  "));
    // 1234.5 is shown with a dot for thousands and a comma before two decimals, and all of it is
    // selected, so typing replaces it.
    EXPECT_EQ(preis, QStringLiteral("1.234,50"));
    EXPECT_EQ(selected, preis);
    EXPECT_EQ(currency, QStringLiteral("EUR"));
    // Cancel changes nothing; the article stays selected.
    EXPECT_EQ(first->Preis, 1234.5);
    EXPECT_FALSE(host.modified);
    EXPECT_EQ(host.selected, first);
    // Even a cancelled run leaves a resort pending on the host.
    EXPECT_TRUE(host.resortPending);
}

TEST_F(PriceCommandTest, NextStoresAndStepsThroughTheViewLastHasNoNext)
{
    bool nextEnabledOnLast = true;
    // Dialog one stores 12.5 with an empty estimate read as 0; dialog two stores 1234.56 and 7;
    // dialog three types "abc", read as 0, and ends the run with OK.
    DialogScript script({DialogScript::type("12,5", "", "Naechste"), DialogScript::type("1.234,56", "7", "Naechste"),
                         [&](TPreisfenster &d) {
                             nextEnabledOnLast = d.findChild<QPushButton *>(QStringLiteral("Naechste"))->isEnabled();
                             DialogScript::type("abc", "3", "OK")(d);
                         }});
    run();
    EXPECT_EQ(script.shown, 3);
    EXPECT_EQ(first->Preis, 12.5);
    EXPECT_EQ(first->Schaetzwert, 0.0);
    EXPECT_EQ(second->Preis, 1234.56);
    EXPECT_EQ(second->Schaetzwert, 7.0);
    EXPECT_EQ(last->Preis, 0.0);
    EXPECT_EQ(last->Schaetzwert, 3.0);
    // On the last article of the view Next is disabled, so the final step has to use OK.
    EXPECT_FALSE(nextEnabledOnLast);
    EXPECT_TRUE(host.modified);
    EXPECT_EQ(host.selected, last);
}

// Stepping through a realistic collection with "&Nächste" and ending with
// OK, without typing, leaves every article as it was, in every region:
// amounts of 1000 and more, negative ones and ones finer than a cent.
TEST(PriceCommandInvariant, NextAndOkWithoutTypingKeepEveryArticle)
{
    for (const QString &locale : RegionalVariants::Locales()) {
        const RegionalVariants::Scope region(RegionalVariants::Of(locale));
        CollectionState collection;
        collection.Currency = "\x80";
        // Every unusual value, and as many usual articles again.
        for (auto &article : RealisticArticles::Articles(2 * RealisticArticles::EdgeWalk)) {
            // Every article goes into category 1, so a single view walks all of them.
            article->Kategorie = 1;
            collection.AppendRecord(std::move(article));
        }
        // Each article's bytes before the run, in list order, are what it is compared with
        // afterwards.
        QList<QByteArray> before;
        for (PDaten r = collection.RecordListHead; r; r = r->GetNext())
            before << RealisticArticles::Bytes(*r);
        FakeCommandHost host(collection);
        host.FillGrid();
        // One Next for every article except the last, then OK: as many dialogs as there are
        // articles.
        std::deque<DialogScript::Step> steps(before.size() - 1, DialogScript::click("Naechste"));
        steps.push_back(DialogScript::click("OK"));
        DialogScript script(steps);
        MenuBearbeitenPreisaendernClick(nullptr, host, collection);
        EXPECT_EQ(script.shown, before.size()) << locale.toStdString();
        int i = 0;
        // before.value(i) returns an empty array past its end, so a list that grew also fails.
        for (PDaten r = collection.RecordListHead; r; r = r->GetNext(), ++i)
            EXPECT_EQ(RealisticArticles::Bytes(*r), before.value(i)) << locale.toStdString() << " article " << i;
    }
}

TEST_F(PriceCommandTest, NoSelectedArticleOnlyRefills)
{
    // Category 3 has no articles, so after the refill nothing is selected; the command only
    // refills once more and marks nothing modified.
    host.view = 3;
    host.FillGrid();
    const int fills = host.fills;
    run();
    EXPECT_EQ(host.fills, fills + 1);
    EXPECT_FALSE(host.modified);
}

} // namespace
