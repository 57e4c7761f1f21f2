/*
 * Beeps a question sound and shows the dialog; the choice is returned whether or not the dialog
 * was accepted.
 */
#include "NewFileDialog.h"

#include "Sound.h"
#include "TSpurwahl.h"

NewCollectionChoice NewFileDialog(QWidget *parent, const QByteArray &currency)
{
    TSpurwahl dialog(currency, parent);
    Sound::beep(BeepKind::Question);
    dialog.exec();
    return dialog.choice();
}
