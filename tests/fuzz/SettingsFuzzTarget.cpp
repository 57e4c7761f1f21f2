// Fuzz target of the settings file (the registry's stand-in). Whatever a
// hand-edited file holds, reading it ends with settings in the ranges the
// options dialog offers, or, for the automatic-save interval, that work.

#include "AppPaths.h"
#include "SecretStore.h"
#include "TOptionen.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A fresh folder each time: the settings layer caches files by name.
    QTemporaryDir folder;
    if (!folder.isValid())
        return 0;
    AppPaths::setConfigFolder(folder.path() + QLatin1Char('/'));
    {
        QFile file(folder.path() + QStringLiteral("/Karvelo.ini"));
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    SessionSecretStore secrets;
    TOptionen settings;
    settings.setSecretStore(&secrets);
    settings.LoadWindowPositions();
    settings.LoadSettings();

    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    if (!within(settings.PrinterFontSize, TOptionen::MinPrinterFontSize, TOptionen::MaxPrinterFontSize))
        std::abort();
    if (const auto minutes = settings.autoSaveMinutes(); minutes && *minutes > TOptionen::LongestAutoSaveMinutes)
        std::abort();
    const int limit = TOptionen::WindowCoordinateLimit;
    for (int value : {settings.Graphik_Oben, settings.Graphik_Links, settings.WdObenAnzeige, settings.WdGesamtLinks})
        if (!within(value, -limit, limit))
            std::abort();
    for (int value : {settings.Graphik_Hoehe, settings.Graphik_Breite, settings.WdGesamtHoehe})
        if (!within(value, 0, limit))
            std::abort();
    AppPaths::setConfigFolder({});
    return 0;
}
