// The template command through the window: from the menu with the page
// dialog, from the open dialog and the recent-files list after "OpenHTML",
// the unsaved-changes question, the new document's name and folders, a
// name taken meanwhile, a page that cannot be read, and a large page built
// behind the progress dialog (finished and cancelled).

#include "tests/mainwindow/editorharness.h"

#include "selectortree/selectortreemodel.h"

#include "core/writer.h"

#include <gtest/gtest.h>

#include <QProgressDialog>
#include <QPushButton>

using namespace velmora;
using namespace velmora::editortest;

namespace {

// Every test builds its template from this page. expectTemplate wants exactly the rule names
// #main, .box, .wide and p, so the class box, used on both the div and the p, gives one rule, not
// two.
const char *kPage = "<html><head><style type=\"text/css\">\r\np { color: red }\r\n</style></head>\r\n"
                    "<body><div id=\"main\" class=\"box\"><p class=\"box wide\">x</p></div></body></html>\r\n";

// Each scenario starts from a sheet of three rules, so a command that changed nothing shows as a
// rule count of 3.
class PageTemplate : public EditorWindowTest {
protected:
    // Restarts from fresh settings with site.css holding kThreeRules; a test may call it a second
    // time to get a clean, unmodified window for its next route.
    TcssEditor &openSheet()
    {
        freshSettings();
        TcssEditor &window = startWithFile(document(QStringLiteral("site.css"), kThreeRules));
        return window;
    }

    // Names come back trimmed and sorted, so expectTemplate depends neither on the tree's order
    // nor on padding stored in Name.
    QStringList ruleNames() const
    {
        QStringList names;
        for (const TSelectorData *node : m_window->documents().sheet().nodesInTreeOrder())
            names << QString::fromUtf8(node->Name).trimmed();
        names.sort();
        return names;
    }

    // The document is the template of kPage, named `name` in the documents folder.
    void expectTemplate(const QString &name, const QString &title)
    {
        // The list is written in sorted order: '#' sorts before '.', which sorts before 'p', so
        // #main, .box, .wide, p is what names.sort() yields.
        EXPECT_EQ(ruleNames(), (QStringList{QStringLiteral("#main"), QStringLiteral(".box"), QStringLiteral(".wide"),
                                            QStringLiteral("p")}));
        // A template counts as modified although no file has been written for it yet.
        EXPECT_TRUE(modified());
        // Compared as QFileInfo and QDir rather than as strings, so two spellings of one path
        // still match; page.html gives page.css.
        EXPECT_EQ(QFileInfo(m_window->documents().fileName()), QFileInfo(QDir(m_documentFolder).filePath(name)));
        EXPECT_EQ(QDir(m_window->documents().folder()), QDir(m_documentFolder));
        // The title differs by route: the menu command keeps the new-document title, while the
        // open dialog, the recent list and the command line show the template's file name.
        EXPECT_EQ(this->title(), title);
        // The first rule may load after the command returns, so the test waits for it before
        // checking loadedRule.
        waitForLoadedRule();
        EXPECT_NE(m_window->session().loadedRule(), nullptr);
    }
};

TEST_F(PageTemplate, FromTheMenuWithThePageDialog)
{
    const QString page = document(QStringLiteral("page.html"), kPage);
    openSheet();
    for (const char *button :
         {"tbMakeHtml2", "tbxValid2", "tbBorder2", "tbScroll2", "tbText2", "tbFilter2", "tbSizer2"})
        EXPECT_NE(part<QWidget>(button), nullptr) << button;
    EXPECT_TRUE(action("tbMakeHtml")->isEnabled());

    // Cancelling the dialog leaves the document.
    m_questions->chooseHtmlPage(QString());
    // An empty path from chooseHtmlPage stands for a cancelled page dialog; the three rules and
    // the unmodified state must stay.
    action("tbMakeHtml")->trigger();
    EXPECT_EQ(m_window->documents().sheet().ruleCount(), 3u);
    EXPECT_FALSE(modified());

    m_questions->chooseHtmlPage(page);
    action("tbMakeHtml")->trigger();
    EXPECT_TRUE(m_questions->scriptDone());
    EXPECT_EQ(QDir(m_questions->pageFolders().last()), QDir(m_documentFolder));
    expectTemplate(QStringLiteral("page.css"), QStringLiteral("Orvanti Velmora (Nuevo)"));
    // No file is written until the user saves, not even a scratch copy.
    EXPECT_FALSE(QFileInfo::exists(QDir(m_documentFolder).filePath(QStringLiteral("page.css"))));
    // Neither a *.tmp beside the document nor the relative ~$$$$~.tmp, which resolves against the
    // working directory, may be left by the build.
    EXPECT_TRUE(QDir(m_documentFolder).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("~$$$$~.tmp")));
}

