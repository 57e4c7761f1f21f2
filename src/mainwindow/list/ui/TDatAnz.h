#pragma once

#include "TKategorie.h"

#include <QDialog>
#include <QMap>
#include <QSet>

class QCheckBox;
class QPushButton;

// The column chooser "Angezeigte Felder...": one check box per field that
// can be a column, in three groups, ticked for the columns the layout has.
class TDatAnz : public QDialog
{
    Q_OBJECT

public:
    explicit TDatAnz(const ColumnLayout &layout, QWidget *parent = nullptr);

    // The box of a field ("Feld<id>" as object name), nullptr without one.
    QCheckBox *Box(qint32 fieldId) const;
    QSet<qint32> TickedFields() const;

    void accept() override;

private:
    void UpdatePartners();
    void UpdateOk();
    void LimitHeightToScreen();

    QMap<qint32, QCheckBox *> m_boxes;
    QPushButton *m_ok = nullptr;
};

class CollectionState;
class ListHost;

// The menu command: runs the chooser for the current view and, on OK,
// gives the view its new layout. Returns whether the layout changed.
bool RunColumnChooser(QWidget *parent, ListHost &host, CollectionState &collection);
