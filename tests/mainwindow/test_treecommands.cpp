// The selector tree's commands through the window: adding rules through the
// new selector dialog, renaming, removing, copying, pasting and clearing a
// definition, the popup menu and the keys; and the source page's add
// commands, its popup menu and its round trip back into the tree. Every
// question is answered by ScriptedQuestions and every new selector dialog by
// a queued answer.

#include "tests/mainwindow/editorharness.h"

#include "selectors/tfrmadditem.h"

#include "core/writer.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QPushButton>

#include <optional>

using namespace velmora;
using namespace velmora::editortest;

namespace {

// One rule of each sort the rename rules tell apart, and a block kept as
// written.
const char *kTreeSheet = "h1 {\r\n  color: #ff0000;\r\n}\r\n"
                         "a:hover {\r\n  color: blue;\r\n}\r\n"
                         ".main-nav {\r\n  margin: 0;\r\n}\r\n"
                         "* {\r\n  padding: 0;\r\n}\r\n"
                         "a[title=\"x, y\"] {\r\n  color: red;\r\n}\r\n"
                         "h1, h2 {\r\n  font-weight: bold;\r\n}\r\n"
                         "#a#b {\r\n  top: 0;\r\n}\r\n"
                         "#top {\r\n}\r\n"
                         "@media print {\r\n  p { color: red; }\r\n}\r\n";

// Drives the selector tree and the source page through the editor window's actions, and checks the
// document behind them. It checks which group a new rule is filed in and how it is written, what
// the rename dialog shows for each kind of selector, when removing, pasting or clearing asks
// first, and what each answer leaves behind. It also checks that text typed on the source page
// survives the way back to the tree. TreeCommands opens each window on fresh settings, finds rules
// by trimmed name, and queues a scripted answer for the next new selector dialog before the action
// that opens it. SourcePageCommands adds the switch to the source page, and table-driven tests
// open a new window per case and reset it at the end.
constexpr int kTags = 0;
// Tree groups 0, 1 and 2. The rename check computes kTags + (Kind - 1), so Kind 1 maps to tags, 2
// to classes and 3 to ids.
constexpr int kClasses = 1;
constexpr int kIds = 2;

// How a queued answer treats the new selector dialog.
struct DialogAnswer {
    // Confirm is the default, so an empty answer {} confirms the dialog with the text as shown.
    enum { Cancel, Confirm } action = Confirm;
    std::optional<QString> typed; // replaces the box's text; nothing: confirmed as shown
};

class TreeCommands : public EditorWindowTest {
protected:
    // Each window starts on settings of its own (the page shown is stored).
    TcssEditor &open(const char *sheet = kTreeSheet)
    {
        // The settings are replaced before startWithFile, so the new window reads them when it
        // starts instead of whatever the previous case stored.
        freshSettings();
        return startWithFile(document(QStringLiteral("sheet.css"), sheet));
    }

    TSelectorData *ruleNamed(const QString &name) const
    {
        // Nodes are searched in tree order and compared by their trimmed UTF-8 name, so the first
        // match wins. A miss adds a non-fatal failure and returns null.
        for (TSelectorData *node : m_window->documents().sheet().nodesInTreeOrder()) {
            if (QString::fromUtf8(node->Name).trimmed() == name)
                return node;
        }
        ADD_FAILURE() << "no rule " << name.toStdString();
        return nullptr;
    }

    QAbstractItemView *tree() const { return part<QAbstractItemView>("VirtualDrawTree1"); }

    // Selects the rule as a click does, without loading it.
    void select(const QString &name) { m_window->selectNode(ruleNamed(name)); }
    // Selects and loads it, as a click does.
    void load(const QString &name)
    {
        select(name);
        m_window->loadSelectedRule();
        // An ASSERT inside a void helper returns only from the helper, so the calling test carries
        // on after a failed load.
        ASSERT_EQ(m_window->session().loadedRule(), ruleNamed(name));
    }

