// The value editor's frame: the call contract (kinds without a page, OK,
// Cancel, what comes back untouched), the "!important" kept aside, values
// that would break the declaration, the keys, the help button and the
// sizing; and the prefix completion its drop-downs share. The pages are
// stand-ins here: a box whose text is the value.

#include "editors/releasedkeys.h"
#include "editors/tfrmeditval.h"

#include "services/completion.h"

#include "tests/support/scriptedquestions.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <optional>

using namespace velmora;

namespace {

// A page whose box shows the value; typing in it is the user's edit.
class BoxPage : public ValuePage {
public:
    // The object name given here is how tests reach the box, for example "edSz" for the size page,
    // and `panel` is what panelSize hands back for the sizing checks.
    BoxPage(const char *boxName, QSize panel)
        : m_panel(panel)
    {
        auto *column = new QVBoxLayout(this);
        m_box = new QLineEdit(this);
        m_box->setObjectName(QLatin1String(boxName));
        column->addWidget(m_box);
        // textEdited is emitted only for user edits, not for setText, so filling the box in open()
        // reports nothing; each keystroke reports the box's whole text as the page's value.
        connect(m_box, &QLineEdit::textEdited, this, &ValuePage::edited);
    }
    QSize panelSize() const override { return m_panel; }
    // Both box pages share this topic, which is why the help test, run on KindSize, expects the
    // mlist topic.
    QString helpTopic() const override { return QStringLiteral("editores.htm#mlist"); }
    // Records the call so tests can check what the dialog passed in, then shows the value;
    // returning false when `refuse` is set makes the dialog show nothing and hand the value back.
    bool open(const ValueCall &call) override
    {
        opened = call;
        m_box->setText(call.value);
        return refuse ? false : true;
    }
    QWidget *firstFocus() const override { return m_box; }
    QLineEdit *box() const { return m_box; }

    // Empty until the dialog opens the page, and it keeps only the latest call.
    std::optional<ValueCall> opened;
    bool refuse = false;

private:
    QSize m_panel;
    QLineEdit *m_box;
};

// A text page: Ctrl+Enter closes with OK, a plain Enter is a line break.
class MemoPage : public ValuePage {
public:
    MemoPage()
    {
        auto *column = new QVBoxLayout(this);
        m_memo = new QPlainTextEdit(this);
        m_memo->setObjectName(QStringLiteral("mmoCont"));
        column->addWidget(m_memo);
        connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
            // textChanged fires for setPlainText too, so the flag set in open() keeps the value
            // being shown from counting as an edit. Line breaks become blanks: typing a, Enter, b
            // reports "a b".
            if (!m_filling)
                emit edited(m_memo->toPlainText().replace(u'\n', u' '));
        });
    }
    QSize panelSize() const override { return {305, 153}; }
    QString helpTopic() const override { return QStringLiteral("editores.htm#text"); }
    bool open(const ValueCall &call) override
    {
        // Set only around setPlainText; the textChanged handler in the constructor reads it.
        m_filling = true;
        m_memo->setPlainText(call.value);
        m_filling = false;
        return true;
    }
    QWidget *firstFocus() const override { return m_memo; }
    QPlainTextEdit *memo() const { return m_memo; }

private:
    QPlainTextEdit *m_memo;
    bool m_filling = false;
};

// Registers three pages on one dialog; KindSize and KindAutoSize share one page, so both kinds
// reach the "edSz" box. The runner takes the place of the modal run: it shows the dialog, plays
// `user`, and closes whatever is left open.
struct Harness {
    Harness()
        : dialog(questions, [](const QString &name) {
            return name == QStringLiteral("HelpAbout") ? QStringLiteral("Help about") : QString();
        })
    {
        list = new BoxPage("cbxMLIst", {273, 73});
        dialog.addPage({KindList}, list);
        size = new BoxPage("edSz", {289, 81});
        dialog.addPage({KindSize, KindAutoSize}, size);
        text = new MemoPage;
        dialog.addPage({KindText}, text);
        dialog.setDialogRunner([this](QDialog &shown) {
            shown.show();
            // A dialog that is never exposed is recorded as a failure, but the script still runs
            // so the rest of the test reports as well.
            if (!QTest::qWaitForWindowExposed(&shown))
                ADD_FAILURE() << "the dialog did not show";
            if (user)
                user(shown);
            // Whatever the user left open is closed as the close box does.
            if (shown.isVisible())
                shown.reject();
            // After reject() this is QDialog::Rejected, which the dialog takes as Cancel; after OK
            // it is Accepted.
            return shown.result();
        });
    }

    // Finds btnOk, btnCancel or btnHelp among the dialog's children by object name, or null when
    // no such button exists.
    QPushButton *button(const char *name) { return dialog.findChild<QPushButton *>(QLatin1String(name)); }

