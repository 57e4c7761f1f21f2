#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// "Unbekanntes Element": the element a header of an imported file stands
// for. Only Ok closes it, and only once an element is selected; the
// selection stays from one question to the next.
class TErsatzfenster : public QDialog
{
    Q_OBJECT

public:
    explicit TErsatzfenster(QWidget *parent = nullptr);

    // Shows the header, runs the dialog and returns the chosen element.
    int Ask(const QString &unknownHeader);

    QLabel *Unbekannt = nullptr;
    QListWidget *ListBox1 = nullptr;
    QPushButton *Ok = nullptr;

public slots:
    // Neither Escape nor the window system closes it.
    void reject() override {}

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void ListBox1Click();
};
