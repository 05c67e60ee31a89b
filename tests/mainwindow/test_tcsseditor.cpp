// The main window: start-up from stored settings and the command line, the
// document commands with their questions, closing, the two layouts, the
// toolbar toggles, the source page and the declarations memo. Every question
// and file dialog is answered by ScriptedQuestions; the settings live in a
// scratch INI file and the program folder is a scratch folder holding the
// Spanish language file. Runs on the offscreen platform.

#include "tests/mainwindow/editorharness.h"
#include "tests/support/eventwait.h"
#include "tests/support/loopbackserver.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::editortest;

namespace {

// ---------------------------------------------------------------- start-up

using EditorStartup = EditorWindowTest;

// With no stored settings, starting stores seven defaults and opens an unmodified new document in
// the three-column layout with every toolbar shown.
TEST_F(EditorStartup, FirstStartStoresTheDefaults)
{
    TcssEditor &window = start();
    // Each pair is a settings key and the value the first start must have written; layout 1 is
    // three columns and a toolbar flag of 1 means shown.
    const struct {
        const char *name;
        const char *value;
    } expected[] = {
        {"langfile", "spanish.lng"}, {"reffile", "css-reference.chm"},
        {"helpfile", "velmora.chm"}, {"layout", "1"},
        {"tbGeneral", "1"},          {"tbBwiz", "1"},
        {"tbBtools", "1"},
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(stored(e.name), QString::fromLatin1(e.value));
    }
    // The language file was found: the new document is titled in Spanish.
    EXPECT_EQ(window.language().path(), m_programFolder + QStringLiteral("lang/spanish.lng"));
    EXPECT_EQ(title(), QStringLiteral("Orvanti Velmora (Nuevo)"));
    EXPECT_FALSE(modified());
    // ThreeColumns goes with a horizontal preview splitter, the visual editor on page 0, and
    // startup already finished when start returns.
    EXPECT_EQ(window.currentLayout(), Layout::ThreeColumns);
    EXPECT_EQ(previewSplitter()->orientation(), Qt::Horizontal);
    EXPECT_FALSE(window.sourceMode());
    EXPECT_EQ(mainPages()->currentIndex(), 0);
    EXPECT_FALSE(window.startupInProgress());
    // All five toolbars of the top area are visible by default, not only the three whose flags are
    // stored.
    for (const char *bar : {"tbxt", "tbxUtils", "tbTools", "tbCompat", "tbFilterz"}) {
        SCOPED_TRACE(bar);
        EXPECT_TRUE(toolbar(bar)->isVisible());
    }
}

TEST_F(EditorStartup, StoredFilesAreKeptOrReset)
{
    // A language file absent from the program folder falls back to spanish.lng, an empty reference
    // file gets css-reference.chm, and a reference file set by the user is kept as stored.
    const struct {
        const char *label;
        const char *langfile;
        const char *reffile;
        const char *storedLang;
        const char *storedRef;
    } cases[] = {
        {"missing language file", "klingon.lng", "", "spanish.lng", "css-reference.chm"},
        {"language file that exists", "spanish.lng", "", "spanish.lng", "css-reference.chm"},
        {"own reference file kept", "", "mine.chm", "spanish.lng", "mine.chm"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // Fresh settings here and the reset at the end of the loop keep one case's stored values
        // and window from reaching the next.
        freshSettings();
        storeBefore("langfile", QString::fromLatin1(c.langfile));
        storeBefore("reffile", QString::fromLatin1(c.reffile));
        start();
        EXPECT_EQ(stored("langfile"), QString::fromLatin1(c.storedLang));
        EXPECT_EQ(stored("reffile"), QString::fromLatin1(c.storedRef));
        EXPECT_EQ(title(), QStringLiteral("Orvanti Velmora (Nuevo)"));
        m_window.reset();
    }
}

TEST_F(EditorStartup, AnotherExistingLanguageFileIsUsed)
{
    // english.lng is copied into the program folder so the stored choice exists and is kept; the
    // title then reads New rather than Nuevo, proving the file was loaded.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_SOURCE_DIR "/lang/english.lng"),
                            m_programFolder + QStringLiteral("lang/english.lng")));
    storeBefore("langfile", QStringLiteral("english.lng"));
    start();
    EXPECT_EQ(stored("langfile"), QStringLiteral("english.lng"));
    EXPECT_EQ(title(), QStringLiteral("Orvanti Velmora (New)"));
}

TEST_F(EditorStartup, StoredToolbarStates)
{
    // Only 1 and an empty value leave a bar shown; yes, true and 0 hide it. Whatever was read is
    // stored back as 0 or 1, so tbBwiz=true ends as 0.
    const struct {
        const char *setting;
        const char *storedBefore;
        const char *bar;
        const char *toggle;
        bool visible;
        const char *storedAfter;
    } cases[] = {
        {"tbGeneral", "yes", "tbxt", "tbBGen", false, "0"},   {"tbGeneral", "0", "tbxt", "tbBGen", false, "0"},
        {"tbGeneral", "1", "tbxt", "tbBGen", true, "1"},      {"tbBwiz", "0", "tbxUtils", "tbBwiz", false, "0"},
        {"tbBwiz", "true", "tbxUtils", "tbBwiz", false, "0"}, {"tbBtools", "0", "tbTools", "tbBtools", false, "0"},
        {"tbBtools", "", "tbTools", "tbBtools", true, "1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.setting) + "=" + c.storedBefore);
        freshSettings();
        storeBefore(c.setting, QString::fromLatin1(c.storedBefore));
        start();
        // The bar, its toggle action and the stored flag must agree after start.
        EXPECT_EQ(toolbar(c.bar)->isVisible(), c.visible);
        EXPECT_EQ(action(c.toggle)->isChecked(), c.visible);
        EXPECT_EQ(stored(c.setting), QString::fromLatin1(c.storedAfter));
        m_window.reset();
    }
}

// A stored layout 2 starts in the footer layout: a vertical preview splitter, tbLayout2 checked
// alone, and the value kept.
TEST_F(EditorStartup, TwoColumnsAndFooterStored)
{
    storeBefore("layout", QStringLiteral("2"));
    TcssEditor &window = start();
    EXPECT_EQ(window.currentLayout(), Layout::TwoColumnsAndFooter);
    EXPECT_EQ(previewSplitter()->orientation(), Qt::Vertical);
    EXPECT_TRUE(action("tbLayout2")->isChecked());
    EXPECT_FALSE(action("tbLayout1")->isChecked());
    EXPECT_EQ(stored("layout"), QStringLiteral("2"));
    // The preview pane is the footer: below the editors, as wide as they are.
    auto *pane = part<QWidget>("Panel2");
    // A larger y than the editors' pages puts the pane below them.
    EXPECT_GT(pane->y(), mainPages()->y());
    EXPECT_EQ(pane->width(), mainPages()->width());
}

// Source mode restored from editsource shows page 1, the source editor, with the sheet's text;
// tbCompat, tbFilterz, the preview tab bar and tbAutoHide are out of use there.
TEST_F(EditorStartup, SourcePageStored)
{
    storeBefore("editsource", QStringLiteral("1"));
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    TcssEditor &window = start(file);
    EXPECT_TRUE(window.sourceMode());
    EXPECT_TRUE(action("tbAutoSource")->isChecked());
    EXPECT_EQ(mainPages()->currentIndex(), 1);
    EXPECT_EQ(mainPages()->currentWidget(), sourcePage());
    EXPECT_FALSE(toolbar("tbCompat")->isVisible());
    EXPECT_FALSE(toolbar("tbFilterz")->isVisible());
    EXPECT_TRUE(toolbar("tbxt")->isVisible());
    auto *previewPages = part<QTabWidget>("GSPages2");
    EXPECT_FALSE(previewPages->tabBar()->isVisible());
    EXPECT_FALSE(action("tbAutoHide")->isEnabled());
    EXPECT_TRUE(sourcePage()->isEnabled());
    EXPECT_TRUE(sourcePage()->text().contains(QStringLiteral(".nav a"))) << sourcePage()->text().toStdString();
    // Filling the source page from the sheet is not an edit.
    EXPECT_FALSE(modified());
}

TEST_F(EditorStartup, MalformedPaneSizesDoNotStopIt)
{
    // Sizes that are not numbers, are fractional, overflow int or sit at the ends of its range
    // must neither stop the start nor collapse a pane, also after switching to the other layout.
    const struct {
        const char *layout;
        const char *panelW2;
        const char *panelW;
        const char *panelH;
    } cases[] = {
        {"1", "abc", "wide", ""},
        {"2", "abc", "", "-x"},
        {"1", "12.5", "1e9", "9999999999999"},
        // Larger than any screen: the panes still share the window.
        {"1", "2147483646", "2147483647", "2147483646"},
        {"2", "2147483647", "2147483646", "2147483647"},
        {"1", "-2147483648", "-2147483648", "-2147483648"},
    };
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("layout ") + c.layout + ", panelW2 " + c.panelW2);
        freshSettings();
        storeBefore("layout", QString::fromLatin1(c.layout));
        storeBefore("panelW2", QString::fromLatin1(c.panelW2));
        storeBefore("panelW", QString::fromLatin1(c.panelW));
        storeBefore("panelH", QString::fromLatin1(c.panelH));
        // Startup must finish and the title show the file, whatever the stored sizes.
        TcssEditor &window = startWithFile(file);
        EXPECT_FALSE(window.startupInProgress());
        EXPECT_EQ(title(), QStringLiteral("Orvanti Velmora (site.css)"));
        EXPECT_GT(part<QWidget>("Panel3")->width(), 0);
        EXPECT_GT(part<QWidget>("Panel2")->width(), 0);
        EXPECT_GT(part<QWidget>("Panel2")->height(), 0);
        EXPECT_GT(mainPages()->width(), 0);
        // widget(1) of dfsSplitter1 is the grid side; it keeps at least kGridMinimumWidth even
        // when the stored tree width asks for more than the window has.
        EXPECT_GE(part<QSplitter>("dfsSplitter1")->widget(1)->width(), kGridMinimumWidth) << "the grid vanished";
        // A layout switch gives a usable split as well.
        action(std::string(c.layout) == "1" ? "tbLayout2" : "tbLayout1")->trigger();
        // Lets the splitters lay out the layout the case did not start in before the widths are
        // read.
        QCoreApplication::processEvents();
        EXPECT_GT(part<QWidget>("Panel3")->width(), 0);
        EXPECT_GE(part<QSplitter>("dfsSplitter1")->widget(1)->width(), kGridMinimumWidth);
        EXPECT_GT(part<QWidget>("Panel2")->width(), 0);
        EXPECT_GT(part<QWidget>("Panel2")->height(), 0);
        m_window.reset();
    }
}

TEST_F(EditorStartup, StoredTreePanelWidth)
{
    // A valid stored tree width is applied exactly: 120 gives a Panel3 of 120 pixels.
    storeBefore("panelW2", QStringLiteral("120"));
    start();
    EXPECT_EQ(part<QWidget>("Panel3")->width(), 120);
}

