// The advanced selector builder TfrmAdvSelector on the offscreen platform:
// reading a selector into its controls at showing, writing it again after
// every change, the attribute and class editor, and its one question.

#include "dialogharness.h"

#include "selectors/tfrmadvselector.h"

#include "services/alertdialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <initializer_list>

using namespace velmora;

namespace {

// Drives the TfrmAdvSelector builder the way a user would, with mouse clicks and key presses, and
// checks both its controls and the selector text it writes. The Harness opens the builder with
// setText and then show, so each test starts from a selector already read into the controls. Every
// change made through its helpers is expected to rewrite text() at once, and OK must then leave
// that text in place. The row helpers work through the row editor: Agregar opens it, a radio
// chooses attribute or class, and the editor's own Aceptar closes it, so they only work while the
// builder is shown. Questions and help requests go to the harness's scripted questions, which a
// test answers beforehand and reads back afterwards.
struct Harness : DialogHarness<TfrmAdvSelector> {
    // Sets the text as the caller does and shows the builder without a
    // nested loop.
    void open(const QString &text)
    {
        // The text is set before show because the builder reads the selector into its controls
        // when it is shown, as ShowingReadsTheTextIntoTheControls checks.
        dialog.setText(text);
        dialog.show();
    }
    // Hiding ends a showing without a button, so one harness can open the same builder again with
    // another text.
    void close() { dialog.hide(); }

