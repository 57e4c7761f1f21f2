/*
 * Drives the record entry form end to end and checks what reaches the article, the value lists and
 * the address book. SetUp builds a fixed collection with two categories and a stored record. Each
 * test hands onShow the steps to take on the open form, then runs it through RunRecordForm,
 * RunQueryForm or a RecordFormSession and inspects the outcome. The fixture's answerer collects
 * the texts of message boxes and gives the reply it is set to. The prompter lists the dialogs it
 * was asked to show, and its onExec, pictureAnswer and startFolders let a test play a dialog or a
 * file choice.
 */
#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "Cp1252Validator.h"
#include "DayNumbers.h"
#include "FakeClock.h"
#include "FormDriver.h"
#include "HelpCommands.h"
#include "HilfsDBNames.h"
#include "MessageBoxes.h"
#include "ProgramTexts.h"
#include "RecordFormPrompter.h"
#include "RecordFormSession.h"
#include "RunRecordForm.h"
#include "ShellServices.h"
#include "TAddressLists.h"
#include "TAddressformular.h"
#include "TDaten.h"
#include "TFensterEingabeFenster.h"
#include "THilfsDBLists.h"
#include "TOptionen.h"
#include "TempDataFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace FormDriver;

// Fixture whose known starting state lets tests index categories directly and count makers and
// brands against fixed numbers.
class RecordFormTest : public FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        CollectionState &c = collection();
        // Emptying the collection first makes Categories[0] PKW and Categories[1] LKW. The
        // record's Kategorie is counted from 1, so Kategorie 1 is PKW: the titles end in "- PKW",
        // and a switch to index 1 reports 2.
        c.Clear();
        // Mode 3 shows the serial, collector and mirror fields;
        // QueryModeAndSwitchesDecideWhichFieldsShow sets modes 1 and 2 itself.
        c.QueryMode = 3;
        c.Currency = "EUR";
        for (const char *name : {"PKW", "LKW"}) {
            auto category = std::make_unique<TKategorie>();
            category->Name = name;
            // With every switch on, a field is hidden only where a test turns its switch off, as
            // with KPreis and KBausatz.
            for (int i = 0; i < FieldSwitch::Count; ++i)
                category->SetSwitch(i, true);
            category->Umfang = 1;
            c.Categories.push_back(std::move(category));
        }
        // LKW gets a different scope from PKW, so switching the article from PKW to LKW raises the
        // scope question.
        c.Categories[1]->Umfang = 2;
        lists.AddMissingDefaults();
        addresses.AddMissingDefaults();
        // The only maker. A count of 1 in alHersteller after a test proves that no address was
        // added.
        auto maker = std::make_unique<TAddress>();
        maker->Kuerzel = "hp";
        maker->Anzeigename = "Herpa";
        addresses.GetList(alHersteller)->Add(std::move(maker));
        // The only brand. After "OPEL" and "Audi" are typed, exactly two brands are expected.
        auto brand = std::make_unique<THilfsDB>();
        brand->Text = "Opel";
        lists.GetList(hdbMarken)->Add(std::move(brand));

        // Each stored value is checked against a known display: Preis 1234.5 shows as "1.234,50",
        // NoDate as "?", Zustand 5 as Zust_Gut, and the note as "Notiz".
        record.Kategorie = 1;
        record.SetNummer("1234");
        record.SetFirma("hp");
        record.SetFirmaLang("Herpa");
        record.SetBeschreibung("Kadett");
        record.Preis = 1234.5;
        record.Stueck = 5;
        record.Kaufdatum = DayNumbers::NoDate;
        record.Modellumfang = 1;
        record.Zustand = 5;
        // The tractor axle value that the trailer copy in ScopePicturesTrailerCopyAndNote must
        // carry into EAAchsart.
        record.SetZAchsart("zwei");
        record.EnsureText().Text = "Notiz";
    }

    // Holds the picture folder, so paths inside and outside it can be told apart.
    TempDataFolder folder;
    // Pins the time, so an accepted article's Geaendert can be compared with Clock::now().
    FakeClock clock{QDateTime(QDate(2026, 5, 1), QTime(10, 0))};
    TDaten record;
};

TEST_F(RecordFormTest, QueryModeAndSwitchesDecideWhichFieldsShow)
{
    // Turning KPreis off for PKW hides the price edit, its label and its currency, but not the
    // purchase price currency EKaufpreisC.
    collection().Categories[0]->SetSwitch(FieldSwitch::KPreis, false);
    // The first extra name becomes the label EZ1T with a colon added: "Funk:".
    collection().Categories[0]->Zusatzname[0] = "Funk";
    struct Expectation
    {
        int mode;
        bool serial, collector, mirror;
    };
    // Mode 1 hides all three fields, mode 2 adds only the serial number, mode 3 shows all three.
    // EZRaddurchmesser appears from mode 2 on.
    for (const Expectation e : {Expectation{1, false, false, false}, Expectation{2, true, false, false},
                                Expectation{3, true, true, true}}) {
        collection().QueryMode = e.mode;
        onShow([e](Form &form) {
            EXPECT_EQ(shown(form, "ESeriennummer"), e.serial) << e.mode;
            EXPECT_EQ(shown(form, "ESeriennummerT"), e.serial) << e.mode;
            EXPECT_EQ(shown(form, "ESammler"), e.collector) << e.mode;
            EXPECT_EQ(shown(form, "EZSpiegel"), e.mirror) << e.mode;
            EXPECT_EQ(shown(form, "EZRaddurchmesser"), e.mode > 1) << e.mode;
            EXPECT_TRUE(shown(form, "ENummer"));
            EXPECT_FALSE(shown(form, "EPreis"));
            EXPECT_FALSE(shown(form, "EPreisT"));
            EXPECT_FALSE(shown(form, "EPreisC"));
            EXPECT_TRUE(shown(form, "EKaufpreisC"));
            EXPECT_EQ(child<QLabel>(form, "EZ1T")->text(), QStringLiteral("Funk:"));
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Ändern eines Artikels - PKW"));
            click(form, "EingabeAbbruch");
        });
        // The form is cancelled in every mode, so each run must report not accepted.
        EXPECT_FALSE(RunRecordForm(nullptr, EntryFormMode::Edit, record, context()).Accepted);
    }
}

