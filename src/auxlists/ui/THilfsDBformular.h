#pragma once

#include "THilfsDB.h"

#include <QDialog>

class AuxListPrompter;
class QLabel;
class QLineEdit;
class QPushButton;

// Edits one value-list entry: its text and, for lists that carry one, its
// abbreviation.
class THilfsDBformular : public QDialog
{
    Q_OBJECT

public:
    explicit THilfsDBformular(QWidget *parent = nullptr, AuxListPrompter *prompter = nullptr);

    // `entry` may be null for a new entry.
    void SetEntry(const THilfsDB *entry, bool showKuerzel);
    void GetEntry(THilfsDB &target) const;

private:
    void TestOk();
    void ButtonOkClick();
    void ButtonHilfeClick();

    AuxListPrompter &m_prompter;
    THilfsDB m_entry;
    QLineEdit *m_name;
    QLineEdit *m_kuerzel;
    QLabel *m_kuerzelText;
    QPushButton *m_ok;
};
