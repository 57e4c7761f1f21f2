#pragma once

#include <QDialog>

class QLabel;

// "Über das Programm": title, version, maker, the program's web address as a
// link and the logo. It stays on top without border icons; "Schließen" is the
// way out. Its place is kept in the settings (WdLinksUeber, WdObenUeber).
class TDialogUeber : public QDialog
{
    Q_OBJECT

public:
    explicit TDialogUeber(QWidget *parent = nullptr);

    void InternetadressenanzeigeClick();

protected:
    void changeEvent(QEvent *event) override;

private:
    void FormActivate();

    QLabel *m_title = nullptr;
};

// Menu "&Informationen...".
void MenuHilfeUeberClick(QWidget *parent);