    QString selectedElement() const
    {
        // An empty result means no type is selected, as after "#top" or an unrecognised text such
        // as "FOO:nth-child(2)".
        const QList<QListWidgetItem *> chosen = dialog.elementList()->selectedItems();
        return chosen.isEmpty() ? QString() : chosen.first()->text();
    }
    // The rows come back in list order, with classes bare and attributes in brackets, for example
    // {"a", "b"} or {"[type]", "[name=\"q\"]"}.
    QStringList rows() const { return listRows(dialog.rowList()); }
    // Captions are collected in box index order, so the expected lists follow the kPseudoSuffixes
    // order, for example {":first-letter"}.
    QStringList tickedPseudo() const
    {
        QStringList ticked;
        for (int box = 0; box < kPseudoBoxCount; ++box)
            if (dialog.pseudoBox(box)->isChecked())
                ticked << dialog.pseudoBox(box)->text();
        return ticked;
    }
    void chooseElement(const char *type)
    {
        QListWidget *list = dialog.elementList();
        // The list holds elementTypes() in order, so a type's index there is its row; the type
        // must be one of them. Scrolling first gives the row a visible rectangle to click.
        QListWidgetItem *item = list->item(int(elementTypes().indexOf(QLatin1String(type))));
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    // Check and radio buttons are clicked on their indicator, as wide layout
    // cells leave their middle empty.
    void click(QAbstractButton *button)
    {
        const bool indicator = qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button);
        QTest::mouseClick(button, Qt::LeftButton, {},
                          indicator ? QPoint(6, button->height() / 2) : button->rect().center());
    }
    // A tick toggles the box, so a second tick on the same box unticks it, as the link and visited
    // test relies on.
    void tick(int box) { click(dialog.pseudoBox(box)); }
    void addClass(const char *name)
    {
        // The editor opens on Atributo, so the class radio is clicked before the class edit takes
        // the name.
        click(button("btnAddRow"));
        click(dialog.classRadio());
        QTest::keyClicks(dialog.classEdit(), QLatin1String(name));
        click(button("btnRowOk"));
    }
    void addAttribute(const char *name, const char *op, const char *value)
    {
        click(button("btnAddRow"));
        QTest::keyClicks(dialog.attributeBox()->lineEdit(), QLatin1String(name));
        // The operator box is not editable, so the operator is chosen by its text and must be "",
        // "=", "~=" or "|="; with "" only the name is written, as in "A[href]".
        dialog.operatorBox()->setCurrentIndex(dialog.operatorBox()->findText(QLatin1String(op)));
        QTest::keyClicks(dialog.valueEdit(), QLatin1String(value));
        click(button("btnRowOk"));
    }
    void selectRow(int row)
    {
        QListWidget *list = dialog.rowList();
        // The row is clicked at its centre so that, as in the row editor test, the selection
        // enables Editar and Eliminar.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
};

} // namespace

// Checks names, captions, list contents and combo items on a freshly built builder, before any
// text is given.
TEST(AdvSelectorDialog, ControlsAndCaptions)
{
    Harness h;
    EXPECT_EQ(h.dialog.windowTitle(), "Advanced Selector");
    EXPECT_EQ(h.dialog.objectName(), "frmAdvSelector");
    // These children are found only by object name, so renaming any of them breaks the language
    // file lookups this test stands for.
    for (const char *name : {"Default", "ClassEdit", "nbAttCls", "pnlBody", "pnlButtons"})
        EXPECT_NE(h.dialog.findChild<QWidget *>(QLatin1String(name)), nullptr) << name;
    // Each control the dialog hands out carries the name the language file
    // and the help know it by; the pseudo boxes in their fixed order.
    const std::pair<const QObject *, const char *> named[] = {
        {h.dialog.selectorBox(), "select"},
        {h.dialog.elementList(), "lbcls"},
        {h.dialog.idBox(), "chkId"},
        {h.dialog.idEdit(), "id"},
        {h.dialog.langBox(), "chkLang"},
        {h.dialog.langEdit(), "lng"},
        {h.dialog.rowList(), "lbAttCls"},
        {h.dialog.attributeRadio(), "rbAttr"},
        {h.dialog.classRadio(), "rbClass"},
        {h.dialog.attributeBox(), "cbattr"},
        {h.dialog.operatorBox(), "cbeq"},
        {h.dialog.valueEdit(), "attval"},
        {h.dialog.classEdit(), "txcls"},
        {h.dialog.pseudoBox(kFirstChild), "chkFirstChild"},
        {h.dialog.pseudoBox(kActive), "chkActive"},
        {h.dialog.pseudoBox(kHover), "chkHover"},
        {h.dialog.pseudoBox(kFocus), "chkFocus"},
        {h.dialog.pseudoBox(kLink), "chkLink"},
        {h.dialog.pseudoBox(kVisited), "chkVisited"},
        {h.dialog.pseudoBox(kBefore), "chkBefore"},
        {h.dialog.pseudoBox(kAfter), "chkAfter"},
        {h.dialog.pseudoBox(kFirstLetter), "chkFirstLetter"},
        {h.dialog.pseudoBox(kFirstLine), "chkFirstLine"},
    };
    for (const auto &[object, name] : named)
        EXPECT_EQ(object->objectName(), name);
    EXPECT_EQ(h.dialog.findChild<QLabel *>("lbSelect")->text(), "Selector");
    EXPECT_EQ(h.dialog.findChild<QLabel *>("lbApplies")->text(), "Se aplica a:");

    QStringList titles;
    for (const QGroupBox *group : h.dialog.findChildren<QGroupBox *>())
        titles << group->title();
    // Titles are sorted before the comparison, so the order in which findChildren returns the
    // groups does not matter; the blanks around each title are part of it.
    titles.sort();
    EXPECT_EQ(titles, QStringList({" Atributos y Clases ", " Pseudo clases ", " Pseudo elementos "}));

    EXPECT_EQ(listRows(h.dialog.elementList()), elementTypes());

    // Each box's caption is its suffix as written into the selector, so tickedPseudo can be
    // compared directly with suffix strings.
    for (int box = 0; box < kPseudoBoxCount; ++box)
        EXPECT_EQ(h.dialog.pseudoBox(box)->text(), kPseudoSuffixes[box]);
    EXPECT_EQ(h.dialog.idBox()->text(), "ID #");
    EXPECT_EQ(h.dialog.langBox()->text(), "lang()");
    // Language codes are held to two characters; typing "english" leaves "en", as
    // IdAndLangBoxesFollowTheirCheckBoxes shows.
    EXPECT_EQ(h.dialog.langEdit()->maxLength(), 2);
    EXPECT_EQ(h.dialog.attributeRadio()->text(), "Atributo");
    EXPECT_EQ(h.dialog.classRadio()->text(), "Clase");

    EXPECT_EQ(comboItems(h.dialog.attributeBox()), QStringList({"id", "name", "value"}));
    EXPECT_TRUE(h.dialog.attributeBox()->isEditable());
    // The first operator is empty and stands for a test on the attribute's presence alone; the
    // attribute name may be typed beyond the three listed, while the operator can only be chosen.
    EXPECT_EQ(comboItems(h.dialog.operatorBox()), QStringList({"", "=", "~=", "|="}));
    EXPECT_FALSE(h.dialog.operatorBox()->isEditable());

    ASSERT_NO_FATAL_FAILURE(h.expectButtonCaptions({{"btnOk", "Aceptar"},
                                                    {"btnCancel", "Cancelar"},
                                                    {"btnAddRow", "Agregar"},
                                                    {"btnEditRow", "Editar"},
                                                    {"btnDeleteRow", "Eliminar"},
                                                    {"btnRowOk", "Aceptar"},
                                                    {"btnRowCancel", "Cancelar"}}));
}

TEST(AdvSelectorDialog, ShowingReadsTheTextIntoTheControls)
{
    // Each case is a text and the controls it should leave. A text the reader cannot make out,
    // such as "FOO:nth-child(2)", leaves every control empty, and "#top" ticks the ID box with no
    // element selected.
    const struct {
        const char *text;
        const char *element;
        QStringList rows;
        QStringList pseudo;
        bool hasId;
        const char *id;
        bool hasLang;
        const char *lang;
    } cases[] = {
        {"A:hover", "A", {}, {":hover"}, false, "", false, ""},
        {"P.a.b", "P", {"a", "b"}, {}, false, "", false, ""},
        {"INPUT[type][name=\"q\"]", "INPUT", {"[type]", "[name=\"q\"]"}, {}, false, "", false, ""},
        {"P:lang(fr)", "P", {}, {}, false, "", true, "fr"},
        {"DIV.x#main:first-letter", "DIV", {"x"}, {":first-letter"}, true, "main", false, ""},
        {"#top", "", {}, {}, true, "top", false, ""},
        {"", "", {}, {}, false, "", false, ""},
        {"FOO:nth-child(2)", "", {}, {}, false, "", false, ""},
    };
    // One harness serves every case, so each showing must also clear whatever the previous text
    // had set.
    Harness h;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        h.open(QString::fromLatin1(c.text));
        EXPECT_EQ(h.selectedElement(), c.element);
        EXPECT_EQ(h.rows(), c.rows);
        EXPECT_EQ(h.tickedPseudo(), c.pseudo);
        EXPECT_EQ(h.dialog.idBox()->isChecked(), c.hasId);
        // Each edit is enabled exactly when its box is ticked; its text is only checked then,
        // since an unticked edit may still hold an earlier value.
        EXPECT_EQ(h.dialog.idEdit()->isEnabled(), c.hasId);
        if (c.hasId) {
            EXPECT_EQ(h.dialog.idEdit()->text(), c.id);
        }
        EXPECT_EQ(h.dialog.langBox()->isChecked(), c.hasLang);
        EXPECT_EQ(h.dialog.langEdit()->isEnabled(), c.hasLang);
        if (c.hasLang) {
            EXPECT_EQ(h.dialog.langEdit()->text(), c.lang);
        }
        // Reading leaves the text as the caller gave it.
        EXPECT_EQ(h.dialog.text(), c.text);
        EXPECT_FALSE(h.dialog.rowEditorShown());
        h.close();
    }
}

