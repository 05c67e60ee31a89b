// The colour page on the offscreen platform, driven through its widgets:
// what it shows for an incoming value without emitting anything, and the
// value it stands for after the user types, picks a preset, moves a slider,
// turns a spin box, clicks the hue/saturation field or chooses a system
// colour.

#include "editors/colorpage.h"
#include "editors/colorpickers.h"
#include "editors/colortext.h"

#include "tests/support/printqstring.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <ostream>

using namespace velmora;

namespace {

// A shown page with a recorder of what it emits.
struct PageHarness {
    // Sizing the page to its panel and showing it gives the child widgets real geometry, so the
    // clicks at computed cell, field and bar positions land on them.
    PageHarness()
    {
        page.resize(page.panelSize());
        page.show();
    }

    // Opens with an empty second field, KindColor and the label text "color", which the controls
    // test expects to see in the name label.
    void open(const QString &value) { ASSERT_TRUE(page.open({value, QString(), KindColor, QStringLiteral("color")})); }
    // The last value emitted; asserts that something was.
    QString lastEdited() const
    {
        // EXPECT rather than ASSERT, since gtest's fatal assertions only compile in functions
        // returning void. With nothing emitted, it records the failure and returns an empty
        // string.
        EXPECT_FALSE(edited.isEmpty());
        return edited.isEmpty() ? QString() : edited.last().at(0).toString();
    }
    // Replaces the text box's text by typing `text` as the user does.
    void type(const QString &text)
    {
        // Ctrl+A selects the whole text first, so the typed characters replace it. Each keystroke
        // then emits once, as TypingFollowsTheTextCharacterByCharacter checks.
        QTest::keyClick(page.textBox(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(page.textBox(), text);
    }
    // The pickers and spin boxes all show `hex`.
    void expectPickers(const char *hex) const
    {
        const QString expected = QString::fromUtf8(hex);
        EXPECT_EQ(colorText(page.grid()->color()), expected) << "grid";
        EXPECT_EQ(colorText(page.field()->color()), expected) << "hue/saturation field";
        EXPECT_EQ(colorText(page.sliders()->color()), expected) << "sliders";
        // The three spin boxes hold red, green and blue in that order and are compared as one
        // colour.
        const QColor spun(page.spin(0)->value(), page.spin(1)->value(), page.spin(2)->value());
        EXPECT_EQ(colorText(spun), expected) << "spin boxes";
    }
    QString sampleText() const { return colorText(page.sample()->color()); }
    // The hatch overlay is visible only while the page shows a system colour.
    bool hatched() const { return page.sample()->hatch()->isVisible(); }

    ColorPage page;
    // Declared after page, so the page exists when the spy connects. Every emission, including any
    // during open, is recorded from construction on.
    QSignalSpy edited{&page, &ValuePage::edited};
};

// For each system colour name these tests use, the sample is expected to show the palette's active
// button colour.
QString buttonFaceText() { return colorText(QApplication::palette().color(QPalette::Active, QPalette::Button)); }

TEST(ColorPage, ControlsNamesAndFrame)
{
    PageHarness h;
    EXPECT_EQ(h.page.objectName(), QStringLiteral("pnlColor"));
    // 553 by 220 is the designed panel size that the minimum size hint is checked against at the
    // end.
    EXPECT_EQ(h.page.panelSize(), QSize(553, 220));
    EXPECT_EQ(h.page.helpTopic(), QStringLiteral("editores.htm#color"));
    EXPECT_EQ(h.page.firstFocus(), h.page.findChild<QLineEdit *>(QStringLiteral("edtTxtColor")));
    for (const char *name : {"pnlSelected", "Shape3", "HSColorGrid1", "HSHLSField1", "HSRGBSliders1", "spR", "spG",
                             "spB", "edtTxtColor", "cbSystems", "nfoColor"})
        EXPECT_NE(h.page.findChild<QWidget *>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(h.page.findChild<QSpinBox *>(QStringLiteral("spG")), h.page.spin(1));

    const QComboBox *systems = h.page.systems();
    EXPECT_FALSE(systems->isEditable());
    // One blank entry at index 0 followed by the 28 names of systemColorNames in order, so system
    // name i sits at index i + 1.
    ASSERT_EQ(systems->count(), 29);
    EXPECT_EQ(systems->itemText(0), QString());
    for (int i = 0; i < 28; ++i)
        EXPECT_EQ(systems->itemText(i + 1), systemColorNames()[i]);
    EXPECT_EQ(h.page.findChild<QLabel *>(QStringLiteral("lblSystems"))->text(), QStringLiteral("System Colors"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(h.page.spin(i)->minimum(), 0);
        EXPECT_EQ(h.page.spin(i)->maximum(), 255);
    }

    h.open(QStringLiteral("#f00"));
    EXPECT_EQ(h.page.nameLabel()->text(), QStringLiteral("color"));
    EXPECT_TRUE(h.page.nameLabel()->font().bold());
    // The page's controls fit its designed panel.
    EXPECT_LE(h.page.minimumSizeHint().width(), 553);
    EXPECT_LE(h.page.minimumSizeHint().height(), 220);
}

// What an incoming value shows, with nothing emitted.
struct OpeningCase {
    const char *value;
    const char *text;    // the text box afterwards
    const char *sample;  // "#RRGGBB", "unknown" or "system"
    int system;          // the entry of cbSystems
    const char *pickers; // what the pickers show
};
// gtest uses this to label each parameter by its value in test names and failure output.
void PrintTo(const OpeningCase &c, std::ostream *os) { *os << '"' << c.value << '"'; }

class ColorPageOpening : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(ColorPageOpening, ShowsTheValueAsWrittenAndEmitsNothing)
{
    const OpeningCase &c = GetParam();
    PageHarness h;
    // A colour from an earlier call stands on the page first.
    h.open(QStringLiteral("#123456"));
    h.open(QString::fromUtf8(c.value));

    // gtest builds this message only when the check fails, which is when something was emitted, so
    // first() has an entry to read.
    EXPECT_TRUE(h.edited.isEmpty()) << "opening emitted " << h.edited.first().at(0).toString().toStdString();
    // The text box keeps the value as written apart from trimmed surrounding spaces: "  #0f0 "
    // shows as "#0f0", while the sample shows #00FF00.
    EXPECT_EQ(h.page.textBox()->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(h.page.systems()->currentIndex(), c.system);
    const QString sample = QString::fromUtf8(c.sample);
    if (sample == QStringLiteral("unknown")) {
        EXPECT_TRUE(h.page.sample()->isUnknown());
        EXPECT_FALSE(h.hatched());
    } else if (sample == QStringLiteral("system")) {
        EXPECT_FALSE(h.page.sample()->isUnknown());
        EXPECT_TRUE(h.hatched());
        EXPECT_EQ(h.sampleText(), buttonFaceText());
    } else {
        EXPECT_FALSE(h.page.sample()->isUnknown());
        EXPECT_FALSE(h.hatched());
        EXPECT_EQ(h.sampleText(), sample);
    }
    // System colour rows pass nullptr here, so their pickers are not checked.
    if (c.pickers)
        h.expectPickers(c.pickers);
    // Until the user acts, the pending value is the text as shown.
    EXPECT_EQ(h.page.pending(), QString::fromUtf8(c.text));
}

// Values the page cannot show as one opaque colour, such as the alpha form #ff000080, var(),
// currentColor and inherit, mark the sample unknown and reset the pickers to black. System names
// select their combo entry, for example index 5 for buttonface and 28, the last, for WindowText.
// An empty value shows black without being unknown.
INSTANTIATE_TEST_SUITE_P(Table, ColorPageOpening,
                         ::testing::Values(OpeningCase{"#f00", "#f00", "#FF0000", 0, "#FF0000"},
                                           OpeningCase{"#ff0000", "#ff0000", "#FF0000", 0, "#FF0000"},
                                           OpeningCase{"  #0f0 ", "#0f0", "#00FF00", 0, "#00FF00"},
                                           OpeningCase{"rgb(0, 128, 255)", "rgb(0, 128, 255)", "#0080FF", 0, "#0080FF"},
                                           OpeningCase{"red", "red", "#FF0000", 0, "#FF0000"},
                                           OpeningCase{"transparent", "transparent", "#000000", 0, "#000000"},
                                           OpeningCase{"#ff000080", "#ff000080", "unknown", 0, "#000000"},
                                           OpeningCase{"var(--c)", "var(--c)", "unknown", 0, "#000000"},
                                           OpeningCase{"currentColor", "currentColor", "unknown", 0, "#000000"},
                                           OpeningCase{"inherit", "inherit", "unknown", 0, "#000000"},
                                           OpeningCase{"buttonface", "buttonface", "system", 5, nullptr},
                                           OpeningCase{"WindowText", "WindowText", "system", 28, nullptr},
                                           OpeningCase{"", "", "#000000", 0, "#000000"}));

TEST(ColorPage, TransparentShowsSeeThrough)
{
    PageHarness h;
    h.open(QStringLiteral("transparent"));
    // colorText reports a transparent sample as #000000, as in the opening table, so its zero
    // alpha is what sets it apart.
    EXPECT_EQ(h.page.sample()->color().alpha(), 0);
    h.open(QStringLiteral("#f00"));
    // Reopening with an opaque colour must restore full alpha, so nothing of the transparent state
    // lingers.
    EXPECT_EQ(h.page.sample()->color().alpha(), 255);
}

// A user action on a page opened with a value, and what it then stands for.
struct ActionCase {
    const char *value;
    const char *action;
    // A plain function pointer, so the table's lambdas must capture nothing.
    void (*act)(PageHarness &);
    const char *edited; // the last value emitted
    const char *text;   // the text box afterwards
    const char *sample; // "#RRGGBB", "system" or nullptr: not checked
};
// Prints the value and the action's description as the parameter label.
void PrintTo(const ActionCase &c, std::ostream *os) { *os << '"' << c.value << "\", " << c.action; }

class ColorPageAction : public ::testing::TestWithParam<ActionCase> {};

TEST_P(ColorPageAction, EmitsWhatThePageNowStandsFor)
{
    const ActionCase &c = GetParam();
    PageHarness h;
    h.open(QString::fromUtf8(c.value));
    ASSERT_TRUE(h.edited.isEmpty());
    c.act(h);
    EXPECT_EQ(h.lastEdited(), QString::fromUtf8(c.edited));
    // After an action, the pending value follows the last emission.
    EXPECT_EQ(h.page.pending(), QString::fromUtf8(c.edited));
    EXPECT_EQ(h.page.textBox()->text(), QString::fromUtf8(c.text));
    // A nullptr sample leaves the sample and pickers unchecked.
    if (!c.sample)
        return;
    const QString sample = QString::fromUtf8(c.sample);
    if (sample == QStringLiteral("system")) {
        EXPECT_TRUE(h.hatched());
        EXPECT_EQ(h.sampleText(), buttonFaceText());
    } else {
        EXPECT_FALSE(h.hatched());
        EXPECT_FALSE(h.page.sample()->isUnknown());
        EXPECT_EQ(h.sampleText(), sample);
        h.expectPickers(c.sample);
    }
}

// The preset cell of a colour.
int presetCell(QRgb rgb) { return int(ColorGrid::presets().indexOf(QColor(rgb))); }

void clickCell(PageHarness &h, QRgb rgb)
{
    // presetCell gives -1 for a colour that is not a preset, so the assertion stops a click on a
    // cell that does not exist.
    const int cell = presetCell(rgb);
    ASSERT_GE(cell, 0);
    QTest::mouseClick(h.page.grid(), Qt::LeftButton, {}, h.page.grid()->cellRect(cell).center());
}

// Text that does not read as a colour, such as the partial "#00", var(--x) or "re", emits as typed
// while the sample keeps the last colour. Picks from the grid, sliders and spin boxes write
// uppercase #RRGGBB into the text box. A Right key adds 1 to green, giving #FF0100, and PageUp
// adds 16 to blue, giving #FF0010. Typing 200 in spR gives 0xC8, so #C80000.
INSTANTIATE_TEST_SUITE_P(
    Table, ColorPageAction,
    ::testing::Values(
        ActionCase{"", "types #0f0", [](PageHarness &h) { h.type(QStringLiteral("#0f0")); }, "#0f0", "#0f0",
                   "#00FF00"},
        ActionCase{"#f00", "types #00ff00", [](PageHarness &h) { h.type(QStringLiteral("#00ff00")); }, "#00ff00",
                   "#00ff00", "#00FF00"},
        ActionCase{"#f00", "types lime", [](PageHarness &h) { h.type(QStringLiteral("lime")); }, "lime", "lime",
                   "#00FF00"},
        ActionCase{"#f00", "types rgb(0 0 255)", [](PageHarness &h) { h.type(QStringLiteral("rgb(0 0 255)")); },
                   "rgb(0 0 255)", "rgb(0 0 255)", "#0000FF"},
        ActionCase{"#f00", "types a partial #00f", [](PageHarness &h) { h.type(QStringLiteral("#00")); }, "#00",
                   "#00", "#FF0000"},
        ActionCase{"#f00", "types var(--x)", [](PageHarness &h) { h.type(QStringLiteral("var(--x)")); }, "var(--x)",
                   "var(--x)", "#FF0000"},
        ActionCase{"red", "deletes a character", [](PageHarness &h) { QTest::keyClick(h.page.textBox(), Qt::Key_Backspace); },
                   "re", "re", "#FF0000"},
        ActionCase{"#f00", "types window", [](PageHarness &h) { h.type(QStringLiteral("window")); }, "window",
                   "window", "system"},
        ActionCase{"#f00", "clicks the blue preset", [](PageHarness &h) { clickCell(h, 0x0000FF); }, "#0000FF",
                   "#0000FF", "#0000FF"},
        ActionCase{"var(--c)", "clicks the white preset", [](PageHarness &h) { clickCell(h, 0xFFFFFF); }, "#FFFFFF",
                   "#FFFFFF", "#FFFFFF"},
        ActionCase{"buttonface", "clicks the dark green preset", [](PageHarness &h) { clickCell(h, 0x004000); },
                   "#004000", "#004000", "#004000"},
        ActionCase{"#f00", "moves the green slider",
                   [](PageHarness &h) { QTest::keyClick(h.page.sliders()->green(), Qt::Key_Right); }, "#FF0100",
                   "#FF0100", "#FF0100"},
        ActionCase{"red", "pages the blue slider",
                   [](PageHarness &h) { QTest::keyClick(h.page.sliders()->blue(), Qt::Key_PageUp); }, "#FF0010",
                   "#FF0010", "#FF0010"},
        ActionCase{"#f00", "steps spG up", [](PageHarness &h) { QTest::keyClick(h.page.spin(1), Qt::Key_Up); },
                   "#FF0100", "#FF0100", "#FF0100"},
        ActionCase{"#f00", "types 200 in spR",
                   [](PageHarness &h) {
                       // Ctrl+A selects the spin box's text so "200" replaces the current 255.
                       QTest::keyClick(h.page.spin(0), Qt::Key_A, Qt::ControlModifier);
                       QTest::keyClicks(h.page.spin(0), QStringLiteral("200"));
                   },
                   "#C80000", "#C80000", "#C80000"},
        ActionCase{"", "chooses the first system colour",
                   [](PageHarness &h) { QTest::keyClick(h.page.systems(), Qt::Key_Down); }, "ActiveBorder",
                   "ActiveBorder", "system"},
        ActionCase{"ActiveBorder", "chooses the empty entry",
                   [](PageHarness &h) { QTest::keyClick(h.page.systems(), Qt::Key_Up); }, "", "", "#000000"},
        ActionCase{"#0f0", "chooses Window",
                   [](PageHarness &h) {
                       // The emitted value is the name of the entry chosen by typing into the
                       // non-editable combo, and the sample turns hatched.
                       h.page.systems()->setFocus();
                       QTest::keyClicks(h.page.systems(), QStringLiteral("Window"));
                   },
                   "Window", "Window", "system"},
        ActionCase{"#f00", "clicks the top of the lightness bar",
                   [](PageHarness &h) {
                       const QRect bar = h.page.field()->lightnessRect();
                       // The top of the lightness bar gives white and its bottom gives black,
                       // whatever the hue.
                       QTest::mouseClick(h.page.field(), Qt::LeftButton, {}, QPoint(bar.center().x(), bar.top()));
                   },
                   "#FFFFFF", "#FFFFFF", "#FFFFFF"},
        ActionCase{"#f00", "clicks the bottom of the lightness bar",
                   [](PageHarness &h) {
                       const QRect bar = h.page.field()->lightnessRect();
                       QTest::mouseClick(h.page.field(), Qt::LeftButton, {}, QPoint(bar.center().x(), bar.bottom()));
                   },
                   "#000000", "#000000", "#000000"},
        ActionCase{"#f00", "clicks the bottom of the field",
                   [](PageHarness &h) {
                       const QRect field = h.page.field()->fieldRect();
                       // The bottom row of the field has no saturation, so red at lightness 0.5
                       // becomes the grey #808080.
                       QTest::mouseClick(h.page.field(), Qt::LeftButton, {}, QPoint(field.center().x(), field.bottom()));
                   },
                   "#808080", "#808080", "#808080"}));

TEST(ColorPage, TheFieldPicksHueAcrossAndSaturationDown)
{
    PageHarness h;
    h.open(QStringLiteral("#f00"));
    HueSaturationField *field = h.page.field();
    const QRect area = field->fieldRect();
    // Halfway across is cyan's hue; a quarter down, three quarters saturated.
    QTest::mouseClick(field, Qt::LeftButton, {},
                      QPoint(area.left() + area.width() / 2, area.top() + (area.height() - 1) / 4));
    // The single click produced exactly one emission.
    ASSERT_EQ(h.edited.size(), 1);
    const QColor picked = field->color();
    EXPECT_EQ(h.lastEdited(), colorText(picked));
    EXPECT_EQ(h.page.textBox()->text(), colorText(picked));
    // The text box, the emitted value and every picker show the same picked colour.
    h.expectPickers(colorText(picked).toLatin1().constData());
    EXPECT_NEAR(picked.hslHue(), 180, 2);
    EXPECT_NEAR(picked.hslSaturationF(), 0.75, 0.02);
    EXPECT_NEAR(picked.lightnessF(), 0.5, 0.01);

    // Dragging down to the bottom greys the colour out; the hue stays put
    // for the lightness bar.
    QTest::mousePress(field, Qt::LeftButton, {}, QPoint(area.left() + area.width() / 2, area.top() + 2));
    // Sent as a QMouseEvent whose buttons include the held left button, so the field treats it as
    // a drag, not a hover.
    QMouseEvent drag(QEvent::MouseMove, QPointF(area.left() + area.width() / 2, area.bottom()),
                     field->mapToGlobal(QPointF(area.left() + area.width() / 2, area.bottom())), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drag);
    QTest::mouseRelease(field, Qt::LeftButton, {}, QPoint(area.left() + area.width() / 2, area.bottom()));
    EXPECT_EQ(h.lastEdited(), QStringLiteral("#808080"));
    const QRect bar = field->lightnessRect();
    // A quarter of the way down the bar stands for lightness 0.75, so each channel should be about
    // 0.75 × 255 ≈ 191.
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(bar.center().x(), bar.top() + (bar.height() - 1) / 4));
    // A quarter down the bar: three quarters light, still grey.
    QColor light;
    ASSERT_TRUE(hexToColor(h.lastEdited(), light)) << h.lastEdited().toStdString();
    // Equal channels confirm the saturation from the drag survived the lightness change.
    EXPECT_EQ(light.red(), light.green());
    EXPECT_EQ(light.green(), light.blue());
    EXPECT_NEAR(light.red(), 191, 1);
}

TEST(ColorPage, TypingFollowsTheTextCharacterByCharacter)
{
    PageHarness h;
    h.open(QStringLiteral("#f00"));
    QTest::keyClick(h.page.textBox(), Qt::Key_A, Qt::ControlModifier);
    const QString typed = QStringLiteral("#00ff00");
    // Each character is one keystroke and one emission, and the text box is compared after each.
    for (int i = 0; i < typed.size(); ++i) {
        QTest::keyClick(h.page.textBox(), typed[i].toLatin1());
        const QString soFar = typed.left(i + 1);
        ASSERT_EQ(h.edited.size(), i + 1) << "after " << soFar.toStdString();
        EXPECT_EQ(h.lastEdited(), soFar);
        // Never rewritten under the user's fingers.
        EXPECT_EQ(h.page.textBox()->text(), soFar);
        // "#00f" reads as blue on the way; green comes with the 7th.
        const char *sample = i == 3 ? "#0000FF" : i < 3 ? "#FF0000" : i < 6 ? "#0000FF" : "#00FF00";
        EXPECT_EQ(h.sampleText(), QString::fromUtf8(sample)) << "after " << soFar.toStdString();
    }
    h.expectPickers("#00FF00");
}

TEST(ColorPage, ASystemNameTypedAndLeftAgain)
{
    PageHarness h;
    h.open(QStringLiteral("#f00"));
    h.type(QStringLiteral("window"));
    // The lowercase "window" selects the combo's "Window" entry, so name matching ignores case.
    EXPECT_EQ(h.page.systems()->currentText(), QStringLiteral("Window"));
    EXPECT_TRUE(h.hatched());
    QTest::keyClick(h.page.textBox(), Qt::Key_T);
    EXPECT_EQ(h.lastEdited(), QStringLiteral("windowt"));
    // Once the text stops being a system name, the combo returns to its blank entry and the hatch
    // goes.
    EXPECT_EQ(h.page.systems()->currentIndex(), 0);
    EXPECT_FALSE(h.hatched());
}

TEST(ColorPage, APickedColourLeavesTheSystemColour)
{
    PageHarness h;
    h.open(QStringLiteral("ButtonFace"));
    // A preset pick replaces a system colour: the combo resets and the hatch is hidden.
    clickCell(h, 0xFF0000);
    EXPECT_EQ(h.page.systems()->currentIndex(), 0);
    EXPECT_FALSE(h.hatched());
    EXPECT_EQ(h.lastEdited(), QStringLiteral("#FF0000"));
}

TEST(ColorPage, APickEmitsOnceWithoutEchoes)
{
    PageHarness h;
    h.open(QStringLiteral("#f00"));
    clickCell(h, 0x0000FF);
    // The pick updates the sliders and spin boxes too, yet only one emission is recorded, so those
    // updates do not emit again.
    EXPECT_EQ(h.edited.size(), 1);
    QTest::keyClick(h.page.sliders()->red(), Qt::Key_Right);
    EXPECT_EQ(h.edited.size(), 2);
    // One Right step on red from #0000FF gives #0100FF, and spR follows with 1.
    EXPECT_EQ(h.lastEdited(), QStringLiteral("#0100FF"));
    EXPECT_EQ(h.page.spin(0)->value(), 1);
    QTest::keyClick(h.page.spin(2), Qt::Key_Down);
    EXPECT_EQ(h.edited.size(), 3);
    EXPECT_EQ(h.lastEdited(), QStringLiteral("#0100FE"));
    // Stepping blue down in spB gives 0xFE, which the blue slider then shows as 254.
    EXPECT_EQ(h.page.sliders()->blue()->value(), 254);
}

TEST(ColorPage, ASecondOpenKeepsNothingOfTheFirst)
{
    PageHarness h;
    h.open(QStringLiteral("#f00"));
    clickCell(h, 0x0000FF);
    ASSERT_EQ(h.page.textBox()->text(), QStringLiteral("#0000FF"));
    // Clearing the spy means the checks below see only what the following opens emit.
    h.edited.clear();

    h.open(QStringLiteral("var(--c)"));
    EXPECT_EQ(h.page.textBox()->text(), QStringLiteral("var(--c)"));
    EXPECT_TRUE(h.page.sample()->isUnknown());
    // The unknown value resets the pickers to black instead of keeping the blue from the first
    // open.
    h.expectPickers("#000000");

    h.type(QStringLiteral("lime"));
    h.edited.clear();
    h.open(QStringLiteral("#00f"));
    EXPECT_EQ(h.page.textBox()->text(), QStringLiteral("#00f"));
    EXPECT_EQ(h.sampleText(), QStringLiteral("#0000FF"));
    EXPECT_FALSE(h.page.sample()->isUnknown());

    h.open(QStringLiteral("window"));
    h.open(QString());
    EXPECT_EQ(h.page.textBox()->text(), QString());
    EXPECT_FALSE(h.hatched());
    EXPECT_EQ(h.page.systems()->currentIndex(), 0);
    EXPECT_EQ(h.sampleText(), QStringLiteral("#000000"));
    // Several opens over earlier typed text and a system name still emit nothing.
    EXPECT_TRUE(h.edited.isEmpty());
}

TEST(ColorGrid, PresetsHintsAndHotTracking)
{
    PageHarness h;
    ColorGrid *grid = h.page.grid();
    // 48 presets, checked below to be pairwise distinct.
    ASSERT_EQ(ColorGrid::presets().size(), 48);
    QList<QColor> distinct;
    for (const QColor &colour : ColorGrid::presets()) {
        EXPECT_FALSE(distinct.contains(colour)) << colorText(colour).toStdString();
        distinct << colour;
    }
    // Cells 0, 7, 8 and 47 are the first cell, the end of the first row, the start of the second
    // and the last cell. Each centre must map back to its cell and hint its colour text.
    for (int cell : {0, 7, 8, 47}) {
        const QPoint centre = grid->cellRect(cell).center();
        EXPECT_EQ(grid->cellAt(centre), cell);
        EXPECT_EQ(grid->hintAt(centre), colorText(ColorGrid::presets()[cell]));
    }
    // Six rows of eight.
    EXPECT_EQ(grid->cellRect(8).left(), grid->cellRect(0).left());
    EXPECT_GT(grid->cellRect(8).top(), grid->cellRect(0).bottom());
    EXPECT_GT(grid->cellRect(7).left(), grid->cellRect(6).right());
    // A point beyond the grid's width has no cell and no hint.
    EXPECT_EQ(grid->hintAt(QPoint(grid->width() + 5, 0)), QString());

    // Hovering moves the hot cell to the cell under the pointer without picking it.
    QTest::mouseMove(grid, grid->cellRect(10).center());
    EXPECT_EQ(grid->hotCell(), 10);
    QTest::mouseMove(grid, grid->cellRect(20).center());
    EXPECT_EQ(grid->hotCell(), 20);
    EXPECT_TRUE(h.edited.isEmpty()) << "hovering picks nothing";

    // The cell of the page's colour is the selected one.
    h.open(QStringLiteral("#FF8000"));
    EXPECT_EQ(grid->selectedCell(), presetCell(0xFF8000));
    h.open(QStringLiteral("#FF8001"));
    // #FF8001 differs from the #FF8000 preset by one in blue, and no preset matches it exactly, so
    // no cell is selected.
    EXPECT_EQ(grid->selectedCell(), -1);
}

} // namespace
