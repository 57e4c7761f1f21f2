#pragma once

#include "TDaten.h"

#include <QString>

// The pieces of the price command that need no window.
namespace PriceStepping {

// The article belongs to the view: its category, or every category in the
// all-articles view.
bool BelongsToView(const TDaten &record, qint32 view);

// The article after `current`: its successor in file order, then, while
// that is outside the view, the following ones in display order.
PDaten NextArticle(const TDaten &current, qint32 view);

// "Hersteller Modell Beschreibung" and "FirmaLang NummerPrae Nummer
// NummerSuff1 NummerSuff2", empty parts included.
QString ModelLine(const TDaten &record);
QString NumberLine(const TDaten &record);

} // namespace PriceStepping
