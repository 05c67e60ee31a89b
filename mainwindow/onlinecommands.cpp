// The main window's online validation: the document, as a save would write
// it, goes to the validation service named by the settings.

#include "mainwindow/tcsseditor.h"

#include "document/documents.h"

namespace velmora {

TfrmOnline &TcssEditor::onlineCheck()
{
    if (!m_onlineCheck) {
        m_onlineCheck = std::make_unique<TfrmOnline>(
            *m_questions, [this](const QString &name) { return m_language.message(name); }, m_browserWanted, this);
        if (m_runDialog)
            m_onlineCheck->setDialogRunner(m_runDialog);
        translateNewWindow(*m_onlineCheck);
    }
    return *m_onlineCheck;
}

void TcssEditor::validateOnline()
{
    if (!m_actions[Action::Validate]->isEnabled())
        return;
    onlineCheck().validate(m_documents->bytesToSave(), m_settings.value(setting::validator));
}

} // namespace velmora
