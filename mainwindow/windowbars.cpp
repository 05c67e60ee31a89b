/*
 * Lays out the main window's menu bar, popup menus and fixed toolbars from the shared action
 * table, and records the menus and controls the window reaches later in a WindowBars.
 * buildWindowBars runs buildMenus before buildToolbars. One QAction often appears in several menus
 * and bars, so enabling or triggering it in one place acts in all of them. The compatibility
 * toolbar holds a label and a drop-down button whose menu has one checkable, exclusive entry per
 * compatibility item. fillRecentMenu rebuilds the recent-files submenu from a list each time it is
 * called.
 */
#include "mainwindow/windowbars.h"

#include "artwork/icons.h"
#include "core/compat.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace velmora {

namespace {

// The property filter box stays wide enough to read what is typed in it.
constexpr int kPropertyFilterMinimumWidth = 120;

// Every toolbar made in this file goes through here, so all five share 20×20 icons and a fixed
// place.
QToolBar *addFixedToolBar(QMainWindow &window, const QString &title)
{
    QToolBar *bar = window.addToolBar(title);
    bar->setIconSize(QSize(20, 20));
    bar->setMovable(false);
    bar->toggleViewAction()->setVisible(false); // the View menu has its own toggles
    return bar;
}

// The bar shows an action through a QToolButton it makes when the action is added, so call this
// afterwards; if the action is not on the bar or is shown by another widget, the cast yields null
// and nothing changes.
void setPopupMode(QToolBar *bar, QAction *action, QToolButton::ToolButtonPopupMode mode)
{
    if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action)))
        button->setPopupMode(mode);
}

// Adds the menu bar's menus in the order File, Edit, Tools, View, Help; the popup menus are
// parented to the window so they live as long as it does.
void buildMenus(QMainWindow &window, const EditorActions &a, WindowBars &bars)
{
    using enum Action;
    QMenuBar *menuBar = window.menuBar();

    bars.fileMenu = menuBar->addMenu(QStringLiteral("&Archivo"));
    bars.fileMenu->addActions({a[New], a[Open]});
    // Starts empty; fillRecentMenu fills it and hides it when there are no files.
    bars.recentMenu = bars.fileMenu->addMenu(QStringLiteral("Arch. Recientes"));
    bars.fileMenu->addActions({a[Save], a[SaveAs]});
    bars.fileMenu->addSeparator();
    bars.fileMenu->addAction(a[Compress]);
    bars.fileMenu->addSeparator();
    bars.fileMenu->addAction(a[Exit]);

    bars.addMenu = new QMenu(&window);
    bars.addMenu->addActions({a[AddTag], a[AddClass], a[AddId], a[AddAdvanced]});
    bars.addTextMenu = new QMenu(&window);
    bars.addTextMenu->addActions({a[AddTagText], a[AddClassText], a[AddIdText], a[AddAdvancedText]});
    // Each add menu serves two actions, a toolbar button and an Edit menu entry, so the same menu
    // shows in both places.
    a[AddMenu]->setMenu(bars.addMenu);
    a[AddTextMenu]->setMenu(bars.addTextMenu);
    a[Insert]->setMenu(bars.addMenu);
    a[InsertText]->setMenu(bars.addTextMenu);

    // The selector tree's menu and the source page's.
    bars.treeMenu = new QMenu(&window);
    // showTreeMenu sets the enabled state of the first four actions for the clicked rule before it
    // pops this menu up.
    bars.treeMenu->addActions({a[RenameSelector], a[CopyDefinition], a[PasteDefinition], a[ClearDefinition]});
    bars.treeMenu->addSeparator();
    bars.treeMenu->addAction(a[RemoveSelector]);
    bars.gridMenu = new QMenu(&window);
    bars.gridMenu->addActions({a[CopyValue], a[CutValue], a[PasteValue], a[DeleteValue]});
    bars.gridMenu->addSeparator();
    bars.gridMenu->addActions({a[EditAsText], a[RowScrollWizard], a[RowBorderWizard], a[RowTextWizard], a[HelpAbout]});
    // A value set through a shorthand says why it cannot be cut or deleted.
    bars.gridMenu->setToolTipsVisible(true);
    bars.sourceMenu = new QMenu(&window);
    // Reuses the four add-as-text actions that addTextMenu also holds.
    bars.createMenu = bars.sourceMenu->addMenu(QStringLiteral("Crear"));
    bars.createMenu->addActions({a[AddTagText], a[AddClassText], a[AddIdText], a[AddAdvancedText]});
    bars.sourceMenu->addSeparator();
    bars.sourceMenu->addActions({a[SourceCopy], a[SourceCut], a[SourcePaste], a[SourceDelete]});

    bars.editMenu = menuBar->addMenu(QStringLiteral("&Edición"));
    bars.editMenu->addActions({a[Insert], a[InsertText]});
    bars.editMenu->addSeparator();
    bars.editMenu->addActions({a[Copy], a[Cut], a[Paste], a[Delete]});
    bars.editMenu->addSeparator();
    bars.editMenu->addAction(a[EditSource]);

    bars.toolsMenu = menuBar->addMenu(QStringLiteral("&Herramientas"));
    bars.toolsMenu->addActions({a[Template], a[Validate]});
    bars.toolsMenu->addSeparator();
    bars.toolsMenu->addActions({a[BorderWizard], a[ScrollWizard], a[FilterWizard], a[VisualWizard], a[TextWizard]});
    bars.toolsMenu->addSeparator();
    bars.toolsMenu->addAction(a[Options]);

    bars.viewMenu = menuBar->addMenu(QStringLiteral("&Ver"));
    bars.viewMenu->addActions({a[ThreeColumns], a[TwoColumnsAndFooter]});
    bars.viewMenu->addSeparator();
    bars.viewMenu->addActions({a[GeneralBar], a[WizardBar], a[ToolsBar]});
    bars.viewMenu->addSeparator();
    bars.languageMenu = bars.viewMenu->addMenu(QStringLiteral("Idioma"));

    bars.helpMenu = menuBar->addMenu(QStringLiteral("A&yuda"));
    bars.helpMenu->addActions({a[Help], a[Reference]});
    bars.helpMenu->addSeparator();
    bars.helpMenu->addAction(a[About]);

    // A command not part of the editor yet stays visible but disabled, so
    // the menu already shows where it will be.
    a[Compress]->setEnabled(false);
    // Until a document is loaded.
    a[EditSource]->setEnabled(false);
    a[Validate]->setEnabled(false);
}