    ScriptedQuestions questions;
    TfrmEditVal dialog;
    BoxPage *list;
    BoxPage *size;
    MemoPage *text;
    std::function<void(QDialog &)> user; // what the user does while it shows
};

// Kinds 0, 14 and -1 and the kinds registered without a page open no dialog: the runner's script
// would record a failure if it were called, and each value, "!important" included, comes back
// exactly as given.
TEST(ValueEditor, KindsWithoutAPageReturnTheValueAtOnce)
{
    Harness h;
    h.user = [](QDialog &) { ADD_FAILURE() << "no dialog may show"; };
    for (int kind : {0, int(KindBorder), int(KindScroll), 14, -1, int(KindFilter)}) {
        for (const char *value : {"", "1px solid", "red !important"}) {
            SCOPED_TRACE(kind);
            EXPECT_EQ(h.dialog.editor(QString::fromLatin1(value), QStringLiteral("a|b"), kind), value);
        }
    }
}

TEST(ValueEditor, UntouchedOkCancelAndEditedValues)
{
    const struct {
        const char *value;
        const char *typed; // replaces the box's text; nullptr: untouched
        bool ok;
        const char *result;
    } cases[] = {
        // Untouched, the value comes back byte for byte.
        {"#f00", nullptr, true, "#f00"},
        {"  var(--c)  ", nullptr, true, "  var(--c)  "},
        {"red !important", nullptr, true, "red !important"},
        // An edit; the !important stays with the value.
        {"red !important", "blue", true, "blue !important"},
        {"12px ! IMPORTANT", "14px", true, "14px ! IMPORTANT"},
        {"12px", "14px", true, "14px"},
        // Cancel (or closing) gives the value back.
        {"12px", "14px", false, "12px"},
        {"red !important", "blue", false, "red !important"},
    };
    // A fresh harness per case, so `opened` and the box start empty each time.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        Harness h;
        h.user = [&](QDialog &) {
            if (c.typed) {
                // Selecting all first makes the typed text replace the shown value rather than
                // extend it.
                h.list->box()->selectAll();
                QTest::keyClicks(h.list->box(), QString::fromLatin1(c.typed));
            }
            h.button(c.ok ? "btnOk" : "btnCancel")->click();
        };
        // Trace of the fourth case: "red !important" opens the page with "red", typing "blue"
        // reports "blue", and OK puts " !important" back, giving "blue !important"; with Cancel
        // the original value comes back instead.
        EXPECT_EQ(h.dialog.editor(QString::fromLatin1(c.value), QStringLiteral("a|b"), KindList), c.result);
        // The page saw the value without its !important, and the value list.
        ASSERT_TRUE(h.list->opened.has_value());
        EXPECT_FALSE(h.list->opened->value.contains(QStringLiteral("!")));
        EXPECT_EQ(h.list->opened->valueList, "a|b");
    }
}

TEST(ValueEditor, AValueThatWouldBreakTheDeclarationIsRefused)
{
    // Each text is typed into an empty box; OK must raise exactly one error and leave the dialog
    // open, and the value typed after it is then taken.
    for (const char *typed : {"red; color: blue", "red}", "url(a.png", "\"Times", "a /* b"}) {
        SCOPED_TRACE(typed);
        Harness h;
        bool stayedOpen = false;
        h.user = [&](QDialog &shown) {
            QTest::keyClicks(h.list->box(), QString::fromLatin1(typed));
            h.button("btnOk")->click();
            stayedOpen = shown.isVisible();
            EXPECT_EQ(h.questions.takeErrors().size(), 1);
            // Put right, it is taken.
            h.list->box()->selectAll();
            // This value holds a semicolon inside quotes and is expected to be taken, so the check
            // does not refuse every semicolon.
            QTest::keyClicks(h.list->box(), QStringLiteral("url('a;b.png')"));
            h.button("btnOk")->click();
        };
        EXPECT_EQ(h.dialog.editor(QString(), QString(), KindList), "url('a;b.png')");
        EXPECT_TRUE(stayedOpen);
    }
}

