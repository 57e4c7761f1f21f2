#include "SilentListPrompter.h"

#include "CollectionGrid.h"
#include "CollectionState.h"
#include "DataFileHost.h"
#include "MessageBoxes.h"
#include "RecordCommands.h"
#include "TFensterEingabeFenster.h"
#include "THauptfenster.h"
#include "TOptionen.h"
#include "TempDataFolder.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

class SilentAnswerer : public MessageBoxes::Answerer
{
public:
    QMessageBox::StandardButton answer(QWidget *, MessageBoxes::Kind, const QString &text, QMessageBox::StandardButtons,
                                       QMessageBox::StandardButton) override
    {
        texts << text;
        return QMessageBox::No;
    }
    QStringList texts;
};

// Runs `action` on the record form once it is shown.
void onForm(std::function<void(QWidget &)> action)
{
    QTimer::singleShot(0, [action] {
        QWidget *form = qobject_cast<TFensterEingabeFenster *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        action(*form);
    });
}

void click(QWidget &form, const char *name) { form.findChild<QPushButton *>(QLatin1String(name))->click(); }

class RecordCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessageBoxes::setAnswerer(&answerer);
        THauptfenster::setAuxListPrompter(&listPrompter);
        Optionen() = TOptionen();
        collection().Clear();
        auto category = std::make_unique<TKategorie>();
        category->Name = "PKW";
        collection().Categories.push_back(std::move(category));
        for (const char *text : {"Kadett", "Rekord"}) {
            auto record = std::make_unique<TDaten>();
            record->Kategorie = 1;
            record->SetBeschreibung(text);
            record->SetInventarnr(text[0] == 'K' ? "7" : "12");
            collection().AppendRecord(std::move(record));
        }
        window = std::make_unique<THauptfenster>();
        InstallRecordCommands(*window);
        window->DataLoaded = 1;
        window->ViewState().HighestInventoryNumber = 12;
        window->ShowCategory(1);
    }

    void TearDown() override
    {
        window.reset();
        THauptfenster::setAuxListPrompter(nullptr);
        MessageBoxes::setAnswerer(nullptr);
        collection().Clear();
    }

    TempDataFolder folder;
    SilentListPrompter listPrompter;
    SilentAnswerer answerer;
    std::unique_ptr<THauptfenster> window;
};

TEST_F(RecordCommandsTest, NewArticleGetsTheNextInventoryNumberAndJoinsTheCollection)
{
    onForm([](QWidget &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Eingabe eines Artikels - PKW"));
        EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("EInventarnr"))->text(), QStringLiteral("13"));
        form.findChild<QLineEdit *>(QStringLiteral("EInventarnr"))->setText(QStringLiteral("40"));
        form.findChild<QLineEdit *>(QStringLiteral("EBeschreibung"))->setText(QStringLiteral("Admiral"));
        click(form, "EingabeOk");
    });
    window->action(QStringLiteral("MenuBearbeitenNeu"))->trigger();
    ASSERT_EQ(collection().RecordCount(), 3);
    EXPECT_TRUE(window->IsModified());
    EXPECT_EQ(window->ViewState().HighestInventoryNumber, 40);
    EXPECT_EQ(window->collectionGrid()->SelectedRecord()->Beschreibung(), QByteArray("Admiral"));
}

