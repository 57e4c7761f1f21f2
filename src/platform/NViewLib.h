#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>

// Stand-in for the outside picture library: it reads the picture kinds that
// the program has no reader of its own for (PNG, GIF, TIFF, TGA, WebP, ...)
// through Qt's image readers, which pick the kind by content.
//
// The program "loads" one instance at start-up and frees it when the main
// window closes; while none is loaded, those kinds are simply not shown.
class NViewLib
{
public:
    NViewLib() = default;
    virtual ~NViewLib();
    NViewLib(const NViewLib &) = delete;
    NViewLib &operator=(const NViewLib &) = delete;

    // Accepts the language name the program passes once ("German"); the
    // readers have no texts of their own, so there is nothing to switch.
    virtual void NViewLibSetLanguage(const QByteArray &language);
    // The picture in the file, or a null image when it cannot be read.
    // Only regular files are opened.
    virtual QImage NViewLibLoad(const QString &fileName) const;

    // Start-up: makes the library available and sets its language.
    static void loadLibrary();
    // Close of the main window: releases it again.
    static void freeLibrary();
    // The loaded library, or null when there is none.
    static NViewLib *loaded();
    // Replaces the loaded library (tests install a spy, or nothing for a
    // machine without the library).
    static void install(std::unique_ptr<NViewLib> library);
};