// OK without a change hands back the given text unchanged: lower-case "a:hover", unrecognised
// "DIV:nth-child(2)", and "P#main.x", whose parts a rebuild would reorder.
TEST(AdvSelectorDialog, OkWithoutChangesReturnsTheGivenText)
{
    for (const char *text : {"A:hover", "a:hover", "DIV:nth-child(2)", "P#main.x"}) {
        SCOPED_TRACE(text);
        // A new harness for each text keeps one case's result from carrying into the next.
        Harness h;
        h.open(QString::fromLatin1(text));
        h.click(h.button("btnOk"));
        EXPECT_EQ(h.dialog.result(), QDialog::Accepted);
        EXPECT_EQ(h.dialog.text(), text);
    }
}

TEST(AdvSelectorDialog, EveryChangeWritesTheSelector)
{
    // The rebuilt text puts the tag first in upper case, then attribute rows, class rows, the ID
    // and the pseudo suffixes. The ID and attribute values are filtered, so "my-box" becomes
    // "#mybox" and "a b" becomes "ab".
    const struct {
        const char *label;
        const char *given;
        std::function<void(Harness &)> change;
        const char *text;
    } cases[] = {
        {"tag, class, ID, pseudo-element", "",
         [](Harness &h) {
             h.chooseElement("P");
             h.addClass("intro");
             // The ID box is ticked before typing so that its edit is enabled for the keys.
             h.click(h.dialog.idBox());
             QTest::keyClicks(h.dialog.idEdit(), "main");
             h.tick(kFirstLine);
         },
         "P.intro#main:first-line"},
        {"tag, attribute, pseudo-class", "",
         [](Harness &h) {
             h.chooseElement("INPUT");
             h.addAttribute("name", "=", "q");
             h.tick(kFocus);
         },
         "INPUT[name=\"q\"]:focus"},
        {"classes kept, pseudo-class added", "P.a.b", [](Harness &h) { h.tick(kActive); }, "P.a.b:active"},
        {"lower-case tag written in upper case", "a", [](Harness &h) { h.tick(kHover); }, "A:hover"},
        {"language", "P",
         [](Harness &h) {
             h.click(h.dialog.langBox());
             QTest::keyClicks(h.dialog.langEdit(), "fr");
         },
         "P:lang(fr)"},
        {"ID filtered", "",
         [](Harness &h) {
             h.click(h.dialog.idBox());
             QTest::keyClicks(h.dialog.idEdit(), "my-box");
         },
         "#mybox"},
        {"unticking the ID drops it", "P#main", [](Harness &h) { h.click(h.dialog.idBox()); }, "P"},
        {"another element type", "A:hover", [](Harness &h) { h.chooseElement("*"); }, "*:hover"},
        {"operator ~= and value a b", "", [](Harness &h) { h.addAttribute("class", "~=", "a b"); }, "[class~=\"ab\"]"},
        {"attribute without operator", "A", [](Harness &h) { h.addAttribute("href", "", ""); }, "A[href]"},
        {"class after ID read as a class", "P#main.x", [](Harness &h) { h.tick(kHover); }, "P.x#main:hover"},
        {"unrecognised text is lost on a change", "DIV:nth-child(2)", [](Harness &h) { h.tick(kHover); }, ":hover"},
    };
    // The text is checked before OK as well as after, because each change is expected to write it
    // at once and OK to keep it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        Harness h;
        h.open(QString::fromLatin1(c.given));
        c.change(h);
        EXPECT_EQ(h.dialog.text(), c.text);
        h.click(h.button("btnOk"));
        EXPECT_EQ(h.dialog.result(), QDialog::Accepted);
        EXPECT_EQ(h.dialog.text(), c.text);
    }
}

