/*
 * Parses conversion rates and converts the collection's prices with them, walking the record list
 * from its head and rounding each amount to whole cents.
 */
#include "CurrencyConversion.h"

#include "CollectionState.h"
#include "TextHelpers.h"

#include <cmath>

namespace CurrencyConversion {

std::optional<double> ParseRate(QString text)
{
    NormalizeDecimal(text);
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Only a finite value above zero passes, so ConvertAmount never divides by one that came
    // through here.
    if (!ok || !std::isfinite(value) || value <= 0.0)
        return std::nullopt;
    return value;
}

double ConvertAmount(double value, double rateNew, double rateOld)
{
    // Example: 10.00 × 1 / 1.95583 gives about 511.29 cents, which rounds to 511, so 5.11.
    const double cents = value * rateNew / rateOld * 100.0;
    // std::nearbyint rounds in the default mode: to nearest, ties to even.
    return std::nearbyint(cents) / 100.0;
}

void ConvertCurrency(CollectionState &collection, double rateNew, double rateOld,
                     const std::function<void()> &step)
{
    // The step runs before each record's prices change.
    for (PDaten record = collection.RecordListHead; record; record = record->GetNext()) {
        if (step)
            step();
        record->Preis = ConvertAmount(record->Preis, rateNew, rateOld);
        record->Kaufpreis = ConvertAmount(record->Kaufpreis, rateNew, rateOld);
        record->Schaetzwert = ConvertAmount(record->Schaetzwert, rateNew, rateOld);
    }
}

} // namespace CurrencyConversion
