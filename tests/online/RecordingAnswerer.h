/*
 * Installs itself as the message-box answerer for its lifetime and puts back the one it replaced
 * when destroyed. Each box is logged as "kind|buttons|text", so tests can compare the log against
 * strings built by box(), which uses the same format.
 */
#pragma once

#include "MessageBoxes.h"

#include <QStringList>

// Answers every message box with the next scripted button and keeps what was
// shown, as "kind|buttons|text".
class RecordingAnswerer : public MessageBoxes::Answerer
{
public:
    RecordingAnswerer() { m_previous = MessageBoxes::setAnswerer(this); }
    ~RecordingAnswerer() override { MessageBoxes::setAnswerer(m_previous); }

    QMessageBox::StandardButton answer(QWidget *, MessageBoxes::Kind kind, const QString &text,
                                       QMessageBox::StandardButtons buttons,
                                       QMessageBox::StandardButton) override
    {
        shown << QStringLiteral("%1|%2|%3").arg(int(kind)).arg(int(buttons)).arg(text);
        // Once the scripted answers run out, every further box gets NoButton rather than failing.
        return answers.isEmpty() ? QMessageBox::NoButton : answers.takeFirst();
    }

    QList<QMessageBox::StandardButton> answers;
    QStringList shown;

private:
    MessageBoxes::Answerer *m_previous = nullptr;
};

inline QString box(MessageBoxes::Kind kind, QMessageBox::StandardButtons buttons, const QString &text)
{
    return QStringLiteral("%1|%2|%3").arg(int(kind)).arg(int(buttons)).arg(text);
}
