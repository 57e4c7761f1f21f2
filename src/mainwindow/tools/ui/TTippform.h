#pragma once

#include "TipsFile.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Tipp des Tages": shows the tip after the one shown last; every further
// "&Nächster Tipp" steps on, wrapping after the last. The index of the tip
// shown goes to the settings (LastTipIndex), so the next opening continues.
class TTippform : public QDialog
{
    Q_OBJECT

public:
    explicit TTippform(QWidget *parent = nullptr, const QString &tipsPath = TipsFile::defaultPath());

    void NaechsterClick();
    QCheckBox *noMoreTipps() const { return m_noMoreTipps; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    TipsFile m_tips;
    QLabel *m_number = nullptr;
    QPlainTextEdit *m_tip = nullptr;
    QCheckBox *m_noMoreTipps = nullptr;
    QPushButton *m_ok = nullptr;
};

// The tip of the day over `window` (menu "&Tipp des Tages..." and the start):
// the box "&Keine weiteren Tipps anzeigen" starts as the reverse of the
// setting TippdesTages and writes it back when the window closes.
void MenuExtrasTippClick(QWidget *window, const QString &tipsPath = TipsFile::defaultPath());
