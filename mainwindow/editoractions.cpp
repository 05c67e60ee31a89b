/*
 * Holds the one table of main-window commands and turns it into QActions. actionDeclarations
 * builds the table on its first call, as a function-local static, and returns it by reference.
 * EditorActions walks the table in order and creates one QAction per row as a child of the owner.
 * It stores each action at its enum index, so operator[] finds an action by its Action. If the
 * table's order or length disagrees with the enum, the constructor aborts at start-up instead of
 * filing an action under the wrong id.
 */
#include "editoractions.h"

#include <QAction>
#include <QKeySequence>

#include <cstdlib>

namespace velmora {

// Rows must follow the Action enum's order exactly, because the constructor uses a row's position
// as its index.
const std::vector<ActionDeclaration> &actionDeclarations()
{
    using I = ActionIcon;
    // Each row gives the id, the component name, the caption in UTF-8, the ";"-separated
    // shortcuts, the optional icon and whether it is a toggle.
    static const std::vector<ActionDeclaration> declarations = {
        // Documents
        {Action::New, "actNuevo", "Nuevo", "Ctrl+N", I::New, false},
        {Action::Open, "actAbrir", "Abrir", "Ctrl+A;Ctrl+O", I::Open, false},
        {Action::Save, "actGrabar", "Grabar", "Ctrl+G;Ctrl+S", I::Save, false},
        {Action::SaveAs, "tbSaveAs", "Grabar Como", "Ctrl+Shift+S", std::nullopt, false},
        {Action::Compress, "tbCompress", "Comprimir hoja de estilos", "", std::nullopt, false},
        {Action::Exit, "tbExit", "Salir", "Ctrl+Q", std::nullopt, false},
        // Adding a selector: in the visual editor, and as text on the source page
        {Action::AddMenu, "tbOptsAdd", "Agregar", "", I::AddSelector, false},
        {Action::AddTag, "tbTag", "Tag HTML", "", std::nullopt, false},
        {Action::AddClass, "tbClass", "Clase", "", std::nullopt, false},
        {Action::AddId, "tbclsID", "ID único", "", std::nullopt, false},
        {Action::AddAdvanced, "iAdv", "Selector avanzado", "", std::nullopt, false},
        {Action::AddTextMenu, "tbOptsAdd2", "Agregar", "", I::AddSelector, false},
        {Action::AddTagText, "tbTag2", "Tag HTML", "", std::nullopt, false},
        {Action::AddClassText, "tbCls2", "Clase", "", std::nullopt, false},
        {Action::AddIdText, "tbClsID2", "ID único", "", std::nullopt, false},
        {Action::AddAdvancedText, "tbAdv2", "Selector avanzado", "", std::nullopt, false},
        {Action::Insert, "tbiInsert", "Insertar", "", std::nullopt, false},
        {Action::InsertText, "tbiInsert2", "Insertar", "", std::nullopt, false},
        // Source text
        {Action::Copy, "tbCopy", "Copiar", "Ctrl+C", std::nullopt, false},
        {Action::Cut, "tbCut", "Cortar", "Ctrl+X", std::nullopt, false},
        {Action::Paste, "tbPaste", "Pegar", "Ctrl+V", std::nullopt, false},
        {Action::Delete, "tbDelete", "Eliminar", "", std::nullopt, false},
        // The selector tree's menu
        {Action::RenameSelector, "itmRename", "Cambiar Nombre", "", std::nullopt, false},
        {Action::CopyDefinition, "tbCopyDef", "Copiar Definición", "", std::nullopt, false},
        {Action::PasteDefinition, "tbPasteDef", "Pegar Definición", "", std::nullopt, false},
        {Action::ClearDefinition, "tbClearDef", "Limpiar Definición", "", std::nullopt, false},
        {Action::RemoveSelector, "tbRemoveItem", "Eliminar", "", std::nullopt, false},
        // The source page's menu
        {Action::SourceCopy, "itmCo2", "Copiar", "", std::nullopt, false},
        {Action::SourceCut, "itmCut2", "Cortar", "", std::nullopt, false},
        {Action::SourcePaste, "itmPe2", "Pegar", "", std::nullopt, false},
        {Action::SourceDelete, "itmDel2", "Eliminar", "", std::nullopt, false},
        // The property grid's menu
        {Action::CopyValue, "itmCopyValue", "Copiar Valor", "", std::nullopt, false},
        {Action::CutValue, "itmCutValue", "Cortar Valor", "", std::nullopt, false},
        {Action::PasteValue, "itmPasteValue", "Pegar Valor", "", std::nullopt, false},
        {Action::DeleteValue, "itmDeleteValue", "Eliminar Valor", "", std::nullopt, false},
        {Action::EditAsText, "itmEditAsText", "Editar como texto", "", std::nullopt, false},
        {Action::RowScrollWizard, "tbScrollItem", "Asistente de Barra de Scroll", "", I::ScrollWizard, false},
        {Action::RowBorderWizard, "tbBorderItem", "Asistente de Bordes", "", I::BorderWizard, false},
        {Action::RowTextWizard, "tnWizTxt3", "Asistente de estilos de texto", "", I::TextWizard, false},
        {Action::HelpAbout, "itmHelpAbout", "Ayuda sobre ", "", I::Reference, false},
        {Action::EditSource, "tbAutoSource", "Editar Fuente", "Ctrl+E", I::EditSource, true},
        {Action::AutoHide, "tbAutoHide", "AutoHide", "", I::AutoHide, true},
        // Tools and wizards
        {Action::Template, "tbMakeHtml", "Crear Plantilla desde HTML", "", I::Template, false},
        {Action::Validate, "tbxValid", "Validar Plantilla Online", "", I::Validate, false},
        {Action::BorderWizard, "tbBorderWiz", "Asistente de Bordes", "", I::BorderWizard, false},
        {Action::ScrollWizard, "tbScrlWiz", "Asistente de Barra de scroll", "", I::ScrollWizard, false},
        {Action::FilterWizard, "itmFilters", "Asistente de Filtros", "", I::FilterWizard, false},
        {Action::VisualWizard, "tbSizer", "Asistente Visual", "", I::VisualWizard, false},
        {Action::TextWizard, "tbText", "Asistente de estilos de texto", "", I::TextWizard, false},
        {Action::Options, "tbOptions", "Opciones", "", I::Options, false},
        {Action::Browsers, "tbxPrev", "Navegadores", "", I::Browsers, false},
        // View
        {Action::ThreeColumns, "tbLayout1", "Esquema 3 Columnas", "", I::Layout1, true},
        {Action::TwoColumnsAndFooter, "tbLayout2", "Esquema 2 Columnas y Pie", "", I::Layout2, true},
        {Action::GeneralBar, "tbBGen", "Barra General", "", std::nullopt, true},
        {Action::WizardBar, "tbBwiz", "Barra de Asistentes", "", std::nullopt, true},
        {Action::ToolsBar, "tbBtools", "Barra de Herramientas", "", std::nullopt, true},
        // Help
        {Action::Help, "tbVelmoraHelp", "Ayuda de Velmora", "", I::Help, false},
        {Action::Reference, "tbReference", "Referencia CSS", "", I::Reference, false},
        {Action::About, "tbAbout", "Acerca de Velmora", "", std::nullopt, false},
    };
    // The same vector is returned on every call.
    return declarations;
}

// The owner takes Qt parentage of each action and deletes them with itself. This object only keeps
// the raw pointers.
EditorActions::EditorActions(QObject *owner)
{
    const std::vector<ActionDeclaration> &declarations = actionDeclarations();
    for (size_t i = 0; i < declarations.size(); ++i) {
        const ActionDeclaration &declaration = declarations[i];
        // The table lists every action once, in the enum's order.
        if (size_t(declaration.id) != i)
            std::abort();
        // The captions hold accented letters ("Versión"-style text such as "ID único"), so they
        // are read as UTF-8. The component names are plain Latin-1.
        auto *action = new QAction(QString::fromUtf8(declaration.caption), owner);
        action->setObjectName(QString::fromLatin1(declaration.name));
        action->setCheckable(declaration.checkable);
        QList<QKeySequence> keys;
        // "Ctrl+A;Ctrl+O" gives two sequences, the first being the one menus show. With
        // SkipEmptyParts, an empty string gives no shortcut at all.
        for (const QString &key : QString::fromLatin1(declaration.shortcuts).split(u';', Qt::SkipEmptyParts))
            keys << QKeySequence(key);
        action->setShortcuts(keys);
        // Rows with no icon keep the action without one.
        if (declaration.icon)
            action->setIcon(actionIcon(*declaration.icon));
        // Lands at the Action's own index, because the check above tied i to the id.
        m_actions[i] = action;
    }
    // The id check in the loop catches extra or reordered rows, but not a table that stops early.
    // For example, a table ending at Reference has 58 rows against 59 actions, passes the loop,
    // and is caught here.
    if (declarations.size() != kActionCount)
        std::abort();
}

// The actions come out in enum order, which is menu order.
QList<QAction *> EditorActions::all() const { return QList<QAction *>(m_actions.begin(), m_actions.end()); }

} // namespace velmora
