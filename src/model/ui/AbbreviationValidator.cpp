#include "AbbreviationValidator.h"

#include <QLineEdit>

#include <algorithm>

AbbreviationValidator::AbbreviationValidator(QLineEdit *edit, int maxTyped)
    : Cp1252Validator(edit)
    , m_edit(edit)
    , m_maxTyped(maxTyped)
    , m_heldLength(edit->text().size())
{
    // Every accepted change, typed or set, ends in textChanged; a refused
    // one leaves the text as it was.
    QObject::connect(edit, &QLineEdit::textChanged, this,
                     [this](const QString &text) { m_heldLength = text.size(); });
    edit->setValidator(this);
}

QValidator::State AbbreviationValidator::validate(QString &input, int &pos) const
{
    // A text the program sets resets the edit's modified state first; only
    // the user's own changes leave it modified while they are checked.
    const bool typed = m_edit && m_edit->isModified();
    if (typed && m_maxTyped != Unlimited && input.size() > std::max<qsizetype>(m_maxTyped, m_heldLength))
        return Invalid;
    return Cp1252Validator::validate(input, pos);
}
