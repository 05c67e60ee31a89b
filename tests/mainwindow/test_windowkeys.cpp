// Help from the main window and its keyboard: F1 by the focused control
// (the topic table, controls made of inner widgets, controls without a
// topic), the browser view's own F1, the Help menu, and the document keys
// next to the text boxes' own Ctrl+A.

#include "tests/mainwindow/editorharness.h"

#include "mainwindow/windowkeys.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

using namespace velmora;
using namespace velmora::editortest;

namespace {

TEST(ContextHelpTopics, ByComponentName)
{
    const std::pair<const char *, const char *> cases[] = {
        {"VirtualDrawTree1", "/area_selectores.htm"},
        {"vst", "/area_propiedades.htm"},
        {"btnApply", "/area_prev.htm"},
        {"EmbeddedWB1", "/area_prev.htm"},
        {"cbMSIE", "/area_prev.htm"},
        {"cbMozilla", "/area_prev.htm"},
        {"MozillaBrowser1", "/area_prev.htm"},
        {"lbitms", "/area_prev.htm"},
        {"SynMemo1", "/area_prev.htm"},
        {"SourceCss", "/edit_source.htm"},
        // Controls without a topic: F1 does nothing there.
        {"fltVT", ""},
        {"TBXEditItem1", ""},
        {"mainPages", ""},
        {"", ""},
        {"vst2", ""},
        {"VST", ""},
    };
    for (const auto &[name, topic] : cases)
        EXPECT_EQ(contextHelpTopic(QString::fromLatin1(name)), QString::fromLatin1(topic)) << name;
}

TEST(ContextHelpTopics, AnInnerWidgetAnswersForItsNamedControl)
{
    QWidget window;
    window.setObjectName(QStringLiteral("cssEditor"));
    auto *combo = new QComboBox(&window);
    combo->setObjectName(QStringLiteral("cbMSIE"));
    combo->setEditable(true);
    // The editable drop-down's line edit has no component name of its own.
    EXPECT_EQ(namedControl(combo->lineEdit()), combo);
    auto *holder = new QWidget(&window);
    holder->setObjectName(QStringLiteral("vst"));
    auto *inner = new QWidget(holder);
    inner->setObjectName(QStringLiteral("qt_scrollarea_viewport"));
    auto *innermost = new QWidget(inner);
    EXPECT_EQ(namedControl(innermost), holder);
    // A named control answers for itself, even inside another one.
    auto *search = new QLineEdit(holder);
    search->setObjectName(QStringLiteral("fltVT"));
    EXPECT_EQ(namedControl(search), search);
    EXPECT_EQ(namedControl(nullptr), nullptr);
    // The search never climbs out of its window.
    auto *dialog = new QWidget(holder, Qt::Window);
    auto *unnamed = new QWidget(dialog);
    EXPECT_NE(namedControl(unnamed), holder);
}

class WindowHelp : public EditorWindowTest {
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        startWithFile(document(QStringLiteral("site.css"), kThreeRules));
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }

    // Gives the control the focus, as a click would, and presses F1 there.
    void pressF1In(QWidget *control)
    {
        ASSERT_NE(control, nullptr);
        control->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == control; }, kGenerousWaitMs))
            << control->objectName().toStdString();
        QTest::keyClick(control, Qt::Key_F1);
    }

    QTabWidget *previewPages() const { return part<QTabWidget>("GSPages2"); }
};

TEST_F(WindowHelp, F1OpensTheTopicOfTheFocusedControl)
{
    const struct {
        const char *control;
        int previewTab; // the preview page's tab that shows it, or -1
        const char *topic;
    } cases[] = {
        {"VirtualDrawTree1", -1, "/area_selectores.htm"},
        {"vst", -1, "/area_propiedades.htm"},
        {"btnApply", 0, "/area_prev.htm"},
        {"cbMSIE", 0, "/area_prev.htm"},
        {"cbMozilla", 0, "/area_prev.htm"},
        {"lbitms", 1, "/area_prev.htm"},
        {"SynMemo1", 2, "/area_prev.htm"},
        {"fltVT", -1, nullptr},
        {"TBXEditItem1", -1, nullptr},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.control);
        if (row.previewTab >= 0)
            previewPages()->setCurrentIndex(row.previewTab);
        const qsizetype before = m_questions->helpTopics().size();
        ASSERT_NO_FATAL_FAILURE(pressF1In(part<QWidget>(row.control)));
        if (!row.topic) {
            EXPECT_EQ(m_questions->helpTopics().size(), before) << m_questions->helpTopics().join(u' ');
            continue;
        }
        ASSERT_EQ(m_questions->helpTopics().size(), before + 1);
        EXPECT_EQ(m_questions->helpTopics().last(), QString::fromLatin1(row.topic));
    }
    // The source page, once it shows.
    action("tbAutoSource")->trigger();
    ASSERT_TRUE(m_window->sourceMode());
    ASSERT_NO_FATAL_FAILURE(pressF1In(sourcePage()));
    EXPECT_EQ(m_questions->helpTopics().last(), QStringLiteral("/edit_source.htm"));
    // Other keys ask for nothing; one F1 asks once.
    const qsizetype asked = m_questions->helpTopics().size();
    QTest::keyClick(sourcePage(), Qt::Key_F2);
    QTest::keyClick(sourcePage(), Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(m_questions->helpTopics().size(), asked);
    EXPECT_TRUE(m_questions->referenceAnchors().isEmpty());
}

