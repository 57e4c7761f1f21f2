#pragma once

#include <QDialog>

class QPlainTextEdit;

// Edits the note of the article shown in the record form.
class TNotizEditor : public QDialog
{
    Q_OBJECT

public:
    TNotizEditor(QWidget *parent, const QString &heading, const QString &note);

    QString Note() const;

private:
    QPlainTextEdit *m_text = nullptr;
};
