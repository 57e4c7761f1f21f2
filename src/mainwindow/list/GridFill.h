#pragma once

#include "TDaten.h"

#include <QString>

#include <functional>
#include <vector>

// The walk of the display-order chain that decides which articles the grid
// shows, and what the status line says about them.
namespace GridFill {

// Whether a record passes the current filter; an empty function lets every
// record pass.
using FilterFunction = std::function<bool(const TDaten &)>;

struct ShownRecords
{
    std::vector<PDaten> Rows;  // in display order
    qint64 Pieces = 0;         // sum of Anzahl, not the number of rows
    double Total = 0;          // sum of Anzahl x Preis, finite products only
};

// An article is shown when it belongs to the view (its category, or every
// category in the all-articles view) and passes the filter.
bool IsShown(const TDaten &record, qint32 view, const FilterFunction &filter);

// Both walks in one: the shown articles with their pieces and total.
ShownRecords CollectShown(PDaten firstRecord, qint32 view, const FilterFunction &filter);

// Status panel 1, e.g. "1.234 Stück".
QString PiecesPanelText(qint64 pieces);
// Status panel 2: the total in the program's money pattern, as the money
// cells show amounts; an empty view reads 0,00 and never -0,00, a total
// that is no finite number "---".
QString TotalPanelText(double total, const QString &currency);

QString FillErrorMessage();
QString DrawErrorMessage();

} // namespace GridFill
