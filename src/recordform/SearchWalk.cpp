/*
 * Runs one search step. SearchState::Prepare compiles the query and fixes its category. FindMatch
 * walks the file-order chain with the compiled query, and SearchFrom checks that the start still
 * belongs to the collection, selects the hit and moves the resume point. Without a prior Prepare,
 * Compiled is empty and SearchFrom finds nothing.
 */
#include "SearchWalk.h"

#include "CollectionState.h"
#include "DataFileHost.h"
#include "RecordCommandHost.h"

void SearchState::Prepare(const TDatenFelder &queryTemplate, const TQuery &query)
{
    Query = query;
    Compiled = std::make_shared<const CompiledQuery>(queryTemplate, query);
    // AllCategories 1 gives 0, which restricts nothing; otherwise the template's Kategorie, as the
    // caller set it, is used.
    Category = query.Options.AllCategories == 0 ? queryTemplate.Kategorie : 0;
}

SearchOutcome FindMatch(PDaten start, const CompiledQuery &query, qint32 category)
{
    SearchOutcome outcome;
    for (PDaten rec = start; rec; rec = rec->GetNext()) {
        // Articles of other categories are skipped without evaluation, so their pattern problems
        // are never reached.
        if (category != 0 && rec->Kategorie != category)
            continue;
        const CompiledQuery::Verdict verdict = query.Evaluate(*rec);
        // A pattern without an answer stops the walk at once: Hit stays null and Error holds the
        // message.
        if (verdict == CompiledQuery::Verdict::NoAnswer) {
            outcome.Error = query.NoAnswerText();
            break;
        }
        if (verdict == CompiledQuery::Verdict::Passes) {
            outcome.Hit = rec;
            break;
        }
    }
    return outcome;
}

QString NotFoundMessage()
{
    return QStringLiteral("Artikel nicht gefunden");
}

QString SearchFrom(PDaten start, RecordCommandHost &host, SearchState &state, const CollectionState &collection)
{
    // A start the collection does not own is dropped, so FindMatch walks nothing and "not found"
    // is reported.
    if (start && !collection.Owns(start))
        start = nullptr;
    const SearchOutcome outcome = state.Compiled ? FindMatch(start, *state.Compiled, state.Category) : SearchOutcome{};
    // On an error the continue-search state and the resume point are left as they were.
    if (!outcome.Error.isEmpty())
        return outcome.Error;
    if (!outcome.Hit) {
        host.EnableContinueSearch(false);
        return NotFoundMessage();
    }
    // The successor in file order may lie in another category; the next FindMatch skips such
    // articles.
    state.Resume = outcome.Hit->GetNext();
    host.EnableContinueSearch(state.Resume != nullptr);
    // In a category view the hit's category is shown first, so its row exists to be selected.
    if (host.CurrentCategory() != ViewAllArticles)
        host.ShowCategory(outcome.Hit->Kategorie);
    host.SelectRecordRow(outcome.Hit);
    return {};
}