// ---------------------------------------------------------------- the window's parts

using EditorParts = EditorWindowTest;

// The window keeps its object names for the menu bar, status bar and main views, so the tests can
// find them by name.
TEST_F(EditorParts, NamedPartsInTheirPlaces)
{
    TcssEditor &window = start();
    EXPECT_EQ(window.menuBar()->objectName(), QStringLiteral("tbxm"));
    EXPECT_EQ(window.statusBar()->objectName(), QStringLiteral("JvStatusBar1"));
    for (const char *name : {"VirtualDrawTree1", "fltVT", "vst", "Panel2", "Panel3", "dfsSplitter1"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(window.findChild<QWidget *>(QString::fromLatin1(name)), nullptr);
    }

    // The toolbars share the top area, in this order.
    const QStringList order = {"tbxt", "tbxUtils", "tbTools", "tbCompat", "tbFilterz"};
    QList<QToolBar *> bars;
    for (const QString &name : order) {
        QToolBar *bar = window.findChild<QToolBar *>(name);
        ASSERT_NE(bar, nullptr) << name.toStdString();
        EXPECT_EQ(window.toolBarArea(bar), Qt::TopToolBarArea) << name.toStdString();
        bars << bar;
    }
    QList<QToolBar *> shown = bars;
    // Sorting by (y, x) gives reading order, top row first and left to right within a row; a
    // result equal to the declared list means the bars sit in that order even when wrapped onto a
    // second row.
    std::stable_sort(shown.begin(), shown.end(), [](const QToolBar *a, const QToolBar *b) {
        return std::make_pair(a->y(), a->x()) < std::make_pair(b->y(), b->x());
    });
    EXPECT_EQ(shown, bars);

    QStackedWidget *pages = mainPages();
    // Three stacked pages: 0 the visual editor holding the tree and the grid, 1 SourceCss, 2
    // Sizer.
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->widget(1)->objectName(), QStringLiteral("SourceCss"));
    EXPECT_EQ(pages->widget(2)->objectName(), QStringLiteral("Sizer"));
    EXPECT_TRUE(pages->widget(0)->isAncestorOf(part<QWidget>("VirtualDrawTree1")));
    EXPECT_TRUE(pages->widget(0)->isAncestorOf(part<QWidget>("vst")));

    auto *previewPages = part<QTabWidget>("GSPages2");
    // Three preview tabs; the second is the memo, and the third, the HTML source, stays hidden
    // until a host page is shown.
    ASSERT_EQ(previewPages->count(), 3);
    EXPECT_EQ(previewPages->tabText(0), QStringLiteral("Vista Previa"));
    EXPECT_EQ(previewPages->tabText(1), QStringLiteral("Fuente"));
    EXPECT_EQ(previewPages->widget(1), memo());
    EXPECT_EQ(previewPages->tabText(2), QStringLiteral("Fuente HTML"));
    EXPECT_TRUE(previewPages->isTabVisible(0));
    EXPECT_TRUE(previewPages->isTabVisible(1));
    EXPECT_FALSE(previewPages->isTabVisible(2));
    EXPECT_TRUE(part<QWidget>("Panel2")->isAncestorOf(previewPages));

    // Three columns: tree, grid, then the preview pane on the right.
    EXPECT_LT(part<QWidget>("Panel3")->mapTo(&window, QPoint()).x(),
              part<QWidget>("vst")->mapTo(&window, QPoint()).x());
    // Positions are mapped into window coordinates because the panels have different parents;
    // increasing x gives tree, grid, preview from left to right.
    EXPECT_LT(part<QWidget>("vst")->mapTo(&window, QPoint()).x(),
              part<QWidget>("Panel2")->mapTo(&window, QPoint()).x());
}

TEST_F(EditorParts, ViewsGoBeforeTheDocumentTheyShow)
{
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    TcssEditor &window = startWithFile(file);
    ASSERT_FALSE(window.session().rows().empty());
    // The views read the rows and the sheet while they are hidden and
    // deleted; the documents object (destroyed with them) must outlive them.
    const QPointer<Documents> documents(&window.documents());
    QStringList goneLate;
    // The QPointer turns null once Documents is destroyed; each view's destroyed handler records
    // its name if that has already happened, so an empty list after the reset means every view
    // went first.
    for (const char *view : {"VirtualDrawTree1", "vst", "lbitms", "SourceCss"}) {
        QObject::connect(part<QWidget>(view), &QObject::destroyed, [&goneLate, &documents, view] {
            if (documents.isNull())
                goneLate << QString::fromLatin1(view);
        });
    }
    // Destroying the window destroys Documents too, which the next check confirms.
    m_window.reset();
    EXPECT_TRUE(documents.isNull());
    EXPECT_EQ(goneLate, QStringList());
}

// ---------------------------------------------------------------- command line

using EditorCommandLine = EditorWindowTest;

// kThreeRules puts one rule in each of the three tree groups, h1, .nav a and #top, and the first,
// h1, is loaded into the memo and the grid.
TEST_F(EditorCommandLine, ExistingFileOpensAndItsFirstRuleLoads)
{
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    TcssEditor &window = startWithFile(file);
    EXPECT_EQ(title(), QStringLiteral("Orvanti Velmora (site.css)"));
    EXPECT_FALSE(modified());
    EXPECT_EQ(QFileInfo(window.documents().fileName()), QFileInfo(file));
    EXPECT_EQ(treeNames(treeModel(), 0), QStringList{"h1"});
    EXPECT_EQ(treeNames(treeModel(), 1), QStringList{".nav a"});
    EXPECT_EQ(treeNames(treeModel(), 2), QStringList{"#top"});

    ASSERT_NE(window.session().loadedRule(), nullptr);
    EXPECT_EQ(QString::fromStdString(window.session().loadedRule()->Name).trimmed(), QStringLiteral("h1"));
    EXPECT_TRUE(memo()->text().contains(QStringLiteral("color: #ff0000"))) << memo()->text().toStdString();
    EXPECT_FALSE(memo()->isReadOnly());
    EXPECT_FALSE(window.session().rows().empty());
    // The grid rows carry each declaration as name and value; color must come through as #ff0000.
    const auto color = std::find_if(window.session().rows().begin(), window.session().rows().end(),
                                    [](const TPropertyRow &row) { return row.PropName == "color"; });
    ASSERT_NE(color, window.session().rows().end());
    EXPECT_EQ(color->Value, "#ff0000");
    // Loading a rule is not an edit.
    EXPECT_FALSE(modified());
    // Opening writes nothing back: the file keeps its exact bytes.
    EXPECT_EQ(fileBytes(file), QByteArray(kThreeRules));
}

// construct builds the window without showing it: the sheet is parsed at once, but the first rule
// waits on loadTimer and the memo stays empty until show.
TEST_F(EditorCommandLine, FirstRuleWaitsUntilTheWindowIsShown)
{
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    TcssEditor &window = construct(file);
    EXPECT_TRUE(window.startupInProgress());
    EXPECT_EQ(window.documents().sheet().ruleCount(), 3u);
    EXPECT_EQ(window.session().loadedRule(), nullptr);
    EXPECT_TRUE(window.loadTimer()->isActive());
    EXPECT_TRUE(memo()->text().isEmpty());
    window.show();
    waitForLoadedRule();
    EXPECT_FALSE(window.startupInProgress());
    EXPECT_FALSE(window.loadTimer()->isActive());
    // The loaded rule is compared by pointer with the first child of group 0, not merely by name.
    EXPECT_EQ(window.session().loadedRule(), window.documents().sheet().group(0).Children.front().get());
}

// A command-line name that does not exist yet names an empty, unmodified document without creating
// the file.
TEST_F(EditorCommandLine, MissingFileNamesANewDocument)
{
    const QString file = QDir(m_documentFolder).filePath(QStringLiteral("later.css"));
    TcssEditor &window = start(file);
    EXPECT_EQ(title(), QStringLiteral("Orvanti Velmora (later.css)"));
    EXPECT_FALSE(modified());
    EXPECT_EQ(window.documents().sheet().ruleCount(), 0u);
    EXPECT_FALSE(QFileInfo::exists(file));

    // The first save writes there without a dialog.
    action("actGrabar")->trigger();
    // saveSuggestions stays empty because no save dialog was opened; the command-line name is used
    // as is.
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_TRUE(m_questions->saveSuggestions().isEmpty());
    EXPECT_FALSE(modified());
}

// Without an argument the document has no file name, so saving must ask; chooseToSave supplies
// named.css, which then names the window.
TEST_F(EditorCommandLine, WithoutArgumentANewDocument)
{
    TcssEditor &window = start();
    EXPECT_EQ(title(), QStringLiteral("Orvanti Velmora (Nuevo)"));
    EXPECT_FALSE(modified());
    EXPECT_TRUE(window.documents().fileName().isEmpty());
    EXPECT_EQ(window.documents().sheet().ruleCount(), 0u);
    EXPECT_EQ(window.session().loadedRule(), nullptr);
    // A save has to ask for the name.
    const QString file = QDir(m_documentFolder).filePath(QStringLiteral("named.css"));
    m_questions->chooseToSave(file);
    action("actGrabar")->trigger();
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_EQ(title(), QStringLiteral("Orvanti Velmora (named.css)"));
}

// ---------------------------------------------------------------- documents

using EditorDocuments = EditorWindowTest;

// New on an unmodified document asks nothing, empties tree, memo and grid, leaves the memo
// read-only with no loaded rule, and does not touch the old file.
TEST_F(EditorDocuments, NewEmptiesTheEditor)
{
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    TcssEditor &window = startWithFile(file);
    action("actNuevo")->trigger();
    EXPECT_TRUE(m_questions->questions().empty()); // nothing to lose
    EXPECT_EQ(title(), QStringLiteral("Orvanti Velmora (Nuevo)"));
    EXPECT_EQ(window.documents().sheet().ruleCount(), 0u);
    EXPECT_TRUE(window.documents().fileName().isEmpty());
    EXPECT_EQ(treeModel()->rowCount(treeModel()->groupIndex(0)), 0);
    EXPECT_EQ(window.session().loadedRule(), nullptr);
    EXPECT_TRUE(memo()->text().isEmpty());
    EXPECT_TRUE(memo()->isReadOnly());
    EXPECT_EQ(fileBytes(file), QByteArray(kThreeRules));
}

