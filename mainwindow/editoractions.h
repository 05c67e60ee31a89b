#pragma once
// The main window's commands, declared once in a table: the component name
// (also the key of the language file and of context help), the designed
// caption, the shortcuts, the icon, and whether the command is a toggle.
// Menus and toolbars are built from the same QActions, so a toolbar button
// and its menu entry can never disagree.

#include "artwork/icons.h"

#include <QHash>
#include <QString>

#include <optional>

class QAction;
class QObject;

namespace velmora {

struct ActionDeclaration {
    const char *name;
    const char *caption;
    const char *shortcuts; // ";"-separated, first one shown in menus; may be empty
    std::optional<ActionIcon> icon;
    bool checkable;
};

// Every command of the main window in menu order.
const std::vector<ActionDeclaration> &actionDeclarations();

class EditorActions {
public:
    // Creates every declared action as a child of `owner`.
    explicit EditorActions(QObject *owner);

    // The action of a declared name; aborts on an unknown name, which is a
    // programming error.
    QAction *operator[](const char *name) const;

    QList<QAction *> all() const;

private:
    QHash<QString, QAction *> m_actions;
};

} // namespace velmora
