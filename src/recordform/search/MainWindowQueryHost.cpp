/*
 * Forwards each RecordCommandHost call to THauptfenster. View and grid calls go to the window or
 * its collection grid. The templates are the window's own members, returned by reference so that
 * commands replace them in place, and command states go to actions looked up by name.
 */
#include "MainWindowQueryHost.h"

#include "CollectionGrid.h"
#include "THauptfenster.h"

#include <QAction>

qint32 MainWindowQueryHost::CurrentCategory() const
{
    return m_window.CurrentCategory();
}

void MainWindowQueryHost::ShowCategory(qint32 view)
{
    m_window.ShowCategory(view);
}

void MainWindowQueryHost::FillGrid()
{
    m_window.FillGrid();
}

PDaten MainWindowQueryHost::SelectedRecord() const
{
    return m_window.collectionGrid()->SelectedRecord();
}

void MainWindowQueryHost::SelectRecordRow(const TDaten *record)
{
    m_window.collectionGrid()->SelectRecordRow(record);
}

void MainWindowQueryHost::SetModified(bool modified)
{
    m_window.SetModified(modified);
}

void MainWindowQueryHost::SetResortPending()
{
    // Only sets the window's flag; the sorting happens at the next grid fill.
    m_window.ResortPending = 1;
}

void MainWindowQueryHost::EnableContinueSearch(bool enabled)
{
    // The menu item and the toolbar button are kept in step.
    m_window.enableAction(QStringLiteral("MenuExtrasWeitersuchen"), enabled);
    m_window.enableAction(QStringLiteral("SpeedSuchenWeiter"), enabled);
}

std::unique_ptr<TDaten> &MainWindowQueryHost::SearchTemplate()
{
    return m_window.SearchTemplate;
}

std::unique_ptr<TDaten> &MainWindowQueryHost::FilterTemplate()
{
    return m_window.FilterTemplate;
}

void MainWindowQueryHost::SetFilterLabel(const QString &label)
{
    m_window.FilterLabel = label;
}

void MainWindowQueryHost::ShowFilterOn(bool on)
{
    for (const QString &name : {QStringLiteral("MenuExtrasFilter"), QStringLiteral("SpeedFilter")}) {
        // A name with no action behind it is skipped.
        if (QAction *action = m_window.action(name))
            action->setChecked(on);
    }
}
