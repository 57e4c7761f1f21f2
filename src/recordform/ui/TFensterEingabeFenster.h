#pragma once

#include "EntryFormMode.h"
#include "RecordFormQuery.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

class AbbreviationValidator;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;
class RecordFormPrompter;
class TAddressList;
class TAddressLists;
class TDaten;
class THilfsDBLists;
class TKategorie;

// The one record form: entering and changing an article, the search and
// filter masks and the read-only confirmation of deleting or cutting one.
// It works on a copy of the record (FormRecord); the opener takes the copy
// back after an OK. Controls are named like the record's fields ("EPreis"),
// their captions with "T" and their unit labels with "C" appended.
class TFensterEingabeFenster : public QDialog
{
    Q_OBJECT

public:
    TFensterEingabeFenster(QWidget *parent, THilfsDBLists *auxLists, TAddressLists *addressLists,
                           RecordFormPrompter *prompter = nullptr);
    ~TFensterEingabeFenster() override;

    // Sets the use's flags; call before LoadRecord.
    void SetMode(EntryFormMode mode);
    const EntryFormFlags &Flags() const { return m_flags; }

    // The names of all categories of the collection, in category order.
    void AddCategoryNames();
    // Puts the category box on category `number` (1-based) without the
    // change rule, which reacts only while the form is shown.
    void SetCategoryNumber(qint32 number);
    qint32 CategoryNumber() const { return m_categoryNumber; }

    // Makes a new working copy of the record and shows it.
    void LoadRecord(const TDaten &record);
    // The working copy; in the query uses without a note.
    TDaten *GetFormRecord();
    void FreeFormRecord();

    bool Accepted() const { return m_accepted; }
    bool AnotherRecord() const { return m_anotherRecord; }
    bool NoLoad() const { return m_noLoad; }

    // Query masks: the boxes start grayed, the number and date edits empty,
    // the condition and the scope on "Ignorieren".
    void PrepareQueryMask();
    // The options and taking-part marks of a query mask.
    RecordFormQuery ReadQuery() const;

    // Which fields the category of the working copy asks.
    void ApplyCategoryLayout();

    // Write the controls into the working copy, and the reverse.
    void StoreTabs();
    void StoreGeneralTab();
    void StoreVehicleTab();
    void StoreTrailerTab();
    void LoadGeneralTab();
    void LoadVehicleTab();
    void LoadTrailerTab();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // --- building (TFensterEingabeFensterControls.cpp)
    void buildControls();
    QWidget *buildGeneralPage();
    QWidget *buildVehiclePage(bool trailer);
    QWidget *buildOptionsPage();
    QLineEdit *newEdit(QWidget *parent, const QString &name);
    QComboBox *newListBox(QWidget *parent, const QString &name);
    QCheckBox *newCheckBox(QWidget *parent, const QString &name, const QString &caption);
    QLabel *newLabel(QWidget *parent, const QString &name, const QString &caption);
    void addRow(QGridLayout *grid, const QString &name, const QString &caption, QWidget *field,
                const QString &unit = {});
    void connectRules();
    void indexControls();

    // --- control access
    QWidget *control(const QString &name) const;
    template <class T> T *control(const QString &name) const { return qobject_cast<T *>(control(name)); }
    QString textOf(const QString &name) const;
    void setTextOf(const QString &name, const QString &text);
    void setShown(const QString &name, bool visible);
    bool shown(const QString &name) const;
    void loadTexts(int page);
    void storeTexts(int page);
    void loadFlags(int page);
    void storeFlags(int page);
    // What a control showed of the working copy when it was loaded. While it
    // still shows that, storing gives back the working copy's own value and
    // the leaving rules leave it alone: looking at an article changes nothing.
    void remember(const QString &control, const QString &shownAs, double value = 0);
    std::optional<double> unchanged(const QString &control, const QString &shownAs) const;
    bool typedInto(const QString &control) const;
    bool typedInto(const QWidget *control) const { return typedInto(control->objectName()); }
    void installTextChecks();
    // A number or date box read for storing: the working copy's value while
    // the box shows it unchanged, `notGiven` for a blank box of the filter.
    double storedNumber(const QString &name, double notGiven,
                        const std::function<double(const QString &)> &convert) const;

