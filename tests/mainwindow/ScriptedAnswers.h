#pragma once

#include "MessageBoxes.h"

#include <QStringList>

#include <deque>

// Answers the program's message boxes in tests: records every text asked
// and gives the queued answers in turn (Cancel when none is left).
class ScriptedAnswers : public MessageBoxes::Answerer
{
public:
    ScriptedAnswers() { m_previous = MessageBoxes::setAnswerer(this); }
    ~ScriptedAnswers() override { MessageBoxes::setAnswerer(m_previous); }

    void queue(QMessageBox::StandardButton button) { m_answers.push_back(button); }

    QMessageBox::StandardButton answer(QWidget *, MessageBoxes::Kind, const QString &text,
                                       QMessageBox::StandardButtons buttons,
                                       QMessageBox::StandardButton) override
    {
        asked.append(text);
        offered.push_back(buttons);
        if (m_answers.empty())
            return QMessageBox::Cancel;
        const QMessageBox::StandardButton next = m_answers.front();
        m_answers.pop_front();
        return next;
    }

    QStringList asked;
    std::vector<QMessageBox::StandardButtons> offered;

private:
    MessageBoxes::Answerer *m_previous = nullptr;
    std::deque<QMessageBox::StandardButton> m_answers;
};