TEST_F(RecordFormTest, OkTakesTheEditedCopyBackAndCancelChangesNothing)
{
    // Snapshot of the data fields; the cast at the comparison limits it to those same fields.
    const TDatenFelder before = record;
    onShow([](Form &form) {
        EXPECT_EQ(textIn(form, "EPreis"), QStringLiteral("1.234,50"));
        EXPECT_EQ(textIn(form, "EKaufdatum"), QStringLiteral("?"));
        EXPECT_EQ(textIn(form, "EStueck"), QStringLiteral("5"));
        EXPECT_EQ(textIn(form, "EFirmaLang"), QStringLiteral("Herpa"));
        EXPECT_TRUE(child<QRadioButton>(form, "Zust_Gut")->isChecked());
        // Typing into the form and then cancelling must leave the record's fields equal to the
        // snapshot.
        child<QLineEdit>(form, "EBeschreibung")->setText(QStringLiteral("Rekord"));
        click(form, "EingabeAbbruch");
    });
    EXPECT_FALSE(RunRecordForm(nullptr, EntryFormMode::Edit, record, context()).Accepted);
    EXPECT_TRUE(static_cast<const TDatenFelder &>(record) == before);

    onShow([](Form &form) {
        child<QLineEdit>(form, "EBeschreibung")->setText(QStringLiteral("Rekord Ä"));
        // Dots group thousands and the comma marks decimals, so "1.299,9" is stored as 1299.9.
        child<QLineEdit>(form, "EPreis")->setText(QStringLiteral("1.299,9"));
        // Page changes store the page left and load the page entered.
        auto *pages = child<QTabWidget>(form, "PageControl1");
        // Typed values must survive leaving and re-entering a page: both the description on page 0
        // and the axle text on page 1 come back as typed.
        pages->setCurrentIndex(1);
        child<QComboBox>(form, "EZAchsart")->setEditText(QStringLiteral("drei"));
        pages->setCurrentIndex(0);
        EXPECT_EQ(textIn(form, "EBeschreibung"), QStringLiteral("Rekord Ä"));
        pages->setCurrentIndex(1);
        EXPECT_EQ(textIn(form, "EZAchsart"), QStringLiteral("drei"));
        // Zust_Schrott is stored as Zustand 1, against 5 for Zust_Gut.
        child<QRadioButton>(form, "Zust_Schrott")->setChecked(true);
        click(form, "EingabeOk");
    });
    const RecordFormOutcome outcome = RunRecordForm(nullptr, EntryFormMode::Edit, record, context());
    EXPECT_TRUE(outcome.Accepted);
    // The typed "Ä" is stored as its single Windows-1252 byte, 0xC4.
    EXPECT_EQ(record.Beschreibung(), QByteArray("Rekord \xC4"));
    EXPECT_DOUBLE_EQ(record.Preis, 1299.9);
    EXPECT_EQ(record.ZAchsart(), QByteArray("drei"));
    EXPECT_EQ(record.Zustand, 1);
    // Fields not touched in the form keep their stored values.
    EXPECT_EQ(record.Kaufdatum, DayNumbers::NoDate);
    EXPECT_EQ(record.Stueck, 5);
    EXPECT_EQ(record.Kategorie, 1);
    // Accepting stamps the change time with the pinned clock.
    EXPECT_DOUBLE_EQ(record.Geaendert, Clock::now());
    ASSERT_NE(record.Text(), nullptr);
    EXPECT_EQ(record.Text()->Text, QByteArray("Notiz"));
}

TEST_F(RecordFormTest, LeavingFieldsChecksCountsDatesAndNumbers)
{
    onShow([this](Form &form) {
        // A negative count is refused with a message, and the field goes back to its previous 5.
        typeAndLeave(form, "EStueck", QStringLiteral("-7"));
        EXPECT_EQ(answerer.texts, QStringList{ProgramTexts::NegativeCountMessage});
        EXPECT_EQ(textIn(form, "EStueck"), QStringLiteral("5"));
        // A leading "+" adds to the current count: 5 + 3 gives 8.
        typeAndLeave(form, "EStueck", QStringLiteral("+3"));
        EXPECT_EQ(textIn(form, "EStueck"), QStringLiteral("8"));

        // 31 February does not exist, so a second message appears and the date goes back to "?".
        typeAndLeave(form, "EKaufdatum", QStringLiteral("31.02.2000"));
        EXPECT_EQ(answerer.texts.size(), 2);
        EXPECT_EQ(answerer.texts.value(1), ProgramTexts::InvalidDateMessage);
        EXPECT_EQ(textIn(form, "EKaufdatum"), QStringLiteral("?"));
        // A short date is completed: "1.2.85" becomes day 1, month 2, year 1985, shown as
        // "01.02.1985".
        typeAndLeave(form, "EKaufdatum", QStringLiteral("1.2.85"));
        EXPECT_EQ(textIn(form, "EKaufdatum"), QStringLiteral("01.02.1985"));

        // The number keeps its first eight digits, "12345678"; the ninth digit and the letter are
        // dropped.
        typeAndLeave(form, "ENummer", QStringLiteral("123456789K"));
        EXPECT_EQ(textIn(form, "ENummer"), QStringLiteral("12345678"));
        // "12,-" is read as twelve and shown with one decimal as "12,0".
        typeAndLeave(form, "EPreis", QStringLiteral("12,-"));
        EXPECT_EQ(textIn(form, "EPreis"), QStringLiteral("12,0"));
        click(form, "EingabeOk");
    });
    ASSERT_TRUE(RunRecordForm(nullptr, EntryFormMode::Edit, record, context()).Accepted);
    // Still two messages: taking the form with OK raised none of its own.
    EXPECT_EQ(answerer.texts.size(), 2);
    EXPECT_EQ(record.Stueck, 8);
    EXPECT_EQ(record.Kaufdatum, DayNumbers::fromDate(QDate(1985, 2, 1)));
    EXPECT_EQ(record.Nummer(), QByteArray("12345678"));
    EXPECT_DOUBLE_EQ(record.Preis, 12.0);
}

