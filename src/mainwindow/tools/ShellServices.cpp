/*
 * Routes opening addresses and starting programs through replaceable function objects, each kept
 * in a function-local static. When none is set, the real calls run: QDesktopServices::openUrl and
 * QProcess::startDetached. The setters swap in a new function and hand back the old one, so a test
 * can put it back.
 */
#include "ShellServices.h"

#include <QDesktopServices>
#include <QProcess>

namespace {

ShellServices::UrlOpener &urlOpener()
{
    static ShellServices::UrlOpener opener;
    return opener;
}

ShellServices::ProgramStarter &programStarter()
{
    static ShellServices::ProgramStarter starter;
    return starter;
}

} // namespace

namespace ShellServices {

bool openUrl(const QUrl &url)
{
    // An empty std::function tests false, so the desktop call runs.
    if (const UrlOpener &opener = urlOpener())
        return opener(url);
    return QDesktopServices::openUrl(url);
}

bool startProgram(const QString &program, const QStringList &arguments)
{
    if (const ProgramStarter &starter = programStarter())
        return starter(program, arguments);
    return QProcess::startDetached(program, arguments);
}

UrlOpener setUrlOpener(UrlOpener opener)
{
    UrlOpener previous = urlOpener();
    urlOpener() = std::move(opener);
    return previous;
}

ProgramStarter setProgramStarter(ProgramStarter starter)
{
    ProgramStarter previous = programStarter();
    programStarter() = std::move(starter);
    return previous;
}

} // namespace ShellServices
