#pragma once

#include "ProgramTest.h"
#include "WindowManagerWait.h"

#include "CollectionState.h"
#include "PictureWindows.h"
#include "TBildfenster.h"
#include "TOptionen.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

// Where a window's frame stands; for the record view also its two picture
// windows.
using Frames = QList<QPoint>;

// The program under openbox, with the test collection open; every window
// that keeps its place starts from the same stored place, as a collector's
// settings would hold it.
class ProgramUnderWindowManager : public ProgramTest
{
protected:
    // Stores when pictures are shown and, where given, where they open, as
    // the options dialog would.
    static void storePictureChoices(TOptionen::PictureShow show,
                                    std::optional<TOptionen::PicturePlace> place = std::nullopt)
    {
        TOptionen stored;
        stored.LoadSettings();
        stored.LoadWindowPositions();
        stored.GraphikZeige = show;
        if (place)
            stored.GraphikPosition = *place;
        stored.SaveSettings();
    }

    void SetUp() override
    {
        if (!WindowManagerWait::underWindowManager())
            GTEST_SKIP() << "needs a display with a window manager; scripts/test.sh starts Xvfb and openbox";
        TOptionen stored;
        stored.LoadSettings();
        stored.LoadWindowPositions();
        stored.WdLinksEingabe = 300;
        stored.WdObenEingabe = 250;
        stored.WdLinksAnzeige = 320;
        stored.WdObenAnzeige = 120;
        stored.WdLinksOptionen = 280;
        stored.WdObenOptionen = 200;
        stored.WdLinksUeber = 260;
        stored.WdObenUeber = 180;
        stored.WdGesamtLinks = 240;
        stored.WdGesamtOben = 160;
        stored.Graphik_Links = 900;
        stored.Graphik_Oben = 100;
        stored.Graphik2_Links = 900;
        stored.Graphik2_Oben = 400;
        stored.GraphikAnzAutoGroesse = true;
        stored.GraphikZeige = TOptionen::PictureShow::WithRecordView;
        stored.GraphikPosition = TOptionen::PicturePlace::AsLastTime;
        stored.SaveSettings();
        stored.SaveWindowPositions();
        QImage picture(160, 120, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        picturePath = folder.programFolder() + QStringLiteral("bild.bmp");
        ASSERT_TRUE(picture.save(picturePath, "BMP"));
    }

    // The program started as the user starts it, with the collection open;
    // its articles get both pictures.
    void start()
    {
        window().show();
        QMetaObject::invokeMethod(&window(), &THauptfenster::FormActivate, Qt::QueuedConnection);
        ASSERT_TRUE(WindowManagerWait::waitUntilSettled(window()));
        open(false);
        for (PDaten record = collection().RecordListHead; record; record = record->GetNext()) {
            record->SetBild1(picturePath.toLatin1());
            record->SetBild2(picturePath.toLatin1());
        }
    }

    // Runs `open`, which shows a modal window, and `whileOpen` once the
    // window manager has framed it and the picture windows it shows;
    // `whileOpen` gets the modal window first, then those picture windows.
    // The modal window is cancelled afterwards.
    static void whileOpen(const std::function<void()> &open,
                          const std::function<void(const QList<QWidget *> &)> &whileOpen)
    {
        QTimer::singleShot(0, [&whileOpen] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no window opened";
                return;
            }
            QList<QWidget *> windows{dialog};
            for (TBildfenster *picture : {Bildfenster1(), Bildfenster2()}) {
                if (picture && picture->isVisible())
                    windows << picture;
            }
            for (QWidget *shown : windows)
                EXPECT_TRUE(WindowManagerWait::waitUntilSettled(*shown)) << shown->objectName().toStdString();
            whileOpen(windows);
            dialog->reject();
            // The import's questions cannot be cancelled, only answered.
            if (dialog->isVisible())
                dialog->done(QDialog::Rejected);
        });
        open();
    }

    std::function<void()> command(const char *name)
    {
        return [this, name] { window().action(QLatin1String(name))->trigger(); };
    }

    static Frames framesOf(const QList<QWidget *> &windows)
    {
        Frames frames;
        for (const QWidget *shown : windows)
            frames << WindowManagerWait::frameOf(*shown).topLeft();
        return frames;
    }

    QString picturePath;
};