TEST_F(RecordFormTest, NewArticleFillsEmptyPricesAndGrowsTheValueLists)
{
    TDaten fresh;
    fresh.Kategorie = 1;
    // The option's default scale must appear in a new article's EMassstab, along with a count of
    // 1.
    Optionen().OMassstab = QStringLiteral("1:87");
    onShow([](Form &form) {
        EXPECT_EQ(textIn(form, "EMassstab"), QStringLiteral("1:87"));
        EXPECT_EQ(textIn(form, "EStueck"), QStringLiteral("1"));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Eingabe eines Artikels - PKW"));
        // Leaving a price into an empty purchase price copies it: "19,95" lands in EKaufpreis too.
        typeAndLeave(form, "EPreis", QStringLiteral("19,95"));
        EXPECT_EQ(textIn(form, "EKaufpreis"), QStringLiteral("19,95"));
        // A brand differing only in case adds nothing; a new one is sorted in.
        typeAndLeave(form, "EHersteller", QStringLiteral("OPEL"));
        typeAndLeave(form, "EHersteller", QStringLiteral("Audi"));
        click(form, "EingabeOk");
    });
    const bool accepted = RunRecordForm(nullptr, EntryFormMode::New, fresh, context()).Accepted;
    // The options are reset before the ASSERT, because a failed ASSERT returns at once and would
    // otherwise leave the scale set for later tests.
    Optionen() = TOptionen();
    ASSERT_TRUE(accepted);
    EXPECT_EQ(fresh.Massstab(), QByteArray("1:87"));
    EXPECT_DOUBLE_EQ(fresh.Preis, 19.95);
    EXPECT_DOUBLE_EQ(fresh.Kaufpreis, 19.95);
    EXPECT_EQ(fresh.Hersteller(), QByteArray("Audi"));
    const THilfsDBList *brands = lists.GetList(hdbMarken);
    // "OPEL" matched "Opel", so only "Audi" was added, and it sorts ahead of "Opel".
    ASSERT_EQ(brands->Count(), 2);
    EXPECT_EQ(brands->GetItem(0)->Text, QByteArray("Audi"));
    EXPECT_EQ(brands->GetItem(1)->Text, QByteArray("Opel"));
}

// A new maker is offered when the article is taken, not when its box is
// left, so no keystroke meant for the next field lands in a dialog. A
// declined offer empties both boxes and leaves the form open to see that.
TEST_F(RecordFormTest, TypedNewMakerIsOfferedOnOkAndDeclinedOfferKeepsTheFormOpen)
{
    onShow([this](Form &form) {
        // "Wiking" is not in the address book, yet leaving the box shows no dialog.
        typeAndLeave(form, "EFirmaLang", QStringLiteral("Wiking"));
        EXPECT_EQ(prompter.shown, QStringList());
        // The offer appears only on OK. The prompter's default declines it, so the form stays open
        // with both maker boxes empty.
        click(form, "EingabeOk");
        EXPECT_EQ(prompter.shown, QStringList{QStringLiteral("TAddressformular")});
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(textIn(form, "EFirmaLang"), QString());
        EXPECT_EQ(textIn(form, "EFirma"), QString());
        click(form, "EingabeAbbruch");
    });
    EXPECT_FALSE(RunRecordForm(nullptr, EntryFormMode::Edit, record, context()).Accepted);
    // The declined offer added no address.
    EXPECT_EQ(addresses.GetList(alHersteller)->Count(), 1);
}

// In a series, how the form was left before says nothing about this
// article: a declined offer on "Weiterer Artikel" followed by OK ends the
// series, and Escape takes nothing.
TEST_F(RecordFormTest, EachArticleOfASeriesIsTakenOnlyAsItsOwnFormWasLeft)
{
    // A single session runs three articles in New mode, so any state the form kept from the
    // previous one would show here.
    RecordFormSession session(nullptr, EntryFormMode::New, context());
    onShow([](Form &form) { click(form, "EingabeNaechster"); });
    TDaten first;
    first.Assign(record);
    // "EingabeNaechster" asks for a further article.
    ASSERT_TRUE(session.Run(first).AnotherRecord);

    // The second article also uses "Weiterer Artikel", but the declined offer keeps the form open.
    // The following OK is what takes the article, so it is accepted without asking for another.
    onShow([this](Form &form) {
        typeAndLeave(form, "EFirmaLang", QStringLiteral("Wiking"));
        click(form, "EingabeNaechster");
        EXPECT_EQ(prompter.shown, QStringList{QStringLiteral("TAddressformular")});
        ASSERT_TRUE(form.isVisible());
        click(form, "EingabeOk");
    });
    TDaten second;
    second.Assign(record);
    const RecordFormOutcome ended = session.Run(second);
    EXPECT_TRUE(ended.Accepted);
    EXPECT_FALSE(ended.AnotherRecord);

    // Escape after two accepted articles takes nothing, and the third keeps its own description.
    onShow([](Form &form) { QTest::keyClick(&form, Qt::Key_Escape); });
    TDaten third;
    third.Assign(record);
    third.SetBeschreibung("Kadett B");
    const RecordFormOutcome escaped = session.Run(third);
    EXPECT_FALSE(escaped.Accepted);
    EXPECT_EQ(third.Beschreibung(), QByteArray("Kadett B"));
}

TEST_F(RecordFormTest, AcceptedOfferMakesTheTypedMakerAnAddress)
{
    // Plays the address dialog: the typed name must be filled in already, the abbreviation "wk" is
    // entered, and the dialog's own OK decides the result.
    prompter.onExec = [](QDialog &dialog) {
        EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("Anzeigename"))->text(), QStringLiteral("Wiking"));
        dialog.findChild<QLineEdit *>(QStringLiteral("Kuerzel"))->setText(QStringLiteral("wk"));
        dialog.findChild<QPushButton *>(QStringLiteral("ButtonOK"))->click();
        return dialog.result();
    };
    onShow([](Form &form) {
        // Emptying the stored abbreviation "hp" first means the article's abbreviation can come
        // only from the accepted address.
        typeAndLeave(form, "EFirma", QString());
        typeAndLeave(form, "EFirmaLang", QStringLiteral("Wiking"));
        click(form, "EingabeOk");
    });
    ASSERT_TRUE(RunRecordForm(nullptr, EntryFormMode::Edit, record, context()).Accepted);
    EXPECT_EQ(record.FirmaLang(), QByteArray("Wiking"));
    EXPECT_EQ(record.Firma(), QByteArray("wk"));
    const TAddressList *makers = addresses.GetList(alHersteller);
    // The new maker is added behind Herpa, so it sits at index 1.
    ASSERT_EQ(makers->Count(), 2);
    EXPECT_EQ(makers->GetItem(1)->Kuerzel, QByteArray("wk"));
}

