#pragma once

#include <QString>

#include <functional>
#include <optional>

class CollectionState;

namespace CurrencyConversion {

// A typed conversion value: commas and points become one decimal point,
// then the whole text must be a number. Zero, negative and endless values
// are refused too: dividing by them or multiplying with them would destroy
// every price of the collection.
std::optional<double> ParseRate(QString text);

// value x rateNew / rateOld, rounded to whole cents (ties to even).
double ConvertAmount(double value, double rateNew, double rateOld);

// Converts Preis, Kaufpreis and Schaetzwert of every article in file order;
// step runs once per article (for the progress display).
void ConvertCurrency(CollectionState &collection, double rateNew, double rateOld,
                     const std::function<void()> &step = {});

} // namespace CurrencyConversion