// The recent menu stays hidden while empty; entries appear newest first, and reopening an older
// one moves it to the top.
TEST_F(EditorDocuments, OpenThroughTheDialogAndTheRecentMenu)
{
    const QString first = document(QStringLiteral("first.css"), kThreeRules);
    const QString second = document(QStringLiteral("second.css"), kOtherRules);
    TcssEditor &window = start();
    EXPECT_FALSE(recentMenu()->menuAction()->isVisible());
    EXPECT_TRUE(recentMenu()->actions().isEmpty());
    EXPECT_EQ(recentMenu()->title(), QStringLiteral("Arch. Recientes"));

    // A cancelled dialog changes nothing.
    m_questions->chooseToOpen(QString());
    // An empty choice stands for a cancelled open dialog: title and menu stay as they were.
    action("actAbrir")->trigger();
    EXPECT_EQ(title(), QStringLiteral("Orvanti Velmora (Nuevo)"));
    EXPECT_FALSE(recentMenu()->menuAction()->isVisible());

    m_questions->chooseToOpen(first);
    action("actAbrir")->trigger();
    EXPECT_EQ(title(), QStringLiteral("Orvanti Velmora (first.css)"));
    EXPECT_FALSE(modified());
    EXPECT_TRUE(recentMenu()->menuAction()->isVisible());
    ASSERT_EQ(recentMenu()->actions().size(), 1);
    waitForLoadedRule();
    EXPECT_EQ(QString::fromStdString(window.session().loadedRule()->Name).trimmed(), QStringLiteral("h1"));

    // The dialog starts in the open document's folder.
    m_questions->chooseToOpen(second);
    action("actAbrir")->trigger();
    // openFolders records where each open dialog started; with first.css open it is the documents
    // folder.
    EXPECT_EQ(QDir(m_questions->openFolders().last()), QDir(m_documentFolder));
    EXPECT_EQ(title(), QStringLiteral("Orvanti Velmora (second.css)"));
    EXPECT_EQ(treeNames(treeModel(), 0), QStringList{"p"});
    EXPECT_EQ(window.documents().sheet().ruleCount(), 1u);
    ASSERT_EQ(recentMenu()->actions().size(), 2);
    EXPECT_TRUE(recentMenu()->actions().at(0)->text().contains(QStringLiteral("second.css")));
    EXPECT_TRUE(recentMenu()->actions().at(1)->text().contains(QStringLiteral("first.css")));
    EXPECT_EQ(store().recentFiles().size(), 2);

    // Choosing the older entry opens that file again.
    recentMenu()->actions().at(1)->trigger();
    // Triggering the second entry reopened first.css, which has become entry 0.
    EXPECT_EQ(title(), QStringLiteral("Orvanti Velmora (first.css)"));
    EXPECT_EQ(treeNames(treeModel(), 0), QStringList{"h1"});
    EXPECT_EQ(QFileInfo(window.documents().fileName()), QFileInfo(first));
    waitForLoadedRule();
    EXPECT_EQ(QString::fromStdString(window.session().loadedRule()->Name).trimmed(), QStringLiteral("h1"));
    ASSERT_EQ(recentMenu()->actions().size(), 2);
    EXPECT_TRUE(recentMenu()->actions().at(0)->text().contains(QStringLiteral("first.css")));
}

// A recent list stored before start is shown and usable at once: its one entry opens site.css.
TEST_F(EditorDocuments, RecentFilesOfAnEarlierRunAreListed)
{
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    store().setRecentFiles({file});
    TcssEditor &window = start();
    EXPECT_TRUE(recentMenu()->menuAction()->isVisible());
    ASSERT_EQ(recentMenu()->actions().size(), 1);
    recentMenu()->actions().at(0)->trigger();
    EXPECT_EQ(title(), QStringLiteral("Orvanti Velmora (site.css)"));
    EXPECT_EQ(window.documents().sheet().ruleCount(), 3u);
}

TEST_F(EditorDocuments, UnsavedChangesQuestion)
{
    // Each command meets the DiscartChanges question after a memo edit; only Yes replaces the
    // document, while No or Cancel leave it edited and loaded as before.
    enum Command { New, Open, Recent, Drop };
    const struct {
        const char *label;
        Command command;
        int answer;
        bool replaced;
    } cases[] = {
        {"new, yes", New, kResultYes, true},        {"new, no", New, kResultNo, false},
        {"new, cancel", New, kResultCancel, false}, {"open, yes", Open, kResultYes, true},
        {"open, no", Open, kResultNo, false},       {"open, cancel", Open, kResultCancel, false},
        {"recent, yes", Recent, kResultYes, true},  {"recent, no", Recent, kResultNo, false},
        {"drop, yes", Drop, kResultYes, true},      {"drop, cancel", Drop, kResultCancel, false},
    };
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    const QString other = document(QStringLiteral("other.css"), kOtherRules);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        freshSettings();
        // Set so that, once startWithFile has put site.css on top, entry 1 is other.css.
        store().setRecentFiles({other, file});
        TcssEditor &window = startWithFile(file);
        editMemo();
        // The edited definition of group 0's rule is kept to show it survives a refused command.
        const std::string edited = firstDefinition(0);

        m_questions->answer(QStringLiteral("DiscartChanges"), c.answer);
        // The open dialog is scripted only when Yes lets the command reach it; with No or Cancel
        // the command stops at the question.
        if (c.replaced && (c.command == Open))
            m_questions->chooseToOpen(other);
        switch (c.command) {
        case New:
            action("actNuevo")->trigger();
            break;
        case Open:
            action("actAbrir")->trigger();
            break;
        case Recent: {
            const QList<QAction *> entries = recentMenu()->actions();
            ASSERT_EQ(entries.size(), 2);
            entries.at(1)->trigger(); // other.css (site.css went to the top)
            break;
        }
        case Drop:
            dropFiles({other});
            break;
        }
        EXPECT_TRUE(m_questions->scriptDone());
        // Exactly one question, with the question icon and Yes then No as its first two buttons.
        ASSERT_EQ(m_questions->questions().size(), 1u);
        const AskedQuestion &asked = m_questions->questions().front();
        EXPECT_EQ(asked.icon, kIconQuestion);
        EXPECT_EQ(asked.first, kButtonYes);
        EXPECT_EQ(asked.second, kButtonNo);

        if (c.replaced) {
            EXPECT_EQ(title(), c.command == New ? QStringLiteral("Orvanti Velmora (Nuevo)")
                                                : QStringLiteral("Orvanti Velmora (other.css)"));
            // New leaves group 0 empty; other.css puts its single rule p there; group 1 is empty
            // either way.
            EXPECT_EQ(treeNames(treeModel(), 0), c.command == New ? QStringList() : QStringList{"p"});
            EXPECT_EQ(treeNames(treeModel(), 1), QStringList());
        } else {
            EXPECT_EQ(title(), QStringLiteral("Orvanti Velmora (site.css)"));
            EXPECT_TRUE(modified());
            EXPECT_EQ(firstDefinition(0), edited);
            EXPECT_EQ(treeNames(treeModel(), 1), QStringList{".nav a"});
            EXPECT_EQ(window.session().loadedRule(), window.documents().sheet().group(0).Children.front().get());
        }
        // site.css keeps its original bytes in every case, so Yes discards the edit rather than
        // saving it.
        EXPECT_EQ(fileBytes(file), QByteArray(kThreeRules));
        m_window.reset();
    }
}

// Opening an HTML page and answering OpenHTML with No or Cancel leaves name, rules, loaded rule
// and modified state as they were, and the page does not enter the recent list.
TEST_F(EditorDocuments, HtmlPageAnsweredOtherThanYesLeavesTheDocument)
{
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    const QString page = document(QStringLiteral("page.html"), "<html><body>x</body></html>");
    for (const int answer : {kResultNo, kResultCancel}) {
        SCOPED_TRACE(answer);
        freshSettings();
        TcssEditor &window = startWithFile(file);
        const TSelectorData *loaded = window.session().loadedRule();
        m_questions->chooseToOpen(page);
        m_questions->answer(QStringLiteral("OpenHTML"), answer);
        action("actAbrir")->trigger();
        EXPECT_TRUE(m_questions->scriptDone());
        EXPECT_EQ(title(), QStringLiteral("Orvanti Velmora (site.css)"));
        EXPECT_EQ(QFileInfo(window.documents().fileName()), QFileInfo(file));
        EXPECT_FALSE(modified());
        EXPECT_EQ(window.documents().sheet().ruleCount(), 3u);
        EXPECT_EQ(window.session().loadedRule(), loaded);
        EXPECT_EQ(store().recentFiles(), QStringList{file});
        m_window.reset();
    }
}