// A stored abbreviation longer than three characters goes whole into the
// offered address, and confirming the offer without typing leaves the
// article's abbreviation as it was.
TEST_F(RecordFormTest, OfferForANewMakerKeepsALongStoredAbbreviation)
{
    // Five characters, more than the three the abbreviation box lets a user type.
    record.SetFirma("MAERK");
    record.SetFirmaLang("");
    prompter.onExec = [](QDialog &dialog) {
        // The whole stored abbreviation is carried into the offer, and it is confirmed unchanged.
        EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("Kuerzel"))->text(), QStringLiteral("MAERK"));
        dialog.findChild<QPushButton *>(QStringLiteral("ButtonOK"))->click();
        return dialog.result();
    };
    onShow([](Form &form) {
        typeAndLeave(form, "EFirmaLang", QStringLiteral("M\u00E4rklin"));
        click(form, "EingabeOk");
    });
    ASSERT_TRUE(RunRecordForm(nullptr, EntryFormMode::Edit, record, context()).Accepted);
    EXPECT_EQ(prompter.shown, QStringList{QStringLiteral("TAddressformular")});
    EXPECT_EQ(record.Firma(), QByteArray("MAERK"));
    EXPECT_EQ(record.FirmaLang(), QByteArray("M\xE4rklin"));
    const TAddressList *makers = addresses.GetList(alHersteller);
    ASSERT_EQ(makers->Count(), 2);
    // The new address is found by its display name and has kept the long abbreviation.
    EXPECT_EQ(makers->FindByAnzeigename("M\xE4rklin")->Kuerzel, QByteArray("MAERK"));
}

// Makers and abbreviations the user did not type stay as stored: a name the
// address book lacks or spells otherwise, an upper-case or long abbreviation.
TEST_F(RecordFormTest, StoredMakersStayAsTheyAreWithoutAnOffer)
{
    struct Case
    {
        const char *kuerzel, *name;
    };
    // Cases: a name missing from the address book with no abbreviation, a known abbreviation with
    // a differently spelled name, an upper-case abbreviation, and a long one. Each must come back
    // exactly as stored.
    for (const Case c : {Case{"", "Wiking"}, Case{"hp", "Herpa Miniaturmodelle"}, Case{"HP", ""}, Case{"rietze", "Rietze"}}) {
        record.SetFirma(c.kuerzel);
        record.SetFirmaLang(c.name);
        onShow([c](Form &form) {
            EXPECT_EQ(textIn(form, "EFirma"), QLatin1String(c.kuerzel));
            EXPECT_EQ(textIn(form, "EFirmaLang"), QLatin1String(c.name));
            click(form, "EingabeOk");
        });
        ASSERT_TRUE(RunRecordForm(nullptr, EntryFormMode::Edit, record, context()).Accepted);
        EXPECT_EQ(record.Firma(), QByteArray(c.kuerzel));
        EXPECT_EQ(record.FirmaLang(), QByteArray(c.name));
    }
    // None of the four cases raised an offer or added a maker.
    EXPECT_EQ(prompter.shown, QStringList());
    EXPECT_EQ(addresses.GetList(alHersteller)->Count(), 1);
}

TEST_F(RecordFormTest, CategorySwitchShowsTheFormAgainWithTheTypedValues)
{
    // Turning KBausatz off for LKW makes the kit box hidden once the form shows again for LKW.
    collection().Categories[1]->SetSwitch(FieldSwitch::KBausatz, false);
    QList<qint32> switched;
    RecordFormContext ctx = context();
    // The callback receives the new category number, 2 for LKW.
    ctx.CategorySwitched = [&switched](qint32 n) { switched << n; };
    onShow([](Form &form) {
        child<QLineEdit>(form, "EBeschreibung")->setText(QStringLiteral("Blitz"));
        // Registered before the switch, so it acts on the form that is shown again after the
        // category changes.
        onShow([](Form &again) {
            EXPECT_EQ(textIn(again, "EBeschreibung"), QStringLiteral("Blitz"));
            EXPECT_FALSE(shown(again, "EBausatz"));
            EXPECT_EQ(again.windowTitle(), QStringLiteral("Ändern eines Artikels - LKW"));
            click(again, "EingabeOk");
        });
        // Index 1 of the chooser is LKW.
        child<QComboBox>(form, "Kategoriewahl")->setCurrentIndex(1);
    });
    const RecordFormOutcome outcome = RunRecordForm(nullptr, EntryFormMode::Edit, record, ctx);
    EXPECT_TRUE(outcome.Accepted);
    EXPECT_EQ(switched, QList<qint32>{2});
    // The scope question was answered No.
    EXPECT_EQ(answerer.texts.size(), 1);
    EXPECT_EQ(record.Kategorie, 2);
    // The article's scope stays 1 even though LKW's scope is 2.
    EXPECT_EQ(record.Modellumfang, 1);
    EXPECT_EQ(record.Beschreibung(), QByteArray("Blitz"));
}

TEST_F(RecordFormTest, ConfirmDeleteIsReadOnly)
{
    const TDatenFelder before = record;
    onShow([](Form &form) {
        // In ConfirmDelete the OK button reads "Löschen", and nothing that could change the
        // article can be used.
        EXPECT_EQ(child<QPushButton>(form, "EingabeOk")->text(), QStringLiteral("Löschen"));
        EXPECT_FALSE(child(form, "EingabeNaechster")->isEnabled());
        EXPECT_FALSE(child(form, "EingabeTextButton")->isEnabled());
        EXPECT_FALSE(child(form, "Kategoriewahl")->isEnabled());
        EXPECT_FALSE(child(form, "EBeschreibung")->isEnabled());
        EXPECT_FALSE(shown(form, "EAUebernahmeEZ"));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Löschen eines Artikels - PKW"));
        click(form, "EingabeOk");
    });
    // Accepted, yet the record is unchanged: confirming a delete only answers the question.
    EXPECT_TRUE(RunRecordForm(nullptr, EntryFormMode::ConfirmDelete, record, context()).Accepted);
    EXPECT_TRUE(static_cast<const TDatenFelder &>(record) == before);

    onShow([](Form &form) {
        EXPECT_EQ(child<QPushButton>(form, "EingabeOk")->text(), QStringLiteral("Ausschneiden"));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Ausschneiden eines Artikels - PKW"));
        click(form, "EingabeAbbruch");
    });
    // ConfirmCut differs only in its wording, "Ausschneiden".
    EXPECT_FALSE(RunRecordForm(nullptr, EntryFormMode::ConfirmCut, record, context()).Accepted);
}

