/*
 * Binds the price, search, continue-search and filter commands into the main window by name. A
 * SearchCommandsHolder owns the host adapter, the query form and the QueryCommands. The holder is
 * a QObject child of the window, so it is deleted together with the window. The lambdas given to
 * setCommand and to the grid's filter hook hold raw pointers into the holder. The price command is
 * bound in every case; the other commands and the hook are bound only when a form was given.
 */
#include "SearchCommandsInstaller.h"

#include "CollectionState.h"
#include "MainWindowQueryHost.h"
#include "PriceCommand.h"
#include "QueryCommands.h"
#include "QueryFormRunner.h"
#include "THauptfenster.h"

#include <QObject>

namespace {

// Owns what the window's bound commands reach; a child of the window.
class SearchCommandsHolder : public QObject
{
public:
    SearchCommandsHolder(THauptfenster &window, std::unique_ptr<QueryFormRunner> form)
        : QObject(&window), Host(window), Form(std::move(form))
    {
        if (Form)
            Commands = std::make_unique<QueryCommands>(Host, collection(), *Form);
    }

    // Host is declared before Commands, so it is already constructed when the constructor body
    // hands it to QueryCommands.
    MainWindowQueryHost Host;
    std::unique_ptr<QueryFormRunner> Form;
    std::unique_ptr<QueryCommands> Commands;
};

} // namespace

void InstallSearchCommands(THauptfenster &window, std::unique_ptr<QueryFormRunner> form)
{
    // Nothing here deletes the holder; it goes with its parent window.
    auto *holder = new SearchCommandsHolder(window, std::move(form));
    THauptfenster *w = &window;

    window.setCommand(QStringLiteral("MenuBearbeitenPreisaendern"),
                      [w, holder] { MenuBearbeitenPreisaendernClick(w, holder->Host, collection()); });
    // Without a form the holder has no QueryCommands, so only the price command is bound.
    if (!holder->Commands)
        return;

    QueryCommands *commands = holder->Commands.get();
    const auto search = [w, commands] { commands->MenuExtrasSuchenClick(w); };
    const auto again = [w, commands] { commands->MenuExtrasWeitersuchenClick(w); };
    const auto filter = [w, commands] { commands->SpeedFilterClick(w); };
    window.setCommand(QStringLiteral("MenuExtrasSuchen"), search);
    window.setCommand(QStringLiteral("SpeedSuchen"), search);
    window.setCommand(QStringLiteral("MenuExtrasWeitersuchen"), again);
    window.setCommand(QStringLiteral("SpeedSuchenWeiter"), again);
    window.setCommand(QStringLiteral("MenuExtrasFilter"), filter);
    window.setCommand(QStringLiteral("SpeedFilter"), filter);
    // Nothing to continue before the first hit.
    holder->Host.EnableContinueSearch(false);
    // The grid calls this for each record. The raw commands pointer stays valid as long as the
    // holder does.
    window.hooks().RecordPassesFilter = [commands](const TDaten &record) {
        return commands->RecordPassesFilter(record);
    };
}
