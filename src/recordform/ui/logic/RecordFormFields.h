#pragma once

#include "TDaten.h"

#include <QList>
#include <QString>

#include <functional>

// Which record field each plain control of the record form edits, per tab
// page (0 general, 1 vehicle, 2 trailer). Counts, money, lengths, the
// purchase date, the scope and the condition have rules of their own.
struct TextFieldBinding
{
    QString control;
    TextField field;
};

struct FlagFieldBinding
{
    QString control;
    quint8 TDatenFelder::*field;
};

const QList<TextFieldBinding> &TextFields(int page);
const QList<FlagFieldBinding> &FlagFields(int page);

// The value list behind a list-backed edit; -1 for other controls and for
// the kind edit, whose lists follow the category's vehicle kinds.
int ValueListFor(const QString &control);
// Kind lists in the order they are taken: military first, cars last.
struct KindList
{
    qint32 kindBit;
    int listNumber;
};
const QList<KindList> &KindLists();

// The check boxes a query mask starts grayed, in the order they are set.
const QStringList &QueryMaskBoxes();
// The number and date edits a query mask starts empty.
const QStringList &QueryMaskEdits();
