/*
 * Adapts the main window to RecordCommandHost, so the search, filter and price commands work on it
 * through that interface alone.
 */
#pragma once

#include "RecordCommandHost.h"

class THauptfenster;

// The main window as the search, filter and price commands see it.
class MainWindowQueryHost : public RecordCommandHost
{
public:
    // Holds only a reference, so the window must outlive this host.
    explicit MainWindowQueryHost(THauptfenster &window) : m_window(window) {}

    qint32 CurrentCategory() const override;
    void ShowCategory(qint32 view) override;
    void FillGrid() override;
    PDaten SelectedRecord() const override;
    void SelectRecordRow(const TDaten *record) override;
    void SetModified(bool modified) override;
    void SetResortPending() override;
    void EnableContinueSearch(bool enabled) override;
    std::unique_ptr<TDaten> &SearchTemplate() override;
    std::unique_ptr<TDaten> &FilterTemplate() override;
    void SetFilterLabel(const QString &label) override;
    void ShowFilterOn(bool on) override;

private:
    // Not owned.
    THauptfenster &m_window;
};
