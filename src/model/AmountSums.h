#pragma once

#include <QtGlobal>

// Sums of amounts over many articles. A damaged file can hold amounts that
// are no finite number; they are left out, so that one such article does
// not spoil a whole total.
namespace AmountSums {

// sum += amount when the amount is a finite number.
void Add(double &sum, double amount);

} // namespace AmountSums
