// The preview without a browser: its state, the files it writes into the
// preview folder, what it reports when they cannot be written, and the
// scroll messages reaching it through a stand-in engine's navigation filter.

#include "preview/preview.h"
#include "preview/previewpage.h"

#include "core/fileinput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace velmora;

namespace {

// Records what the preview asks it to show; offer() plays a navigation that
// the page itself starts.
class FakeEngine : public PreviewEngine {
public:
    // The fake has no widget to show, so the widget() call returns null.
    QWidget *widget() override { return nullptr; }
    // Every address the preview asks to show is kept in order, so tests can count the pages shown
    // and compare them with the files written.
    void navigate(const QUrl &address) override { navigations.push_back(address); }
    void requestSnapshot(const QSize &) override {}

    // Calls the engine's protected navigation filter, as if the page had started this navigation.
    // A false result means the navigation was cancelled. The tests below show that scroll messages
    // return false and update the preview's px and py.
    bool offer(const QUrl &address) const { return allows(address); }

    std::vector<QUrl> navigations;
};

// Returns "<missing>" when the file cannot be opened. A comparison then fails with readable text
// instead of crashing the test.
std::string readAll(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll().toStdString();
}

// Writes the bytes exactly as given, replacing any earlier content of the file.
void writeFile(const QString &fileName, std::string_view bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), qint64(bytes.size()));
}

// Test data uses CRLF line ends. The host-mode test expects the stylesheet on disk to match
// kStylesheet byte for byte.
const std::string kDeclarations = "color: red\r\nmargin: 0\r\n";
const std::string kStylesheet = "p\r\n{\r\n  color: red;\r\n}\r\n";
const std::string kHostPage = "<html><head><title>T</title></head><body><p>x</p></body></html>";

// Each test gets a fresh temporary folder holding a "my site" subfolder whose name contains a
// blank. It also gets a fake engine and a preview bound to that engine.
class PreviewState : public testing::Test {
protected:
    QTemporaryDir dir;
    FakeEngine engine;
    // Members are destroyed in reverse order of declaration. So the preview goes first, then its
    // engine, then the folder. The preview therefore never outlives the engine or the files during
    // normal teardown.
    Preview preview{&engine};

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("my site")));
        // The screen size 1024 by 768 set here is the one the host-page expectations pass to
        // buildHostPage.
        preview.setScreenSize(1024, 768);
    }

    // siteFolder() ends in a slash. The preview writes ~tmp.htm and ~tmp.css into it, beside the
    // document style.css.
    QString siteFolder() const { return dir.path() + QStringLiteral("/my site/"); }
    QString document() const { return siteFolder() + QStringLiteral("style.css"); }
    QString pageFile() const { return siteFolder() + QStringLiteral("~tmp.htm"); }
    QString stylesheetFile() const { return siteFolder() + QStringLiteral("~tmp.css"); }

    // Writes page.html into the site folder and loads it with an empty stylesheet name. As the
    // link-removal test shows, that name selects a link to drop, so an empty name drops nothing.
    void loadHostPage(std::string_view page = kHostPage)
    {
        const QString file = siteFolder() + QStringLiteral("page.html");
        writeFile(file, page);
        preview.loadhtml(file, "");
    }
};

// A new preview is in sample mode on the default sample. Its before and after texts come from that
// sample, and its scroll position is 0,0.
TEST_F(PreviewState, StartsInSampleModeWithTheButton)
{
    const auto &button = preview::sampleElements().at(size_t(preview::defaultSampleIndex()));
    EXPECT_FALSE(preview.hostMode());
    EXPECT_EQ(preview.sampleIndex(), preview::defaultSampleIndex());
    EXPECT_EQ(preview.beforeText(), button.before);
    EXPECT_EQ(preview.afterText(), button.after);
    EXPECT_EQ(preview.px(), 0);
    EXPECT_EQ(preview.py(), 0);
}