// The first keystroke of a new or changed article lands in the inventory
// number, never in the category chooser (where "L" would switch to LKW);
// a confirmation starts on "Abbruch".
TEST_F(RecordFormTest, FirstKeystrokeLandsInTheInventoryNumber)
{
    // The same start focus is checked for both a new and a changed article.
    for (const EntryFormMode mode : {EntryFormMode::New, EntryFormMode::Edit}) {
        TDaten article;
        article.Assign(record);
        onShow([](Form &form) {
            ASSERT_NE(form.focusWidget(), nullptr);
            // If "L" reached the category chooser it would select LKW; here all three characters
            // end up in EInventarnr.
            QTest::keyClicks(form.focusWidget(), QStringLiteral("L17"));
            EXPECT_EQ(textIn(form, "EInventarnr"), QStringLiteral("L17"));
            EXPECT_EQ(child<QComboBox>(form, "Kategoriewahl")->currentText(), QStringLiteral("PKW"));
            click(form, "EingabeOk");
        });
        const RecordFormOutcome outcome = RunRecordForm(nullptr, mode, article, context());
        EXPECT_TRUE(outcome.Accepted);
        // The category chooser was never touched, so the outcome still names category 1.
        EXPECT_EQ(outcome.CategoryNumber, 1);
        EXPECT_EQ(article.Inventarnr(), QByteArray("L17"));
    }
    onShow([](Form &form) {
        // In a confirmation the focus starts on "Abbruch", so Space cancels it.
        ASSERT_EQ(form.focusWidget(), child(form, "EingabeAbbruch"));
        QTest::keyClick(form.focusWidget(), Qt::Key_Space);
    });
    EXPECT_FALSE(RunRecordForm(nullptr, EntryFormMode::ConfirmDelete, record, context()).Accepted);
}

TEST_F(RecordFormTest, EmptyFilterMaskGivesNotGivenMarkers)
{
    // A blank template has no category, which is why every field is asked.
    TDaten filter;
    RecordFormQuery query;
    onShow([](Form &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Filtern"));
        EXPECT_FALSE(shown(form, "Kategoriefrei"));
        EXPECT_FALSE(shown(form, "Kategoriewahl"));
        // The partly checked state means "not decided"; such a box sets no criterion.
        EXPECT_EQ(child<QCheckBox>(form, "EOVP")->checkState(), Qt::PartiallyChecked);
        EXPECT_EQ(textIn(form, "EStueck"), QString());
        // Every field is asked: the blank template has no category.
        EXPECT_TRUE(shown(form, "ESammler"));
        // Only these two boxes are decided. Unchecked counts as decided, just as checked does.
        child<QCheckBox>(form, "EGealtert")->setCheckState(Qt::Checked);
        child<QCheckBox>(form, "EBausatz")->setCheckState(Qt::Unchecked);
        auto *pages = child<QTabWidget>(form, "PageControl1");
        pages->setCurrentIndex(1);
        pages->setCurrentIndex(0);
        // A decided box keeps its state across page changes.
        EXPECT_EQ(child<QCheckBox>(form, "EGealtert")->checkState(), Qt::Checked);
        EXPECT_EQ(child<QCheckBox>(form, "EOVP")->checkState(), Qt::PartiallyChecked);
        click(form, "EingabeOk");
    });
    ASSERT_TRUE(RunQueryForm(nullptr, EntryFormMode::Filter, filter, query, context()).Accepted);
    // Fields left empty get "not given" markers: NoDateSentinel for dates, -1 for counts and
    // amounts. The checked box gives Gealtert 1, and no note is created.
    EXPECT_EQ(filter.Kaufdatum, DayNumbers::NoDateSentinel);
    EXPECT_EQ(filter.Erstellt, DayNumbers::NoDateSentinel);
    EXPECT_EQ(filter.Stueck, -1);
    EXPECT_EQ(filter.Preis, -1.0);
    EXPECT_EQ(filter.ZLaenge, -1.0);
    EXPECT_EQ(filter.Zustand, -1);
    EXPECT_EQ(filter.Modellumfang, -1);
    EXPECT_EQ(filter.Gealtert, 1);
    EXPECT_EQ(filter.Text(), nullptr);
    EXPECT_TRUE(query.Options.MatchAll);
    EXPECT_FALSE(query.Options.AllCategories);
    EXPECT_TRUE(query.FilledEdits.isEmpty());
    // Exactly the two boxes set above are listed, including EBausatz, which was set to unchecked.
    EXPECT_EQ(query.DecidedBoxes, (QSet<QString>{QStringLiteral("EGealtert"), QStringLiteral("EBausatz")}));
    // Both are reported ignored because the condition and scope controls were left alone.
    EXPECT_TRUE(query.ConditionIgnored);
    EXPECT_TRUE(query.ScopeIgnored);
}

TEST_F(RecordFormTest, SearchMaskLeavesAnEmptyDateWithoutADate)
{
    TDaten search;
    RecordFormQuery query;
    onShow([](Form &form) {
        EXPECT_EQ(form.windowTitle(), ProgramTexts::CaptionSearchArticle);
        EXPECT_TRUE(shown(form, "Kategoriefrei"));
        // In the search mask "?" clears the date instead of meaning no date, and the article gets
        // NoDate rather than the filter's sentinel.
        typeAndLeave(form, "EKaufdatum", QStringLiteral("?"));
        EXPECT_EQ(textIn(form, "EKaufdatum"), QString());
        child<QLineEdit>(form, "EPreis")->setText(QStringLiteral("9,5"));
        child<QLineEdit>(form, "ESuchtext")->setText(QStringLiteral(" Rad "));
        child<QRadioButton>(form, "IstODER")->setChecked(true);
        click(form, "EingabeOk");
    });
    ASSERT_TRUE(RunQueryForm(nullptr, EntryFormMode::Search, search, query, context()).Accepted);
    EXPECT_EQ(search.Kaufdatum, DayNumbers::NoDate);
    EXPECT_DOUBLE_EQ(search.Preis, 9.5);
    // An empty count stays 0 here, against -1 in the filter mask.
    EXPECT_EQ(search.Stueck, 0);
    // Only EPreis counts as filled. The search text goes to NotePattern exactly as typed, with its
    // spaces.
    EXPECT_EQ(query.FilledEdits, QSet<QString>{QStringLiteral("EPreis")});
    EXPECT_EQ(query.NotePattern, QStringLiteral(" Rad "));
    // The OR button turns MatchAll off.
    EXPECT_FALSE(query.Options.MatchAll);
    EXPECT_TRUE(query.Options.AllCategories);
}