TEST_F(WindowHelp, F1OnTheTreeAsksOnceWhateverRowIsSelected)
{
    auto *tree = part<QAbstractItemView>("VirtualDrawTree1");
    ASSERT_NO_FATAL_FAILURE(pressF1In(tree));
    // A group header selected: still the tree's topic.
    tree->selectionModel()->setCurrentIndex(treeModel()->groupIndex(1), QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(tree, Qt::Key_F1);
    EXPECT_EQ(m_questions->helpTopics(), QStringList({"/area_selectores.htm", "/area_selectores.htm"}));
}

TEST_F(WindowHelp, F1InTheBrowserViewOpensThePreviewTopic)
{
    // The browser view keeps F1 from the window and tells the pane.
    emit m_window->previewPane().browserHelpWanted();
    EXPECT_EQ(m_questions->helpTopics(), QStringList{"/area_prev.htm"});
}

TEST_F(WindowHelp, TheHelpMenuOpensEachFilesContents)
{
    QAction *help = action("tbVelmoraHelp");
    QAction *reference = action("tbReference");
    ASSERT_TRUE(help->isEnabled());
    ASSERT_TRUE(reference->isEnabled());
    // F1 belongs to the focused control, not to the menu entry.
    EXPECT_TRUE(help->shortcuts().isEmpty());
    help->trigger();
    EXPECT_EQ(m_questions->helpTopics(), QStringList{QString()});
    EXPECT_TRUE(m_questions->referenceAnchors().isEmpty());
    reference->trigger();
    EXPECT_EQ(m_questions->referenceAnchors(), QStringList{QString()});
    EXPECT_EQ(m_questions->helpTopics().size(), 1);
}

TEST_F(WindowHelp, CtrlASelectsAllInTextControlsAndOpensElsewhere)
{
    // In a text control Ctrl+A keeps its own meaning, read-only ones too.
    const auto selectsAll = [&](QsciScintilla *editor) {
        editor->setFocus();
        ASSERT_TRUE(editor->hasFocus()) << editor->objectName().toStdString();
        editor->setCursorPosition(0, 0);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        EXPECT_FALSE(editor->text().isEmpty()) << editor->objectName().toStdString();
        EXPECT_EQ(editor->selectedText(), editor->text()) << editor->objectName().toStdString();
    };
    previewPages()->setCurrentIndex(1);
    selectsAll(memo());
    memo()->setReadOnly(true); // as before a rule is loaded
    selectsAll(memo());
    previewPages()->setCurrentIndex(2);
    auto *hostSource = part<QsciScintilla>("SynMemo1");
    hostSource->setReadOnly(true);
    hostSource->setText(QStringLiteral("<p>page</p>"));
    selectsAll(hostSource);
    auto *search = part<QLineEdit>("fltVT");
    search->setFocus();
    ASSERT_TRUE(search->hasFocus());
    QTest::keyClicks(search, QStringLiteral("nav"));
    search->setCursorPosition(0);
    QTest::keyClick(search, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(search->selectedText(), QStringLiteral("nav"));
    // Elsewhere it opens a stylesheet, and Ctrl+O does everywhere.
    auto *tree = part<QWidget>("VirtualDrawTree1");
    tree->setFocus();
    ASSERT_TRUE(tree->hasFocus());
    m_questions->chooseToOpen(QString());
    QTest::keyClick(tree, Qt::Key_A, Qt::ControlModifier);
    search->setFocus();
    m_questions->chooseToOpen(QString());
    QTest::keyClick(search, Qt::Key_O, Qt::ControlModifier);
    // The source page, once it shows.
    action("tbAutoSource")->trigger();
    selectsAll(sourcePage());
}

} // namespace
