/*
 * Runs the options dialog on the program's settings and, after OK, passes the changed settings on
 * to the main window. The collection's currency is decoded from Windows-1252 for the dialog; a
 * confirmed change is encoded back, cut to four bytes, and every price is converted with a
 * progress display.
 */
#include "OptionsCommand.h"

#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "CurrencyConversion.h"
#include "ProgramTexts.h"
#include "THauptfenster.h"
#include "TOptionen.h"
#include "TOptionenDialog.h"

namespace {

void convertCollectionCurrency(THauptfenster &window, const QString &newCurrency)
{
    CollectionState &data = collection();
    // Set before converting, so the redraw that follows already shows the new currency.
    data.Currency = Cp1252Codec::fromUnicode(newCurrency).left(4);

    window.SetProgressText(ProgramTexts::CurrencyChangingProgress);
    // One step per record, which is the count of calls the conversion's step makes.
    window.SetProgressMax(data.RecordCount());
    window.SetProgress(0);
    CurrencyConversion::ConvertCurrency(data, Optionen().KursNeu, Optionen().KursAlt,
                                        [&window] { window.StepProgress(); });
    window.SetProgressText(ProgramTexts::CurrencyChangedRedrawing);
    window.ShowCategory(ViewRefresh);
    window.SetProgressText(QString());
    window.SetModified(true);
}

} // namespace

bool RunOptionsCommand(THauptfenster &window)
{
    TOptionenDialog dialog(Optionen(), Cp1252Codec::toUnicode(collection().Currency), window.AuxLists.get(),
                           &window);
    // Converted prices of a collection that cannot be saved would be lost.
    const bool editable = window.DataLoaded == 1;
    dialog.SetCurrencyChangeable(editable);
    if (dialog.exec() != QDialog::Accepted)
        return false;

    // Runs for every accepted dialog, whether or not the currency changes.
    window.ApplyAutoSaveSettings(false);
    if (Optionen().WaehrungUmrechnen != 0 && editable) {
        convertCollectionCurrency(window, dialog.NewCurrency());
        // Cleared only after a conversion, so a later OK does not convert a second time.
        Optionen().WaehrungUmrechnen = 0;
    }
    window.SetupDateFormat();
    window.LayoutStatusPanels();
    window.ShowCategory(ViewRefresh);
    return true;
}

void InstallOptionsCommand(THauptfenster &window)
{
    // The command captures the window by reference and ignores whether OK was pressed.
    window.setCommand(QStringLiteral("MenuExtrasOptionen"), [&window] { RunOptionsCommand(window); });
}
