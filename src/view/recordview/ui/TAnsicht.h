#pragma once

#include "RecordPrintRequest.h"
#include "RecordViewContent.h"

#include <QDialog>
#include <QImage>
#include <QTimer>

#include <array>
#include <functional>

class AuxListPrompter;
class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;
class TAddressLists;
class TKategorie;

// The read-only sheet of one article: three pages of caption/value pairs,
// the note, one picture drawn in the view (a click shows the other one),
// buttons for the two floating picture windows, printing, stepping through
// the list and the maker's and dealer's address book entries.
//
// Controls carry their component names as objectName ("AFirmaLang",
// "ZeigeBild1", "Next", ...); value labels are rebuilt by every ShowRecord.
class TAnsicht : public QDialog
{
    Q_OBJECT

public:
    using Loader = std::function<QImage(const QString &fileName)>;
    using CategoryLookup = std::function<const TKategorie *(qint32 number)>;
    using SettingsSource = std::function<RecordViewSettings()>;

    explicit TAnsicht(QWidget *parent = nullptr);
    ~TAnsicht() override;

    // --- set by the opener before ShowRecord
    qint32 CategoryNumber = 0;
    QString Picture1Name;
    QString Picture2Name;
    bool BrowseMode = false;
    // Program folder + "Firmen": a picture name that is only this folder is none.
    QString CompaniesFolder;

    // --- read by the opener and the printout
    bool NextPressed = false;
    bool PrevPressed = false;
    bool PrintWithPictures = false;
    bool FittedToScreen = false;
    const TAddressLists *AddressLists = nullptr;

    // Fills the whole view from one article; the address book is not owned.
    void ShowRecord(const TDaten &record, const TAddressLists *addressLists);
    const RecordViewContent &content() const { return m_content; }

    // Draws one picture into the in-view images; false leaves them empty.
    bool ShowViewPicture(const QString &fileName);
    // The address dialog, read-only, for a maker (list 0) or a dealer (list 1).
    void ShowAddress(int listNumber, const QByteArray &displayName);

    // --- event handlers, public so that openers and tests can run them
    void NextClick();
    void PrevClick();
    void ZeigeBild1Click();
    void ZeigeBild2Click();
    void ZeigeBildAlleClick();
    void ZeigeBildKeinsClick();
    void AnsichtBild3Click();
    void BildTimerTimer();
    void AFirmaLangClick();
    void AHaendlerClick();
    void AnsichtmenuDateiDruckenClick();
    void DruckenmitModellbildern1Click();
    void AnsichtMenuDateiEndeClick();

    // --- controls the opener changes
    QPushButton *Prev() const { return m_prev; }
    QPushButton *Next() const { return m_next; }
    QPushButton *Abbruch() const { return m_abbruch; }
    QPushButton *ButtonDrucken() const { return m_buttonDrucken; }
    QPushButton *ButtonDruckenBilder() const { return m_buttonDruckenBilder; }
    QMenu *AnsichtMenuDatei() const { return m_menuDatei; }
    QPlainTextEdit *AnsichtText() const { return m_text; }
    QTabWidget *PageControl1() const { return m_pages; }

    // --- what openers and tests may replace
    void setPrintCommand(RecordPrintCommand print);
    void setLoader(Loader loader) { m_loader = std::move(loader); }
    void setPrompter(AuxListPrompter *prompter) { m_prompter = prompter; }
    void setCategoryLookup(CategoryLookup lookup) { m_categoryOf = std::move(lookup); }
    void setSettingsSource(SettingsSource source) { m_settings = std::move(source); }

    void setVisible(bool visible) override;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    QWidget *buildPicturePanel(const QString &panelName, const QString &imageName, int image);
    QWidget *buildButtons();
    void buildMenu();
    void SetupVehicleTabs();
    void fillPage(RecordViewPage page);
    void clearPictures();
    void showPictureWindow(int window);
    void placeSecondWindow();
    void FormShow();
    void FormClose();

    RecordViewContent m_content;
    QByteArray m_firmaLang;
    QByteArray m_haendler;
    int m_pictureCycle = 0;  // the picture button shows picture 1 next at 0, picture 2 at 1
    // The opening shows both pictures in their windows.
    bool m_picturesOnShowing = false;

    Loader m_loader;
    CategoryLookup m_categoryOf;
    SettingsSource m_settings;
    RecordPrintCommand m_print;
    AuxListPrompter *m_prompter = nullptr;

    QTabWidget *m_pages = nullptr;
    std::array<QWidget *, 3> m_pageAreas{};
    std::array<QWidget *, 3> m_pairWidgets{};
    std::array<QLabel *, 3> m_images{};
    QLabel *m_inventarnr = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QToolButton *m_zeigeBild1 = nullptr;
    QToolButton *m_zeigeBild2 = nullptr;
    QToolButton *m_zeigeBildAlle = nullptr;
    QToolButton *m_zeigeBildKeins = nullptr;
    QPushButton *m_abbruch = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_prev = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_buttonDrucken = nullptr;
    QPushButton *m_buttonDruckenBilder = nullptr;
    QMenu *m_menuDatei = nullptr;
    QAction *m_menuDrucken = nullptr;
    QAction *m_menuDruckenBilder = nullptr;
    QTimer m_bildTimer;
};
