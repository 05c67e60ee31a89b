// The language pass through the windows: the shipped language files cover
// every text of every window that exists, a pass to English leaves no
// designed (Spanish) text and a pass back restores them all, the list and
// empty-value rules, a file that tries to set what is not a text, a file that
// cannot be used, and the texts made at run time.

#include "tests/mainwindow/editorharness.h"

#include "editors/tfrmeditval.h"
#include "mainwindow/aboutbox.h"
#include "mainwindow/splashform.h"
#include "selectors/tfrmadditem.h"
#include "selectors/tfrmadvselector.h"
#include "services/languagefile.h"
#include "services/windowtranslator.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLoggingCategory>
#include <QTreeView>

#include <map>

using namespace velmora;
using namespace velmora::editortest;

namespace {

// Checks the language pass over every editor window. Both shipped language files must hold every
// designed text. A pass to English must show the English file's values, and a pass back to Spanish
// must show the designed texts again, including texts the window builds at run time such as the
// title, the compatibility button and the grid headers. The fixture copies english.lng into the
// program folder before each test, and windows() forces the on-demand windows into being so their
// texts exist to be checked. Further tests cover the command line choice, the logged steps, the
// options dialog, help file selection, unusable files and the language menu.
QString sourceLanguage(const char *name) { return QStringLiteral(VELMORA_SOURCE_DIR "/lang/") + QLatin1String(name); }

class Translation : public EditorWindowTest {
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        // QFile::copy returns false when the destination already exists, so this relies on the
        // base SetUp leaving no english.lng in the lang folder. ASSERT_TRUE ends SetUp at once if
        // the copy fails, and the test does not run on a half-made folder.
        ASSERT_TRUE(QFile::copy(sourceLanguage("english.lng"), m_programFolder + QStringLiteral("lang/english.lng")));
    }

    // Every window of the editor that exists, made now where it is made on
    // demand (the dialogs, the about box and the splash form are windows of
    // their own).
    std::vector<QWidget *> windows()
    {
        // The about box and the splash form are kept in the fixture for the whole test, since no
        // window holds them. Both are made in the same step, so testing one pointer is enough to
        // know the other exists.
        if (!m_about) {
            m_about = std::make_unique<TfrmAbout>(QStringLiteral("1.0"));
            m_splash = std::make_unique<SplashForm>(QStringLiteral("1.0"));
        }
        // Called only for its effect: the value editor is made here if it isn't yet, so its texts
        // and its inner dialogs are part of the list.
        m_window->valueEditor();
        if (!m_window->findChild<TfrmAddItem *>()) {
            // The add item dialog exists only after a selector has been added. The scripted
            // Rejected answer closes the dialog that addSelector opens, leaving the TfrmAddItem
            // child behind to be found just below.
            answerDialog([](QDialog &) { return int(QDialog::Rejected); });
            m_window->addSelector(NewSelector::Tag);
        }
        auto *add = m_window->findChild<TfrmAddItem *>();
        std::vector<QWidget *> all{m_window.get(),
                                   &m_window->valueEditor(),
                                   add,
                                   add->selectorBuilder(),
                                   m_about.get(),
                                   m_splash.get(),
                                   &m_window->borderWizard(),
                                   &m_window->scrollWizard(),
                                   &m_window->textStyleWizard(),
                                   &m_window->sizer(),
                                   &m_window->optionsDialog(),
                                   &m_window->onlineCheck()};
        // findChildren searches recursively by default, so dialogs nested at any depth inside the
        // border wizard and the value editor are appended after the fixed list.
        for (QDialog *inner : m_window->borderWizard().findChildren<QDialog *>())
            all.push_back(inner);
        for (QDialog *inner : m_window->valueEditor().findChildren<QDialog *>())
            all.push_back(inner);
        return all;
    }

    // What a language pass does to the windows made on their own.
    void translateOwnWindows(const char *file)
    {
        // The same file chooseLanguage is given is loaded here, and the two windows kept by the
        // fixture are translated with it. This way every window returned by windows() is in the
        // chosen language when the texts are compared.
        const LanguageFile language(sourceLanguage(file));
        translateWindow(*m_about, language);
        translateWindow(*m_splash, language);
    }

    std::unique_ptr<TfrmAbout> m_about;
    std::unique_ptr<SplashForm> m_splash;
};

