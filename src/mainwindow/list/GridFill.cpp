#include "GridFill.h"

#include "AmountSums.h"
#include "DataFileHost.h"
#include "Formatting.h"
#include "ProgramTexts.h"

#include <cmath>

namespace GridFill {

bool IsShown(const TDaten &record, qint32 view, const FilterFunction &filter)
{
    if (view != ViewAllArticles && record.Kategorie != view)
        return false;
    return !filter || filter(record);
}

ShownRecords CollectShown(PDaten firstRecord, qint32 view, const FilterFunction &filter)
{
    ShownRecords shown;
    for (PDaten p = firstRecord; p; p = p->GetNextInView()) {
        if (!IsShown(*p, view, filter))
            continue;
        shown.Rows.push_back(p);
        shown.Pieces += p->Stueck;
        AmountSums::Add(shown.Total, p->Stueck * p->Preis);
    }
    return shown;
}

QString PiecesPanelText(qint64 pieces)
{
    return Formatting::number(double(pieces), 0) + QLatin1Char(' ') + ProgramTexts::PiecesText;
}

QString TotalPanelText(double total, const QString &currency)
{
    // The small subtraction rounds a total that ends in exactly half a cent
    // down; a total that then rounds to zero must not read as -0,00.
    double shown = total - 0.00001;
    if (std::abs(shown) < 0.005)
        shown = 0;
    return Formatting::price(shown, currency);
}

QString FillErrorMessage()
{
    return QString::fromUtf8("Während der Datenanzeige ist ein Fehler aufgetreten. Code: KarveloP2291");
}

QString DrawErrorMessage()
{
    return QStringLiteral("Fehler beim Zeichnen. Modul KarveloP2821");
}

} // namespace GridFill
