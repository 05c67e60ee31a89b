#pragma once
// What the main window tests share: a window started on a scratch program
// folder (holding the Spanish language file), scratch settings and a
// documents folder, with every question answered by ScriptedQuestions and
// every dialog of the window run by a queued script; and readers and
// user-like actions on its parts. Runs on the offscreen platform.

#include "tests/support/scriptedquestions.h"
#include "tests/support/unsavablefile.h"

#include "artwork/icons.h"
#include "document/documents.h"
#include "mainwindow/panesizes.h"
#include "mainwindow/previewpane.h"
#include "mainwindow/tcsseditor.h"
#include "preview/previewengine.h"
#include "selectortree/selectortreemodel.h"
#include "session/editingsession.h"

#include "services/settings.h"

#include "core/cssparse.h"
#include "core/writer.h"

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <QDialog>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace velmora::editortest {

inline constexpr int kGenerousWaitMs = 10000;

// Three rules, one per group; the first tag rule is what start-up loads.
inline constexpr const char *kThreeRules = "h1 {\r\n  color: #ff0000;\r\n}\r\n.nav a {\r\n  font-weight: bold;\r\n}\r\n"
                                           "#top {\r\n  padding: 2px;\r\n}\r\n";
inline constexpr const char *kOtherRules = "p {\r\n  margin-left: 4px;\r\n}\r\n";

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The rule names of one group of the tree, in order.
inline QStringList treeNames(const SelectorTreeModel *model, int group)
{
    QStringList names;
    const QModelIndex parent = model->groupIndex(group);
    for (int row = 0; row < model->rowCount(parent); ++row)
        names << model->index(row, 0, parent).data().toString().trimmed();
    return names;
}

// A left-button drag of the splitter's handle by `delta` pixels, as the
// user's mouse does it.
inline void dragHandle(QSplitter *splitter, int delta)
{
    QSplitterHandle *handle = splitter->handle(1);
    ASSERT_NE(handle, nullptr);
    const QPoint start = handle->rect().center();
    const QPoint end = start + (splitter->orientation() == Qt::Horizontal ? QPoint(delta, 0) : QPoint(0, delta));
    const auto send = [handle](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), QPointF(handle->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(handle, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
}

// The text editors report typing once the key's event is over, as the
// event loop would deliver it.
inline void typingDone() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

// Types at the end of a text editor, as the user's keyboard does it.
inline void typeAtEnd(QsciScintilla *editor, const QString &text)
{
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    typingDone();
}

class EditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_programFolder = m_dir.filePath(QStringLiteral("program")) + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(m_programFolder + QStringLiteral("lang")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_SOURCE_DIR "/lang/spanish.lng"),
                                m_programFolder + QStringLiteral("lang/spanish.lng")));
        m_settingsFile = m_dir.filePath(QStringLiteral("settings.ini"));
        m_documentFolder = m_dir.filePath(QStringLiteral("documents"));
        ASSERT_TRUE(QDir().mkpath(m_documentFolder));
    }

    void TearDown() override
    {
        m_window.reset();
        EXPECT_TRUE(m_dialogs.empty()) << m_dialogs.size() << " dialog answers never used";
    }

    // The next dialog the window runs is answered by `answer` (which gets the
    // dialog, shown, and returns its result). A dialog nobody queued an
    // answer for fails the test and is cancelled.
    void answerDialog(std::function<int(QDialog &)> answer) { m_dialogs.push_back(std::move(answer)); }

    // Creates the window with `argument` on its command line.
    TcssEditor &construct(const QString &argument = QString())
    {
        auto questions = std::make_unique<ScriptedQuestions>();
        m_questions = questions.get();
        // Questions the window asks while it starts.
        if (m_startupAnswers)
            std::exchange(m_startupAnswers, {})(*m_questions);
        EditorEnvironment environment;
        environment.settingsFile = m_settingsFile;
        environment.programFolder = m_programFolder;
        environment.argument = argument;
        environment.language = m_language;
        environment.questions = std::move(questions);
        environment.splash = false;
        environment.browser = false;
        environment.runDialog = [this](QDialog &dialog) {
            if (m_dialogs.empty()) {
                ADD_FAILURE() << "unexpected dialog " << dialog.metaObject()->className();
                return int(QDialog::Rejected);
            }
            const std::function<int(QDialog &)> answer = std::move(m_dialogs.front());
            m_dialogs.pop_front();
            dialog.show();
            const int result = answer(dialog);
            dialog.hide();
            return result;
        };
        m_window = std::make_unique<TcssEditor>(std::move(environment));
        return *m_window;
    }

    // Creates the window, shows it and waits for it to be on screen.
    TcssEditor &start(const QString &argument = QString())
    {
        construct(argument);
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return *m_window;
    }

    // The next window starts with settings of its own, nothing stored yet.
    void freshSettings() { m_settingsFile = m_dir.filePath(QStringLiteral("settings%1.ini").arg(++m_settingsFiles)); }

    // Starts with a stylesheet file and waits for its first rule to load.
    TcssEditor &startWithFile(const QString &fileName)
    {
        TcssEditor &window = start(fileName);
        waitForLoadedRule();
        return window;
    }

    void waitForLoadedRule()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_window->session().loadedRule() != nullptr; }, kGenerousWaitMs))
            << "no rule was loaded";
    }

    // The preview shows what was asked of it last (it waits for the end of
    // the event, or for a pause in typing).
    QByteArray previewPage()
    {
        m_window->previewPane().rebuildNow();
        return fileBytes(QDir(m_documentFolder).filePath(QStringLiteral("~tmp.htm")));
    }

    QString document(const QString &name, const char *text) { return document(name, QByteArray(text)); }
    QString document(const QString &name, const QByteArray &bytes)
    {
        const QString path = QDir(m_documentFolder).filePath(name);
        writeBytes(path, bytes);
        return path;
    }

    Settings store() const { return Settings(m_settingsFile); }
    QString stored(const char *name) const { return store().read(QString::fromLatin1(name)); }
    void storeBefore(const char *name, const QString &value) const { store().write(QString::fromLatin1(name), value); }

    template <class T>
    T *part(const char *name) const
    {
        T *found = m_window->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            ADD_FAILURE() << "no " << name;
        return found;
    }

    // An action by its component name, the way the language file and help
    // address it.
    QAction *action(const char *name) const
    {
        QAction *found = m_window->findChild<QAction *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QToolBar *toolbar(const char *name) const { return part<QToolBar>(name); }
    QSplitter *previewSplitter() const { return part<QSplitter>("dfsSplitter2"); }
    QsciScintilla *memo() const { return part<QsciScintilla>("lbitms"); }
    QsciScintilla *sourcePage() const { return part<QsciScintilla>("SourceCss"); }
    QStackedWidget *mainPages() const { return part<QStackedWidget>("mainPages"); }
    SelectorTreeModel *treeModel() const
    {
        auto *tree = part<QAbstractItemView>("VirtualDrawTree1");
        return tree ? qobject_cast<SelectorTreeModel *>(tree->model()) : nullptr;
    }
    QMenu *recentMenu() const { return part<QMenu>("tbRecent"); }
    QString title() const { return m_window->windowTitle(); }
    bool modified() const { return m_window->documents().isModified(); }

    // The Definition of the first rule of a group.
    std::string firstDefinition(int group) const
    {
        const auto &children = m_window->documents().sheet().group(group).Children;
        return children.empty() ? std::string("<none>") : children.front()->Definition;
    }

    // Makes the open document modified the way a user does: by typing a
    // declaration into the memo of the loaded rule.
    void editMemo(const QString &text = QStringLiteral("background-color: #0000ff;"))
    {
        ASSERT_NE(m_window->session().loadedRule(), nullptr);
        typeAtEnd(memo(), text);
        ASSERT_TRUE(modified());
    }

    void dropFiles(const QStringList &files)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &file : files)
            urls << QUrl::fromLocalFile(file);
        data.setUrls(urls);
        // The file manager offers a move first: the editor takes a copy, and
        // only of what it opens.
        const QPoint at = m_window->rect().center();
        const Qt::DropActions offered = Qt::MoveAction | Qt::CopyAction;
        const bool opens = acceptsDrop(files);
        QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_window.get(), &enter);
        EXPECT_EQ(enter.isAccepted(), opens);
        QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_window.get(), &move);
        EXPECT_EQ(move.isAccepted(), opens);
        QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_window.get(), &drop);
        EXPECT_EQ(drop.isAccepted(), opens);
        if (opens) {
            EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
            EXPECT_EQ(move.dropAction(), Qt::CopyAction);
            EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
        }
    }

    QTemporaryDir m_dir;
    QString m_programFolder;
    QString m_settingsFile;
    int m_settingsFiles = 0;
    QString m_documentFolder;
    ScriptedQuestions *m_questions = nullptr;                  // owned by the window
    std::function<void(ScriptedQuestions &)> m_startupAnswers; // scripts the next window's start
    QString m_language;                                        // the next window's language from its command line
    std::deque<std::function<int(QDialog &)>> m_dialogs;
    std::unique_ptr<TcssEditor> m_window;
};

} // namespace velmora::editortest
