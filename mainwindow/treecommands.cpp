// The main window's commands on the selector tree (adding, renaming and
// removing rules, copying, pasting and clearing a definition, the tree's
// popup menu) and the source page's add commands. What they make of the
// dialog's text is in selectors/selectornames.h; the checks of what may
// stand in the file in core/textchecks.h.

#include "tcsseditor.h"

#include "document/documents.h"
#include "selectortree/selectortreemodel.h"
#include "selectortree/selectortreeview.h"
#include "session/editingsession.h"
#include "sourcepage/csstexteditor.h"

#include "selectors/tfrmadvselector.h"

#include "core/textchecks.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>

namespace velmora {

namespace {

// The Yes/No confirmations of the tree.
bool confirmed(Questions &questions, const char *messageName)
{
    return questions.ask(QLatin1String(messageName), kIconQuestion, kButtonYes, kButtonNo, kButtonHidden) == kResultYes;
}

// What the user is told when a text would break the file.
QString problemText(TextProblem problem)
{
    switch (problem) {
    case TextProblem::StructureCharacter:
        return QStringLiteral("{ } ;");
    case TextProblem::UnclosedComment:
        return QStringLiteral("/*");
    case TextProblem::UnclosedString:
        return QStringLiteral("\" '");
    case TextProblem::UnbalancedBracket:
        return QStringLiteral("[ ] ( )");
    case TextProblem::UnbalancedBrace:
        return QStringLiteral("{ }");
    case TextProblem::None:
        break;
    }
    return QString();
}

} // namespace

int TcssEditor::runDialog(QDialog &dialog) { return m_runDialog ? m_runDialog(dialog) : dialog.exec(); }

std::string TcssEditor::encoded(const QString &text) const { return encodeText(text, m_documents->encoding()); }

std::optional<QString> TcssEditor::askSelector(int mode, const QString &text, TfrmAddItem::NameFilter filter)
{
    if (!m_selectorDialog) {
        m_selectorDialog = std::make_unique<TfrmAddItem>(
            *m_questions, [this](const QString &name) { return m_language.message(name); }, this);
        translateNewWindow(*m_selectorDialog);
        translateNewWindow(*m_selectorDialog->selectorBuilder());
    }
    TfrmAddItem &dialog = *m_selectorDialog;
    dialog.setText(text);
    dialog.prepare(mode, filter);
    if (runDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.text();
}

bool TcssEditor::acceptableSelector(const QString &selector)
{
    const TextProblem problem = selectorProblem(encoded(selector));
    if (problem == TextProblem::None)
        return true;
    m_questions->error(QStringLiteral("InvalidSelector"), selector + QStringLiteral("\n") + problemText(problem));
    return false;
}

bool TcssEditor::acceptableDefinition(const std::string &definition)
{
    const TextProblem problem = definitionProblem(definition);
    if (problem == TextProblem::None)
        return true;
    m_questions->error(QStringLiteral("InvalidDefinition"), problemText(problem));
    return false;
}

void TcssEditor::selectNode(const TSelectorData *node)
{
    const QModelIndex index = m_treeModel->indexOf(node);
    if (!index.isValid())
        return;
    m_tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_tree->scrollTo(index);
}

bool TcssEditor::wizardsUsable() const
{
    const TSelectorData *loaded = m_session->loadedRule();
    return !sourceMode() && loaded && !loaded->Verbatim;
}

// ---------------------------------------------------------------- the tree's commands

void TcssEditor::addSelector(NewSelector command)
{
    const int32_t kind = kindOf(command);
    const std::optional<QString> text = askSelector(dialogModeOf(command), QString());
    if (text && !text->isEmpty()) {
        const QString name = newSelectorName(command, *text);
        if (acceptableSelector(name)) {
            const QModelIndex added = m_treeModel->appendRule(encoded(name), kind);
            m_session->sheetEdited();
            selectNode(m_treeModel->nodeAt(added));
        }
    }
    // The new rule is loaded; after a Cancel the loaded one stays.
    m_tree->expand(m_treeModel->groupIndex(groupIndexOfKind(kind)));
    loadSelectedRule();
}

void TcssEditor::renameSelector()
{
    TSelectorData *node = m_tree->selectedNode();
    if (!node || node->Kind == KindHeader || node->Verbatim)
        return;
    const QString name = decodeText(node->Name, m_documents->encoding());
    const RenamePrompt prompt = renamePrompt(name, node->Kind);
    const std::optional<QString> answer =
        askSelector(prompt.mode, prompt.text,
                    prompt.filtered ? TfrmAddItem::NameFilter::LettersAndDigits : TfrmAddItem::NameFilter::None);
    if (!answer)
        return;
    const std::optional<QString> renamed = renamedSelector(prompt, name, *answer);
    if (!renamed || !acceptableSelector(*renamed))
        return;
    // The group and the kind stay: only the text changes.
    node->rename(encoded(*renamed));
    m_session->sheetEdited();
    m_treeModel->nodeChanged(node);
}

void TcssEditor::removeSelector()
{
    TSelectorData *node = m_tree->selectedNode();
    if (!node || node->Kind == KindHeader)
        return;
    if (!confirmed(*m_questions, node->Verbatim ? "DeleteBlockConfirm" : "DeletObjectConfirm"))
        return;
    // Nothing may go on writing into the rule once it is gone, and no
    // neighbour is loaded in its place.
    if (node == m_session->loadedRule())
        m_session->unload();
    m_treeModel->removeRule(m_treeModel->indexOf(node));
    m_tree->selectionModel()->clearSelection();
    m_session->sheetEdited();
}

void TcssEditor::copyDefinition()
{
    const TSelectorData *node = m_tree->selectedNode();
    if (!node || node->Kind == KindHeader || node->Verbatim)
        return;
    m_copiedDefinition = node->Definition;
    m_copiedEncoding = m_documents->encoding();
}

void TcssEditor::pasteDefinition()
{
    TSelectorData *node = m_tree->selectedNode();
    if (!node || node->Kind == KindHeader || node->Verbatim || m_copiedDefinition.empty())
        return;
    // Copied from a document in another encoding: the same text in this one's.
    const std::string copied = m_copiedEncoding == m_documents->encoding()
                                   ? m_copiedDefinition
                                   : encoded(decodeText(m_copiedDefinition, m_copiedEncoding));
    if (!acceptableDefinition(copied))
        return;
    // The grid lets go of the rule it shows before anything changes, and
    // then shows the selected rule afresh.
    m_session->unload();
    if (node->Definition != copied && (node->Definition.empty() || confirmed(*m_questions, "ReplaceConfirm"))) {
        node->Definition = copied;
        m_session->sheetEdited();
    }
    loadSelectedRule(true);
}

void TcssEditor::clearDefinition()
{
    TSelectorData *node = m_tree->selectedNode();
    if (!node || node->Kind == KindHeader || node->Verbatim)
        return;
    m_session->unload();
    if (confirmed(*m_questions, "ConfirmDeleteDef") && !node->Definition.empty()) {
        node->Definition.clear();
        m_session->sheetEdited();
    }
    loadSelectedRule(true);
}

void TcssEditor::showTreeMenu(const QPoint &pos)
{
    const TSelectorData *node = m_treeModel->nodeAt(m_tree->indexAt(pos));
    if (!node || node->Kind == KindHeader)
        return;
    selectNode(node);
    loadSelectedRule();
    // A block kept as written can only be removed as a whole.
    const bool plain = !node->Verbatim;
    m_actions[Action::RenameSelector]->setEnabled(plain);
    m_actions[Action::CopyDefinition]->setEnabled(plain && !node->Definition.empty());
    m_actions[Action::PasteDefinition]->setEnabled(plain && !m_copiedDefinition.empty());
    m_actions[Action::ClearDefinition]->setEnabled(plain && !node->Definition.empty());
    m_bars.treeMenu->popup(m_tree->viewport()->mapToGlobal(pos));
}

// ---------------------------------------------------------------- the source page's add commands

void TcssEditor::addSelectorAsText(NewSelector command)
{
    const std::optional<QString> text = askSelector(dialogModeOf(command), QString());
    if (!text || text->isEmpty())
        return;
    const QString selector = newSourceSelector(command, *text);
    if (acceptableSelector(selector))
        m_source->insertRule(selector);
}

} // namespace velmora
