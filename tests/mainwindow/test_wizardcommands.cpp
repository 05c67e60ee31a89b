// The wizards through the window: their commands follow the rule loaded on
// the visual page; the menu, toolbar, grid popup and group rows open them;
// an accepted wizard's edits go into the loaded rule (modified flag, memo,
// grid), and an untouched "Aceptar" leaves every byte of a sheet as it was.
// The wizards are answered by queued answers that work their controls.

#include "tests/mainwindow/editorharness.h"

#include "editors/tfrmeditval.h"
#include "propertygrid/propertygridmodel.h"
#include "wizards/colourbutton.h"
#include "wizards/filterpage.h"
#include "wizards/tfrmborders.h"
#include "wizards/tfrmscroll.h"
#include "wizards/tfrmsizer.h"
#include "wizards/tfrmtextstyle.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDirIterator>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

using namespace velmora;
using namespace velmora::editortest;

namespace {

// Fixture for the wizard tests. Each helper works on the window the harness keeps in m_window, so
// `open` must run before any helper that reads the session, the sheet or the saved file.
class WizardCommands : public EditorWindowTest {
protected:
    TcssEditor &open(const QByteArray &sheet)
    {
        // Fresh settings for each sheet, so nothing a previous case stored carries into the next
        // window.
        freshSettings();
        TcssEditor &window = startWithFile(document(QStringLiteral("sheet.css"), sheet));
        // Clears the flag that loading the file may leave, so a later modified() check reports
        // only what the test itself did.
        m_window->documents().setModified(false);
        return window;
    }

    std::string definition() const
    {
        const TSelectorData *loaded = m_window->session().loadedRule();
        return loaded ? loaded->Definition : std::string("<none>");
    }