// A release with no matching press in the same box stands for the key that was still down when the
// dialog opened.
TEST(ValueEditor, EnterAndEscapeActOnReleaseInTheBoxTheyWentDownIn)
{
    const struct {
        Qt::Key key;
        bool pressedHere;
        const char *result;
    } cases[] = {
        {Qt::Key_Return, true, "14px"},
        {Qt::Key_Enter, true, "14px"},
        {Qt::Key_Escape, true, "12px"},
        // The key that opened the dialog comes up in the box: nothing.
        {Qt::Key_Return, false, "12px"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        Harness h;
        bool openAfterPress = false;
        h.user = [&](QDialog &shown) {
            h.size->box()->selectAll();
            QTest::keyClicks(h.size->box(), QStringLiteral("14px"));
            if (c.pressedHere) {
                // A press alone must not close the dialog; the visibility read here shows the
                // action waits for the release.
                QTest::keyPress(h.size->box(), c.key);
                openAfterPress = shown.isVisible();
            }
            // With the press seen, Return and Enter accept and give 14px, and Escape cancels and
            // gives 12px; without it nothing happens, and the runner's reject returns 12px.
            QTest::keyRelease(h.size->box(), c.key);
            if (!c.pressedHere) {
                EXPECT_TRUE(shown.isVisible());
            }
        };
        EXPECT_EQ(h.dialog.editor(QStringLiteral("12px"), QString(), KindSize), c.result);
        if (c.pressedHere) {
            EXPECT_TRUE(openAfterPress) << "acts on release, not on press";
        }
    }
}

// A plain Return inserts a line break, which the memo reports as a blank; only Ctrl+Return
// accepts, so the result is "a b".
TEST(ValueEditor, EnterInTheTextPageIsALineBreakAndCtrlEnterIsOk)
{
    Harness h;
    h.user = [&](QDialog &shown) {
        QTest::keyClicks(h.text->memo(), QStringLiteral("a"));
        QTest::keyClick(h.text->memo(), Qt::Key_Return);
        QTest::keyClicks(h.text->memo(), QStringLiteral("b"));
        EXPECT_TRUE(shown.isVisible());
        QTest::keyClick(h.text->memo(), Qt::Key_Return, Qt::ControlModifier);
    };
    EXPECT_EQ(h.dialog.editor(QString(), QString(), KindText), "a b");
}

// open() returns false, so the editor gives the value back unchanged and the runner is never
// called.
TEST(ValueEditor, PageThatCannotOpenTheValueShowsNothing)
{
    Harness h;
    h.list->refuse = true;
    h.user = [](QDialog &) { ADD_FAILURE() << "no dialog may show"; };
    EXPECT_EQ(h.dialog.editor(QStringLiteral("12.5%"), QString(), KindList), "12.5%");
}

// With a property name set, the help button opens a two-entry menu: the first entry opens the
// page's topic, the second the reference anchor. Topics come back with a leading slash, so
// "editores.htm#mlist" becomes "/editores.htm#mlist".
TEST(ValueEditor, HelpButtonOffersTheEditorAndTheProperty)
{
    Harness h;
    h.dialog.setPropertyName(QStringLiteral("color"));
    h.dialog.setReferenceAnchor(QStringLiteral("/colors.html#propdef-color"));
    h.user = [&](QDialog &) {
        h.button("btnHelp")->click();
        QMenu *menu = h.dialog.helpMenu();
        EXPECT_TRUE(menu->isVisible());
        ASSERT_EQ(menu->actions().size(), 2);
        EXPECT_EQ(menu->actions().at(0)->text(), "Ayuda sobre este editor");
        EXPECT_EQ(menu->actions().at(1)->text(), "Help about \"color\"");
        menu->actions().at(0)->trigger();
        menu->actions().at(1)->trigger();
        // Hidden here so that the runner's reject closes only the dialog.
        menu->hide();
    };
    h.dialog.editor(QString(), QString(), KindSize);
    EXPECT_EQ(h.questions.helpTopics(), QStringList{"/editores.htm#mlist"});
    EXPECT_EQ(h.questions.referenceAnchors(), QStringList{"/colors.html#propdef-color"});

    // Without a property name the editor's topic opens at once.
    h.dialog.setPropertyName(QString());
    // With no property name there is nothing to choose between, and the click opens the memo
    // page's topic at once.
    h.user = [&](QDialog &) {
        h.button("btnHelp")->click();
        EXPECT_FALSE(h.dialog.helpMenu()->isVisible());
    };
    h.dialog.editor(QString(), QString(), KindText);
    // last() is used because the list still holds the topic from the first run.
    EXPECT_EQ(h.questions.helpTopics().last(), "/editores.htm#text");
}

// The dialog is at least the page's panel plus the button bar: the list page's 273 by 73 needs a
// height of at least 73 + kButtonBarHeight.
TEST(ValueEditor, SizedToThePageWithTheButtonBarAndFocused)
{
    Harness h;
    QSize sizeOfList, sizeOfText;
    QWidget *focus = nullptr;
    h.user = [&](QDialog &shown) {
        sizeOfList = shown.size();
        // Read while the dialog shows, so it gives where the dialog put the focus on opening.
        focus = QApplication::focusWidget();
    };
    h.dialog.editor(QString(), QString(), KindList);
    EXPECT_GE(sizeOfList.width(), 273);
    EXPECT_GE(sizeOfList.height(), 73 + TfrmEditVal::kButtonBarHeight);
    EXPECT_EQ(focus, h.list->box());
    // The help button is a picture without a caption.
    EXPECT_TRUE(h.button("btnHelp")->text().isEmpty());
    EXPECT_FALSE(h.button("btnHelp")->icon().pixmap(16, 16).toImage().isNull());
    // The same dialog runs again with another page, and editorKind reports the kind of this latest
    // call.
    h.user = [&](QDialog &shown) { sizeOfText = shown.size(); };
    h.dialog.editor(QString(), QString(), KindText);
    EXPECT_GE(sizeOfText.width(), 305);
    EXPECT_GE(sizeOfText.height(), 153 + TfrmEditVal::kButtonBarHeight);
    EXPECT_EQ(h.dialog.editorKind(), KindText);
}

// Only an "!important" at the very end is split off, together with the blanks around it, so value
// + important rebuilds each input: "12px ! IMPORTANT " gives "12px" and " ! IMPORTANT ". An
// "!important" followed by ")" stays in the value, and so does a word without "!".
TEST(ImportantSplit, TrailingImportantIsKeptAsWritten)
{
    const struct {
        const char *value;
        const char *body;
        const char *important;
    } cases[] = {
        {"red !important", "red", " !important"},
        {"red!important", "red", "!important"},
        {"12px ! IMPORTANT ", "12px", " ! IMPORTANT "},
        {"red", "red", ""},
        {"important", "important", ""},
        {"url(!important)", "url(!important)", ""},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        const ImportantSplit split = splitImportant(QString::fromLatin1(c.value));
        EXPECT_EQ(split.value, c.body) << c.value;
        EXPECT_EQ(split.important, c.important) << c.value;
        EXPECT_EQ(split.value + split.important, c.value);
    }
}

// The first list item that starts with the typed text, ignoring case, decides; the result keeps
// the typed letters, appends the rest of that item and selects the appended part. "d" matches
// "dotted" at index 2 before "dashed" at 3, giving "dotted" with the selection starting at 1,
// length 5. An exact match such as "solid" has nothing to add, so it is not completed.
TEST(PrefixCompletion, FirstItemInListOrderDecides)
{
    const QStringList borders = {"None",   "hidden", "dotted", "dashed", "solid",
                                 "double", "groove", "ridge",  "inset",  "outset"};
    const struct {
        const char *typed;
        bool completed;
        const char *text;
        int selectionStart;
        int selectionLength;
    } cases[] = {
        {"h", true, "hidden", 1, 5},     {"d", true, "dotted", 1, 5}, // dotted comes before dashed
        {"da", true, "dashed", 2, 4},    {"NO", true, "NOne", 2, 2},  // the typed part as typed, the rest as listed
        {"solid", false, "solid", 0, 0}, {"x", false, "x", 0, 0},     {"", false, "", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const Completion completion = completePrefix(QString::fromLatin1(c.typed), borders);
        EXPECT_EQ(completion.completed, c.completed);
        EXPECT_EQ(completion.text, c.text);
        EXPECT_EQ(completion.selectionStart, c.selectionStart);
        EXPECT_EQ(completion.selectionLength, c.selectionLength);
    }
}

TEST(PrefixCompletion, TypingCompletesAndDeletingDoesNot)
{
    QComboBox box;
    box.setEditable(true);
    box.addItems({"Helvetica Neue", "Helvetica", "Arial"});
    QStringList changes;
    // The callback receives each new text and whether it was completed; completed texts are
    // recorded with " +" after them.
    completeWhileTyping(&box, [&](const QString &text, bool completed) {
        changes << text + (completed ? QStringLiteral(" +") : QString());
    });
    box.clearEditText();
    box.show();
    // "hel" matches "Helvetica Neue", the first item, so the box shows "helvetica Neue" with
    // "vetica Neue" selected.
    QTest::keyClicks(box.lineEdit(), QStringLiteral("hel"));
    EXPECT_EQ(box.currentText(), "helvetica Neue");
    EXPECT_EQ(box.lineEdit()->selectedText(), "vetica Neue");
    // Typing on replaces the completed letters, and completes again.
    QTest::keyClicks(box.lineEdit(), QStringLiteral("v"));
    EXPECT_EQ(box.currentText(), "helvetica Neue");
    // Deleting the completed part leaves the prefix: "Helvetica" alone can
    // be entered although "Helvetica Neue" comes first.
    box.lineEdit()->setSelection(9, 5);
    QTest::keyClick(box.lineEdit(), Qt::Key_Delete);
    EXPECT_EQ(box.currentText(), "helvetica");
    // The text left after deleting is reported as not completed.
    EXPECT_EQ(changes.last(), "helvetica");
    EXPECT_TRUE(changes.contains("helvetica Neue +"));
}

} // namespace
