#pragma once

#include "Clock.h"

#include <QDateTime>

// Freezes the program's clock at a chosen moment while it lives.
class FakeClock
{
public:
    explicit FakeClock(const QDateTime &at) : m_at(at)
    {
        Clock::setSource([this] { return m_at; });
    }
    ~FakeClock() { Clock::setSource({}); }

    void set(const QDateTime &at) { m_at = at; }
    void advanceSecs(qint64 secs) { m_at = m_at.addSecs(secs); }

private:
    QDateTime m_at;
};
