// The new selector dialog TfrmAddItem on the offscreen platform: its pages
// and their sizes, the tag box's completion, the keys of the name boxes and
// their guard timer, and the advanced page's parts with the builder and the
// questions it asks. Questions are answered by the test; the builder is
// driven from a zero-delay timer inside its own modal loop.

#include "dialogharness.h"

#include "selectors/tfrmadditem.h"
#include "selectors/tfrmadvselector.h"

#include "services/alertdialog.h"
#include "services/dialogquestions.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>

using namespace velmora;

namespace {

// Drives the TfrmAddItem dialog on its three pages with mouse clicks and key presses, and checks
// page sizes, tag completion, key handling and the editing of the advanced page's parts. The
// Harness gives the dialog fakeMessage, which returns fixed Spanish texts for the two message
// names the tests compare and the name itself for any other. open sets the text, prepares a mode
// and shows the dialog, in that order. While the guard timer runs after a showing, Enter and
// Escape in the name boxes are ignored; afterGuard stops it to stand for its running out. The
// builder opens modally, so whenBuilderShows queues a zero-delay timer that runs inside the
// builder's loop, before the click that opened it returns.
QString fakeMessage(const QString &name)
{
    if (name == "Alert")
        return "Atención";
    if (name == "ConfirmDeleteItem")
        return "¿Desea quitar el elemento elegido?";
    return name;
}

struct Harness : DialogHarness<TfrmAddItem> {
    // Messages come from fakeMessage, so the captions and the confirmation text can be compared
    // with fixed strings.
    Harness()
        : DialogHarness(fakeMessage)
    {
    }

    // Sets the text as a caller does, prepares the mode and shows the dialog
    // without a nested loop.
    void open(const QString &text, int mode)
    {
        // The text is set first so it is in place when the page is prepared and shown; the
        // advanced page's parts come from it.
        dialog.setText(text);
        dialog.prepare(mode);
        dialog.show();
    }
    // The guard timer of the name boxes has run out.
    void afterGuard() { dialog.keyGuardTimer()->stop(); }

    // The tag box is editable, and its line edit is where typing, the completed selection and the
    // cursor are checked.
    QLineEdit *tagLine() const { return dialog.tagBox()->lineEdit(); }
};

// Runs `inside` as soon as the next modal dialog (the builder) is up.
void whenBuilderShows(TfrmAddItem &dialog, std::function<void(TfrmAdvSelector &)> inside)
{
    // A zero-delay timer fires only once an event loop runs, which here is the builder's modal
    // loop started by the click that follows. The dialog is the timer's context and is captured by
    // reference, and inside is copied into the lambda.
    QTimer::singleShot(0, &dialog, [&dialog, inside] {
        TfrmAdvSelector *builder = dialog.selectorBuilder();
        // The builder must be the active modal widget, so the lambda acts on the window the click
        // opened.
        ASSERT_EQ(QApplication::activeModalWidget(), builder);
        inside(*builder);
    });
}

} // namespace

