#pragma once

#include "CurrencyTable.h"
#include "TOptionen.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class THilfsDBLists;

// The options dialog ("Einstellungen"). It edits a copy of the settings;
// only OK writes the copy back into the settings object and saves it. On
// OK it also records in the settings whether the user confirmed a change of
// the collection's currency and with which conversion values; the caller
// converts the prices.
class TOptionenDialog : public QDialog
{
    Q_OBJECT
public:
    // Chooses the start file; returns an empty text when cancelled.
    using FileChooser = std::function<QString(QWidget *parent)>;

    // currency: the open collection's currency text; scales: the value
    // lists whose list 0 fills the default-scale box (may be nullptr).
    TOptionenDialog(TOptionen &settings, const QString &currency, const THilfsDBLists *scales,
                    QWidget *parent = nullptr);

    // Replaces the open dialog for the start file (tests).
    static void setFileChooser(FileChooser chooser);
    // A chosen start file without extension gets ".kvd".
    static QString StartFileName(const QString &chosen);

    // The text of the new-currency box (what the collection takes on OK).
    QString NewCurrency() const;
    // A collection that is write-protected, or none at all, keeps its
    // currency: the box stays locked and OK never asks to convert.
    void SetCurrencyChangeable(bool changeable);
    // The table read when the dialog was shown; a German message when it
    // could not be read.
    QString CurrencyTableError() const { return m_tableError; }

    void accept() override;
    void reject() override;

private:
    QWidget *buildGeneralPage();
    QWidget *buildPicturePage();
    QWidget *buildExtrasPage();
    QWidget *buildOnlinePage();
    QWidget *buildCurrencyPage();
    void loadControls();
    void fillScales();
    void storeControls();
    void loadCurrencyTable();
    void UpdateRates();
    void DruckerSchriftExit();
    void DateiNameWahlClick();
    void confirmCurrencyChange();

    TOptionen &m_target;
    TOptionen m_work;
    const THilfsDBLists *m_scales;
    QString m_currency;
    CurrencyTable m_table;
    QString m_tableError;

    QCheckBox *m_autoSaveEnd, *m_autoSave, *m_backupFiles, *m_askOnExit, *m_sameView, *m_sameViewAsk;
    QLineEdit *m_autoSaveTime;
    QComboBox *m_scale;
    QButtonGroup *m_pictureShow, *m_picturePlace, *m_pictureCopy;
    QCheckBox *m_pictureAutoSize, *m_pictureFocus;
    QCheckBox *m_startFileOn;
    QLineEdit *m_startFile;
    QPushButton *m_startFileChoose;
    QCheckBox *m_dateFromSystem;
    QComboBox *m_dateFormat;
    QLineEdit *m_fontSize;
    QCheckBox *m_hideCopyright, *m_tipOfDay, *m_valueByEstimate;
    QLineEdit *m_proxy, *m_proxyPort, *m_proxyUser, *m_proxyPassword;
    QCheckBox *m_checkUpdates, *m_checkBeta;
    QComboBox *m_newCurrency, *m_oldCurrency;
    QGroupBox *m_conversion;
    QLineEdit *m_rateOld, *m_rateNew;
    QLabel *m_rateOldCurrency, *m_rateNewCurrency, *m_tableMessage;
};
