// The selected article's pictures in the two floating picture windows.
#include "THauptfenster.h"

#include "CollectionGrid.h"
#include "Cp1252Codec.h"
#include "DialogPlacement.h"
#include "EPictureError.h"
#include "PictureWindows.h"
#include "TBildfenster.h"
#include "TOptionen.h"
#include "TStatuszeile.h"

void THauptfenster::ShowRecordPicture()
{
    const PDaten record = m_grid->SelectedRecord();
    const bool passes = !FilterTemplate || !m_hooks.RecordPassesFilter || !record
                        || m_hooks.RecordPassesFilter(*record);
    TBildfenster *first = Bildfenster1();
    TBildfenster *second = Bildfenster2();
    QString failure;
    bool shown = false;
    if (record && passes && first && second && Optionen().GraphikZeige == TOptionen::PictureShow::Always) {
        const QString caption = Cp1252Codec::toUnicode(record->FirmaLang()) + QLatin1Char(' ')
                                + Cp1252Codec::toUnicode(record->Nummer()) + QLatin1Char(' ')
                                + Cp1252Codec::toUnicode(record->Beschreibung());
        const QRect bounds = DialogPlacement::FrameGeometry(*this);
        // Window 2 stands against window 1, so window 1 goes first. A
        // picture that cannot be read leaves its window closed; browsing the
        // list reports it in the status line rather than in a box per row.
        const auto show = [&](TBildfenster *window, QByteArrayView name, const TBildfenster *anchor) {
            try {
                shown = window->ShowPicture(Cp1252Codec::toUnicode(name), caption, bounds.top(), bounds.left(),
                                            bounds.height(), bounds.width(), anchor)
                        || shown;
            } catch (const EPictureError &e) {
                window->close();
                failure = e.message();
            }
        };
        show(first, record->Bild1(), nullptr);
        show(second, record->Bild2(), first);
    } else {
        ClosePictureWindows();
    }
    // The focus comes back from the picture windows to the list.
    if (shown && isVisible())
        activateWindow();
    if (!KeepStatusTextOnce)
        m_statusLine->setPanelText(0, QString());
    KeepStatusTextOnce = 0;
    if (!failure.isEmpty())
        m_statusLine->setPanelText(0, failure);
}
