#include "CategoryCommands.h"

#include "CategoryOffers.h"
#include "ColumnLayoutRules.h"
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
    const int added = offers.TakeOver(collection(), dialog.CheckedLines());
    ColumnLayoutRules::ApplyLayoutToAll(ViewAllArticles, host.ViewState(), collection());
    refreshWindow(host);
    host.FindNewCategories();
    return added > 0;
}

void SnapshotTemplateCategories()
{
    categoryOffers().SnapshotCategories(collection());
}

bool FindNewCategoryOffers()
{
    return categoryOffers().FindNewCategories(collection());
}