TEST_F(EditorDocuments, DroppedFiles)
{
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    const QString lower = document(QStringLiteral("drop.css"), kOtherRules);
    const QString upper = document(QStringLiteral("DROP.CSS"), kOtherRules);
    const QString text = document(QStringLiteral("drop.txt"), kOtherRules);
    // Only a lower-case .css extension opens a dropped file, and of several dropped files only the
    // first is considered: DROP.CSS first means nothing opens even though drop.css follows.
    const struct {
        const char *label;
        QStringList files;
        const char *title;
    } cases[] = {
        {"lower-case .css", {lower}, "Orvanti Velmora (drop.css)"},
        {"upper-case .CSS", {upper}, "Orvanti Velmora (site.css)"},
        {"other extension", {text}, "Orvanti Velmora (site.css)"},
        {"first of several", {lower, upper}, "Orvanti Velmora (drop.css)"},
        {"only the first counts", {upper, lower}, "Orvanti Velmora (site.css)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        TcssEditor &window = startWithFile(file);
        dropFiles(c.files);
        EXPECT_EQ(title(), QString::fromLatin1(c.title));
        EXPECT_FALSE(modified());
        // Whether the drop opened a file is read from the title; drop.css has one rule, p,
        // site.css three.
        const bool opened = title() != QStringLiteral("Orvanti Velmora (site.css)");
        EXPECT_EQ(window.documents().sheet().ruleCount(), opened ? 1u : 3u);
        if (opened) {
            waitForLoadedRule();
            EXPECT_EQ(QString::fromStdString(window.session().loadedRule()->Name).trimmed(), QStringLiteral("p"));
        }
        m_window.reset();
    }
}

// Saving an opened file writes without a dialog and keeps the untouched rules beside the edited
// one.
TEST_F(EditorDocuments, SaveWritesTheEditedRule)
{
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    startWithFile(file);
    editMemo(QStringLiteral("background-color: #0000ff;"));
    action("actGrabar")->trigger();
    EXPECT_TRUE(m_questions->saveSuggestions().isEmpty());
    EXPECT_FALSE(modified());
    const QByteArray saved = fileBytes(file);
    EXPECT_TRUE(saved.contains("background-color: #0000ff")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("color: #ff0000")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("#top")) << saved.toStdString();
    EXPECT_EQ(title(), QStringLiteral("Orvanti Velmora (site.css)"));
}

// editMemo without an argument adds the background-color: #0000ff checked later; a cancelled Save
// As leaves the document modified and writes nothing.
TEST_F(EditorDocuments, SaveAsWritesTheNewFile)
{
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    const QString copy = QDir(m_documentFolder).filePath(QStringLiteral("copy.css"));
    TcssEditor &window = startWithFile(file);
    editMemo();

    // A cancelled dialog writes nothing.
    m_questions->chooseToSave(QString());
    action("tbSaveAs")->trigger();
    EXPECT_TRUE(modified());
    EXPECT_FALSE(QFileInfo::exists(copy));

    m_questions->chooseToSave(copy);
    action("tbSaveAs")->trigger();
    // The dialog was offered the current file as its suggestion.
    EXPECT_EQ(QFileInfo(m_questions->saveSuggestions().last()), QFileInfo(file));
    EXPECT_FALSE(modified());
    EXPECT_EQ(title(), QStringLiteral("Orvanti Velmora (copy.css)"));
    EXPECT_EQ(QFileInfo(window.documents().fileName()), QFileInfo(copy));
    EXPECT_TRUE(fileBytes(copy).contains("background-color: #0000ff"));
    // Save As moves the document to copy.css, leaves site.css untouched and puts copy.css at the
    // top of the recent menu.
    EXPECT_EQ(fileBytes(file), QByteArray(kThreeRules));
    EXPECT_TRUE(recentMenu()->actions().first()->text().contains(QStringLiteral("copy.css")));
}

// For Save and for Save As, a write that cannot make its temporary copy keeps the target's old
// bytes, reports one error naming the file, and leaves the document modified.
TEST_F(EditorDocuments, FailedSaveKeepsTheOldFile)
{
    const QByteArray oldContent("old {\r\n  color: black;\r\n}\r\n");
    for (const bool saveAs : {false, true}) {
        SCOPED_TRACE(saveAs ? "save as" : "save");
        // A file so deep that its temporary copy cannot be made, even by root.
        const QString target = test::fileWhoseSaveFails(m_documentFolder, oldContent);
        // An empty path from fileWhoseSaveFails stops this case with a failure.
        ASSERT_FALSE(target.isEmpty());
        const QString longName = QFileInfo(target).fileName();
        const QString file = document(QStringLiteral("site.css"), kThreeRules);
        // Save opens the failing file itself; Save As starts from site.css and picks the failing
        // file in the dialog.
        TcssEditor &window = startWithFile(saveAs ? file : target);
        editMemo();
        if (saveAs) {
            m_questions->chooseToSave(target);
            action("tbSaveAs")->trigger();
        } else {
            action("actGrabar")->trigger();
        }
        EXPECT_EQ(fileBytes(target), oldContent);
        const QStringList errors = m_questions->takeErrors();
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.front().contains(longName)) << errors.front().toStdString();
        EXPECT_TRUE(modified());
        EXPECT_TRUE(window.documents().isModified());
        if (saveAs) {
            // The name the file could not be written under is not taken on.
            EXPECT_EQ(window.documents().fileName(), file);
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Orvanti Velmora (site.css)"));
        }
        // No temporary file of the failed write is left beside the file
        // (the preview's own page aside).
        QStringList left = QFileInfo(target).dir().entryList(QDir::Files | QDir::Hidden);
        // ~tmp.htm is dropped from the listing because the preview writes it next to the document;
        // what remains must be the target alone.
        left.removeAll(QStringLiteral("~tmp.htm"));
        EXPECT_EQ(left, QStringList{longName});
        m_window.reset();
    }
}

// ---------------------------------------------------------------- preview

using EditorPreview = EditorWindowTest;

// btnApply is disabled until a rule is loaded and enabled by the load that follows show.
TEST_F(EditorPreview, LoadingARuleWritesTheSamplePageNextToTheDocument)
{
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    construct(file);
    auto *apply = part<QToolButton>("btnApply");
    EXPECT_FALSE(apply->isEnabled()); // nothing loaded yet
    m_window->show();
    waitForLoadedRule();
    EXPECT_TRUE(apply->isEnabled());
    // previewPage returns the sample page written for the loaded rule.
    const QByteArray page = previewPage();
    // The Button sample, styled by the first rule through "#clase".
    EXPECT_TRUE(page.contains("#clase {\r\ncolor: #ff0000; ;")) << page.toStdString();
    EXPECT_TRUE(page.contains("<input type=\"Button\" id=\"clase\" value=\"Button\">")) << page.toStdString();
    // Sample mode writes no stylesheet file.
    EXPECT_FALSE(QFileInfo::exists(QDir(m_documentFolder).filePath(QStringLiteral("~tmp.css"))));
}

// The sample menu starts with Body while btnButton is checked; choosing btnBody moves the check
// off btnButton, and the page shows the rule inline on the body.
TEST_F(EditorPreview, ChoosingASampleShowsTheRuleOnIt)
{
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    startWithFile(file);
    QMenu *samples = part<QMenu>("TBXPopupMenu1");
    const QList<QAction *> items = samples->actions();
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.front()->text(), QStringLiteral("Body"));
    EXPECT_TRUE(m_window->findChild<QAction *>(QStringLiteral("btnButton"))->isChecked());
    m_window->findChild<QAction *>(QStringLiteral("btnBody"))->trigger();
    EXPECT_TRUE(items.front()->isChecked());
    EXPECT_FALSE(m_window->findChild<QAction *>(QStringLiteral("btnButton"))->isChecked());
    const QByteArray page = previewPage();
    EXPECT_TRUE(page.startsWith("<html>")) << page.toStdString();
    EXPECT_TRUE(page.contains("<BODY style=\"color: #ff0000; \">Some text on the body.</body>")) << page.toStdString();
    EXPECT_EQ(m_window->previewPane().preview().px(), 0);
    // One engine only: its choice stays hidden, the built-in one chosen.
    EXPECT_TRUE(part<QWidget>("pnlBrowserSelect")->isHidden());
    EXPECT_TRUE(part<QRadioButton>("cbMSIE")->isChecked());
    EXPECT_TRUE(part<QWidget>("pnlMoz")->isHidden());
}

// Choosing a host page through btnHTML shows the third tab, whose editor holds the page with its
// %CSSFILE% marker; the shown page links ~tmp.css, written with the whole sheet rather than the
// loaded rule.
TEST_F(EditorPreview, HostPageLinksTheWholeStylesheet)
{
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    const QString page =
        document(QStringLiteral("index.html"), "<html><head><title>t</title></head><body>x</body></html>");
    startWithFile(file);
    auto *tabs = part<QTabWidget>("GSPages2");
    EXPECT_FALSE(tabs->isTabVisible(2));
    m_questions->chooseHtmlPage(page);
    m_window->findChild<QAction *>(QStringLiteral("btnHTML"))->trigger();
    EXPECT_TRUE(m_window->findChild<QAction *>(QStringLiteral("btnHTML"))->isChecked());
    EXPECT_TRUE(tabs->isTabVisible(2));
    EXPECT_TRUE(part<QsciScintilla>("SynMemo1")->text().contains(QStringLiteral("%CSSFILE%")));
    const QByteArray shown = previewPage();
    EXPECT_TRUE(shown.contains("<link href=\"~tmp.css\" type=\"text/css\" rel=\"StyleSheet\">")) << shown.toStdString();
    const QByteArray css = fileBytes(QDir(m_documentFolder).filePath(QStringLiteral("~tmp.css")));
    EXPECT_TRUE(css.contains("h1") && css.contains(".nav a") && css.contains("#top")) << css.toStdString();

    // The page list of the document's folder leaves the preview's own page out.
    auto *files = part<QListWidget>("filesX");
    // XiButton1 fills the page list of the document's folder; index.html is the only page there.
    part<QToolButton>("XiButton1")->click();
    QStringList listed;
    for (int i = 0; i < files->count(); ++i)
        listed << files->item(i)->text();
    EXPECT_EQ(listed, QStringList{QStringLiteral("index.html")});

    // Back to a sample: the page source is hidden again.
    m_window->findChild<QAction *>(QStringLiteral("btndiv"))->trigger();
    EXPECT_FALSE(tabs->isTabVisible(2));
}

// Typing never waits for the preview: the keys of the memo only ask for a
// page, which is written once, with the last text, after a pause; a rule
// picked meanwhile is shown as soon as the event is over.
TEST_F(EditorPreview, TypingAsksForOnePageAfterAPause)
{
    // ~tmp.htm is the preview page; it is brought up to date once and then removed, so any later
    // write shows as the file reappearing.
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    startWithFile(file);
    const QString pageFile = QDir(m_documentFolder).filePath(QStringLiteral("~tmp.htm"));
    previewPage();
    ASSERT_TRUE(QFile::remove(pageFile));

    // The keys only mark a rebuild as pending; previewPage then forces the one write, which
    // carries the whole typed text.
    typeAtEnd(memo(), QStringLiteral("width: 1px;"));
    EXPECT_TRUE(m_window->previewPane().rebuildPending());
    EXPECT_FALSE(QFileInfo::exists(pageFile)); // not one page per key
    const QByteArray page = previewPage();
    EXPECT_TRUE(page.contains("width: 1px")) << page.toStdString();
    EXPECT_FALSE(m_window->previewPane().rebuildPending());

    // After the pause, without being asked for.
    ASSERT_TRUE(QFile::remove(pageFile));
    // Return starts a new line for the next declaration; this time the write is awaited without
    // calling previewPage.
    QTest::keyClick(memo(), Qt::Key_Return);
    typeAtEnd(memo(), QStringLiteral("height: 2px;"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(pageFile); }, kGenerousWaitMs));
    EXPECT_TRUE(fileBytes(pageFile).contains("height: 2px"));

    // A rule picked is shown once the event is over.
    QTest::keyClick(memo(), Qt::Key_Return);
    typeAtEnd(memo(), QStringLiteral("top: 3px;"));
    // A sample is picked while a rebuild is pending; after one pass of the event loop nothing is
    // pending and the page carries the last typed text.
    m_window->findChild<QAction *>(QStringLiteral("btnBody"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_window->previewPane().rebuildPending());
    EXPECT_TRUE(fileBytes(pageFile).contains("top: 3px")) << fileBytes(pageFile).toStdString();
}

TEST_F(EditorPreview, PageListIsANarrowPanelLeftOfThePage)
{
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    document(QStringLiteral("index.html"), "<html><body><p>x</p></body></html>");
    startWithFile(file);
    // A wide preview pane, as a user who drags it wider has.
    m_window->resize(1100, 577);
    QCoreApplication::processEvents();
    // The first 400 pixels of the splitter go to the editors, the rest to the preview, where the
    // page list and the page sit side by side.
    previewSplitter()->setSizes({400, previewSplitter()->width() - 400});
    auto *list = part<QWidget>("pnlFiles");
    auto *page = part<QWidget>("pnlMSIE");
    auto *split = qobject_cast<QSplitter *>(list->parentWidget());
    ASSERT_NE(split, nullptr);
    // Once shown, the list must take less than half the split and at most 160 pixels, at the left
    // of the page and level with it.
    part<QToolButton>("XiButton1")->click();
    QCoreApplication::processEvents(); // the splitter lays out the panel shown
    ASSERT_TRUE(list->isVisible());
    ASSERT_TRUE(page->isVisible());
    EXPECT_LT(list->width(), split->width() / 2);
    EXPECT_LE(list->width(), 160);
    EXPECT_GT(page->width(), list->width());
    EXPECT_LT(list->x(), page->x()); // at the left, the page beside it
    EXPECT_EQ(list->y(), page->y());

    // Dragged wider, it comes back at that width.
    dragHandle(split, 30);
    // The drag of 30 pixels makes the list wider than 150; hiding and showing it again restores
    // that dragged width.
    const int dragged = list->width();
    EXPECT_GT(dragged, 150);
    part<QToolButton>("XiButton1")->click();
    EXPECT_FALSE(list->isVisible());
    part<QToolButton>("XiButton1")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(list->width(), dragged);
}