TEST_F(RecordFormTest, ScopePicturesTrailerCopyAndNote)
{
    CollectionState &c = collection();
    // A picture folder inside the temporary folder, so one chosen picture lies inside it and the
    // other outside.
    c.PictureFolder = folder.path() + QStringLiteral("Sammlung/");
    c.FileNameSet = 1;
    // Yes answers the question asked before copying over a filled trailer.
    answerer.reply = QMessageBox::Yes;
    // Plays the note dialog: the note must be editable and show "Notiz"; it is replaced by "Neu"
    // and accepted.
    prompter.onExec = [](QDialog &dialog) {
        auto *note = dialog.findChild<QPlainTextEdit *>(QStringLiteral("AnsichtText"));
        EXPECT_FALSE(note->isReadOnly());
        EXPECT_EQ(note->toPlainText(), QStringLiteral("Notiz"));
        note->setPlainText(QStringLiteral("Neu"));
        return int(QDialog::Accepted);
    };
    onShow([this](Form &form) {
        auto *pages = child<QTabWidget>(form, "PageControl1");
        EXPECT_FALSE(pages->isTabVisible(3));
        // Tabbing past a page's last field turns to the next shown page.
        for (int expected : {1, 2, 0}) {
            focus(child(form, "Umblaettern"), QEvent::FocusIn);
            EXPECT_EQ(pages->currentIndex(), expected);
        }

        // Scope index 3 hides page 1, keeps page 2, and hides the button that copies the tractor
        // to the trailer.
        child<QComboBox>(form, "EModellumfang")->setCurrentIndex(3);
        EXPECT_FALSE(pages->isTabVisible(1));
        EXPECT_TRUE(pages->isTabVisible(2));
        EXPECT_FALSE(shown(form, "EAUebernahmeEZ"));
        // Scope index 2 names the pages "Zugmaschine" and "Auflieger" and shows the copy button.
        // It is stored as Modellumfang 2.
        child<QComboBox>(form, "EModellumfang")->setCurrentIndex(2);
        EXPECT_EQ(pages->tabText(1), QStringLiteral("Zugmaschine"));
        EXPECT_EQ(pages->tabText(2), QStringLiteral("Auflieger"));
        EXPECT_TRUE(shown(form, "EAUebernahmeEZ"));

        // Copying over a filled trailer asks first.
        child<QComboBox>(form, "EAAchsart")->setEditText(QStringLiteral("alt"));
        child<QCheckBox>(form, "EZToenungen")->setChecked(true);
        // The copy asked once, answered Yes, and carried "zwei" and the tint box from the tractor
        // to the trailer.
        click(form, "EAUebernahmeEZ");
        EXPECT_EQ(answerer.texts.size(), 1);
        EXPECT_EQ(textIn(form, "EAAchsart"), QStringLiteral("zwei"));
        EXPECT_TRUE(child<QCheckBox>(form, "EAToenungen")->isChecked());

        // The roof field shows while the roof is not in body colour.
        EXPECT_TRUE(shown(form, "EZDach"));
        child<QCheckBox>(form, "EZDachKarosserie")->setChecked(true);
        EXPECT_FALSE(shown(form, "EZDach"));

        // A picture inside the picture folder is stored by file name alone; one outside it keeps
        // its full path.
        prompter.pictureAnswer = collection().PictureFolder + QStringLiteral("kadett.jpg");
        child<QToolButton>(form, "BildOeffnen1")->click();
        EXPECT_EQ(textIn(form, "EBild1"), QStringLiteral("kadett.jpg"));
        prompter.pictureAnswer = folder.path() + QStringLiteral("anderswo/rekord.jpg");
        child<QToolButton>(form, "BildOeffnen2")->click();
        EXPECT_EQ(textIn(form, "EBild2"), prompter.pictureAnswer);

        // Until when a model is sold is asked only while it is not.
        EXPECT_FALSE(shown(form, "ELieferbarBis"));
        // Unchecking "sold" shows the until-date field and its label.
        child<QCheckBox>(form, "ELieferbar")->setChecked(false);
        EXPECT_TRUE(shown(form, "ELieferbarBis"));
        EXPECT_TRUE(shown(form, "ELieferbarBisT"));

        // The text button opens the note dialog, listed as "TAnsicht".
        click(form, "EingabeTextButton");
        click(form, "EingabeOk");
    });
    ASSERT_TRUE(RunRecordForm(nullptr, EntryFormMode::Edit, record, context()).Accepted);
    // The first file choice starts in the collection's picture folder.
    EXPECT_EQ(prompter.startFolders.value(0), c.PictureFolder);
    EXPECT_EQ(prompter.shown, QStringList{QStringLiteral("TAnsicht")});
    EXPECT_EQ(record.Modellumfang, 2);
    EXPECT_EQ(record.AAchsart(), QByteArray("zwei"));
    EXPECT_EQ(record.ZDachKarosserie, 1);
    EXPECT_EQ(record.Bild1(), QByteArray("kadett.jpg"));
    EXPECT_EQ(record.Lieferbar, 0);
    ASSERT_NE(record.Text(), nullptr);
    EXPECT_EQ(record.Text()->Text, QByteArray("Neu"));
}

TEST_F(RecordFormTest, KindBoxOffersTheCategorysKindsAndKeepsTypedOnes)
{
    // The category covers cars and lorries, so the bus list must not be offered.
    collection().Categories[0]->Fahrzeugarten = VehiclePKW | VehicleLKW;
    // Each kind list gets one entry, so the box's items show which lists were used.
    for (const auto &[list, kind] : {std::pair{hdbArtenPKW, "Limousine"}, {hdbArtenLKW, "Kipper"}, {hdbArtenBusse, "Reisebus"}}) {
        auto entry = std::make_unique<THilfsDB>();
        entry->Text = kind;
        lists.GetList(list)->Add(std::move(entry));
    }
    onShow([](Form &form) {
        auto *kinds = child<QComboBox>(form, "EArt");
        // Entering the box fills it with both offered lists' entries in sorted order: "Kipper"
        // before "Limousine".
        focus(kinds, QEvent::FocusIn);
        QStringList items;
        for (int i = 0; i < kinds->count(); ++i)
            items << kinds->itemText(i);
        EXPECT_EQ(items, (QStringList{QStringLiteral("Kipper"), QStringLiteral("Limousine")}));
        kinds->setEditText(QStringLiteral("Cabrio"));
        // Leaving the box keeps the typed kind, and the kind is added to a list.
        focus(kinds, QEvent::FocusOut);
        click(form, "EingabeOk");
    });
    ASSERT_TRUE(RunRecordForm(nullptr, EntryFormMode::Edit, record, context()).Accepted);
    EXPECT_EQ(record.Art(), QByteArray("Cabrio"));
    // The cars' list is the one of the lowest kind present.
    EXPECT_TRUE(lists.GetList(hdbArtenPKW)->ContainsText("Cabrio"));
    EXPECT_FALSE(lists.GetList(hdbArtenLKW)->ContainsText("Cabrio"));
}

} // namespace

