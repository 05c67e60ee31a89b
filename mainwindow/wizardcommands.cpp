// The main window's wizards: border and box, scrollbar colours, text style.
// Each reads the rule loaded on the visual page; on "Aceptar" the edits it
// kept (only what the user changed) go into that rule in one step.

#include "mainwindow/tcsseditor.h"

#include "mainwindow/previewpane.h"
#include "propertygrid/propertygridmodel.h"
#include "propertygrid/propertygridview.h"
#include "session/editingsession.h"

#include "core/text.h"

#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace velmora {

namespace {

// How long the picture of the host page is waited for.
constexpr int kSnapshotWaitMs = 5000;

} // namespace

void TcssEditor::enableWizards()
{
    using enum Action;
    if (sizerShown())
        return; // the page keeps every command off until it is left
    // All eight wizard commands follow this one test, so none of them stays on while the others
    // are off.
    const bool usable = wizardsUsable();
    for (Action wizard : {BorderWizard, ScrollWizard, TextWizard, VisualWizard, FilterWizard, RowBorderWizard,
                          RowScrollWizard, RowTextWizard})
        m_actions[wizard]->setEnabled(usable);
}

TfrmBorders &TcssEditor::borderWizard()
{
    // The wizard is built on first use and kept in m_borderWizard; later calls return the same
    // window, and its help link and translation are set up only once, at creation.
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
        // The value editor is one shared window, so the property name and reference anchor are set
        // before each run because an earlier caller may have left other ones.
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

TfrmSizer &TcssEditor::sizer()
{
    if (!m_sizer) {
        // Unlike the wizards, the sizer is not a dialog but a page of the main stack: it is
        // parented to m_sizerPage and laid out to fill it with zero margins.
        m_sizer = new TfrmSizer(
            m_settings, [this](const QString &name) { return m_language.message(name); }, m_sizerPage);
        auto *layout = new QVBoxLayout(m_sizerPage);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_sizer);
        m_sizer->setValueEditor([this](const QString &property, const QString &anchor, const QString &value,
                                       const QString &valueList, int kind) {
            TfrmEditVal &editor = valueEditor();
            editor.setPropertyName(property);
            editor.setReferenceAnchor(anchor);
            return editor.editor(value, valueList, kind);
        });
        // An empty start opens the picker in the document's folder; otherwise it opens in the
        // folder of the file already chosen.
        m_sizer->setPicturePicker([this](const QString &start) {
            return m_questions->pictureFileName(start.isEmpty() ? m_documents->folder()
                                                                : QFileInfo(start).absolutePath());
        });
        m_sizer->setValueClipboard(&m_valueClipboard);
        // The page's finished signal brings the window back through leaveSizer.
        connect(m_sizer, &TfrmSizer::finished, this, &TcssEditor::leaveSizer);
        connect(m_sizer, &TfrmSizer::helpWanted, this, [this](const QString &topic) { m_questions->help(topic); });
        connect(m_sizer, &TfrmSizer::referenceWanted, this,
                [this](const QString &anchor) { m_questions->reference(anchor); });
        translateNewWindow(*m_sizer);
    }
    return *m_sizer;
}

// The sizer counts as shown exactly while its page is the current one of m_mainPages.
bool TcssEditor::sizerShown() const { return m_mainPages->currentIndex() == kSizerPage; }

void TcssEditor::openSizer()
{
    // m_sizerStarting blocks a second request while a snapshot is still awaited.
    if (!wizardsUsable() || sizerShown() || m_sizerStarting)
        return;
    // Outside host mode no snapshot is taken, and the sizer opens at once with an empty
    // background.
    if (!m_preview->preview().hostMode()) {
        showSizer(QImage());
        return;
    }
    // The background is the host page without the element: the rule's
    // element is hidden in the preview's copy of the sheet only.
    m_sizerStarting = true;
    const TSelectorData *rule = m_session->loadedRule();
    // For a rule named .box the added line reads .box { visibility: hidden !important; } between
    // CR-LF pairs; !important lets it override any visibility the sheet gives the element.
    const std::string hiding = "\r\n" + std::string(trimmed(rule->Name)) + " { visibility: hidden !important; }\r\n";
    // The source is a function, so the sheet text is read when the preview calls it, and the
    // hiding line is appended to that copy only.
    StylesheetSource hidden{[this, hiding] { return m_session->stylesheetText() + hiding; }, 0};
    // The callback may arrive after the editor is gone; the QPointer turns it into a no-op then.
    const QPointer<TcssEditor> self(this);
    m_preview->snapshotOf(
        std::move(hidden), joinLines(declarationLines(encodeText(m_session->memoText(), m_documents->encoding()))),
        [self, rule](const QImage &picture) {
            if (!self)
                return;
            // The flag is cleared before the check, so even a stale picture lets the next request
            // start a new snapshot.
            self->m_sizerStarting = false;
            // The rule must still be the one asked for.
            if (self->m_session->loadedRule() == rule && self->wizardsUsable())
                self->showSizer(picture);
        },
        kSnapshotWaitMs);
}

