/*
 * Two ways into the record form. RunRecordForm runs a one-shot RecordFormSession. RunQueryForm
 * builds its own form for search or filter, loads a blank record and turns it into a query mask.
 * On OK it returns the mask's options and the record of wanted values.
 */
#include "RunRecordForm.h"

#include "RecordFormSession.h"
#include "TDaten.h"
#include "TFensterEingabeFenster.h"

RecordFormOutcome RunRecordForm(QWidget *parent, EntryFormMode mode, TDaten &record, const RecordFormContext &context)
{
    return RecordFormSession(parent, mode, context).Run(record);
}

RecordFormOutcome RunQueryForm(QWidget *parent, EntryFormMode mode, TDaten &queryTemplate, RecordFormQuery &query,
                               const RecordFormContext &context)
{
    TFensterEingabeFenster form(parent, context.AuxLists, context.AddressLists, context.Prompter);
    // Every mode other than Filter is run as Search.
    form.SetMode(mode == EntryFormMode::Filter ? EntryFormMode::Filter : EntryFormMode::Search);
    form.AddCategoryNames();
    // A blank record: category 0 leaves every field of the mask visible.
    const TDaten blank;
    form.LoadRecord(blank);
    // The mask is prepared after the load, so its empty edits and gray boxes replace what the load
    // put in.
    form.PrepareQueryMask();
    form.exec();
    RecordFormOutcome outcome{form.Accepted(), false, 0};
    if (outcome.Accepted) {
        query = form.ReadQuery();
        queryTemplate.Assign(*form.GetFormRecord());
        queryTemplate.SetText(nullptr);
    }
    form.FreeFormRecord();
    return outcome;
}
