#pragma once
// The main window's menu bar and toolbars, laid out from the action table:
// which actions each menu and toolbar holds, in which order, with which
// drop-downs. The window names the parts and connects them.

#include "mainwindow/editoractions.h"

#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

namespace velmora {

struct WindowBars {
    QMenu *fileMenu = nullptr;
    QMenu *recentMenu = nullptr;
    QMenu *editMenu = nullptr;
    QMenu *toolsMenu = nullptr;
    QMenu *viewMenu = nullptr;
    QMenu *languageMenu = nullptr; // View: the language files found
    QMenu *helpMenu = nullptr;
    QMenu *addMenu = nullptr;     // the visual editor's add drop-down
    QMenu *addTextMenu = nullptr; // the source page's
    QMenu *treeMenu = nullptr;    // the selector tree's popup menu
    QMenu *sourceMenu = nullptr;  // the source page's popup menu
    QMenu *gridMenu = nullptr;    // the property grid's popup menu
    QMenu *createMenu = nullptr;  // its submenu of the add commands
    QToolBar *generalBar = nullptr;
    QToolBar *wizardBar = nullptr;
    QToolBar *toolsBar = nullptr;
    QToolBar *compatBar = nullptr;
    QToolBar *filterBar = nullptr;
    // The compatibility toolbar's control: the label lblCompat and the
    // drop-down combos, which shows the chosen item's icon and caption and
    // opens compatMenu, one checkable item per choice with its own icon.
    QWidget *compatControl = nullptr;
    QLabel *compatLabel = nullptr;
    QToolButton *compatCombo = nullptr;
    QMenu *compatMenu = nullptr;
    QLineEdit *propertyFilter = nullptr;
};

// Builds the menus into the window's menu bar and adds the toolbars.
// Commands whose windows do not exist yet are shown disabled.
WindowBars buildWindowBars(QMainWindow &window, const EditorActions &actions);

// Lists the recent files in their menu ("&1 name", ...), each entry opening
// its file through `open`; the menu shows only when there is one.
void fillRecentMenu(QMenu *menu, const QStringList &files, const std::function<void(const QString &)> &open);

} // namespace velmora