// Checks names, captions, pages, the tag list, the guard timer and the combinator menu on a
// freshly built dialog.
TEST(NewSelectorDialog, ControlsAndCaptions)
{
    Harness h;
    EXPECT_EQ(h.dialog.windowTitle(), "Nombre");
    EXPECT_EQ(h.dialog.objectName(), "frmAddItem");
    for (const char *name : {"pnlTG", "pnlID", "pnlAdvs", "pgMain", "pnlButtons"})
        EXPECT_NE(h.dialog.findChild<QWidget *>(QLatin1String(name)), nullptr) << name;
    // Each control the dialog hands out carries the name the language file
    // and the help know it by.
    const std::pair<const QObject *, const char *> named[] = {
        {h.dialog.nameBox(), "Edit1"},
        {h.dialog.tagBox(), "Edit2"},
        {h.dialog.partList(), "lbadv"},
        {h.dialog.combinatorList(), "lbConn"},
        {h.dialog.combinatorMenu(), "pmConn"},
        {h.dialog.keyGuardTimer(), "tmr2"},
        {h.dialog.combinatorAction(0), "itmIndirect"},
        {h.dialog.combinatorAction(1), "itmDirect"},
        {h.dialog.combinatorAction(2), "itmRelative"},
        {h.dialog.combinatorAction(3), "itmNewRule"},
    };
    for (const auto &[object, name] : named)
        EXPECT_EQ(object->objectName(), name);
    ASSERT_NO_FATAL_FAILURE(h.expectButtonCaptions({{"btnOk", "Aceptar"},
                                                    {"btnCancel", "Cancelar"},
                                                    {"btnAdv", "Avanzado >"},
                                                    {"btnAdd", "Agregar"},
                                                    {"btnEdit", "Editar"},
                                                    {"btnDelete", "Eliminar"},
                                                    {"btnSeparator", "Separador"}}));
    EXPECT_NE(h.button("btnHelp"), nullptr);
    for (const char *name : {"lbHint", "lbHintID"})
        EXPECT_EQ(h.dialog.findChild<QLabel *>(QLatin1String(name))->text(), "Escriba el nombre del elemento: ");
    EXPECT_EQ(h.dialog.findChild<QLabel *>("lbSelector")->text(), "Selector");
    EXPECT_EQ(h.dialog.findChild<QLabel *>("lbSeparator")->text(), "Separator");

    // There are three pages, in mode order; PrepareSizesAndCentresEachPage expects page index mode
    // - 1.
    auto *pages = h.dialog.findChild<QTabWidget *>();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(0), "TAGS");
    EXPECT_EQ(pages->tabText(1), "IDS");
    EXPECT_EQ(pages->tabText(2), "ADVS");

    EXPECT_EQ(comboItems(h.dialog.tagBox()), tagNames());
    EXPECT_TRUE(h.dialog.tagBox()->isEditable());

    // The guard is a single 500 ms shot and stays idle until the dialog is shown.
    QTimer *timer = h.dialog.keyGuardTimer();
    EXPECT_EQ(timer->interval(), 500);
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_FALSE(timer->isActive());

    QStringList menu;
    // Choices 0 to 3 are indirect, direct, relative and grouping; the same order indexes
    // combinatorAction and kCombinatorChoices.
    for (int choice = 0; choice < 4; ++choice)
        menu << h.dialog.combinatorAction(choice)->text();
    EXPECT_EQ(menu,
              QStringList({"Indirecto (Espacio)", "Directo ( > )", "Relativo ( + )", "Ninguno/Nueva Regla ( , )"}));
}

TEST(NewSelectorDialog, PrepareSizesAndCentresEachPage)
{
    // Each mode fixes the dialog at its page's size, with the minimum equal to the maximum, and
    // centres it. The last case, back from the advanced page, must restore the small size and the
    // Advanced button.
    const struct {
        int mode;
        QSize client;
        bool advancedButton;
    } cases[] = {
        {kModeTag, {313, 68 + 37}, true},
        {kModeName, {313, 68 + 37}, true},
        {kModeAdvanced, {425, 249 + 37}, false},
        {kModeTag, {313, 68 + 37}, true}, // back from the advanced page
    };
    Harness h;
    // The primary screen's geometry gives the centring reference for every case.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        h.dialog.prepare(c.mode);
        EXPECT_EQ(h.dialog.mode(), c.mode);
        EXPECT_EQ(h.dialog.findChild<QTabWidget *>()->currentIndex(), c.mode - 1);
        EXPECT_EQ(h.dialog.size(), c.client);
        EXPECT_EQ(h.dialog.minimumSize(), h.dialog.maximumSize());
        // With integer division, a screen 800 wide at x 0 places a 313-wide dialog at x = (800 -
        // 313) / 2 = 243.
        EXPECT_EQ(h.dialog.pos(), QPoint(screen.x() + (screen.width() - c.client.width()) / 2,
                                         screen.y() + (screen.height() - c.client.height()) / 2));
        EXPECT_EQ(h.button("btnAdv")->isVisibleTo(&h.dialog), c.advancedButton);
    }
}

TEST(NewSelectorDialog, HelpButtonTakesThePlaceOfAdvancedOnTheAdvancedPage)
{
    Harness h;
    h.open("", kModeTag);
    QPushButton *advanced = h.button("btnAdv");
    QPushButton *help = h.button("btnHelp");
    // Help starts to the right of Advanced; after the switch to the advanced page, Advanced is
    // hidden and Help moves to its old x.
    EXPECT_GT(help->x(), advanced->x() + advanced->width() - 1);
    const int advancedX = advanced->x();
    QTest::mouseClick(advanced, Qt::LeftButton);
    EXPECT_EQ(h.dialog.mode(), kModeAdvanced);
    EXPECT_FALSE(advanced->isVisible());
    EXPECT_EQ(help->x(), advancedX);
}