TEST_F(EditorPreview, PanesKeepUsableWidthsAtTheDesignedSizeAndBelow)
{
    // The busiest toolbar row (an external browser configured) and all three
    // preview tabs (a host page shown), at the designed window size.
    storeBefore("navs", QStringLiteral("Firefox\tfirefox\t0\r\n"));
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    const QString page = document(QStringLiteral("index.html"), "<html><body>x</body></html>");
    TcssEditor &window = startWithFile(file);
    // The window starts at 806 by 577, and the host page shows the third preview tab.
    ASSERT_EQ(window.size(), QSize(806, 577));
    m_questions->chooseHtmlPage(page);
    m_window->findChild<QAction *>(QStringLiteral("btnHTML"))->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(action("tbxPrev")->isVisible());

    auto *filter = part<QLineEdit>("TBXEditItem1");
    EXPECT_TRUE(filter->isVisible()); // on the row, not behind its overflow button
    EXPECT_GE(filter->width(), 120);

    QTabBar *tabBar = part<QTabWidget>("GSPages2")->tabBar();
    ASSERT_TRUE(tabBar->isTabVisible(2));
    // The tab bar's size hint must fit its width, and the third tab's right edge lie inside the
    // bar.
    EXPECT_LE(tabBar->sizeHint().width(), tabBar->width()) << "the tabs do not fit";
    EXPECT_TRUE(tabBar->tabRect(2).right() < tabBar->width());

    // A narrower window narrows the panes without collapsing any.
    auto *tree = part<QWidget>("Panel3");
    auto *preview = part<QWidget>("Panel2");
    QWidget *grid = part<QSplitter>("dfsSplitter1")->widget(1);
    // At 700, 600 and 100 pixels each pane keeps its minimum: the grid kGridMinimumWidth, the tree
    // its minimum size hint and more than 0, the preview kPreviewPaneMinimumWidth; the grid's
    // right edge must not pass the preview's left edge.
    for (const int width : {700, 600, 100}) {
        SCOPED_TRACE(width);
        window.resize(width, 577);
        QCoreApplication::processEvents();
        EXPECT_GE(grid->width(), kGridMinimumWidth);
        EXPECT_GE(tree->width(), tree->minimumSizeHint().width());
        EXPECT_GT(tree->width(), 0);
        EXPECT_GE(preview->width(), kPreviewPaneMinimumWidth);
        EXPECT_LE(grid->mapTo(&window, QPoint(grid->width(), 0)).x(), preview->mapTo(&window, QPoint(0, 0)).x())
            << "the panes overlap";
    }
}

namespace {

// An engine that shows nothing and reports what the pane asked of it.
class RecordingEngine : public PreviewEngine {
public:
    // Hands the pane the plain placeholder widget created below.
    QWidget *widget() override { return m_widget; }
    // Each address the pane asks for is appended, so reloads can be counted.
    void navigate(const QUrl &address) override { navigations.append(address); }
    void requestSnapshot(const QSize &) override {}
    // scripts starts true and keeps the last setting the pane made.
    void setScriptsEnabled(bool enabled) override { scripts = enabled; }

    QList<QUrl> navigations;
    bool scripts = true;

private:
    QWidget *m_widget = new QWidget; // the pane's layout owns it
};

} // namespace

// A page the engine stopped (it hung) is reported above the page with
// "Recargar sin scripts", which shows it again without its scripts; the
// next page or sample chosen runs scripts again.
TEST_F(EditorPreview, HungPageOffersToReloadWithoutScripts)
{
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    startWithFile(file);
    auto owned = std::make_unique<RecordingEngine>();
    RecordingEngine *engine = owned.get();
    // After setEngine the pane talks only to the recorder, still reachable through engine although
    // the unique_ptr was moved.
    m_window->previewPane().setEngine(std::move(owned));
    auto *bar = part<QWidget>("pnlStalled");
    EXPECT_TRUE(bar->isHidden());

    // Emitting pageStalled shows pnlStalled; the navigations so far are cleared so only the reload
    // is counted.
    emit engine->pageStalled();
    EXPECT_FALSE(bar->isHidden());
    engine->navigations.clear();
    // btnNoScripts hides the bar, turns scripts off and navigates to the page once.
    part<QToolButton>("btnNoScripts")->click();
    previewPage();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(engine->scripts);
    EXPECT_EQ(engine->navigations.size(), 1); // the page again

    // Choosing a sample afterwards turns scripts back on.
    m_window->findChild<QAction *>(QStringLiteral("btnBody"))->trigger();
    EXPECT_TRUE(engine->scripts);
}

TEST_F(EditorPreview, UnreadableHostPageIsReportedAndChangesNothing)
{
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    startWithFile(file);
    // missing.html does not exist: one error names it, host mode stays off and the third tab stays
    // hidden.
    m_questions->chooseHtmlPage(QDir(m_documentFolder).filePath(QStringLiteral("missing.html")));
    m_window->findChild<QAction *>(QStringLiteral("btnHTML"))->trigger();
    const QStringList errors = m_questions->takeErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(QStringLiteral("missing.html")));
    EXPECT_FALSE(m_window->previewPane().preview().hostMode());
    EXPECT_FALSE(part<QTabWidget>("GSPages2")->isTabVisible(2));
}

TEST_F(EditorPreview, ExternalBrowsersFollowTheSetting)
{
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    startWithFile(file);
    // With no navs stored tbxPrev is hidden; the window is then reset so the next start comes
    // after the entries below are stored.
    EXPECT_FALSE(action("tbxPrev")->isVisible()); // none configured
    m_window.reset();
    // Each line holds a caption, a command and an icon number separated by tabs, lines ending in
    // CRLF; the line whose icon is not a number is left out, so three of the four lines give
    // entries.
    storeBefore("navs", QStringLiteral("Firefox\tfirefox -new-window\t2\r\nBroken\tx\tnot-a-number\r\n"
                                       "Lynx\tlynx\t12\r\nOdd\todd\t13\r\n"));
    startWithFile(file);
    EXPECT_TRUE(action("tbxPrev")->isVisible());
    ASSERT_NE(action("tbxPrev")->menu(), nullptr);
    QStringList captions;
    for (QAction *item : action("tbxPrev")->menu()->actions())
        captions << item->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Firefox"), QStringLiteral("Lynx"), QStringLiteral("Odd")}));
    // Each entry shows the picture of its icon number; a number out of range none.
    const QList<QAction *> items = action("tbxPrev")->menu()->actions();
    const auto image = [](const QIcon &icon) { return icon.pixmap(16, 16).toImage(); };
    // Icons are compared as 16 by 16 images with browserIcon of the stored number; 13 keeps its
    // entry but has no icon.
    EXPECT_EQ(image(items.at(0)->icon()), image(browserIcon(2)));
    EXPECT_EQ(image(items.at(1)->icon()), image(browserIcon(12)));
    EXPECT_TRUE(items.at(2)->icon().isNull());
    // Only a host page is handed to a browser.
    EXPECT_FALSE(action("tbxPrev")->isEnabled());
}

// ---------------------------------------------------------------- closing

using EditorClosing = EditorWindowTest;