TEST_F(PageTemplate, UnsavedChangesAreAskedAbout)
{
    const QString page = document(QStringLiteral("page.html"), kPage);
    openSheet();
    editMemo();
    // Answering No to DiscartChanges ends the command before the page dialog, so no page is
    // scripted and the edited sheet stays.
    m_questions->answer(QStringLiteral("DiscartChanges"), kResultNo);
    action("tbMakeHtml")->trigger();
    EXPECT_EQ(m_window->documents().sheet().ruleCount(), 3u);

    // With Yes the edit is dropped and the page dialog follows, so both answers are scripted in
    // that order.
    m_questions->answer(QStringLiteral("DiscartChanges"), kResultYes);
    m_questions->chooseHtmlPage(page);
    action("tbMakeHtml")->trigger();
    EXPECT_TRUE(m_questions->scriptDone());
    expectTemplate(QStringLiteral("page.css"), QStringLiteral("Orvanti Velmora (Nuevo)"));
}

TEST_F(PageTemplate, FromTheOpenDialogAndTheRecentFiles)
{
    const QString page = document(QStringLiteral("page.html"), kPage);
    openSheet();
    editMemo();
    // The unsaved-changes question comes once, before the page is chosen.
    m_questions->answer(QStringLiteral("DiscartChanges"), kResultYes);
    // The script follows the prompts: DiscartChanges, the open dialog picking page.html, then
    // OpenHTML accepting the page as a template.
    m_questions->chooseToOpen(page);
    m_questions->answer(QStringLiteral("OpenHTML"), kResultYes);
    action("actAbrir")->trigger();
    EXPECT_TRUE(m_questions->scriptDone());
    expectTemplate(QStringLiteral("page.css"), QStringLiteral("Orvanti Velmora (page.css)"));
    EXPECT_FALSE(m_window->documents().templatePagePending());

    openSheet();
    // setPendingFileName then openRecent takes the recent-files route without a menu entry; the
    // fresh sheet means no DiscartChanges answer is needed.
    m_window->documents().setPendingFileName(page);
    m_questions->answer(QStringLiteral("OpenHTML"), kResultYes);
    m_window->documents().openRecent();
    EXPECT_TRUE(m_questions->scriptDone());
    expectTemplate(QStringLiteral("page.css"), QStringLiteral("Orvanti Velmora (page.css)"));
}

TEST_F(PageTemplate, PageOnTheCommandLine)
{
    const QString page = document(QStringLiteral("page.html"), kPage);
    // m_startupAnswers is set before start so the OpenHTML question, asked while the window is
    // built, is answered; questionNames proves it was the only question.
    m_startupAnswers = [](ScriptedQuestions &questions) { questions.answer(QStringLiteral("OpenHTML"), kResultYes); };
    start(page);
    EXPECT_TRUE(m_questions->scriptDone());
    EXPECT_EQ(m_questions->questionNames(), QStringList{QStringLiteral("OpenHTML")});
    expectTemplate(QStringLiteral("page.css"), QStringLiteral("Orvanti Velmora (page.css)"));
}

