// The border and box, scrollbar colour and text style wizards, driven as a
// user drives them: each case gives a rule's declarations, works the real
// dialog's controls, presses "Aceptar" and checks the declarations the edits
// make. One rule runs through all: only what the user changed is written,
// on the line that takes effect, keeping "!important"; values the controls
// cannot show go back as they were.

#include "tests/support/printqstring.h"

#include "editors/colorpickers.h"
#include "editors/tfrmhtmlprompt.h"
#include "wizards/colourbutton.h"
#include "wizards/sizerwizard.h"
#include "wizards/tfrmborders.h"
#include "wizards/tfrmscroll.h"
#include "wizards/tfrmtextstyle.h"
#include "wizards/wizardpreview.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace velmora;

namespace {

// Lines as the memo holds them, written with "\n" in the cases.
QString plain(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed(); }

// Types into a box as the keyboard does, over its selected text.
void typeOver(QLineEdit *edit, const QString &text)
{
    // Focus and select-all first, so the keys typed next replace the whole text, as a user
    // selecting the box's contents would.
    edit->setFocus();
    edit->selectAll();
    // QTest::keyClicks with an empty string sends no key, so emptying a box takes one Delete over
    // the selection instead.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}
// Editable combo boxes are typed into through their line edit, so any inline completion the combo
// does is part of what the test sees.
void typeOver(QComboBox *box, const QString &text) { typeOver(box->lineEdit(), text); }

// ASSERT_NE here only returns from this helper. acceptedRule then goes on, and its result check
// reports the dialog as not accepted.
void pressOk(QDialog &dialog)
{
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("btnOk"));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
}

// Opens `dialog` on `rule`, lets `act` work it, presses "Aceptar" and
// returns the declarations after the edits it kept.
template <class Wizard>
QString acceptedRule(Wizard &dialog, const char *rule, const std::function<void(Wizard &)> &act)
{
    // The rule is kept as given, because the result is built by applying the dialog's edits to
    // this text, not by reading the dialog back.
    const QString text = QString::fromUtf8(rule);
    // The rule text is set before show(), and the fixtures reuse one dialog for every case, so
    // each case relies on setRuleText replacing all state left by the previous rule.
    dialog.setRuleText(text);
    dialog.show();
    if (act)
        act(dialog);
    pressOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Normalising through plain() lets the cases compare with "\n"-joined strings whatever line
    // ends appliedEdits writes.
    return plain(appliedEdits(text, dialog.edits()));
}

// ---------------------------------------------------------------- text work

TEST(WizardText, ReadsTheLineThatTakesEffectWithItsCaseAndWithoutImportant)
{
    // The second colour line takes effect. Its value keeps the case of "--Brand" and loses
    // "!important". The margin line loses its trailing comment.
    const WizardRule rule(QStringLiteral("color: red\ncolor: var(--Brand) !important\nmargin: 0 /* note */\n"));
    EXPECT_EQ(rule.value(QStringLiteral("color")), QStringLiteral("var(--Brand)"));
    EXPECT_EQ(rule.value(QStringLiteral("margin")), QStringLiteral("0"));
    EXPECT_EQ(rule.value(QStringLiteral("padding")), QString());
    // declared answers only with the asked names the rule has, so "padding" is dropped and
    // "margin" stays.
    EXPECT_EQ(rule.declared({QStringLiteral("padding"), QStringLiteral("margin")}), QStringList{"margin"});
}

TEST(WizardText, EditsGoOnTheEffectiveLineKeepingImportantAndComments)
{
    struct Case {
        const char *rule;
        WizardEdits edits;
        const char *expected;
    };
    // Each case traces one rule. An edit replaces only the last line of a property. An existing
    // "!important" stays, lower-cased, with any comment after it. An edit value may bring its own
    // "!important". An empty value removes every line of the property. A longhand that is absent
    // is appended beside its shorthand. No edits leave the text as it is.
    const Case cases[] = {
        {"color: red\ncolor: var(--c)", {{"color", "#00FF00"}}, "color: red\ncolor: #00FF00"},
        {"color: blue !important", {{"color", "#FF0000"}}, "color: #FF0000 !important"},
        {"color: blue !IMPORTANT /* brand */", {{"color", "red"}}, "color: red !important /* brand */"},
        {"color: blue", {{"color", "red !important"}}, "color: red !important"},
        {"color: red\ncolor: blue", {{"color", ""}}, ""},
        {"margin: 0", {{"margin-top", "5px"}}, "margin: 0\nmargin-top: 5px"},
        {"a: 1", {}, "a: 1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(plain(appliedEdits(QString::fromUtf8(c.rule), c.edits)), QString::fromUtf8(c.expected)) << c.rule;
}

TEST(WizardText, LengthsSplitOnlyWhenPlain)
{
    struct Case {
        const char *value;
        const char *number;
        const char *unit;
    };
    // Only a single plain number with an optional unit splits, as in "-2.5%" into "-2.5" and "%".
    // Keywords, functions, empty text and lists of several values go whole into the unit box with
    // no number.
    const Case cases[] = {
        {"12px", "12", "px"},
        {"1.5em", "1.5", "em"},
        {"-2.5%", "-2.5", "%"},
        {"0", "0", ""},
        {".5rem", ".5", "rem"},
        {"thin", "", "thin"},
        {"auto", "", "auto"},
        {"", "", ""},
        {"calc(50% - 10px)", "", "calc(50% - 10px)"},
        {"var(--w)", "", "var(--w)"},
        {"1px 2px", "", "1px 2px"},
    };
    for (const Case &c : cases) {
        const LengthBoxes boxes = splitLength(QString::fromUtf8(c.value));
        EXPECT_EQ(boxes.number, QString::fromUtf8(c.number)) << c.value;
        EXPECT_EQ(boxes.unit, QString::fromUtf8(c.unit)) << c.value;
    }
    const QStringList units = lengthUnitItems();
    EXPECT_EQ(joinLength("10", "em", units), "10em");
    // With no number, joinLength gives back the unit box alone, unless that text is one of the
    // unit items. So "px" gives nothing, and "thin" is written as it stands.
    EXPECT_EQ(joinLength("", "px", units), QString()) << "a unit alone is no value";
    EXPECT_EQ(joinLength("", "thin", units), "thin");
    // Whitespace-only boxes count as empty.
    EXPECT_EQ(joinLength(" ", " ", units), QString());
}

TEST(WizardText, ColoursTheButtonCannotShowStayAsText)
{
    struct Case {
        const char *value;
        const char *colour; // empty: no colour, the text kept
    };
    // Three- and six-digit hex and three-part rgb() become upper-case #RRGGBB, with percentages
    // scaled and parts clamped: 300 gives FF and -5 gives 00. Alpha forms, eight-digit hex, names,
    // keywords, var(), hsl() and bad hex get no colour and keep their text.
    const Case cases[] = {
        {"#abc", "#AABBCC"},
        {"#FF8000", "#FF8000"},
        {"rgb(255,0,0)", "#FF0000"},
        {"rgb(100%,0%,0%)", "#FF0000"},
        {"RGB(300, -5, 0)", "#FF0000"},
        {"rgba(0,0,0,.5)", ""},
        {"rgb(0 0 0 / 50%)", ""},
        {"#ff000080", ""},
        {"red", ""},
        {"transparent", ""},
        {"currentColor", ""},
        {"var(--c)", ""},
        {"ButtonFace", ""},
        {"hsl(0, 100%, 50%)", ""},
        {"#12345z", ""},
    };
    for (const Case &c : cases) {
        const ColourSlot slot = readColourSlot(QString::fromUtf8(c.value));
        if (*c.colour) {
            EXPECT_EQ(colourSlotValue(slot), QString::fromUtf8(c.colour)) << c.value;
            EXPECT_TRUE(slot.color.isValid()) << c.value;
        } else {
            EXPECT_FALSE(slot.color.isValid()) << c.value;
            EXPECT_EQ(colourSlotValue(slot), QString::fromUtf8(c.value)) << c.value;
        }
    }
}

TEST(WizardText, PreviewValuesCannotLeaveTheirPlace)
{
    // Quote, "<" and "&" become CSS hex escapes, each ending in a space, so a value cannot close
    // the attribute it is written into.
    EXPECT_EQ(escapedForAttribute(QStringLiteral("a\"<b>&")), QStringLiteral("a\\22 \\3c b>\\26 "));
    // Only "<" is escaped for a style element, which is enough to stop a value from ending the
    // element with "</style>".
    EXPECT_EQ(escapedForStyleElement(QStringLiteral("x</style><script>")), QStringLiteral("x\\3c /style>\\3c script>"));
    // The injected text reaches the page only escaped, so no script tag or closing quote-bracket
    // shows in the built page.
    const QString page = boxPreviewPage(QStringLiteral("border-top-style: x\"><script>alert(1)</script>; "));
    EXPECT_FALSE(page.contains(QLatin1String("<script")));
    EXPECT_FALSE(page.contains(QLatin1String("x\">")));
}

// ---------------------------------------------------------------- the border and box wizard

class BorderWizard : public ::testing::Test {
protected:
    // One dialog serves every case of a test, including the loops, reset each time through
    // setRuleText.
    TfrmBorders dialog{false, {}};

    QString run(const char *rule, const std::function<void(TfrmBorders &)> &act = {})
    {
        return acceptedRule(dialog, rule, act);
    }
};

TEST_F(BorderWizard, AcceptingUntouchedChangesNothing)
{
    // None of these rules is touched. The cases cover values the controls cannot show,
    // "!important", upper-case keywords, duplicate lines, shorthands and comments, and each must
    // come back unchanged with no edits.
    const char *rules[] = {
        "",
        "border-top-color: rgba(0,0,0,.5)\nborder-top-width: var(--w)\nmargin-left: calc(50% - 10px)",
        "border-left-color: rgb(100%,0%,0%)\nmargin-top: 5px !important\npadding-top: var(--Brand)",
        "border-bottom-color: red\nborder-bottom-color: #ff000080\nborder-right-style: SOLID\nborder-right-width: "
        "medium",
        "border-top-color: ButtonFace\nborder-top-color: #abc\nmargin-right: auto\npadding-left: 0",
        "border-top: 1px solid var(--c)\nmargin: 0 auto\nborder-top-style: dotted /* keep */",
        "border-top-style: solid\nborder-left-style: solid\nborder-bottom-style: solid\nborder-right-style: solid\n"
        "border-top-width: 1px\nborder-left-width: 1px\nborder-bottom-width: 1px\nborder-right-width: 1px",
    };
    for (const char *rule : rules) {
        EXPECT_EQ(run(rule), plain(QString::fromUtf8(rule))) << rule;
        EXPECT_TRUE(dialog.edits().isEmpty()) << rule;
    }
}

TEST_F(BorderWizard, OpensWithTheValuesAsTheyAre)
{
    // Opening reads each row's effective value. A convertible colour fills the button, an
    // eight-digit hex stays as text. A plain width splits into number and unit, calc() and "auto"
    // go whole into the unit box, and "DASHED" keeps its case.
    dialog.setRuleText(QStringLiteral("border-top-color: rgb(255,0,0)\nborder-left-color: #ff000080\n"
                                      "border-top-width: 2px\nborder-left-width: calc(1px + 1em)\n"
                                      "border-bottom-style: DASHED\nmargin-left: auto"));
    EXPECT_EQ(dialog.colourButton(0)->slot().color, QColor(Qt::red));
    EXPECT_FALSE(dialog.colourButton(1)->slot().color.isValid());
    EXPECT_EQ(dialog.colourButton(1)->slot().text, QStringLiteral("#ff000080"));
    EXPECT_EQ(dialog.numberBox(0)->text(), QStringLiteral("2"));
    EXPECT_EQ(dialog.unitBox(0)->currentText(), QStringLiteral("px"));
    EXPECT_EQ(dialog.numberBox(1)->text(), QString());
    EXPECT_EQ(dialog.unitBox(1)->currentText(), QStringLiteral("calc(1px + 1em)"));
    EXPECT_EQ(dialog.styleBox(2)->currentText(), QStringLiteral("DASHED"));
    EXPECT_EQ(dialog.unitBox(5)->currentText(), QStringLiteral("auto"));
    // The border group is left unchecked here, since only some of its sides are set.
    EXPECT_FALSE(dialog.keepEqualBox(BoxGroup::Borders)->isChecked());
}

TEST_F(BorderWizard, TheKeepEqualBoxesOpenCheckedOnlyForEqualSetGroups)
{
    // The four margins are set and equal, so that group opens checked. Padding differs on one
    // side, and borders have nothing set, so both open unchecked.
    dialog.setRuleText(QStringLiteral("margin-top: 10px\nmargin-left: 10px\nmargin-bottom: 10px\nmargin-right: 10px\n"
                                      "padding-top: 1px\npadding-left: 1px\npadding-bottom: 1px\npadding-right: 2px"));
    EXPECT_TRUE(dialog.keepEqualBox(BoxGroup::Margins)->isChecked());
    EXPECT_FALSE(dialog.keepEqualBox(BoxGroup::Padding)->isChecked());
    EXPECT_FALSE(dialog.keepEqualBox(BoxGroup::Borders)->isChecked()) << "nothing set";
}

TEST_F(BorderWizard, UserEditsAreWrittenAndKeptEqualAcrossTheirGroup)
{
    const char *fourSides = "border-top-style: solid\nborder-left-style: solid\nborder-bottom-style: solid\n"
                            "border-right-style: solid\nborder-top-width: 1px\nborder-left-width: 1px\n"
                            "border-bottom-width: 1px\nborder-right-width: 1px";
    EXPECT_EQ(run(fourSides,
                  [](TfrmBorders &d) {
                      // ASSERT in the lambda stops only the lambda. The dialog is still accepted,
                      // and the comparison below fails.
                      ASSERT_TRUE(d.keepEqualBox(BoxGroup::Borders)->isChecked());
                      // "da" completes to "dashed" in row 0. Because the border group is checked,
                      // the other three style rows take the same value, and the preview is rebuilt
                      // from them.
                      typeOver(d.styleBox(0), QStringLiteral("da"));
                      EXPECT_EQ(d.styleBox(0)->currentText(), QStringLiteral("dashed"));
                      for (int row = 1; row < 4; ++row)
                          EXPECT_EQ(d.styleBox(row)->currentText(), QStringLiteral("dashed")) << row;
                      EXPECT_TRUE(d.preview()->page().contains(QLatin1String("border-right-style: dashed; ")));
                  }),
              QStringLiteral("border-top-style: dashed\nborder-left-style: dashed\nborder-bottom-style: dashed\n"
                             "border-right-style: dashed\nborder-top-width: 1px\nborder-left-width: 1px\n"
                             "border-bottom-width: 1px\nborder-right-width: 1px"));

    const char *margins = "margin-top: 10px\nmargin-left: 10px\nmargin-bottom: 10px\nmargin-right: 10px";
    EXPECT_EQ(run(margins,
                  [](TfrmBorders &d) {
                      // Page 1 holds the margin rows. Row 4 is margin-top, and its unit "e"
                      // completes to "em" across all four margins while the numbers stay 10.
                      d.pages()->setCurrentIndex(1);
                      typeOver(d.unitBox(4), QStringLiteral("e"));
                      EXPECT_EQ(d.unitBox(4)->currentText(), QStringLiteral("em"));
                  }),
              QStringLiteral("margin-top: 10em\nmargin-left: 10em\nmargin-bottom: 10em\nmargin-right: 10em"));

    // Unchecked, an edit stays on its row.
    EXPECT_EQ(run(margins,
                  [](TfrmBorders &d) {
                      // With the group unchecked, "3" in row 5 changes margin-left alone, and the
                      // px unit of that row is kept.
                      d.keepEqualBox(BoxGroup::Margins)->setChecked(false);
                      typeOver(d.numberBox(5), QStringLiteral("3"));
                  }),
              QStringLiteral("margin-top: 10px\nmargin-left: 3px\nmargin-bottom: 10px\nmargin-right: 10px"));
}

TEST_F(BorderWizard, TypingCompletesFromTheListExceptAfterBackspace)
{
    dialog.setRuleText(QString());
    QLineEdit *style = dialog.styleBox(0)->lineEdit();
    // "d" completes to the first list item, "dotted", with the completed tail selected. The next
    // key then replaces that tail: "da" gives "dashed".
    typeOver(style, QStringLiteral("d"));
    EXPECT_EQ(style->text(), QStringLiteral("dotted"));
    EXPECT_EQ(style->selectedText(), QStringLiteral("otted"));
    QTest::keyClicks(style, QStringLiteral("a"));
    EXPECT_EQ(style->text(), QStringLiteral("dashed"));
    // Backspace deletes only the selected tail, and no new completion follows, so the box is left
    // with "da".
    QTest::keyClick(style, Qt::Key_Backspace);
    EXPECT_EQ(style->text(), QStringLiteral("da"));
}

TEST_F(BorderWizard, EditedValuesKeepImportantAndTheOtherHalfOfAFallbackPair)
{
    auto pickRed = [](TfrmBorders &d) { d.colourButton(0)->pick({QColor(Qt::red), QString()}); };
    // A picked colour goes on the effective line. It keeps "!important", and the earlier line of a
    // fallback pair stays as it was.
    EXPECT_EQ(run("border-top-color: blue !important", pickRed),
              QStringLiteral("border-top-color: #FF0000 !important"));
    EXPECT_EQ(run("border-top-color: blue\nborder-top-color: var(--c)", pickRed),
              QStringLiteral("border-top-color: blue\nborder-top-color: #FF0000"));
    // Only the width was typed, so the colour line keeps "rgb(255,0,0)" and is not rewritten as
    // "#FF0000".
    EXPECT_EQ(run("border-top-color: rgb(255,0,0)\nborder-top-width: 1px",
                  [](TfrmBorders &d) { typeOver(d.numberBox(0), QStringLiteral("2")); }),
              QStringLiteral("border-top-color: rgb(255,0,0)\nborder-top-width: 2px"))
        << "a colour left alone stays as written";
}

TEST_F(BorderWizard, EmptiedBordersAreRemovedEmptiedMarginsStayAndKeywordsAreWritten)
{
    // Emptying a border width removes its line. Emptying margin-top's number leaves margin-top as
    // it was.
    EXPECT_EQ(run("border-top-width: 2px\nmargin-top: 5px",
                  [](TfrmBorders &d) {
                      typeOver(d.numberBox(0), QString());
                      typeOver(d.numberBox(4), QString());
                  }),
              QStringLiteral("margin-top: 5px"));
    EXPECT_EQ(run("border-top-width: 2px",
                  [](TfrmBorders &d) {
                      // With the number gone, a keyword in the unit box becomes the whole value.
                      typeOver(d.numberBox(0), QString());
                      typeOver(d.unitBox(0), QStringLiteral("thick"));
                  }),
              QStringLiteral("border-top-width: thick"));
}

TEST_F(BorderWizard, ThePromptAppliesItsTextOnlyOnOk)
{
    struct Case {
        const char *typed;
        bool ok;
        const char *expected;
    };
    // The prompt's text is applied as typed when it is not a colour the button can hold: var() and
    // eight-digit hex stay. Hex and rgb() are normalised. Rejecting keeps "red". Accepting empty
    // text removes the line.
    const Case cases[] = {
        {"#abc", true, "border-top-color: #AABBCC"},      {"rgb(0, 0, 255)", true, "border-top-color: #0000FF"},
        {"var(--x)", true, "border-top-color: var(--x)"}, {"#ff000080", true, "border-top-color: #ff000080"},
        {"#00ff00", false, "border-top-color: red"},      {"", true, ""},
    };
    for (const Case &c : cases) {
        // The runner stands in for running the prompt modally. It captures c by reference, so it
        // must be set again for each case.
        dialog.setDialogRunner([&](QDialog &prompt) {
            EXPECT_EQ(&prompt, &dialog.colourPrompt());
            dialog.colourPrompt().setText(QString::fromUtf8(c.typed));
            return c.ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        EXPECT_EQ(
            run("border-top-color: red", [](TfrmBorders &d) { QTest::mouseClick(d.promptButton(0), Qt::LeftButton); }),
            QString::fromUtf8(c.expected))
            << c.typed;
    }
}

TEST_F(BorderWizard, AShorthandIsNotedAndLeftAlone)
{
    // The shorthand is noted and never rewritten. A longhand the user edits is added as its own
    // line after it.
    EXPECT_EQ(run("border: 1px solid var(--c)",
                  [](TfrmBorders &d) {
                      EXPECT_TRUE(d.shorthandNote()->isVisibleTo(&d));
                      EXPECT_TRUE(d.shorthandNote()->text().contains(QLatin1String("border")));
                      typeOver(d.numberBox(0), QStringLiteral("2"));
                      typeOver(d.unitBox(0), QStringLiteral("px"));
                  }),
              QStringLiteral("border: 1px solid var(--c)\nborder-top-width: 2px"));
    dialog.setRuleText(QStringLiteral("border-top-width: 1px"));
    // The note hides again once a rule with no shorthand is loaded into the same dialog.
    EXPECT_FALSE(dialog.shorthandNote()->isVisibleTo(&dialog));
}

TEST_F(BorderWizard, ThePreviewShowsTheRowsEscaped)
{
    dialog.setRuleText(QStringLiteral("border-top-style: solid\nborder-top-color: #f00\nborder-top-width: 2px\n"
                                      "margin-top: 5px\nmargin-left: 5px\nmargin-bottom: 5px\nmargin-right: 5px"));
    // The preview CSS lists each border row as style, colour, width, then the margins, each ending
    // in "; ". "#f00" shows as "#FF0000".
    EXPECT_EQ(boxPreviewCss(dialog.rows()),
              QStringLiteral("border-top-style: solid; border-top-color: #FF0000; border-top-width: 2px; "
                             "margin-top: 5px; margin-left: 5px; margin-bottom: 5px; margin-right: 5px; "));
    EXPECT_TRUE(dialog.preview()->page().contains(boxPreviewCss(dialog.rows())));
    // Row 1's style box takes raw text, and the page shows it only in escaped form.
    typeOver(dialog.styleBox(1), QStringLiteral("x\"><script>"));
    EXPECT_FALSE(dialog.preview()->page().contains(QLatin1String("<script>")));
    EXPECT_TRUE(dialog.preview()->page().contains(QLatin1String("x\\22 >\\3c script>")));
}

TEST_F(BorderWizard, EnterLetGoInABoxAcceptsAndEscapeCancels)
{
    dialog.setRuleText(QStringLiteral("border-top-width: 1px"));
    dialog.show();
    typeOver(dialog.numberBox(0), QStringLiteral("4"));
    // Return in the number box accepts the dialog as pressing "Aceptar" does. The typed "4" keeps
    // the row's px unit.
    QTest::keyClick(dialog.numberBox(0), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.edits(), (WizardEdits{{"border-top-width", "4px"}}));

    dialog.setRuleText(QStringLiteral("border-top-width: 1px"));
    dialog.show();
    typeOver(dialog.numberBox(0), QStringLiteral("4"));
    // Escape rejects, and the same typed edit is not applied.
    QTest::keyClick(dialog.numberBox(0), Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(ColourButtonTest, OtherAddsToTheCustomSlotsAndPicksOnlyChanges)
{
    ColourButton button;
    int picked = 0;
    QObject::connect(&button, &ColourButton::colourPicked, [&] { ++picked; });
    // otherColourDialog is a static hook, so it is reset right after use to keep later tests from
    // getting this fixed answer.
    ColourButton::otherColourDialog = [](const QColor &, QWidget *) { return QColor(0x12, 0x34, 0x56); };
    button.pickOther();
    ColourButton::otherColourDialog = nullptr;
    EXPECT_EQ(button.slot().color, QColor(0x12, 0x34, 0x56));
    EXPECT_TRUE(ColourButton::customColours().contains(QColor(0x12, 0x34, 0x56)));
    // After one custom pick the custom slots still number 16, with the new colour among them.
    EXPECT_EQ(ColourButton::customColours().size(), 16);
    EXPECT_EQ(picked, 1);
    // Picking the colour the button already holds emits nothing, so picked stays at 1.
    button.pick({QColor(0x12, 0x34, 0x56), QString()});
    EXPECT_EQ(picked, 1) << "the same colour again reports nothing";
    EXPECT_EQ(ColourButton::fixedColours().size(), 20);
}

// ---------------------------------------------------------------- the scrollbar colour wizard

class ScrollWizard : public ::testing::Test {
protected:
    TfrmScroll dialog;

    QString run(const char *rule, const std::function<void(TfrmScroll &)> &act = {})
    {
        return acceptedRule(dialog, rule, act);
    }
    // Looks up the tag of spec entry `part`; the size_t cast is only for indexing the array.
    static QString tagOf(int part) { return QLatin1String(kScrollbarPartSpecs[size_t(part)].tag); }
};

TEST_F(ScrollWizard, AcceptingUntouchedChangesNothing)
{
    const char *rules[] = {
        "",
        "scrollbar-face-color: rgb(255,0,0)\nscrollbar-arrow-color: #abc !important",
        "scrollbar-track-color: ButtonFace\nscrollbar-base-color: var(--Base)\nscrollbar-shadow-color: red",
    };
    for (const char *rule : rules) {
        EXPECT_EQ(run(rule), plain(QString::fromUtf8(rule))) << rule;
        EXPECT_TRUE(dialog.edits().isEmpty()) << rule;
    }
}

TEST_F(ScrollWizard, OpensWithThePartsPaintedAndNothingChosen)
{
    dialog.setRuleText(QStringLiteral("scrollbar-face-color: rgb(255,0,0)\nscrollbar-track-color: ButtonFace"));
    // "FA" paints with the convertible face colour. The track's system colour name paints nothing,
    // yet colours() keeps both texts by property index, 5 and 3.
    EXPECT_EQ(dialog.model()->partColour(QStringLiteral("FA")), QColor(Qt::red));
    EXPECT_EQ(dialog.model()->partColour(QStringLiteral("BG")), QColor(Qt::white)) << "a name keeps the default";
    EXPECT_EQ(dialog.colours().at(5), QStringLiteral("rgb(255,0,0)"));
    EXPECT_EQ(dialog.colours().at(3), QStringLiteral("ButtonFace"));
    // With no property chosen, the text and hue fields stay disabled and the overlay is shown.
    EXPECT_TRUE(dialog.propertyList()->selectedItems().isEmpty());
    EXPECT_FALSE(dialog.colourText()->isEnabled());
    EXPECT_FALSE(dialog.hueField()->isEnabled());
    EXPECT_TRUE(dialog.overlay()->isVisibleTo(&dialog));
}

TEST_F(ScrollWizard, ChoosingAndTypingWritesOnlyTheChangedProperties)
{
    EXPECT_EQ(run("scrollbar-face-color: rgb(255,0,0) !important\nscrollbar-arrow-color: blue",
                  [](TfrmScroll &d) {
                      // Choosing index 5 enables the text field, hides the overlay and shows the
                      // property's value without "!important".
                      d.chooseProperty(5);
                      EXPECT_TRUE(d.colourText()->isEnabled());
                      EXPECT_FALSE(d.overlay()->isVisibleTo(&d));
                      EXPECT_EQ(d.colourText()->text(), QStringLiteral("rgb(255,0,0)"));
                      // Typed text is written as typed and keeps "!important". A grid pick for
                      // index 3 is written as upper-case hex and appended, while the arrow line
                      // stays untouched.
                      typeOver(d.colourText(), QStringLiteral("#00ff00"));
                      EXPECT_EQ(d.model()->partColour(QStringLiteral("FA")), QColor(Qt::green));
                      d.chooseProperty(3);
                      // The grid's colorPicked signal is emitted directly, as a click on the grid
                      // would emit it.
                      d.colourGrid()->colorPicked(QColor(0x80, 0, 0));
                  }),
              QStringLiteral("scrollbar-face-color: #00ff00 !important\nscrollbar-arrow-color: blue\n"
                             "scrollbar-track-color: #800000"));
}

TEST_F(ScrollWizard, ClearingAColourRemovesItAndShowsTheNoColourTile)
{
    EXPECT_EQ(run("scrollbar-face-color: #ff0000",
                  [](TfrmScroll &d) {
                      d.chooseProperty(5);
                      EXPECT_FALSE(d.noColourTile()->isVisibleTo(&d));
                      // Emptying the text shows the no-colour tile, paints the part in its default
                      // colour, and removes the property from the rule.
                      typeOver(d.colourText(), QString());
                      EXPECT_TRUE(d.noColourTile()->isVisibleTo(&d));
                      EXPECT_EQ(d.model()->partColour(QStringLiteral("FA")), scrollbarDefaultColour(5, d.palette()));
                  }),
              QString());
}

TEST_F(ScrollWizard, ClickingTheModelChoosesItsPart)
{
    dialog.setRuleText(QString());
    // Fixed size and a wait for exposure give the model real geometry before its origin is read.
    dialog.resize(600, 420);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QPoint origin = dialog.model()->origin();
    struct Case {
        QPoint at; // in the model
        const char *property;
    };
    const Case cases[] = {
        {{32, 29}, "scrollbar-arrow-color"},       {{32, 150}, "scrollbar-track-color"},
        {{30, 90}, "scrollbar-face-color"},        {{1, 70}, "scrollbar-3dlight-color"},
        {{62, 100}, "scrollbar-darkshadow-color"}, {{5, 230}, "scrollbar-highlight-color"},
        {{57, 240}, "scrollbar-shadow-color"},
    };
    for (const Case &c : cases) {
        // Each point is given in model coordinates and shifted by the model's origin into dialog
        // coordinates.
        QTest::mouseClick(dialog.model(), Qt::LeftButton, Qt::NoModifier, origin + c.at);
        ASSERT_NE(dialog.propertyList()->currentItem(), nullptr);
        EXPECT_EQ(dialog.propertyList()->currentItem()->text(), QString::fromUtf8(c.property)) << c.property;
    }
    // A point left of the model has no tag.
    EXPECT_EQ(scrollbarTagAt({-5, 20}), QString());
}

TEST_F(ScrollWizard, TheBaseColourPaintsNoPartButIsWritten)
{
    EXPECT_EQ(run("",
                  [](TfrmScroll &d) {
                      // Index 4 is the base colour. Every other part's colour is recorded first so
                      // the test can show the pick leaves them as they were.
                      d.chooseProperty(4);
                      QHash<QString, QColor> before;
                      for (int part = 0; part < kScrollbarParts; ++part)
                          before[tagOf(part)] = d.model()->partColour(tagOf(part));
                      // Only the base property is written, as upper-case hex.
                      d.hueField()->colorPicked(QColor(0, 0, 0xFF));
                      for (int part = 0; part < kScrollbarParts; ++part)
                          if (part != 4) {
                              EXPECT_EQ(d.model()->partColour(tagOf(part)), before[tagOf(part)]) << part;
                          }
                  }),
              QStringLiteral("scrollbar-base-color: #0000FF"));
}

TEST(ScrollbarModel, HoldsEveryPartButTheBaseInsideItsBar)
{
    QSet<QString> tags;
    for (const TaggedRect &part : scrollbarModel()) {
        tags.insert(part.tag);
        // Every tag the model lists must fit inside one fixed rectangle; a part that spills out
        // fails with its tag.
        EXPECT_TRUE(QRect(0, 4, 64, 280).contains(part.rect)) << part.tag.toStdString();
    }
    // The seven tags are all distinct, and none of them belongs to the base colour.
    EXPECT_EQ(tags, (QSet<QString>{"ARR", "HL1", "HL2", "BG", "FA", "SH1", "SH2"}));
}

TEST(ScrollbarModel, TheBlendMixesAtItsWeightAndLeavesTheKeyOut)
{
    QImage target(4, 1, QImage::Format_RGB32);
    target.fill(QColor(100, 100, 100));
    QImage hint(2, 1, QImage::Format_RGB32);
    hint.setPixel(0, 0, qRgb(200, 0, 50));
    hint.setPixel(1, 0, qRgb(255, 0, 0));
    // Weight 4 mixes 40% of the hint into the target. The hint's (200,0,50) over grey 100 gives
    // 100+100×0.4=140, 100−100×0.4=60 and 100−50×0.4=80. Hint pixels equal to the key colour leave
    // the target as it is.
    blendPicture(target, hint, 4, QColor(255, 0, 0), QPoint(1, 0));
    EXPECT_EQ(QColor(target.pixel(0, 0)), QColor(100, 100, 100));
    EXPECT_EQ(QColor(target.pixel(1, 0)), QColor(140, 60, 80));
    EXPECT_EQ(QColor(target.pixel(2, 0)), QColor(100, 100, 100)) << "the key colour is left out";
    // Weight 0 gives the hint pixel whole, as weight 10 would.
    blendPicture(target, hint, 0, QColor(255, 0, 0), QPoint(0, 0));
    EXPECT_EQ(QColor(target.pixel(0, 0)), QColor(200, 0, 50)) << "weight 0 counts as 10";
    QImage before = target;
    // Offset 3 would put the 2-pixel hint past the 4-pixel target, so nothing is blended and the
    // image stays equal.
    blendPicture(target, hint, 4, QColor(255, 0, 0), QPoint(3, 0));
    EXPECT_EQ(target, before) << "a hint that does not fit blends nothing";
}

// ---------------------------------------------------------------- the text style wizard

class TextStyleWizard : public ::testing::Test {
protected:
    TfrmTextStyle dialog{false, {}};

    QString run(const char *rule, const std::function<void(TfrmTextStyle &)> &act = {})
    {
        return acceptedRule(dialog, rule, act);
    }
    // Presses a toggle with the mouse, as a user would, rather than setting its state.
    static void click(TfrmTextStyle &d, TextToggle t) { QTest::mouseClick(d.toggle(t), Qt::LeftButton); }
};

TEST_F(TextStyleWizard, AcceptingUntouchedChangesNothing)
{
    // Weights, styles, keywords and colours the toggles cannot show, shorthands and fallback pairs
    // must all come back unchanged when accepted untouched.
    const char *rules[] = {
        "",
        "font-weight: 300\nfont-style: oblique\ntext-decoration: blink\ntext-align: inherit\ntext-transform: inherit",
        "font: italic bold 12px/30px Georgia, serif\nfont-family: \"Helvetica Neue\", Arial\ncolor: var(--Brand)",
        "text-decoration: underline dotted red !important\nfont-size: calc(1rem + .5vw)\nbackground-color: #ff000080",
        "text-align: CENTER\nfont-weight: BOLD\nletter-spacing: normal\ncolor: red\ncolor: rgb(100%,0%,0%)",
    };
    for (const char *rule : rules) {
        EXPECT_EQ(run(rule), plain(QString::fromUtf8(rule))) << rule;
        EXPECT_TRUE(dialog.edits().isEmpty()) << rule;
    }
}

TEST_F(TextStyleWizard, OpensWithTheTogglesAndFieldsOfTheRule)
{
    dialog.setRuleText(QStringLiteral("font-weight: 700\nfont-family: Arial\ntext-align: center\n"
                                      "text-decoration: underline line-through\ntext-transform: uppercase\n"
                                      "font-variant: small-caps\nfont-size: 12pt"));
    // Each toggle is down only where the rule names its value. Centre, underline and line-through
    // can be down together because they read from different properties.
    const TextStyle style = dialog.style();
    for (TextToggle t : {TextToggle::Bold, TextToggle::Center, TextToggle::Underline, TextToggle::LineThrough,
                         TextToggle::Upper, TextToggle::SmallCaps})
        EXPECT_TRUE(style.isDown(t)) << int(t);
    for (TextToggle t : {TextToggle::Italic, TextToggle::Overline, TextToggle::NoDecoration, TextToggle::Left,
                         TextToggle::Capitalize, TextToggle::Lower})
        EXPECT_FALSE(style.isDown(t)) << int(t);
    EXPECT_EQ(dialog.field(TextField::FontFamily)->text(), QStringLiteral("Arial")) << "letter case kept";
    // "12pt" is one of the size items and shows as written.
    EXPECT_EQ(dialog.sizeBox()->currentText(), QStringLiteral("12pt"));
}

TEST_F(TextStyleWizard, TheToggleGroupsAndWhatAcceptingWrites)
{
    EXPECT_EQ(run("",
                  [](TfrmTextStyle &d) {
                      // Decoration toggles combine in the order underline, overline, line-through,
                      // both in the preview and in the written value.
                      click(d, TextToggle::Underline);
                      click(d, TextToggle::Overline);
                      click(d, TextToggle::LineThrough);
                      EXPECT_TRUE(d.preview()->page().contains(
                          QLatin1String("text-decoration: underline overline line-through;")));
                  }),
              QStringLiteral("text-decoration: underline overline line-through"));
    EXPECT_EQ(run("text-decoration: underline",
                  [](TfrmTextStyle &d) {
                      // "none" clears the other decoration toggles.
                      click(d, TextToggle::NoDecoration);
                      EXPECT_FALSE(d.toggle(TextToggle::Underline)->isChecked());
                  }),
              QStringLiteral("text-decoration: none"));
    // Clicking the alignment toggle that is already down releases it, and the line is removed.
    EXPECT_EQ(run("text-align: center", [](TfrmTextStyle &d) { click(d, TextToggle::Center); }), QString());
    EXPECT_EQ(run("text-align: center",
                  [](TfrmTextStyle &d) {
                      // Alignment toggles exclude each other, and so do the transform toggles.
                      click(d, TextToggle::Right);
                      EXPECT_FALSE(d.toggle(TextToggle::Center)->isChecked());
                  }),
              QStringLiteral("text-align: right"));
    EXPECT_EQ(run("text-transform: capitalize",
                  [](TfrmTextStyle &d) {
                      click(d, TextToggle::Lower);
                      EXPECT_FALSE(d.toggle(TextToggle::Capitalize)->isChecked());
                  }),
              QStringLiteral("text-transform: lowercase"));
    // After Bold, Italic and Small caps, the expected text has no font-weight line, "italic" in
    // place of "oblique", and an appended font-variant.
    EXPECT_EQ(run("font-weight: 300 !important\nfont-style: oblique",
                  [](TfrmTextStyle &d) {
                      click(d, TextToggle::Bold);
                      click(d, TextToggle::Italic);
                      click(d, TextToggle::SmallCaps);
                  }),
              QStringLiteral("font-style: italic\nfont-variant: small-caps"));
    // The colour field edits only the last line and keeps that line's "!important".
    EXPECT_EQ(run("color: red !important\ncolor: var(--c) !important",
                  [](TfrmTextStyle &d) { typeOver(d.field(TextField::Color), QStringLiteral("blue")); }),
              QStringLiteral("color: red !important\ncolor: blue !important"));
}

TEST_F(TextStyleWizard, TheFontFieldCompletesFromTheInstalledFonts)
{
    dialog.setRuleText(QString());
    QComboBox *fonts = dialog.fontBox();
    ASSERT_GT(fonts->count(), 0) << "no fonts installed";
    const QString first = fonts->itemText(0);
    // The expected completion is worked out from the installed list: the first font starting with
    // the two lower-case letters. The typed letters keep their case, and the rest is selected.
    const QString typed = first.left(2).toLower();
    QString expected;
    for (int i = 0; i < fonts->count() && expected.isEmpty(); ++i)
        if (fonts->itemText(i).startsWith(typed, Qt::CaseInsensitive))
            expected = fonts->itemText(i);
    typeOver(fonts, typed);
    EXPECT_EQ(fonts->currentText(), typed + expected.mid(typed.size()));
    EXPECT_EQ(fonts->lineEdit()->selectedText(), expected.mid(typed.size()));
}

TEST_F(TextStyleWizard, AFieldButtonOpensTheValueEditorForItsProperty)
{
    QStringList calls;
    // The hook records property, anchor, value, list and kind for each button. It changes only the
    // colour and hands the other values back as they were.
    dialog.setValueEditor(
        [&](const QString &property, const QString &anchor, const QString &value, const QString &list, int kind) {
            calls << QStringLiteral("%1|%2|%3|%4|%5").arg(property, anchor, value, list).arg(kind);
            return property == QLatin1String("color") ? QStringLiteral("#123456") : value;
        });
    // Line height comes back unchanged and font family comes back empty, so only the colour is
    // written.
    EXPECT_EQ(run("color: red\nline-height: 2",
                  [](TfrmTextStyle &d) {
                      QTest::mouseClick(d.fieldButton(TextField::Color), Qt::LeftButton);
                      QTest::mouseClick(d.fieldButton(TextField::LineHeight), Qt::LeftButton);
                      QTest::mouseClick(d.fieldButton(TextField::FontFamily), Qt::LeftButton);
                  }),
              QStringLiteral("color: #123456\nline-height: 2"));
    EXPECT_EQ(calls, (QStringList{"color|/colors.html#propdef-color|red||2",
                                  "line-height|/visudet.html#propdef-line-height|2|Normal|1",
                                  "font-family|/text.html#propdef-font-family|||8"}));
}

TEST_F(TextStyleWizard, NotesShorthandsEscapesThePreviewAndHasNoCloseButton)
{
    dialog.setRuleText(QStringLiteral("font: 12px serif"));
    EXPECT_TRUE(dialog.shorthandNote()->isVisibleTo(&dialog));
    // The colour field text reaches the preview escaped, so it cannot close the style element.
    typeOver(dialog.field(TextField::Color), QStringLiteral("red</style><script>alert(1)</script>"));
    EXPECT_FALSE(dialog.preview()->page().contains(QLatin1String("<script>")));
    EXPECT_TRUE(dialog.preview()->page().contains(QLatin1String("color: red\\3c /style>")));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // The opening timer fires once after 400 ms.
    EXPECT_EQ(dialog.openingTimer()->interval(), 400);
    EXPECT_TRUE(dialog.openingTimer()->isSingleShot());
}

TEST(TextStyleData, TheSizeListHoldsFortyTwoSizes)
{
    const QStringList &sizes = fontSizeItems();
    // The list holds 21 px sizes, 7px to 72px, followed by the same 21 sizes in pt.
    ASSERT_EQ(sizes.size(), 42);
    EXPECT_EQ(sizes.first(), QStringLiteral("7px"));
    EXPECT_EQ(sizes.at(20), QStringLiteral("72px"));
    EXPECT_EQ(sizes.at(21), QStringLiteral("7pt"));
    EXPECT_EQ(sizes.last(), QStringLiteral("72pt"));
}

} // namespace

// ---------------------------------------------------------------- the visual position and size wizard

namespace {

TEST(SizerText, NumbersPlacesAndUnits)
{
    // Fractions round to the nearest integer: 10.5 gives 11 and .4 gives 0. Text with no leading
    // number gives nullopt.
    EXPECT_EQ(leadingNumber("120px"), 120);
    EXPECT_EQ(leadingNumber("-5px"), -5);
    EXPECT_EQ(leadingNumber("10.5px"), 11) << "fractions are rounded";
    EXPECT_EQ(leadingNumber(".4em"), 0);
    for (const char *none : {"", "auto", "calc(10px + 1em)", "var(--w)", "inherit"})
        EXPECT_EQ(leadingNumber(QString::fromUtf8(none)), std::nullopt) << none;

    struct Place {
        SizerValues values;
        QRect rect;
    };
    // With nothing set the layer is 33 by 33 at 0,0. Absolute left and top take their leading
    // numbers whatever the unit. Relative offsets are not placed. 50% gives 50, "auto" keeps 33,
    // and 12.6px rounds to 13.
    const Place places[] = {
        {{}, QRect(0, 0, 33, 33)},
        {{{"position", "absolute"}, {"left", "2em"}, {"top", "10px"}}, QRect(2, 10, 33, 33)},
        {{{"position", "relative"}, {"left", "20px"}, {"width", "50%"}}, QRect(0, 0, 50, 33)},
        {{{"width", "auto"}, {"height", "12.6px"}}, QRect(0, 0, 33, 13)},
    };
    for (const Place &p : places)
        EXPECT_EQ(layerLook(p.values).rect, p.rect);
    // A named background colour is read. A var() foreground falls back to black.
    const LayerLook named = layerLook({{"background-color", "red"}, {"color", "var(--c)"}});
    EXPECT_EQ(named.background, QColor(Qt::red));
    EXPECT_EQ(named.foreground, QColor(Qt::black));

    struct Unit {
        int pixels;
        const char *current;
        const char *written;
    };
    // The new number takes the current value's unit when that value has a number, with the unit's
    // case kept, as in 9 with "1REM" giving "9REM". Keywords, functions, var() and empty text give
    // px.
    const Unit units[] = {{7, "2em", "7em"},      {10, "auto", "10px"}, {5, "calc(1px + 2px)", "5px"},
                          {3, "var(--x)", "3px"}, {4, "", "4px"},       {4, "10%", "4%"},
                          {-2, "5vh", "-2vh"},    {9, "1REM", "9REM"},  {6, "inherit", "6px"}};
    for (const Unit &u : units)
        EXPECT_EQ(positionValue(u.pixels, QString::fromUtf8(u.current)), QString::fromUtf8(u.written)) << u.current;
}

TEST(SizerText, MovesResizesAndTheEditsOfAccepting)
{
    SizerValues values{{"top", "2em"}, {"left", ""}, {"width", ""}, {"height", "50%"}};
    // Moving sets position to absolute. Top keeps its em unit, and the empty left is written in
    // px.
    layerMoved(values, QPoint(5, 7));
    EXPECT_EQ(values.value("position"), "absolute");
    EXPECT_EQ(values.value("top"), "7em");
    EXPECT_EQ(values.value("left"), "5px");
    // Height 40 replaces "50%" with "40px". A width still missing is not written at the neutral
    // 33.
    layerResized(values, QSize(33, 40));
    EXPECT_EQ(values.value("width"), "") << "the neutral size is not written while width is missing";
    EXPECT_EQ(values.value("height"), "40px");
    layerResized(values, QSize(34, 40));
    EXPECT_EQ(values.value("width"), "34px");
    // Once width holds a value, going back to 33 is written as "33px".
    layerResized(values, QSize(33, 40));
    EXPECT_EQ(values.value("width"), "33px") << "once set, the neutral size is written too";

    const SizerValues opened{{"left", "1px"}, {"top", "2px"}, {"color", "red"}};
    SizerValues now = opened;
    // Only changed or added values become edits. Emptying "color" yields no edit at all.
    EXPECT_TRUE(sizerEdits(opened, now).isEmpty());
    now["left"] = "3px";
    now["color"] = "";
    now["width"] = "10px";
    EXPECT_EQ(sizerEdits(opened, now), (WizardEdits{{"left", "3px"}, {"width", "10px"}}))
        << "an emptied value removes nothing";
}

TEST(SizerText, CornerMarksAndTheBackgroundPicture)
{
    // The marks are opaque black near each corner of the 10 by 8 image and transparent elsewhere,
    // with (0,7) also left transparent.
    const QImage marks = cornerMarks(QSize(10, 8));
    for (const QPoint p : {QPoint(0, 0), QPoint(2, 0), QPoint(0, 2), QPoint(9, 7), QPoint(7, 7), QPoint(9, 5),
                           QPoint(1, 7), QPoint(9, 0)})
        EXPECT_EQ(marks.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(0, 7), QPoint(5, 4), QPoint(3, 0)})
        EXPECT_EQ(marks.pixelColor(p).alpha(), 0) << p.x() << "," << p.y();

    struct Case {
        const char *value;
        const char *folder;
        const char *file;
    };
    // Relative URLs resolve against the folder, with quotes, CSS escapes, "..", query and fragment
    // handled. Absolute and file: paths need no folder. Data and https URLs, a relative URL with
    // no folder, "none" and gradients give no file.
    const Case cases[] = {
        {"url(images/bg.gif)", "/site", "/site/images/bg.gif"},
        {"url('../pics/a b.png') no-repeat", "/site/css", "/site/pics/a b.png"},
        {"URL( \"x\\29 .png\" )", "/s", "/s/x).png"},
        {"url(a.png?v=2#x)", "/s", "/s/a.png"},
        {"url(/abs/p.png)", "", "/abs/p.png"},
        {"url(file:///abs/q.png)", "", "/abs/q.png"},
        {"url(data:image/png;base64,AAAA)", "/s", ""},
        {"url(https://example.com/a.png)", "/s", ""},
        {"url(a.png)", "", ""},
        {"none", "/s", ""},
        {"linear-gradient(red, blue)", "/s", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(backgroundPictureFile(QString::fromUtf8(c.value), QString::fromUtf8(c.folder)),
                  QString::fromUtf8(c.file))
            << c.value;
}

} // namespace