TEST(NewSelectorDialog, TypingInTheTagBoxCompletesInUpperCase)
{
    // Typed letters are upper-cased, and when a tag begins with them the rest of the first such
    // tag is added and selected, with the cursor after the typed part: "di" shows "DIV" with "V"
    // selected at 2. A typed text that is already that first tag, or that no tag begins with, is
    // only upper-cased.
    const struct {
        const char *typed;
        const char *shown;
        const char *selected;
        int cursor;
    } cases[] = {
        {"d", "DD", "D", 1}, // the first tag beginning with d
        {"di", "DIV", "V", 2}, {"bloc", "BLOCKQUOTE", "KQUOTE", 4},
        {"p", "P", "", 1},     {"th", "TH", "", 2},
        {"x", "X", "", 1},     {"divx", "DIVX", "", 4},
        {"h1", "H1", "", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        Harness h;
        h.open("", kModeTag);
        QTest::keyClicks(h.tagLine(), QString::fromLatin1(c.typed));
        EXPECT_EQ(h.tagLine()->text(), c.shown);
        EXPECT_EQ(h.tagLine()->selectedText(), c.selected);
        EXPECT_EQ(h.tagLine()->cursorPosition(), c.cursor);
        EXPECT_EQ(h.dialog.text(), c.shown); // Edit1 mirrors the box
    }
}

// Backspace removes the selected completion and then letters, and each deletion leaves the shorter
// text without completing it again.
TEST(NewSelectorDialog, DeletingInTheTagBoxDoesNotCompleteAgain)
{
    Harness h;
    h.open("", kModeTag);
    QTest::keyClicks(h.tagLine(), "di");
    ASSERT_EQ(h.tagLine()->text(), "DIV");
    QTest::keyClick(h.tagLine(), Qt::Key_Backspace); // removes the selected V
    EXPECT_EQ(h.tagLine()->text(), "DI");
    EXPECT_EQ(h.dialog.text(), "DI");
    QTest::keyClick(h.tagLine(), Qt::Key_Backspace);
    EXPECT_EQ(h.tagLine()->text(), "D");
    QTest::keyClick(h.tagLine(), Qt::Key_Backspace);
    EXPECT_EQ(h.tagLine()->text(), "");
    EXPECT_EQ(h.dialog.text(), "");
    // Typing again completes again.
    QTest::keyClicks(h.tagLine(), "e");
    EXPECT_EQ(h.tagLine()->text(), "EM");
    EXPECT_EQ(h.tagLine()->selectedText(), "M");
}

// Text given at opening or through setText shows in the tag box as written, neither upper-cased
// nor completed; only typing completes.
TEST(NewSelectorDialog, NameBoxShowsInTheTagBoxWithoutCompleting)
{
    Harness h;
    h.open("d", kModeTag);
    EXPECT_EQ(h.tagLine()->text(), "d");
    h.dialog.setText("span");
    EXPECT_EQ(h.tagLine()->text(), "span");
    EXPECT_EQ(h.dialog.text(), "span");
}

TEST(NewSelectorDialog, ChoosingFromTheTagListReturnsTheTag)
{
    Harness h;
    h.open("", kModeTag);
    // The guard is stopped first so that the Enter below is not ignored.
    h.afterGuard();
    QComboBox *box = h.dialog.tagBox();
    box->showPopup();
    QAbstractItemView *view = box->view();
    ASSERT_TRUE(view->isVisible());
    view->setCurrentIndex(view->model()->index(int(tagNames().indexOf("P")), 0));
    // Enter goes down in the list and comes up in the box: it chooses, and
    // does not also close the dialog.
    QTest::keyPress(view, Qt::Key_Return);
    EXPECT_FALSE(view->isVisible());
    QTest::keyRelease(box, Qt::Key_Return);
    EXPECT_TRUE(h.dialog.isVisible());
    EXPECT_EQ(h.dialog.text(), "P");
    EXPECT_EQ(h.tagLine()->text(), "P");

    // A whole Enter press and release in the box now confirms the dialog with the chosen tag.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(h.dialog.isVisible());
    EXPECT_EQ(h.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(h.dialog.text(), "P");
}

TEST(NewSelectorDialog, EscapeThatClosesTheTagListKeepsTheDialog)
{
    Harness h;
    h.open("", kModeTag);
    h.afterGuard();
    QComboBox *box = h.dialog.tagBox();
    // Keys sent to the editable combo box reach its line edit, so "ta" completes to TABLE before
    // the list opens.
    QTest::keyClicks(box, "ta");
    box->showPopup();
    QTest::keyPress(box->view(), Qt::Key_Escape);
    EXPECT_FALSE(box->view()->isVisible());
    QTest::keyRelease(box, Qt::Key_Escape);
    EXPECT_TRUE(h.dialog.isVisible());
    EXPECT_EQ(h.dialog.text(), "TABLE");
}

TEST(NewSelectorDialog, KeyReleasedWithoutGoingDownInTheBoxIsIgnored)
{
    // As the Enter that opened the dialog from another window, coming up
    // after the guard ran out.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Escape)}) {
        // Each key is released with no press of it in the box, first alone and then after another
        // key went down.
        SCOPED_TRACE(key);
        Harness h;
        h.open("nav", kModeName);
        h.afterGuard();
        QTest::keyRelease(h.dialog.nameBox(), Qt::Key(key));
        EXPECT_TRUE(h.dialog.isVisible());
        QTest::keyPress(h.dialog.nameBox(), Qt::Key_Escape);
        QTest::keyRelease(h.dialog.nameBox(), Qt::Key_Return); // another key came up
        EXPECT_TRUE(h.dialog.isVisible());
    }
}

TEST(NewSelectorDialog, EnterIsIgnoredWhileTheGuardRunsThenConfirms)
{
    const struct {
        int mode;
        const char *typed;
        const char *result;
    } cases[] = {
        {kModeName, "main-nav_2", "mainnav2"},
        {kModeName, "--", ""}, // no letter or digit: nothing to create
        {kModeTag, "di", "DIV"},
        {kModeTag, "h1.x", "H1X"},
        {kModeTag, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        Harness h;
        h.open("", c.mode);
        // The focus goes to the page's box (the tag box takes the keys for
        // its text field).
        QWidget *box = c.mode == kModeTag ? static_cast<QWidget *>(h.dialog.tagBox()) : h.dialog.nameBox();
        EXPECT_EQ(h.dialog.focusWidget(), box);
        QTest::keyClicks(box, QString::fromLatin1(c.typed));

        // The guard is still running from the showing, so both Enter keys below are ignored.
        ASSERT_TRUE(h.dialog.keyGuardTimer()->isActive());
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Enter);
        EXPECT_TRUE(h.dialog.isVisible());

        h.afterGuard();
        // Enter acts when the key comes up, not when it goes down.
        QTest::keyPress(box, Qt::Key_Return);
        EXPECT_TRUE(h.dialog.isVisible());
        QTest::keyRelease(box, Qt::Key_Return);
        EXPECT_FALSE(h.dialog.isVisible());
        EXPECT_EQ(h.dialog.result(), QDialog::Accepted);
        EXPECT_EQ(h.dialog.text(), c.result);
    }
}

TEST(NewSelectorDialog, EscapeIsIgnoredWhileTheGuardRunsThenCancels)
{
    for (int mode : {kModeTag, kModeName}) {
        SCOPED_TRACE(mode);
        Harness h;
        h.open("", mode);
        // Escape is checked on the line edit in the tag case, where the Enter test used the combo
        // box.
        QWidget *box = mode == kModeTag ? static_cast<QWidget *>(h.tagLine()) : h.dialog.nameBox();
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_TRUE(h.dialog.isVisible());
        h.afterGuard();
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_FALSE(h.dialog.isVisible());
        EXPECT_EQ(h.dialog.result(), QDialog::Rejected);
    }
}

// A second showing starts the guard again, so an Enter right after it is ignored once more.
TEST(NewSelectorDialog, GuardStartsAgainAtEveryShowing)
{
    Harness h;
    h.open("", kModeName);
    h.afterGuard();
    QTest::keyClick(h.dialog.nameBox(), Qt::Key_Escape);
    ASSERT_FALSE(h.dialog.isVisible());
    h.open("", kModeName);
    EXPECT_TRUE(h.dialog.keyGuardTimer()->isActive());
    QTest::keyClick(h.dialog.nameBox(), Qt::Key_Return);
    EXPECT_TRUE(h.dialog.isVisible());
}

TEST(NewSelectorDialog, OkButtonFiltersTypedNames)
{
    // OK needs no guard and filters the typed name as Enter does: "x-y" in the tag box gives "XY".
    const struct {
        int mode;
        const char *typed;
        const char *result;
    } cases[] = {
        {kModeName, "main-nav_2", "mainnav2"},
        {kModeTag, "di", "DIV"},
        {kModeTag, "x-y", "XY"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        Harness h;
        h.open("", c.mode);
        QWidget *box = c.mode == kModeTag ? static_cast<QWidget *>(h.tagLine()) : h.dialog.nameBox();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        // A click needs no guard.
        QTest::mouseClick(h.button("btnOk"), Qt::LeftButton);
        EXPECT_EQ(h.dialog.result(), QDialog::Accepted);
        EXPECT_EQ(h.dialog.text(), c.result);
    }
}

TEST(NewSelectorDialog, UnfilteredNameKeepsWhatIsTyped)
{
    // A rename of ".main-nav" or "a:hover" edits the name as written.
    const struct {
        const char *given;
        const char *typedAfter;
        const char *result;
    } cases[] = {
        {"main-nav", "2", "main-nav2"},
        {"a:hover", "  ", "a:hover"}, // blanks around the name go
        {"input[type=text]", "", "input[type=text]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given);
        Harness h;
        h.dialog.setText(QString::fromLatin1(c.given));
        // prepare's second argument turns the filter off for this showing; open cannot pass it, so
        // the three steps are written out here.
        h.dialog.prepare(kModeName, TfrmAddItem::NameFilter::None);
        h.dialog.show();
        // end(false) moves the cursor to the end without selecting, so typed characters are
        // appended to the given name.
        h.dialog.nameBox()->end(false);
        QTest::keyClicks(h.dialog.nameBox(), QString::fromLatin1(c.typedAfter));
        QTest::mouseClick(h.button("btnOk"), Qt::LeftButton);
        EXPECT_EQ(h.dialog.result(), QDialog::Accepted);
        EXPECT_EQ(h.dialog.text(), c.result);
    }
    // The next preparation filters again unless told otherwise.
    Harness h;
    // A preparation without the argument filters again, even on the same dialog right after a None
    // preparation.
    h.dialog.prepare(kModeName, TfrmAddItem::NameFilter::None);
    h.open("", kModeName);
    QTest::keyClicks(h.dialog.nameBox(), "main-nav");
    QTest::mouseClick(h.button("btnOk"), Qt::LeftButton);
    EXPECT_EQ(h.dialog.text(), "mainnav");
}

TEST(NewSelectorDialog, RenameConfirmedWithoutChangeKeepsTheText)
{
    // A given text confirmed unchanged is returned as written, even with ":", "#" or "." in it.
    // Once something is typed, the whole name is filtered: "box" plus "-x" gives "boxx", and "div"
    // plus "x" gives "DIVX".
    const struct {
        int mode;
        const char *given;
        const char *typedAfter; // nullptr: confirmed as given
        const char *result;
    } cases[] = {
        {kModeTag, "a:hover", nullptr, "a:hover"},
        {kModeTag, "P.intro", nullptr, "P.intro"},
        {kModeName, "box:hover", nullptr, "box:hover"},
        {kModeName, "a#b", nullptr, "a#b"},
        {kModeName, "box", "-x", "boxx"}, // a changed name is filtered
        {kModeTag, "div", "x", "DIVX"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given);
        Harness h;
        h.open(QString::fromLatin1(c.given), c.mode);
        QLineEdit *box = c.mode == kModeTag ? h.tagLine() : h.dialog.nameBox();
        EXPECT_EQ(box->text(), c.given);
        if (c.typedAfter) {
            // Typing is appended at the end of the given text.
            box->end(false);
            QTest::keyClicks(box, QString::fromLatin1(c.typedAfter));
        }
        h.afterGuard();
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(h.dialog.result(), QDialog::Accepted);
        EXPECT_EQ(h.dialog.text(), c.result);
    }
}

TEST(NewSelectorDialog, CancelButtonCloses)
{
    Harness h;
    h.open("", kModeName);
    QTest::keyClicks(h.dialog.nameBox(), "nav");
    QTest::mouseClick(h.button("btnCancel"), Qt::LeftButton);
    EXPECT_FALSE(h.dialog.isVisible());
    EXPECT_EQ(h.dialog.result(), QDialog::Rejected);
}

TEST(NewSelectorDialog, AdvancedButtonSplitsTheTypedText)
{
    Harness h;
    h.open("", kModeTag);
    // The typed "di" completes to DIV, which becomes the single part when the advanced page opens.
    QTest::keyClicks(h.tagLine(), "di");
    QTest::mouseClick(h.button("btnAdv"), Qt::LeftButton);
    EXPECT_EQ(h.dialog.mode(), kModeAdvanced);
    EXPECT_EQ(h.dialog.size(), QSize(425, 249 + 37));
    EXPECT_EQ(listRows(h.dialog.partList()), QStringList({"DIV"}));
    // A new part gets the indirect combinator " ".
    EXPECT_EQ(listRows(h.dialog.combinatorList()), QStringList({" "}));
    EXPECT_EQ(h.dialog.focusWidget(), h.dialog.partList());
    // The advanced page returns its text unfiltered.
    QTest::mouseClick(h.button("btnOk"), Qt::LeftButton);
    EXPECT_EQ(h.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(h.dialog.text(), "DIV");
}

TEST(NewSelectorDialog, AdvancedPageSplitsAndRebuilds)
{
    const struct {
        // Parts are split at blanks, ">" and ",", but a comma inside a quoted attribute value does
        // not split. "A > B,C" gives parts A, B and C, combinators " > ", " , " and " ", and
        // rebuilds as "A > B , C".
        const char *given;
        QStringList parts;
        QStringList combinators;
        const char *text;
    } cases[] = {
        {"UL LI", {"UL", "LI"}, {" ", " "}, "UL LI"},
        {"A > B,C", {"A", "B", "C"}, {" > ", " , ", " "}, "A > B , C"},
        {"UL LI > A:hover, P", {"UL", "LI", "A:hover", "P"}, {" ", " > ", " , ", " "}, "UL LI > A:hover , P"},
        {"a[title=\"x, y\"]", {"a[title=\"x, y\"]"}, {" "}, "a[title=\"x, y\"]"},
        {"", {}, {}, ""},
    };
    Harness h;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given);
        h.open(QString::fromLatin1(c.given), kModeAdvanced);
        EXPECT_EQ(listRows(h.dialog.partList()), c.parts);
        EXPECT_EQ(listRows(h.dialog.combinatorList()), c.combinators);
        // Until the parts change, the text stays as given: confirmed
        // without a change it comes back as it was written.
        EXPECT_EQ(h.dialog.text(), c.given);
        EXPECT_EQ(h.dialog.selectedPart(), -1);
        for (const char *name : {"btnEdit", "btnDelete", "btnSeparator"})
            EXPECT_FALSE(h.button(name)->isEnabled()) << name;
        // rgen rebuilds the text from the lists; the last part's combinator is not written.
        h.dialog.rgen();
        EXPECT_EQ(h.dialog.text(), c.text);
        h.dialog.hide();
    }
}

TEST(NewSelectorDialog, SelectingARowSelectsItInBothListsAndEnablesTheButtons)
{
    Harness h;
    h.open("UL LI A", kModeAdvanced);
    QListWidget *parts = h.dialog.partList();
    QListWidget *combinators = h.dialog.combinatorList();
    // A click in either list selects the same row in the other and enables the part buttons.
    QTest::mouseClick(parts->viewport(), Qt::LeftButton, {}, parts->visualItemRect(parts->item(1)).center());
    EXPECT_EQ(combinators->currentRow(), 1);
    EXPECT_TRUE(combinators->item(1)->isSelected());
    for (const char *name : {"btnEdit", "btnDelete", "btnSeparator"})
        EXPECT_TRUE(h.button(name)->isEnabled()) << name;

    QTest::mouseClick(combinators->viewport(), Qt::LeftButton, {},
                      combinators->visualItemRect(combinators->item(2)).center());
    EXPECT_EQ(parts->currentRow(), 2);
    EXPECT_TRUE(parts->item(2)->isSelected());
    EXPECT_EQ(h.dialog.selectedPart(), 2);
}

TEST(NewSelectorDialog, CombinatorMenuSetsTheSelectedPartsCombinator)
{
    // The chosen combinator goes to the selected part's row and is written between that part and
    // the next one. On the last part it is stored but not written, so "A B" stays "A B".
    const struct {
        const char *given;
        int row;
        int choice;
        const char *text;
    } cases[] = {
        {"UL LI", 0, 1, "UL > LI"}, {"UL LI", 0, 2, "UL + LI"}, {"UL LI", 0, 3, "UL, LI"}, {"UL > LI", 0, 0, "UL LI"},
        {"A B C", 1, 1, "A B > C"}, {"A B", 1, 1, "A B"}, // the last part's combinator is not written
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.given) + " / " + std::to_string(c.choice));
        Harness h;
        h.open(QString::fromLatin1(c.given), kModeAdvanced);
        h.dialog.selectPart(c.row);
        h.dialog.combinatorAction(c.choice)->trigger();
        EXPECT_EQ(h.dialog.text(), c.text);
        // The list row takes the choice's combinator text from kCombinatorChoices.
        EXPECT_EQ(h.dialog.combinatorList()->item(c.row)->text(),
                  QString::fromLatin1(kCombinatorChoices[c.choice].combinator));
        EXPECT_EQ(h.dialog.selectedPart(), c.row); // the row stays selected
    }
}