TEST_F(PageTemplate, NameTakenBeforeOrMeanwhileIsNeverOverwritten)
{
    const QString page = document(QStringLiteral("page.html"), kPage);
    // A page.css already present makes the template take page[1].css, and its keep {} must survive
    // everything below.
    document(QStringLiteral("page.css"), "keep {}");
    openSheet();
    m_questions->chooseHtmlPage(page);
    action("tbMakeHtml")->trigger();
    expectTemplate(QStringLiteral("page[1].css"), QStringLiteral("Orvanti Velmora (Nuevo)"));

    // A file that appeared under the name since: saving asks for a name.
    const QString taken = document(QStringLiteral("page[1].css"), "other {}");
    // page[1].css is now taken, so the save must ask; chooseToSave answers with mine.css and both
    // earlier files keep their bytes.
    const QString chosen = QDir(m_documentFolder).filePath(QStringLiteral("mine.css"));
    m_questions->chooseToSave(chosen);
    action("actGrabar")->trigger();
    EXPECT_TRUE(m_questions->scriptDone());
    EXPECT_EQ(fileBytes(taken), QByteArray("other {}"));
    EXPECT_EQ(fileBytes(QDir(m_documentFolder).filePath(QStringLiteral("page.css"))), QByteArray("keep {}"));
    EXPECT_TRUE(fileBytes(chosen).contains("#main"));
    EXPECT_FALSE(modified());
}

// With nothing at page.css, the first actGrabar writes straight to the template's name; no save
// dialog is scripted.
TEST_F(PageTemplate, FirstSaveWritesUnderTheTemplatesName)
{
    const QString page = document(QStringLiteral("page.html"), kPage);
    openSheet();
    m_questions->chooseHtmlPage(page);
    action("tbMakeHtml")->trigger();
    action("actGrabar")->trigger();
    EXPECT_TRUE(fileBytes(QDir(m_documentFolder).filePath(QStringLiteral("page.css"))).contains(".wide"));
}

TEST_F(PageTemplate, PageThatCannotBeReadLeavesTheDocument)
{
    openSheet();
    m_questions->chooseHtmlPage(QDir(m_documentFolder).filePath(QStringLiteral("gone.html")));
    action("tbMakeHtml")->trigger();
    const QStringList errors = m_questions->takeErrors();
    ASSERT_EQ(errors.size(), 1);
    // Exactly one error, prefixed ReadFailed: and naming the file; the three rules and the
    // unmodified state stay.
    EXPECT_TRUE(errors.front().startsWith(QStringLiteral("ReadFailed: "))) << errors.front().toStdString();
    EXPECT_TRUE(errors.front().contains(QStringLiteral("gone.html")));
    EXPECT_EQ(m_window->documents().sheet().ruleCount(), 3u);
    EXPECT_FALSE(modified());
}

TEST_F(PageTemplate, LargePageIsBuiltBehindAProgressDialog)
{
    const QString page = document(QStringLiteral("page.html"), kPage);
    openSheet();
    // Setting the background size to one byte sends even the small kPage through the progress
    // dialog, so both outcomes can be tested.
    m_window->setBackgroundTemplateBytes(1);

    // Cancelled: the document stays.
    answerDialog([this](QDialog &dialog) {
        // The handler runs while the dialog is shown: the document commands must be disabled
        // during the build, and the cancel button, when found, is clicked.
        auto *progress = qobject_cast<QProgressDialog *>(&dialog);
        EXPECT_NE(progress, nullptr);
        EXPECT_FALSE(action("actNuevo")->isEnabled());
        EXPECT_FALSE(action("actAbrir")->isEnabled());
        EXPECT_FALSE(action("tbMakeHtml")->isEnabled());
        if (auto *cancel = progress ? progress->findChild<QPushButton *>() : nullptr)
            cancel->click();
        return int(QDialog::Rejected);
    });
    m_questions->chooseHtmlPage(page);
    action("tbMakeHtml")->trigger();
    EXPECT_EQ(m_window->documents().sheet().ruleCount(), 3u);
    EXPECT_FALSE(modified());
    EXPECT_TRUE(action("actNuevo")->isEnabled());
    EXPECT_TRUE(action("tbMakeHtml")->isEnabled());

    // Left to finish: the template.
    answerDialog([](QDialog &dialog) {
        // Nothing is clicked this time; the handler waits up to kGenerousWaitMs for the dialog to
        // accept itself when the build ends.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.result() == QDialog::Accepted; }, kGenerousWaitMs));
        return dialog.result();
    });
    m_questions->chooseHtmlPage(page);
    action("tbMakeHtml")->trigger();
    expectTemplate(QStringLiteral("page.css"), QStringLiteral("Orvanti Velmora (Nuevo)"));
    EXPECT_TRUE(action("actAbrir")->isEnabled());
}

} // namespace
