#pragma once

#include "DocumentDialogs.h"

class QWidget;

// The document commands' dialogs as the user sees them: Qt's own file
// dialog (with a read-only box when opening) and German message boxes.
class WidgetDocumentDialogs : public DocumentDialogs
{
public:
    explicit WidgetDocumentDialogs(QWidget *parent) : m_parent(parent) {}

    std::optional<OpenChoice> askOpenFile(const QString &startFolder, int filterIndex) override;
    std::optional<SaveChoice> askSaveFile(const QString &startFolder, int filterIndex) override;
    NewCollectionChoice askNewCollection(const QByteArray &currency) override;
    bool askCopyPictures() override;
    CopyErrorAnswer askCopyError(const QString &message) override;
    void showError(const QString &message) override;

private:
    QWidget *m_parent;
};