    // The next new selector dialog must come in `mode` showing `shown`; it
    // is answered as `answer` says: cancelled, or confirmed with the typed
    // text (typed into the page's box as the user does) or as shown.
    void answerSelector(int mode, const QString &shown, DialogAnswer answer)
    {
        // mode, shown and answer are captured by value because the lambda runs later, when the
        // action opens the dialog.
        answerDialog([mode, shown, answer](QDialog &dialog) {
            auto *add = qobject_cast<TfrmAddItem *>(&dialog);
            EXPECT_NE(add, nullptr);
            if (!add)
                return int(QDialog::Rejected);
            EXPECT_EQ(add->mode(), mode);
            // Mode and shown text are checked before any answer is given. A dialog of another type
            // is rejected at once, so the checks never go through a null pointer.
            EXPECT_EQ(add->text(), shown);
            if (answer.action == DialogAnswer::Cancel) {
                add->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
                return add->result();
            }
            if (answer.typed) {
                // Advanced mode sets the text directly, as the page's parts would build it. The
                // tag and name pages are cleared and typed into key by key, so whatever those
                // boxes do with typed keys applies to the answer.
                if (mode == kModeAdvanced) {
                    add->setText(*answer.typed); // what the parts make
                } else {
                    QLineEdit *box = mode == kModeTag ? add->tagBox()->lineEdit() : add->nameBox();
                    box->selectAll();
                    QTest::keyClick(box, Qt::Key_Delete);
                    QTest::keyClicks(box, *answer.typed);
                }
            }
            // Confirming clicks btnOk, so the dialog's own accept handling decides the result that
            // is returned.
            add->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
            return add->result();
        });
    }

