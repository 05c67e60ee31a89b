// The document commands without a window: questions and file dialogs are
// answered by a script, the settings live in a scratch INI file.

#include "document/documents.h"

#include "tests/support/scriptedquestions.h"
#include "tests/support/unsavablefile.h"

#include "services/settings.h"

#include "core/encoding.h"
#include "core/writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velmora;

namespace {

QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The open is asserted, but a failed ASSERT in a void helper only returns from this helper, so the
// calling test carries on and then fails on the file's contents instead.
void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Names come out in tree order, so tests that list several names must give them in that order.
std::vector<std::string> ruleNames(const Stylesheet &sheet)
{
    std::vector<std::string> names;
    for (const TSelectorData *node : sheet.nodesInTreeOrder())
        names.push_back(node->Name);
    return names;
}

// Members are built in declaration order. The scratch directory comes first, so the settings file
// lives inside it and every test starts with an empty recent-files list.
class DocumentsTest : public testing::Test {
protected:
    QTemporaryDir dir;
    Settings settings{dir.filePath(QStringLiteral("settings.ini"))};
    // Declared before the document, which holds on to it.
    ScriptedQuestions questions;
    // The callable supplies the name shown for a document without a file, which is why unnamed
    // documents are titled "Orvanti Velmora (Nuevo)".
    Documents docs{settings, questions, [] { return QStringLiteral("Nuevo"); }};

    // Writes `bytes` into the scratch directory and returns the full path, ready to hand to the
    // scripted open dialog.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        writeFile(path, bytes);
        return path;
    }
};

} // namespace

// Both checks run on the whole path with case-sensitive matching. An HTML marker anywhere in it,
// even in a folder name, makes the path a page. Only names ending in lowercase ".css" are
// droppable, so a path like "/s/styles.htm.css" is both.
TEST(DocumentNames, HtmlPagesAndDroppableStylesheets)
{
    struct Case {
        const char *name;
        bool html;
        bool droppable;
    } cases[] = {
        {"/s/site.css", false, true},    {"/s/page.html", true, false},
        {"/s/page.htm", true, false},    {"/s/index.asp", true, false},
        {"/s/index.php", true, false},   {"/s/styles.htm.css", true, true}, // the marker anywhere in the name
        {"/s/PAGE.HTM", false, false},                                      // letter case counts
        {"/s/SITE.CSS", false, false},   {"/s/site.css.bak", false, false},
        {"/s.php/site.css", true, true}, // a folder name counts too
    };
    for (const Case &c : cases) {
        EXPECT_EQ(isHtmlPageName(QString::fromLatin1(c.name)), c.html) << c.name;
        EXPECT_EQ(isDroppableStylesheet(QString::fromLatin1(c.name)), c.droppable) << c.name;
    }
}

// The document is unmodified before the open, so no question is asked. The open emits
// documentOpened once, builds the title from the file name and puts the path at the top of the
// recent list.
TEST_F(DocumentsTest, OpenReadsTheFileAndNamesTheDocument)
{
    const QString path = file(QStringLiteral("site.css"), "h1{color:red}\r\n.nav{margin:0}\r\n");
    QSignalSpy opened(&docs, &Documents::documentOpened);
    questions.chooseToOpen(path);
    ASSERT_TRUE(docs.open());
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(docs.fileName(), path);
    EXPECT_EQ(docs.folder(), dir.path());
    EXPECT_EQ(docs.title(), QStringLiteral("Orvanti Velmora (site.css)"));
    EXPECT_FALSE(docs.isModified());
    EXPECT_EQ(ruleNames(docs.sheet()), (std::vector<std::string>{"h1", ".nav"}));
    EXPECT_EQ(settings.recentFiles(), QStringList{path});
    EXPECT_TRUE(questions.questionNames().isEmpty());
}

