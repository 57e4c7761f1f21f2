#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// The two ways the tools, help and about commands leave the program: handing
// an address or document to the desktop, and starting another program
// directly (no shell). Tests replace both so nothing outside is started.
namespace ShellServices {

using UrlOpener = std::function<bool(const QUrl &url)>;
using ProgramStarter = std::function<bool(const QString &program, const QStringList &arguments)>;

bool openUrl(const QUrl &url);
bool startProgram(const QString &program, const QStringList &arguments);

// Empty functions restore the real ones; each returns the previous one.
UrlOpener setUrlOpener(UrlOpener opener);
ProgramStarter setProgramStarter(ProgramStarter starter);

} // namespace ShellServices
