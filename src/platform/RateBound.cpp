/*
 * The slack lets the refill time run burst−1 intervals ahead. With burst 8 and 250 ms, slack is
 * 1750. Eight takes at time 0 push the refill time to 2000, so the ninth take waits 2000−1750−0 =
 * 250 ms.
 */
#include "RateBound.h"

#include <algorithm>

RateBound::RateBound(int burst, qint64 intervalMs)
    : m_slack((std::max(burst, 1) - 1) * intervalMs)
    , m_intervalMs(intervalMs)
{
}

bool RateBound::take(qint64 now)
{
    if (waitAfter(now) > 0)
        return false;
    m_wholeAgainAt = std::max(m_wholeAgainAt.value_or(now), now) + m_intervalMs;
    return true;
}

qint64 RateBound::waitAfter(qint64 now) const
{
    if (!m_wholeAgainAt)
        return 0;
    return std::max<qint64>(0, *m_wholeAgainAt - m_slack - now);
}
