/*
 * Runs the two category dialogs against the shared collection and the shared offers object, then
 * refreshes the main window through DataFileHost. Both commands return false on cancel. The
 * takeover also returns false when nothing was taken over, so the window is refreshed only after a
 * real change. The two remaining functions pass the collection to the offers object, for the
 * start-up snapshot and for the search after a load.
 */
#include "CategoryCommands.h"

#include "CategoryOffers.h"
#include "CollectionState.h"
#include "DataFileHost.h"
#include "TDefKat.h"
#include "TKatZuf.h"

namespace {

void refreshWindow(DataFileHost &host)
{
    host.ClearCategoryControls();
    host.BuildCategoryControls();
    host.EnableDataCommands();
    host.UpdateNumberPartFlags();
    host.ShowCategory(ViewAllArticles);
    host.SetModified(true);
}

} // namespace

bool RunCategoryDialog(QWidget *parent, DataFileHost &host)
{
    TDefKat dialog(collection(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    refreshWindow(host);
    return true;
}

bool RunCategoryTakeover(QWidget *parent, DataFileHost &host)
{
    CategoryOffers &offers = categoryOffers();
    TKatZuf dialog(offers.OfferNamesInListOrder(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Nothing chosen, nothing changes. A category taken over brings its own
    // column layout; the layouts the user arranged for the others stay.
    const size_t before = collection().Categories.size();
    if (offers.TakeOver(collection(), dialog.CheckedLines()) == 0)
        return false;
    for (size_t i = before; i < collection().Categories.size(); ++i) {
        TKategorie &taken = *collection().Categories[i];
        if (taken.Spalten.isEmpty())
            taken.Spalten = host.ViewState().DefaultLayout;
    }
    refreshWindow(host);
    // Looks for offers again, now that the collection holds more categories.
    host.FindNewCategories();
    return true;
}

void SnapshotTemplateCategories()
{
    categoryOffers().SnapshotCategories(collection());
}

bool FindNewCategoryOffers()
{
    return categoryOffers().FindNewCategories(collection());
}