TEST(NewSelectorDialog, CombinatorMenuOpensUnderTheButton)
{
    Harness h;
    h.open("UL LI", kModeAdvanced);
    h.dialog.selectPart(0);
    QPushButton *separator = h.button("btnSeparator");
    bool shown = false;
    // The menu runs its own event loop, so this zero-delay timer fires while the menu is up and
    // clicks its direct choice.
    QTimer::singleShot(0, &h.dialog, [&] {
        QMenu *menu = h.dialog.combinatorMenu();
        shown = menu->isVisible();
        ASSERT_TRUE(shown);
        // The -1 allows the menu to overlap the button's bottom edge by one pixel.
        EXPECT_GE(menu->y(), separator->mapToGlobal(QPoint(0, separator->height())).y() - 1);
        QAction *direct = h.dialog.combinatorAction(1);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(direct).center());
    });
    QTest::mouseClick(separator, Qt::LeftButton);
    EXPECT_TRUE(shown);
    EXPECT_EQ(h.dialog.text(), "UL > LI");
}

TEST(NewSelectorDialog, PseudoElementPartsAllowOnlyGrouping)
{
    // A selected part holding :first-line, :before, :after or :first-letter leaves only the
    // grouping choice enabled. In "A P:before", row 0 is A, so every choice stays enabled.
    const struct {
        const char *given;
        int row;
        bool onlyGrouping;
    } cases[] = {
        {"A:first-line P", 0, true}, {"P:before", 0, true},   {"P:after B", 0, true},
        {"P:first-letter", 0, true}, {"A:hover P", 0, false}, {"A P:before", 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given);
        Harness h;
        h.open(QString::fromLatin1(c.given), kModeAdvanced);
        h.dialog.selectPart(c.row);
        // The enabling is done on aboutToShow, so emitting it runs the check without opening the
        // menu.
        emit h.dialog.combinatorMenu()->aboutToShow();
        for (int choice = 0; choice < 4; ++choice)
            EXPECT_EQ(h.dialog.combinatorAction(choice)->isEnabled(), !c.onlyGrouping || choice == kGroupingChoice)
                << choice;
    }
}

