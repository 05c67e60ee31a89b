// The value editor pages on the offscreen platform, driven through their
// own widgets: for each page a table of (value, value list, what the user
// does) and the value the page last reported, or that it reported nothing.
// Also the controls' names, the name label, the sizes and the picture
// dialog's preview.

#include "editors/fontpage.h"
#include "editors/listpage.h"
#include "editors/multichoicepage.h"
#include "editors/pagetext.h"
#include "editors/percentagepage.h"
#include "editors/picturepage.h"
#include "editors/rectpage.h"
#include "editors/sizepage.h"
#include "editors/textpage.h"
#include "editors/tfrmeditval.h"
#include "services/picturefiledialog.h"

#include "tests/selectors/dialogharness.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <functional>
#include <memory>

using namespace velmora;

namespace {

// What a page reported last, or kNothing.
const QString kNothing = QStringLiteral("<nothing>");

// The argument of the latest `edited` emission, or kNothing when the spy holds none; because the
// tests clear the spy before each case, kNothing means the page reported nothing during that case.
QString lastEdited(const QSignalSpy &spy) { return spy.isEmpty() ? kNothing : spy.last().at(0).toString(); }

// Replaces the whole text of a line box the way a user does.
void retype(QLineEdit *line, const QString &text)
{
    // Focus first so the simulated keys go where a user's would; selectAll makes the typing
    // replace the whole text.
    line->setFocus();
    line->selectAll();
    // keyClicks with an empty string sends no keys, so an empty replacement is made as a Backspace
    // over the selection.
    if (text.isEmpty())
        QTest::keyClick(line, Qt::Key_Backspace);
    else
        QTest::keyClicks(line, text);
}

// Types `text` after what the box holds.
void typeAtEnd(QLineEdit *line, const QString &text)
{
    line->setFocus();
    // End puts the caret after the current text, so "10" with "5" typed becomes "105".
    QTest::keyClick(line, Qt::Key_End);
    QTest::keyClicks(line, text);
}

// Chooses item `index` from the box's popup list with the keyboard.
void chooseItem(QComboBox *box, int index)
{
    // The popup is opened first so that Return on its view chooses the current row the way a
    // user's choice does.
    box->showPopup();
    QAbstractItemView *view = box->view();
    view->setCurrentIndex(box->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
}

// Clicks the row holding `text`.
void clickRow(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    // Exactly one row must match; an ASSERT here leaves only this helper, so the test goes on with
    // no click made.
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    list->scrollToItem(found.front());
    // Scrolled into view first so that the row's rectangle lies inside the viewport; the click
    // lands at its centre.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
}

// A page shown at its designed size, with a recorder of what it reports.
template <class Page>
struct Shown {
    // The arguments go to the page's constructor, since pages that need the questions object take
    // it. The spy watches from construction onward, so the tests clear it before each case.
    template <class... Args>
    explicit Shown(Args &&...args)
        : page(std::forward<Args>(args)...)
        , edits(&page, &ValuePage::edited)
    {
        // The designed panel size, grown to the minimum size hint if the controls need more room
        // at the current font.
        page.resize(page.panelSize().expandedTo(page.minimumSizeHint()));
        page.show();
    }
    bool open(const QString &value, const QString &valueList = QString(), int kind = 0,
              const QString &name = QStringLiteral("width"))
    {
        // Builds the call from the value, the value list, the kind and the name shown in the
        // page's label, which is "width" unless given.
        return page.open({value, valueList, kind, name});
    }
    QString last() const { return lastEdited(edits); }
    template <class Widget = QWidget>
    Widget *child(const char *name) const
    {
        // `template` is needed because findChild is called on a member whose type depends on Page.
        return page.template findChild<Widget *>(QLatin1String(name));
    }

    // Declared before `edits`, and members are built in declaration order, so the page exists when
    // the spy connects to it in the initializer list.
    Page page;
    QSignalSpy edits;
};

// One row of a page's table: `action` runs after the page is opened with `value` and `valueList`,
// and `expected` is the last reported value or kNothing.
struct Case {
    const char *what;
    QString value;
    QString valueList;
    std::function<void()> action; // set per page: the user's doing
    QString expected;
};

} // namespace

// Each page at index i is checked against expected[i]: its object name, designed size, help topic,
// the control that takes the focus first, and named controls that must exist.
TEST(ValuePages, NamesSizesAndHelpTopics)
{
    ScriptedQuestions questions;
    const std::unique_ptr<ValuePage> pages[] = {std::make_unique<ListPage>(),
                                                std::make_unique<SizePage>(),
                                                std::make_unique<TextPage>(),
                                                std::make_unique<PercentagePage>(questions),
                                                std::make_unique<RectPage>(),
                                                std::make_unique<FontPage>(),
                                                std::make_unique<PicturePage>(questions),
                                                std::make_unique<MultiChoicePage>()};
    const struct {
        const char *panel;
        QSize size;
        const char *topic;
        const char *first;
        std::vector<const char *> controls;
    } expected[] = {
        {"pnlMlist", {273, 73}, "editores.htm#mlist", "cbxMLIst", {"nfo1"}},
        {"pnlSize", {289, 81}, "editores.htm#size", "edSz", {"nfo2", "edtMde"}},
        {"pnlContent", {305, 153}, "editores.htm#text", "mmoCont", {"nfo4"}},
        {"pnlPerc", {233, 75}, "editores.htm#percentage", "jvPerc", {"nfo5"}},
        {"pnlrect",
         {409, 221},
         "editores.htm#rect",
         "edtUp",
         {"edtRight", "edtDown", "edtLeft", "upMD", "rgMD", "dwMD", "lfMD"}},
        {"pnlFonts",
         {353, 248},
         "editores.htm#font",
         "cbFontList",
         {"Panel7", "btnAdd", "btnRem", "lstbFonts", "edtFonts"}},
        {"pnlPicture", {241, 97}, "editores.htm#picture", "edtUrl", {"nfo3", "lblrpath", "btnBrowse"}},
        {"pnlXList", {273, 225}, "editores.htm#mlistval", "lbXlist", {"nfo6", "lbAdded", "btnAdd2", "btnRem2"}},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        const ValuePage &page = *pages[i];
        const auto &e = expected[i];
        EXPECT_EQ(page.objectName(), e.panel);
        EXPECT_EQ(page.panelSize(), e.size) << e.panel;
        EXPECT_EQ(page.helpTopic(), e.topic) << e.panel;
        // The controls fit the designed panel at the usual font.
        EXPECT_LE(page.minimumSizeHint().width(), e.size.width()) << e.panel;
        EXPECT_LE(page.minimumSizeHint().height(), e.size.height()) << e.panel;
        ASSERT_NE(page.firstFocus(), nullptr) << e.panel;
        EXPECT_EQ(page.firstFocus()->objectName(), e.first) << e.panel;
        for (const char *control : e.controls)
            EXPECT_NE(page.findChild<QWidget *>(QLatin1String(control)), nullptr) << e.panel << " " << control;
    }
}

// The name in the call is shown as plain text, so "<b>margin</b>" appears with its tags instead of
// as markup, and the bold comes from the label's font. Six pages carry such a label.
TEST(ValuePages, NameLabelShowsThePropertyInBold)
{
    ScriptedQuestions questions;
    ListPage list;
    SizePage size;
    PicturePage picture(questions);
    TextPage text;
    PercentagePage percentage(questions);
    MultiChoicePage choice;
    const std::pair<ValuePage *, const char *> pages[] = {{&list, "nfo1"}, {&size, "nfo2"},       {&picture, "nfo3"},
                                                          {&text, "nfo4"}, {&percentage, "nfo5"}, {&choice, "nfo6"}};
    for (const auto &[page, label] : pages) {
        // "50%" is a whole percentage, so the percentage page opens it as well.
        ASSERT_TRUE(page->open({QStringLiteral("50%"), QString(), 0, QStringLiteral("<b>margin</b>")}));
        auto *name = page->findChild<QLabel *>(QLatin1String(label));
        ASSERT_NE(name, nullptr) << label;
        EXPECT_EQ(name->text(), "<b>margin</b>") << label;
        EXPECT_EQ(name->textFormat(), Qt::PlainText) << label;
        EXPECT_TRUE(name->font().bold()) << label;
    }
}

// The value list is split at "|" into four items, and completion picks the first item that starts
// with what was typed.
TEST(ListPageTest, EditsAndCompletion)
{
    const QString list = QStringLiteral("none|block|inline|inline-block");
    Shown<ListPage> s;
    QLineEdit *line = s.page.listBox()->lineEdit();
    const Case cases[] = {
        {"untouched", "inline", list, [] {}, kNothing},
        {"completed", "", list, [&] { retype(line, "inl"); }, "inline"},
        {"completed longer", "", list, [&] { retype(line, "inline-"); }, "inline-block"},
        {"any text", "block", list, [&] { retype(line, "flex"); }, "flex"},
        {"deletion not completed", "", list,
         [&] {
             retype(line, "inl");
             // Backspace removes the selected "ine" that completion added, leaving the typed
             // "inl", which is reported without completion.
             QTest::keyClick(line, Qt::Key_Backspace);
         },
         "inl"},
        {"chosen item", "x", list, [&] { chooseItem(s.page.listBox(), 1); }, "block"},
    };
    for (const Case &c : cases) {
        // Cleared so `last` sees only this case; the same page is reopened each time.
        s.edits.clear();
        ASSERT_TRUE(s.open(c.value, c.valueList, KindList));
        // Opening shows the value in the box, even "x", which is not in the list.
        EXPECT_EQ(s.page.listBox()->currentText(), c.value) << c.what;
        c.action();
        EXPECT_EQ(s.last(), c.expected) << c.what;
    }
    // After six openings the list still holds four items, so reopening does not add them again.
    EXPECT_EQ(s.page.listBox()->count(), 4);
    EXPECT_EQ(s.page.listBox()->itemText(3), "inline-block");
}

// Both size kinds run the same table. Number and unit rebuild the value: "12px" with 14 typed
// gives "14px", an emptied number gives "", the first unit item gives "12em", and a keyword such
// as auto replaces the whole value.
TEST(SizePageTest, NumberAndUnit)
{
    Shown<SizePage> s;
    QLineEdit *number = s.page.numberBox();
    QComboBox *unitBox = s.page.unitBox();
    QLineEdit *unit = unitBox->lineEdit();
    // " auto" is looked up with its leading blank, as sizeUnitItems lists it.
    const int autoItem = int(sizeUnitItems().indexOf(" auto"));
    for (const int kind : {int(KindSize), int(KindAutoSize)}) {
        // Trace: "auto" with 10 typed gives "10px", px being used once a number stands beside a
        // keyword; "" with 5 typed gives "5px", since an empty value opens with px.
        const Case cases[] = {
            {"untouched", "12px", {}, [] {}, kNothing},
            {"number typed", "12px", {}, [&] { retype(number, "14"); }, "14px"},
            {"number emptied", "12px", {}, [&] { retype(number, ""); }, ""},
            {"unit completed",
             "12px",
             {},
             [&] {
                 // Emptying the unit box and typing "p" completes it to "px", so the value
                 // reported is still "12px".
                 retype(unit, "");
                 QTest::keyClicks(unit, "p");
             },
             "12px"},
            {"unit chosen", "12px", {}, [&] { chooseItem(unitBox, 0); }, "12em"},
            {"keyword chosen", "10px", {}, [&] { chooseItem(unitBox, autoItem); }, "auto"},
            {"number beside a keyword", "auto", {}, [&] { retype(number, "10"); }, "10px"},
            {"number into an empty value", "", {}, [&] { retype(number, "5"); }, "5px"},
            {"calc() kept whole", "calc(100% - 2px)", {}, [] {}, kNothing},
            {"calc() edited whole",
             "calc(100% - 2px)",
             {},
             [&] {
                 // The calc() expression is expected to sit whole in the number box; deleting its
                 // last ")" and typing it again reports the same text.
                 number->setFocus();
                 QTest::keyClick(number, Qt::Key_End);
                 QTest::keyClick(number, Qt::Key_Backspace);
                 QTest::keyClicks(number, ")");
             },
             "calc(100% - 2px)"},
            {"line height kept whole", "12px/1.5", {}, [&] { typeAtEnd(number, "0"); }, "12px/1.50"},
        };
        // For "12px/1.5" the expected "12px/1.50" shows the typed 0 landing after 1.5, the value
        // being kept in one piece.
        for (const Case &c : cases) {
            s.edits.clear();
            ASSERT_TRUE(s.open(c.value, {}, kind));
            c.action();
            EXPECT_EQ(s.last(), c.expected) << c.what << " (kind " << kind << ")";
        }
    }
}

// Opening splits a value: "-1.5em" shows "-1.5" and "em", "auto" an empty number with the keyword
// as unit, an empty value "px", and "var(--w)" stays whole in the number box with no unit.
TEST(SizePageTest, WhatTheBoxesShow)
{
    Shown<SizePage> s;
    const struct {
        const char *value;
        const char *number;
        const char *unit;
    } cases[] = {{"12px", "12", "px"},
                 {"-1.5em", "-1.5", "em"},
                 {"auto", "", "auto"},
                 {"", "", "px"},
                 {"var(--w)", "var(--w)", ""}};
    for (const auto &c : cases) {
        ASSERT_TRUE(s.open(c.value, {}, KindAutoSize));
        EXPECT_EQ(s.page.numberBox()->text(), c.number) << c.value;
        EXPECT_EQ(s.page.unitBox()->currentText(), c.unit) << c.value;
    }
    EXPECT_EQ(s.page.kind(), KindAutoSize);
    // None of the five openings counted as an edit.
    EXPECT_TRUE(s.edits.isEmpty());

    // Typing a number beside a keyword shows px; choosing a keyword empties
    // the number.
    ASSERT_TRUE(s.open("auto", {}, KindSize));
    // Typing a number beside "auto" switches the unit to px, and choosing " auto" afterwards
    // empties the number.
    retype(s.page.numberBox(), "10");
    EXPECT_EQ(s.page.unitBox()->currentText(), "px");
    chooseItem(s.page.unitBox(), int(sizeUnitItems().indexOf(" auto")));
    EXPECT_EQ(s.page.numberBox()->text(), "");
    EXPECT_EQ(s.last(), "auto");
}

// The spin box shows the whole percentage, and 0 for values without one such as "normal" or "". Up
// from 0 reports "1%", typing 750 over a selected 50 reports "750%", and opening reports nothing.
TEST(PercentagePageTest, SpinBox)
{
    ScriptedQuestions questions;
    Shown<PercentagePage> s(questions);
    QSpinBox *spin = s.page.spinBox();
    const struct {
        const char *value;
        int shown;
        std::function<void()> action;
        QString expected;
    } cases[] = {
        {"150%", 150, [] {}, kNothing},
        {"normal", 0, [] {}, kNothing},
        {"", 0, [] {}, kNothing},
        {"300%", 300, [] {}, kNothing},
        {"150%", 150, [&] { QTest::keyClick(spin, Qt::Key_Up); }, "151%"},
        {"normal", 0, [&] { QTest::keyClick(spin, Qt::Key_Up); }, "1%"},
        {"50%", 50,
         [&] {
             spin->setFocus();
             spin->selectAll();
             QTest::keyClicks(spin, "750");
         },
         "750%"},
    };
    for (const auto &c : cases) {
        s.edits.clear();
        ASSERT_TRUE(s.open(c.value, {}, KindPercentage)) << c.value;
        EXPECT_EQ(spin->value(), c.shown) << c.value;
        EXPECT_TRUE(s.edits.isEmpty()) << c.value;
        c.action();
        EXPECT_EQ(s.last(), c.expected) << c.value;
    }
    // Leaves room for values far above 300%.
    EXPECT_GE(spin->maximum(), 100000);
}

// Values that are not whole percentages are refused: open returns false, one error
// "InvalidPercentage: " followed by the value is raised for each, and nothing is reported.
TEST(PercentagePageTest, AFractionCannotOpen)
{
    ScriptedQuestions questions;
    Shown<PercentagePage> s(questions);
    for (const char *value : {"12.5%", "calc(10% + 5%)"}) {
        EXPECT_FALSE(s.open(value, {}, KindPercentage)) << value;
        EXPECT_EQ(questions.takeErrors(), QStringList{QStringLiteral("InvalidPercentage: ") + value});
    }
    EXPECT_TRUE(s.edits.isEmpty());
}

// Line breaks are reported as blanks, so "one", Enter, "two" gives "one two"; a break typed after
// "\"a\"" gives back "\"a\"" unchanged, not with a trailing blank.
TEST(TextPageTest, LinesBecomeOneLine)
{
    Shown<TextPage> s;
    QPlainTextEdit *memo = s.page.memo();
    const Case cases[] = {
        {"untouched", "\"\\201C\" \"\\201D\"", {}, [] {}, kNothing},
        {"two lines",
         "",
         {},
         [&] {
             memo->setFocus();
             QTest::keyClicks(memo, "one");
             QTest::keyClick(memo, Qt::Key_Return);
             QTest::keyClicks(memo, "two");
         },
         "one two"},
        {"line break typed at the end",
         "\"a\"",
         {},
         [&] {
             memo->setFocus();
             memo->moveCursor(QTextCursor::End);
             QTest::keyClick(memo, Qt::Key_Return);
         },
         "\"a\""},
    };
    for (const Case &c : cases) {
        s.edits.clear();
        ASSERT_TRUE(s.open(c.value, {}, KindText));
        // The value is shown as written, backslash escapes included.
        EXPECT_EQ(memo->toPlainText(), c.value) << c.what;
        c.action();
        EXPECT_EQ(s.last(), c.expected) << c.what;
    }
}

// Choices come from the "/"-separated list and the chosen list holds the value's words. Adding
// appends one word after a single blank, a word already chosen adds nothing, and words are
// compared whole, so "line" joins "line-through". Removing the last word reports "".
TEST(MultiChoicePageTest, AddAndRemoveWords)
{
    const QString list = QStringLiteral("underline/overline/line-through/line/blink");
    Shown<MultiChoicePage> s;
    QListWidget *choices = s.page.choiceList();
    QListWidget *chosen = s.page.chosenList();
    auto *add = s.child<QPushButton>("btnAdd2");
    auto *remove = s.child<QPushButton>("btnRem2");
    ASSERT_NE(add, nullptr);
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(add->text(), "Agregar");
    EXPECT_EQ(remove->text(), "Quitar");
    // Selects the word's row among the choices, then presses the add button.
    auto addWord = [&](const char *word) {
        clickRow(choices, word);
        QTest::mouseClick(add, Qt::LeftButton);
    };
    auto removeWord = [&](const char *word) {
        clickRow(chosen, word);
        QTest::mouseClick(remove, Qt::LeftButton);
    };
    const Case cases[] = {
        {"untouched", "underline", list, [] {}, kNothing},
        {"added", "underline", list, [&] { addWord("overline"); }, "underline overline"},
        {"already chosen", "underline", list, [&] { addWord("underline"); }, kNothing},
        {"whole words", "line-through", list, [&] { addWord("line"); }, "line-through line"},
        {"into nothing", "", list, [&] { addWord("blink"); }, "blink"},
        {"removed", "underline overline", list, [&] { removeWord("underline"); }, "overline"},
        {"last removed", "blink", list, [&] { removeWord("blink"); }, ""},
        {"add without a choice", "underline", list, [&] { QTest::mouseClick(add, Qt::LeftButton); }, kNothing},
        {"remove without a row", "underline", list, [&] { QTest::mouseClick(remove, Qt::LeftButton); }, kNothing},
    };
    for (const Case &c : cases) {
        s.edits.clear();
        ASSERT_TRUE(s.open(c.value, c.valueList, KindMultiChoice));
        // The choices stay the full list whatever has been chosen.
        EXPECT_EQ(listRows(choices), QStringList({"underline", "overline", "line-through", "line", "blink"}));
        // SkipEmptyParts makes an empty value give no rows.
        EXPECT_EQ(listRows(chosen), c.value.split(' ', Qt::SkipEmptyParts)) << c.what;
        c.action();
        EXPECT_EQ(s.last(), c.expected) << c.what;
    }
}

// Four sides, each a number box and a unit drop-down. Whatever spelling was opened, an edit
// reports "rect(" in lower case with the sides in top, right, bottom, left order, joined by commas
// without blanks; an emptied or missing side becomes "auto", and a unitless "0" stays "0".
// "rect(10px, 20px, 30px, 40px)" with 5 typed after the top gives "rect(105px,20px,30px,40px)".
TEST(RectPageTest, FourSides)
{
    Shown<RectPage> s;
    auto number = [&](RectPage::Side side) { return s.page.numberBox(side); };
    auto unit = [&](RectPage::Side side) { return s.page.unitBox(side)->lineEdit(); };
    const QString four = QStringLiteral("rect(10px, 20px, 30px, 40px)");
    const Case cases[] = {
        {"untouched", four, {}, [] {}, kNothing},
        {"typed after the top", four, {}, [&] { typeAtEnd(number(RectPage::Top), "5"); }, "rect(105px,20px,30px,40px)"},
        {"typed into an empty value",
         "",
         {},
         [&] {
             // An empty value gives each side px, so 0, 100, 50 and 0 become
             // "rect(0px,100px,50px,0px)".
             retype(number(RectPage::Top), "0");
             retype(number(RectPage::Right), "100");
             retype(number(RectPage::Bottom), "50");
             retype(number(RectPage::Left), "0");
         },
         "rect(0px,100px,50px,0px)"},
        {"blank-separated",
         "RECT(1PX 2PX 3PX 4PX)",
         {},
         [&] { retype(number(RectPage::Left), "9"); },
         "rect(1px,2px,3px,9px)"},
        {"emptied side", four, {}, [&] { retype(number(RectPage::Top), ""); }, "rect(auto,20px,30px,40px)"},
        {"number beside auto",
         "rect(auto, 5px, auto, 0)",
         {},
         [&] { retype(number(RectPage::Top), "7"); },
         "rect(7px,5px,auto,0)"},
        {"unit completed",
         four,
         {},
         [&] {
             // Emptying the right unit and typing "e" completes it to "em", so that side reads
             // 20em.
             retype(unit(RectPage::Right), "");
             QTest::keyClicks(unit(RectPage::Right), "e");
         },
         "rect(10px,20em,30px,40px)"},
        {"missing sides", "rect(1px, 2px)", {}, [&] { retype(number(RectPage::Top), "3"); }, "rect(3px,2px,auto,auto)"},
    };
    for (const Case &c : cases) {
        s.edits.clear();
        ASSERT_TRUE(s.open(c.value, {}, KindRect));
        c.action();
        EXPECT_EQ(s.last(), c.expected) << c.what;
    }

    // Each side shows its number and unit apart, and each unit drop-down holds nine items.
    ASSERT_TRUE(s.open(four, {}, KindRect));
    const char *shown[4][2] = {{"10", "px"}, {"20", "px"}, {"30", "px"}, {"40", "px"}};
    for (int side = 0; side < 4; ++side) {
        EXPECT_EQ(s.page.numberBox(RectPage::Side(side))->text(), shown[side][0]);
        EXPECT_EQ(s.page.unitBox(RectPage::Side(side))->currentText(), shown[side][1]);
    }
    EXPECT_EQ(s.page.unitBox(RectPage::Top)->count(), 9);
}

namespace {

// A font page whose drop-down lists known names instead of the installed
// fonts, so that completion is the same on every machine.
struct FontHarness : Shown<FontPage> {
    FontHarness()
    {
        page.fontBox()->clear();
        page.fontBox()->addItems({"Arial", "Arial Black", "Helvetica Neue", "Times New Roman", "Verdana"});
        // Cleared so the box starts empty instead of showing the first name.
        page.fontBox()->setEditText(QString());
    }
    QLineEdit *typed() const { return page.fontBox()->lineEdit(); }
    // Replaces the typed name and presses Add.
    void add(const QString &name)
    {
        retype(typed(), name);
        QTest::mouseClick(child<QPushButton>("btnAdd"), Qt::LeftButton);
    }
};

} // namespace

// Adding writes the family text anew: names joined by ", " and names with blanks in double quotes,
// so Arial then Times New Roman gives "Arial, \"Times New Roman\"". A name already listed, in any
// case, or an empty name reports nothing, while "Arial" beside "Arial Black" counts as new.
TEST(FontPageTest, FamilyList)
{
    FontHarness s;
    QListWidget *rows = s.page.familyList();
    QLineEdit *text = s.page.familyBox();
    auto *remove = s.child<QPushButton>("btnRem");
    const Case cases[] = {
        {"untouched", "'Times New Roman', Arial", {}, [] {}, kNothing},
        {"two added",
         "",
         {},
         [&] {
             s.add("Arial");
             s.add("Times New Roman");
         },
         "Arial, \"Times New Roman\""},
        {"added again", "Arial", {}, [&] { s.add("Arial"); }, kNothing},
        {"added again in another case", "Arial", {}, [&] { s.add("arial"); }, kNothing},
        {"not a substring test", "'Arial Black'", {}, [&] { s.add("Arial"); }, "\"Arial Black\", Arial"},
        {"empty name", "Arial", {}, [&] { s.add(""); }, kNothing},
        {"removed",
         "Arial,Verdana,serif",
         {},
         [&] {
             clickRow(rows, "Arial");
             QTest::mouseClick(remove, Qt::LeftButton);
         },
         "Verdana, serif"},
        {"remove without a row", "Arial", {}, [&] { QTest::mouseClick(remove, Qt::LeftButton); }, kNothing},
        {"text typed", "Arial", {}, [&] { typeAtEnd(text, ", serif"); }, "Arial, serif"},
        {"a prefix of a font",
         "",
         {},
         [&] {
             // Typing "Helvetica" completes it to the first matching item, "Helvetica Neue".
             retype(s.typed(), "Helvetica");
             QTest::keyClick(s.typed(), Qt::Key_Delete); // the completed " Neue"
             QTest::mouseClick(s.child<QPushButton>("btnAdd"), Qt::LeftButton);
         },
         "Helvetica"},
        {"Enter adds",
         "serif",
         {},
         [&] {
             retype(s.typed(), "Verdana");
             // Return in the name box adds the name as the Add button does.
             QTest::keyClick(s.typed(), Qt::Key_Return);
         },
         "serif, Verdana"},
    };
    for (const Case &c : cases) {
        s.edits.clear();
        ASSERT_TRUE(s.open(c.value, {}, KindFont));
        c.action();
        EXPECT_EQ(s.last(), c.expected) << c.what;
        // Whenever something is reported, the family text shows it and the rows hold its family
        // names.
        if (c.expected != kNothing) {
            EXPECT_EQ(text->text(), c.expected) << c.what;
            EXPECT_EQ(listRows(rows), familyRows(c.expected)) << c.what;
        }
    }
}

// Opening keeps the family text as written, quotes included, while the rows hold bare names; a
// font shorthand shows only its families, so "italic bold 12px/30px Georgia, serif" shows
// "Georgia, serif".
TEST(FontPageTest, OpeningShowsTheFamilies)
{
    FontHarness s;
    const struct {
        const char *value;
        const char *text;
        QStringList rows;
    } cases[] = {
        {"'Times New Roman', Arial", "'Times New Roman', Arial", {"Times New Roman", "Arial"}},
        {"italic bold 12px/30px Georgia, serif", "Georgia, serif", {"Georgia", "serif"}},
        {"", "", {}},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(s.open(c.value, {}, KindFont));
        EXPECT_EQ(s.page.familyBox()->text(), c.text) << c.value;
        EXPECT_EQ(listRows(s.page.familyList()), c.rows) << c.value;
    }
    EXPECT_TRUE(s.edits.isEmpty());
}

TEST(FontPageTest, KeysAndSample)
{
    FontHarness s;
    QSignalSpy accepted(&s.page, &ValuePage::acceptRequested);
    ASSERT_TRUE(s.open("serif", {}, KindFont));
    retype(s.typed(), "Verdana");
    // Typing a name previews it in the sample at 32 pixels.
    EXPECT_EQ(s.page.sample()->font().family(), "Verdana");
    EXPECT_EQ(s.page.sample()->font().pixelSize(), 32);
    EXPECT_EQ(s.page.sample()->text(), "Preview");
    // Ctrl+Return adds the name and asks the dialog to accept, once.
    QTest::keyClick(s.typed(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(s.last(), "serif, Verdana");
    EXPECT_EQ(accepted.count(), 1);
    // Enter typed no line into the drop-down's items.
    EXPECT_EQ(s.page.fontBox()->count(), 5);

    // Shift+Enter adds and hands the focus to the family text.
    s.page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.page));
    retype(s.typed(), "Arial");
    // Shift+Enter adds the name but asks for no accept, so the count stays at 1.
    QTest::keyClick(s.typed(), Qt::Key_Enter, Qt::ShiftModifier);
    EXPECT_EQ(s.last(), "serif, Verdana, Arial");
    EXPECT_TRUE(s.page.familyBox()->hasFocus());
    EXPECT_EQ(accepted.count(), 1);

    // A row clicked shows its font; the value stays.
    s.edits.clear();
    // Clicking a row previews that family without changing the value.
    clickRow(s.page.familyList(), "serif");
    EXPECT_EQ(s.page.sample()->font().family(), "serif");
    EXPECT_TRUE(s.edits.isEmpty());
}

// setFolders takes the folder the file dialog starts in and the sheet's own folder. A picked file
// below the sheet's folder becomes the relative url('img/a.gif'), one beside it climbs with "../",
// and a cancelled pick, given as an empty path, reports nothing.
TEST(PicturePageTest, TypedAndPicked)
{
    ScriptedQuestions questions;
    Shown<PicturePage> s(questions);
    const QString root = QDir::rootPath();
    s.page.setFolders(root + "start", root + "site");
    QLineEdit *url = s.page.urlBox();
    auto pick = [&](const QString &file) {
        // The scripted questions answer the Browse button with this path as the user's pick.
        questions.choosePicture(file);
        QTest::mouseClick(s.page.browseButton(), Qt::LeftButton);
    };
    const Case cases[] = {
        {"untouched", "url('a.png')", {}, [] {}, kNothing},
        {"typed", "", {}, [&] { retype(url, "none"); }, "none"},
        {"picked below", "none", {}, [&] { pick(root + "site/img/a.gif"); }, "url('img/a.gif')"},
        {"picked beside", "none", {}, [&] { pick(root + "pics/b.png"); }, "url('../pics/b.png')"},
        {"cancelled", "none", {}, [&] { pick(QString()); }, kNothing},
    };
    for (const Case &c : cases) {
        s.edits.clear();
        ASSERT_TRUE(s.open(c.value, {}, KindPicture));
        EXPECT_EQ(url->text(), c.value);
        c.action();
        EXPECT_EQ(s.last(), c.expected) << c.what;
        if (c.expected != kNothing) {
            EXPECT_EQ(url->text(), c.expected) << c.what;
        }
    }
    // The last picked path stays, through a cancel and the next opening.
    EXPECT_EQ(s.page.lastPicturePath(), root + "pics/b.png");
    ASSERT_TRUE(s.open("x", {}, KindPicture));
    EXPECT_EQ(s.page.lastPicturePath(), root + "pics/b.png");
    // Three picks have been made, and each dialog began in the start folder.
    EXPECT_EQ(questions.pictureFolders(), QStringList(3, root + "start"));
    EXPECT_EQ(s.child<QToolButton>("btnBrowse")->text(), "...");
    // The relative-path label stays hidden.
    EXPECT_FALSE(s.child<QLabel>("lblrpath")->isVisible());

    // An unsaved sheet gets a file: URL.
    s.page.setFolders(root + "start", QString());
    // With no sheet folder there is nothing to be relative to, so the picked file becomes a file:
    // URL of its absolute path.
    pick(root + "pics/b.png");
    EXPECT_EQ(s.last(), "url('file://" + QUrl::fromLocalFile(root + "pics/b.png").path() + "')");
}

// The preview is a child widget inside the file dialog, which needs Qt's own dialog instead of the
// platform's.
TEST(PictureFileDialogTest, PreviewBesideTheFiles)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath("red.png");
    QImage red(400, 200, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(picture));

