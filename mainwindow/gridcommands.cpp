// The main window's commands on the property grid: editing a value in the
// value editor, the value clipboard's copy, cut and paste, deleting a value,
// and the grid's popup menu. Which text the editor gets, on which page, and
// where the result goes is core/propertygrid.h's valueEditFor; the write
// and the rows read again from the rule are the session's.

#include "tcsseditor.h"

#include "document/documents.h"
#include "propertygrid/propertygridmodel.h"
#include "propertygrid/propertygridview.h"
#include "session/editingsession.h"
#include "wizards/filterpage.h"

#include "core/propertygrid.h"
#include "core/textchecks.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTimer>

#include <string>

namespace velmora {

namespace {

// A value set through a shorthand has no line of its own to cut or delete.
bool deletable(const TPropertyRow &row) { return !row.isGroup() && row.isSet() && row.DeclaredBy.empty(); }

// The value of the grid's row as text to copy: the row's own declaration
// whole ("!important" included), or the part a shorthand gives it.
std::string copiedText(const TPropertyRow &row)
{
    return row.DeclaredBy.empty() && !row.Declared.empty() ? row.Declared : row.Value;
}

// The window's focused control lets go of the keyboard, as the grid's
// commands begin (the timer rstorer gives it back to the grid).
void releaseFocus()
{
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
}

} // namespace

TfrmEditVal &TcssEditor::valueEditor()
{
    if (!m_valueEditor) {
        m_valueEditor = std::make_unique<TfrmEditVal>(
            *m_questions, [this](const QString &name) { return m_language.message(name); }, this);
        if (m_runDialog)
            m_valueEditor->setDialogRunner(m_runDialog);
        m_valueEditor->addPage(
            {KindFilter},
            new FilterPage(
                *m_questions, [this](const QString &name) { return m_language.message(name); }, m_browserWanted));
        translateNewWindow(*m_valueEditor);
    }
    return *m_valueEditor;
}

TPropertyRow *TcssEditor::focusedRow() const { return m_gridModel->rowAt(m_grid->currentIndex()); }

void TcssEditor::editValue(bool asText)
{
    releaseFocus();
    const TPropertyRow *row = focusedRow();
    if (!row)
        return;
    // Nothing to edit on a group row, nor in a rule kept as written.
    if (!row->isGroup() && m_session->gridEditable()) {
        TfrmEditVal &editor = valueEditor();
        // The picture dialog starts in the document's folder the first time,
        // and again once the document has a new file; picked pictures are
        // written relative to the document's folder as it is now.
        const QString fileName = m_documents->fileName();
        const QString sheetFolder = fileName.isEmpty() ? QString() : QFileInfo(fileName).absolutePath();
        if (!m_documents->valueEditorFolderArmed()) {
            m_documents->armValueEditorFolder();
            m_pictureStartFolder = sheetFolder.isEmpty() ? m_documents->folder() : sheetFolder;
        }
        editor.setPictureFolders(m_pictureStartFolder, sheetFolder);

        const TextEncoding encoding = m_documents->encoding();
        const ValueEdit edit = valueEditFor(*row, asText);
        const bool background = row->PropName == "background-image";
        editor.setPropertyName(decodeText(edit.property, encoding));
        editor.setReferenceAnchor(decodeText(row->Anchor, encoding));
        const QString incoming = decodeText(edit.value, encoding);
        const QString result = editor.editor(incoming, decodeText(row->ValueList, encoding), edit.kind);
        // An OK without a change changes nothing.
        if (result != incoming && m_session->setPropertyValue(edit.property, encoded(result)) && background &&
            editor.picturePicked())
            offerPictureSize(editor.lastPicturePath());
    }
    m_grid->viewport()->update();
    m_focusReturnTimer->start();
}

void TcssEditor::offerPictureSize(const QString &picture)
{
    QImageReader reader(picture);
    QSize size = reader.size();
    if (!size.isValid())
        size = reader.read().size();
    if (size.isEmpty())
        return;
    const std::string height = std::to_string(size.height()) + "px";
    const std::string width = std::to_string(size.width()) + "px";
    if (m_session->declaredValue("height") == height && m_session->declaredValue("width") == width)
        return;
    if (m_questions->ask(QStringLiteral("SizeToImageSize"), kIconQuestion, kButtonYes, kButtonNo, kButtonCancel) !=
        kResultYes)
        return;
    m_session->setPropertyValue("height", height);
    m_session->setPropertyValue("width", width);
}

void TcssEditor::copyValue()
{
    if (const TPropertyRow *row = focusedRow(); row && !row->isGroup() && row->isSet())
        m_valueClipboard = decodeText(copiedText(*row), m_documents->encoding());
}

void TcssEditor::cutValue()
{
    const TPropertyRow *row = focusedRow();
    if (!row || !deletable(*row) || !m_session->gridEditable())
        return;
    m_valueClipboard = decodeText(copiedText(*row), m_documents->encoding());
    m_session->setPropertyValue(row->PropName, {});
}

void TcssEditor::pasteValue()
{
    const TPropertyRow *row = focusedRow();
    if (!row || row->isGroup() || !m_session->gridEditable() || m_valueClipboard.isEmpty())
        return;
    const std::string value = encoded(m_valueClipboard);
    if (const TextProblem problem = valueProblem(value); problem != TextProblem::None) {
        m_questions->error(QStringLiteral("InvalidValue"), m_valueClipboard);
        return;
    }
    m_session->setPropertyValue(row->PropName, value);
}

void TcssEditor::deleteValue()
{
    const TPropertyRow *row = focusedRow();
    if (row && deletable(*row) && m_session->gridEditable())
        m_session->setPropertyValue(row->PropName, {});
}

void TcssEditor::deleteValueAsked()
{
    releaseFocus();
    const TPropertyRow *row = focusedRow();
    if (row && deletable(*row) && m_session->gridEditable() &&
        m_questions->ask(QStringLiteral("ConfirmDeleteValue"), kIconQuestion, kButtonYes, kButtonNo, kButtonCancel) ==
            kResultYes)
        deleteValue();
    m_focusReturnTimer->start();
}

void TcssEditor::showGridMenu(const QPoint &pos)
{
    QItemSelectionModel *selection = m_grid->selectionModel();
    selection->clearSelection();
    const QModelIndex index = m_grid->indexAt(pos);
    const TPropertyRow *row = m_gridModel->rowAt(index);
    if (!row)
        return;
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // A group leads to its wizard instead of a menu.
    if (row->isGroup()) {
        switch (groupWizard(row->PropName)) {
        case GridWizard::BorderAndBox:
            openBorderWizard();
            break;
        case GridWizard::Scrollbar:
            openScrollWizard();
            break;
        case GridWizard::TextStyle:
            openTextStyleWizard();
            break;
        case GridWizard::Visual:
            openSizer();
            break;
        case GridWizard::None:
            break;
        }
        return;
    }
    enableGridMenu(*row);
    m_bars.gridMenu->popup(m_grid->viewport()->mapToGlobal(pos));
}

void TcssEditor::enableGridMenu(const TPropertyRow &row)
{
    using enum Action;
    const EditorActions &a = m_actions;
    const TextEncoding encoding = m_documents->encoding();
    const bool editable = m_session->gridEditable();
    a[CopyValue]->setEnabled(row.isSet());
    a[CutValue]->setEnabled(editable && deletable(row));
    a[DeleteValue]->setEnabled(editable && deletable(row));
    const QString note = row.DeclaredBy.empty()
                             ? QString()
                             : message(QStringLiteral("ValueFromShorthand")).arg(decodeText(row.DeclaredBy, encoding));
    for (Action removing : {CutValue, DeleteValue})
        a[removing]->setToolTip(note.isEmpty() ? a[removing]->text() : note);
    a[PasteValue]->setEnabled(editable && !m_valueClipboard.isEmpty());
    a[EditAsText]->setEnabled(editable);
    // The wizards' items show where they apply.
    const RowWizards wizards = rowWizards(row);
    a[RowScrollWizard]->setVisible(wizards.scrollbar);
    a[RowBorderWizard]->setVisible(wizards.borderAndBox);
    a[RowTextWizard]->setVisible(wizards.textStyle);
    a[HelpAbout]->setVisible(!row.Anchor.empty());
    a[HelpAbout]->setText(message(QStringLiteral("HelpAbout")) + QStringLiteral(": ") +
                          decodeText(row.PropName, encoding));
    a[HelpAbout]->setData(decodeText(row.Anchor, encoding));
}

void TcssEditor::focusFirstShownProperty()
{
    for (const TPropertyRow &row : m_session->rows()) {
        const QModelIndex index = m_gridModel->indexOf(&row);
        if (!row.isGroup() && index.isValid() && m_grid->visualRect(index).isValid()) {
            m_grid->selectionModel()->setCurrentIndex(index,
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            m_grid->scrollTo(index);
            break;
        }
    }
    m_grid->setFocus();
}

} // namespace velmora
