#include "AmountSums.h"

#include "Formatting.h"

#include <cmath>

void AmountSums::Add(double &sum, double amount)
{
    if (std::isfinite(amount))
        sum += amount;
}

QString AmountSums::Text(double sum)
{
    return std::isfinite(sum) ? Formatting::number(sum, 2) : QStringLiteral("---");
}
