#include "editoractions.h"

#include <QAction>
#include <QKeySequence>

#include <cstdlib>

namespace velmora {

const std::vector<ActionDeclaration> &actionDeclarations()
{
    using I = ActionIcon;
    static const std::vector<ActionDeclaration> declarations = {
        // Documents
        {"actNuevo", "Nuevo", "Ctrl+N", I::New, false},
        {"actAbrir", "Abrir", "Ctrl+A;Ctrl+O", I::Open, false},
        {"actGrabar", "Grabar", "Ctrl+G;Ctrl+S", I::Save, false},
        {"tbSaveAs", "Grabar Como", "Ctrl+Shift+S", std::nullopt, false},
        {"tbCompress", "Comprimir hoja de estilos", "", std::nullopt, false},
        {"tbExit", "Salir", "Ctrl+Q", std::nullopt, false},
        // Adding a selector: in the visual editor, and as text on the source page
        {"tbOptsAdd", "Agregar", "", I::AddSelector, false},
        {"tbTag", "Tag HTML", "", std::nullopt, false},
        {"tbClass", "Clase", "", std::nullopt, false},
        {"tbclsID", "ID único", "", std::nullopt, false},
        {"iAdv", "Selector avanzado", "", std::nullopt, false},
        {"tbOptsAdd2", "Agregar", "", I::AddSelector, false},
        {"tbTag2", "Tag HTML", "", std::nullopt, false},
        {"tbCls2", "Clase", "", std::nullopt, false},
        {"tbClsID2", "ID único", "", std::nullopt, false},
        {"tbAdv2", "Selector avanzado", "", std::nullopt, false},
        {"tbiInsert", "Insertar", "", std::nullopt, false},
        {"tbiInsert2", "Insertar", "", std::nullopt, false},
        // Source text
        {"tbCopy", "Copiar", "Ctrl+C", std::nullopt, false},
        {"tbCut", "Cortar", "Ctrl+X", std::nullopt, false},
        {"tbPaste", "Pegar", "Ctrl+V", std::nullopt, false},
        {"tbDelete", "Eliminar", "", std::nullopt, false},
        {"tbAutoSource", "Editar Fuente", "Ctrl+E", I::EditSource, true},
        {"tbAutoHide", "AutoHide", "", I::AutoHide, true},
        // Tools and wizards
        {"tbTemplate", "Crear Plantilla desde HTML", "", I::Template, false},
        {"tbxValid", "Validar Plantilla Online", "", I::Validate, false},
        {"tbBorderWiz", "Asistente de Bordes", "", I::BorderWizard, false},
        {"tbScrollWiz", "Asistente de Barra de scroll", "", I::ScrollWizard, false},
        {"tbFilterWiz", "Asistente de Filtros", "", I::FilterWizard, false},
        {"tbVisualWiz", "Asistente Visual", "", I::VisualWizard, false},
        {"tbTextWiz", "Asistente de estilos de texto", "", I::TextWizard, false},
        {"tbOptions", "Opciones", "", I::Options, false},
        {"tbxPrev", "Navegadores", "", I::Browsers, false},
        // View
        {"tbLayout1", "Esquema 3 Columnas", "", I::Layout1, true},
        {"tbLayout2", "Esquema 2 Columnas y Pie", "", I::Layout2, true},
        {"tbBGen", "Barra General", "", std::nullopt, true},
        {"tbBwiz", "Barra de Asistentes", "", std::nullopt, true},
        {"tbBtools", "Barra de Herramientas", "", std::nullopt, true},
        // Help
        {"tbVelmoraHelp", "Ayuda de Velmora", "F1", I::Help, false},
        {"tbReference", "Referencia CSS", "", I::Reference, false},
        {"tbAbout", "Acerca de Velmora", "", std::nullopt, false},
    };
    return declarations;
}

EditorActions::EditorActions(QObject *owner)
{
    for (const ActionDeclaration &declaration : actionDeclarations()) {
        auto *action = new QAction(QString::fromUtf8(declaration.caption), owner);
        action->setObjectName(QString::fromLatin1(declaration.name));
        action->setCheckable(declaration.checkable);
        QList<QKeySequence> keys;
        for (const QString &key : QString::fromLatin1(declaration.shortcuts).split(u';', Qt::SkipEmptyParts))
            keys << QKeySequence(key);
        action->setShortcuts(keys);
        if (declaration.icon)
            action->setIcon(actionIcon(*declaration.icon));
        m_actions.insert(action->objectName(), action);
    }
}

QAction *EditorActions::operator[](const char *name) const
{
    QAction *action = m_actions.value(QString::fromLatin1(name));
    if (!action)
        std::abort();
    return action;
}

QList<QAction *> EditorActions::all() const { return m_actions.values(); }

} // namespace velmora
