#pragma once

#include <QByteArray>

// What the user picks for a new collection: its query mode and its currency.
enum class CurrencyChoice {
    Current,     // keep the collection's currency text
    EuroSymbol,  // the single byte 0x80, the euro sign of Windows-1252
    EuroIso,     // "EUR"
};

struct NewCollectionChoice
{
    int queryMode = 3;
    CurrencyChoice currency = CurrencyChoice::EuroSymbol;

    // The collection's currency after the choice; current is the text it
    // had before.
    QByteArray currencyText(const QByteArray &current) const;
};
