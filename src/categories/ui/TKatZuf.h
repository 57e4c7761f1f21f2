#pragma once

#include <QByteArray>
#include <QDialog>
#include <QList>

class QListWidget;

// "Kategorien zufügen": a check list of the template's categories that the
// open collection lacks. Nothing is checked at first.
class TKatZuf : public QDialog
{
    Q_OBJECT

public:
    explicit TKatZuf(const QList<QByteArray> &names, QWidget *parent = nullptr);

    // The checked lines, top to bottom.
    QList<int> CheckedLines() const;

private:
    QListWidget *m_liste;
};
