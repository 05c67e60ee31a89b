// The filter editor: the chain read from a value (parentheses, quotes, text
// that is no filter), the page's commands as the value editor returns them
// (an untouched chain comes back byte for byte, an edit changes only what it
// edits), the parameter editors (bounds, "." numbers in every language,
// colours with an alpha, free text) and the round trip of every filter of
// both sets.

#include "editors/colorpickers.h"
#include "editors/tfrmeditval.h"
#include "wizards/filterpage.h"
#include "wizards/filtertext.h"
#include "wizards/wizardpreview.h"

#include "tests/support/scriptedquestions.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>

#include <functional>

using namespace velmora;

namespace {

// The second set's prefix as a QString, so second-set names can be built with +.
const QString kProgid = QString::fromLatin1(kProgidPrefix);

// ---------------------------------------------------------------- the chain as text

struct ChainCase {
    // The filter value to parse, as written after "filter:".
    const char *value;
    std::vector<std::pair<const char *, const char *>> items; // name (empty: no call), arguments or text
};

TEST(FilterText, ChainSplitsAtTheTopLevelOnly)
{
    // Empty and blank values give no items. A blank between a name and '(' still makes a call. A
    // stray ')' or an unclosed '(' makes the rest of that word text, and a quoted word is one text
    // item.
    const ChainCase cases[] = {
        {"", {}},
        {"   ", {}},
        {"none", {{"", "none"}}},
        {"alpha(opacity=50)", {{"alpha", "opacity=50"}}},
        {"Alpha(Opacity=50) Blur(Strength=5)", {{"Alpha", "Opacity=50"}, {"Blur", "Strength=5"}}},
        {"alpha (opacity=50)", {{"alpha", "opacity=50"}}},
        // Parentheses and blanks inside quotes belong to the argument.
        {"progid:DXImageTransform.Microsoft.AlphaImageLoader(src='a (1).png', sizingMethod='scale')",
         {{"progid:DXImageTransform.Microsoft.AlphaImageLoader", "src='a (1).png', sizingMethod='scale'"}}},
        {"drop-shadow(0 0 2px rgba(0,0,0,.5)) blur(2px)", {{"drop-shadow", "0 0 2px rgba(0,0,0,.5)"}, {"blur", "2px"}}},
        {"url(#f) gray()", {{"url", "#f"}, {"gray", ""}}},
        // What is no call stays as written, in its place.
        {"x alpha(opacity=5) )y", {{"", "x"}, {"alpha", "opacity=5"}, {"", ")y"}}},
        {"alpha(opacity=5) blur(strength=3", {{"alpha", "opacity=5"}, {"", "blur(strength=3"}}},
        {"'a b' gray", {{"", "'a b'"}, {"", "gray"}}},
        {"none gray()", {{"", "none"}, {"gray", ""}}},
    };
    for (const ChainCase &c : cases) {
        const FilterChain chain = parseFilterChain(QString::fromUtf8(c.value));
        // A wrong item count ends the test here, before items are indexed that are not there.
        ASSERT_EQ(chain.size(), qsizetype(c.items.size())) << c.value;
        for (size_t i = 0; i < c.items.size(); ++i) {
            EXPECT_EQ(chain[i].name, QString::fromUtf8(c.items[i].first)) << c.value << " item " << i;
            const QString expected = QString::fromUtf8(c.items[i].second);
            // Calls are compared by their arguments and other items by their text; the name is
            // empty for text items.
            EXPECT_EQ(chain[i].isCall() ? chain[i].arguments : chain[i].text, expected) << c.value << " item " << i;
        }
    }
}

TEST(FilterText, ChainTextKeepsWhatWasWritten)
{
    // Values with double blanks, a tab and blanks inside parentheses must be rebuilt unchanged.
    for (const char *value : {"alpha(opacity=50)  blur(strength=5)", "x  alpha( opacity = 50 )\tgray()",
                              "progid:DXImageTransform.Microsoft.Gradient(startColorStr='#80FF0000', "
                              "endColorStr='#FF0000FF')"}) {
        QString text = filterChainText(parseFilterChain(QString::fromUtf8(value)));
        text.chop(1); // the blank that follows the last item
        EXPECT_EQ(text, QString::fromUtf8(value));
    }
}

TEST(FilterText, ArgumentsAreSetInPlace)
{
    struct Case {
        const char *arguments;
        const char *name;
        const char *value;
        const char *expected;
    };
    // Names match without regard to case. An added piece goes after a ',' with no blank, and a
    // comma inside quotes does not split pieces. In "opacity = 50 " only the value after '=' is
    // replaced, which keeps the blank before '=' and the trailing blank.
    const Case cases[] = {
        // Only the named piece changes; the others, and the blanks, stay.
        {"color='#FF0000', Direction=135, strength=4", "Direction", "90", "color='#FF0000', Direction=90, strength=4"},
        {"Color=#FF0000, Direction=135", "direction", "90", "Color=#FF0000, Direction=90"},
        {"opacity = 50 ", "Opacity", "30", "opacity =30 "},
        // The last piece of a name takes effect, so it is the one set.
        {"Opacity=10,Opacity=20", "Opacity", "30", "Opacity=10,Opacity=30"},
        {"", "Opacity", "30", "Opacity=30"},
        {"Style=1", "Opacity", "30", "Style=1,Opacity=30"},
        {"src='a,b.png',sizingMethod='scale'", "sizingMethod", "'crop'", "src='a,b.png',sizingMethod='crop'"},
        // An empty value takes the piece out.
        {"Opacity=50,Style=1", "Opacity", "", "Style=1"},
        {"Style=1", "Opacity", "", "Style=1"},
    };
    // Each case feeds one argument list, one name and one value to withArgument and compares the
    // whole new list.
    for (const Case &c : cases)
        EXPECT_EQ(withArgument(QString::fromUtf8(c.arguments), QString::fromUtf8(c.name), QString::fromUtf8(c.value)),
                  QString::fromUtf8(c.expected))
            << c.arguments << " / " << c.name;
}

TEST(FilterText, NumbersRangesAndTables)
{
    // Dec writes at most two decimals, so 0.125 becomes 0.13 and -1 stays -1 with no decimals; Int
    // rounds 49.6 to 50.
    EXPECT_EQ(numberArgument(0.5, FilterParameterType::Dec), "0.5");
    EXPECT_EQ(numberArgument(0.125, FilterParameterType::Dec), "0.13");
    EXPECT_EQ(numberArgument(-1, FilterParameterType::Dec), "-1");
    EXPECT_EQ(numberArgument(12345, FilterParameterType::Int), "12345");
    EXPECT_EQ(numberArgument(49.6, FilterParameterType::Int), "50");
    // Quotes and blanks around a number are dropped and a leading '.' is read, so "'50'" is 50 and
    // " .5 " is 0.5. Text that is no number, or nothing at all, gives no value.
    EXPECT_EQ(readNumberArgument("'50'"), 50.0);
    EXPECT_EQ(readNumberArgument(" .5 "), 0.5);
    EXPECT_FALSE(readNumberArgument("abc").has_value());
    EXPECT_FALSE(readNumberArgument("").has_value());

    // An upper bound of '*' reads as 10000.
    const NumberRange open = numberRange("0|*");
    EXPECT_TRUE(open.bounded);
    EXPECT_EQ(open.minimum, 0);
    EXPECT_EQ(open.maximum, 10000);
    // Bounds given in the wrong order are swapped, so "1|0" means 0 to 1.
    const NumberRange reversed = numberRange("1|0");
    EXPECT_EQ(reversed.minimum, 0);
    EXPECT_EQ(reversed.maximum, 1);
    EXPECT_EQ(numberRange("-1|1").minimum, -1);
    // An empty range text is unbounded.
    EXPECT_FALSE(numberRange("").bounded);
    // Options are split at '/', and the empty text before the first '/' is kept as an option.
    EXPECT_EQ(rangeOptions("/out/in"), QStringList({"", "out", "in"}));
    EXPECT_TRUE(rangeOptions("").isEmpty());

    // The table is chosen by the name: "progid:" names are of the second set.
    EXPECT_EQ(filterParameters("alpha").size(), 7);
    // The second set's alpha has one parameter more, 8 against 7.
    EXPECT_EQ(filterParameters(kProgid + "alpha").size(), 8);
    EXPECT_TRUE(filterParameters("FlipH").isEmpty());
    // The same name, Shadow, has an Int Direction in the first set and an Option Direction in the
    // second.
    EXPECT_EQ(filterParameter("Shadow", "Direction")->type(), FilterParameterType::Int);
    EXPECT_EQ(filterParameter(kProgid + "Shadow", "Direction")->type(), FilterParameterType::Option);
    // Parameter names in the tables compare exactly, unlike names written inside a value.
    EXPECT_FALSE(filterParameter("Shadow", "direction").has_value()); // parameter names compare exactly
    // Colours are written bare in the first set and in single quotes in the second.
    EXPECT_EQ(colourArgument("Glow", "#FF0000"), "#FF0000");
    EXPECT_EQ(colourArgument(kProgid + "Glow", "#FF0000"), "'#FF0000'");
}

// ---------------------------------------------------------------- the page in the value editor

// The words of the hints as an English language file gives them.
QString englishWords(const QString &name) { return name; }

// Each test gets a fresh dialog and page. run() goes through the real editor call, with the
// dialog's loop replaced by a scripted runner.
class FilterPageTest : public ::testing::Test {
protected:
    // The page is added for KindFilter, the kind each run() asks the editor for.
    FilterPageTest() { dialog.addPage({KindFilter}, page); }