void TcssEditor::showSizer(const QImage &background)
{
    TfrmSizer &page = sizer();
    const QString fileName = m_documents->fileName();
    // An unsaved document has no file name, so the background image is resolved against an empty
    // folder.
    const QString sheetFolder = fileName.isEmpty() ? QString() : QFileInfo(fileName).absolutePath();
    const QString declarations = m_session->memoText();
    page.prepare(declarations, backgroundPictureFile(WizardRule(declarations).value(QStringLiteral("background-image")),
                                                     sheetFolder));
    page.setBackground(background);
    // While the page shows, no other command runs: the document and the
    // rule stay the ones the page edits.
    m_disabledForSizer.clear();
    // Only actions enabled now are recorded and switched off, so leaveSizer re-enables exactly
    // these, and commands that were already off stay off.
    for (QAction *action : m_actions.all()) {
        if (action->isEnabled()) {
            m_disabledForSizer << action;
            action->setEnabled(false);
        }
    }
    m_hiddenForSizer.clear();
    // In the same way, only visible toolbars and a visible preview panel are hidden and
    // remembered.
    for (QWidget *part : findChildren<QToolBar *>())
        if (part->isVisible())
            m_hiddenForSizer << part;
    if (m_previewPanel->isVisible())
        m_hiddenForSizer << m_previewPanel;
    for (QWidget *part : m_hiddenForSizer)
        part->hide();
    m_mainPages->setCurrentIndex(kSizerPage);
    // Focus goes to the page's key catcher, so the sizer's keys reach it at once.
    page.keyCatcher()->setFocus();
}

void TcssEditor::leaveSizer()
{
    if (!sizerShown())
        return;
    // std::exchange empties each list while restoring it, so a repeated call finds nothing left to
    // show or enable.
    for (QWidget *part : std::exchange(m_hiddenForSizer, {}))
        part->show();
    for (QAction *action : std::exchange(m_disabledForSizer, {}))
        action->setEnabled(true);
    m_mainPages->setCurrentIndex(sourceMode() ? kSourcePage : kVisualPage);
    // Edits go in only when the page was accepted; either way the preview is refreshed and the
    // wizard commands are re-evaluated, because the restored actions carry their state from before
    // the page opened.
    if (m_sizer->accepted())
        applyWizardEdits(m_sizer->edits());
    m_session->refreshPreview();
    enableWizards();
    m_grid->setFocus();
}

// When a runner is set from outside it replaces the modal exec(); its result is compared with
// QDialog::Accepted just like exec()'s.
int TcssEditor::runWizard(QDialog &wizard) { return m_runDialog ? m_runDialog(wizard) : wizard.exec(); }

void TcssEditor::applyWizardEdits(const WizardEdits &edits)
{
    const TextEncoding encoding = m_documents->encoding();
    std::vector<PropertyEdit> encoded;
    encoded.reserve(size_t(edits.size()));
    // Each property name and value is encoded in the document's own encoding, and all of them go
    // to the session in one applyEdits call.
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
    // The rule text is loaded again on each run, so the wizard starts from the rule as it is now.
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

// The filters are edited on the value editor's filter page: the command
// goes to the grid's "filter" row and opens its editor, as a double click
// on the row would. Nothing opens while the row is hidden.
void TcssEditor::openFilterEditor()
{
    if (!wizardsUsable())
        return;
    // The selection and current row are cleared first, so when no usable filter row is found the
    // grid is left with no current row.
    m_grid->selectionModel()->clearSelection();
    m_grid->setCurrentIndex(QModelIndex());
    PropertyRows *rows = m_gridModel->rows();
    if (!rows)
        return;
    // The first non-group row named filter decides the outcome: if it is hidden or has no valid
    // index, the search ends without opening anything.
    for (const TPropertyRow &row : *rows) {
        if (row.isGroup() || row.PropName != "filter")
            continue;
        const QModelIndex index = m_gridModel->indexOf(&row);
        if (!index.isValid() || m_grid->isRowHidden(index.row(), index.parent()))
            return;
        m_grid->scrollTo(index);
        m_grid->setCurrentIndex(index);
        editValue(false);
        return;
    }
}

void TcssEditor::openTextStyleWizard()
{
    if (!wizardsUsable())
        return;
    TfrmTextStyle &wizard = textStyleWizard();
    // This follows the same flow as the border and scroll wizards: fresh rule text goes in, and
    // edits are applied only on Accepted.
    wizard.setRuleText(m_session->memoText());
    if (runWizard(wizard) == QDialog::Accepted)
        applyWizardEdits(wizard.edits());
}

} // namespace velmora
