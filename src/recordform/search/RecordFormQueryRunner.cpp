/*
 * Adapts the record form to the QueryFormRunner interface of the search and filter commands.
 * RunQueryForm gives the form the main window's value lists and address lists and runs it as a
 * search or filter mask. On OK, QueryFromMask turns the closed mask into the engine's TQuery. The
 * one-argument InstallSearchCommands is defined here, so the installer itself needs no record-form
 * types.
 */
#include "RecordFormQueryRunner.h"

#include "Cp1252Codec.h"
#include "RunRecordForm.h"
#include "SearchCommandsInstaller.h"
#include "TAddressLists.h"
#include "THauptfenster.h"
#include "THilfsDBLists.h"

bool RecordFormQueryRunner::RunQueryForm(QWidget *parent, QueryUse use, TDaten &queryTemplate, TQuery &query)
{
    RecordFormContext context;
    context.AuxLists = m_window.AuxLists.get();
    context.AddressLists = m_window.AddressLists.get();
    RecordFormQuery mask;
    const EntryFormMode mode = use == QueryUse::Search ? EntryFormMode::Search : EntryFormMode::Filter;
    // The qualified name calls the free RunQueryForm from RunRecordForm.h, not this member. On
    // cancel it returns before `query` is assigned, so `query` keeps its old value.
    if (!::RunQueryForm(parent, mode, queryTemplate, mask, context).Accepted)
        return false;
    query = QueryFromMask(mask);
    return true;
}

TQuery RecordFormQueryRunner::QueryFromMask(const RecordFormQuery &mask)
{
    TQuery query;
    query.Options.MatchAll = mask.Options.MatchAll;
    query.Options.CaseSensitive = mask.Options.CaseSensitive;
    query.Options.WholeField = mask.Options.WholeField;
    query.Options.AllCategories = mask.Options.AllCategories;
    query.Active = ActiveFromMask([&mask](const QString &control) { return mask.takesPart(control); },
                                  mask.ConditionIgnored, mask.ScopeIgnored);
    query.NotePattern = Cp1252Codec::fromUnicode(mask.NotePattern);
    return query;
}

void InstallSearchCommands(THauptfenster &window)
{
    InstallSearchCommands(window, std::make_unique<RecordFormQueryRunner>(window));
}
