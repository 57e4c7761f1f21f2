#include "NewFileDialog.h"

#include "TSpurwahl.h"

#include <QApplication>

NewCollectionChoice NewFileDialog(QWidget *parent, const QByteArray &currency)
{
    TSpurwahl dialog(currency, parent);
    QApplication::beep();
    dialog.exec();
    return dialog.choice();
}
