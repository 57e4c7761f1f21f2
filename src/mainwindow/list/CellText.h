#pragma once

#include "TDaten.h"
#include "TKategorie.h"

#include <QString>

// Everything a cell text depends on besides the column and the article.
// The grid and the list printout fill it once per view.
struct CellContext
{
    qint32 QueryMode = 3;  // 1 Standard, 2 Erweitert, 3 Voll
    // Which number parts the view's layout shows as columns of their own.
    TKatMarke Marks;
    bool HerstellerColumnShown = false;
    bool ModellColumnShown = false;
    // The collection's currency text; the money pattern and the date pattern
    // are the program's (Formatting).
    QString Currency;
};

// The text the grid shows for one article in a column of the given field.
// Numbers that are never columns give an empty text.
QString CellText(qint32 fieldId, const TDaten &record, const CellContext &context);

// The catalogue number "Vor Nr N1 N2" without the parts that have columns
// of their own (marks of Vor-Nummer, Nach-Nr 1, Nach-Nr 2 in that order).
QByteArray CompositeNumber(QByteArrayView prefix, QByteArrayView number, QByteArrayView suffix1,
                           QByteArrayView suffix2, bool prefixMark, bool suffix1Mark, bool suffix2Mark);