// Sample mode writes only ~tmp.htm, built from the declarations rather than the full stylesheet,
// and never writes ~tmp.css. It then navigates once to the page's file URL.
TEST_F(PreviewState, ReloadInSampleModeWritesTheSamplePageAndShowsIt)
{
    EXPECT_EQ(preview.reload(document(), kStylesheet, kDeclarations), QString());
    const auto &button = preview::sampleElements().at(size_t(preview::defaultSampleIndex()));
    EXPECT_EQ(readAll(pageFile()), preview::buildSamplePage(button.before, button.after, kDeclarations, 0, 0));
    EXPECT_FALSE(QFile::exists(stylesheetFile()));
    ASSERT_EQ(engine.navigations.size(), 1u);
    EXPECT_EQ(engine.navigations[0], QUrl::fromLocalFile(pageFile()));
}

// loadhtml enters host mode. It emits modeChanged(true) exactly once, sets the sample index to -1
// and clears the after text. The next reload writes the stylesheet verbatim and a host page that
// links ~tmp.css by its relative name.
TEST_F(PreviewState, ReloadInHostModeWritesTheStylesheetAndTheHostPage)
{
    QSignalSpy modes(&preview, &Preview::modeChanged);
    loadHostPage();
    EXPECT_TRUE(preview.hostMode());
    EXPECT_EQ(preview.sampleIndex(), -1);
    EXPECT_EQ(preview.afterText(), "");
    ASSERT_EQ(modes.count(), 1);
    EXPECT_EQ(modes[0][0].toBool(), true);

    EXPECT_EQ(preview.reload(document(), kStylesheet, kDeclarations), QString());
    EXPECT_EQ(readAll(stylesheetFile()), kStylesheet);
    const std::string page = readAll(pageFile());
    EXPECT_EQ(page, preview::buildHostPage(preview::prepareHostPage(kHostPage, ""), preview::LinkForm::Relative,
                                           siteFolder().toStdString(), 0, 0, 1024, 768));
    EXPECT_NE(page.find("<link href=\"~tmp.css\" type=\"text/css\" rel=\"StyleSheet\">"), std::string::npos);
    ASSERT_EQ(engine.navigations.size(), 1u);
    EXPECT_EQ(engine.navigations[0], QUrl::fromLocalFile(pageFile()));
}

// A large stylesheet is built and written only when it changed: the same
// revision in the same folder keeps the file; a new revision, an unknown one
// (0) or a missing file writes it again.
TEST_F(PreviewState, HostModeWritesTheStylesheetOnlyForANewRevision)
{
    loadHostPage();
    int built = 0;
    // Each call wraps the text in a StylesheetSource whose builder increments built when the
    // preview asks for the text. The text is captured by value, so each builder keeps its own
    // copy.
    const auto source = [&](quint64 revision, std::string text) {
        return StylesheetSource{[&built, text] {
                                    ++built;
                                    return text;
                                },
                                revision};
    };
    // Worked trace: step 2 repeats revision 7, so the builder is not called, built stays 1 and the
    // file keeps "a{}". In step 4 the revision is still 8 but the file was removed, so the text is
    // rebuilt and built becomes 3. Revision 0 rebuilds on every reload.
    const struct {
        const char *what;
        quint64 revision;
        const char *text;
        bool removeFirst;
        int builtAfter;
        const char *onDisk;
    } steps[] = {
        {"first revision", 7, "a{}", false, 1, "a{}"},   {"same revision", 7, "b{}", false, 1, "a{}"},
        {"new revision", 8, "c{}", false, 2, "c{}"},     {"file gone", 8, "d{}", true, 3, "d{}"},
        {"unknown revision", 0, "e{}", false, 4, "e{}"}, {"unknown again", 0, "f{}", false, 5, "f{}"},
    };
    for (const auto &step : steps) {
        // Labels any failure inside this iteration with the step's name.
        SCOPED_TRACE(step.what);
        if (step.removeFirst)
            QFile::remove(stylesheetFile());
        EXPECT_EQ(preview.reload(document(), source(step.revision, step.text), kDeclarations), QString());
        EXPECT_EQ(built, step.builtAfter);
        EXPECT_EQ(readAll(stylesheetFile()), step.onDisk);
    }
    // Each reload still shows the page.
    EXPECT_EQ(engine.navigations.size(), std::size(steps));
}

