/*
 * Tests the element dialog, the category dialog and the mapping from import and export prompts to
 * message-box kinds. Ask runs the dialog modally and does not return until the dialog closes. Each
 * test therefore schedules its clicks with whenShown before calling Ask, and then checks what Ask
 * returned. Message boxes are routed to a recording answerer, so no box is ever shown.
 */
#include "TErsatzfenster.h"
#include "TKategoriefenster.h"
#include "MessageBoxes.h"
#include "TextColumns.h"
#include "TextExport.h"
#include "TextImport.h"
#include "WidgetImportExportPrompts.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `step` once the dialog is showing modally.
void whenShown(QDialog &dialog, std::function<void()> step)
{
    // A zero-delay timer fires only once the event loop runs, which is inside the modal Ask. So it
    // must be set up before Ask is called. The step is captured by value because this lambda
    // outlives whenShown's frame.
    QTimer::singleShot(0, &dialog, [&dialog, step] {
        // If the dialog is not showing, the assertion returns from the lambda alone, and the step
        // is skipped.
        ASSERT_TRUE(dialog.isVisible());
        step();
        // A dialog still open after the step would block the test.
        if (dialog.isVisible()) {
            ADD_FAILURE() << "dialog still open";
            // Closing the dialog ends the modal loop so that Ask returns and the test goes on.
            dialog.done(QDialog::Accepted);
        }
    });
}

TEST(ImportDialogTest, ElementDialogClosesOnlyWithASelection)
{
    TErsatzfenster dialog;
    // There is one list entry for each text column.
    EXPECT_EQ(dialog.ListBox1->count(), TextColumns::Count);
    EXPECT_EQ(dialog.ListBox1->item(1)->text(), QStringLiteral("Nummer Kategorie"));
    whenShown(dialog, [&] {
        EXPECT_EQ(dialog.Unbekannt->text(), QStringLiteral("Preis (EUR)"));
        EXPECT_FALSE(dialog.Ok->isEnabled());
        // Escape does not close the dialog. The next line checks that it stays visible.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        // Choosing a row enables Ok. Ask then returns that row's index, 18.
        dialog.ListBox1->setCurrentRow(18);
        EXPECT_TRUE(dialog.Ok->isEnabled());
        QTest::mouseClick(dialog.Ok, Qt::LeftButton);
    });
    EXPECT_EQ(dialog.Ask(QStringLiteral("Preis (EUR)")), 18);

    // The selection stays for the next question.
    whenShown(dialog, [&] {
        // Ok is enabled at once, because row 18 is still selected from the first question.
        EXPECT_TRUE(dialog.Ok->isEnabled());
        dialog.Ok->click();
    });
    EXPECT_EQ(dialog.Ask(QStringLiteral("Wert")), 18);
}

TEST(ImportDialogTest, CategoryDialogOffersTheListOrIgnoring)
{
    TKategoriefenster dialog;
    CategoryQuestion question{QStringLiteral("Unbekannt: Bus"), QStringLiteral("VW T1 Bulli"), QStringLiteral("Bus")};
    whenShown(dialog, [&] {
        EXPECT_EQ(dialog.Kat->text(), QStringLiteral("Unbekannt: Bus"));
        // The list holds just the two entries passed to Ask.
        EXPECT_EQ(dialog.ListBox1->count(), 2);
        EXPECT_FALSE(dialog.Ok->isEnabled());
        dialog.ListBox1->setCurrentRow(1);
        EXPECT_TRUE(dialog.Ok->isEnabled());
        dialog.Ok->click();
    });
    CategoryAnswer answer = dialog.Ask({QStringLiteral("Pkw"), QStringLiteral("Lkw")}, question);
    EXPECT_EQ(answer.Selected, 1);
    EXPECT_FALSE(answer.IgnoreCategories);

    whenShown(dialog, [&] {
        EXPECT_EQ(dialog.ListBox1->item(1)->text(), QStringLiteral("Bus"));
        // Ticking "ignore" enables Ok without a row. Unticking it disables Ok again, so the
        // refilled list has no current row here.
        dialog.Ignoriere_Kategorien->click();
        EXPECT_TRUE(dialog.Ok->isEnabled());
        dialog.Ignoriere_Kategorien->click();
        EXPECT_FALSE(dialog.Ok->isEnabled());
        // The third click leaves "ignore" ticked, so the answer carries IgnoreCategories.
        dialog.Ignoriere_Kategorien->click();
        dialog.Ok->click();
    });
    answer = dialog.Ask({QStringLiteral("Pkw"), QStringLiteral("Bus")}, question);
    EXPECT_TRUE(answer.IgnoreCategories);
}

// Records the boxes and answers No.
class RecordingAnswerer : public MessageBoxes::Answerer
{
public:
    QList<MessageBoxes::Kind> kinds;
    QList<QMessageBox::StandardButtons> buttons;
    QMessageBox::StandardButton answer(QWidget *, MessageBoxes::Kind kind, const QString &,
                                       QMessageBox::StandardButtons offered, QMessageBox::StandardButton) override
    {
        kinds << kind;
        buttons << offered;
        // The answer is No whenever No is offered, so every confirmation returns false. Boxes with
        // only OK get OK.
        return offered.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
    }
};

TEST(ImportDialogTest, QuestionsAndMessagesUseTheirBoxKinds)
{
    RecordingAnswerer answerer;
    // setAnswerer returns the answerer it replaces, which is put back before the checks so that a
    // failing check cannot leave this one installed.
    MessageBoxes::Answerer *previous = MessageBoxes::setAnswerer(&answerer);
    WidgetImportExportPrompts prompts(nullptr);
    EXPECT_FALSE(prompts.ConfirmUnprotectedExport(TextExportTexts::AskUnprotectedExport));
    EXPECT_FALSE(prompts.ConfirmImport(TextImportTexts::AskImport));
    prompts.ShowWriteError(TextExportTexts::WriteError);
    prompts.ShowError(TextImportTexts::DatesNotTaken);
    MessageBoxes::setAnswerer(previous);

    using K = MessageBoxes::Kind;
    // Kinds are recorded in call order: the unprotected-export warning, the import confirmation,
    // then both errors.
    EXPECT_EQ(answerer.kinds, (QList<K>{K::Warning, K::Confirmation, K::Error, K::Error}));
    EXPECT_EQ(answerer.buttons[0], QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(answerer.buttons[1], QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(answerer.buttons[2], QMessageBox::Ok);
}

} // namespace
