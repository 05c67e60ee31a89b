// The help window in a real browser view, on the help files built beside
// the editor: a topic, a topic with an anchor, a topic the file lacks (the
// start page with a notice), a missing file (a page naming it), the contents
// tree following the page shown; and a help request of the windows
// (DialogQuestions) reaching the viewer with the file the settings name.
// Every wait is for a condition, with a generous bound.

#include "tests/support/printqstring.h"

#include "helpviewer/helpviewer.h"
#include "services/dialogquestions.h"
#include "services/settings.h"

#include "tests/support/eventwait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace velmora;

namespace {

// Folder the help files are built into; the viewer's resolver below turns each help file name into
// a path inside it.
const QString kProgramFolder = QStringLiteral(VELMORA_PROGRAM_DIR);

class HelpViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Records whether the most recent load succeeded. A failed load sets it back to false, so
        // a wait on it only passes after a good load.
        QObject::connect(viewer.view(), &QWebEngineView::loadFinished, viewer.view(),
                         [this](bool ok) { m_loaded = ok; });
        // Shown so that the browser view actually loads the pages it is given.
        viewer.show();
    }

    // Shows the topic and waits until the view has loaded the page at `expected`.
    bool showAndWait(const QString &file, const QString &topic, const QUrl &expected)
    {
        // Cleared before the request, so a load finished for an earlier page cannot satisfy the
        // wait.
        m_loaded = false;
        viewer.showTopic(file, topic);
        // Needs both a successful load and the exact URL, fragment included. It returns false if
        // the wait runs out first.
        return waitFor([&] { return m_loaded && viewer.view()->url() == expected; });
    }

    // The page text arrives asynchronously through a callback, so this waits until the callback
    // has run. If it never runs, the result is an empty string.
    QString pageText()
    {
        QString text;
        bool done = false;
        viewer.view()->page()->toPlainText([&](const QString &plain) {
            text = plain;
            done = true;
        });
        waitFor([&] { return done; });
        return text;
    }

    // The target of the contents entry marked current is stored under Qt::UserRole. Without a
    // current item the result is an empty string.
    QString currentContentsTarget() const
    {
        const QTreeWidgetItem *item = viewer.contentsTree()->currentItem();
        return item ? item->data(0, Qt::UserRole).toString() : QString();
    }

    // The resolver joins a bare file name to the program folder. The missing-file page shows the
    // path built here.
    HelpViewer viewer{[](const QString &name) { return QDir(kProgramFolder).filePath(name); }};

private:
    bool m_loaded = false;
};

TEST_F(HelpViewerTest, ShowsATopicOfTheFileWithItsContents)
{
    EXPECT_EQ(viewer.objectName(), QStringLiteral("frmHelp"));
    EXPECT_TRUE(viewer.isWindow());
    const QUrl expected(QStringLiteral("velmora-help://velmora.chm/wiz_border.htm"));
    ASSERT_TRUE(showAndWait(QStringLiteral("velmora.chm"), QStringLiteral("/wiz_border.htm"), expected))
        << viewer.view()->url().toString();
    // The title follows the page's own title, so the test waits for it rather than reading it once
    // after the load.
    EXPECT_TRUE(waitFor([&] { return viewer.windowTitle() == QStringLiteral("Asistente de Bordes"); }))
        << viewer.windowTitle();
    EXPECT_TRUE(pageText().contains(QStringLiteral("Asistente de Bordes")));
    EXPECT_FALSE(pageText().contains(QStringLiteral("velmora-notice")));
    // The contents of that file, on the page shown.
    EXPECT_EQ(viewer.shownFile(), QStringLiteral("velmora.chm"));
    EXPECT_EQ(viewer.contentsTree()->topLevelItem(0)->text(0), QStringLiteral("Introducción"));
    EXPECT_EQ(currentContentsTarget(), QStringLiteral("wiz_border.htm"));
    // The English help, its own contents.
    ASSERT_TRUE(showAndWait(QStringLiteral("help_en.chm"), QStringLiteral("/wiz_border.htm"),
                            QUrl(QStringLiteral("velmora-help://help_en.chm/wiz_border.htm"))));
    EXPECT_TRUE(waitFor([&] { return viewer.windowTitle() == QStringLiteral("Border Wizard"); }))
        << viewer.windowTitle();
    // Switching files replaces the tree, so the Spanish first entry is gone.
    EXPECT_NE(viewer.contentsTree()->topLevelItem(0)->text(0), QStringLiteral("Introducción"));
}

TEST_F(HelpViewerTest, ShowsATopicAtItsAnchor)
{
    ASSERT_TRUE(showAndWait(QStringLiteral("velmora.chm"), QStringLiteral("/window_options.htm#vis"),
                            QUrl(QStringLiteral("velmora-help://velmora.chm/window_options.htm#vis"))))
        << viewer.view()->url().toString();
    // The entry chosen in the contents tree keeps the anchor, not just the page.
    EXPECT_EQ(currentContentsTarget(), QStringLiteral("window_options.htm#vis"));
    // Another anchor of the page shown, and the reference's anchors.
    viewer.showTopic(QStringLiteral("velmora.chm"), QStringLiteral("/window_options.htm"));
    // Only the URL is awaited here: the fragment is dropped when the same page is shown without an
    // anchor.
    EXPECT_TRUE(waitFor([&] { return viewer.view()->url().fragment().isEmpty(); }));
    ASSERT_TRUE(showAndWait(QStringLiteral("css-reference.chm"), QStringLiteral("/visudet.html#propdef-Height"),
                            QUrl(QStringLiteral("velmora-help://css-reference.chm/visudet.html#propdef-Height"))))
        << viewer.view()->url().toString();
}

