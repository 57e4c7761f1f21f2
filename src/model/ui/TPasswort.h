#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The password dialog. As built it asks for a new password twice (the
// password command); PrepareAsPrompt turns it into the reader's prompt for
// the password of a protected file. exec() returns a PasswordResult: 1 OK,
// 2 "Abbruch", 7 "&Löschen", 5 "Schreib&geschützt". Nothing else closes it.
class TPasswort : public QDialog
{
    Q_OBJECT

public:
    explicit TPasswort(QWidget *parent = nullptr);

    // Hides the warning and the confirmation, moves the panel to the top and
    // shrinks the dialog to it; "Schreib&geschützt" only when offered.
    void PrepareAsPrompt(bool offerWriteProtected);

    // The typed password as the file stores it (Windows-1252).
    QByteArray PasswordBytes() const;

    QLabel *Warnung = nullptr;
    QWidget *Panel = nullptr;
    QLineEdit *Passwort = nullptr;
    QLabel *BestaetigungT = nullptr;
    QLineEdit *Bestaetigung = nullptr;
    QCheckBox *NurSchreibschutz = nullptr;
    QPushButton *OK = nullptr;
    QPushButton *Abbruch = nullptr;
    QPushButton *Loeschen = nullptr;
    QPushButton *Schreibschutz = nullptr;

public slots:
    void done(int result) override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void PasswortChange();
    void OKClick();
    void closeWith(int result);

    bool m_closeAllowed = false;
};
