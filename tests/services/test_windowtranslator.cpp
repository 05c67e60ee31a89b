// The window translator on a small window: which keys set which texts, the
// list and empty-value rules, the designed text coming back where a file
// has no key, what a file can never set, and file dialog filters.

#include "services/languagefile.h"
#include "services/windowtranslator.h"

#include "tests/support/printqstring.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace velmora;

namespace {

// A window with one control of each kind the translator knows, and a dialog
// of its own inside it.
struct TestWindow {
    // The object names set here build the keys a language file uses: window name, then control
    // name, then property, as in "frmTest.lblName.Caption". The Spanish texts are the designed
    // ones that the tests expect back whenever a file has no key for them.
    TestWindow()
    {
        window.setObjectName(QStringLiteral("frmTest"));
        window.setWindowTitle(QStringLiteral("Prueba"));
        // The layout, each control, the action and the inner dialog are all parented to the
        // window, so deleting the window deletes them. The button is parented to the inner dialog
        // instead, which puts it under that dialog's name rather than the window's.
        auto *layout = new QVBoxLayout(&window);
        label = new QLabel(QStringLiteral("Nombre"), &window);
        label->setObjectName(QStringLiteral("lblName"));
        label->setToolTip(QStringLiteral("El nombre"));
        layout->addWidget(label);
        combo = new QComboBox(&window);
        combo->setObjectName(QStringLiteral("cbKind"));
        combo->addItems({QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("tres")});
        layout->addWidget(combo);
        // This text stands for user input. The tests expect no translation to ever replace it.
        edit = new QLineEdit(QStringLiteral("lo que escribió el usuario"), &window);
        edit->setObjectName(QStringLiteral("edName"));
        edit->setPlaceholderText(QStringLiteral("Escriba"));
        layout->addWidget(edit);
        action = new QAction(QStringLiteral("Abrir"), &window);
        action->setObjectName(QStringLiteral("actOpen"));
        // The inner dialog is a child of the window but has its own name. A key such as
        // "frmTest.btnOk" therefore must not reach its button.
        inner = new QDialog(&window);
        inner->setObjectName(QStringLiteral("frmInner"));
        innerButton = new QPushButton(QStringLiteral("Aceptar"), inner);
        innerButton->setObjectName(QStringLiteral("btnOk"));
    }

    // The window is held by value and owns every control through Qt parenting, so the raw pointers
    // below own nothing.
    QWidget window;
    QLabel *label;
    QComboBox *combo;
    QLineEdit *edit;
    QAction *action;
    QDialog *inner;
    QPushButton *innerButton;
};

class WindowTranslatorTest : public testing::Test {
protected:
    // Each call writes a new file named test1.lng, test2.lng and so on, with the fixed header and
    // the given "Key=Value" lines, and loads it. EXPECT is used here rather than ASSERT because
    // gtest's ASSERT macros only work in functions returning void.
    LanguageFile language(const char *translations)
    {
        EXPECT_TRUE(m_dir.isValid());
        const QString path = m_dir.filePath(QStringLiteral("test%1.lng").arg(++m_files));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Messages]\nLngName=Test\n[Translations]\n");
        file.write(translations);
        file.close();
        return LanguageFile(path);
    }

    // Reads every item in index order, so the comparisons also check the item order.
    QStringList comboItems() const
    {
        QStringList items;
        for (int i = 0; i < w.combo->count(); ++i)
            items << w.combo->itemText(i);
        return items;
    }

    // The directory and its files live as long as the fixture, and gtest makes a new fixture for
    // each test. Each test therefore starts from a freshly designed window.
    QTemporaryDir m_dir;
    int m_files = 0;
    TestWindow w;
};

TEST_F(WindowTranslatorTest, KeysSetTextsAndMissingKeysBringBackTheDesignedOnes)
{
    const int set = translateWindow(w.window, language("frmTest.Caption=Test\n"
                                                       "frmTest.lblName.Caption=Name\n"
                                                       "frmTest.lblName.Hint=\n"
                                                       "frmTest.cbKind.Items=one,two,,2\n"
                                                       "frmTest.edName.TextHint=Type\n"
                                                       "frmTest.actOpen.Caption=Open\n"
                                                       "frmTest.actOpen.Hint=Opens a file\n"
                                                       "frmTest.btnOk.Caption=OK\n"));
    // Eight keys are given, but "frmTest.btnOk" names a button of the inner dialog, so only seven
    // are set. The empty "lblName.Hint" still counts as set.
    EXPECT_EQ(set, 7);
    EXPECT_EQ(w.window.windowTitle(), QStringLiteral("Test"));
    EXPECT_EQ(w.label->text(), QStringLiteral("Name"));
    EXPECT_EQ(w.label->toolTip(), QString()) << "a key with an empty value empties the text";
    // "one,two,,2" splits at single commas, while a doubled comma stands for one comma. That gives
    // "one" and "two,2", and the third item keeps its designed "tres".
    EXPECT_EQ(comboItems(), (QStringList{QStringLiteral("one"), QStringLiteral("two,2"), QStringLiteral("tres")}))
        << "doubled commas are commas; items past the file's keep theirs";
    EXPECT_EQ(w.edit->placeholderText(), QStringLiteral("Type"));
    EXPECT_EQ(w.edit->text(), QStringLiteral("lo que escribió el usuario"))
        << "what the user typed is no text of the window";
    EXPECT_EQ(w.action->text(), QStringLiteral("Open"));
    EXPECT_EQ(w.action->toolTip(), QStringLiteral("Opens a file"));
    EXPECT_EQ(w.innerButton->text(), QStringLiteral("Aceptar")) << "a dialog inside is a window of its own";
    // The inner dialog is translated on its own, under its own name, and exactly one key applies
    // to it.
    EXPECT_EQ(translateWindow(*w.inner, language("frmInner.btnOk.Caption=OK\n")), 1);
    EXPECT_EQ(w.innerButton->text(), QStringLiteral("OK"));

    // A file that names only the label: everything else is designed again.
    translateWindow(w.window, language("frmTest.lblName.Caption=Label\n"));
    EXPECT_EQ(w.window.windowTitle(), QStringLiteral("Prueba"));
    EXPECT_EQ(w.label->text(), QStringLiteral("Label"));
    EXPECT_EQ(w.label->toolTip(), QStringLiteral("El nombre"));
    EXPECT_EQ(comboItems(), (QStringList{QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("tres")}));
    EXPECT_EQ(w.action->text(), QStringLiteral("Abrir"));
    // When no tooltip is set, QAction's toolTip falls back to the action's text, so the designed
    // caption shows here.
    EXPECT_EQ(w.action->toolTip(), QStringLiteral("Abrir")) << "no hint of its own: the caption shows";
}