// An empty choice from the scripted open dialog stands for cancel. The open returns false and
// leaves the unnamed document's title and the recent list untouched.
TEST_F(DocumentsTest, CancelledOpenDialogChangesNothing)
{
    docs.startWith(QString());
    questions.chooseToOpen(QString());
    ASSERT_FALSE(docs.open());
    EXPECT_EQ(docs.title(), QStringLiteral("Orvanti Velmora (Nuevo)"));
    EXPECT_TRUE(settings.recentFiles().isEmpty());
}

// Each round resets to a fresh unnamed document holding one rule, "edited", and marks it modified,
// so openRecent must ask DiscartChanges before reading b.css. Yes loads {"b"} and clears the
// modified flag; No and Cancel keep {"edited"} and the flag.
TEST_F(DocumentsTest, UnsavedChangesQuestion)
{
    struct Case {
        const char *name;
        int answer;
        bool opens;
    } cases[] = {
        {"yes discards the changes", kResultYes, true},
        {"no keeps the document", kResultNo, false},
        {"escape keeps the document", kResultCancel, false},
    };
    const QString path = file(QStringLiteral("b.css"), "b{x:1}");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        docs.setModified(false);
        docs.startWith(QString());
        docs.sheet().addRule("edited", KindTag);
        docs.setModified(true);
        questions.answer(QStringLiteral("DiscartChanges"), c.answer);
        // Snapshot of the questions already asked, so mid(asked) compares only the one asked by
        // this round's openRecent.
        const qsizetype asked = questions.questionNames().size();
        docs.setPendingFileName(path);
        EXPECT_EQ(docs.openRecent(), c.opens);
        EXPECT_EQ(questions.questionNames().mid(asked), QStringList{QStringLiteral("DiscartChanges")});
        EXPECT_EQ(ruleNames(docs.sheet()),
                  c.opens ? std::vector<std::string>{"b"} : std::vector<std::string>{"edited"});
        EXPECT_EQ(docs.isModified(), !c.opens);
        // A refused open keeps the handed-over name for the next attempt.
        EXPECT_EQ(docs.pendingFileName(), c.opens ? QString() : path);
    }
}

TEST_F(DocumentsTest, HtmlPageAsksAndOnYesHandsThePageToTheTemplate)
{
    const QString css = file(QStringLiteral("a.css"), "a{x:1}");
    const QString page = file(QStringLiteral("page.html"), "<html></html>");
    questions.chooseToOpen(css);
    ASSERT_TRUE(docs.open());
    // The window takes the page when it is handed over (no second question).
    QStringList handed;
    // The handler runs when templateWanted is emitted and records what chooseTemplatePage returns,
    // so `handed` holds the page only for a Yes.
    QObject::connect(&docs, &Documents::templateWanted, &docs, [&] { handed << docs.chooseTemplatePage(); });
    for (int answer : {kResultYes, kResultNo, kResultCancel}) {
        handed.clear();
        questions.chooseToOpen(page);
        questions.answer(QStringLiteral("OpenHTML"), answer);
        const qsizetype asked = questions.questionNames().size();
        EXPECT_FALSE(docs.open());
        EXPECT_EQ(questions.questionNames().mid(asked), QStringList{QStringLiteral("OpenHTML")});
        EXPECT_EQ(handed, answer == kResultYes ? QStringList{page} : QStringList());
        EXPECT_FALSE(docs.templatePagePending());
        EXPECT_EQ(docs.fileName(), css);
        EXPECT_EQ(ruleNames(docs.sheet()), std::vector<std::string>{"a"});
    }
    EXPECT_EQ(settings.recentFiles(), QStringList{css});
}

