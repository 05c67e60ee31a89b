// The main window's help requests reaching the help window, in a real
// browser view, on the help files built beside the editor (copied into the
// scratch program folder): F1 by control, the Help menu, the grid's
// "Ayuda sobre", the help file named by the settings at each request, and a
// help window that stays usable while a modal dialog waits.

#include "tests/mainwindow/editorharness.h"

#include "helpviewer/helpviewer.h"
#include "tests/support/eventwait.h"

#include <gtest/gtest.h>

#include <QTreeWidget>
#include <QWebEngineView>

using namespace velmora;
using namespace velmora::editortest;

namespace {

const QString kBuiltProgramFolder = QStringLiteral(VELMORA_PROGRAM_DIR);

QUrl helpUrl(const char *address) { return QUrl(QString::fromLatin1(address)); }

class HelpWindow : public EditorWindowTest {
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        for (const char *file : {"velmora.chm", "help_en.chm", "css-reference.chm"}) {
            const QString name = QString::fromLatin1(file);
            ASSERT_TRUE(QFile::copy(QDir(kBuiltProgramFolder).filePath(name), m_programFolder + name)) << file;
        }
        startWithFile(document(QStringLiteral("site.css"), kThreeRules));
        m_questions->forwardHelp([this](HelpKind kind, const QString &topic) { m_window->openHelp(kind, topic); });
    }

    // Waits until the help window shows `expected`.
    ::testing::AssertionResult shows(const QUrl &expected)
    {
        HelpViewer *viewer = m_window->helpViewer();
        if (!viewer)
            return ::testing::AssertionFailure() << "no help window";
        if (!waitFor([&] { return viewer->isVisible() && viewer->view()->url() == expected; }))
            return ::testing::AssertionFailure() << "shows " << viewer->view()->url().toString().toStdString();
        return ::testing::AssertionSuccess();
    }

    void pressF1In(QWidget *control)
    {
        ASSERT_NE(control, nullptr);
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        control->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == control; }));
        QTest::keyClick(control, Qt::Key_F1);
    }
};

TEST_F(HelpWindow, F1ShowsTheControlsTopicInTheHelpFileTheSettingsName)
{
    ASSERT_NO_FATAL_FAILURE(pressF1In(part<QWidget>("VirtualDrawTree1")));
    ASSERT_TRUE(shows(helpUrl("velmora-help://velmora.chm/area_selectores.htm")));
    EXPECT_EQ(m_window->helpViewer()->objectName(), QStringLiteral("frmHelp"));
    ASSERT_NO_FATAL_FAILURE(pressF1In(part<QWidget>("vst")));
    EXPECT_TRUE(shows(helpUrl("velmora-help://velmora.chm/area_propiedades.htm")));
    // Another help file named: the next F1 opens that one, the same window.
    QPointer<HelpViewer> viewer = m_window->helpViewer();
    store().setValue(setting::helpFile, QStringLiteral("help_en.chm"));
    part<QTabWidget>("GSPages2")->setCurrentWidget(memo());
    ASSERT_NO_FATAL_FAILURE(pressF1In(memo()));
    EXPECT_TRUE(shows(helpUrl("velmora-help://help_en.chm/area_prev.htm")));
    EXPECT_EQ(m_window->helpViewer(), viewer.data());
    EXPECT_EQ(viewer->shownFile(), QStringLiteral("help_en.chm"));
}

TEST_F(HelpWindow, TheMenuAndTheGridOpenTheContentsAndTheReference)
{
    action("tbVelmoraHelp")->trigger();
    EXPECT_TRUE(shows(helpUrl("velmora-help://velmora.chm/index.htm")));
    EXPECT_GT(m_window->helpViewer()->contentsTree()->topLevelItemCount(), 0);
    action("tbReference")->trigger();
    EXPECT_TRUE(shows(helpUrl("velmora-help://css-reference.chm/index.html")));
    EXPECT_EQ(m_window->helpViewer()->shownFile(), QStringLiteral("css-reference.chm"));
    // "Ayuda sobre" a property: its anchor in the reference.
    m_questions->reference(QStringLiteral("/mscss.html#zoom"));
    EXPECT_TRUE(shows(helpUrl("velmora-help://css-reference.chm/mscss.html#zoom")));
}

TEST_F(HelpWindow, AMissingHelpFileIsNamedInTheLanguagesWords)
{
    store().setValue(setting::helpFile, QStringLiteral("ayuda-perdida.chm"));
    action("tbVelmoraHelp")->trigger();
    ASSERT_TRUE(shows(helpUrl("velmora-help://ayuda-perdida.chm/")));
    QString text;
    ASSERT_TRUE(waitFor([&] {
        bool done = false;
        m_window->helpViewer()->view()->page()->toPlainText([&](const QString &plain) {
            text = plain;
            done = true;
        });
        waitFor([&] { return done; });
        return text.contains(QStringLiteral("ayuda-perdida.chm"));
    })) << text.toStdString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("No se encontró el archivo de ayuda «ayuda-perdida.chm»")))
        << text.toStdString();
}

TEST_F(HelpWindow, HelpAskedFromAModalDialogCanBeUsedWhileTheDialogWaits)
{
    QDialog dialog(m_window.get());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    m_questions->help(QStringLiteral("/wiz_border.htm"));
    ASSERT_TRUE(shows(helpUrl("velmora-help://velmora.chm/wiz_border.htm")));
    HelpViewer *viewer = m_window->helpViewer();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    // A click in its contents goes through the platform's input, which drops
    // clicks on windows a modal dialog blocks.
    QTreeWidget *tree = viewer->contentsTree();
    QTreeWidgetItem *first = tree->topLevelItem(0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(tree->currentItem(), first);
    const QPoint at = tree->viewport()->mapTo(viewer, tree->visualItemRect(first).center());
    QTest::mouseClick(viewer->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(waitFor([&] { return tree->currentItem() == first; }));
    EXPECT_TRUE(shows(helpUrl("velmora-help://velmora.chm/index.htm")));
    // The dialog gone, the next request takes the window back to the editor.
    dialog.hide();
    m_questions->help(QStringLiteral("/area_prev.htm"));
    EXPECT_TRUE(shows(helpUrl("velmora-help://velmora.chm/area_prev.htm")));
    EXPECT_EQ(m_window->helpViewer()->parentWidget(), m_window.get());
}

} // namespace