// A later showing with an empty text unticks the ID and language boxes but leaves their edits' old
// texts, which come back once a box is ticked again.
TEST(AdvSelectorDialog, EmptyTextAfterACallWithAnIdLeavesTheIdOut)
{
    Harness h;
    h.open("P#main:lang(fr)");
    ASSERT_TRUE(h.dialog.idBox()->isChecked());
    // OK ends the first showing; open is then called again on the same, now hidden, dialog.
    h.click(h.button("btnOk"));

    h.open("");
    EXPECT_FALSE(h.dialog.idBox()->isChecked());
    EXPECT_FALSE(h.dialog.idEdit()->isEnabled());
    EXPECT_FALSE(h.dialog.langBox()->isChecked());
    EXPECT_FALSE(h.dialog.langEdit()->isEnabled());
    EXPECT_EQ(h.selectedElement(), "");
    h.tick(kHover);
    // With no element chosen, the written text is only the suffix.
    EXPECT_EQ(h.dialog.text(), ":hover");
    // The old texts come back with their boxes.
    h.click(h.dialog.idBox());
    EXPECT_EQ(h.dialog.text(), "#main:hover");
}

// Ticking either :link or :visited disables the other, and unticking it enables the other again.
TEST(AdvSelectorDialog, LinkAndVisitedExcludeEachOther)
{
    Harness h;
    h.open("A");
    h.tick(kLink);
    EXPECT_EQ(h.dialog.text(), "A:link");
    EXPECT_FALSE(h.dialog.pseudoBox(kVisited)->isEnabled());
    h.tick(kLink);
    EXPECT_EQ(h.dialog.text(), "A");
    EXPECT_TRUE(h.dialog.pseudoBox(kVisited)->isEnabled());
    h.tick(kVisited);
    EXPECT_EQ(h.dialog.text(), "A:visited");
    EXPECT_FALSE(h.dialog.pseudoBox(kLink)->isEnabled());
    h.close();

    // A text holding both: both shown ticked, and either can be unticked.
    h.open("A:link:visited");
    EXPECT_TRUE(h.dialog.pseudoBox(kLink)->isChecked());
    EXPECT_TRUE(h.dialog.pseudoBox(kVisited)->isChecked());
    EXPECT_TRUE(h.dialog.pseudoBox(kLink)->isEnabled());
    EXPECT_TRUE(h.dialog.pseudoBox(kVisited)->isEnabled());
    // Unticking :visited lets the rule act on the :link box, which is still ticked, so :visited
    // becomes disabled.
    h.tick(kVisited);
    EXPECT_EQ(h.dialog.text(), "A:link");
    EXPECT_FALSE(h.dialog.pseudoBox(kVisited)->isEnabled());
}

