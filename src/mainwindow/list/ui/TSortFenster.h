#pragma once

#include <QDialog>

#include <array>

class QComboBox;
class QGroupBox;
class QRadioButton;

// "Sortierung der Artikel": the standard order or up to three levels, each
// a field with a direction.
class TSortFenster : public QDialog
{
    Q_OBJECT

public:
    explicit TSortFenster(QWidget *parent = nullptr);

    qint32 SortCode1 = 65535;
    qint32 SortCode2 = 65535;
    qint32 SortCode3 = 65535;

    // Puts the dialog into the state for the given codes and mode.
    void Prepare(bool standardSort);
    // Whether the standard order is chosen.
    bool StandardChosen() const;

    void StandardsortClick();
    void FreieSortClick();
    void EnableSortControls(bool enabled);

    void accept() override;

private:
    void FormShow();
    qint32 &Code(int level);

    QRadioButton *m_standard;
    QRadioButton *m_free;
    std::array<QGroupBox *, 3> m_groups{};
    std::array<QComboBox *, 3> m_lists{};
    std::array<QRadioButton *, 3> m_up{};
    std::array<QRadioButton *, 3> m_down{};
};

class CollectionState;
class ListHost;

// The menu command "&Sortierung..." and the tool button SpeedSortierung: on
// OK stores the codes, sorts, redraws and marks the collection modified.
bool RunSortDialog(QWidget *parent, ListHost &host, CollectionState &collection);
