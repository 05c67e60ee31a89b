#pragma once
// Which drags the main window takes: a file the editor opens, and only as a
// copy, since a file manager may delete what it moved.

#include <QStringList>

class QDropEvent;
class QMimeData;

namespace velmora {

// The local files a drag carries.
QStringList localFiles(const QMimeData *data);

// Accepts the drag (enter, move or drop) as a copy when its first file is a
// stylesheet the editor opens, else ignores it; true when accepted.
bool acceptAsCopy(QDropEvent *event);

} // namespace velmora
