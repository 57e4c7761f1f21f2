/*
 * Turns the currency choice into the stored text: a fixed text for either euro choice, otherwise
 * the current text passed in.
 */
#include "NewCollectionChoice.h"

QByteArray NewCollectionChoice::currencyText(const QByteArray &current) const
{
    switch (currency) {
    case CurrencyChoice::EuroSymbol:
        return QByteArray(1, '\x80');
    case CurrencyChoice::EuroIso:
        return QByteArrayLiteral("EUR");
    case CurrencyChoice::Current:
        break;
    }
    return current;
}