namespace {

// OK by Enter leaves the focus in the field, a click on OK takes it away:
// either way the field's leaving rule has run when the article is taken,
// on the field that was left and no other.
TEST_F(RecordFormTest, EnterAppliesTheRulesOfLeavingTheFieldAsAClickDoes)
{
    // One leaving rule per case: the field, what is typed into it, and what the article must hold
    // afterwards.
    struct Case
    {
        const char *field;
        const char16_t *typed;
        std::function<void(const TDaten &)> check;
    };
    // Worked cases: "1.2.85" becomes 1 February 1985; "1234K" keeps "1234"; "+2" on the stored 5
    // gives 7; "12,-" gives 12. "HP" is lower-cased to the known "hp" and fills in the name Herpa.
    // A typed collector number leaves the stored "12K" alone, so only the left field's rule ran.
    const Case cases[] = {
        {"EKaufdatum", u"1.2.85", [](const TDaten &r) { EXPECT_EQ(r.Kaufdatum, DayNumbers::fromDate(QDate(1985, 2, 1))); }},
        {"ENummer", u"1234K", [](const TDaten &r) { EXPECT_EQ(r.Nummer(), QByteArray("1234")); }},
        {"ESammler", u"5678K",
         [](const TDaten &r) {
             EXPECT_EQ(r.Sammler(), QByteArray("5678"));
             EXPECT_EQ(r.Nummer(), QByteArray("12K"));
         }},
        {"EStueck", u"+2", [](const TDaten &r) { EXPECT_EQ(r.Stueck, 7); }},
        {"EPreis", u"12,-", [](const TDaten &r) { EXPECT_EQ(r.Preis, 12.0); }},
        {"EFirma", u"HP",
         [](const TDaten &r) {
             EXPECT_EQ(r.Firma(), QByteArray("hp"));
             EXPECT_EQ(r.FirmaLang(), QByteArray("Herpa"));
         }},
    };
    // With the maker boxes emptied, "HP" can succeed only through the address book lookup, and
    // "12K" is the number that ESammler must not touch.
    record.SetNummer("12K");
    record.SetFirma("");
    record.SetFirmaLang("");
    for (const Case &c : cases) {
        for (const Finish how : {Finish::Enter, Finish::Click}) {
            // A fresh copy for each run keeps runs from adding up: a second "+2" on the same
            // article would give 9 instead of 7.
            TDaten edited;
            edited.Assign(record);
            onShow([&c, how](Form &form) {
                ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
                typeInto(form, c.field, QString::fromUtf16(c.typed));
                finish(form, how);
            });
            ASSERT_TRUE(RunRecordForm(nullptr, EntryFormMode::Edit, edited, context()).Accepted) << c.field;
            // Labels failures of the checks below with the field and the way the form was
            // finished.
            SCOPED_TRACE(std::string(c.field) + (how == Finish::Enter ? " by Enter" : " by click"));
            c.check(edited);
        }
    }
    // None of these values is invalid, so no message is expected from either way of finishing.
    EXPECT_EQ(answerer.texts, QStringList());
}

// In the search and filter masks typed makers, dealers and list values are
// patterns: no offer of a new address, no list grows, nothing is cut or
// lower-cased, and an invalid date left by Enter is no criterion.
TEST_F(RecordFormTest, QueryMasksTakePatternsAsTypedAndChangeNoList)
{
    // The scale count from before, to show that "1:2" was not added.
    const int scales = lists.GetList(hdbMassstaebe)->Count();
    for (const EntryFormMode mode : {EntryFormMode::Search, EntryFormMode::Filter}) {
        TDaten query;
        RecordFormQuery options;
        onShow([](Form &form) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            // Pattern syntax and non-ASCII characters must come through unchanged: not cut to
            // three characters, not lower-cased.
            typeInto(form, "EFirma", QStringLiteral("#(M\u00E4.*)"));
            typeInto(form, "EFirmaLang", QStringLiteral("#(M\u00E4r.*)"));
            typeInto(form, "EHaendler", QStringLiteral("Neu GmbH"));
            typeInto(form, "EMassstab", QStringLiteral("1:2"));
            typeInto(form, "EArt", QStringLiteral("Bagger"));
            typeInto(form, "ENummer", QStringLiteral("123456789K"));
            // Left by Enter, the invalid date still gives its message, once per mask, and is not a
            // criterion.
            typeInto(form, "EKaufdatum", QStringLiteral("31.02.2000"));
            finish(form, Finish::Enter);
        });
        ASSERT_TRUE(RunQueryForm(nullptr, mode, query, options, context()).Accepted);
        EXPECT_EQ(query.Firma(), QByteArray("#(M\xE4.*)"));
        EXPECT_EQ(query.FirmaLang(), QByteArray("#(M\xE4r.*)"));
        EXPECT_EQ(query.Haendler(), QByteArray("Neu GmbH"));
        EXPECT_EQ(query.Massstab(), QByteArray("1:2"));
        EXPECT_EQ(query.Art(), QByteArray("Bagger"));
        EXPECT_FALSE(options.FilledEdits.contains(QStringLiteral("EKaufdatum")));
    }
    EXPECT_EQ(prompter.shown, QStringList());
    EXPECT_EQ(answerer.texts, QStringList(2, ProgramTexts::InvalidDateMessage));
    EXPECT_EQ(addresses.GetList(alHersteller)->Count(), 1);
    // The typed dealer added no dealer address.
    EXPECT_EQ(addresses.GetList(alHaendler)->Count(), 0);
    EXPECT_EQ(lists.GetList(hdbMassstaebe)->Count(), scales);
    // The typed kind reached no list at all, whichever list it would have gone to in an article.
    for (int list = 0; list < lists.Count(); ++list)
        EXPECT_FALSE(lists.GetList(list)->ContainsText("Bagger")) << list;
}

// A list box suggests, but Tab keeps exactly what was typed, and only the
// value the article keeps joins the list.
TEST_F(RecordFormTest, ListBoxesKeepWhatWasTypedAndListOnlyTheStoredValue)
{
    auto entry = std::make_unique<THilfsDB>();
    // The literal is split after \xE4 because "f" is a hex digit and would otherwise extend the
    // escape.
    entry->Text = "K\xE4" "fer 130324";
    lists.GetList(hdbModelle)->Add(std::move(entry));
    onShow([](Form &form) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // Both are prefixes of the list entry. Tab must keep the typed text, not the suggested
        // completion.
        for (const char *typed : {"K\u00E4f", "K\u00E4fer 1303"}) {
            typeInto(form, "EModell", QString::fromUtf8(typed));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(textIn(form, "EModell"), QString::fromUtf8(typed));
        }
        click(form, "EingabeOk");
    });
    ASSERT_TRUE(RunRecordForm(nullptr, EntryFormMode::Edit, record, context()).Accepted);
    EXPECT_EQ(record.Modell(), QByteArray("K\xE4" "fer 1303"));
    const THilfsDBList *models = lists.GetList(hdbModelle);
    EXPECT_TRUE(models->ContainsText("K\xE4" "fer 1303"));
    EXPECT_FALSE(models->ContainsText("K\xE4" "f"));
    // The list holds the first entry plus "Käfer 1303"; the prefix "Käf" typed before it was not
    // added.
    EXPECT_EQ(models->Count(), 2);
}