TEST_F(RecordCommandsTest, ChangeTakesTheCopyBackAndDeleteRemovesAfterConfirming)
{
    const PDaten rekord = collection().RecordListHead->GetNext();
    window->collectionGrid()->SelectRecordRow(rekord);
    onForm([](QWidget &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Ändern eines Artikels - PKW"));
        form.findChild<QLineEdit *>(QStringLiteral("EBeschreibung"))->setText(QStringLiteral("Rekord P2"));
        click(form, "EingabeOk");
    });
    window->action(QStringLiteral("MenuBearbeitenAendern"))->trigger();
    EXPECT_EQ(rekord->Beschreibung(), QByteArray("Rekord P2"));
    EXPECT_EQ(collection().RecordListHead, rekord);
    EXPECT_TRUE(window->IsModified());

    window->collectionGrid()->SelectRecordRow(rekord);
    onForm([](QWidget &form) { click(form, "EingabeAbbruch"); });
    window->action(QStringLiteral("MenuBearbeitenLoeschen"))->trigger();
    EXPECT_EQ(collection().RecordCount(), 2);

    window->collectionGrid()->SelectRecordRow(rekord);
    onForm([](QWidget &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Löschen eines Artikels - PKW"));
        click(form, "EingabeOk");
    });
    window->action(QStringLiteral("MenuBearbeitenLoeschen"))->trigger();
    ASSERT_EQ(collection().RecordCount(), 1);
    EXPECT_EQ(collection().RecordListHead->Beschreibung(), QByteArray("Kadett"));
    EXPECT_EQ(window->ViewState().HighestInventoryNumber, 7);
}

} // namespace

namespace {

// "Weiterer Artikel" shows the same form again: the prices, the estimate
// and the condition typed for one article stand ready for the next, and a
// category chosen inside the form holds for it too.
TEST_F(RecordCommandsTest, SeriesEntryCarriesPricesConditionAndCategoryOver)
{
    auto lorries = std::make_unique<TKategorie>();
    lorries->Name = "LKW";
    collection().Categories.push_back(std::move(lorries));
    onForm([](QWidget &first) {
        first.findChild<QLineEdit *>(QStringLiteral("EPreis"))->setText(QStringLiteral("1.234,50"));
        first.findChild<QLineEdit *>(QStringLiteral("EKaufpreis"))->setText(QStringLiteral("1.000,00"));
        first.findChild<QLineEdit *>(QStringLiteral("ESchaetzwert"))->setText(QStringLiteral("1.500,00"));
        first.findChild<QRadioButton *>(QStringLiteral("Zust_Gut"))->setChecked(true);
        onForm([](QWidget &again) {
            EXPECT_EQ(again.windowTitle(), QStringLiteral("Eingabe eines Artikels - LKW"));
            onForm([](QWidget &next) {
                EXPECT_EQ(next.windowTitle(), QStringLiteral("Eingabe eines Artikels - LKW"));
                EXPECT_EQ(next.findChild<QLineEdit *>(QStringLiteral("EPreis"))->text(), QStringLiteral("1.234,50"));
                EXPECT_EQ(next.findChild<QLineEdit *>(QStringLiteral("ESchaetzwert"))->text(), QStringLiteral("1.500,00"));
                EXPECT_TRUE(next.findChild<QRadioButton *>(QStringLiteral("Zust_Gut"))->isChecked());
                EXPECT_EQ(next.findChild<QLineEdit *>(QStringLiteral("EBeschreibung"))->text(), QString());
                click(next, "EingabeOk");
            });
            again.findChild<QLineEdit *>(QStringLiteral("EBeschreibung"))->setText(QStringLiteral("Actros"));
            click(again, "EingabeNaechster");
        });
        first.findChild<QComboBox *>(QStringLiteral("Kategoriewahl"))->setCurrentIndex(1);
    });
    window->action(QStringLiteral("MenuBearbeitenNeu"))->trigger();
    ASSERT_EQ(collection().RecordCount(), 4);
    for (PDaten r = collection().RecordListHead; r && r->Kategorie == 2; r = r->GetNext()) {
        EXPECT_EQ(r->Preis, 1234.5);
        EXPECT_EQ(r->Kaufpreis, 1000.0);
        EXPECT_EQ(r->Schaetzwert, 1500.0);
        EXPECT_EQ(r->Zustand, 5);
    }
    EXPECT_EQ(collection().RecordListHead->Kategorie, 2);
    EXPECT_EQ(collection().RecordListHead->GetNext()->Kategorie, 2);
}

} // namespace