    // --- rules
    void KannichOk();
    void focusFirstField();
    void FillFirmBoxes();
    void FillAddressBoxes(TAddressList *list, QComboBox *kuerzelBox, QComboBox *nameBox);
    void FillDealerBox();
    // Changes the program makes to the maker boxes: no matching runs, and
    // the next matching starts from the texts they are left with.
    void quietMakers(const std::function<void()> &change);
    void EFirmaChange();
    void EFirmaLangChange();
    void EFirmaExit();
    // Each returns false when the user declined the new address.
    bool AddTypedMaker();
    bool AddTypedDealer();
    bool OfferTypedAddresses();
    void AddStoredValuesToLists();
    int kindListNumber() const;
    void EModellumfangChange();
    void ELieferbarClick();
    void RoofRule(bool trailer);
    void DontCareClick(QCheckBox *box);
    void ListEditEnter(QComboBox *box);
    void FillKindCombo(QComboBox *box);
    void AddTypedValue(QComboBox *box, int listNumber);
    void EStueckEnter();
    void EStueckExit();
    void EPreisExit();
    void EKaufpreisExit();
    void EKaufdatumExit();
    void ENummerExit(QLineEdit *left);
    void KategoriewahlChange(int index);
    void EAUebernahmeEZClick();
    void ChoosePicture(const QString &editName);
    void PageChanged(int page);
    void TurnPage();
    void EingabeOkClick();
    void EingabeAbbruchClick();
    void EingabeNaechsterClick();
    void EingabeTextButtonClick();
    void ShowHelp();
    void UpDownStep(int step);
    void leaveFocusedField();
    QWidget *ruleOwner(QWidget *widget) const;
    void runLeaveRule(QWidget *widget);
    void runEnterRule(QWidget *widget, Qt::FocusReason reason);

    TKategorie *formCategory() const;
    void guarded(const std::function<void()> &handler);

    THilfsDBLists *m_auxLists = nullptr;
    TAddressLists *m_addressLists = nullptr;
    RecordFormPrompter &m_prompter;

    std::unique_ptr<TDaten> m_formRecord;
    EntryFormFlags m_flags;
    bool m_noLoad = false;
    bool m_accepted = false;
    bool m_anotherRecord = false;
    qint32 m_categoryNumber = 0;
    qint32 m_oldCount = 0;
    int m_currentPage = 0;
    bool m_upDownAttached = true;
    bool m_syncingMakers = false;
    // The maker boxes' texts the last matching went from.
    QString m_firmaSynced;
    QString m_firmaLangSynced;
    bool m_loading = false;
    // The field that had the focus when another window took it.
    QPointer<QWidget> m_focusBeforeDeactivation;
    // Check boxes whose don't-care mark (the grayed state of a query) is set.
    QSet<QCheckBox *> m_dontCare;
    QHash<QString, QWidget *> m_controls;
    struct Shown
    {
        QString text;
        double value = 0;
    };
    QHash<QString, Shown> m_shown;

    QTabWidget *m_pages = nullptr;
    QComboBox *m_category = nullptr;
    QComboBox *m_scope = nullptr;
    QComboBox *m_firma = nullptr;
    QComboBox *m_firmaLang = nullptr;
    AbbreviationValidator *m_firmaCheck = nullptr;
    QComboBox *m_haendler = nullptr;
    QLineEdit *m_stueck = nullptr;
    QWidget *m_upDown = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_textButton = nullptr;
    QPushButton *m_copyToTrailer = nullptr;
    QToolButton *m_turnPage = nullptr;
};
