#pragma once

#include "TAddressLists.h"
#include "THilfsDBLists.h"

#include <QDialog>

#include <memory>

class AuxListPrompter;
class QAction;
class QComboBox;
class QListWidget;

// Maintains copies of all value lists and of the address book; nothing
// reaches the caller's sets unless it asks for them after OK. Also writes and
// reads backups and takes over old INI list files.
class THilfsDBPflegeformular : public QDialog
{
    Q_OBJECT

public:
    explicit THilfsDBPflegeformular(QWidget *parent = nullptr, AuxListPrompter *prompter = nullptr);

    void SetData(const TAddressLists &addresses, const THilfsDBLists &lists);
    void GetData(TAddressLists &addresses, THilfsDBLists &lists) const;

    static QString backupFileName() { return QStringLiteral("Sicherungskopie Hilfsdatenbanken.rdh"); }

    // Chooser item k: address list k, or value list k - AddressListCount.
    void ShowList(int item, int selection);

private:
    void FillListChooser();
    void ButtonNeuClick();
    void ButtonAendernClick();
    void ButtonLoeschenClick();
    void ButtonHelpClick();
    void MenuDateiSicherungSpeichernClick();
    void MenuDateiSicherungLadenClick();
    void AlteHilfsdatenbankenbernehmen1Click();

    // Edit a copy in the entry or address dialog; ENoData when cancelled.
    std::unique_ptr<THilfsDB> EditAuxEntry(const THilfsDB *entry, bool withKuerzel);
    std::unique_ptr<TAddress> EditAddress(const TAddress *address);

    int currentItem() const;
    bool isAddressItem(int item) const { return item < m_addressListCount; }
    int selectedRow() const;

    AuxListPrompter &m_prompter;
    TAddressLists m_addressLists;
    THilfsDBLists m_auxLists;
    int m_addressListCount = 0;
    QComboBox *m_auswahlbox;
    QListWidget *m_datenbox;
    QAction *m_confirmDelete;
    // The backup chooser's title; the old-file import leaves it changed.
    QString m_openTitle = QStringLiteral("Sicherungskopie einladen");
};