    PictureFileDialog dialog(nullptr, folder.path());
    EXPECT_EQ(dialog.objectName(), "openPic");
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_TRUE(dialog.isSizeGripEnabled());
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    EXPECT_TRUE(PictureFileDialog::pictureFilter().contains("*.png"));
    // Canonical paths make a temporary folder reached through a symbolic link compare equal.
    EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
    ASSERT_NE(dialog.preview(), nullptr);
    EXPECT_TRUE(dialog.isAncestorOf(dialog.preview()));

    dialog.resize(700, 400);
    dialog.show();
    // The 400 by 200 picture is scaled to fit while keeping its 2:1 shape: its width is twice its
    // height and no wider than the preview.
    dialog.showPreview(picture);
    const QPixmap shown = dialog.preview()->pixmap();
    ASSERT_FALSE(shown.isNull());
    // Scaled into the preview, its shape kept.
    EXPECT_LE(shown.width(), dialog.preview()->width());
    EXPECT_EQ(shown.width(), 2 * shown.height());
    // A folder is not a picture, so the preview is cleared.
    dialog.showPreview(folder.path());
    EXPECT_TRUE(dialog.preview()->pixmap().isNull());
}

namespace {

// The value editor with its pages, its questions answered by the test;
// `act` runs inside the shown dialog, which returns its result.
struct EditorHarness {
    // Builds the dialog with its own pages, the questions object answering its errors, help
    // requests and file picks.
    EditorHarness()
        : dialog(questions)
    {
    }
    QString edit(const QString &value, int kind, std::function<void(TfrmEditVal &)> act,
                 const QString &valueList = QString())
    {
        opened = false;
        // The runner captures edit's `act` by reference, so it is valid only during this edit
        // call, and each call installs a fresh one. `opened` stays false when the editor returns
        // without showing the dialog.
        dialog.setDialogRunner([&](QDialog &shown) {
            opened = true;
            shown.show();
            act(dialog);
            // Read before hiding; OK, Enter or Escape inside the action decides it.
            const int result = shown.result();
            shown.hide();
            return result;
        });
        return dialog.editor(value, valueList, kind);
    }
    template <class Widget = QWidget>
    Widget *child(const char *name) const
    {
        return dialog.findChild<Widget *>(QLatin1String(name));
    }

