/*
 * Runs the filter command end to end. The real main window, with the search commands installed,
 * opens the real record form as its mask; a timer types a maker and a price into it and clicks OK;
 * then the window caption and the grid are checked. The first test checks QueryFromMask on its
 * own, from a mask set up by hand. Options, the shared collection and the window's static list
 * prompter are reset before the run, and collection and prompter again after it.
 */
#include "SilentListPrompter.h"

#include "CollectionGrid.h"
#include "CollectionState.h"
#include "RecordFormQuery.h"
#include "RecordFormQueryRunner.h"
#include "SearchCommandsInstaller.h"
#include "THauptfenster.h"
#include "TOptionen.h"
#include "TempDataFolder.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(MaskQueryTest, MaskControlsBecomeTakingPartFlags)
{
    RecordFormQuery mask;
    mask.Options.MatchAll = false;
    mask.Options.CaseSensitive = true;
    mask.Options.AllCategories = false;
    mask.NotePattern = QStringLiteral(" Geschenk für ");
    mask.FilledEdits = {QStringLiteral("EPreis"), QStringLiteral("EALaenge")};
    mask.DecidedBoxes = {QStringLiteral("EOVP"), QStringLiteral("EZUnterfahrseite")};
    mask.ConditionIgnored = false;
    mask.ScopeIgnored = true;

    const TQuery query = RecordFormQueryRunner::QueryFromMask(mask);
    EXPECT_EQ(query.Options.MatchAll, 0);
    EXPECT_EQ(query.Options.CaseSensitive, 1);
    EXPECT_EQ(query.Options.WholeField, 0);
    EXPECT_EQ(query.Options.AllCategories, 0);
    // The condition counts because it is not ignored; the ignored scope marks nothing.
    EXPECT_EQ(query.NotePattern, QByteArray(" Geschenk f\xFCr "));
    CriterionActive expected;
    for (const Criterion c : {Criterion::Preis, Criterion::ALaenge, Criterion::OVP, Criterion::ZUnterfahrSeite,
                              Criterion::Zustand})
        expected.Set(c, true);
    EXPECT_EQ(query.Active, expected);
}

// The filter command on a real window with the real record form as mask.
TEST(RealMaskTest, FilterTypedInTheRecordFormNarrowsTheGrid)
{
    TempDataFolder folder;
    SilentListPrompter listPrompter;
    // Set on THauptfenster as a static before any window exists, and cleared at the end.
    THauptfenster::setAuxListPrompter(&listPrompter);
    Optionen() = TOptionen();
    collection().Clear();
    auto category = std::make_unique<TKategorie>();
    category->Name = "PKW";
    collection().Categories.push_back(std::move(category));
    for (const char *maker : {"Opel", "Ford", "Opel"}) {
        auto record = std::make_unique<TDaten>();
        record->Kategorie = 1;
        record->SetHersteller(maker);
        record->Preis = 10;
        collection().AppendRecord(std::move(record));
    }
    // Only the first Opel costs 20, so a price of 10,00 leaves only the second Opel, the third
    // article.
    collection().RecordListHead->Preis = 20;
    {
        THauptfenster window;
        InstallSearchCommands(window);
        window.DataLoaded = 1;
        window.ShowCategory(1);
        // Queued before the action, this runs once the filter command has opened the form modally.
        QTimer::singleShot(0, [] {
            QWidget *form = QApplication::activeModalWidget();
            ASSERT_NE(form, nullptr);
            // Lower-case "opel" matches both Opels; the price then narrows them down to one.
            form->findChild<QComboBox *>(QStringLiteral("EHersteller"))->setEditText(QStringLiteral("opel"));
            form->findChild<QLineEdit *>(QStringLiteral("EPreis"))->setText(QStringLiteral("10,00"));
            form->findChild<QPushButton *>(QStringLiteral("EingabeOk"))->click();
        });
        window.action(QStringLiteral("SpeedFilter"))->trigger();
        EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral(" - [Filter]")));
        ASSERT_EQ(window.collectionGrid()->ShownCount(), 1);
        // Row numbers start at 1, and the one row shown is the third record in the list.
        EXPECT_EQ(window.collectionGrid()->RecordAtRow(1), collection().RecordListHead->GetNext()->GetNext());
    }
    THauptfenster::setAuxListPrompter(nullptr);
    collection().Clear();
}

} // namespace
