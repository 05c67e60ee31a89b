// The main window's wizards: border and box, scrollbar colours, text style.
// Each reads the rule loaded on the visual page; on "Aceptar" the edits it
// kept (only what the user changed) go into that rule in one step.

#include "mainwindow/tcsseditor.h"

#include "propertygrid/propertygridview.h"
#include "session/editingsession.h"

namespace velmora {

void TcssEditor::enableWizards()
{
    using enum Action;
    const bool usable = wizardsUsable();
    for (Action wizard : {BorderWizard, ScrollWizard, TextWizard, RowBorderWizard, RowScrollWizard, RowTextWizard})
        m_actions[wizard]->setEnabled(usable);
}

TfrmBorders &TcssEditor::borderWizard()
{
    if (!m_borderWizard) {
        m_borderWizard = std::make_unique<TfrmBorders>(
            m_browserWanted, [this](const QString &name) { return m_language.message(name); }, this);
        if (m_runDialog)
            m_borderWizard->setDialogRunner(m_runDialog);
        connect(m_borderWizard.get(), &TfrmBorders::helpWanted, this,
                [this](const QString &topic) { m_questions->help(topic); });
        translateNewWindow(*m_borderWizard);
    }
    return *m_borderWizard;
}

TfrmScroll &TcssEditor::scrollWizard()
{
    if (!m_scrollWizard) {
        m_scrollWizard = std::make_unique<TfrmScroll>(this);
        connect(m_scrollWizard.get(), &TfrmScroll::helpWanted, this,
                [this](const QString &topic) { m_questions->help(topic); });
        translateNewWindow(*m_scrollWizard);
    }
    return *m_scrollWizard;
}

TfrmTextStyle &TcssEditor::textStyleWizard()
{
    if (!m_textStyleWizard) {
        m_textStyleWizard = std::make_unique<TfrmTextStyle>(
            m_browserWanted, [this](const QString &name) { return m_language.message(name); }, this);
        m_textStyleWizard->setValueEditor([this](const QString &property, const QString &anchor, const QString &value,
                                                 const QString &valueList, int kind) {
            TfrmEditVal &editor = valueEditor();
            editor.setPropertyName(property);
            editor.setReferenceAnchor(anchor);
            return editor.editor(value, valueList, kind);
        });
        connect(m_textStyleWizard.get(), &TfrmTextStyle::helpWanted, this,
                [this](const QString &topic) { m_questions->help(topic); });
        translateNewWindow(*m_textStyleWizard);
    }
    return *m_textStyleWizard;
}

int TcssEditor::runWizard(QDialog &wizard) { return m_runDialog ? m_runDialog(wizard) : wizard.exec(); }

void TcssEditor::applyWizardEdits(const WizardEdits &edits)
{
    const TextEncoding encoding = m_documents->encoding();
    std::vector<PropertyEdit> encoded;
    encoded.reserve(size_t(edits.size()));
    for (const WizardEdit &edit : edits)
        encoded.push_back({encodeText(edit.property, encoding), encodeText(edit.value, encoding)});
    // Nothing changed: the rule, the modified flag and the preview stay.
    m_session->applyEdits(encoded);
    m_grid->viewport()->update();
}

void TcssEditor::openBorderWizard()
{
    if (!wizardsUsable())
        return;
    TfrmBorders &wizard = borderWizard();
    wizard.setRuleText(m_session->memoText());
    if (runWizard(wizard) == QDialog::Accepted)
        applyWizardEdits(wizard.edits());
}

void TcssEditor::openScrollWizard()
{
    if (!wizardsUsable())
        return;
    TfrmScroll &wizard = scrollWizard();
    wizard.setRuleText(m_session->memoText());
    if (runWizard(wizard) == QDialog::Accepted)
        applyWizardEdits(wizard.edits());
}

void TcssEditor::openTextStyleWizard()
{
    if (!wizardsUsable())
        return;
    TfrmTextStyle &wizard = textStyleWizard();
    wizard.setRuleText(m_session->memoText());
    if (runWizard(wizard) == QDialog::Accepted)
        applyWizardEdits(wizard.edits());
}

} // namespace velmora
