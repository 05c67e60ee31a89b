#pragma once
// The main window's commands, declared once in a table: the component name
// (also the key of the language file and of context help), the designed
// caption, the shortcuts, the icon, and whether the command is a toggle.
// Menus and toolbars are built from the same QActions, so a toolbar button
// and its menu entry can never disagree. Code names an action by its Action;
// the component name is the QAction's object name.

#include "artwork/icons.h"

#include <QList>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

class QAction;
class QObject;

namespace velmora {

enum class Action {
    New,                 // actNuevo
    Open,                // actAbrir
    Save,                // actGrabar
    SaveAs,              // tbSaveAs
    Compress,            // tbCompress
    Exit,                // tbExit
    AddMenu,             // tbOptsAdd
    AddTag,              // tbTag
    AddClass,            // tbClass
    AddId,               // tbclsID
    AddAdvanced,         // iAdv
    AddTextMenu,         // tbOptsAdd2
    AddTagText,          // tbTag2
    AddClassText,        // tbCls2
    AddIdText,           // tbClsID2
    AddAdvancedText,     // tbAdv2
    Insert,              // tbiInsert
    InsertText,          // tbiInsert2
    Copy,                // tbCopy
    Cut,                 // tbCut
    Paste,               // tbPaste
    Delete,              // tbDelete
    RenameSelector,      // itmRename (the selector tree's menu)
    CopyDefinition,      // tbCopyDef
    PasteDefinition,     // tbPasteDef
    ClearDefinition,     // tbClearDef
    RemoveSelector,      // tbRemoveItem
    SourceCopy,          // itmCo2 (the source page's menu)
    SourceCut,           // itmCut2
    SourcePaste,         // itmPe2
    SourceDelete,        // itmDel2
    CopyValue,           // itmCopyValue (the property grid's menu)
    CutValue,            // itmCutValue
    PasteValue,          // itmPasteValue
    DeleteValue,         // itmDeleteValue
    EditAsText,          // itmEditAsText
    RowScrollWizard,     // tbScrollItem
    RowBorderWizard,     // tbBorderItem
    RowTextWizard,       // tnWizTxt3
    HelpAbout,           // itmHelpAbout
    EditSource,          // tbAutoSource
    AutoHide,            // tbAutoHide
    Template,            // tbMakeHtml
    Validate,            // tbxValid
    BorderWizard,        // tbBorderWiz
    ScrollWizard,        // tbScrlWiz
    FilterWizard,        // itmFilters
    VisualWizard,        // tbSizer
    TextWizard,          // tbText
    Options,             // tbOptions
    Browsers,            // tbxPrev
    ThreeColumns,        // tbLayout1
    TwoColumnsAndFooter, // tbLayout2
    GeneralBar,          // tbBGen
    WizardBar,           // tbBwiz
    ToolsBar,            // tbBtools
    Help,                // tbVelmoraHelp
    Reference,           // tbReference
    About,               // tbAbout
};
inline constexpr size_t kActionCount = size_t(Action::About) + 1;

struct ActionDeclaration {
    Action id;
    const char *name;
    const char *caption;
    const char *shortcuts; // ";"-separated, first one shown in menus; may be empty
    std::optional<ActionIcon> icon;
    bool checkable;
};

// Every command of the main window in menu order, which is the enum's.
const std::vector<ActionDeclaration> &actionDeclarations();

class EditorActions {
public:
    // Creates every declared action as a child of `owner`.
    explicit EditorActions(QObject *owner);

    QAction *operator[](Action id) const { return m_actions[size_t(id)]; }

    QList<QAction *> all() const;

private:
    std::array<QAction *, kActionCount> m_actions{};
};

} // namespace velmora
