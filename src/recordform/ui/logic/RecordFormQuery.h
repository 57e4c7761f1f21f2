#pragma once

#include <QSet>
#include <QString>

// The options of a query mask ("Suchoptionen"), each 0 or 1.
struct RecordFormQueryOptions
{
    bool MatchAll = true;
    bool CaseSensitive = false;
    bool WholeField = false;
    // Search only.
    bool AllCategories = true;
};

// What a query mask closed with OK says beyond the template record: its
// options, the note pattern and which of the non-text criteria take part.
struct RecordFormQuery
{
    RecordFormQueryOptions Options;
    // As typed, not trimmed.
    QString NotePattern;
    // Number and date edits (EStueck, EPreis, EKaufpreis, EKaufdatum,
    // ESchaetzwert, EZLaenge, EALaenge) whose text holds more than blanks
    // and control characters.
    QSet<QString> FilledEdits;
    // Check boxes by name that were left in a definite state (not grayed).
    QSet<QString> DecidedBoxes;
    // The condition radio "Ignorieren" was checked.
    bool ConditionIgnored = true;
    // The scope box stood on its added last item "Ignorieren".
    bool ScopeIgnored = true;

    bool takesPart(const QString &controlName) const
    {
        return FilledEdits.contains(controlName) || DecidedBoxes.contains(controlName);
    }
};
