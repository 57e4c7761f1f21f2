/*
 * Adds amounts to a running sum, skipping NaN and infinities.
 */
#include "AmountSums.h"


#include <cmath>

void AmountSums::Add(double &sum, double amount)
{
    if (std::isfinite(amount))
        sum += amount;
}