TEST(AdvSelectorDialog, IdAndLangBoxesFollowTheirCheckBoxes)
{
    Harness h;
    h.open("");
    // Both pairs go through the same on and off check; each box starts unticked because the text
    // is empty.
    for (auto [box, edit] :
         {std::pair{h.dialog.idBox(), h.dialog.idEdit()}, std::pair{h.dialog.langBox(), h.dialog.langEdit()}}) {
        SCOPED_TRACE(box->text().toStdString());
        EXPECT_FALSE(edit->isEnabled());
        h.click(box);
        EXPECT_TRUE(edit->isEnabled());
        h.click(box);
        EXPECT_FALSE(edit->isEnabled());
    }
    h.click(h.dialog.langBox());
    QTest::keyClicks(h.dialog.langEdit(), "english");
    // Every letter of "english" is typed, but the two-character limit keeps only "en", and the
    // language alone writes ":lang(en)".
    EXPECT_EQ(h.dialog.langEdit()->text(), "en");
    EXPECT_EQ(h.dialog.text(), ":lang(en)");
}

TEST(AdvSelectorDialog, RowEditorAddsAndEditsRows)
{
    Harness h;
    h.open("P");
    EXPECT_FALSE(h.button("btnEditRow")->isEnabled());
    EXPECT_FALSE(h.button("btnDeleteRow")->isEnabled());

    // "Agregar" starts empty, on "Atributo", with the empty operator.
    h.dialog.classEdit()->setText("stale");
    h.click(h.button("btnAddRow"));
    EXPECT_TRUE(h.dialog.rowEditorShown());
    EXPECT_FALSE(h.dialog.rowEditorEditing());
    EXPECT_TRUE(h.dialog.attributeRadio()->isChecked());
    EXPECT_EQ(h.dialog.attributeBox()->currentText(), "");
    EXPECT_EQ(h.dialog.operatorBox()->currentText(), "");
    EXPECT_EQ(h.dialog.valueEdit()->text(), "");
    EXPECT_EQ(h.dialog.classEdit()->text(), "");
    EXPECT_TRUE(h.dialog.attributeBox()->isEnabled());
    EXPECT_FALSE(h.dialog.classEdit()->isEnabled());
    // The class radio disables all three attribute controls and enables only the class edit.
    h.click(h.dialog.classRadio());
    EXPECT_FALSE(h.dialog.attributeBox()->isEnabled());
    EXPECT_FALSE(h.dialog.operatorBox()->isEnabled());
    EXPECT_FALSE(h.dialog.valueEdit()->isEnabled());
    EXPECT_TRUE(h.dialog.classEdit()->isEnabled());
    QTest::keyClicks(h.dialog.classEdit(), "intro");
    h.click(h.button("btnRowOk"));
    EXPECT_FALSE(h.dialog.rowEditorShown());
    EXPECT_EQ(h.rows(), QStringList({"intro"}));
    EXPECT_EQ(h.dialog.text(), "P.intro");

    h.addAttribute("name", "=", "q");
    EXPECT_EQ(h.rows(), QStringList({"intro", "[name=\"q\"]"}));
    // Attribute rows are written before class rows whatever order they were added in, so the list
    // shows "intro" first while the text reads "P[name=\"q\"].intro".
    EXPECT_EQ(h.dialog.text(), "P[name=\"q\"].intro");

    // Edit the class first, then the attribute: the editor shows each row.
    h.selectRow(0);
    EXPECT_TRUE(h.button("btnEditRow")->isEnabled());
    // Editar fills the editor from the selected row and marks it as editing, so its Aceptar
    // replaces that row instead of adding a new one.
    h.click(h.button("btnEditRow"));
    EXPECT_TRUE(h.dialog.rowEditorEditing());
    EXPECT_TRUE(h.dialog.classRadio()->isChecked());
    EXPECT_EQ(h.dialog.classEdit()->text(), "intro");
    h.click(h.button("btnRowCancel"));
    EXPECT_FALSE(h.dialog.rowEditorShown());
    EXPECT_EQ(h.rows(), QStringList({"intro", "[name=\"q\"]"}));

    h.selectRow(1);
    h.click(h.button("btnEditRow"));
    EXPECT_TRUE(h.dialog.attributeRadio()->isChecked());
    EXPECT_EQ(h.dialog.attributeBox()->currentText(), "name");
    EXPECT_EQ(h.dialog.operatorBox()->currentText(), "=");
    EXPECT_EQ(h.dialog.valueEdit()->text(), "q");
    EXPECT_EQ(h.dialog.classEdit()->text(), "");
    h.dialog.operatorBox()->setCurrentIndex(h.dialog.operatorBox()->findText("|="));
    h.dialog.valueEdit()->setText("en-GB");
    h.click(h.button("btnRowOk"));
    // The edited row keeps its place in the list, and its value is filtered like a new one, so
    // "en-GB" becomes "enGB".
    EXPECT_EQ(h.rows(), QStringList({"intro", "[name|=\"enGB\"]"}));
    EXPECT_EQ(h.dialog.text(), "P[name|=\"enGB\"].intro");
}

