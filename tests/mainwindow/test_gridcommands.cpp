// The property grid's commands through the window: editing a value in the
// value editor (double click, Enter), the popup menu with the value
// clipboard, the Delete key, sizing a rule to its background picture, the
// rules that keep what a row does not show, and the read-only grid of a
// block kept as written. Questions are answered by ScriptedQuestions, the
// value editor by queued answers that work its pages as a user does.

#include "tests/mainwindow/editorharness.h"

#include "editors/tfrmeditval.h"
#include "propertygrid/propertygridmodel.h"

#include "core/propertygrid.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeView>

using namespace velmora;
using namespace velmora::editortest;

namespace {

class GridCommands : public EditorWindowTest {
protected:
    // Opens a one-rule sheet and waits for the rule to load.
    TcssEditor &open(const QByteArray &rule)
    {
        freshSettings();
        TcssEditor &window = startWithFile(document(QStringLiteral("sheet.css"), rule));
        m_window->documents().setModified(false);
        return window;
    }

    QTreeView *grid() const { return part<QTreeView>("vst"); }
    PropertyGridModel *gridModel() const { return qobject_cast<PropertyGridModel *>(grid()->model()); }

    QModelIndex rowIndex(const char *name, int column = 0) const
    {
        for (const TPropertyRow &row : m_window->session().rows())
            if (row.PropName == name)
                return gridModel()->indexOf(&row, column);
        ADD_FAILURE() << "no row " << name;
        return {};
    }
    const TPropertyRow *row(const char *name) const { return gridModel()->rowAt(rowIndex(name)); }

    // Makes the row the grid's focused one, as a click does.
    void focusRow(const char *name)
    {
        grid()->setFocus();
        grid()->scrollTo(rowIndex(name)); // opens its group
        grid()->selectionModel()->setCurrentIndex(rowIndex(name),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // Right-clicks the row: its menu, or nothing.
    void rightClick(const char *name)
    {
        const QModelIndex index = rowIndex(name);
        grid()->scrollTo(index);
        emit grid()->customContextMenuRequested(grid()->visualRect(index).center());
    }
    QMenu *gridMenu() const { return part<QMenu>("TBXPopupMenu2"); }

    std::string definition() const
    {
        const TSelectorData *loaded = m_window->session().loadedRule();
        return loaded ? loaded->Definition : std::string("<none>");
    }

    // The next value editor must open on `kind` with `shown`; the user then
    // types `typed` on the page (nothing: OK as shown; a null: Cancel).
    void answerEditor(int kind, const QString &shown, const char *typed, bool ok = true)
    {
        answerDialog([kind, shown, typed, ok](QDialog &dialog) {
            auto *editor = qobject_cast<TfrmEditVal *>(&dialog);
            EXPECT_NE(editor, nullptr);
            if (!editor)
                return int(QDialog::Rejected);
            EXPECT_EQ(editor->editorKind(), kind);
            EXPECT_EQ(editor->incomingValue(), shown);
            if (typed) {
                if (kind == 5) {
                    editor->findChild<QPlainTextEdit *>(QStringLiteral("mmoCont"))
                        ->setPlainText(QString::fromUtf8(typed));
                } else {
                    const char *box = kind == 2 ? "edtTxtColor" : kind == 3 ? "edtUrl" : "edSz";
                    auto *line = editor->findChild<QLineEdit *>(QLatin1String(box));
                    EXPECT_NE(line, nullptr) << box;
                    line->selectAll();
                    QTest::keyClick(line, Qt::Key_Delete);
                    QTest::keyClicks(line, QString::fromUtf8(typed));
                }
            }
            if (ok)
                editor->confirm();
            // What the editor refused stays open until the user cancels.
            if (editor->isVisible())
                editor->reject();
            return editor->result();
        });
    }
};

// ---------------------------------------------------------------- editing

// (declaration, row, what the user does) -> the rule's definition.
TEST_F(GridCommands, EditingKeepsWhatTheRowDoesNotShow)
{
    struct Case {
        const char *rule;
        const char *row;
        int kind;           // the page the editor opens on
        const char *shown;  // the text it is handed
        const char *typed;  // what the user types (null: OK as shown)
        const char *result; // a line the definition then holds (null: unchanged)
    };
    const Case cases[] = {
        {"a {\r\n  color: #fff !important;\r\n}\r\n", "color", 2, "#fff !important", "#000000",
         "color: #000000 !important"},
        {"a {\r\n  width: calc(100% - 2px);\r\n}\r\n", "width", 5, "calc(100% - 2px)", "calc(50% - 1px)",
         "width: calc(50% - 1px)"},
        {"a {\r\n  width: 10px;\r\n}\r\n", "width", 4, "10px", "12", "width: 12px"},
        {"a {\r\n  color: red;\r\n}\r\n", "color", 5, "red", "navy", "color: navy"},
        {"a {\r\n  background: #fff url(a.png);\r\n}\r\n", "background-color", 5, "#fff url(a.png)", "#000 url(a.png)",
         "background: #000 url(a.png)"},
        {"a {\r\n  width: expression(document.body.clientWidth);\r\n}\r\n", "width", 5,
         "expression(document.body.clientWidth)", nullptr, nullptr},
        {"a {\r\n  color: var(--brand) !important;\r\n}\r\n", "color", 5, "var(--brand) !important", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        open(c.rule);
        const std::string before = definition();
        answerEditor(c.kind, QString::fromUtf8(c.shown), c.typed);
        focusRow(c.row);
        emit grid()->doubleClicked(rowIndex(c.row));
        if (c.result) {
            EXPECT_NE(definition().find(c.result), std::string::npos) << definition();
            EXPECT_TRUE(modified());
            EXPECT_NE(memo()->text().toStdString().find(c.result), std::string::npos);
        } else {
            EXPECT_EQ(definition(), before);
            EXPECT_FALSE(modified());
        }
    }
}

TEST_F(GridCommands, CancelAndEnterAndTheFocusComingBack)
{
    open("a {\r\n  width: 10px;\r\n}\r\n");
    const std::string before = definition();
    answerEditor(4, QStringLiteral("10px"), "30", false);
    focusRow("width");
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(definition(), before);
    EXPECT_FALSE(modified());
    EXPECT_TRUE(m_window->focusReturnTimer()->isActive());
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_window->focusWidget() == grid(); }, kGenerousWaitMs));