TEST_F(Translation, ShippedFilesCoverEveryText)
{
    start();
    const LanguageFile spanish(sourceLanguage("spanish.lng"));
    const LanguageFile english(sourceLanguage("english.lng"));
    QStringList missingSpanish;
    QStringList missingEnglish;
    // Failures are collected as key=designed lines instead of stopping at the first one, so a
    // single run lists every gap in both files.
    for (QWidget *window : windows()) {
        for (const TranslatableText &text : translatableTexts(*window)) {
            if (text.designed.isEmpty())
                continue; // nothing to translate
            const QString line = text.key + u'=' + text.designed;
            // A language file's values lose their outer blanks.
            if (spanish.translation(text.key) != text.designed.trimmed())
                missingSpanish << line;
            // Only a null translation fails here. A key that is present with an empty value gives
            // an empty but non-null QString and passes.
            if (english.translation(text.key).isNull())
                missingEnglish << line;
        }
    }
    // EXPECT rather than ASSERT, so both lists are reported in the same run even when both files
    // have gaps.
    EXPECT_TRUE(missingSpanish.isEmpty()) << "spanish.lng lacks or differs:\n"
                                          << missingSpanish.join(u'\n').toStdString();
    EXPECT_TRUE(missingEnglish.isEmpty()) << "english.lng lacks:\n" << missingEnglish.join(u'\n').toStdString();
}

// The texts every window shows, by key (texts with a designed value only).
std::map<QString, TranslatableText> shownTexts(const std::vector<QWidget *> &windows)
{
    std::map<QString, TranslatableText> texts;
    for (QWidget *window : windows) {
        for (const TranslatableText &text : translatableTexts(*window)) {
            // Keyed by text key, so a key seen in several windows keeps the last window's entry.
            // Texts without a designed value are left out, as in the coverage test.
            if (!text.designed.isEmpty())
                texts[text.key] = text;
        }
    }
    return texts;
}

TEST_F(Translation, EnglishPassLeavesNoDesignedTextAndTheWayBackRestoresThem)
{
    start();
    // The window list is taken once, before any pass, so the on-demand windows exist and take part
    // in both passes. shownTexts is called afresh after each pass, so it reads the values shown at
    // that moment.
    const std::vector<QWidget *> all = windows();
    const LanguageFile english(sourceLanguage("english.lng"));

    m_window->chooseLanguage(QStringLiteral("english.lng"));
    translateOwnWindows("english.lng");
    EXPECT_EQ(stored("langfile"), QStringLiteral("english.lng"));
    int differing = 0;
    for (const auto &[key, text] : shownTexts(all)) {
        // Trimmed on the shown side to match the rule that a language file's values lose their
        // outer blanks.
        EXPECT_EQ(text.shown.trimmed(), english.translation(key)) << key.toStdString();
        // The bool adds 0 or 1. Requiring more than 100 differing texts means a pass that changed
        // nothing fails, even though keys whose English equals the designed text still pass the
        // check above.
        differing += text.shown != text.designed.trimmed();
    }
    EXPECT_GT(differing, 100) << "most texts read differently in English";

    // Texts made at run time follow.
    EXPECT_EQ(title(), QStringLiteral("Orvanti Velmora (New)"));
    EXPECT_EQ(part<QToolButton>("combos")->text(), QStringLiteral("All"));
    // The main grid (the sizer page has a grid of that name too).
    auto *grid = part<QWidget>("Panel4")->findChild<QTreeView *>(QStringLiteral("vst"));
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Property"));
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Value"));
    // message() gives the text for a run-time message key. Under English, the key New reads New.
    EXPECT_EQ(m_window->message(QStringLiteral("New")), QStringLiteral("New"));

    // The pass back to Spanish must bring every shown text back to its designed value, trimmed on
    // both sides, and turn the run-time texts into their Spanish forms.
    m_window->chooseLanguage(QStringLiteral("spanish.lng"));
    translateOwnWindows("spanish.lng");
    for (const auto &[key, text] : shownTexts(all))
        EXPECT_EQ(text.shown.trimmed(), text.designed.trimmed()) << key.toStdString();
    EXPECT_EQ(title(), QStringLiteral("Orvanti Velmora (Nuevo)"));
    EXPECT_EQ(part<QToolButton>("combos")->text(), QStringLiteral("Todos"));
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Propiedad"));
}

TEST_F(Translation, LanguageFromTheCommandLineIsStoredAndUsed)
{
    // m_language is the language given on the command line for start(). It is cleared before the
    // second start, so only the stored langfile can bring English back there.
    m_language = QStringLiteral("english.lng");
    start();
    EXPECT_EQ(stored("langfile"), QStringLiteral("english.lng"));
    EXPECT_EQ(action("actNuevo")->text(), QStringLiteral("New"));
    EXPECT_EQ(title(), QStringLiteral("Orvanti Velmora (New)"));
    EXPECT_EQ(part<QToolButton>("combos")->text().trimmed(), QStringLiteral("All"));
    // Resetting the window ends the first run while the settings stay, so the second start shows
    // what was stored.
    m_window.reset();
    m_language.clear();
    start();
    EXPECT_EQ(action("actNuevo")->text(), QStringLiteral("New")) << "the choice stays";
}