TEST(AdvSelectorDialog, RowWithoutANameIsNotAdded)
{
    Harness h;
    h.open("P.x");
    // In the class case only hyphens are typed, which filtering empties; in the attribute case an
    // operator and a value are set but no name. Either way the editor closes and nothing is added.
    for (bool asClass : {true, false}) {
        SCOPED_TRACE(asClass);
        h.click(h.button("btnAddRow"));
        if (asClass) {
            h.click(h.dialog.classRadio());
            QTest::keyClicks(h.dialog.classEdit(), "--");
        } else {
            h.dialog.operatorBox()->setCurrentIndex(1);
            QTest::keyClicks(h.dialog.valueEdit(), "q");
        }
        h.click(h.button("btnRowOk"));
        EXPECT_FALSE(h.dialog.rowEditorShown());
        EXPECT_EQ(h.rows(), QStringList({"x"}));
        EXPECT_EQ(h.dialog.text(), "P.x");
    }
}

TEST(AdvSelectorDialog, EnterAndEscapeAnswerTheRowEditorWhileItIsUp)
{
    Harness h;
    h.open("P");
    h.click(h.button("btnAddRow"));
    h.click(h.dialog.classRadio());
    QTest::keyClicks(h.dialog.classEdit(), "note");
    // Enter in the editor answers the editor like its Aceptar and leaves the builder open.
    QTest::keyClick(h.dialog.classEdit(), Qt::Key_Return);
    EXPECT_TRUE(h.dialog.isVisible());
    EXPECT_FALSE(h.dialog.rowEditorShown());
    EXPECT_EQ(h.dialog.text(), "P.note");

    h.click(h.button("btnAddRow"));
    QTest::keyClicks(h.dialog.attributeBox()->lineEdit(), "title");
    // Escape in the editor drops the half-typed attribute and leaves the builder open with its
    // text unchanged.
    QTest::keyClick(h.dialog.attributeBox()->lineEdit(), Qt::Key_Escape);
    EXPECT_TRUE(h.dialog.isVisible());
    EXPECT_FALSE(h.dialog.rowEditorShown());
    EXPECT_EQ(h.dialog.text(), "P.note");

    // With the list up, Enter is the dialog's OK.
    QTest::keyClick(h.dialog.elementList(), Qt::Key_Return);
    EXPECT_FALSE(h.dialog.isVisible());
    EXPECT_EQ(h.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(h.dialog.text(), "P.note");
}

// Escape after a change closes the builder with Rejected; the changed text is not checked here.
TEST(AdvSelectorDialog, EscapeCancels)
{
    Harness h;
    h.open("A");
    h.tick(kHover);
    QTest::keyClick(h.dialog.elementList(), Qt::Key_Escape);
    EXPECT_FALSE(h.dialog.isVisible());
    EXPECT_EQ(h.dialog.result(), QDialog::Rejected);
}

TEST(AdvSelectorDialog, RemovingARowAsksAndRebuildsEitherWay)
{
    // Both answers rebuild the text, so the lower-case tag of "p.a.b" comes back as P even when
    // the row stays.
    const struct {
        int answer;
        QStringList rows;
        const char *text;
    } cases[] = {
        {kResultYes, {"b"}, "P.b"},
        {kResultNo, {"a", "b"}, "P.a.b"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        Harness h;
        h.open("p.a.b"); // written back as P even when the answer is No
        h.selectRow(0);
        // The answer is registered before the click because the click asks the question and acts
        // on the answer before it returns.
        h.questions.answer("ConfirmDeleteItem", c.answer);
        h.click(h.button("btnDeleteRow"));
        EXPECT_EQ(h.questions.questionNames(), QStringList({"ConfirmDeleteItem"}));
        for (const AskedQuestion &question : h.questions.questions())
            EXPECT_TRUE(ScriptedQuestions::offersYesNo(question));
        EXPECT_EQ(h.rows(), c.rows);
        EXPECT_EQ(h.dialog.text(), c.text);
    }
}

TEST(AdvSelectorDialog, RemovingWithoutASelectedRowAsksNothing)
{
    Harness h;
    h.open("p.a");
    EXPECT_FALSE(h.button("btnDeleteRow")->isEnabled());
    // Delete with no row selected neither asks nor rebuilds, so the lower-case text is kept as
    // given.
    QTest::keyClick(h.dialog.rowList(), Qt::Key_Delete);
    EXPECT_TRUE(h.questions.questions().empty());
    EXPECT_EQ(h.dialog.text(), "p.a");
}

TEST(AdvSelectorDialog, ShowingAgainLeavesTheRowEditor)
{
    Harness h;
    h.open("P");
    h.click(h.button("btnAddRow"));
    ASSERT_TRUE(h.dialog.rowEditorShown());
    // Cancelling while the row editor is still up closes the builder with Rejected.
    h.click(h.button("btnCancel"));
    EXPECT_EQ(h.dialog.result(), QDialog::Rejected);
    h.open("A");
    // A new showing starts with the row editor hidden, even though it was up when the builder
    // closed.
    EXPECT_FALSE(h.dialog.rowEditorShown());
}

TEST(AdvSelectorDialog, TypingATagNameInTheTypeListPicksIt)
{
    Harness h;
    h.open("");
    // The element list has the focus at showing, so typed letters go to its keyboard search, which
    // lands on SPAN for "sp", and choosing it writes the text.
    EXPECT_EQ(h.dialog.focusWidget(), h.dialog.elementList());
    QTest::keyClicks(h.dialog.elementList(), "sp");
    EXPECT_EQ(h.selectedElement(), "SPAN");
    EXPECT_EQ(h.dialog.text(), "SPAN");
}

TEST(AdvSelectorDialog, HelpButtonAsksForTheBuildersTopic)
{
    Harness h;
    h.open("");
    h.click(h.button("btnHelp"));
    // Help asks for the builder's own anchor within the add-selector topic and leaves the builder
    // open.
    EXPECT_EQ(h.questions.helpTopics(), QStringList({"/add_selector.htm#adv"}));
    EXPECT_TRUE(h.dialog.isVisible());
}