TEST_F(HelpViewerTest, AMissingTopicShowsTheStartPageWithANotice)
{
    // The first template is for a missing topic (%1 topic, %2 file). The second is for a missing
    // file (%1 name, %2 path).
    viewer.library().setTexts(QStringLiteral("Falta %1 en %2."), QStringLiteral("No hay %1 (%2)."));
    QUrl expected(QStringLiteral("velmora-help://velmora.chm/index.htm"));
    // The missing topic travels in the query with its '#' encoded as %23, so it is not read as an
    // anchor of the start page.
    expected.setQuery(QStringLiteral("missing=/nope.htm%23top"));
    ASSERT_TRUE(showAndWait(QStringLiteral("velmora.chm"), QStringLiteral("/nope.htm#top"), expected))
        << viewer.view()->url().toString();
    const QString text = pageText();
    // Traced through the first template: "/nope.htm#top" and "velmora.chm" give "Falta
    // /nope.htm#top en velmora.chm.", at the start of the page.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Falta /nope.htm#top en velmora.chm."))) << text;
    EXPECT_TRUE(text.contains(QStringLiteral("Ayuda de Orvanti Velmora"))) << text;
    EXPECT_EQ(currentContentsTarget(), QStringLiteral("index.htm"));
}

TEST_F(HelpViewerTest, AMissingFileShowsAPageThatNamesIt)
{
    viewer.library().setTexts(QStringLiteral("Falta %1 en %2."), QStringLiteral("No hay %1 (%2)."));
    // For a missing file the topic is dropped and the URL keeps only the file name and the root
    // path.
    ASSERT_TRUE(showAndWait(QStringLiteral("nothere.chm"), QStringLiteral("/wiz_border.htm"),
                            QUrl(QStringLiteral("velmora-help://nothere.chm/"))))
        << viewer.view()->url().toString();
    const QString where = QDir::toNativeSeparators(QDir(kProgramFolder).filePath(QStringLiteral("nothere.chm")));
    // The second template gives "No hay nothere.chm (<native path>).", with the path from the
    // resolver.
    EXPECT_EQ(pageText().trimmed(), QStringLiteral("No hay nothere.chm (%1).").arg(where));
    EXPECT_EQ(viewer.contentsTree()->topLevelItemCount(), 0);
    // A name that is no bare .chm name shows as text, never as markup.
    const QString name = QStringLiteral("<b>x</b>.chm");
    // Both slots of the template hold the raw name here. The page text equals it literally, so the
    // tags were not interpreted.
    viewer.showContents(name);
    EXPECT_TRUE(waitFor([&] { return pageText().trimmed() == QStringLiteral("No hay %1 (%1).").arg(name); }))
        << pageText();
}

TEST_F(HelpViewerTest, HelpRequestsOpenTheFileTheSettingsName)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const Settings settings(folder.filePath(QStringLiteral("settings.ini")));
    // Program help resolves to this file, while reference requests resolve to css-reference.chm
    // regardless of it.
    settings.setValue(setting::helpFile, QStringLiteral("help_en.chm"));
    DialogQuestions questions(nullptr, {});
    QList<std::pair<HelpKind, QString>> requests;
    // Each request is recorded, then forwarded to the viewer with the file helpFileName picks for
    // its kind.
    questions.setHelpOpener([&](HelpKind kind, const QString &topic) {
        requests.append({kind, topic});
        viewer.showTopic(helpFileName(settings, kind), topic);
    });

    // help() arrives as a HelpKind::Program request, reference() as a HelpKind::Reference one.
    questions.help(QStringLiteral("/editores.htm#color"));
    EXPECT_TRUE(waitFor([&] {
        return viewer.view()->url() == QUrl(QStringLiteral("velmora-help://help_en.chm/editores.htm#color"));
    })) << viewer.view()->url().toString();
    questions.reference(QStringLiteral("/visudet.html#propdef-Height"));
    EXPECT_TRUE(waitFor([&] {
        return viewer.view()->url() ==
               QUrl(QStringLiteral("velmora-help://css-reference.chm/visudet.html#propdef-Height"));
    })) << viewer.view()->url().toString();
    const QList<std::pair<HelpKind, QString>> expected = {
        {HelpKind::Program, QStringLiteral("/editores.htm#color")},
        {HelpKind::Reference, QStringLiteral("/visudet.html#propdef-Height")},
    };
    // The requests are compared in the order the calls were made.
    EXPECT_EQ(requests, expected);
    // The viewer reports the file of the last request it showed.
    EXPECT_EQ(viewer.shownFile(), QStringLiteral("css-reference.chm"));
}

} // namespace
