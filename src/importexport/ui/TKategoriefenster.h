#pragma once

#include "ImportExportPrompts.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

// "Unbekannte Kategorie": the category of an imported article whose
// category name matched none. Only Ok closes it: with a selected entry, or
// with "Kategorien ignorieren" checked. Selection and check box stay from
// one question to the next.
class TKategoriefenster : public QDialog
{
    Q_OBJECT

public:
    explicit TKategoriefenster(QWidget *parent = nullptr);

    CategoryAnswer Ask(const QStringList &entries, const CategoryQuestion &article);

    QLabel *Kat = nullptr;
    QLabel *Kurzbeschreibung = nullptr;
    QLabel *Art = nullptr;
    QListWidget *ListBox1 = nullptr;
    QPushButton *Ok = nullptr;
    QCheckBox *Ignoriere_Kategorien = nullptr;

public slots:
    void reject() override {}

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormActivate();
    void ListBox1Click();
    void Ignoriere_KategorienClick();
    void OkClick();
};
