/*
 * Filters drags for the main window: localFiles keeps a drag's local-file URLs in order, and
 * acceptAsCopy accepts the event as a copy only when acceptsDrop approves that list.
 */
#include "mainwindow/filedrops.h"

#include "document/documents.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace velmora {

QStringList localFiles(const QMimeData *data)
{
    QStringList files;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

bool acceptAsCopy(QDropEvent *event)
{
    if (!acceptsDrop(localFiles(event->mimeData()))) {
        event->ignore();
        return false;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

} // namespace velmora