// Passing "style.css" drops the matching stylesheet link entirely. The other link tag becomes
// removed_link. A %CSSFILE% placeholder on its own CRLF-separated line follows an uppercased HEAD
// tag.
TEST_F(PreviewState, LoadhtmlRemovesTheOpenedStylesheetsLink)
{
    const QString file = siteFolder() + QStringLiteral("page.html");
    writeFile(file, "<html><head><link href=\"a.css\" rel=\"icon\"><link href=\"style.css\" type=\"text/css\" "
                    "rel=\"StyleSheet\"></head><body></body></html>");
    preview.loadhtml(file, "style.css");
    EXPECT_EQ(preview.beforeText(),
              "<html><HEAD>\r\n%CSSFILE%\r\n<removed_link href=\"a.css\" rel=\"icon\"></head><body></body></html>");
}

TEST_F(PreviewState, UnreadableHostPageThrowsAndChangesNothing)
{
    // Sample 3 and scroll position 5,6 are set first. A failed load that touched them would then
    // show in the checks below.
    preview.chooseSample(3);
    preview.reload(document(), kStylesheet, kDeclarations);
    engine.offer(QUrl(QStringLiteral("file:///x/|STOPPOS|5|6|")));
    QSignalSpy modes(&preview, &Preview::modeChanged);

    // Both a missing file and a folder passed as the page throw FileError. Mode, sample, before
    // text and scroll position all stay as they were.
    for (const QString &file : {siteFolder() + QStringLiteral("missing.html"), siteFolder()}) {
        EXPECT_THROW(preview.loadhtml(file, ""), FileError) << file.toStdString();
        EXPECT_FALSE(preview.hostMode());
        EXPECT_EQ(preview.sampleIndex(), 3);
        EXPECT_EQ(preview.beforeText(), preview::sampleElements()[3].before);
        EXPECT_EQ(preview.px(), 5);
        EXPECT_EQ(preview.py(), 6);
    }
    EXPECT_EQ(modes.count(), 0);
}

TEST_F(PreviewState, ChoosingASampleLeavesHostModeAndGoesBackToTheTop)
{
    const int body = 0;
    // The last sample is used, and its caption is checked so the test notices if the sample list
    // changes.
    const int cell = int(preview::sampleElements().size()) - 1;
    ASSERT_EQ(preview::sampleElements()[size_t(cell)].caption, "Table Cell");

    preview.chooseSample(body);
    // The scroll message is cancelled rather than navigated, yet it is recorded. So px becomes 30
    // before the sample changes.
    EXPECT_FALSE(engine.offer(QUrl(QStringLiteral("file:///x/|STOPPOS|30|40|"))));
    EXPECT_EQ(preview.px(), 30);
    // Choosing a sample resets the scroll position to 0,0, even when the preview was already in
    // sample mode.
    preview.chooseSample(cell);
    EXPECT_EQ(preview.sampleIndex(), cell);
    EXPECT_EQ(preview.px(), 0);
    EXPECT_EQ(preview.py(), 0);

    loadHostPage();
    engine.offer(QUrl(QStringLiteral("file:///x/|STOPPOS|30|40|")));
    QSignalSpy modes(&preview, &Preview::modeChanged);
    // Leaving host mode emits modeChanged(false) once. It restores the chosen sample's texts and
    // the top position.
    preview.chooseSample(body);
    EXPECT_FALSE(preview.hostMode());
    EXPECT_EQ(preview.beforeText(), preview::sampleElements()[0].before);
    EXPECT_EQ(preview.afterText(), preview::sampleElements()[0].after);
    EXPECT_EQ(preview.px(), 0);
    EXPECT_EQ(preview.py(), 0);
    ASSERT_EQ(modes.count(), 1);
    EXPECT_EQ(modes[0][0].toBool(), false);
}

TEST_F(PreviewState, ASampleOutOfRangeChangesNothing)
{
    // Both indices lie just outside the valid range, one on each side. The sample index stays at
    // the default.
    for (int index : {-1, int(preview::sampleElements().size())}) {
        preview.chooseSample(index);
        EXPECT_EQ(preview.sampleIndex(), preview::defaultSampleIndex());
    }
}