// A click on a tab turns to that page, also while a field of the page left
// has the focus; tab bar and page agree.
TEST_F(RecordFormTest, ClickedTabIsThePageShown)
{
    onShow([](Form &form) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // Focus sits in a page 0 field while the tabs are clicked.
        child<QLineEdit>(form, "EKaufpreis")->setFocus(Qt::MouseFocusReason);
        auto *pages = child<QTabWidget>(form, "PageControl1");
        for (int page : {1, 2, 0}) {
            // Clicking the middle of the tab must switch both the tab bar and the page.
            QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(page).center());
            EXPECT_EQ(pages->tabBar()->currentIndex(), page);
            EXPECT_EQ(pages->currentIndex(), page);
        }
        click(form, "EingabeAbbruch");
    });
    // The form is cancelled, so only the checks made inside it matter.
    RunRecordForm(nullptr, EntryFormMode::Edit, record, context());
}

// The note keeps its line ends unless it is changed; a changed note gets
// Windows line ends; a character outside Windows-1252 typed into it is
// refused with a message naming it.
TEST_F(RecordFormTest, NoteKeepsItsLineEndsAndRefusesForeignCharacters)
{
    struct Case
    {
        QByteArray stored;
        QString typed;
        QByteArray wanted;
    };
    // An unchanged note keeps CRLF and even mixed line ends. Adding "!" to "a\nb" stores
    // "a\r\nb!". A typed Ł (U+0141) is refused, while the "x" after it is kept.
    const Case cases[] = {
        {"a\r\nb", {}, "a\r\nb"},
        {"a\nb\rc", {}, "a\nb\rc"},
        {"a\nb", QStringLiteral("!"), "a\r\nb!"},
        {"a", QStringLiteral("\u0141x"), "ax"},
    };
    for (const Case &c : cases) {
        record.EnsureText().Text = c.stored;
        prompter.onExec = [&c](QDialog &dialog) {
            auto *note = dialog.findChild<QPlainTextEdit *>(QStringLiteral("AnsichtText"));
            note->moveCursor(QTextCursor::End);
            typeText(note, c.typed);
            return int(QDialog::Accepted);
        };
        onShow([](Form &form) {
            click(form, "EingabeTextButton");
            click(form, "EingabeOk");
        });
        ASSERT_TRUE(RunRecordForm(nullptr, EntryFormMode::Edit, record, context()).Accepted);
        EXPECT_EQ(record.Text()->Text, c.wanted) << c.stored.toStdString();
    }
    // Pending events run before the messages are compared.
    QApplication::processEvents();
    // Across all four cases, only the refusal naming Ł appeared.
    EXPECT_EQ(answerer.texts, QStringList{Cp1252Validator::refusalText(QChar(0x0141))});
}

// Text boxes refuse what a record cannot hold and say so; the maker's
// abbreviation keeps to three typed characters but shows a longer stored one.
TEST_F(RecordFormTest, TextBoxesRefuseForeignCharactersAndLongTypedAbbreviations)
{
    // Six characters, longer than the three a user may type.
    record.SetFirma("rietze");
    onShow([](Form &form) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        EXPECT_EQ(textIn(form, "EFirma"), QStringLiteral("rietze"));
        // № (U+2116) has no Windows-1252 byte and is dropped, leaving two spaces; € is kept.
        typeInto(form, "EBeschreibung", QStringLiteral("Tatra \u2116 1 \u20AC"));
        QApplication::processEvents();
        EXPECT_EQ(textIn(form, "EBeschreibung"), QStringLiteral("Tatra  1 \u20AC"));
        QLineEdit *abbreviation = editOf(child(form, "EFirma"));
        abbreviation->setFocus(Qt::TabFocusReason);
        // With the cursor at the end, Backspace removes "e". Typing "xy" then adds nothing,
        // because the typed length is held to three.
        abbreviation->end(false);
        QTest::keyClick(abbreviation, Qt::Key_Backspace);
        typeText(abbreviation, QStringLiteral("xy"));
        EXPECT_EQ(textIn(form, "EFirma"), QStringLiteral("rietz"));
        // New typing stops at three characters: "abcdef" keeps "abc". No message is given for it.
        typeInto(form, "EFirma", QStringLiteral("abcdef"));
        EXPECT_EQ(textIn(form, "EFirma"), QStringLiteral("abc"));
        click(form, "EingabeAbbruch");
    });
    RunRecordForm(nullptr, EntryFormMode::Edit, record, context());
    // Only the № refusal produced a message.
    EXPECT_EQ(answerer.texts, QStringList{Cp1252Validator::refusalText(QChar(0x2116))});
}

// The search mask's text button is its help button; a form stored off every
// screen comes back onto one.
TEST_F(RecordFormTest, SearchMaskHasHelpAndTheFormComesOnScreen)
{
    QList<QUrl> opened;
    // Records the addresses the help would open, instead of opening them.
    ShellServices::setUrlOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    // A stored position far off any screen; the form must still appear with its top-left corner on
    // the primary screen.
    Optionen().WdLinksEingabe = -30000;
    Optionen().WdObenEingabe = 30000;
    TDaten query;
    RecordFormQuery options;
    onShow([](Form &form) {
        auto *help = child<QPushButton>(form, "EingabeTextButton");
        EXPECT_EQ(help->text(), QStringLiteral("&Hilfe"));
        EXPECT_TRUE(help->isVisible());
        help->click();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(screen.contains(form.frameGeometry().topLeft())) << form.frameGeometry().x() << "," << form.frameGeometry().y();
        click(form, "EingabeAbbruch");
    });
    RunQueryForm(nullptr, EntryFormMode::Search, query, options, context());
    // The opener and the options are restored, so later tests get the defaults.
    ShellServices::setUrlOpener({});
    Optionen() = TOptionen();
    // The Help menu's way: the manual, or the message that it is missing.
    EXPECT_TRUE(!opened.isEmpty() || answerer.texts == QStringList{ManualMissingText()});
}

} // namespace