    // Space edits too; a key released without its press here does nothing.
    answerEditor(4, QStringLiteral("10px"), "30");
    QTest::keyClick(grid(), Qt::Key_Space);
    EXPECT_NE(definition().find("width: 30px"), std::string::npos);
    QTest::keyRelease(grid(), Qt::Key_Return);

    // A group row has nothing to edit.
    grid()->selectionModel()->setCurrentIndex(rowIndex("Visual"), QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(grid(), Qt::Key_Return);
}

TEST_F(GridCommands, ValueThePickerCannotShowIsShownAsWrittenInItalics)
{
    open("a {\r\n  color: red;\r\n  width: 3px;\r\n}\r\n");
    const QModelIndex color = rowIndex("color", 1);
    EXPECT_EQ(color.data().toString(), QStringLiteral("red"));
    EXPECT_TRUE(color.data(Qt::FontRole).value<QFont>().italic());
    EXPECT_EQ(color.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::blue));
    const QModelIndex width = rowIndex("width", 1);
    EXPECT_EQ(width.data().toString(), QStringLiteral("3px"));
    EXPECT_FALSE(width.data(Qt::FontRole).value<QFont>().italic());
}

// ---------------------------------------------------------------- the popup menu and the value clipboard

TEST_F(GridCommands, PopupCommandsWithTheirModifiedFlags)
{
    open("a {\r\n  color: #ff0000;\r\n  width: 10px;\r\n}\r\n");
    const auto enabled = [this](const char *name) { return action(name)->isEnabled(); };

    rightClick("height"); // no value, nothing copied yet
    EXPECT_TRUE(gridMenu()->isVisible());
    EXPECT_EQ(grid()->currentIndex(), rowIndex("height"));
    EXPECT_FALSE(enabled("itmCopyValue"));
    EXPECT_FALSE(enabled("itmCutValue"));
    EXPECT_FALSE(enabled("itmDeleteValue"));
    EXPECT_FALSE(enabled("itmPasteValue")) << "the value clipboard is empty";
    EXPECT_TRUE(enabled("itmEditAsText"));
    gridMenu()->hide();

    rightClick("color");
    EXPECT_TRUE(enabled("itmCopyValue"));
    EXPECT_TRUE(enabled("itmCutValue"));
    EXPECT_TRUE(action("itmHelpAbout")->isVisible());
    EXPECT_EQ(action("itmHelpAbout")->text(), QStringLiteral("Ayuda sobre: color"));
    action("itmCopyValue")->trigger();
    gridMenu()->hide();
    EXPECT_EQ(m_window->valueClipboard(), QStringLiteral("#ff0000"));
    EXPECT_FALSE(modified()) << "copying changes nothing";

    // Ayuda sobre asks for the row's anchor in the reference.
    action("itmHelpAbout")->trigger();
    ASSERT_EQ(m_questions->referenceAnchors().size(), 1);
    EXPECT_EQ(m_questions->referenceAnchors().front().toStdString(), row("color")->Anchor);

    // Pasting the same value changes nothing; another sets the flag.
    rightClick("color");
    action("itmPasteValue")->trigger();
    gridMenu()->hide();
    EXPECT_FALSE(modified());
    rightClick("background-color");
    EXPECT_TRUE(enabled("itmPasteValue"));
    action("itmPasteValue")->trigger();
    gridMenu()->hide();
    EXPECT_TRUE(modified());
    EXPECT_NE(definition().find("background-color: #ff0000"), std::string::npos);

    // Cutting empties the row and the rule.
    m_window->documents().setModified(false);
    rightClick("width");
    action("itmCutValue")->trigger();
    gridMenu()->hide();
    EXPECT_EQ(m_window->valueClipboard(), QStringLiteral("10px"));
    EXPECT_EQ(row("width")->Value, "");
    EXPECT_EQ(definition().find("width"), std::string::npos);
    EXPECT_TRUE(modified());

    // Editar como texto: the text page, whatever the property's own page.
    answerEditor(5, QStringLiteral("#ff0000"), "rgb(0, 0, 255)");
    rightClick("color");
    action("itmEditAsText")->trigger();
    gridMenu()->hide();
    EXPECT_NE(definition().find("color: rgb(0, 0, 255)"), std::string::npos);

    // A value that would break the declaration is refused.
    m_window->documents().setModified(false);
    const std::string before = definition();
    answerEditor(5, QString(), "1px; color: red");
    rightClick("height");
    action("itmEditAsText")->trigger();
    gridMenu()->hide();
    EXPECT_EQ(m_questions->takeErrors().size(), 1);
    EXPECT_EQ(definition(), before);
    EXPECT_FALSE(modified());
}

TEST_F(GridCommands, WizardItemsByGroupAndNameAndGroupRowsOpenNoMenu)
{
    open("a {\r\n  scrollbar-face-color: red;\r\n}\r\n");
    rightClick("scrollbar-face-color");
    EXPECT_TRUE(action("tbScrollItem")->isVisible());
    EXPECT_FALSE(action("tbBorderItem")->isVisible());
    EXPECT_FALSE(action("tnWizTxt3")->isVisible());
    EXPECT_TRUE(action("tbScrollItem")->isEnabled());
    gridMenu()->hide();
    rightClick("letter-spacing");
    EXPECT_TRUE(action("tnWizTxt3")->isVisible());
    EXPECT_FALSE(action("tbScrollItem")->isVisible());
    gridMenu()->hide();

    rightClick("More Visual");
    EXPECT_FALSE(gridMenu()->isVisible());
    EXPECT_EQ(grid()->currentIndex(), rowIndex("More Visual"));
    // Below the last row: nothing selected, no menu.
    grid()->collapseAll();
    emit grid()->customContextMenuRequested(QPoint(5, grid()->viewport()->height() - 2));
    EXPECT_FALSE(gridMenu()->isVisible());
    EXPECT_FALSE(grid()->selectionModel()->hasSelection());
}

// ---------------------------------------------------------------- deleting

TEST_F(GridCommands, DeleteKeyAsksAndRemovesEveryDeclaringLine)
{
    open("a {\r\n  width: 10px;\r\n  color: red;\r\n  width: 20px; /* wide */\r\n}\r\n");
    focusRow("width");
    m_questions->answer(QStringLiteral("ConfirmDeleteValue"), kResultNo);
    QTest::keyClick(grid(), Qt::Key_Delete);
    EXPECT_NE(definition().find("width"), std::string::npos);
    EXPECT_FALSE(modified());

    m_questions->answer(QStringLiteral("ConfirmDeleteValue"), kResultYes);
    focusRow("width");
    QTest::keyClick(grid(), Qt::Key_Delete);
    EXPECT_EQ(definition().find("width"), std::string::npos) << definition();
    EXPECT_NE(definition().find("/* wide */"), std::string::npos) << "its comment stays";
    EXPECT_NE(definition().find("color: red"), std::string::npos);
    EXPECT_EQ(row("width")->Value, "");
    EXPECT_TRUE(modified());
    EXPECT_TRUE(m_window->focusReturnTimer()->isActive());

    // An empty row asks nothing.
    focusRow("height");
    QTest::keyClick(grid(), Qt::Key_Delete);
}

TEST_F(GridCommands, ValueSetThroughAShorthandCannotBeCutOrDeleted)
{
    open("a {\r\n  background: #fff url(a.png);\r\n}\r\n");
    EXPECT_EQ(row("background-color")->Value, "#fff");
    EXPECT_TRUE(
        rowIndex("background-color", 1).data(Qt::ToolTipRole).toString().contains(QStringLiteral("background")));
    rightClick("background-color");
    EXPECT_TRUE(action("itmCopyValue")->isEnabled());
    EXPECT_FALSE(action("itmCutValue")->isEnabled());
    EXPECT_FALSE(action("itmDeleteValue")->isEnabled());
    EXPECT_TRUE(action("itmDeleteValue")->toolTip().contains(QStringLiteral("«background»")));
    gridMenu()->hide();
    const std::string before = definition();
    focusRow("background-color");
    QTest::keyClick(grid(), Qt::Key_Delete); // asks nothing
    m_window->cutValue();
    EXPECT_EQ(definition(), before);
    EXPECT_FALSE(modified());
}

// ---------------------------------------------------------------- read-only

TEST_F(GridCommands, BlockKeptAsWrittenIsReadOnly)
{
    open("@media print {\r\n  p { color: red; }\r\n}\r\n");
    ASSERT_NE(m_window->session().loadedRule(), nullptr);
    ASSERT_TRUE(m_window->session().loadedRule()->Verbatim);
    const std::string raw = m_window->session().loadedRule()->Raw;
    // No editor opens (an unqueued dialog fails the test), nothing changes.
    focusRow("color");
    emit grid()->doubleClicked(rowIndex("color"));
    QTest::keyClick(grid(), Qt::Key_Return);
    QTest::keyClick(grid(), Qt::Key_Delete);
    rightClick("color");
    for (const char *name : {"itmCopyValue", "itmCutValue", "itmPasteValue", "itmDeleteValue", "itmEditAsText"})
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    EXPECT_TRUE(action("itmHelpAbout")->isVisible());
    gridMenu()->hide();
    m_window->pasteValue();
    EXPECT_EQ(m_window->session().loadedRule()->Raw, raw);
    EXPECT_FALSE(modified());
}

// ---------------------------------------------------------------- sizing to the background picture

TEST_F(GridCommands, SizeToImageSizeOnlyAfterAPickedPictureOfAnotherSize)
{
    const QString picture = QDir(m_documentFolder).filePath(QStringLiteral("pic.png"));
    ASSERT_TRUE(QImage(90, 40, QImage::Format_RGB32).save(picture));
    open("a {\r\n  height: 40px;\r\n  width: 90px;\r\n}\r\n");

    // The picture's own size: nothing to ask.
    const auto pick = [this, &picture](int answer) {
        answerDialog([](QDialog &dialog) {
            auto *editor = qobject_cast<TfrmEditVal *>(&dialog);
            editor->findChild<QToolButton *>(QStringLiteral("btnBrowse"))->click();
            editor->confirm();
            return editor->result();
        });
        m_questions->choosePicture(picture);
        if (answer)
            m_questions->answer(QStringLiteral("SizeToImageSize"), answer);
        focusRow("background-image");
        emit grid()->doubleClicked(rowIndex("background-image"));
    };
    pick(0);
    EXPECT_NE(definition().find("background-image: url('pic.png')"), std::string::npos) << definition();
    EXPECT_TRUE(m_questions->questionNames().isEmpty());
    // The picture dialog started in the document's folder.
    ASSERT_FALSE(m_questions->pictureFolders().isEmpty());
    EXPECT_EQ(QDir(m_questions->pictureFolders().front()), QDir(m_documentFolder));

    // Another size: asked; No keeps the size, Yes sets it.
    m_window->session().setPropertyValue("background-image", "");
    m_window->session().setPropertyValue("height", "41px");
    pick(kResultNo);
    EXPECT_NE(definition().find("height: 41px"), std::string::npos);
    m_window->session().setPropertyValue("background-image", "");
    pick(kResultYes);
    EXPECT_NE(definition().find("height: 40px"), std::string::npos) << definition();
    EXPECT_NE(definition().find("width: 90px"), std::string::npos);

    // Typed, not picked: nothing asked.
    m_window->session().setPropertyValue("height", "1px");
    answerEditor(3, QStringLiteral("url('pic.png')"), "url(other.png)");
    focusRow("background-image");
    emit grid()->doubleClicked(rowIndex("background-image"));
    EXPECT_EQ(m_questions->questionNames().size(), 2);
}

// ---------------------------------------------------------------- the filter box

TEST_F(GridCommands, EnterInTheFilterGoesToTheFirstShownProperty)
{
    open("a {\r\n  color: red;\r\n}\r\n");
    auto *filter = part<QLineEdit>("TBXEditItem1");
    filter->setFocus();
    QTest::keyClicks(filter, QStringLiteral("spacing"));
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_TRUE(grid()->hasFocus());
    const TPropertyRow *current = gridModel()->rowAt(grid()->currentIndex());
    ASSERT_NE(current, nullptr);
    EXPECT_NE(current->PropName.find("spacing"), std::string::npos);
}

} // namespace