    // The next dialog must be the wizard `W`; `act` works it, then "Aceptar"
    // (or "Cancelar") closes it.
    template <class W>
    void answerWizard(std::function<void(W &)> act, bool ok = true)
    {
        // The answer is queued and runs later, when the next dialog shows, after answerWizard has
        // returned; that is why `act` and `ok` are captured by value.
        answerDialog([act, ok](QDialog &dialog) {
            auto *wizard = qobject_cast<W *>(&dialog);
            EXPECT_NE(wizard, nullptr) << dialog.metaObject()->className();
            // A dialog of another type is rejected untouched rather than having controls of the
            // wrong class worked; the expectation above has already recorded the failure.
            if (!wizard)
                return int(QDialog::Rejected);
            if (act)
                act(*wizard);
            const char *button = ok ? "btnOk" : "btnCancel";
            // `template` is needed because `wizard` has the dependent type W*. The click on the
            // named button closes the dialog, and result() then gives the code that button set.
            QTest::mouseClick(wizard->template findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
            return wizard->result();
        });
    }

    // The lookup starts from Panel4, so the tree named "vst" is taken from that panel only.
    QTreeView *grid() const { return part<QWidget>("Panel4")->findChild<QTreeView *>(QStringLiteral("vst")); }
    void rightClickRow(const char *name)
    {
        // Rows are matched by their exact PropName, so "Font && Text" must be written with both
        // ampersands, just as the row stores it.
        auto *model = qobject_cast<PropertyGridModel *>(grid()->model());
        for (const TPropertyRow &row : m_window->session().rows()) {
            if (row.PropName == name) {
                const QModelIndex index = model->indexOf(&row);
                // Scrolls first, because visualRect is empty for a row outside the viewport, and
                // the click point would then miss the row.
                grid()->scrollTo(index);
                // Emits the view's context-menu signal at the row's centre, which is what a right
                // click there would produce.
                emit grid()->customContextMenuRequested(grid()->visualRect(index).center());
                return;
            }
        }
        // A missing row records a failure but does not stop the test.
        ADD_FAILURE() << "no row " << name;
    }

    std::vector<TSelectorData *> plainRules() const
    {
        std::vector<TSelectorData *> nodes;
        // Walks groups 0 to 2 and only their direct children. Verbatim nodes, such as the @media
        // block in the first test, are skipped because they take no wizard.
        for (int group = 0; group < 3; ++group)
            for (const auto &node : m_window->documents().sheet().group(group).Children)
                if (!node->Verbatim)
                    nodes.push_back(node.get());
        return nodes;
    }

    // The sheet as it saves once every rule has been selected.
    QByteArray savedAfterSelectingEveryRule()
    {
        // Loading each rule once before saving gives a baseline. Later comparisons then measure
        // only what the wizards change, not what loading a rule may change.
        for (TSelectorData *node : plainRules())
            m_window->session().load(node);
        return savedBytes();
    }

    // Every rule of the sheet, loaded and accepted untouched in each wizard;
    // returns how many rules.
    int acceptEveryRuleUntouched()
    {
        const std::vector<TSelectorData *> nodes = plainRules();
        for (TSelectorData *node : nodes) {
            m_window->session().load(node);
            EXPECT_TRUE(m_window->wizardsUsable());
            // Three accept answers are queued before the three open calls. Each wizard takes one
            // in the order it opens, and each accepts without touching a control.
            for (int i = 0; i < 3; ++i)
                answerDialog([](QDialog &dialog) {
                    dialog.accept();
                    return int(QDialog::Accepted);
                });
            m_window->openBorderWizard();
            m_window->openScrollWizard();
            m_window->openTextStyleWizard();
        }
        // For kTrickySheet this is 5: the rules a, .b, #c, d and e. The leading comment is not a
        // rule.
        return int(nodes.size());
    }

    // The file the document saves to, saved now.
    QByteArray savedBytes()
    {
        const bool wasModified = modified();
        // The flag is forced on for the save and then put back, so calling savedBytes never
        // changes what modified() later reports.
        m_window->documents().setModified(true);
        EXPECT_TRUE(m_window->documents().save());
        m_window->documents().setModified(wasModified);
        return fileBytes(m_window->documents().fileName());
    }

    std::vector<QAction *> wizardCommands() const
    {
        // The seven wizard commands of the menu, the toolbar and the grid popup; the tests check
        // them all together.
        return {action("tbBorderWiz"),  action("tbScrlWiz"),    action("tbText"),   action("itmFilters"),
                action("tbBorderItem"), action("tbScrollItem"), action("tnWizTxt3")};
    }
};

TEST_F(WizardCommands, FollowThePlainRuleOnTheVisualPage)
{
    // Two nodes at top level: the plain rule h1 and the @media block, which the sheet keeps as
    // written.
    open("h1 {\r\n  color: red;\r\n}\r\n@media print {\r\n  h1 { color: black; }\r\n}\r\n");
    for (QAction *command : wizardCommands())
        EXPECT_TRUE(command->isEnabled()) << command->objectName().toStdString();
    for (const char *button : {"tbBorder2", "tbScroll2", "tbText2", "tbFilter2"})
        EXPECT_TRUE(part<QToolButton>(button)->isEnabled()) << button;

    // In source mode every wizard command is disabled. The second trigger switches back to the
    // visual page before the block check.
    action("tbAutoSource")->trigger();
    for (QAction *command : wizardCommands())
        EXPECT_FALSE(command->isEnabled()) << "source page: " << command->objectName().toStdString();
    action("tbAutoSource")->trigger();

    // A block kept as written takes no wizard.
    TSelectorData *media = nullptr;
    for (const auto &node : m_window->documents().sheet().group(0).Children)
        if (node->Verbatim)
            media = node.get();
    ASSERT_NE(media, nullptr);
    // Loading the verbatim node shows that the commands follow the kind of rule that is loaded,
    // not only the page.
    m_window->session().load(media);
    for (QAction *command : wizardCommands())
        EXPECT_FALSE(command->isEnabled()) << "block: " << command->objectName().toStdString();
    // With nothing loaded, even the border command is off.
    m_window->session().unload();
    EXPECT_FALSE(action("tbBorderWiz")->isEnabled()) << "no rule";
}

TEST_F(WizardCommands, FilterCommandOpensTheValueEditorOnTheFilterRow)
{
    open("h1 {\r\n  color: red;\r\n  filter: alpha(opacity=50) !important;\r\n}\r\n");
    answerDialog([this](QDialog &dialog) {
        auto *editor = qobject_cast<TfrmEditVal *>(&dialog);
        EXPECT_NE(editor, nullptr) << dialog.metaObject()->className();
        if (!editor)
            return int(QDialog::Rejected);
        // The command must first select the filter row in the grid; the editor is then opened on
        // that row's value.
        const TPropertyRow *row = qobject_cast<PropertyGridModel *>(grid()->model())->rowAt(grid()->currentIndex());
        EXPECT_TRUE(row && row->PropName == "filter");
        EXPECT_EQ(editor->editorKind(), int(KindFilter));
        EXPECT_EQ(editor->incomingValue(), "alpha(opacity=50) !important");
        auto *page = qobject_cast<FilterPage *>(editor->page(KindFilter));
        EXPECT_NE(page, nullptr);
        if (!page)
            return int(QDialog::Rejected);
        // Selects the first filter in the chain, finds the "Opacity" parameter by its label, and
        // sets it to 30. The !important suffix must survive: opacity=50 becomes opacity=30 with
        // the rest kept.
        page->selectChainRow(0);
        for (int r = 0; r < page->parameterGrid()->rowCount(); ++r)
            if (page->parameterGrid()->item(r, 0)->text() == "Opacity")
                page->editCell(r);
        page->numberBox()->setValue(30);
        page->acceptEditor();
        QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
        return editor->result();
    });
    part<QToolButton>("tbFilter2")->click();
    EXPECT_NE(definition().find("filter: alpha(opacity=30) !important\r\n"), std::string::npos) << definition();
    EXPECT_TRUE(m_window->documents().isModified());

    // With the row hidden by the property filter, nothing opens (no dialog
    // is answered).
    part<QLineEdit>("TBXEditItem1")->setText(QStringLiteral("color"));
    // The "color" text in the property filter hides the filter row. No answer is queued here, and
    // no row becomes current.
    action("itmFilters")->trigger();
    EXPECT_FALSE(grid()->currentIndex().isValid());
}

TEST_F(WizardCommands, AnAcceptedWizardEditsTheLoadedRule)
{
    open("h1 {\r\n  border-top-width: 1px !important;\r\n  color: var(--Brand);\r\n}\r\n");
    // Replaces the text of the first number box with "3". The expected definition shows 1px
    // becoming 3px with !important kept and the var() line left as written.
    answerWizard<TfrmBorders>([](TfrmBorders &w) {
        w.numberBox(0)->setFocus();
        w.numberBox(0)->selectAll();
        QTest::keyClicks(w.numberBox(0), QStringLiteral("3"));
    });
    action("tbBorderWiz")->trigger();
    EXPECT_EQ(definition(), "border-top-width: 3px !important\r\ncolor: var(--Brand)\r\n");
    EXPECT_TRUE(modified());
    EXPECT_TRUE(memo()->text().contains(QLatin1String("border-top-width: 3px !important")));

    m_window->documents().setModified(false);
    answerWizard<TfrmTextStyle>(
        [](TfrmTextStyle &w) { QTest::mouseClick(w.toggle(TextToggle::Italic), Qt::LeftButton); });
    part<QToolButton>("tbText2")->click();
    EXPECT_EQ(definition(), "border-top-width: 3px !important\r\ncolor: var(--Brand)\r\nfont-style: italic\r\n");
    EXPECT_TRUE(modified());

    m_window->documents().setModified(false);
    answerWizard<TfrmScroll>([](TfrmScroll &w) {
        // Only the expected ending is checked here, so the order of the other scrollbar lines is
        // not fixed by this test.
        w.chooseProperty(5);
        QTest::keyClicks(w.colourText(), QStringLiteral("#102030"));
    });
    part<QToolButton>("tbScroll2")->click();
    EXPECT_TRUE(definition().ends_with("scrollbar-face-color: #102030\r\n")) << definition();
    EXPECT_TRUE(modified());
}

TEST_F(WizardCommands, UntouchedOrCancelledWizardsChangeNothing)
{
    const char *rule = "h1 {\r\n  border-top-color: rgba(0,0,0,.5);\r\n  margin: 0 auto;\r\n"
                       "  font-weight: 300;\r\n  text-align: inherit;\r\n}\r\n";
    open(rule);
    const std::string before = definition();
    // An empty `act` means accept untouched. Four answers are queued in the same order as the four
    // commands below: borders, scroll, text, then borders again.
    answerWizard<TfrmBorders>({});
    answerWizard<TfrmScroll>({});
    answerWizard<TfrmTextStyle>({});
    // Picks red in the border wizard but closes it with "Cancelar", so nothing may reach the rule.
    answerWizard<TfrmBorders>([](TfrmBorders &w) { w.colourButton(0)->pick({QColor(Qt::red), QString()}); }, false);
    for (const char *command : {"tbBorderWiz", "tbScrlWiz", "tbText", "tbBorderWiz"})
        action(command)->trigger();
    EXPECT_EQ(definition(), before);
    EXPECT_FALSE(modified());
}

TEST_F(WizardCommands, GroupRowsAndPopupItemsOpenTheirWizards)
{
    open("h1 {\r\n  color: red;\r\n}\r\n");
    // Each answer is queued before the right click that opens its wizard, and each cancels.
    answerWizard<TfrmBorders>({}, false);
    rightClickRow("Borders");
    answerWizard<TfrmScroll>({}, false);
    rightClickRow("Scrollbars");
    answerWizard<TfrmTextStyle>({}, false);
    rightClickRow("Font && Text");
    // "Visual" opens the sizer page, not a dialog, so no answer is queued for it. The page is
    // closed with its own cancel button.
    rightClickRow("Visual");
    ASSERT_TRUE(m_window->sizerShown());
    QTest::mouseClick(m_window->sizer().cancelButton(), Qt::LeftButton);
    answerWizard<TfrmBorders>({}, false);
    action("tbBorderItem")->trigger();
    answerWizard<TfrmScroll>({}, false);
    action("tbScrollItem")->trigger();
    answerWizard<TfrmTextStyle>({}, false);
    action("tnWizTxt3")->trigger();
    EXPECT_FALSE(modified());
}

// Selecting rules changes nothing they say: their box shorthands are shown
// per side, but saved as written.
TEST_F(WizardCommands, SelectingRulesKeepsTheirText)
{
    // Both rules use box shorthands (two and three values). The saved file must keep them as
    // written, even though selecting a rule shows them per side.
    open("h1 {\r\n  margin: 0.67em 0;\r\n}\r\nfieldset {\r\n  padding: 0.35em 0.75em 0.625em;\r\n}\r\n");
    const QByteArray saved = savedBytes();
    EXPECT_TRUE(saved.contains("margin: 0.67em 0;")) << saved.toStdString();
    // Selecting every rule and saving must give the same bytes as saving without selecting any.
    EXPECT_EQ(savedAfterSelectingEveryRule(), saved);
    EXPECT_TRUE(memo()->text().contains(QLatin1String("padding-top: 0.35em"))) << "shown per side";
    EXPECT_FALSE(modified());

    // Typing in the declarations is an edit: the rule then saves as shown.
    editMemo(QStringLiteral("color: red;"));
    // After typing in the memo, the rule saves as shown (per side plus the new line), so the bytes
    // now differ.
    EXPECT_NE(savedBytes(), saved);
}

// Every rule of a sheet, loaded and accepted untouched in each wizard: the
// sheet saves to the same bytes as before.
const char *const kTrickySheet =
    "/* wizards leave alone what they cannot show */\r\n"
    "a { border-top-color: rgba(0,0,0,.5); border-top-width: var(--w); margin-left: calc(50% - 10px); }\r\n"
    ".b { border-left-color: rgb(100%,0%,0%) !important; color: var(--Brand); margin: 0 auto; }\r\n"
    "#c { color: red; color: var(--c); font: italic 12px/1.5 \"Helvetica Neue\", Arial; }\r\n"
    "d { scrollbar-face-color: #ABC; scrollbar-base-color: ButtonFace; font-weight: 300; }\r\n"
    "e { text-decoration: underline dotted; text-align: -webkit-center; border-bottom-color: #ff000080; }\r\n";

TEST_F(WizardCommands, AcceptingEveryRuleUntouchedKeepsEveryByteOfTheSheet)
{
    open(kTrickySheet);
    const QByteArray saved = savedAfterSelectingEveryRule();
    // Five plain rules, each accepted untouched in the three wizards.
    EXPECT_EQ(acceptEveryRuleUntouched(), 5);
    EXPECT_FALSE(modified());
    // Compared with the baseline taken after selection, so only wizard changes could make this
    // fail.
    EXPECT_EQ(savedBytes(), saved);
}

// The same over real stylesheets, when a folder of them is named by
// VELMORA_WIZARD_SHEETS (tools/wizard-sheets.sh runs it over the framework
// sheets of the benchmarks).
TEST_F(WizardCommands, AcceptingEveryRuleOfRealSheetsKeepsEveryByte)
{
    const QString folder = qEnvironmentVariable("VELMORA_WIZARD_SHEETS");
    // Without the variable the test is skipped, not failed.
    if (folder.isEmpty())
        GTEST_SKIP() << "VELMORA_WIZARD_SHEETS names no folder";
    // No Subdirectories flag is passed, so only .css files directly in the folder are visited.
    QDirIterator files(folder, {QStringLiteral("*.css")}, QDir::Files);
    while (files.hasNext()) {
        const QString path = files.next();
        const QByteArray bytes = fileBytes(path);
        const QString copy = document(QFileInfo(path).fileName(), bytes);
        freshSettings();
        // The previous sheet's window is destroyed before the next file is started.
        m_window.reset();
        startWithFile(copy);
        const QByteArray saved = savedAfterSelectingEveryRule();
        const int rules = acceptEveryRuleUntouched();
        EXPECT_FALSE(modified()) << path.toStdString();
        const QByteArray after = savedBytes();
        const bool same = after == saved;
        EXPECT_TRUE(same) << path.toStdString();
        // A summary line is printed for every file, passing or not, so a run over many sheets
        // shows which ones changed.
        std::printf("%s: %d rules, each accepted untouched in the three wizards: %s\n",
                    qPrintable(QFileInfo(path).fileName()), rules, same ? "no byte changed" : "CHANGED");
    }
}

// ---------------------------------------------------------------- the visual position and size wizard

// A left-button drag of `widget` by `delta`, as the mouse does it, from a
// point `from` inside it.
void drag(QWidget *widget, const QPoint &from, const QPoint &delta)
{
    // Events are sent straight to the widget and handled at once. The global position is mapped
    // from the local point, as a real mouse event carries both.
    const auto send = [widget](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // One move covers the whole delta. During it no button changes, but the left button is held.
    send(QEvent::MouseMove, from + delta, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + delta, Qt::LeftButton, Qt::NoButton);
}

class SizerPage : public WizardCommands {
protected:
    // The sizer is a page inside the window, not a dialog, so it is found by name after the
    // command. The result is null if it is missing, which callers assert against.
    TfrmSizer *openSizer(const QByteArray &rule)
    {
        open(rule);
        action("tbSizer")->trigger();
        EXPECT_TRUE(m_window->sizerShown());
        return m_window->findChild<TfrmSizer *>(QStringLiteral("frmSizer"));
    }
};

TEST_F(SizerPage, MouseAndKeysWriteTheRule)
{
    struct Case {
        const char *rule;
        std::function<void(TfrmSizer *)> act;
        const char *expected; // the definition after "Aceptar" (null: as it was)
    };
    // Each case opens its rule afresh. A null expectation means the definition must be unchanged
    // after "Aceptar".
    const Case cases[] = {
        {"a {\r\n  color: red;\r\n}\r\n", {}, nullptr},
        {"a {\r\n  color: red;\r\n}\r\n", [](TfrmSizer *p) { drag(p->layer(), QPoint(10, 10), QPoint(20, 30)); },
         "color: red\r\nleft: 20px\r\nposition: absolute\r\ntop: 30px\r\n"},
        {"a {\r\n  position: absolute;\r\n  left: 2em;\r\n  top: 10px;\r\n}\r\n",
         [](TfrmSizer *p) {
             // left 2em and top 10px put the layer at x 2, y 10: the number is used as pixels. The
             // 33 by 33 size is the layer's size when neither width nor height is given.
             EXPECT_EQ(p->layer()->geometry(), QRect(2, 10, 33, 33));
             // A 5 pixel move to the right gives 2+5 = 7, and the em unit of the value is kept.
             drag(p->layer(), QPoint(10, 10), QPoint(5, 0));
         },
         "position: absolute\r\nleft: 7em\r\ntop: 10px\r\n"},
        {"a {\r\n  left: 10px !important;\r\n  top: auto;\r\n  position: absolute;\r\n}\r\n",
         [](TfrmSizer *p) { QTest::keyClick(p->keyCatcher(), Qt::Key_Right); },
         "left: 11px !important\r\ntop: 0px\r\nposition: absolute\r\n"},
        {"a {\r\n  color: red;\r\n}\r\n",
         [](TfrmSizer *p) { QTest::keyClick(p->keyCatcher(), Qt::Key_Right, Qt::ShiftModifier); },
         "color: red\r\nleft: 0px\r\nposition: absolute\r\ntop: 0px\r\nwidth: 34px\r\n"},
        {"a {\r\n  width: 50%;\r\n  height: calc(1em + 2px);\r\n}\r\n",
         [](TfrmSizer *p) {
             // width 50% gives 50. The calc() height cannot be shown, so the layer keeps the 33
             // default.
             EXPECT_EQ(p->layer()->size(), QSize(50, 33));
             // The drag starts near the bottom-right corner and resizes: 50+10 = 60 wide and 33+7
             // = 40 high, both written in px.
             drag(p->layer(), QPoint(48, 31), QPoint(10, 7));
         },
         "width: 60px\r\nheight: 40px\r\n"},
        {"a {\r\n  width: auto;\r\n  height: 12.6px;\r\n}\r\n",
         [](TfrmSizer *p) { EXPECT_EQ(p->layer()->size(), QSize(33, 13)); }, nullptr},
        {"a {\r\n  left: 4em;\r\n}\r\n",
         [](TfrmSizer *p) {
             // The grid's popup: the value clipboard, shared with the main grid.
             QTreeWidgetItem *group = p->grid()->topLevelItem(0);
             // Copies row 3's value and pastes it into rows 5 and 1. The expected text lists the
             // two pasted declarations after left, in paste order.
             p->grid()->setCurrentItem(group->child(3));
             p->copyValue();
             p->grid()->setCurrentItem(group->child(5));
             p->pasteValue();
             p->grid()->setCurrentItem(group->child(1));
             p->pasteValue();
         },
         "left: 4em\r\ncolor: 4em\r\ntop: 4em\r\n"},
        {"a {\r\n  width: 20px;\r\n}\r\n",
         [](TfrmSizer *p) {
             // A value edited in the page's grid moves the layer at once.
             QTreeWidgetItem *left = p->grid()->topLevelItem(0)->child(3);
             p->grid()->setCurrentItem(left);
             // The replacement editor checks the kind it is asked for and answers "15px" without
             // showing a dialog.
             p->setValueEditor([](const QString &, const QString &, const QString &, const QString &, int kind) {
                 EXPECT_EQ(kind, 4);
                 return QStringLiteral("15px");
             });
             p->editCurrent();
             // The rule has no position: absolute, so the new left value moves nothing, and the
             // layer stays at x 0.
             EXPECT_EQ(p->layer()->x(), 0) << "left applies with position absolute only";
         },
         "width: 20px\r\nleft: 15px\r\n"},
    };
    // Each case calls openSizer, which resets settings and starts a new window, so no case sees
    // the previous one's edits.
    for (const Case &c : cases) {
        TfrmSizer *page = openSizer(c.rule);
        ASSERT_NE(page, nullptr);
        const std::string before = definition();
        if (c.act)
            c.act(page);
        QTest::mouseClick(page->okButton(), Qt::LeftButton);
        EXPECT_FALSE(m_window->sizerShown());
        EXPECT_EQ(definition(), c.expected ? std::string(c.expected) : before) << c.rule;
        // The modified flag must be set exactly when the definition changed, which covers the two
        // unchanged cases too.
        EXPECT_EQ(modified(), definition() != before) << c.rule;
    }
}

TEST_F(SizerPage, CancelLeavesTheRuleAndBringsTheWindowBack)
{
    TfrmSizer *page = openSizer("a {\r\n  left: 1px;\r\n}\r\n");
    ASSERT_NE(page, nullptr);
    const std::string before = definition();
    // While the sizer shows, the main pages sit on index 2, and the tbxt toolbar and the preview
    // splitter's second pane are hidden; cancel must bring them back.
    EXPECT_EQ(mainPages()->currentIndex(), 2);
    EXPECT_FALSE(toolbar("tbxt")->isVisible());
    EXPECT_FALSE(previewSplitter()->widget(1)->isVisible());
    // A real drag before cancel shows that cancel throws away edits made on the page.
    drag(page->layer(), QPoint(5, 5), QPoint(40, 40));
    QTest::mouseClick(page->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(m_window->sizerShown());
    EXPECT_EQ(definition(), before);
    EXPECT_FALSE(modified());
    EXPECT_TRUE(toolbar("tbxt")->isVisible());
    EXPECT_TRUE(previewSplitter()->widget(1)->isVisible());
    EXPECT_TRUE(action("actAbrir")->isEnabled());
    EXPECT_TRUE(action("tbSizer")->isEnabled());
}

TEST_F(SizerPage, NothingCanSwapTheDocumentUnderneathIt)
{
    TfrmSizer *page = openSizer("a {\r\n  left: 1px;\r\n}\r\n");
    ASSERT_NE(page, nullptr);
    const std::string before = definition();
    const QString file = m_window->documents().fileName();
    // Every command that could replace, save or reshow the document is disabled while the page is
    // open.
    for (const char *command : {"actNuevo", "actAbrir", "actGrabar", "tbAutoSource", "tbSizer", "tbBorderWiz"})
        EXPECT_FALSE(action(command)->isEnabled()) << command;
    // Ctrl+O and Ctrl+N reach no command (no question is asked).
    QTest::keyClick(page->keyCatcher(), Qt::Key_O, Qt::ControlModifier);
    // Ctrl+O goes to the page's key catcher and Ctrl+N to the window. No file choice is queued,
    // and the file name must stay the same.
    QTest::keyClick(m_window.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(m_window->sizerShown());
    EXPECT_EQ(m_window->documents().fileName(), file);
    // Nor does a dropped stylesheet.
    const QString other = document(QStringLiteral("other.css"), "b {\r\n  color: red;\r\n}\r\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(other)});
    // A drop of another stylesheet onto the window must be refused, not just ignored after being
    // accepted.
    QDropEvent drop(QPointF(m_window->rect().center()), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window.get(), &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(m_window->documents().fileName(), file);

    // Closing the window cancels the page first.
    drag(page->layer(), QPoint(5, 5), QPoint(40, 40));
    // close() still succeeds; the page is cancelled first, so the drag above leaves the rule and
    // the modified flag unchanged.
    EXPECT_TRUE(m_window->close());
    EXPECT_FALSE(m_window->sizerShown());
    EXPECT_EQ(definition(), before);
    EXPECT_FALSE(modified());
}

TEST_F(SizerPage, TheHostPageIsPicturedWithTheElementHiddenInThePreviewOnly)
{
    const QString sheet = document(QStringLiteral("site.css"), ".box {\r\n  left: 1px;\r\n}\r\n");
    const QString page = document(QStringLiteral("index.html"),
                                  "<html><head><title>t</title></head><body><div class=box>x</div></body></html>");
    freshSettings();
    startWithFile(sheet);
    // Switches the preview to the chosen HTML page; hostMode() confirms the page is shown before
    // the sizer opens.
    m_questions->chooseHtmlPage(page);
    action("btnHTML")->trigger();
    previewPage();
    ASSERT_TRUE(m_window->previewPane().preview().hostMode());

    const std::string before = definition();
    action("tbSizer")->trigger();
    EXPECT_TRUE(m_window->sizerShown());
    const QString css = QDir(m_documentFolder).filePath(QStringLiteral("~tmp.css"));
    // For the picture, the temporary stylesheet hides elements matching the loaded rule's
    // selector. The document itself is left as it was.
    EXPECT_TRUE(fileBytes(css).contains(".box { visibility: hidden !important; }")) << fileBytes(css).toStdString();
    EXPECT_EQ(definition(), before) << "the document is never edited for the picture";
    // The preview's own page follows at once.
    previewPage();
    // A new preview rewrites ~tmp.css without the hiding rule.
    EXPECT_FALSE(fileBytes(css).contains("visibility")) << fileBytes(css).toStdString();
    // No bitmap may be left behind in either folder.
    for (const char *leftover : {"~preview.bmp", "~tmp.bmp"}) {
        EXPECT_FALSE(QFileInfo::exists(QDir(m_documentFolder).filePath(QLatin1String(leftover)))) << leftover;
        EXPECT_FALSE(QFileInfo::exists(QDir(m_programFolder).filePath(QLatin1String(leftover)))) << leftover;
    }
    auto *sizer = m_window->findChild<TfrmSizer *>(QStringLiteral("frmSizer"));
    QTest::mouseClick(sizer->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(modified());
}

TEST_F(SizerPage, TheRulesPictureSitsInTheLayer)
{
    // A 40 by 20 picture saved next to the sheet, where the rule's relative url points.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(QDir(m_documentFolder).filePath(QStringLiteral("pic.png"))));
    TfrmSizer *page = openSizer("a {\r\n  background-image: url(\"pic.png\");\r\n}\r\n");
    ASSERT_NE(page, nullptr);
    // Both the picture and the layer's marks must be visible within the page, and the picture
    // keeps its 40 by 20 size.
    EXPECT_TRUE(page->layer()->picture()->isVisibleTo(page));
    EXPECT_EQ(page->layer()->picture()->size(), QSize(40, 20));
    EXPECT_TRUE(page->layer()->marks()->isVisibleTo(page));
    QTest::mouseClick(page->cancelButton(), Qt::LeftButton);

    // A data: URL gives no picture, and the picture widget stays hidden.
    page = openSizer("a {\r\n  background-image: url(data:image/png;base64,AAAA);\r\n}\r\n");
    EXPECT_FALSE(page->layer()->picture()->isVisibleTo(page));
    QTest::mouseClick(page->cancelButton(), Qt::LeftButton);
}

} // namespace
