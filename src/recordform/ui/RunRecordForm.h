#pragma once

#include "EntryFormMode.h"
#include "RecordFormQuery.h"

#include <QtGlobal>

#include <functional>

class QWidget;
class RecordFormPrompter;
class TAddressLists;
class TDaten;
class THilfsDBLists;

// What the record form needs from the main window.
struct RecordFormContext
{
    THilfsDBLists *AuxLists = nullptr;        // value lists behind the choice boxes
    TAddressLists *AddressLists = nullptr;    // makers and dealers
    RecordFormPrompter *Prompter = nullptr;   // nullptr: real dialogs
    // The user chose another category in the form; it shows again for the
    // same record, without reloading, once this returns. The main window
    // switches its view here when it wants to.
    std::function<void(qint32 categoryNumber)> CategorySwitched;
};

struct RecordFormOutcome
{
    // Closed with OK (or "Löschen"/"Ausschneiden" when confirming).
    bool Accepted = false;
    // Closed with "Weiterer Artikel": the opener goes on with a further record.
    bool AnotherRecord = false;
    // The category the form ended on (1-based); an accepted record has it.
    qint32 CategoryNumber = 0;
};

// New, Edit, ConfirmDelete and ConfirmCut for one article, in a form of its
// own (RecordFormSession::Run). ConfirmDelete and ConfirmCut never change
// the record.
RecordFormOutcome RunRecordForm(QWidget *parent, EntryFormMode mode, TDaten &record,
                                const RecordFormContext &context);

// Search and Filter: the mask starts blank; on OK `queryTemplate` gets the
// wanted values (without a note; the filter's empty fields hold the
// not-given markers) and `query` the options and taking-part marks.
// Cancelled: neither is touched.
RecordFormOutcome RunQueryForm(QWidget *parent, EntryFormMode mode, TDaten &queryTemplate, RecordFormQuery &query,
                               const RecordFormContext &context);