    // Opens the editor on `value`, lets `act` work on the page, and closes
    // with OK (or Cancel).
    QString run(const QString &value, const std::function<void(FilterPage &)> &act, bool ok = true)
    {
        // The runner is called in place of the dialog's own loop: act works on the page, and the
        // returned code decides between OK and Cancel. It captures act and ok by reference, and
        // both live until editor() returns.
        dialog.setDialogRunner([&](QDialog &) {
            act(*page);
            return ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        // On OK this is the value the page built, and on Cancel the incoming value, as
        // CancelReturnsTheValueGiven checks.
        return dialog.editor(value, QString(), KindFilter);
    }

    // Finds a filter's row in a set's list by its exact name; an unknown name adds a non-fatal
    // failure and gives -1.
    static int listRow(int set, const QString &name)
    {
        const QList<FilterEntry> &filters = filterSet(set).filters;
        for (int i = 0; i < filters.size(); ++i)
            if (filters[i].name == name)
                return i;
        ADD_FAILURE() << "no filter " << name.toStdString();
        return -1;
    }
    // The set is chosen first, since addFilter takes a row of the list as it is shown.
    static void add(FilterPage &p, int set, const QString &name)
    {
        p.chooseSet(set);
        p.addFilter(listRow(set, name));
    }
    // Finds a parameter's row in the grid by its name in column 0, compared exactly.
    static int gridRow(FilterPage &p, const QString &parameter)
    {
        for (int row = 0; row < p.parameterGrid()->rowCount(); ++row)
            if (p.parameterGrid()->item(row, 0)->text() == parameter)
                return row;
        ADD_FAILURE() << "no parameter " << parameter.toStdString();
        return -1;
    }
    // Column 1 holds the argument as written in the value, quotes included.
    static QString cell(FilterPage &p, const QString &parameter)
    {
        return p.parameterGrid()->item(gridRow(p, parameter), 1)->text();
    }
    // Opens the editor of a parameter of the chain's row `row`.
    static void openEditor(FilterPage &p, int row, const QString &parameter)
    {
        // Selecting the chain item loads its parameters into the grid, which gridRow then
        // searches.
        p.selectChainRow(row);
        p.editCell(gridRow(p, parameter));
    }
    static void setNumber(FilterPage &p, int row, const QString &parameter, double value)
    {
        openEditor(p, row, parameter);
        // Each setter checks that the editor page matching the parameter's type opened before
        // writing into it.
        EXPECT_EQ(p.optionPages()->currentIndex(), FilterPage::NumberPage);
        p.numberBox()->setValue(value);
        p.acceptEditor();
    }
    static void setChoice(FilterPage &p, int row, const QString &parameter, const QString &option)
    {
        openEditor(p, row, parameter);
        EXPECT_EQ(p.optionPages()->currentIndex(), FilterPage::ChoicePage);
        // An editable box takes free text such as a file name; otherwise the option is chosen from
        // the list by its text.
        if (p.choiceBox()->isEditable())
            p.choiceBox()->setEditText(option);
        else
            p.choiceBox()->setCurrentIndex(p.choiceBox()->findText(option));
        p.acceptEditor();
    }
    static void setColour(FilterPage &p, int row, const QString &parameter, const QString &text)
    {
        openEditor(p, row, parameter);
        EXPECT_EQ(p.optionPages()->currentIndex(), FilterPage::ColourPage);
        p.colourText()->setText(text);
        p.acceptEditor();
    }

    // Declared before dialog and page, which both take it; members are built in declaration order.
    ScriptedQuestions questions;
    TfrmEditVal dialog{questions};
    // The page shares the script of answers with the dialog and takes englishWords for the words
    // of its hints.
    FilterPage *page = new FilterPage(questions, englishWords, false);
};

TEST_F(FilterPageTest, UntouchedValuesComeBackByteForByte)
{
    // The values include !important, a quoted file name with blanks and parentheses, a function
    // with nested parentheses, and odd blanks around and inside arguments.
    const char *values[] = {
        "none",
        "alpha(opacity=50) !important",
        "progid:DXImageTransform.Microsoft.AlphaImageLoader(src='pics/a (1).png', sizingMethod='scale')",
        "drop-shadow(0 0 2px rgba(0,0,0,.5))",
        "progid:DXImageTransform.Microsoft.Gradient( startColorstr='#80000000', endColorstr='#80000000',"
        "GradientType=0)",
    };
    for (const char *value : values) {
        const QString incoming = QString::fromUtf8(value);
        // Looking, and closing every editor unchanged, changes nothing.
        EXPECT_EQ(run(incoming,
                      [](FilterPage &p) {
                          p.selectChainRow(0);
                          // The loop stops when the options box is hidden, as for "none", which
                          // has no parameters.
                          for (int row = 0; row < p.parameterGrid()->rowCount() && p.optionsBox()->isVisibleTo(&p);
                               ++row) {
                              // Each cell's editor is opened and accepted untouched. An unchanged
                              // argument must not be rewritten, for example requoted or
                              // renumbered.
                              p.editCell(row);
                              p.acceptEditor();
                          }
                          // Closing the options box must not write anything either.
                          p.closeOptions();
                      }),
                  incoming)
            << value;
    }
}

TEST_F(FilterPageTest, OpeningShowsTheChainAndItsParameters)
{
    run("alpha(opacity=50) gray() progid:DXImageTransform.Microsoft.Shadow(color='#FF0000', Direction=135)",
        [](FilterPage &p) {
            // Three items are listed, and the first is shown by its name only.
            EXPECT_EQ(p.chainList()->model()->rowCount(), 3);
            EXPECT_EQ(p.chainList()->model()->index(0, 0).data().toString(), "alpha");
            // The parameters stay hidden until an item is selected.
            EXPECT_FALSE(p.optionsBox()->isVisibleTo(&p));
            p.selectChainRow(0);
            EXPECT_TRUE(p.optionsBox()->isVisibleTo(&p));
            // Seven rows hold all of alpha's parameters, including those the value lacks, which
            // show empty.
            EXPECT_EQ(p.parameterGrid()->rowCount(), 7);
            EXPECT_EQ(p.parameterGrid()->item(0, 0)->text(), "Opacity");
            EXPECT_EQ(cell(p, "Opacity"), "50"); // names compare without regard to case
            EXPECT_EQ(cell(p, "Style"), "");
            EXPECT_TRUE(p.editButton()->isEnabled());

            // Without parameters nothing opens, and the set shown stays.
            p.selectChainRow(1);
            // gray() has no parameters, so the box stays closed, Edit is disabled and the list
            // keeps showing the first set.
            EXPECT_FALSE(p.optionsBox()->isVisibleTo(&p));
            EXPECT_FALSE(p.editButton()->isEnabled());
            EXPECT_EQ(p.filterSetShown(), int(FilterSetMsie4));

            // A "progid:" filter's parameters come from its own table,
            // whichever set the list shows.
            p.selectChainRow(2);
            // The progid: item takes its table from its name. The list is not switched to the
            // second set, and the colour cell shows its quotes.
            EXPECT_EQ(p.filterSetShown(), int(FilterSetMsie4));
            EXPECT_EQ(cell(p, "Color"), "'#FF0000'");
            EXPECT_EQ(cell(p, "Direction"), "135");
        });
}

TEST_F(FilterPageTest, CommandsGiveTheValue)
{
    struct Case {
        const char *name;
        const char *incoming;
        std::function<void(FilterPage &)> act;
        const char *expected;
    };
    // Each case starts from its incoming value, runs act and compares the value given on OK.
    // First-set colours are bare and second-set ones quoted, and options are quoted. An added
    // filter follows after one blank with empty parentheses. A parameter the table lacks survives,
    // the box bounds 150 to 100, and a name holding an apostrophe is written in double quotes. An
    // emptied colour removes its piece, and moving an item drops the double blank.
    const Case cases[] = {
        {"glow in the first set", "",
         [](FilterPage &p) {
             add(p, FilterSetMsie4, "Glow");
             setColour(p, 0, "Color", "#FF0000");
         },
         "Glow(Color=#FF0000)"},
        {"glow in the second set", "",
         [](FilterPage &p) {
             add(p, FilterSetMsie55, kProgid + "Glow");
             setColour(p, 0, "Color", "#FF0000");
         },
         "progid:DXImageTransform.Microsoft.Glow(Color='#FF0000')"},
        {"an option is quoted", "",
         [](FilterPage &p) {
             add(p, FilterSetMsie4, "Blur");
             setChoice(p, 0, "Add", "true");
         },
         "Blur(Add='true')"},
        {"added after what was there", "alpha(opacity=50)", [](FilterPage &p) { add(p, FilterSetMsie4, "Gray"); },
         "alpha(opacity=50) Gray()"},
        {"a parameter the table lacks survives", "Shadow(Color=#FF0000, Direction=135, Strength=4)",
         [](FilterPage &p) { setNumber(p, 0, "Direction", 90); }, "Shadow(Color=#FF0000, Direction=90, Strength=4)"},
        {"the other items and blanks stay", "url(#f)  alpha(Opacity='50', Style=0)\tgray()",
         [](FilterPage &p) { setNumber(p, 1, "Opacity", 30); }, "url(#f)  alpha(Opacity=30, Style=0)\tgray()"},
        {"a number the box bounds", "alpha(opacity=50)", [](FilterPage &p) { setNumber(p, 0, "Opacity", 150); },
         "alpha(opacity=100)"},
        {"free text for a picture", "",
         [](FilterPage &p) {
             add(p, FilterSetMsie55, kProgid + "AlphaImageLoader");
             setChoice(p, 0, "src", "pics/it's.png");
             setChoice(p, 0, "sizingMethod", "scale");
         },
         "progid:DXImageTransform.Microsoft.AlphaImageLoader(src=\"pics/it's.png\",sizingMethod='scale')"},
        {"an emptied colour goes", "Glow(Color=#FF0000, Strength=5)",
         [](FilterPage &p) { setColour(p, 0, "Color", ""); }, "Glow(Strength=5)"},
        {"up", "a() b() c()",
         [](FilterPage &p) {
             p.selectChainRow(2);
             p.moveUp();
         },
         "a() c() b()"},
        {"down", "a() b() c()",
         [](FilterPage &p) {
             p.selectChainRow(0);
             p.moveDown();
         },
         "b() a() c()"},
        {"the last item moved up keeps a blank", "a()  b()",
         [](FilterPage &p) {
             p.selectChainRow(1);
             p.moveUp();
         },
         "b() a()"},
    };
    // One fixture serves all cases, so page state such as the set shown carries over from case to
    // case; add() chooses its set each time.
    for (const Case &c : cases)
        EXPECT_EQ(run(QString::fromUtf8(c.incoming), c.act), QString::fromUtf8(c.expected)) << c.name;
}

TEST_F(FilterPageTest, UpOnTheFirstAndDownOnTheLastDoNothing)
{
    EXPECT_EQ(run("a() b()",
                  [](FilterPage &p) {
                      // On the first row Up is disabled, and on the last row Down; calling them
                      // anyway must leave the order as it was.
                      p.selectChainRow(0);
                      EXPECT_FALSE(p.upButton()->isEnabled());
                      EXPECT_TRUE(p.downButton()->isEnabled());
                      p.moveUp();
                      p.selectChainRow(1);
                      EXPECT_FALSE(p.downButton()->isEnabled());
                      p.moveDown();
                  }),
              "a() b()");
}

TEST_F(FilterPageTest, RemovingAsksFirst)
{
    // The next "ConfirmDeleteFilter" question is answered No: the item stays, and the options box
    // closes anyway.
    questions.answer("ConfirmDeleteFilter", kResultNo);
    EXPECT_EQ(run("alpha(opacity=50)",
                  [](FilterPage &p) {
                      p.selectChainRow(0);
                      p.removeFilter();
                      EXPECT_FALSE(p.optionsBox()->isVisibleTo(&p));
                  }),
              "alpha(opacity=50)");
    // With Yes the only item goes, and the value becomes empty.
    questions.answer("ConfirmDeleteFilter", kResultYes);
    EXPECT_EQ(run("alpha(opacity=50)",
                  [](FilterPage &p) {
                      p.selectChainRow(0);
                      p.removeFilter();
                  }),
              "");
    // Nothing selected: nothing asked.
    EXPECT_EQ(run("alpha(opacity=50)", [](FilterPage &p) { p.removeFilter(); }), "alpha(opacity=50)");
}

TEST_F(FilterPageTest, CancelReturnsTheValueGiven)
{
    // An edit made before Cancel is dropped.
    EXPECT_EQ(run(
                  "alpha(opacity=50)", [](FilterPage &p) { setNumber(p, 0, "Opacity", 20); }, false),
              "alpha(opacity=50)");
}

TEST_F(FilterPageTest, NumberEditorShowsItsBounds)
{
    run("alpha(opacity=50) progid:DXImageTransform.Microsoft.Gradient(Enabled=1) "
        "progid:DXImageTransform.Microsoft.Emboss(Bias=abc) blendTrans(Duration='2')",
        [](FilterPage &p) {
            // Opacity ranges from 0 to 100 in whole numbers, with the value 50 and a slider up to
            // 100. The hint names the parameter and both bounds, with a blank before the maximum.
            openEditor(p, 0, "Opacity");
            EXPECT_EQ(p.numberBox()->minimum(), 0);
            EXPECT_EQ(p.numberBox()->maximum(), 100);
            EXPECT_EQ(p.numberBox()->decimals(), 0);
            EXPECT_EQ(p.numberBox()->value(), 50);
            EXPECT_EQ(p.numberTrack()->maximum(), 100);
            EXPECT_TRUE(p.numberTrack()->isEnabled());
            const QString hint = p.numberHint()->text();
            EXPECT_TRUE(hint.contains("Property: <b>Opacity</b>")) << hint.toStdString();
            EXPECT_TRUE(hint.contains("<b>Min: </b>0")) << hint.toStdString();
            EXPECT_TRUE(hint.contains("<b>Max: </b> 100")) << hint.toStdString();
            p.cancelEditor();

            // "1|0" is the range 0 to 1.
            openEditor(p, 1, "Enabled");
            EXPECT_EQ(p.numberBox()->minimum(), 0);
            EXPECT_EQ(p.numberBox()->maximum(), 1);
            EXPECT_EQ(p.numberBox()->value(), 1);
            p.cancelEditor();

            // A "dec" parameter has two decimals; a value that is no number
            // opens at the lowest value, and is not written unless changed.
            openEditor(p, 2, "Bias");
            EXPECT_EQ(p.numberBox()->decimals(), 2);
            EXPECT_EQ(p.numberBox()->minimum(), -1);
            EXPECT_EQ(p.numberBox()->value(), -1);
            // Accepting without a change leaves "abc" in the cell.
            p.acceptEditor();
            EXPECT_EQ(cell(p, "Bias"), "abc");

            // "0|*": up to 10000; a quoted number reads as the number.
            openEditor(p, 3, "Duration");
            EXPECT_EQ(p.numberBox()->maximum(), 10000);
            EXPECT_EQ(p.numberBox()->value(), 2);
        });
}

TEST_F(FilterPageTest, NumbersAreWrittenWithAPointInEveryLanguage)
{
    // The current default locale, restored right after the editor returns so that later tests do
    // not run in German.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TfrmEditVal germanDialog(questions);
    // A second dialog and page, built while German is the default, so their spin box uses ',' as
    // the decimal point.
    auto *german = new FilterPage(questions, {}, false);
    germanDialog.addPage({KindFilter}, german);
    germanDialog.setDialogRunner([&](QDialog &) {
        EXPECT_EQ(german->numberBox()->locale().decimalPoint(), ",");
        add(*german, FilterSetMsie55, kProgid + "BasicImage");
        // 0.5 must be written as 0.5, not 0,5.
        setNumber(*german, 0, "Opacity", 0.5);
        add(*german, FilterSetMsie4, "revealtrans");
        // Row 1, since BasicImage is row 0; 2500 must be written without a thousands separator.
        setNumber(*german, 1, "duration", 2500);
        return int(QDialog::Accepted);
    });
    const QString value = germanDialog.editor(QString(), QString(), KindFilter);
    QLocale::setDefault(before);
    EXPECT_EQ(value, "progid:DXImageTransform.Microsoft.BasicImage(Opacity=0.5) revealtrans(duration=2500)");
}

TEST_F(FilterPageTest, ColoursWithAnAlphaKeepIt)
{
    const QString incoming =
        "progid:DXImageTransform.Microsoft.Gradient(startColorStr='#80FF0000', endColorStr='#FF0000FF')";
    EXPECT_EQ(run(incoming,
                  [](FilterPage &p) {
                      // The text shows the argument without its quotes, eight digits with the
                      // alpha first; the field shows only the RGB part.
                      openEditor(p, 0, "StartColorStr");
                      EXPECT_EQ(p.colourText()->text(), "#80FF0000");
                      // #AARRGGBB takes nine characters, the length allowed for second-set
                      // colours.
                      EXPECT_EQ(p.colourText()->maxLength(), 9);
                      EXPECT_EQ(p.colourField()->color(), QColor(255, 0, 0));
                      p.acceptEditor(); // unchanged: written back as it was
                      EXPECT_EQ(cell(p, "StartColorStr"), "'#80FF0000'");
                      // A colour picked keeps the alpha.
                      openEditor(p, 0, "EndColorStr");
                      // A picked colour brings no alpha of its own, so the argument's alpha FF is
                      // kept in front, giving #FF00FF00.
                      emit p.colourField()->colorPicked(QColor(0, 255, 0));
                      EXPECT_EQ(p.colourText()->text(), "#FF00FF00");
                      p.acceptEditor();
                  }),
              "progid:DXImageTransform.Microsoft.Gradient(startColorStr='#80FF0000', endColorStr='#FF00FF00')");
    // A colour of the first set has no alpha to keep.
    run("Glow(Color=#FF0000)", [](FilterPage &p) {
        openEditor(p, 0, "Color");
        // First-set colours are #RRGGBB, seven characters.
        EXPECT_EQ(p.colourText()->maxLength(), 7);
        p.colourText()->setText("#0000FF");
        // setText emits no textEdited, so the signal is emitted by hand to make the field follow
        // the typed colour.
        emit p.colourText()->textEdited(p.colourText()->text());
        EXPECT_EQ(p.colourField()->color(), QColor(0, 0, 255));
        p.cancelEditor();
    });
}

TEST_F(FilterPageTest, TheSetShownStaysForTheNextOpening)
{
    run("", [](FilterPage &p) {
        // Choosing the second set fills the list with that set's entries.
        p.chooseSet(FilterSetMsie55);
        EXPECT_EQ(p.filterList()->model()->rowCount(), filterSet(FilterSetMsie55).filters.size());
    });
    // A new opening of the editor shows the set chosen last: the box is on its second entry, and
    // the list's first entry reads Alpha Filter Effect.
    run("", [](FilterPage &p) {
        EXPECT_EQ(p.filterSetShown(), int(FilterSetMsie55));
        EXPECT_EQ(p.setBox()->currentIndex(), 1);
        EXPECT_EQ(p.filterList()->model()->index(0, 0).data().toString(), "Alpha Filter Effect");
    });
}

TEST_F(FilterPageTest, PreviewFollowsTheChain)
{
    run("alpha(opacity=50)", [](FilterPage &p) {
        // The preview's page text is non-empty from the start and must differ once the opacity
        // changes.
        const QString before = p.preview()->page();
        EXPECT_FALSE(before.isEmpty());
        setNumber(p, 0, "Opacity", 20);
        EXPECT_NE(p.preview()->page(), before);
    });
}

// Every filter of both sets: added, each parameter set through its editor,
// the value read back shows what was set, and an untouched reopening gives
// the same value.
TEST_F(FilterPageTest, EveryFilterRoundTrips)
{
    // Covers every entry of every set, each run starting from an empty value.
    for (int set = 0; set < kFilterSetCount; ++set) {
        for (const FilterEntry &entry : filterSet(set).filters) {
            std::vector<std::pair<QString, QString>> expected; // parameter, cell
            const QString value = run(QString(), [&](FilterPage &p) {
                add(p, set, entry.name);
                for (const FilterParameter &parameter : filterParameters(entry.name)) {
                    // Numbers go to their range's maximum, written as numberArgument writes them
                    // for the type. Options go to the last option, or to x.png when the range
                    // lists none. Colours go to #123456, quoted as colourArgument quotes them for
                    // the set.
                    switch (parameter.type()) {
                    case FilterParameterType::Int:
                    case FilterParameterType::Dec: {
                        const NumberRange range = numberRange(parameter.range);
                        setNumber(p, 0, parameter.name, range.maximum);
                        expected.emplace_back(parameter.name, numberArgument(range.maximum, parameter.type()));
                        break;
                    }
                    case FilterParameterType::Option: {
                        const QStringList options = rangeOptions(parameter.range);
                        // The last option is taken, since the first can be the empty one:
                        // "/out/in" gives "", out and in.
                        const QString option = options.isEmpty() ? QStringLiteral("x.png") : options.last();
                        setChoice(p, 0, parameter.name, option);
                        expected.emplace_back(parameter.name, QLatin1Char('\'') + option + QLatin1Char('\''));
                        break;
                    }
                    case FilterParameterType::Colour:
                        setColour(p, 0, parameter.name, "#123456");
                        expected.emplace_back(parameter.name, colourArgument(entry.name, "#123456"));
                        break;
                    }
                }
            });
            // The written value starts with the filter's own name and '('.
            EXPECT_TRUE(value.startsWith(entry.name + QLatin1Char('('))) << value.toStdString();
            // Reopening shows each cell as it was set, and closing untouched gives the same value
            // back.
            EXPECT_EQ(run(value,
                          [&](FilterPage &p) {
                              // ASSERT returns from the lambda only, so the run still closes with
                              // OK.
                              ASSERT_EQ(p.chain().size(), 1);
                              p.selectChainRow(0);
                              for (const auto &[parameter, shown] : expected)
                                  EXPECT_EQ(cell(p, parameter), shown) << entry.name.toStdString();
                              p.closeOptions();
                          }),
                      value);
        }
    }
}

} // namespace
