#pragma once

#include <QPointer>
#include <QValidator>

class QPlainTextEdit;
class QWidget;

// Record texts are Windows-1252 bytes, so a character outside that code
// page cannot be kept. Boxes with this validator refuse such a character
// where it is typed or pasted and say in a message which one it was,
// instead of storing a changed text later.
class Cp1252Validator : public QValidator
{
public:
    // `owner` parents the validator and the message.
    explicit Cp1252Validator(QWidget *owner);

    State validate(QString &input, int &pos) const override;

    // The same refusal for a multi-line box: what was typed or pasted loses
    // the characters that cannot be kept.
    static void guard(QPlainTextEdit *edit);

    static QString refusalText(QChar c);

private:
    static void tell(QWidget *owner, QChar c);

    QPointer<QWidget> m_owner;
};