// A missing file and a directory both fail to read. Each failure reports exactly one error and
// keeps the file name, title, both rules and the modified flag.
TEST_F(DocumentsTest, UnreadableFileLeavesTheOpenDocument)
{
    const QString css = file(QStringLiteral("a.css"), "a{x:1}");
    questions.chooseToOpen(css);
    ASSERT_TRUE(docs.open());
    docs.sheet().addRule("b", KindTag);
    docs.setModified(true);

    for (const QString &bad : {dir.filePath(QStringLiteral("missing.css")), dir.path()}) {
        SCOPED_TRACE(bad.toStdString());
        // Answered in advance because the document is modified and asks DiscartChanges first; with
        // Yes, the open gets as far as reading the bad path.
        questions.answer(QStringLiteral("DiscartChanges"), kResultYes);
        questions.chooseToOpen(bad);
        EXPECT_FALSE(docs.open());
        const QStringList errors = questions.takeErrors();
        ASSERT_EQ(errors.size(), 1);
        // The report leads with the operation and the file, the reason after it.
        EXPECT_TRUE(errors.constFirst().startsWith(QStringLiteral("ReadFailed: ") + bad + QStringLiteral(": ")))
            << errors.constFirst().toStdString();
        EXPECT_EQ(docs.fileName(), css);
        EXPECT_EQ(docs.title(), QStringLiteral("Orvanti Velmora (a.css)"));
        EXPECT_EQ(ruleNames(docs.sheet()), (std::vector<std::string>{"a", "b"}));
        EXPECT_TRUE(docs.isModified());
    }
    // The next save still writes the rules to the old file, not an empty sheet.
    ASSERT_TRUE(docs.save());
    // The file must equal savedCssText of the kept sheet. "b\r\n{" shows the added rule in the
    // saved layout: the name on its own line, the brace on the next.
    EXPECT_EQ(readAll(css), QByteArray::fromStdString(savedCssText(docs.sheet())));
    EXPECT_TRUE(readAll(css).contains("b\r\n{"));
}

// A new document has no file name and no rules, emits documentOpened and counts as modified from
// the start.
TEST_F(DocumentsTest, NewDocumentIsEmptyAndUnsaved)
{
    QSignalSpy opened(&docs, &Documents::documentOpened);
    ASSERT_TRUE(docs.newDocument());
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(docs.title(), QStringLiteral("Orvanti Velmora (Nuevo)"));
    EXPECT_TRUE(docs.fileName().isEmpty());
    EXPECT_TRUE(docs.isModified());
    EXPECT_EQ(docs.sheet().ruleCount(), 0u);
}

// The first save has no name, so the save dialog is shown exactly once. The declaration is written
// with a trailing semicolon and CR LF. The second save goes straight to the chosen file, and the
// suggestion count stays at 1.
TEST_F(DocumentsTest, SavingANewDocumentAsksOnceForTheName)
{
    docs.newDocument();
    docs.sheet().addRule("p", KindTag).Definition = "color: red\r\n";
    const QString target = dir.filePath(QStringLiteral("new.css"));
    questions.chooseToSave(target);
    ASSERT_TRUE(docs.save());
    EXPECT_EQ(questions.saveSuggestions().size(), 1);
    EXPECT_EQ(docs.fileName(), target);
    EXPECT_EQ(docs.title(), QStringLiteral("Orvanti Velmora (new.css)"));
    EXPECT_FALSE(docs.isModified());
    EXPECT_TRUE(readAll(target).startsWith("p\r\n{\r\ncolor: red;\r\n"));
    EXPECT_EQ(settings.recentFiles(), QStringList{target});

    docs.sheet().addRule("h1", KindTag);
    docs.setModified(true);
    ASSERT_TRUE(docs.save());
    EXPECT_EQ(questions.saveSuggestions().size(), 1);
    EXPECT_TRUE(readAll(target).contains("h1\r\n{"));
    EXPECT_EQ(settings.recentFiles(), QStringList{target});
}

