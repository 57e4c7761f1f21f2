/*
 * Runs the price dialog over articles, starting at the grid selection. After each accepted or next
 * step it writes the new price and estimate back and marks the file modified. Afterwards it
 * refills the grid, reselects the last article shown and sets the display order to be sorted
 * again.
 */
#include "PriceCommand.h"

#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "PriceStepping.h"
#include "RecordCommandHost.h"
#include "TPreisfenster.h"

void MenuBearbeitenPreisaendernClick(QWidget *parent, RecordCommandHost &host, const CollectionState &collection)
{
    TPreisfenster dialog(parent);
    const QString currency = Cp1252Codec::toUnicode(collection.Currency);
    // With no selection the dialog never opens, but the grid is still refilled and sorting is
    // still set pending.
    PDaten current = host.SelectedRecord();
    while (current) {
        dialog.ShowArticle(*current, currency, current->GetNext() != nullptr);
        const int result = dialog.exec();
        // Any other result ends the walk without storing the values shown.
        if (result != QDialog::Accepted && result != TPreisfenster::NextResult)
            break;
        current->Preis = dialog.NewPrice();
        current->Schaetzwert = dialog.NewEstimate();
        host.SetModified(true);
        // A plain accept stores the values and ends the walk; only next goes on.
        if (result != TPreisfenster::NextResult)
            break;
        const PDaten next = PriceStepping::NextArticle(*current, host.CurrentCategory());
        // With no next article, current stays on the last one edited.
        if (!next)
            break;
        current = next;
        host.FillGrid();
        host.SelectRecordRow(current);
    }

    host.FillGrid();
    if (current) {
        // When the current view does not show that article, its category is shown first so its row
        // can be selected.
        if (!PriceStepping::BelongsToView(*current, host.CurrentCategory()))
            host.ShowCategory(current->Kategorie);
        host.SelectRecordRow(current);
    }
    host.SetResortPending();
}