TEST_F(PreviewState, EditedHostPageTextShowsAtTheNextReload)
{
    // In sample mode the edited host text has no effect on the before text.
    preview.setHostPageText("<p>ignored in sample mode</p>");
    EXPECT_EQ(preview.beforeText(), preview::sampleElements()[size_t(preview::defaultSampleIndex())].before);

    loadHostPage();
    const std::string edited = "<HTML><HEAD>\r\n%CSSFILE%\r\n</HEAD><BODY>edited</BODY>";
    // In host mode the edited text becomes the before text. The next reload uses it as it stands,
    // without preparing it again.
    preview.setHostPageText(edited);
    EXPECT_EQ(preview.beforeText(), edited);
    preview.reload(document(), kStylesheet, kDeclarations);
    EXPECT_EQ(readAll(pageFile()),
              preview::buildHostPage(edited, preview::LinkForm::Relative, siteFolder().toStdString(), 0, 0, 1024, 768));
}

TEST_F(PreviewState, ScrollMessagesAreRecordedAndCancelledOthersProceed)
{
    struct Case {
        const char *address;
        bool allowed;
        int px;
        int py;
    };
    // The cases run in order and the position carries over. Case 2 matches percent-encoded bars
    // and sets 7,2500. Cases 3 and 4 are allowed and keep 7,2500. Case 5 has no scheme yet still
    // resets the position to 0,0.
    const Case cases[] = {
        {"file:///c:/x/|STOPPOS|120|40|", false, 120, 40},
        {"file:///tmp/my%20site/%7CSTOPPOS%7C7%7C2500%7C", false, 7, 2500},
        {"file:///tmp/my%20site/~tmp.htm", true, 7, 2500},
        {"about:blank", true, 7, 2500},
        {"|STOPPOS|0|0|", false, 0, 0},
        {"https://example.org/", true, 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(engine.offer(QUrl(QString::fromUtf8(c.address))), c.allowed) << c.address;
        EXPECT_EQ(preview.px(), c.px) << c.address;
        EXPECT_EQ(preview.py(), c.py) << c.address;
    }
    // Neither allowed nor cancelled offers ask the engine to navigate. Only reload does that.
    EXPECT_TRUE(engine.navigations.empty());
}

TEST_F(PreviewState, TheNextPageScrollsToTheReportedPosition)
{
    // The reported position appears as px and py script variables in the next written page. This
    // holds in sample mode here and in host mode below.
    engine.offer(QUrl(QStringLiteral("file:///tmp/x/%7CSTOPPOS%7C120%7C40%7C")));
    preview.reload(document(), kStylesheet, kDeclarations);
    EXPECT_NE(readAll(pageFile()).find("var px = 120;\r\nvar py = 40;\r\n"), std::string::npos);

    loadHostPage();
    engine.offer(QUrl(QStringLiteral("file:///tmp/x/%7CSTOPPOS%7C3%7C4%7C")));
    preview.reload(document(), kStylesheet, kDeclarations);
    EXPECT_NE(readAll(pageFile()).find("var px = 3;\r\nvar py = 4;\r\n"), std::string::npos);
}

TEST_F(PreviewState, EngineOutlivingThePreviewAllowsEverything)
{
    FakeEngine outliving;
    {
        Preview shortLived(&outliving);
        // While the preview lives, its filter cancels the scroll message. After the preview is
        // destroyed, the same message is allowed.
        EXPECT_FALSE(outliving.offer(QUrl(QStringLiteral("|STOPPOS|1|2|"))));
    }
    EXPECT_TRUE(outliving.offer(QUrl(QStringLiteral("|STOPPOS|1|2|"))));
}

TEST_F(PreviewState, PreviewOutlivingItsEngineWritesPagesAndShowsNothing)
{
    auto *gone = new FakeEngine;
    Preview outliving(gone);
    // The preview notices that its engine was deleted: engine() becomes null. reload still writes
    // the page and reports no error.
    delete gone;
    EXPECT_EQ(outliving.engine(), nullptr);
    EXPECT_EQ(outliving.reload(document(), kStylesheet, kDeclarations), QString());
    EXPECT_TRUE(QFile::exists(pageFile()));
}

TEST_F(PreviewState, WithoutAnEngineThePagesAreStillWritten)
{
    // A preview may be built without an engine. Pages are written but nothing is shown.
    Preview headless(nullptr);
    EXPECT_EQ(headless.reload(document(), kStylesheet, kDeclarations), QString());
    EXPECT_TRUE(QFile::exists(pageFile()));
}

// ------------------------------------------------------------ write errors

// A folder in the place of a preview file makes its write fail even for a
// user who may write anywhere.
TEST_F(PreviewState, StylesheetThatCannotBeWrittenIsReportedAndNothingIsShown)
{
    loadHostPage();
    // A folder at the ~tmp.css path makes the stylesheet write fail. The error names the file, and
    // neither the page nor a navigation follows.
    ASSERT_TRUE(QDir().mkdir(stylesheetFile()));
    const QString error = preview.reload(document(), kStylesheet, kDeclarations);
    EXPECT_TRUE(error.contains(QStringLiteral("~tmp.css"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(pageFile()));
    EXPECT_TRUE(engine.navigations.empty());
}

TEST_F(PreviewState, HostPageThatCannotBeWrittenIsIgnored)
{
    loadHostPage();
    // In host mode a failed page write gives no error. The stylesheet is still written and the
    // page is still shown.
    ASSERT_TRUE(QDir().mkdir(pageFile()));
    EXPECT_EQ(preview.reload(document(), kStylesheet, kDeclarations), QString());
    EXPECT_EQ(readAll(stylesheetFile()), kStylesheet);
    ASSERT_EQ(engine.navigations.size(), 1u);
}

TEST_F(PreviewState, SamplePageThatCannotBeWrittenIsReportedAndNothingIsShown)
{
    // In sample mode the failed page write is reported with the page's name, and nothing is shown.
    ASSERT_TRUE(QDir().mkdir(pageFile()));
    const QString error = preview.reload(document(), kStylesheet, kDeclarations);
    EXPECT_TRUE(error.contains(QStringLiteral("~tmp.htm"))) << error.toStdString();
    EXPECT_TRUE(engine.navigations.empty());
}

TEST_F(PreviewState, DocumentInAFolderThatIsGoneIsReported)
{
    // A document whose folder does not exist yields an error in both modes, and no navigation
    // happens.
    const QString gone = dir.path() + QStringLiteral("/gone/style.css");
    EXPECT_FALSE(preview.reload(gone, kStylesheet, kDeclarations).isEmpty());
    loadHostPage();
    EXPECT_FALSE(preview.reload(gone, kStylesheet, kDeclarations).isEmpty());
    EXPECT_TRUE(engine.navigations.empty());
}

// ---------------------------------------------------------- preview folder

TEST_F(PreviewState, FolderThatTakesNoFileSendsThePagesToAPrivateFolder)
{
    // Root ignores permission bits, so the read-only folder would still take files.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any folder: run the tests as another user to check this";
    const QString folder = dir.filePath(QStringLiteral("readonly"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString sheet = folder + QStringLiteral("/site.css");
    // Removes the owner's write permission on the document's folder. The preview must then write
    // its pages elsewhere.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    // The folder returned is neither empty nor the document's own folder. The later concatenations
    // show that it ends with a slash.
    const QString written = preview.previewFolder(sheet);
    EXPECT_NE(written, folder + u'/');
    EXPECT_FALSE(written.isEmpty());

    // Sample mode: the page resolves its relative addresses beside the sheet.
    EXPECT_EQ(preview.reload(sheet, kStylesheet, kDeclarations), QString());
    const std::string page = readAll(written + QStringLiteral("~tmp.htm"));
    // The base element points at the document's folder. Relative addresses in the page therefore
    // resolve beside the sheet, even though the page is written in another folder.
    const std::string base = "<base href=\"file://" + QFile::encodeName(folder).toStdString() + "/\">";
    EXPECT_NE(page.find(base), std::string::npos) << page;
    // Host mode: the stylesheet is linked by its full address.
    const QString host = dir.filePath(QStringLiteral("host.htm"));
    writeFile(host, "<html><head></head><body><img src=\"logo.png\"></body></html>");
    preview.loadhtml(host, "");
    EXPECT_EQ(preview.reload(sheet, kStylesheet, kDeclarations), QString());
    EXPECT_EQ(readAll(written + QStringLiteral("~tmp.css")), kStylesheet);
    const std::string hostPage = readAll(written + QStringLiteral("~tmp.htm"));
    EXPECT_NE(hostPage.find(base), std::string::npos) << hostPage;
    // In host mode the stylesheet is linked by its absolute file address in the private folder. In
    // the writable case it is linked by the relative name ~tmp.css.
    EXPECT_NE(hostPage.find("file://" + QFile::encodeName(written).toStdString() + "~tmp.css"), std::string::npos)
        << hostPage;
    // Nothing was written into the read-only folder.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/~tmp.htm")));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(PreviewState, PreviewFolderIsTheDocumentsFolder)
{
    struct Case {
        QString document;
        QString folder;
    };
    // Relative document paths are resolved against the current directory. The result always ends
    // in a slash, and a document at the root gives "/".
    const Case cases[] = {
        {document(), siteFolder()},
        {QStringLiteral("/style.css"), QStringLiteral("/")},
        {QStringLiteral("/a b/c/style.css"), QStringLiteral("/a b/c/")},
        {QStringLiteral("rel/style.css"), QDir::currentPath() + QStringLiteral("/rel/")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Preview::documentFolder(c.document), c.folder) << c.document.toStdString();
    // A folder the user may write is where the pages go.
    EXPECT_EQ(preview.previewFolder(document()), siteFolder());
}

// The system's temporary folder is pointed at a test folder for the
// duration, so that nothing is left behind elsewhere.
class PreviewUnsavedDocument : public PreviewState {
protected:
    // The saved value and whether TMPDIR was set at all are kept apart. TearDown can then tell an
    // unset variable from an empty one and restore exactly what was there.
    QByteArray m_oldTmpDir;
    bool m_hadTmpDir = false;

    void SetUp() override
    {
        // The base SetUp runs first so that dir exists before TMPDIR points at it.
        PreviewState::SetUp();
        m_hadTmpDir = qEnvironmentVariableIsSet("TMPDIR");
        m_oldTmpDir = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(dir.path()));
    }
    void TearDown() override
    {
        if (m_hadTmpDir)
            qputenv("TMPDIR", m_oldTmpDir);
        else
            qunsetenv("TMPDIR");
    }
};

TEST_F(PreviewUnsavedDocument, PreviewsFromAPrivateTemporaryFolder)
{
    // A document without a path gets a private folder made under TMPDIR.
    const QString folder = preview.previewFolder(QString());
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(folder.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(folder.startsWith(dir.path() + QLatin1Char('/'))) << folder.toStdString();
    const QFileInfo info(folder);
    EXPECT_TRUE(info.isDir());
    // The user flags mirror the owner flags for the current user and are masked out. What remains
    // must be exactly owner read, write and execute, with nothing for group or others.
    EXPECT_EQ(info.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A second call returns the same folder instead of making another.
    EXPECT_EQ(preview.previewFolder(QString()), folder); // made once

    EXPECT_EQ(preview.reload(QString(), kStylesheet, kDeclarations), QString());
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("~tmp.htm")));
    ASSERT_EQ(engine.navigations.size(), 1u);
    EXPECT_EQ(engine.navigations[0], QUrl::fromLocalFile(folder + QStringLiteral("~tmp.htm")));
}

// Each preview makes its own temporary folder, and the folder is removed when that preview is
// destroyed.
TEST_F(PreviewUnsavedDocument, EachPreviewHasItsOwnFolderRemovedWithIt)
{
    QString folder;
    {
        Preview other(nullptr);
        folder = other.previewFolder(QString());
        ASSERT_FALSE(folder.isEmpty());
        EXPECT_NE(folder, preview.previewFolder(QString()));
        other.reload(QString(), kStylesheet, kDeclarations);
        EXPECT_TRUE(QFile::exists(folder + QStringLiteral("~tmp.htm")));
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(PreviewUnsavedDocument, NoTemporaryFolderIsReported)
{
    // TMPDIR names a folder that does not exist. previewFolder then returns empty, and reload
    // reports an error without navigating. TearDown still restores the variable afterwards.
    qputenv("TMPDIR", QFile::encodeName(dir.path() + QStringLiteral("/not there")));
    EXPECT_EQ(preview.previewFolder(QString()), QString());
    EXPECT_FALSE(preview.reload(QString(), kStylesheet, kDeclarations).isEmpty());
    EXPECT_TRUE(engine.navigations.empty());
}

} // namespace

int main(int argc, char **argv)
{
    // The Qt application object is created before any test runs and lives until RUN_ALL_TESTS
    // returns.
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
