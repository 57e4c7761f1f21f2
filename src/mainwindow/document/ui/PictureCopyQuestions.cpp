/*
 * Asks the two picture-copy questions. The copy-error box maps its three buttons to a
 * CopyErrorAnswer. OfferPictureCopy uses the settings to decide whether to copy an article's
 * picture, runs the given copier on the field's CP1252-decoded name, and writes the copier's
 * stored name back only when the copy succeeded.
 */
#include "PictureCopyQuestions.h"

#include "Cp1252Codec.h"
#include "MessageBoxes.h"
#include "ProgramTexts.h"
#include "TOptionen.h"

CopyErrorAnswer AskCopyError(QWidget *parent, const QString &message)
{
    switch (MessageBoxes::show(parent, BeepKind::Exclamation, MessageBoxes::Kind::Error, message,
                               QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore)) {
    case QMessageBox::Retry:
        return CopyErrorAnswer::Retry;
    case QMessageBox::Ignore:
        return CopyErrorAnswer::Ignore;
    // Abort also covers any other result, such as closing the box.
    default:
        return CopyErrorAnswer::Abort;
    }
}

void OfferPictureCopy(QWidget *parent, TDaten &article, TextField field, const PictureCopier &copy)
{
    bool wanted = Optionen().GraphikKopieren == TOptionen::PictureCopy::Always;
    if (Optionen().GraphikKopieren == TOptionen::PictureCopy::Ask)
        wanted = MessageBoxes::showSilently(parent, MessageBoxes::Kind::Confirmation, ProgramTexts::AskCopyPicture,
                                            QMessageBox::Yes | QMessageBox::No)
                 == QMessageBox::Yes;
    // With the setting on Never, or a No to the question, the field keeps its full name and the
    // copier is not called.
    if (!wanted)
        return;
    const PictureCopyResult result = copy(Cp1252Text(article.textField(field)));
    // Any outcome other than Copied leaves the field unchanged.
    if (result.outcome == CopyOutcome::Copied)
        article.setTextField(field, Cp1252Bytes(result.storedName));
}