TEST_F(WindowTranslatorTest, AFileSetsNothingButTexts)
{
    // The font is captured first so that ignored keys can be shown to leave it alone.
    const QFont font = w.label->font();
    translateWindow(w.window, language("frmTest.Name=x\n"
                                       "frmTest.lblName.Name=hijacked\n"
                                       "frmTest.lblName.ObjectName=hijacked\n"
                                       "frmTest.lblName.StyleSheet=background: red\n"
                                       "frmTest.lblName.Enabled=false\n"
                                       "frmTest.edName.Text=replaced\n"
                                       "frmTest.cbKind.CurrentIndex=2\n"
                                       "frmTest.actOpen.ShortCut=Ctrl+Q\n"));
    // None of the property keys in this file is a text, so every designed value stays.
    EXPECT_EQ(w.window.objectName(), QStringLiteral("frmTest"));
    EXPECT_EQ(w.label->objectName(), QStringLiteral("lblName"));
    EXPECT_TRUE(w.label->styleSheet().isEmpty());
    EXPECT_TRUE(w.label->isEnabled());
    EXPECT_EQ(w.edit->text(), QStringLiteral("lo que escribió el usuario"));
    EXPECT_EQ(w.combo->currentIndex(), 0);
    EXPECT_TRUE(w.action->shortcut().isEmpty());
    EXPECT_EQ(w.label->font(), font) << "no font named: the designed one";
    // "Font.Name" is the one non-text key shown to take effect: it sets the font family.
    translateWindow(w.window, language("frmTest.lblName.Font.Name=Serif\n"));
    EXPECT_EQ(w.label->font().family(), QStringLiteral("Serif"));
}

TEST_F(WindowTranslatorTest, TranslatableTextsListKeysWithDesignedAndShownTexts)
{
    translateWindow(w.window, language("frmTest.lblName.Caption=Name\n"));
    bool found = false;
    for (const TranslatableText &text : translatableTexts(w.window)) {
        // No listed key may belong to the inner dialog's button, because it is outside this
        // window.
        EXPECT_FALSE(text.key.startsWith(QLatin1String("frmTest.btnOk"))) << text.key.toStdString();
        if (text.key == QLatin1String("frmTest.lblName.Caption")) {
            found = true;
            EXPECT_EQ(text.designed, QStringLiteral("Nombre"));
            EXPECT_EQ(text.shown, QStringLiteral("Name"));
        }
    }
    EXPECT_TRUE(found);
}

TEST(QtFileFilter, FromTheLanguageFilesForm)
{
    // Description and pattern alternate between "|" separators. Each pair becomes "Description
    // (patterns)", with ";" between patterns turned into a space, and the pairs are joined by
    // ";;".
    EXPECT_EQ(qtFileFilter(QStringLiteral("Css Files|*.css|HTML Files|*.htm;*.html")),
              QStringLiteral("Css Files (*.css);;HTML Files (*.htm *.html)"));
    EXPECT_EQ(qtFileFilter(QStringLiteral("Hojas|*.css")), QStringLiteral("Hojas (*.css)"));
    // An empty filter converts to an empty one.
    EXPECT_EQ(qtFileFilter(QString()), QString());
}

TEST(LanguageFileLookup, BareNamesOnlyAndUnusableFilesSaySo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A name that climbs out of the directory, or an absolute path, is not located at all.
    EXPECT_TRUE(LanguageFile::locate(dir.path(), QStringLiteral("../x.lng")).isEmpty());
    EXPECT_TRUE(LanguageFile::locate(dir.path(), QStringLiteral("/etc/passwd")).isEmpty());
    EXPECT_TRUE(LanguageFile(QString()).problem().size() > 0);
    const QString garbage = dir.filePath(QStringLiteral("garbage.lng"));
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the text starts with a zero byte, and write with a plain char
    // pointer stops at the first one. Three control bytes plus the 21 characters of text make 24.
    file.write("\x00\x01\x02 not a language file\n", 24);
    file.close();
    const LanguageFile broken(garbage);
    EXPECT_FALSE(broken.usable());
    // An unusable file answers a message lookup with the name it was asked for.
    EXPECT_EQ(broken.message(QStringLiteral("New")), QStringLiteral("New"));
}

} // namespace