// Passes the view's length explicitly, so the text need not be null-terminated.
QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// The label and the drop-down of the compatibility toolbar, in the designed
// state: nothing checked, "Todos " with the icon of every browser.
void buildCompatControl(WindowBars &bars)
{
    bars.compatControl = new QWidget(bars.compatBar);
    auto *layout = new QHBoxLayout(bars.compatControl);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->setSpacing(2);

    bars.compatLabel = new QLabel(QStringLiteral("Compatibilidad: "), bars.compatControl);
    layout->addWidget(bars.compatLabel);

    // The start-up icon and caption of the button come from a default-constructed CompatChoice.
    const CompatChoice designed;
    bars.compatCombo = new QToolButton(bars.compatControl);
    // InstantPopup opens the menu on any click, with no separate default action.
    bars.compatCombo->setPopupMode(QToolButton::InstantPopup);
    bars.compatCombo->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bars.compatCombo->setIconSize(QSize(16, 16));
    bars.compatCombo->setIcon(compatIcon(designed.icon));
    bars.compatCombo->setText(QString::fromStdString(designed.caption));
    // A buddy lets a mnemonic in the label's text move the focus to the button.
    bars.compatLabel->setBuddy(bars.compatCombo);
    layout->addWidget(bars.compatCombo);

    // The button is the menu's parent so the menu goes with it; setMenu does not take ownership.
    bars.compatMenu = new QMenu(bars.compatCombo);
    // The group makes the items mutually exclusive, and none is checked when built.
    auto *group = new QActionGroup(bars.compatMenu);
    for (const CompatItem &item : kCompatItems) {
        QAction *action = bars.compatMenu->addAction(compatIcon(item.icon), toQString(item.caption));
        // The item's name becomes the entry's object name, which tells the entries apart without
        // their captions.
        action->setObjectName(toQString(item.name));
        action->setCheckable(true);
        group->addAction(action);
    }
    bars.compatCombo->setMenu(bars.compatMenu);
}

