#include "CollectionCurrency.h"

#include "Cp1252Codec.h"
#include "RegionalSettings.h"

QByteArray SystemCurrency()
{
    return Cp1252Codec::fromUnicode(RegionalSettings::current().currencySymbol).left(4);
}

QByteArray StoredCurrency(const QByteArray &stored)
{
    const QByteArray currency = stored.left(4);
    return currency == "?" ? SystemCurrency() : currency;
}