// SaveBeforeExit offers Yes, No and Cancel: Yes saves and closes, No closes without writing,
// Cancel keeps the window.
TEST_F(EditorClosing, ModifiedDocumentAsksBeforeExit)
{
    const struct {
        const char *label;
        int answer;
        bool closed;
        bool written;
    } cases[] = {
        {"yes saves and closes", kResultYes, true, true},
        {"no closes without saving", kResultNo, true, false},
        {"cancel stays open", kResultCancel, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const QString file = document(QStringLiteral("site.css"), kThreeRules);
        TcssEditor &window = startWithFile(file);
        editMemo();
        m_questions->answer(QStringLiteral("SaveBeforeExit"), c.answer);
        EXPECT_EQ(window.close(), c.closed);
        EXPECT_TRUE(m_questions->scriptDone());
        ASSERT_EQ(m_questions->questions().size(), 1u);
        EXPECT_EQ(m_questions->questions().front().first, kButtonYes);
        EXPECT_EQ(m_questions->questions().front().second, kButtonNo);
        EXPECT_EQ(m_questions->questions().front().third, kButtonCancel);
        EXPECT_EQ(window.isVisible(), !c.closed);
        EXPECT_EQ(fileBytes(file).contains("background-color: #0000ff"), c.written);
        // modified stays true whenever nothing was written, even after No closed the window.
        EXPECT_EQ(modified(), !c.written);
        m_window.reset();
    }
}

// Yes to SaveBeforeExit on a nameless document leads to the save dialog; cancelling it makes close
// return false and the document stays modified.
TEST_F(EditorClosing, UnsavedNewDocumentWhoseSaveIsCancelledStaysOpen)
{
    TcssEditor &window = start();
    action("actNuevo")->trigger();
    // The new sheet counts as unsaved.
    ASSERT_TRUE(modified());
    m_questions->answer(QStringLiteral("SaveBeforeExit"), kResultYes);
    m_questions->chooseToSave(QString());
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(modified());
}

// A save on exit that fails reports one error, keeps the window open and modified, and leaves the
// file's bytes unchanged.
TEST_F(EditorClosing, FailedSaveOnExitStaysOpen)
{
    const QString target = test::fileWhoseSaveFails(m_documentFolder, kThreeRules);
    ASSERT_FALSE(target.isEmpty());
    TcssEditor &window = startWithFile(target);
    editMemo();
    m_questions->answer(QStringLiteral("SaveBeforeExit"), kResultYes);
    EXPECT_FALSE(window.close());
    EXPECT_EQ(m_questions->takeErrors().size(), 1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(modified());
    EXPECT_EQ(fileBytes(target), QByteArray(kThreeRules));
}

// An unmodified document closes with no question and nothing written.
TEST_F(EditorClosing, UnmodifiedDocumentClosesWithoutQuestion)
{
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    TcssEditor &window = startWithFile(file);
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(m_questions->questions().empty());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(fileBytes(file), QByteArray(kThreeRules));
}

// ---------------------------------------------------------------- layouts

using EditorLayouts = EditorWindowTest;

// tbLayout1 and tbLayout2 form an exclusive pair: each sets the preview splitter's orientation,
// checks itself, unchecks the other and stores 1 or 2.
TEST_F(EditorLayouts, CommandsSwitchTheOrientationAndStoreTheLayout)
{
    TcssEditor &window = start();
    action("tbLayout2")->trigger();
    EXPECT_EQ(window.currentLayout(), Layout::TwoColumnsAndFooter);
    EXPECT_EQ(previewSplitter()->orientation(), Qt::Vertical);
    EXPECT_TRUE(action("tbLayout2")->isChecked());
    EXPECT_FALSE(action("tbLayout1")->isChecked());
    EXPECT_EQ(stored("layout"), QStringLiteral("2"));
    // In the footer layout the preview pane lies below the editors; in three columns it lies to
    // their right.
    EXPECT_GT(part<QWidget>("Panel2")->y(), mainPages()->y());

    action("tbLayout1")->trigger();
    EXPECT_EQ(window.currentLayout(), Layout::ThreeColumns);
    EXPECT_EQ(previewSplitter()->orientation(), Qt::Horizontal);
    EXPECT_TRUE(action("tbLayout1")->isChecked());
    EXPECT_FALSE(action("tbLayout2")->isChecked());
    EXPECT_EQ(stored("layout"), QStringLiteral("1"));
    EXPECT_GT(part<QWidget>("Panel2")->x(), mainPages()->x());

    // The same command twice keeps its layout checked.
    action("tbLayout1")->trigger();
    EXPECT_TRUE(action("tbLayout1")->isChecked());
    EXPECT_EQ(stored("layout"), QStringLiteral("1"));

    // The commands never store a pane size.
    EXPECT_TRUE(stored("panelW").isEmpty());
    EXPECT_TRUE(stored("panelH").isEmpty());
    // layoutSwitching is false again once the commands return.
    EXPECT_FALSE(window.layoutSwitching());
}

TEST_F(EditorLayouts, DraggingThePreviewHandleStoresTheSizeOfTheLayout)
{
    // Each layout stores its own pane size, panelW for the width in three columns and panelH for
    // the height in the footer layout; a drag stores only its layout's key.
    const struct {
        const char *label;
        const char *command;
        const char *storedName;
        const char *otherName;
    } cases[] = {
        {"three columns", "tbLayout1", "panelW", "panelH"},
        {"two columns and footer", "tbLayout2", "panelH", "panelW"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        freshSettings();
        start();
        action(c.command)->trigger();
        QWidget *pane = part<QWidget>("Panel2");
        // The pane is measured by its width when the splitter is horizontal, by its height when
        // vertical.
        const bool across = previewSplitter()->orientation() == Qt::Horizontal;
        const int before = across ? pane->width() : pane->height();
        // Moving the handle 40 pixels back grows Panel2, which follows the handle, by exactly 40,
        // and that new size is stored.
        dragHandle(previewSplitter(), -40);
        const int after = across ? pane->width() : pane->height();
        EXPECT_EQ(after, before + 40);
        EXPECT_EQ(stored(c.storedName), QString::number(after));
        EXPECT_TRUE(stored(c.otherName).isEmpty());

        // Switching the layout away and back keeps the stored size.
        action(c.command == QLatin1String("tbLayout1") ? "tbLayout2" : "tbLayout1")->trigger();
        // Switching away and back must not overwrite the stored size.
        action(c.command)->trigger();
        EXPECT_EQ(stored(c.storedName), QString::number(after));
        m_window.reset();
    }
}

TEST_F(EditorLayouts, DraggingTheTreeHandleStoresTheTreeWidth)
{
    // Dragging the dfsSplitter1 handle 30 pixels widens the tree panel by 30 and stores the new
    // width as panelW2.
    start();
    QWidget *treePanel = part<QWidget>("Panel3");
    const int before = treePanel->width();
    dragHandle(part<QSplitter>("dfsSplitter1"), 30);
    EXPECT_EQ(treePanel->width(), before + 30);
    EXPECT_EQ(stored("panelW2"), QString::number(before + 30));
}

// ---------------------------------------------------------------- toolbar toggles

using EditorToggles = EditorWindowTest;

// Each toggle hides only its own bar, unchecks itself and stores 0; a second trigger shows the
// bar, checks it and stores 1, so the next case starts with every bar shown.
TEST_F(EditorToggles, ToolbarTogglesHideShowAndStore)
{
    const struct {
        const char *toggle;
        const char *bar;
        const char *setting;
    } cases[] = {
        {"tbBGen", "tbxt", "tbGeneral"},
        {"tbBwiz", "tbxUtils", "tbBwiz"},
        {"tbBtools", "tbTools", "tbBtools"},
    };
    start();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.toggle);
        ASSERT_TRUE(toolbar(c.bar)->isVisible());
        action(c.toggle)->trigger();
        EXPECT_FALSE(toolbar(c.bar)->isVisible());
        EXPECT_FALSE(action(c.toggle)->isChecked());
        EXPECT_EQ(stored(c.setting), QStringLiteral("0"));
        // The other two bars must stay visible while this one is hidden.
        for (const auto &other : cases) {
            if (&other != &c) {
                EXPECT_TRUE(toolbar(other.bar)->isVisible()) << other.bar;
            }
        }
        action(c.toggle)->trigger();
        EXPECT_TRUE(toolbar(c.bar)->isVisible());
        EXPECT_TRUE(action(c.toggle)->isChecked());
        EXPECT_EQ(stored(c.setting), QStringLiteral("1"));
    }
}

// tbAutoHide starts unchecked and each trigger stores its new state as 1 or 0.
TEST_F(EditorToggles, AutoHideIsStored)
{
    start();
    EXPECT_FALSE(action("tbAutoHide")->isChecked());
    action("tbAutoHide")->trigger();
    EXPECT_EQ(stored("autohide"), QStringLiteral("1"));
    action("tbAutoHide")->trigger();
    EXPECT_EQ(stored("autohide"), QStringLiteral("0"));
}

TEST_F(EditorToggles, AutoHideFoldsTheTreeAwayWhenARuleLoads)
{
    // With autohide stored as 1, loading the first rule at start folds the tree panel to width 0
    // while the grid keeps its width.
    storeBefore("autohide", QStringLiteral("1"));
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    startWithFile(file);
    EXPECT_TRUE(action("tbAutoHide")->isChecked());
    EXPECT_EQ(part<QWidget>("Panel3")->width(), 0);
    EXPECT_GT(part<QWidget>("vst")->width(), 0);
}

// ---------------------------------------------------------------- online validation

using EditorValidation = EditorWindowTest;

// What is sent is what a save would write: on the source page, its text as
// typed, not rebuilt from the rules; no file is written for it.
TEST_F(EditorValidation, SendsTheSourcePageAsTyped)
{
    // TestServer listens on a local port; the validator address is stored after start and enables
    // tbxValid and tbxValid2.
    TestServer server;
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    startWithFile(file);
    store().write(QStringLiteral("validator"), QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()));
    EXPECT_TRUE(action("tbxValid")->isEnabled());
    EXPECT_TRUE(part<QToolButton>("tbxValid2")->isEnabled());
    action("tbAutoSource")->trigger();
    // The appended text has spaces and a comment that a rebuild from the rules would not keep, so
    // the request body must carry it byte for byte.
    sourcePage()->append(QStringLiteral("\np{color:blue}   /* as typed */\n"));
    const QByteArray typed = sourcePage()->text().toUtf8();
    // The files beside the document, the preview's own page aside (it is
    // written when the preview gets to it).
    const auto filesBeside = [&] {
        // Lists the plain files in the document's folder, taken before and after the upload and
        // compared.
        QStringList files = QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files);
        files.removeAll(QStringLiteral("~tmp.htm"));
        return files;
    };
    const QStringList filesBefore = filesBeside();
    // The handler uploads, waits until a reply is shown, then rejects; a dialog of another class
    // fails the check and is rejected at once.
    answerDialog([&](QDialog &dialog) {
        auto *online = qobject_cast<TfrmOnline *>(&dialog);
        EXPECT_NE(online, nullptr) << dialog.metaObject()->className();
        if (!online)
            return int(QDialog::Rejected);
        online->upload();
        EXPECT_TRUE(waitFor([&] { return !online->shownReply().isEmpty(); }));
        online->reject();
        return online->result();
    });
    action("tbxValid")->trigger();
    // Exactly one request arrives; its multipart body must hold the typed text right after the
    // part's file name and text/css headers and just before the next boundary.
    ASSERT_EQ(server.requests.size(), 1);
    const QByteArray body = server.requests.first().body;
    EXPECT_TRUE(body.contains("filename=\"c:\\web-check.css\"\r\nContent-Type: text/css\r\n\r\n" + typed + "\r\n--"))
        << body.toStdString();
    // No file was written beside the document for the upload.
    EXPECT_EQ(filesBeside(), filesBefore);
}

// ---------------------------------------------------------------- source page

using EditorSourcePage = EditorWindowTest;

// Source mode shows the whole sheet's text and stores editsource as 1; leaving it stores 0 and
// brings back page 0, both bars, the preview tab bar and tbAutoHide, with the three rules intact.
TEST_F(EditorSourcePage, ShowsTheStylesheetText)
{
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    TcssEditor &window = startWithFile(file);
    action("tbAutoSource")->trigger();
    EXPECT_TRUE(window.sourceMode());
    EXPECT_EQ(stored("editsource"), QStringLiteral("1"));
    EXPECT_EQ(mainPages()->currentWidget(), sourcePage());
    const QString text = sourcePage()->text();
    for (const char *expected : {"h1", "color: #ff0000", ".nav a", "font-weight: bold", "#top", "padding: 2px"}) {
        SCOPED_TRACE(expected);
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << text.toStdString();
    }
    EXPECT_FALSE(toolbar("tbCompat")->isVisible());
    EXPECT_FALSE(toolbar("tbFilterz")->isVisible());
    EXPECT_FALSE(modified());

    action("tbAutoSource")->trigger();
    EXPECT_FALSE(window.sourceMode());
    EXPECT_EQ(stored("editsource"), QStringLiteral("0"));
    EXPECT_EQ(mainPages()->currentIndex(), 0);
    EXPECT_TRUE(toolbar("tbCompat")->isVisible());
    EXPECT_TRUE(toolbar("tbFilterz")->isVisible());
    EXPECT_TRUE(part<QTabWidget>("GSPages2")->tabBar()->isVisible());
    EXPECT_TRUE(action("tbAutoHide")->isEnabled());
    EXPECT_EQ(window.documents().sheet().ruleCount(), 3u);
}

