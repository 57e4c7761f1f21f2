#pragma once

#include <QtGlobal>

#include <optional>

// Lets something happen up to `burst` times at once and then once every
// `intervalMs` milliseconds: within any t milliseconds at most
// burst + t / intervalMs times. The caller gives the time, from a steady
// clock, so that the bound holds whatever the wall clock does.
class RateBound
{
public:
    RateBound(int burst, qint64 intervalMs);

    // Whether it may happen at `now`; when it may, it counts as happened.
    bool take(qint64 now);
    // How long after `now` take() will allow it again; 0 when it would now.
    qint64 waitAfter(qint64 now) const;

private:
    qint64 m_slack;
    qint64 m_intervalMs;
    // When the whole burst is allowed again: each time taken puts it one
    // interval later, counted from now at the earliest.
    std::optional<qint64> m_wholeAgainAt;
};