    // The stylesheet text the document would be saved as.
    QString sheetText() const { return QString::fromUtf8(getCss(m_window->documents().sheet())); }
};

// ---------------------------------------------------------------- adding

TEST_F(TreeCommands, AddCommandsFileTheNewRuleAndLoadIt)
{
    // Each case gives the action, the dialog mode it must open, the answer, the group the rule
    // must land in, and the name it gets. Tag names come out upper-cased (p becomes P), and class
    // and id commands add the . or # themselves, so a typed .box comes out as .box. Advanced
    // selectors are filed under tags exactly as typed.
    const struct {
        const char *action;
        int mode;
        DialogAnswer answer;
        int group;
        const char *added; // nullptr: nothing added
    } cases[] = {
        {"tbTag", kModeTag, {DialogAnswer::Confirm, "p"}, kTags, "P"},
        {"tbClass", kModeName, {DialogAnswer::Confirm, "nav"}, kClasses, ".nav"},
        {"tbClass", kModeName, {DialogAnswer::Confirm, ".box"}, kClasses, ".box"}, // the name page keeps letters
        {"tbclsID", kModeName, {DialogAnswer::Confirm, "top2"}, kIds, "#top2"},
        {"iAdv", kModeAdvanced, {DialogAnswer::Confirm, "ul > li"}, kTags, "ul > li"},
        {"iAdv", kModeAdvanced, {DialogAnswer::Confirm, ".a .b"}, kTags, ".a .b"},
        {"tbTag", kModeTag, {DialogAnswer::Cancel, {}}, kTags, nullptr},
        {"tbClass", kModeName, {DialogAnswer::Confirm, "--"}, kClasses, nullptr}, // no letter: nothing
        {"iAdv", kModeAdvanced, {DialogAnswer::Confirm, ""}, kTags, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + (c.answer.typed ? c.answer.typed->toStdString() : "cancel"));
        open();
        // The group's names before the command, so an added rule must appear at the group's end:
        // before plus added.
        const QStringList before = treeNames(treeModel(), c.group);
        const TSelectorData *loadedBefore = m_window->session().loadedRule();
        // Every add command opens the dialog with an empty text.
        answerSelector(c.mode, QString(), c.answer);
        action(c.action)->trigger();
        if (c.added) {
            EXPECT_EQ(treeNames(treeModel(), c.group), before + QStringList{c.added});
            ASSERT_NE(m_window->session().loadedRule(), nullptr);
            EXPECT_EQ(QString::fromUtf8(m_window->session().loadedRule()->Name), c.added);
            EXPECT_TRUE(m_window->session().loadedRule()->Definition.empty());
            EXPECT_TRUE(modified());
            // A new rule is written as its name, then CRLF, then the opening brace.
            EXPECT_TRUE(sheetText().contains(QString::fromLatin1(c.added) + QStringLiteral("\r\n{")));
        } else {
            EXPECT_EQ(treeNames(treeModel(), c.group), before);
            EXPECT_EQ(m_window->session().loadedRule(), loadedBefore); // the loaded rule stays
            EXPECT_FALSE(modified());
        }
        // Each case gets its own window, and with open() its own settings.
        m_window.reset();
    }
}

TEST_F(TreeCommands, SelectorThatWouldBreakTheFileIsRefused)
{
    open();
    // Each text would break the written file: a brace, a semicolon, an unclosed quote and an
    // unclosed comment. Each must be refused with exactly one error and add nothing.
    for (const char *typed : {"a{b", "p;", "a[title=\"x]", "a /* b"}) {
        SCOPED_TRACE(typed);
        answerSelector(kModeAdvanced, QString(), {DialogAnswer::Confirm, QString::fromLatin1(typed)});
        action("iAdv")->trigger();
        EXPECT_EQ(m_questions->takeErrors().size(), 1);
    }
    // Six tag-group rules, as in the sheet: h1, a:hover, *, the attribute rule, h1, h2 and @media
    // print.
    EXPECT_EQ(treeNames(treeModel(), kTags).size(), 6);
    EXPECT_FALSE(modified());

    // A rename to such a text keeps the old one.
    select(QStringLiteral("h1, h2"));
    // A brace in a renamed selector is refused the same way. The rule keeps its old name and the
    // document stays unmodified.
    answerSelector(kModeAdvanced, QStringLiteral("h1, h2"), {DialogAnswer::Confirm, QStringLiteral("h1 { h2")});
    action("itmRename")->trigger();
    EXPECT_EQ(m_questions->takeErrors().size(), 1);
    EXPECT_NE(ruleNamed(QStringLiteral("h1, h2")), nullptr);
    EXPECT_FALSE(modified());
}

// ---------------------------------------------------------------- renaming

TEST_F(TreeCommands, RenameOffersEachSelectorWithoutLosingWhatIsNotALetter)
{
    // The page and text the rename dialog shows depend on the selector. A plain tag opens the tag
    // page. A class or id opens the name page with only the leading . or # removed, so #a#b shows
    // a#b. Names with a comma or an attribute open the advanced page. Confirming what is shown, or
    // an empty text, changes nothing and leaves the document unmodified, while a typed name is
    // kept as typed apart from the tag page's upper case.
    const struct {
        const char *name;
        int mode;
        const char *shown;
        DialogAnswer answer;
        const char *renamed; // nullptr: unchanged, and the document too
    } cases[] = {
        {"a:hover", kModeName, "a:hover", {}, nullptr},
        {".main-nav", kModeName, "main-nav", {DialogAnswer::Confirm, "main-nav2"}, ".main-nav2"},
        {"*", kModeName, "*", {}, nullptr},
        {"a[title=\"x, y\"]", kModeAdvanced, "a[title=\"x, y\"]", {}, nullptr},
        {"h1, h2", kModeAdvanced, "h1, h2", {}, nullptr},
        {"h1, h2", kModeAdvanced, "h1, h2", {DialogAnswer::Confirm, "h1 , h3"}, "h1 , h3"},
        {"h1", kModeTag, "h1", {DialogAnswer::Confirm, "h2"}, "H2"},
        {"#a#b", kModeName, "a#b", {}, nullptr},
        {"#top", kModeName, "top", {DialogAnswer::Confirm, "bottom"}, "#bottom"},
        {".main-nav", kModeName, "main-nav", {DialogAnswer::Confirm, ""}, nullptr}, // empty: a Cancel
        {".main-nav", kModeName, "main-nav", {DialogAnswer::Cancel, {}}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        open();
        load(QString::fromLatin1(c.name));
        TSelectorData *node = ruleNamed(QString::fromLatin1(c.name));
        // Name and definition are copied first, so the checks can tell a change from none. The
        // definition must never change, whatever the answer.
        const std::string nameBefore = node->Name;
        const std::string definitionBefore = node->Definition;
        answerSelector(c.mode, QString::fromLatin1(c.shown), c.answer);
        action("itmRename")->trigger();
        if (c.renamed) {
            EXPECT_EQ(QString::fromUtf8(node->Name), c.renamed);
            EXPECT_TRUE(modified());
            // Kind - 1 picks the group of the rule's kind, so the new name must be listed in the
            // group the rule belongs to.
            EXPECT_TRUE(treeNames(treeModel(), kTags + (node->Kind - 1)).contains(c.renamed));
        } else {
            EXPECT_EQ(node->Name, nameBefore);
            EXPECT_FALSE(modified());
        }
        EXPECT_EQ(node->Definition, definitionBefore);
        // The renamed or unchanged rule stays the loaded one.
        EXPECT_EQ(m_window->session().loadedRule(), node);
        m_window.reset();
    }
}

TEST_F(TreeCommands, CtrlEnterRenamesOnARuleOnly)
{
    open();
    select(QStringLiteral("#top"));
    // The Cancel answer is queued first. Ctrl+Return on a rule must open the dialog in name mode
    // showing top.
    answerSelector(kModeName, QStringLiteral("top"), {DialogAnswer::Cancel, {}});
    QTest::keyClick(tree(), Qt::Key_Return, Qt::ControlModifier);

    // On a group header it does nothing.
    tree()->selectionModel()->setCurrentIndex(treeModel()->groupIndex(kClasses), QItemSelectionModel::ClearAndSelect);
    // No answer is queued for this second press on the classes header.
    QTest::keyClick(tree(), Qt::Key_Return, Qt::ControlModifier);
}

// ---------------------------------------------------------------- removing

TEST_F(TreeCommands, RemoveAsksAndRemovingTheLoadedRuleUnloadsIt)
{
    // kResultCancel stands for the question being closed without a choice. Only Yes removes the
    // rule.
    for (int answer : {kResultNo, kResultCancel, kResultYes}) {
        SCOPED_TRACE(answer);
        open();
        load(QStringLiteral("a:hover"));
        m_questions->answer(QStringLiteral("DeletObjectConfirm"), answer);
        action("tbRemoveItem")->trigger();
        // Whatever the answer, the question must offer Yes and No.
        ASSERT_TRUE(ScriptedQuestions::offersYesNo(m_questions->questions().back()));
        if (answer != kResultYes) { // No, or the question closed
            EXPECT_TRUE(treeNames(treeModel(), kTags).contains("a:hover"));
            EXPECT_NE(m_window->session().loadedRule(), nullptr);
            EXPECT_FALSE(modified());
        } else {
            EXPECT_FALSE(treeNames(treeModel(), kTags).contains("a:hover"));
            // Nothing loaded, no neighbour loaded in its place.
            EXPECT_EQ(m_window->session().loadedRule(), nullptr);
            // Removing the loaded rule also empties the rows and the memo, and leaves the memo
            // read-only, so no edit can reach the removed node.
            EXPECT_TRUE(m_window->session().rows().empty());
            EXPECT_TRUE(memo()->text().isEmpty());
            EXPECT_TRUE(memo()->isReadOnly());
            EXPECT_TRUE(modified());
            EXPECT_FALSE(sheetText().contains(QStringLiteral("a:hover")));
            // The events of the loop find nothing to load.
            QCoreApplication::processEvents();
            EXPECT_EQ(m_window->session().loadedRule(), nullptr);
        }
        m_window.reset();
    }
}

TEST_F(TreeCommands, RemovingARuleThatIsNotLoadedKeepsTheLoadedOne)
{
    open();
    load(QStringLiteral("h1"));
    select(QStringLiteral("#top"));
    m_questions->answer(QStringLiteral("DeletObjectConfirm"), kResultYes);
    action("tbRemoveItem")->trigger();
    // Removing #top leaves #a#b alone in the ids group.
    EXPECT_EQ(treeNames(treeModel(), kIds), QStringList{"#a#b"});
    EXPECT_EQ(m_window->session().loadedRule(), ruleNamed(QStringLiteral("h1")));
    // Typing into the memo after the removal must still reach h1, the rule that stayed loaded.
    typeAtEnd(memo(), QStringLiteral("top: 1px;"));
    EXPECT_NE(ruleNamed(QStringLiteral("h1"))->Definition.find("top: 1px"), std::string::npos);
}

TEST_F(TreeCommands, BlockKeptAsWrittenIsReadOnlyAndRemovedWhole)
{
    open();
    // @media print is kept as written. Its whole text, inner rule included, is shown read-only,
    // and the wizards are off for it.
    load(QStringLiteral("@media print"));
    EXPECT_TRUE(memo()->isReadOnly());
    EXPECT_TRUE(memo()->text().contains(QStringLiteral("p { color: red; }"))) << memo()->text().toStdString();
    EXPECT_FALSE(m_window->wizardsUsable());
    // Rename, copy, paste and clear leave it alone: no dialog, no question.
    for (const char *command : {"itmRename", "tbCopyDef", "tbPasteDef", "tbClearDef"})
        action(command)->trigger();
    // Nothing was copied from the block, so the copy command left the copied definition empty.
    EXPECT_TRUE(m_window->copiedDefinition().empty());
    EXPECT_FALSE(modified());

    // A block is removed under its own question key, DeleteBlockConfirm, and goes whole, inner
    // rule included.
    m_questions->answer(QStringLiteral("DeleteBlockConfirm"), kResultYes);
    action("tbRemoveItem")->trigger();
    EXPECT_FALSE(sheetText().contains(QStringLiteral("@media")));
    EXPECT_FALSE(sheetText().contains(QStringLiteral("p { color")));
    EXPECT_EQ(m_window->session().loadedRule(), nullptr);
}

// ---------------------------------------------------------------- definitions

TEST_F(TreeCommands, CopyAndPasteADefinition)
{
    // An empty target takes the paste without a question. A target with a definition asks
    // ReplaceConfirm, and only Yes replaces it.
    const struct {
        const char *target;
        std::optional<int> answer; // the ReplaceConfirm answer; nothing: not asked
        bool replaced;
    } cases[] = {
        {"#top", std::nullopt, true}, // an empty rule takes it without a question
        {"a:hover", kResultYes, true},
        {"a:hover", kResultNo, false},
        {"a:hover", kResultCancel, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target);
        open();
        load(QStringLiteral("h1"));
        // Copy takes h1's definition exactly as stored in the node.
        action("tbCopyDef")->trigger();
        const std::string copied = ruleNamed(QStringLiteral("h1"))->Definition;
        EXPECT_EQ(m_window->copiedDefinition(), copied);

        TSelectorData *target = ruleNamed(QString::fromLatin1(c.target));
        load(QString::fromLatin1(c.target));
        const std::string before = target->Definition;
        // No answer is queued for the empty target, since no question may be asked there.
        if (c.answer)
            m_questions->answer(QStringLiteral("ReplaceConfirm"), *c.answer);
        action("tbPasteDef")->trigger();
        EXPECT_EQ(target->Definition, c.replaced ? copied : before);
        EXPECT_EQ(modified(), c.replaced);
        // Either way the rule is shown afresh.
        EXPECT_EQ(m_window->session().loadedRule(), target);
        // #ff0000 appears only in h1's definition, so the memo shows it only when the paste
        // replaced the target.
        EXPECT_EQ(memo()->text().contains(QStringLiteral("#ff0000")), c.replaced);
        m_window.reset();
    }
}

TEST_F(TreeCommands, PasteGoesToTheSelectedRuleAndShowsIt)
{
    open();
    load(QStringLiteral("h1"));
    action("tbCopyDef")->trigger();
    // Arrowed to another rule without loading it: the paste is for the
    // selected rule, which is then loaded; the loaded one is untouched.
    select(QStringLiteral("#top"));
    action("tbPasteDef")->trigger();
    // #top now holds h1's definition, and h1 itself is unchanged.
    EXPECT_EQ(ruleNamed(QStringLiteral("#top"))->Definition, ruleNamed(QStringLiteral("h1"))->Definition);
    EXPECT_EQ(m_window->session().loadedRule(), ruleNamed(QStringLiteral("#top")));
}

TEST_F(TreeCommands, UnbalancedDefinitionIsNotPasted)
{
    open();
    TSelectorData *source = ruleNamed(QStringLiteral("h1"));
    // The definition is set directly to a closing brace with no opening one. Copy takes it as it
    // is, and paste turns it down with one error, leaving #top empty and the document unmodified.
    source->Definition = "color: red; }\r\n";
    select(QStringLiteral("h1"));
    action("tbCopyDef")->trigger();
    load(QStringLiteral("#top"));
    action("tbPasteDef")->trigger();
    EXPECT_EQ(m_questions->takeErrors().size(), 1);
    EXPECT_TRUE(ruleNamed(QStringLiteral("#top"))->Definition.empty());
    EXPECT_FALSE(modified());
}

TEST_F(TreeCommands, ClearDefinitionAsks)
{
    // Only Yes clears the definition. The rule stays loaded either way, and the memo empties only
    // with the definition.
    for (int answer : {kResultNo, kResultCancel, kResultYes}) {
        SCOPED_TRACE(answer);
        open();
        load(QStringLiteral("a:hover"));
        TSelectorData *node = ruleNamed(QStringLiteral("a:hover"));
        const std::string before = node->Definition;
        m_questions->answer(QStringLiteral("ConfirmDeleteDef"), answer);
        action("tbClearDef")->trigger();
        EXPECT_EQ(node->Definition, answer == kResultYes ? std::string() : before);
        EXPECT_EQ(modified(), answer == kResultYes);
        EXPECT_EQ(m_window->session().loadedRule(), node);
        EXPECT_EQ(memo()->text().isEmpty(), answer == kResultYes);
        m_window.reset();
    }
}

// ---------------------------------------------------------------- popup menu and focus of edits

TEST_F(TreeCommands, PopupMenuLoadsTheRuleAndEnablesWhatApplies)
{
    open();
    QMenu *menu = part<QMenu>("tbxRename");
    // Right clicks are simulated by emitting the tree's context menu signal at the centre of the
    // rule's row.
    const auto rightClick = [this](const QString &name) {
        const QRect row = tree()->visualRect(treeModel()->indexOf(ruleNamed(name)));
        emit tree()->customContextMenuRequested(row.center());
    };
    const auto enabled = [this](const char *name) { return action(name)->isEnabled(); };

    rightClick(QStringLiteral("#top")); // an empty rule, nothing copied yet
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(m_window->session().loadedRule(), ruleNamed(QStringLiteral("#top")));
    EXPECT_TRUE(enabled("itmRename"));
    // Copy and clear need a definition, and paste needs a copied one, so all three are off on an
    // empty rule before any copy. Rename and remove are on for a plain rule.
    EXPECT_FALSE(enabled("tbCopyDef"));
    EXPECT_FALSE(enabled("tbPasteDef"));
    EXPECT_FALSE(enabled("tbClearDef"));
    EXPECT_TRUE(enabled("tbRemoveItem"));
    menu->hide();

    rightClick(QStringLiteral("h1"));
    EXPECT_TRUE(enabled("tbCopyDef"));
    EXPECT_TRUE(enabled("tbClearDef"));
    action("tbCopyDef")->trigger();
    menu->hide();
    rightClick(QStringLiteral("#top"));
    // After h1's definition was copied, paste is on for the empty #top.
    EXPECT_TRUE(enabled("tbPasteDef"));
    menu->hide();

    rightClick(QStringLiteral("@media print"));
    for (const char *name : {"itmRename", "tbCopyDef", "tbPasteDef", "tbClearDef"})
        EXPECT_FALSE(enabled(name)) << name;
    // On the kept block only remove stays on.
    EXPECT_TRUE(enabled("tbRemoveItem"));
    menu->hide();

    // A group header or empty space: no menu, nothing changes.
    const TSelectorData *loaded = m_window->session().loadedRule();
    emit tree()->customContextMenuRequested(tree()->visualRect(treeModel()->groupIndex(kClasses)).center());
    emit tree()->customContextMenuRequested(QPoint(5, tree()->viewport()->height() - 2));
    EXPECT_FALSE(menu->isVisible());
    // The loaded rule is unchanged by both clicks, so they load nothing.
    EXPECT_EQ(m_window->session().loadedRule(), loaded);
}

TEST_F(TreeCommands, EditsGoToTheLoadedRuleAfterArrowingAway)
{
    open();
    load(QStringLiteral("h1"));
    tree()->setFocus();
    QTest::keyClick(tree(), Qt::Key_Down); // selects a:hover, loads nothing
    EXPECT_EQ(m_window->session().loadedRule(), ruleNamed(QStringLiteral("h1")));
    const std::string hoverBefore = ruleNamed(QStringLiteral("a:hover"))->Definition;
    // Selection and load are separate: the memo keeps editing h1, the loaded rule, while a:hover
    // is only selected.
    typeAtEnd(memo(), QStringLiteral("top: 3px;"));
    EXPECT_NE(ruleNamed(QStringLiteral("h1"))->Definition.find("top: 3px"), std::string::npos);
    EXPECT_EQ(ruleNamed(QStringLiteral("a:hover"))->Definition, hoverBefore);
}

TEST_F(TreeCommands, WizardsApplyOnlyToAPlainRuleOnTheVisualPage)
{
    open();
    EXPECT_TRUE(m_window->wizardsUsable()); // the first rule is loaded
    load(QStringLiteral("@media print"));
    EXPECT_FALSE(m_window->wizardsUsable());
    load(QStringLiteral("h1"));
    // tbAutoSource switches to the source page here, and the next trigger switches back.
    action("tbAutoSource")->trigger();
    EXPECT_FALSE(m_window->wizardsUsable());
    action("tbAutoSource")->trigger();
    EXPECT_FALSE(m_window->wizardsUsable()); // nothing loaded after the source page
    // Each wizard action follows wizardsUsable and must be disabled here.
    for (const char *wizard : {"tbBorderWiz", "tbScrlWiz", "itmFilters", "tbSizer", "tbText"})
        EXPECT_FALSE(action(wizard)->isEnabled()) << wizard;
}

// ---------------------------------------------------------------- the source page

class SourcePageCommands : public TreeCommands {
protected:
    void toSourcePage()
    {
        // tbAutoSource toggles the pages, so this helper must be called while the visual page is
        // current.
        action("tbAutoSource")->trigger();
        ASSERT_EQ(mainPages()->currentWidget(), sourcePage());
    }
    QString sourceText() const { return sourcePage()->text(); }
};

TEST_F(SourcePageCommands, AddCommandsInsertAnEmptyRuleAfterTheCaretsRule)
{
    // Each add command inserts an empty rule named as on the tree (p becomes P, and the . or # is
    // added), then CRLF and an opening brace. An empty advanced text inserts nothing.
    const struct {
        const char *action;
        int mode;
        const char *typed;
        const char *inserted; // nullptr: nothing
    } cases[] = {
        {"tbTag2", kModeTag, "p", "P\r\n{\r\n"},
        {"tbCls2", kModeName, "x", ".x\r\n{\r\n"},
        {"tbClsID2", kModeName, "top3", "#top3\r\n{\r\n"},
        {"tbAdv2", kModeAdvanced, "ul > li", "ul > li\r\n{\r\n"},
        {"tbAdv2", kModeAdvanced, "", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        open(kThreeRules);
        toSourcePage();
        const QString before = sourceText();
        // The caret inside the first rule's body.
        sourcePage()->setCursorPosition(1, 3);
        answerSelector(c.mode, QString(), {DialogAnswer::Confirm, QString::fromLatin1(c.typed)});
        action(c.action)->trigger();
        // Called after the action, as after any typing, before the text and the modified flag are
        // read.
        typingDone();
        if (!c.inserted) {
            EXPECT_EQ(sourceText(), before);
            EXPECT_FALSE(modified());
        } else {
            const QString text = sourceText();
            const qsizetype at = text.indexOf(QString::fromLatin1(c.inserted));
            ASSERT_GE(at, 0) << text.toStdString();
            // After the first rule, never inside its body.
            EXPECT_GT(at, text.indexOf(QStringLiteral("}")));
            EXPECT_LT(at, text.indexOf(QStringLiteral(".nav a")));
            EXPECT_TRUE(modified());
            // The caret waits in the new rule's body.
            int line = 0, index = 0;
            sourcePage()->getCursorPosition(&line, &index);
            EXPECT_TRUE(sourcePage()->text(line).trimmed().isEmpty());
            // The caret sits on a blank line past where the inserted selector starts, which is
            // inside the new rule's body.
            EXPECT_GT(sourcePage()->positionFromLineIndex(line, index), int(at));
        }
        m_window.reset();
    }
}

TEST_F(SourcePageCommands, PopupMenuEnablesTheEditCommands)
{
    open(kThreeRules);
    toSourcePage();
    QMenu *menu = part<QMenu>("TBXPopupMenu3");
    QApplication::clipboard()->setText(QStringLiteral("b {}"));
    sourcePage()->setSelection(0, 0, 0, 2);
    emit menu->aboutToShow();
    for (const char *name : {"itmCo2", "itmCut2", "itmPe2", "itmDel2"})
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    action("itmCo2")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "h1");

    sourcePage()->setCursorPosition(0, 0);
    QApplication::clipboard()->clear();
    // With no selection and an empty clipboard, all four edit commands are off.
    emit menu->aboutToShow();
    for (const char *name : {"itmCo2", "itmCut2", "itmPe2", "itmDel2"})
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    // "Crear" holds the source page's add commands.
    QMenu *create = part<QMenu>("itmCreate");
    ASSERT_NE(create, nullptr);
    // The Crear submenu holds exactly the four source page add actions, in this order.
    EXPECT_EQ(create->actions(),
              QList<QAction *>({action("tbTag2"), action("tbCls2"), action("tbClsID2"), action("tbAdv2")}));
}

TEST_F(SourcePageCommands, UnbalancedSourceLosesNoTextGoingBack)
{
    // Each text is unbalanced in its own way: an unclosed body, an extra closing brace, a nested
    // opening, a second rule left open, and an open comment.
    for (const char *typed : {"b{x:1", "a{}}", "a{ {", "a{x:1} b{y:2", "/* open { comment"}) {
        SCOPED_TRACE(typed);
        open(kThreeRules);
        toSourcePage();
        sourcePage()->selectAll();
        QTest::keyClick(sourcePage(), Qt::Key_Delete);
        QTest::keyClicks(sourcePage(), QString::fromLatin1(typed));
        typingDone();
        action("tbAutoSource")->trigger();
        // Going back lands on the visual page, index 0, even when the source is unbalanced.
        EXPECT_EQ(mainPages()->currentIndex(), 0);
        // Every character typed is still there, in its order.
        const QString written = sheetText();
        // Every non-blank typed character must appear in the written sheet in the same order. Each
        // search starts just past the previous match, and blanks are skipped and not required. For
        // a{}} the sheet must hold a, {, }, } in that order, though other text may lie between
        // them.
        qsizetype from = 0;
        for (const QChar c : QString::fromLatin1(typed)) {
            if (c.isSpace())
                continue;
            from = written.indexOf(c, from);
            ASSERT_GE(from, 0) << "lost '" << QString(c).toStdString() << "' of " << written.toStdString();
            ++from;
        }
        EXPECT_TRUE(modified());
        m_window.reset();
    }
}

} // namespace
