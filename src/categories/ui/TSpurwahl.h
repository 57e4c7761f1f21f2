#pragma once

#include "NewCollectionChoice.h"

#include <QByteArray>
#include <QDialog>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// Asks a new collection's query mode and currency. The dialog cannot be
// closed before a mode is chosen; afterwards any way of closing it counts
// as confirming the radios' state.
class TSpurwahl : public QDialog
{
    Q_OBJECT

public:
    // currentCurrency captions the radio that keeps the currency as it is.
    explicit TSpurwahl(const QByteArray &currentCurrency, QWidget *parent = nullptr);

    bool modeChosen() const;
    // 1, 2 or 3; 3 while no mode radio is checked.
    int queryMode() const;
    NewCollectionChoice choice() const;

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRadioButton *addMode(const QString &objectName, const QString &caption, const QString &labelName, int mode);
    void chooseMode(QRadioButton *radio);

    QButtonGroup *m_modes;
    QPushButton *m_ok;
    QRadioButton *m_standard = nullptr;
    QRadioButton *m_erweitert = nullptr;
    QRadioButton *m_voll = nullptr;
    QRadioButton *m_currencyCurrent = nullptr;
    QRadioButton *m_euroSymbol = nullptr;
    QRadioButton *m_euroIso = nullptr;
    QVBoxLayout *m_modeLayout = nullptr;
};