// An empty choice cancels the save: nothing is written, so the directory holds no .css file (only
// settings.ini), and the document stays unnamed and modified.
TEST_F(DocumentsTest, CancelledSaveDialogWritesNothing)
{
    docs.newDocument();
    questions.chooseToSave(QString());
    EXPECT_FALSE(docs.save());
    EXPECT_EQ(questions.saveSuggestions().size(), 1);
    EXPECT_TRUE(docs.isModified());
    EXPECT_TRUE(docs.fileName().isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.css")}, QDir::Files).isEmpty());
}

// Save-as writes the reformatted rules to the new name and leaves the old file's bytes alone. The
// recent list gets the copy on top, ahead of old.css.
TEST_F(DocumentsTest, SaveAsWritesTheNewFileAndKeepsTheOld)
{
    const QString old = file(QStringLiteral("old.css"), "a{x:1}");
    questions.chooseToOpen(old);
    ASSERT_TRUE(docs.open());
    const QString copy = dir.filePath(QStringLiteral("copy.css"));
    questions.chooseToSave(copy);
    ASSERT_TRUE(docs.saveAs());
    EXPECT_EQ(docs.fileName(), copy);
    EXPECT_EQ(readAll(old), QByteArray("a{x:1}"));
    EXPECT_TRUE(readAll(copy).startsWith("a\r\n{\r\nx:1;\r\n"));
    EXPECT_EQ(settings.recentFiles(), (QStringList{copy, old}));
    // A cancelled dialog keeps the name.
    questions.chooseToSave(QString());
    EXPECT_FALSE(docs.saveAs());
    EXPECT_EQ(docs.fileName(), copy);
    // Each save-as dialog starts from the document's file name.
    EXPECT_EQ(questions.saveSuggestions(), (QStringList{old, copy}));
}

// When the source-page callable returns text, save writes that text byte for byte instead of the
// formatted rules. The modified flag stays set afterwards.
TEST_F(DocumentsTest, SavingFromTheSourcePageWritesItsTextAndStaysModified)
{
    const QString path = file(QStringLiteral("a.css"), "a{x:1}");
    questions.chooseToOpen(path);
    ASSERT_TRUE(docs.open());
    docs.setModified(true);
    docs.setSourcePageText([] { return std::optional<std::string_view>("b { y: 2 }  /* as typed */"); });
    ASSERT_TRUE(docs.save());
    EXPECT_EQ(readAll(path), QByteArray("b { y: 2 }  /* as typed */"));
    EXPECT_TRUE(docs.isModified());
}

// An empty path from fileWhoseSaveFails means the failing file could not be set up, so the test
// stops there.
TEST_F(DocumentsTest, FailedSaveKeepsTheOldFileAndTheChanges)
{
    const QString path = test::fileWhoseSaveFails(dir.path(), "a{x:1}");
    ASSERT_FALSE(path.isEmpty());
    questions.chooseToOpen(path);
    ASSERT_TRUE(docs.open());
    docs.sheet().addRule("b", KindTag);
    docs.setModified(true);
    EXPECT_FALSE(docs.save());
    const QStringList errors = questions.takeErrors();
    ASSERT_EQ(errors.size(), 1);
    const QString leadIn = QStringLiteral("SaveFailed: ") + path + QStringLiteral(": ");
    EXPECT_TRUE(errors.constFirst().startsWith(leadIn)) << errors.constFirst().toStdString();
    // The error text must be longer than "SaveFailed: <path>: ", so a reason follows the lead-in.
    EXPECT_GT(errors.constFirst().size(), leadIn.size()); // and the reason
    EXPECT_EQ(readAll(path), QByteArray("a{x:1}"));
    EXPECT_TRUE(docs.isModified());
    // QDir::Hidden is included so that a dot-named leftover would also be counted.
    EXPECT_EQ(QFileInfo(path).dir().entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary copy left
}

// The file's byte-order mark and its Unicode form stay through a trip to
// the source page (whose text has neither) and the next save.
TEST_F(DocumentsTest, FileFormSurvivesTheSourcePage)
{
    // Text as a save writes it: saving it again changes nothing.
    const std::string text = "h1\r\n{\r\ncontent: \"\xE2\x82\xAC\";\r\n\r\n}\r\n";
    // Each case stores the same text in a different Unicode form. The text is already in saved
    // layout, so a correct save gives back exactly the bytes that were opened.
    const struct {
        const char *what;
        std::string file;
    } cases[] = {
        {"UTF-16 LE", unicodeFormFromUtf8(text, UnicodeForm::Utf16LE)},
        {"UTF-32 BE", unicodeFormFromUtf8(text, UnicodeForm::Utf32BE)},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + text},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes(c.file.data(), qsizetype(c.file.size()));
        const QString path = file(QStringLiteral("form.css"), bytes);
        questions.chooseToOpen(path);
        ASSERT_TRUE(docs.open());
        // Wide forms are decoded on open, so their zero bytes do not count as NUL bytes in the
        // document.
        EXPECT_FALSE(docs.holdsNulBytes());
        // The source page hands back plain UTF-8 without a mark. The save must still restore the
        // file's mark and form, checked as equal bytes below.
        docs.parseText(std::string_view(text)); // back from the source page
        docs.setModified(true);
        ASSERT_TRUE(docs.save());
        EXPECT_EQ(readAll(path), bytes);
    }
}

// The recent list keeps the newest entry first and holds each path once. Opening b and then a
// gives {b, a}, then {a, b}.
TEST_F(DocumentsTest, RecentFiles)
{
    const QString a = file(QStringLiteral("a.css"), "a{}");
    const QString b = file(QStringLiteral("b.css"), "b{}");
    QSignalSpy changed(&docs, &Documents::recentFilesChanged);
    questions.chooseToOpen(a);
    docs.open();
    questions.chooseToOpen(b);
    docs.open();
    EXPECT_EQ(settings.recentFiles(), (QStringList{b, a}));
    // Opening moves the file to the top; it is never listed twice.
    questions.chooseToOpen(a);
    docs.open();
    EXPECT_EQ(settings.recentFiles(), (QStringList{a, b}));
    // Saving a listed file leaves the list as it is.
    docs.setPendingFileName(b);
    docs.openRecent();
    docs.setModified(true);
    // The count is taken after openRecent, which itself moves b back to the top, so only signals
    // sent by the save are checked.
    const int before = changed.count();
    docs.save();
    EXPECT_EQ(settings.recentFiles(), (QStringList{b, a}));
    EXPECT_EQ(changed.count(), before);
    // A dropped file is not added.
    const QString c = file(QStringLiteral("c.css"), "c{}");
    // Dropping c.css replaces the document but adds nothing to the recent list.
    docs.dropFiles({c});
    EXPECT_EQ(settings.recentFiles(), (QStringList{b, a}));
}

// Only the first dropped path is considered, and it must end in lowercase ".css". So E.CSS and the
// pair starting with f.txt are refused, and the value-editor folder stays armed. The accepted drop
// opens d.css and disarms it.
TEST_F(DocumentsTest, DropOpensOnlyAStylesheetNamedFirst)
{
    const QString css = file(QStringLiteral("d.css"), "d{}");
    const QString upper = file(QStringLiteral("E.CSS"), "e{}");
    const QString text = file(QStringLiteral("f.txt"), "f{}");
    docs.armValueEditorFolder();
    EXPECT_FALSE(docs.dropFiles({upper}));
    EXPECT_FALSE(docs.dropFiles({text, css}));
    EXPECT_TRUE(docs.valueEditorFolderArmed());
    EXPECT_TRUE(docs.dropFiles({css, text}));
    EXPECT_EQ(docs.fileName(), css);
    EXPECT_FALSE(docs.valueEditorFolderArmed());
}

// Starting with an existing path opens it like a normal open: unmodified and with no name left
// pending.
TEST_F(DocumentsTest, StartWithAnExistingFileOpensIt)
{
    const QString path = file(QStringLiteral("start.css"), "h1{x:1}");
    docs.startWith(path);
    EXPECT_EQ(docs.fileName(), path);
    EXPECT_EQ(docs.title(), QStringLiteral("Orvanti Velmora (start.css)"));
    EXPECT_FALSE(docs.isModified());
    EXPECT_TRUE(docs.pendingFileName().isEmpty());
    EXPECT_EQ(ruleNames(docs.sheet()), std::vector<std::string>{"h1"});
}

// The bytes for the online check are the saved layout (box sides as one
// shorthand), yet no rule's text changes until a save writes it.
TEST_F(DocumentsTest, BytesToSaveLeaveTheRulesAsTheyAre)
{
    // The four equal margin longhands can be written as one shorthand.
    const QString path =
        file(QStringLiteral("box.css"), "p {\r\n  margin-top: 1px;\r\n  margin-right: 1px;\r\n  margin-bottom: 1px;\r\n"
                                        "  margin-left: 1px;\r\n}\r\n");
    docs.startWith(path);
    std::vector<std::string> before;
    for (TSelectorData *node : writingOrder(docs.sheet()))
        before.push_back(node->Definition);
    // bytesToSave gives the saved layout, here "margin: 1px", yet the Definitions in writing order
    // and the modified flag are compared unchanged afterwards.
    const QByteArray bytes = docs.bytesToSave();
    EXPECT_TRUE(bytes.contains("margin: 1px")) << bytes.toStdString();
    std::vector<std::string> after;
    for (TSelectorData *node : writingOrder(docs.sheet()))
        after.push_back(node->Definition);
    EXPECT_EQ(after, before);
    EXPECT_FALSE(docs.isModified());
}

// A path that does not exist yet still names the empty, unmodified document. The save writes there
// without a dialog, even though the modified flag was never set.
TEST_F(DocumentsTest, StartWithAMissingFileNamesTheNewDocument)
{
    const QString path = dir.filePath(QStringLiteral("later.css"));
    docs.startWith(path);
    EXPECT_EQ(docs.fileName(), path);
    EXPECT_EQ(docs.folder(), dir.path());
    EXPECT_EQ(docs.title(), QStringLiteral("Orvanti Velmora (later.css)"));
    EXPECT_FALSE(docs.isModified());
    EXPECT_EQ(docs.sheet().ruleCount(), 0u);
    docs.sheet().addRule("p", KindTag);
    ASSERT_TRUE(docs.save());
    EXPECT_EQ(questions.saveSuggestions().size(), 0);
    EXPECT_TRUE(readAll(path).startsWith("p\r\n{"));
}

TEST_F(DocumentsTest, StartWithoutArgumentIsANewUnmodifiedDocument)
{
    docs.startWith(QString());
    EXPECT_EQ(docs.title(), QStringLiteral("Orvanti Velmora (Nuevo)"));
    EXPECT_FALSE(docs.isModified());
    EXPECT_TRUE(docs.fileName().isEmpty());
}

// A Windows-1252 file and a UTF-8 file with a mark are opened through setPendingFileName and
// openRecent. Each must report its encoding. After a save, the file has a byte-order mark only if
// the original had one, and it holds the accented word in its own bytes. Reopening detects the
// same encoding.
TEST_F(DocumentsTest, LegacyEncodingAndByteOrderMarkSurviveOpenAndSave)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        QByteArray word; // the accented word, in the file's own bytes
        TextEncoding encoding;
    } cases[] = {
        {"windows-1252", "p{content:\"caf\xe9\"}\r\n", "caf\xe9", TextEncoding::Windows1252},
        {"utf-8 with BOM", "\xef\xbb\xbfp{content:\"caf\xc3\xa9\"}\r\n", "caf\xc3\xa9", TextEncoding::Utf8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(QStringLiteral("enc.css"), c.bytes);
        docs.setPendingFileName(path);
        ASSERT_TRUE(docs.openRecent());
        EXPECT_EQ(docs.encoding(), c.encoding);
        docs.setModified(true);
        ASSERT_TRUE(docs.save());
        const QByteArray saved = readAll(path);
        // Compares only whether both start with the UTF-8 mark, so the Windows-1252 case passes
        // when neither has it.
        EXPECT_EQ(saved.startsWith("\xef\xbb\xbf"), c.bytes.startsWith("\xef\xbb\xbf"));
        EXPECT_TRUE(saved.contains(c.word));
        docs.setPendingFileName(path);
        ASSERT_TRUE(docs.openRecent());
        EXPECT_EQ(docs.encoding(), c.encoding);
    }
}

// Not the shared QT_MAIN: no widgets here, so a QCoreApplication is enough.
