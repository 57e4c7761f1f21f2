#pragma once

#include "TAddress.h"

#include <QDialog>

class AuxListPrompter;
class QLineEdit;
class QPushButton;

// Shows and edits one address of a maker or dealer; read-only for the
// record view.
class TAddressformular : public QDialog
{
    Q_OBJECT

public:
    explicit TAddressformular(QWidget *parent = nullptr, AuxListPrompter *prompter = nullptr);

    void LoadAddress(const TAddress &address);
    void GetAddress(TAddress &target) const;
    void SetMode(bool editable, const QString &caption);
    // At most 3; 0 asks for no abbreviation. Typing stops at three
    // characters; a longer stored abbreviation is shown and kept whole.
    void SetMinKuerzelLength(int length);

    // How addresses reach the browser or mail program (the desktop's by default).
    void setUrlOpener(UrlOpener opener) { m_open = std::move(opener); }
    bool Editable() const { return m_editable; }

private:
    QLineEdit *addEdit(const char *name);
    void fillEdits();
    // The leaving rules: store an edit's text in the working copy. The
    // e-mail edits report a refused address and get the focus back; an
    // address kept as it was stored passes unchecked.
    bool storeEmail(QLineEdit *edit, void (TAddress::*setter)(const QByteArray &));
    const QByteArray &storedEmail(const QLineEdit *edit) const;
    // Marks an e-mail edit whose text the check would refuse.
    void markEmail(QLineEdit *edit);
    void storeWebseite();
    bool storeAll();
    void KuerzelChange();
    void ButtonOKClick();
    void ButtonHilfeClick();
    void openAddress(void (TAddress::*opener)(const UrlOpener &) const);

    AuxListPrompter &m_prompter;
    TAddress m_address;
    bool m_editable = true;
    bool m_reporting = false;
    int m_minKuerzelLength = 0;
    UrlOpener m_open;
    QList<QLineEdit *> m_edits;
    QLineEdit *m_kuerzel = nullptr;
    QLineEdit *m_email = nullptr;
    QLineEdit *m_email2 = nullptr;
    QLineEdit *m_webseite = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_help = nullptr;
};
