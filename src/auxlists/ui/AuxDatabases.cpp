/*
 * Connects the list loader, the list file and the maintenance dialog to the main window, and sends
 * every message and chooser through an AuxListPrompter. Loading gives the loader a small adapter.
 * Saving reports any non-empty reason from the file writer. Maintenance edits copies in the
 * dialog, copies them back on OK and then saves.
 */
#include "AuxDatabases.h"

#include "AppPaths.h"
#include "AuxListFile.h"
#include "AuxListPrompter.h"
#include "SystemErrorText.h"
#include "THilfsDBPflegeformular.h"

namespace {

// Adapts the loader's callbacks to the prompter: the wait between attempts, load errors, and a
// file chooser that starts in the program folder and offers only .hdb files.
class DesktopLoadUi : public AuxListLoadUi
{
public:
    DesktopLoadUi(QWidget *parent, AuxListPrompter &prompter) : m_parent(parent), m_prompter(prompter) {}

    void wait(int milliseconds) override { m_prompter.pause(milliseconds); }
    void showLoadError(const QString &message) override { m_prompter.error(m_parent, message); }
    QString chooseListFile() override
    {
        return m_prompter.openFileName(m_parent, QStringLiteral("Hilfsdatenbanken öffnen"),
                                       AppPaths::programFolder(), QStringLiteral("Hilfsdatenbanken (*.hdb)"));
    }

private:
    QWidget *m_parent;
    AuxListPrompter &m_prompter;
};

AuxListPrompter &orStandard(AuxListPrompter *prompter)
{
    return prompter ? *prompter : AuxListPrompter::standard();
}

} // namespace

AuxListLoader::Result LoadAuxDatabases(QWidget *parent, TAddressLists &addresses, THilfsDBLists &lists,
                                       AuxListPrompter *prompter)
{
    DesktopLoadUi ui(parent, orStandard(prompter));
    return AuxListLoader::load(addresses, lists, ui);
}

bool SaveAuxDatabases(QWidget *parent, const TAddressLists &addresses, const THilfsDBLists &lists,
                      AuxListPrompter *prompter)
{
    // saveFile returns an empty string on success; otherwise it returns the reason, which is
    // appended to the message.
    const QString reason = AuxListFile::saveFile(AuxListFile::standardPath(), addresses, lists);
    if (reason.isEmpty())
        return true;
    orStandard(prompter).error(parent,
        WithSystemReason(QStringLiteral("Fehler beim Schreiben der Hilfsdatenbanken. Bitte prüfen Sie, ob Sie "
                                        "Schreibrechte im Verzeichnis haben und die Festplatte nicht voll ist."),
                         reason));
    return false;
}

bool RunAuxListMaintenance(QWidget *parent, THilfsDBLists &lists, TAddressLists &addresses,
                           AuxListPrompter *prompter)
{
    AuxListPrompter &p = orStandard(prompter);
    // An AuxListException from building, filling or reading back the dialog is shown and counts as
    // not confirmed, and the sets stay unchanged.
    try {
        THilfsDBPflegeformular dialog(parent, &p);
        dialog.SetData(addresses, lists);
        if (p.exec(dialog) != QDialog::Accepted)
            return false;
        dialog.GetData(addresses, lists);
    } catch (const AuxListException &e) {
        p.error(parent, e.message());
        return false;
    }
    // The result counts as confirmed even when saving fails, because SaveAuxDatabases has already
    // shown that failure.
    SaveAuxDatabases(parent, addresses, lists, &p);
    return true;
}
