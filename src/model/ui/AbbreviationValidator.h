#pragma once

#include "Cp1252Validator.h"

#include <QPointer>

class QLineEdit;

// An abbreviation is typed with at most a few characters. One stored longer
// (older list files, the old list import, text imports) is shown whole and
// may be shortened, never lengthened: only what is typed is limited, never
// what the program puts into the box. Refuses characters outside Windows-1252
// like its base.
class AbbreviationValidator : public Cp1252Validator
{
public:
    static constexpr int Unlimited = -1;

    // Installs itself on the edit (a list box's own edit included).
    AbbreviationValidator(QLineEdit *edit, int maxTyped);

    void setMaxTyped(int maxTyped) { m_maxTyped = maxTyped; }

    State validate(QString &input, int &pos) const override;

private:
    QPointer<QLineEdit> m_edit;
    int m_maxTyped;
    // The length of the text the edit held before the change being checked.
    qsizetype m_heldLength = 0;
};