    ScriptedQuestions questions;
    TfrmEditVal dialog;
    bool opened = false;
};

// A mouse click on btnOk, the action used for untouched cases.
void pressOk(TfrmEditVal &dialog) { QTest::mouseClick(dialog.findChild<QPushButton *>("btnOk"), Qt::LeftButton); }

} // namespace

// Untouched pages give the value back as written, so "rect(10px, 20px, 30px, 40px)" keeps its
// blanks, while an edit returns the page's own form. Enter in the number box accepts, Escape in
// the unit box cancels, and Ctrl+Enter in the memo or the font box accepts with the edit included.
TEST(PagesInTheEditor, WhatOkReturns)
{
    EditorHarness h;
    const struct {
        const char *what;
        QString value;
        int kind;
        std::function<void(TfrmEditVal &)> act;
        QString expected;
    } cases[] = {
        {"rect untouched", "rect(10px, 20px, 30px, 40px)", KindRect, pressOk, "rect(10px, 20px, 30px, 40px)"},
        {"rect typed", "rect(10px, 20px, 30px, 40px)", KindRect,
         [&](TfrmEditVal &d) {
             typeAtEnd(h.child<QLineEdit>("edtUp"), "5");
             pressOk(d);
         },
         "rect(105px,20px,30px,40px)"},
        {"percentage untouched", "normal", KindPercentage, pressOk, "normal"},
        {"size with !important", "12px !important", KindSize,
         [&](TfrmEditVal &d) {
             retype(h.child<QLineEdit>("edSz"), "14");
             pressOk(d);
         },
         "14px !important"},
        {"Enter in the number box", "12px", KindAutoSize,
         [&](TfrmEditVal &) {
             retype(h.child<QLineEdit>("edSz"), "3");
             QTest::keyClick(h.child<QLineEdit>("edSz"), Qt::Key_Return);
         },
         "3px"},
        {"Escape in the unit box", "12px", KindSize,
         [&](TfrmEditVal &) {
             auto *unit = h.child<QComboBox>("edtMde");
             retype(unit->lineEdit(), "e");
             QTest::keyClick(unit->lineEdit(), Qt::Key_Escape);
         },
         "12px"},
        {"Ctrl+Enter in the memo", "a", KindText,
         [&](TfrmEditVal &) {
             auto *memo = h.child<QPlainTextEdit>("mmoCont");
             memo->setFocus();
             memo->moveCursor(QTextCursor::End);
             QTest::keyClicks(memo, "b");
             QTest::keyClick(memo, Qt::Key_Return, Qt::ControlModifier);
         },
         "ab"},
        {"Ctrl+Enter in the font box", "serif", KindFont,
         [&](TfrmEditVal &) {
             auto *fonts = h.child<QComboBox>("cbFontList");
             // Cleared so that the typed name is not added to a name already shown.
             fonts->setEditText(QString());
             fonts->lineEdit()->setFocus();
             QTest::keyClicks(fonts->lineEdit(), "Some Font Nobody Has");
             QTest::keyClick(fonts->lineEdit(), Qt::Key_Return, Qt::ControlModifier);
         },
         "serif, \"Some Font Nobody Has\""},
        {"shorthand untouched", "italic 12px Georgia, serif", KindFont, pressOk, "italic 12px Georgia, serif"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(h.edit(c.value, c.kind, c.act), c.expected) << c.what;
        EXPECT_TRUE(h.opened) << c.what;
    }
}

// The percentage page refuses "12.5%", so no dialog shows, the value comes back, and one error is
// raised.
TEST(PagesInTheEditor, APercentageThatCannotOpen)
{
    EditorHarness h;
    EXPECT_EQ(h.edit("12.5%", KindPercentage, pressOk), "12.5%");
    EXPECT_FALSE(h.opened);
    EXPECT_EQ(h.questions.takeErrors(), QStringList{"InvalidPercentage: 12.5%"});
}

namespace {

// Whatever a page cannot show, or shows in its own way, comes back byte for
// byte when OK is pressed without touching anything; and the colour page
// returns what was typed, not a colour left from an earlier call.
TEST(PagesInTheEditor, UntouchedValuesComeBackByteForByteOnEveryPage)
{
    EditorHarness h;
    // Colours spelled as names, short and long hex, system names, or rgb() out of range or in
    // upper case, plus values with extra blanks, "!important", and rect() with missing sides.
    const struct {
        const char *value;
        int kind;
    } cases[] = {
        {"  inherit ", KindList},
        {"#f00", KindColor},
        {"red", KindColor},
        {"transparent", KindColor},
        {"#ff000080", KindColor},
        {"var(--c)", KindColor},
        {"rgb(300,0,0)", KindColor},
        {"RGB(0,0,255)", KindColor},
        {"buttonface", KindColor},
        {"url(a.png)", KindPicture},
        {"calc(100% - 2px)", KindSize},
        {"12px/1.5", KindAutoSize},
        {"medium", KindSize},
        {"a  b", KindText},
        {"rect(0 0 0 0)", KindRect},
        {"rect(5px,,,)", KindRect},
        {"'Times New Roman', serif", KindFont},
        {"150%", KindPercentage},
        {"300%", KindPercentage},
        {"normal", KindPercentage},
        {"underline  overline", KindMultiChoice},
        {"red !important", KindColor},
        {"12PX !important", KindSize},
    };
    for (const auto &c : cases) {
        // An earlier call left a colour behind.
        h.edit("#123456", KindColor, pressOk);
        // The same dialog is reused; each case must come back exactly as given and must still have
        // shown the dialog.
        EXPECT_EQ(h.edit(QString::fromLatin1(c.value), c.kind, pressOk), c.value) << c.value;
        EXPECT_TRUE(h.opened) << c.value;
    }
}

// Whatever is typed into the colour text box is what OK or Enter return, in the spelling typed,
// whether hex, a name or rgb().
TEST(PagesInTheEditor, TypedColourIsWhatOkReturns)
{
    EditorHarness h;
    for (const char *typed : {"#0f0", "#00ff00", "lime", "rgb(0, 128, 255)", "ButtonFace"}) {
        h.edit("#123456", KindColor, [&](TfrmEditVal &d) {
            auto *text = h.child<QLineEdit>("edtTxtColor");
            ASSERT_NE(text, nullptr);
            text->selectAll();
            QTest::keyClicks(text, QString::fromLatin1(typed));
            pressOk(d);
        });
        // After OK, pendingValue holds the typed text as it was typed.
        EXPECT_EQ(h.dialog.pendingValue(), typed);
        EXPECT_EQ(h.edit("red", KindColor,
                         [&](TfrmEditVal &d) {
                             auto *text = h.child<QLineEdit>("edtTxtColor");
                             text->selectAll();
                             QTest::keyClicks(text, QString::fromLatin1(typed));
                             // Return in the colour box must accept; if it did not, the reject
                             // below would return "red" and the check would fail.
                             QTest::keyClick(text, Qt::Key_Return);
                             if (d.isVisible())
                                 d.reject();
                         }),
                  typed);
    }
}

} // namespace