TEST_F(EditorSourcePage, MemoFollowsTheCaret)
{
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    TcssEditor &window = startWithFile(file);
    action("tbAutoSource")->trigger();
    QsciScintilla *source = sourcePage();
    auto *memo = part<QsciScintilla>("lbitms");
    // Nothing from the visual editor stays loaded on the source page.
    EXPECT_EQ(window.session().loadedRule(), nullptr);
    EXPECT_TRUE(memo->text().isEmpty());

    const QString text = source->text();
    // Each case places the caret at a character offset: four characters into font-weight shows the
    // second rule, offset 0 before any rule shows the first, and the end of the text shows
    // nothing.
    const struct {
        const char *label;
        qsizetype caret;
        const char *shows;
    } cases[] = {
        {"inside the second rule", text.indexOf(QStringLiteral("font-weight")) + 4, "font-weight: bold"},
        {"before the first rule: the next one", 0, "color: #ff0000"},
        {"after the last rule: nothing", text.size(), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        int line = 0, index = 0;
        // Converts the offset into the line and index that setCursorPosition takes.
        source->lineIndexFromPosition(int(c.caret), &line, &index);
        source->setCursorPosition(line, index);
        // A key release starts caretCheckTimer; the memo is read only once the timer has run out,
        // waiting up to ten seconds.
        QTest::keyRelease(source, Qt::Key_Right);
        EXPECT_TRUE(window.caretCheckTimer()->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!window.caretCheckTimer()->isActive(), 10000);
        if (*c.shows)
            EXPECT_TRUE(memo->text().contains(QString::fromLatin1(c.shows))) << memo->text().toStdString();
        else
            EXPECT_TRUE(memo->text().trimmed().isEmpty()) << memo->text().toStdString();
    }
    // What the caret showed is not stored anywhere: the document is unchanged.
    EXPECT_FALSE(modified());
}

// A rule typed on the source page marks the document modified at once but reaches the tree only
// when the page is left; it then joins group 1 after .nav a, making four rules.
TEST_F(EditorSourcePage, TypedRuleGoesIntoTheTree)
{
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    TcssEditor &window = startWithFile(file);
    action("tbAutoSource")->trigger();
    typeAtEnd(sourcePage(), QStringLiteral(".added { color: blue; }"));
    EXPECT_TRUE(modified());
    EXPECT_TRUE(title().contains(QStringLiteral("site.css")));
    // The tree is still the old one until the page is left.
    EXPECT_EQ(treeNames(treeModel(), 1), QStringList{".nav a"});

    action("tbAutoSource")->trigger();
    EXPECT_EQ(mainPages()->currentIndex(), 0);
    EXPECT_EQ(treeNames(treeModel(), 1), (QStringList{".nav a", ".added"}));
    EXPECT_EQ(treeNames(treeModel(), 0), QStringList{"h1"});
    EXPECT_EQ(window.documents().sheet().ruleCount(), 4u);
    EXPECT_TRUE(modified());
    // The old nodes are gone: nothing stays loaded from them.
    EXPECT_EQ(window.session().loadedRule(), nullptr);
    EXPECT_TRUE(window.session().rows().empty());

    // Saving now writes the new rule.
    action("actGrabar")->trigger();
    EXPECT_TRUE(fileBytes(file).contains(".added")) << fileBytes(file).toStdString();
    EXPECT_FALSE(modified());
}

// Leaving the source page leaves no rule loaded, even though one was loaded before entering it.
TEST_F(EditorSourcePage, LeavingItUnloadsTheRuleFromTheMemo)
{
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    TcssEditor &window = startWithFile(file);
    ASSERT_FALSE(memo()->text().isEmpty());
    action("tbAutoSource")->trigger();
    action("tbAutoSource")->trigger();
    EXPECT_EQ(window.session().loadedRule(), nullptr);
    // No rule is loaded, so the memo shows none and takes no typing.
    EXPECT_TRUE(memo()->text().isEmpty()) << memo()->text().toStdString();
    EXPECT_TRUE(memo()->isReadOnly());

    // Picking a rule loads it again.
    auto *tree = part<QAbstractItemView>("VirtualDrawTree1");
    // Row 0 of group 2 is #top; selecting it and calling loadSelectedRule loads it, and the memo
    // shows padding-top: 2px where the source page showed padding: 2px.
    const QModelIndex id = treeModel()->index(0, 0, treeModel()->groupIndex(2));
    tree->selectionModel()->setCurrentIndex(id, QItemSelectionModel::ClearAndSelect);
    window.loadSelectedRule();
    ASSERT_NE(window.session().loadedRule(), nullptr);
    EXPECT_EQ(QString::fromStdString(window.session().loadedRule()->Name).trimmed(), QStringLiteral("#top"));
    EXPECT_TRUE(memo()->text().contains(QStringLiteral("padding-top: 2px"))) << memo()->text().toStdString();
    EXPECT_FALSE(memo()->isReadOnly());
}

// The memo is edited before source mode; Ctrl+Z after typing x must undo only the x, and
// typingDone lets the typing be handled before the text is read.
TEST_F(EditorSourcePage, UndoingATypedChangeKeepsEarlierChanges)
{
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    TcssEditor &window = startWithFile(file);
    editMemo();
    action("tbAutoSource")->trigger();
    ASSERT_TRUE(modified());
    typeAtEnd(sourcePage(), QStringLiteral("x"));
    QTest::keyClick(sourcePage(), Qt::Key_Z, Qt::ControlModifier);
    typingDone();
    ASSERT_FALSE(sourcePage()->text().endsWith(QLatin1Char('x')));
    // The memo's change is in the text but not in the file yet.
    EXPECT_TRUE(sourcePage()->text().contains(QStringLiteral("background-color: #0000ff")));
    EXPECT_TRUE(modified());
    // close returns false only because the still-unsaved document raised SaveBeforeExit and Cancel
    // was chosen.
    m_questions->answer(QStringLiteral("SaveBeforeExit"), kResultCancel);
    EXPECT_FALSE(window.close());
}

// On the source page a save writes the page's text exactly, read back as UTF-8, ending in the
// typed rule.
TEST_F(EditorSourcePage, SaveOnTheSourcePageWritesItsText)
{
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    startWithFile(file);
    action("tbAutoSource")->trigger();
    typeAtEnd(sourcePage(), QStringLiteral("em { x: 1 }"));
    action("actGrabar")->trigger();
    EXPECT_EQ(QString::fromUtf8(fileBytes(file)), sourcePage()->text());
    EXPECT_TRUE(fileBytes(file).endsWith("em { x: 1 }"));
}

// Entering and leaving source mode without typing changes neither the modified flag, the title nor
// the rule count.
TEST_F(EditorSourcePage, UntouchedSourceLeavesTheDocumentUnmodified)
{
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    TcssEditor &window = startWithFile(file);
    action("tbAutoSource")->trigger();
    action("tbAutoSource")->trigger();
    EXPECT_FALSE(modified());
    EXPECT_EQ(title(), QStringLiteral("Orvanti Velmora (site.css)"));
    EXPECT_EQ(window.documents().sheet().ruleCount(), 3u);
}

// ---------------------------------------------------------------- declarations memo

using EditorMemo = EditorWindowTest;

// A NUL byte is a character like any other for both text widgets: whatever
// follows it survives the source page, the declarations text and saving.
TEST_F(EditorSourcePage, NulBytesSurviveBothEditors)
{
    // The literal has one NUL inside the content string of h1, before the color declaration and
    // the .after rule.
    static const char kSheet[] =
        "h1 {\r\n  content: \"a\0b\";\r\n  color: #ff0000;\r\n}\r\n.after {\r\n  width: 1px;\r\n}\r\n";
    // sizeof kSheet - 1 drops only the terminating NUL; building from the pointer alone would stop
    // at the embedded one and lose everything after it.
    const QByteArray sheet(kSheet, sizeof kSheet - 1);
    ASSERT_EQ(sheet.count('\0'), 1);
    const QString file = document(QStringLiteral("nul.css"), sheet);
    // expected starts empty and is overwritten below with what a parse and save without the window
    // give; both saves through the window must match those bytes.
    const QString expected = document(QStringLiteral("expected.css"), "");
    {
        // What saving gives without either editor.
        Stylesheet model;
        ParseFile(model, file.toStdString());
        saveCssTree(model, expected.toStdString());
    }
    TcssEditor &window = startWithFile(file);
    ASSERT_EQ(window.documents().sheet().ruleCount(), 2u);
    // The status bar shows the NulBytes message, which must be non-empty so the equality means
    // something.
    EXPECT_EQ(window.statusBar()->currentMessage(), window.message(QStringLiteral("NulBytes")));
    EXPECT_FALSE(window.message(QStringLiteral("NulBytes")).isEmpty());

    // Through the source page and back.
    action("tbAutoSource")->trigger();
    // The source page's length equals the size getCss produces, so nothing after the NUL was cut.
    EXPECT_EQ(size_t(sourcePage()->length()), getCss(window.documents().sheet()).size()); // NUL and all after it
    action("tbAutoSource")->trigger();
    EXPECT_EQ(window.documents().sheet().ruleCount(), 2u);
    action("actGrabar")->trigger();
    EXPECT_EQ(fileBytes(file), fileBytes(expected));

    // Typing in the declarations text of the rule holding the NUL.
    window.selectFirstRule();
    // selectFirstRule loads h1, the rule holding the NUL; a space is then typed into the memo
    // before the definition is checked.
    waitForLoadedRule();
    ASSERT_NE(window.session().loadedRule(), nullptr);
    typeAtEnd(memo(), QStringLiteral(" "));
    // A std::string built with an explicit length of 3 keeps the NUL; from the literal alone it
    // would hold just a.
    EXPECT_NE(firstDefinition(0).find(std::string("a\0b", 3)), std::string::npos);
    EXPECT_NE(firstDefinition(0).find("color: #ff0000"), std::string::npos) << firstDefinition(0);
    action("actGrabar")->trigger();
    // The save after the memo edit still matches the reference bytes, so the added space does not
    // change what is written.
    EXPECT_EQ(fileBytes(file), fileBytes(expected));
}

// Typing in the memo changes only group 0's rule, keeps its color declaration, and updates the
// grid row for background-color to #0000ff.
TEST_F(EditorMemo, TypingStoresTheDeclarationsInTheRule)
{
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    TcssEditor &window = startWithFile(file);
    ASSERT_EQ(window.session().loadedRule(), window.documents().sheet().group(0).Children.front().get());
    EXPECT_FALSE(modified());
    typeAtEnd(memo(), QStringLiteral("background-color: #0000ff;"));
    EXPECT_TRUE(modified());
    const std::string definition = firstDefinition(0);
    EXPECT_NE(definition.find("background-color: #0000ff"), std::string::npos) << definition;
    EXPECT_NE(definition.find("color: #ff0000"), std::string::npos) << definition;
    // Only the loaded rule changed.
    EXPECT_EQ(firstDefinition(1).find("background"), std::string::npos);
    EXPECT_EQ(firstDefinition(2).find("background"), std::string::npos);
    // The grid follows the memo.
    const auto background = std::find_if(window.session().rows().begin(), window.session().rows().end(),
                                         [](const TPropertyRow &row) { return row.PropName == "background-color"; });
    ASSERT_NE(background, window.session().rows().end());
    EXPECT_EQ(background->Value, "#0000ff");
}

TEST_F(EditorMemo, EmptiedMemoEmptiesTheRule)
{
    const QString file = document(QStringLiteral("site.css"), kThreeRules);
    startWithFile(file);
    // Ctrl+A then Delete clears the memo; typingDone lets the edit be handled before the rule is
    // checked for any color left.
    QTest::keyClick(memo(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo(), Qt::Key_Delete);
    typingDone();
    EXPECT_TRUE(memo()->text().isEmpty());
    EXPECT_TRUE(modified());
    EXPECT_EQ(firstDefinition(0).find("color"), std::string::npos) << firstDefinition(0);
}

TEST_F(EditorMemo, WithoutALoadedRuleTypingChangesNothing)
{
    // With no rule loaded the memo is read-only, so typing changes nothing.
    TcssEditor &window = start();
    EXPECT_EQ(window.session().loadedRule(), nullptr);
    EXPECT_TRUE(memo()->isReadOnly());
    typeAtEnd(memo(), QStringLiteral("color: red;"));
    EXPECT_FALSE(modified());
}

TEST_F(EditorMemo, NestedBlockIsShownButNotEdited)
{
    // An @media block parses as one node marked Verbatim; the memo shows it read-only and its Raw
    // text survives typing unchanged.
    const QString file = document(QStringLiteral("media.css"), "@media print {\r\n  h1 { color: black; }\r\n}\r\n");
    TcssEditor &window = startWithFile(file);
    ASSERT_EQ(window.documents().sheet().ruleCount(), 1u);
    ASSERT_NE(window.session().loadedRule(), nullptr);
    EXPECT_TRUE(window.session().loadedRule()->Verbatim);
    EXPECT_TRUE(memo()->isReadOnly());
    const std::string raw = window.documents().sheet().nodesInFileOrder().front()->Raw;
    typeAtEnd(memo(), QStringLiteral("color: red;"));
    EXPECT_FALSE(modified());
    EXPECT_EQ(window.documents().sheet().nodesInFileOrder().front()->Raw, raw);
}

// ---------------------------------------------------------------- compatibility toolbar

class EditorCompat : public EditorWindowTest {
protected:
    // combos is the compatibility drop-down; item looks a menu action up by object name.
    QToolButton *dropDown() const { return part<QToolButton>("combos"); }
    QAction *item(std::string_view name) const { return action(std::string(name).c_str()); }

    // How an icon looks in the drop-down and the menu.
    static QImage looks(const QIcon &icon)
    {
        // Icons are compared as 16 by 16 ARGB32 images, so two icons match when their pixels do,
        // whatever format the pixmap came in.
        return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
    }

    // The names of the checked menu items.
    QStringList checkedItems() const
    {
        QStringList checked;
        // Walks kCompatItems in table order and collects the names whose action exists and is
        // checked.
        for (const CompatItem &compat : kCompatItems)
            if (QAction *entry = item(compat.name); entry && entry->isChecked())
                checked << entry->objectName();
        return checked;
    }

    // Every property row of the grid as "name colour", as the grid draws it.
    QStringList gridMarkings() const
    {
        QStringList markings;
        const QAbstractItemModel *model = part<QAbstractItemView>("vst")->model();
        // The grid model has groups at the top level and property rows below them; each row is
        // reported as its name and the hex name of its foreground colour.
        for (int group = 0; group < model->rowCount(); ++group) {
            const QModelIndex parent = model->index(group, 0);
            for (int row = 0; row < model->rowCount(parent); ++row) {
                const QModelIndex name = model->index(row, 0, parent);
                markings << name.data().toString() + QLatin1Char(' ') +
                                name.data(Qt::ForegroundRole).value<QBrush>().color().name();
            }
        }
        return markings;
    }

    // The drop-down shows the designed state: every browser, nothing checked.
    void expectDesignedState() const
    {
        // The caption ends in a space; the icon is compatIcon(0) and compat().t is 0.
        EXPECT_EQ(dropDown()->text(), QStringLiteral("Todos "));
        EXPECT_EQ(looks(dropDown()->icon()), looks(compatIcon(0)));
        EXPECT_TRUE(checkedItems().isEmpty()) << checkedItems().join(u',').toStdString();
        EXPECT_EQ(m_window->session().compat().t, 0);
    }
};

int compatIndex(std::string_view name)
{
    // Returns the position of name in kCompatItems; an unknown name records a failure and yields 0
    // so the test can go on.
    for (std::size_t i = 0; i < kCompatItems.size(); ++i)
        if (kCompatItems[i].name == name)
            return int(i);
    ADD_FAILURE() << "no item " << name;
    return 0;
}

TEST_F(EditorCompat, LabelThenDropDownOfEveryItemWithItsOwnIcon)
{
    start();
    QToolBar *bar = toolbar("tbCompat");
    auto *label = part<QWidget>("lblCompat");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(dropDown(), nullptr);
    EXPECT_EQ(label->property("text").toString(), QStringLiteral("Compatibilidad: "));
    EXPECT_TRUE(bar->isAncestorOf(label));
    EXPECT_TRUE(bar->isAncestorOf(dropDown()));
    EXPECT_TRUE(label->isVisible());
    EXPECT_TRUE(dropDown()->isVisible());
    // The label lies left of the drop-down, both measured in the toolbar's coordinates.
    EXPECT_LT(label->mapTo(bar, QPoint()).x(), dropDown()->mapTo(bar, QPoint()).x());
    expectDesignedState();

    QMenu *menu = dropDown()->menu();
    ASSERT_NE(menu, nullptr);
    const QList<QAction *> entries = menu->actions();
    // The menu lists kCompatItems one for one in order, each entry checkable, with its own caption
    // and icon.
    ASSERT_EQ(entries.size(), qsizetype(kCompatItems.size()));
    for (std::size_t i = 0; i < kCompatItems.size(); ++i) {
        const CompatItem &compat = kCompatItems[i];
        SCOPED_TRACE(std::string(compat.name));
        QAction *entry = entries.at(qsizetype(i));
        EXPECT_EQ(entry->objectName().toStdString(), compat.name);
        EXPECT_EQ(entry->text().toStdString(), compat.caption);
        EXPECT_TRUE(entry->isCheckable());
        EXPECT_EQ(looks(entry->icon()), looks(compatIcon(compat.icon)));
    }
}

// Firefox 1.0+ and Netscape 8.x mark the grid alike (the same support
// column) but each shows its own caption and icon.
TEST_F(EditorCompat, ChoosingAnItemShowsItAndMarksTheGrid)
{
    // h1 sets color and zoom; with every browser chosen zoom is marked blue.
    startWithFile(document(QStringLiteral("zoom.css"), "h1 {\r\n  color: #ff0000;\r\n  zoom: 2;\r\n}\r\n"));
    const QStringList everyBrowser = gridMarkings();
    EXPECT_TRUE(everyBrowser.contains(QStringLiteral("zoom #0000ff"))) << everyBrowser.join(u',').toStdString();
    const struct {
        const char *name;
        const char *caption;
        int icon;
    } cases[] = {
        {"TBXItem21", "Firefox 1.0+", 14},
        {"TBXItem22", "Netscape 8.x", 12},
    };
    QStringList previous;
    // Each choice checks only its item, shows its caption and icon and stores its name as
    // combosel; the second case's markings must equal the first's, while the two icons differ.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        item(c.name)->trigger();
        EXPECT_EQ(checkedItems(), QStringList{QString::fromLatin1(c.name)});
        EXPECT_EQ(dropDown()->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(looks(dropDown()->icon()), looks(compatIcon(c.icon)));
        EXPECT_EQ(stored("combosel"), QString::fromLatin1(c.name));
        const QStringList markings = gridMarkings();
        // Set and supported blue, set and unsupported red.
        EXPECT_TRUE(markings.contains(QStringLiteral("color #0000ff"))) << markings.join(u',').toStdString();
        EXPECT_TRUE(markings.contains(QStringLiteral("zoom #ff0000"))) << markings.join(u',').toStdString();
        if (!previous.isEmpty()) {
            EXPECT_EQ(markings, previous);
        }
        previous = markings;
    }
    EXPECT_NE(looks(compatIcon(14)), looks(compatIcon(12)));
}

// Both rows of a property the catalog lists twice follow the choice.
TEST_F(EditorCompat, BothRowsOfADuplicatedPropertyFollowTheChoice)
{
    startWithFile(document(QStringLiteral("site.css"), kThreeRules));
    // Four choices in turn; each colours both rows of the two twice-listed properties alike: grey
    // #a0a0a4 for tbCSS1 and tbCSS2, black for TBXItem16 and tbAll.
    const struct {
        const char *name;
        const char *colour;
    } cases[] = {{"tbCSS1", "#a0a0a4"}, {"TBXItem16", "#000000"}, {"tbCSS2", "#a0a0a4"}, {"tbAll", "#000000"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        item(c.name)->trigger();
        const QStringList markings = gridMarkings();
        for (const char *property : {"-moz-border-bottom-colors", "-moz-border-left-colors"}) {
            const QString marked = QString::fromLatin1(property) + QLatin1Char(' ') + QLatin1String(c.colour);
            EXPECT_EQ(markings.count(marked), 2) << property;
        }
    }
}

TEST_F(EditorCompat, StoredChoiceIsShownAtStart)
{
    // A stored TBXItem16 is shown at start with its caption and icon 8, sets compat().t to 15 and
    // checked to the item's index, and stays stored.
    storeBefore("combosel", QStringLiteral("TBXItem16"));
    TcssEditor &window = start();
    EXPECT_EQ(dropDown()->text(), QStringLiteral("Mozilla 1.5+"));
    EXPECT_EQ(looks(dropDown()->icon()), looks(compatIcon(8)));
    EXPECT_EQ(checkedItems(), QStringList{QStringLiteral("TBXItem16")});
    EXPECT_EQ(window.session().compat().t, 15);
    EXPECT_EQ(window.session().compat().checked, compatIndex("TBXItem16"));
    EXPECT_EQ(stored("combosel"), QStringLiteral("TBXItem16"));
}

TEST_F(EditorCompat, EmptyOrUnknownStoredChoiceLeavesTheDesignedState)
{
    // An empty value, an unknown name, a name in the wrong case and a caption instead of a name
    // all leave the designed state, so the stored choice is matched by exact object name.
    for (const char *stored : {"", "tbNothing", "tbcss1", "Firefox 1.0+"}) {
        SCOPED_TRACE(stored);
        freshSettings();
        storeBefore("combosel", QString::fromLatin1(stored));
        start();
        expectDesignedState();
        m_window.reset();
    }
}

} // namespace

// Not the shared QT_MAIN: standard paths go to their test locations before
// the application exists, and window titles carry the product's display name.
