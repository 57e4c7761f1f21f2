/*
 * Walks the display-order links starting at the article next to `from`, skipping any that lie
 * outside the category view or fail the filter. `from` itself is never returned.
 */
#include "RecordViewNavigation.h"

#include "DataFileHost.h"

PDaten StepInView(PDaten from, bool forward, qint32 currentCategory, const RecordFilter &passesFilter)
{
    if (!from)
        return nullptr;
    PDaten r = forward ? from->GetNextInView() : from->GetPriorInView();
    for (; r; r = forward ? r->GetNextInView() : r->GetPriorInView()) {
        const bool inView = currentCategory == ViewAllArticles || r->Kategorie == currentCategory;
        if (inView && (!passesFilter || passesFilter(*r)))
            return r;
    }
    return nullptr;
}