TEST(NewSelectorDialog, RemovingAPartAsksFirst)
{
    // Only Yes removes the part; No and Cancel keep it. The combinator list always keeps as many
    // rows as the part list.
    const struct {
        int answer;
        QStringList parts;
        const char *text;
    } cases[] = {
        {kResultYes, {"UL", "A"}, "UL A"},
        {kResultNo, {"UL", "LI", "A"}, "UL LI A"},
        {kResultCancel, {"UL", "LI", "A"}, "UL LI A"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        Harness h;
        h.open("UL LI A", kModeAdvanced);
        h.dialog.selectPart(1);
        h.questions.answer("ConfirmDeleteItem", c.answer);
        QTest::mouseClick(h.button("btnDelete"), Qt::LeftButton);
        ASSERT_EQ(h.questions.questions().size(), 1u);
        EXPECT_TRUE(ScriptedQuestions::offersYesNo(h.questions.questions()[0]));
        EXPECT_EQ(listRows(h.dialog.partList()), c.parts);
        EXPECT_EQ(h.dialog.combinatorList()->count(), c.parts.size());
        EXPECT_EQ(h.dialog.text(), c.text);
    }
}

TEST(NewSelectorDialog, RemovingWithoutASelectedPartAsksNothing)
{
    Harness h;
    h.open("UL LI", kModeAdvanced);
    EXPECT_FALSE(h.button("btnDelete")->isEnabled());
    // Delete with no part selected neither asks nor changes the text.
    QTest::keyClick(h.dialog.partList(), Qt::Key_Delete);
    EXPECT_TRUE(h.questions.questions().empty());
    EXPECT_EQ(h.dialog.text(), "UL LI");
}

TEST(NewSelectorDialog, DeleteKeyInThePartListRemovesAfterAsking)
{
    Harness h;
    h.open("UL LI", kModeAdvanced);
    h.dialog.selectPart(0);
    h.questions.answer("ConfirmDeleteItem", kResultYes);
    QTest::keyClick(h.dialog.partList(), Qt::Key_Delete);
    EXPECT_EQ(h.questions.questions().size(), 1u);
    // After the removal no part is selected, so Eliminar is disabled again.
    EXPECT_EQ(h.dialog.text(), "LI");
    EXPECT_FALSE(h.button("btnDelete")->isEnabled());
}

TEST(NewSelectorDialog, WithTheRealQuestionsTheConfirmationDialogAsks)
{
    // The real questions show a TalertDialog, so the answer is clicked from a timer inside that
    // dialog's modal loop.
    DialogQuestions questions(nullptr, fakeMessage);
    TfrmAddItem dialog(questions, fakeMessage);
    dialog.setText("UL LI");
    dialog.prepare(kModeAdvanced);
    dialog.show();
    dialog.selectPart(0);
    QString caption;
    QString message;
    QTimer::singleShot(0, &dialog, [&] {
        auto *alert = qobject_cast<TalertDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(alert, nullptr);
        caption = alert->windowTitle();
        message = alert->messageLabel()->text();
        // Button 0 of the alert is Yes, so the first part is removed.
        QTest::mouseClick(alert->button(0), Qt::LeftButton); // Yes
    });
    // click() presses the button in code, which needs no visible geometry.
    dialog.findChild<QPushButton *>("btnDelete")->click();
    EXPECT_EQ(caption, "Atención");
    EXPECT_EQ(message, "¿Desea quitar el elemento elegido?");
    EXPECT_EQ(dialog.text(), "LI");
}

TEST(NewSelectorDialog, AddingAPartRunsTheBuilder)
{
    Harness h;
    h.open("UL", kModeAdvanced);
    QString builderTextAtShowing = "unset";
    whenBuilderShows(h.dialog, [&](TfrmAdvSelector &builder) {
        builderTextAtShowing = builder.text();
        QListWidget *types = builder.elementList();
        // Setting the current row is enough to choose the element, which writes "A" before :hover
        // is ticked.
        types->setCurrentRow(int(elementTypes().indexOf("A")));
        builder.pseudoBox(kHover)->click();
        QTest::mouseClick(builder.findChild<QPushButton *>("btnOk"), Qt::LeftButton);
    });
    QTest::mouseClick(h.button("btnAdd"), Qt::LeftButton);
    // Adding opens the builder with an empty text, not the selected part's.
    EXPECT_EQ(builderTextAtShowing, "");
    EXPECT_EQ(listRows(h.dialog.partList()), QStringList({"UL", "A:hover"}));
    EXPECT_EQ(listRows(h.dialog.combinatorList()), QStringList({" ", " "}));
    EXPECT_EQ(h.dialog.text(), "UL A:hover");
    // The new part is added at the end with an indirect combinator and becomes the selected part.
    EXPECT_EQ(h.dialog.selectedPart(), 1);
}

TEST(NewSelectorDialog, CancelledBuilderChangesNothing)
{
    Harness h;
    h.open("UL LI", kModeAdvanced);
    h.dialog.selectPart(1);
    // Add and Edit both open the builder; once it is cancelled, neither the parts nor the text
    // change.
    for (const char *command : {"btnAdd", "btnEdit"}) {
        SCOPED_TRACE(command);
        whenBuilderShows(h.dialog, [](TfrmAdvSelector &builder) {
            builder.pseudoBox(kActive)->click();
            QTest::mouseClick(builder.findChild<QPushButton *>("btnCancel"), Qt::LeftButton);
        });
        QTest::mouseClick(h.button(command), Qt::LeftButton);
        EXPECT_EQ(listRows(h.dialog.partList()), QStringList({"UL", "LI"}));
        EXPECT_EQ(h.dialog.text(), "UL LI");
    }
}

TEST(NewSelectorDialog, EditingAPartRunsTheBuilderWithIt)
{
    Harness h;
    h.open("UL > LI, P", kModeAdvanced);
    h.dialog.selectPart(1);
    QString element;
    whenBuilderShows(h.dialog, [&](TfrmAdvSelector &builder) {
        // Editing opens the builder with the selected part's text, read into its controls.
        EXPECT_EQ(builder.text(), "LI");
        element = builder.controls().element;
        builder.pseudoBox(kFirstChild)->click();
        EXPECT_EQ(builder.text(), "LI:first-child");
        // Enter in the builder's selector box acts as its OK.
        QTest::keyClick(builder.selectorBox(), Qt::Key_Return); // Enter is OK
    });
    QTest::mouseClick(h.button("btnEdit"), Qt::LeftButton);
    EXPECT_EQ(element, "LI");
    EXPECT_EQ(listRows(h.dialog.partList()), QStringList({"UL", "LI:first-child", "P"}));
    EXPECT_EQ(listRows(h.dialog.combinatorList()), QStringList({" > ", " , ", " "}));
    EXPECT_EQ(h.dialog.text(), "UL > LI:first-child , P");
    // The edited part keeps its place, its combinator and its selection.
    EXPECT_EQ(h.dialog.selectedPart(), 1);
}

TEST(NewSelectorDialog, HelpButtonAsksForTheDialogsTopic)
{
    Harness h;
    h.open("", kModeTag);
    QTest::mouseClick(h.button("btnHelp"), Qt::LeftButton);
    h.dialog.prepare(kModeAdvanced);
    QTest::mouseClick(h.button("btnHelp"), Qt::LeftButton);
    // Both pages ask for the same help topic, and asking leaves the dialog open.
    EXPECT_EQ(h.questions.helpTopics(), QStringList({"/add_selector.htm", "/add_selector.htm"}));
    EXPECT_TRUE(h.dialog.isVisible());
    // The builder it opens asks the same help for its own topic.
    QTest::mouseClick(h.dialog.selectorBuilder()->findChild<QPushButton *>("btnHelp"), Qt::LeftButton);
    EXPECT_EQ(h.questions.helpTopics().last(), "/add_selector.htm#adv");
}
