/*
 * Drives the widget file dialogs through a real modal QFileDialog. A zero-delay timer fires inside
 * the dialog's event loop, finds the dialog as the active modal widget, and plays the user's part
 * through child widgets found by object name. The save test checks that picking a kind adds its
 * suffix and reports its index. The open test checks the read-only box and that cancelling yields
 * no choice.
 */
#include "SaveFilters.h"
#include "TempDataFolder.h"
#include "WidgetDocumentDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Runs action on the file dialog once it is shown modally.
void whenFileDialogShows(std::function<void(QFileDialog &)> action)
{
    // A zero-delay timer fires only once an event loop runs, here the modal dialog's own, so the
    // action must be scheduled before the ask call opens the dialog.
    QTimer::singleShot(0, [action] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // A failing ASSERT here returns from the lambda only, not from the test.
        ASSERT_NE(dialog, nullptr);
        action(*dialog);
    });
}

} // namespace

TEST(WidgetDocumentDialogs, SaveSuffixFollowsTheChosenKind)
{
    TempDataFolder tmp;
    WidgetDocumentDialogs dialogs(nullptr);
    whenFileDialogShows([](QFileDialog &dialog) {
        auto *kinds = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(kinds, nullptr);
        ASSERT_EQ(kinds->count(), 6);
        // Combo rows are offset by one from the SaveFilters indices, so the Csv entry sits at row
        // Csv - 1, and the result reports Csv.
        kinds->setCurrentIndex(SaveFilters::Csv - 1);
        // What the combo box emits when the user picks an entry.
        emit kinds->activated(SaveFilters::Csv - 1);
        // setCurrentIndex emits neither activated nor textActivated, so both are raised by hand.
        emit kinds->textActivated(kinds->currentText());
        // Only a bare name is typed; the expected path adds the chosen kind's suffix inside the
        // starting folder.
        dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("daten"));
        static_cast<QDialog &>(dialog).accept();
    });
    // KarveloCurrent is passed in as the starting kind, so the result shows the user's pick
    // replacing it.
    const auto choice = dialogs.askSaveFile(tmp.path(), SaveFilters::KarveloCurrent);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->path.toStdString(), tmp.filePath("daten.csv").toStdString());
    EXPECT_EQ(choice->filterIndex, SaveFilters::Csv);
}

TEST(WidgetDocumentDialogs, OpenReportsTheReadOnlyBoxAndCancel)
{
    TempDataFolder tmp;
    // An empty file is enough, because the dialog only needs an existing file to select.
    QFile f(tmp.filePath("sammlung.kvd"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    WidgetDocumentDialogs dialogs(nullptr);
    whenFileDialogShows([&tmp](QFileDialog &dialog) {
        auto *box = dialog.findChild<QCheckBox *>(QStringLiteral("ReadOnlyBox"));
        ASSERT_NE(box, nullptr);
        box->setChecked(true);
        dialog.selectFile(tmp.filePath("sammlung.kvd"));
        static_cast<QDialog &>(dialog).accept();
    });
    const auto choice = dialogs.askOpenFile(tmp.path(), SaveFilters::Open::Karvelo);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->path, tmp.filePath("sammlung.kvd"));
    EXPECT_TRUE(choice->readOnly);

    // Rejecting yields no value at all rather than an empty path.
    whenFileDialogShows([](QFileDialog &dialog) { dialog.reject(); });
    EXPECT_FALSE(dialogs.askOpenFile(tmp.path(), SaveFilters::Open::Karvelo).has_value());
}