// The bars are appended in this order to one toolbar row: General, Asistentes, Herramientas,
// Compatibilidad, Filtro.
void buildToolbars(QMainWindow &window, const EditorActions &a, WindowBars &bars)
{
    using enum Action;

    bars.generalBar = addFixedToolBar(window, QStringLiteral("General"));
    bars.generalBar->addActions({a[New], a[Open], a[Save]});
    bars.generalBar->addSeparator();
    bars.generalBar->addActions({a[AddMenu], a[AddTextMenu]});
    // Only possible once the actions are on the bar; InstantPopup makes a click on either add
    // button open its menu rather than trigger the action.
    setPopupMode(bars.generalBar, a[AddMenu], QToolButton::InstantPopup);
    setPopupMode(bars.generalBar, a[AddTextMenu], QToolButton::InstantPopup);
    bars.generalBar->addActions({a[EditSource], a[AutoHide]});

    bars.wizardBar = addFixedToolBar(window, QStringLiteral("Asistentes"));
    bars.wizardBar->addActions({a[TextWizard], a[BorderWizard], a[ScrollWizard], a[FilterWizard], a[VisualWizard]});

    bars.toolsBar = addFixedToolBar(window, QStringLiteral("Herramientas"));
    bars.toolsBar->addActions({a[Template], a[Validate]});
    bars.toolsBar->addSeparator();
    bars.toolsBar->addAction(a[Browsers]);
    // MenuButtonPopup splits the button: its main part triggers the action and its arrow opens the
    // action's menu.
    setPopupMode(bars.toolsBar, a[Browsers], QToolButton::MenuButtonPopup);
    bars.toolsBar->addSeparator();
    bars.toolsBar->addActions({a[ThreeColumns], a[TwoColumnsAndFooter]});

    bars.compatBar = addFixedToolBar(window, QStringLiteral("Compatibilidad"));
    buildCompatControl(bars);
    bars.compatBar->addWidget(bars.compatControl);

    bars.filterBar = addFixedToolBar(window, QStringLiteral("Filtro"));
    // The box says what it filters inside itself, as the selector search
    // does: a label beside it would leave the box too little room on the
    // toolbars' row once the browser button shows.
    bars.propertyFilter = new QLineEdit(bars.filterBar);
    bars.propertyFilter->setPlaceholderText(QStringLiteral("Filtrar de propiedades"));
    bars.propertyFilter->setClearButtonEnabled(true);
    bars.propertyFilter->setMinimumWidth(kPropertyFilterMinimumWidth);
    // The box stays between 120 and 160 pixels wide, so it neither shrinks out of use nor takes
    // the row.
    bars.propertyFilter->setMaximumWidth(160);
    bars.filterBar->addWidget(bars.propertyFilter);
}

} // namespace

// Returns the pointers by value; the widgets themselves belong to the window through their Qt
// parents. A second call would add a second set of menus and bars.
WindowBars buildWindowBars(QMainWindow &window, const EditorActions &actions)
{
    WindowBars bars;
    buildMenus(window, actions, bars);
    buildToolbars(window, actions, bars);
    return bars;
}

// Clearing deletes the entries the menu owns, together with their connections, so each call shows
// only the current list.
void fillRecentMenu(QMenu *menu, const QStringList &files, const std::function<void(const QString &)> &open)
{
    menu->clear();
    for (int i = 0; i < files.size(); ++i) {
        const QString file = files.at(i);
        // Entries are numbered from 1 and the & makes that number the shortcut key; for example,
        // the second file shows as "&2" followed by its path with native separators, and a tenth
        // entry's shortcut is only its first digit.
        QAction *entry = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(file)));
        // The file path is captured by value because the loop variable ends with each pass; the
        // menu is the connection's context.
        QObject::connect(entry, &QAction::triggered, menu, [open, file] { open(file); });
    }
    // Hides the submenu's entry in the File menu instead of showing an empty submenu.
    menu->menuAction()->setVisible(!files.isEmpty());
}

} // namespace velmora