// Messages are collected only while a test points this at a list. While it is null, the handler
// keeps nothing.
QStringList *g_logged = nullptr;

void keepLanguageLog(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // Every message passes through the installed handler, so the category test keeps messages of
    // other categories out of the list.
    if (g_logged && context.category && QLatin1String(context.category) == QLatin1String("velmora.language"))
        *g_logged << message;
}

TEST_F(Translation, PassIsLoggedStepByStep)
{
    start();
    // The value editor is made before the pass, so its own translation step is among the logged
    // ones.
    m_window->valueEditor();
    QStringList logged;
    g_logged = &logged;
    // Debug output of the category is switched on only around the pass. Both the filter rule and
    // the previous handler are restored right after it, so later tests log as before.
    QLoggingCategory::setFilterRules(QStringLiteral("velmora.language.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(keepLanguageLog);
    m_window->chooseLanguage(QStringLiteral("english.lng"));
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    g_logged = nullptr;
    // Exactly four messages. The first names the language file. The rest name the main window, the
    // value editor and the headers, in that order.
    ASSERT_EQ(logged.size(), 4) << logged.join(u'|').toStdString();
    EXPECT_TRUE(logged.at(0).startsWith(QLatin1String("Lang: ")));
    EXPECT_TRUE(logged.at(0).endsWith(QLatin1String("english.lng")));
    EXPECT_EQ(logged.mid(1), (QStringList{QStringLiteral("translate main"), QStringLiteral("translate editval"),
                                          QStringLiteral("translate headers")}));
}

TEST_F(Translation, OptionsDialogAppliesLanguageAndLayoutAtOnce)
{
    startWithFile(document(QStringLiteral("site.css"), kThreeRules));
    answerDialog([](QDialog &dialog) {
        auto *options = qobject_cast<TfrmOptions *>(&dialog);
        EXPECT_NE(options, nullptr) << dialog.metaObject()->className();
        if (!options)
            return int(QDialog::Rejected);
        // The dialog is driven as a user would drive it: English is picked in the language box by
        // its shown name, and layout button 2 is checked. acceptOptions then applies both before
        // the dialog's result is returned.
        options->languageBox()->setCurrentIndex(options->languageBox()->findText(QStringLiteral("English")));
        options->layoutButton(2)->setChecked(true);
        options->acceptOptions();
        return options->result();
    });
    action("tbOptions")->trigger();
    EXPECT_EQ(action("actNuevo")->text(), QStringLiteral("New"));
    EXPECT_EQ(m_window->optionsDialog().windowTitle(), QStringLiteral("Options"));
    // Layout button 2 maps to TwoColumnsAndFooter and is stored in the settings as the text 2.
    EXPECT_EQ(m_window->currentLayout(), Layout::TwoColumnsAndFooter);
    EXPECT_EQ(m_window->settings().read(QStringLiteral("layout")), QStringLiteral("2"));
}

TEST_F(Translation, ChosenCompatibilityAndDocumentTitleSurviveAPass)
{
    startWithFile(document(QStringLiteral("site.css"), kThreeRules));
    // tbCSS1 picks CSS 1.0 compatibility. The pass must keep that choice on the combos button
    // instead of its translated All, and keep the document's name in the title instead of New.
    action("tbCSS1")->trigger();
    m_window->chooseLanguage(QStringLiteral("english.lng"));
    EXPECT_EQ(title(), QStringLiteral("Orvanti Velmora (site.css)"));
    EXPECT_EQ(part<QToolButton>("combos")->text(), QStringLiteral("CSS 1.0"));
    EXPECT_EQ(action("actNuevo")->text(), QStringLiteral("New"));
}

TEST_F(Translation, HelpFilesOfTheLanguageAreStoredOnlyWhenTheyAreThere)
{
    // storeBefore writes settings before start, so these help file names are the stored ones from
    // the first run on.
    storeBefore("helpfile", QStringLiteral("mine.chm"));
    storeBefore("reffile", QStringLiteral("myref.chm"));
    start();
    // None of the language's help files are in the program folder yet, so both stored values stay
    // as they were set.
    m_window->chooseLanguage(QStringLiteral("english.lng"));
    EXPECT_EQ(stored("helpfile"), QStringLiteral("mine.chm")) << "help_en.chm is not in the program folder";
    EXPECT_EQ(stored("reffile"), QStringLiteral("myref.chm")) << "css-reference.chm is not in the program folder";

    // The shipped files: the Spanish help, the English help, one reference.
    for (const char *name : {"velmora.chm", "help_en.chm", "css-reference.chm"})
        writeBytes(m_programFolder + QLatin1String(name), "ITSF");
    m_window->chooseLanguage(QStringLiteral("spanish.lng"));
    // With the files present, Spanish takes velmora.chm and English takes help_en.chm, and both
    // share css-reference.chm as the reference.
    EXPECT_EQ(stored("helpfile"), QStringLiteral("velmora.chm"));
    EXPECT_EQ(stored("reffile"), QStringLiteral("css-reference.chm"));
    m_window->chooseLanguage(QStringLiteral("english.lng"));
    EXPECT_EQ(stored("helpfile"), QStringLiteral("help_en.chm"));
    EXPECT_EQ(stored("reffile"), QStringLiteral("css-reference.chm"));

    // A file naming anything but a bare ".chm" name is not taken.
    writeBytes(m_programFolder + QStringLiteral("lang/hostile.lng"),
               "[Messages]\nLngName=Hostile\nhelp=../../etc/x.chm\nref=cssref_en.exe\n");
    writeBytes(m_programFolder + QStringLiteral("cssref_en.exe"), "MZ");
    m_window->chooseLanguage(QStringLiteral("hostile.lng"));
    EXPECT_EQ(stored("helpfile"), QStringLiteral("help_en.chm"));
    EXPECT_EQ(stored("reffile"), QStringLiteral("css-reference.chm"));
}

TEST_F(Translation, UnusableFileKeepsTheDesignedTextsAndSaysSoOnce)
{
    // The explicit length keeps the leading zero byte and everything after it, which a plain C
    // string would cut off. The content is not a usable language file.
    writeBytes(m_programFolder + QStringLiteral("lang/broken.lng"), QByteArray("\x00\x01garbage", 9));
    storeBefore("langfile", QStringLiteral("broken.lng"));
    start();
    // With the stored file unusable, the designed Spanish texts stay, the status bar names the
    // file once, and message() still answers for its key.
    EXPECT_EQ(action("actNuevo")->text(), QStringLiteral("Nuevo"));
    EXPECT_TRUE(m_window->statusBar()->currentMessage().contains(QStringLiteral("broken.lng")));
    EXPECT_EQ(m_window->message(QStringLiteral("New")), QStringLiteral("New"));

    // Chosen at run time: the same.
    m_window->chooseLanguage(QStringLiteral("english.lng"));
    // A usable pass clears the status message, so the checks below see only what missing.lng
    // leaves.
    EXPECT_TRUE(m_window->statusBar()->currentMessage().isEmpty());
    m_window->chooseLanguage(QStringLiteral("missing.lng"));
    // After the English pass actNuevo read New. Choosing a file that isn't there brings back the
    // designed Nuevo, so nothing is left half in English.
    EXPECT_EQ(action("actNuevo")->text(), QStringLiteral("Nuevo"));
    EXPECT_TRUE(m_window->statusBar()->currentMessage().contains(QStringLiteral("missing.lng")));
}

TEST_F(Translation, LanguageMenuListsEveryFileByItsName)
{
    // deutsch.lng holds a menu name, one message and one window translation. Every text it lacks
    // must fall back to its designed value.
    writeBytes(m_programFolder + QStringLiteral("lang/deutsch.lng"),
               "[Messages]\nLngName=Deutsch\nNew=Neu\n[Translations]\ncssEditor.actNuevo.Caption=Neu\n");
    start();
    QMenu *menu = part<QMenu>("tbLanguage");
    // The signal is emitted by hand, as opening the menu would do, so its entries are in place
    // without showing it.
    emit menu->aboutToShow();
    QStringList names;
    QAction *deutsch = nullptr;
    for (QAction *item : menu->actions()) {
        names << item->text();
        if (item->text() == QLatin1String("Deutsch"))
            deutsch = item;
        // Only the entry of the language in use is checked, and at start that is Español.
        EXPECT_EQ(item->isChecked(), item->text() == QStringLiteral("Español")) << item->text().toStdString();
    }
    // Entries are named by each file's LngName, not its file name, in this order.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Deutsch"), QStringLiteral("English"), QStringLiteral("Español")}));
    ASSERT_NE(deutsch, nullptr);
    deutsch->trigger();
    EXPECT_EQ(action("actNuevo")->text(), QStringLiteral("Neu"));
    EXPECT_EQ(action("actAbrir")->text(), QStringLiteral("Abrir")) << "what the file lacks stays designed";
    // The title's New part comes from the Messages section's New=Neu, while actNuevo takes the
    // Translations line. Both must follow the file.
    EXPECT_EQ(title(), QStringLiteral("Orvanti Velmora (Neu)"));
}

} // namespace
