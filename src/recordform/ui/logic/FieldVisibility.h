#pragma once

#include <QList>
#include <QString>

class TKategorie;

// Which controls of the record form a category asks for: its field switches
// together with the collection's query mode (1 Standard, 2 Erweitert,
// 3 Voll). Only the controls a rule governs are listed; their caption
// ("T") and unit ("C") labels follow them. The roof fields (EZDach, EADach)
// are listed by their switch; the form then hides them while their
// roof-in-body-colour box is hidden or checked.
struct ControlVisibility
{
    QString control;
    bool visible = true;
};

QList<ControlVisibility> FieldVisibility(const TKategorie &category, int queryMode);

// Whether ELieferbarBis shows: switches 21 and 22 set and not available.
bool AvailableUntilVisible(const TKategorie &category, bool available);
