/*
 * Keeps the program's two picture windows in one function-local static pair of guarded pointers;
 * creating frees any existing pair before making new windows, and the accessors return null once a
 * window is deleted, whether here or by its owner.
 */
#include "PictureWindows.h"

#include "OptionenPictureWindowOptions.h"
#include "TBildfenster.h"
#include "TOptionen.h"

#include <QPointer>

namespace {

struct Windows
{
    QPointer<TBildfenster> first;
    QPointer<TBildfenster> second;
};

Windows &windows()
{
    static Windows w;
    return w;
}

} // namespace

void CreatePictureWindows(PictureWindowOptions &options, QWidget *owner)
{
    FreePictureWindows();
    windows().first = new TBildfenster(options, owner);
    windows().second = new TBildfenster(options, owner);
    windows().second->setWindow1(false);
}

void CreatePictureWindows(QWidget *owner)
{
    // The adapter is built once, at the first call, around the settings object Optionen() then
    // refers to, and later calls reuse it.
    static OptionenPictureWindowOptions options(Optionen());
    CreatePictureWindows(options, owner);
}

void FreePictureWindows()
{
    // The owner may already have freed them; the guarded pointers are then null.
    delete windows().first.data();
    delete windows().second.data();
}

void ClosePictureWindows()
{
    for (TBildfenster *picture : {Bildfenster1(), Bildfenster2()})
        if (picture)
            picture->close();
}

TBildfenster *Bildfenster1()
{
    return windows().first;
}

TBildfenster *Bildfenster2()
{
    return windows().second;
}
