#pragma once

#include "MessageBoxes.h"
#include "ShellServices.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

// Catches message boxes, opened addresses and started programs, so a test
// sees what would have left the program and nothing does.
class ToolsShellRecorder : public MessageBoxes::Answerer
{
public:
    ToolsShellRecorder()
    {
        m_previousAnswerer = MessageBoxes::setAnswerer(this);
        ShellServices::setUrlOpener([this](const QUrl &url) {
            urls.append(url);
            return openSucceeds;
        });
        ShellServices::setProgramStarter([this](const QString &program, const QStringList &arguments) {
            programs.append(program);
            argumentLists.append(arguments);
            return startSucceeds;
        });
    }
    ~ToolsShellRecorder() override
    {
        MessageBoxes::setAnswerer(m_previousAnswerer);
        ShellServices::setUrlOpener({});
        ShellServices::setProgramStarter({});
    }

    QMessageBox::StandardButton answer(QWidget *, MessageBoxes::Kind kind, const QString &text,
                                       QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        kinds.append(kind);
        messages.append(text);
        return QMessageBox::Ok;
    }

    bool openSucceeds = true;
    bool startSucceeds = true;
    QList<QUrl> urls;
    QStringList programs;
    QList<QStringList> argumentLists;
    QList<MessageBoxes::Kind> kinds;
    QStringList messages;

private:
    MessageBoxes::Answerer *m_previousAnswerer = nullptr;
};

// Runs `step` on the next modal window once the event loop shows it.
inline void OnNextModal(std::function<void(QWidget &)> step)
{
    QTimer::singleShot(0, [step] {
        if (QWidget *modal = QApplication::activeModalWidget())
            step(*modal);
    });
}
