// Times the editor's main window as a user drives it, through the real
// window: opening a stylesheet, selecting rules, going to the source page
// and back, and keystrokes in the source page (a normal line, a 45 KB line,
// a 150 KB line, the middle of the 21 MB sheet), in the declarations text
// with a host page loaded, and in "Fuente HTML" on a one-line host page.
//
// Every action is timed from its start to an idle event loop: the posted
// events (repaints included) delivered and what is pending processed once.
// Timers the window starts on purpose (the caret check, the deferred rule
// load, the preview's pause) are timed as actions of their own.
//
//   velmora-bench-window [--browser on|off] [--cache DIR] [--filter TEXT]
//   velmora-bench-window --startup FILE [--browser on|off]
//
// --startup starts the window on FILE as the program does and prints when
// the first paint of the window and the first paint of a filled selector
// tree happened; with VELMORA_BENCH_T0_NS (the wall clock at the process's
// start, in nanoseconds, as `date +%s%N` gives it) the times count from
// there, else from main(). tools/bench-window.sh runs both.

#include "document/documents.h"
#include "mainwindow/previewpane.h"
#include "mainwindow/tcsseditor.h"
#include "selectortree/selectortreemodel.h"
#include "session/editingsession.h"

#include "services/questions.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace velmora;

namespace {

// Answers every question as a user who keeps nothing would: changes are
// discarded, nothing saved, the host page the benchmark names; errors are
// printed.
class BenchQuestions : public Questions {
public:
    QString hostPage;

    int ask(const QString &messageName, int, int, int, int) override
    {
        return messageName == QLatin1String("DiscartChanges") ? kResultYes : kResultNo;
    }
    QString openFileName(const QString &) override { return {}; }
    QString saveFileName(const QString &) override { return {}; }
    QString htmlPageFileName(const QString &) override { return hostPage; }
    void error(const QString &messageName, const QString &detail) override
    {
        std::fprintf(stderr, "error: %s: %s\n", qPrintable(messageName), qPrintable(detail));
    }
    void fileError(const QString &messageName, const QString &file, const QString &reason) override
    {
        std::fprintf(stderr, "error: %s: %s: %s\n", qPrintable(messageName), qPrintable(file), qPrintable(reason));
    }
    QString pictureFileName(const QString &) override { return QString(); }
    void help(const QString &) override {}
    void reference(const QString &) override {}
};

double nowMs(const QElapsedTimer &clock) { return double(clock.nsecsElapsed()) / 1e6; }

// Delivers what the action posted (repaints included) and processes what is
// pending once.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

double timed(const std::function<void()> &action)
{
    QElapsedTimer clock;
    clock.start();
    action();
    settle();
    return nowMs(clock);
}

struct Row {
    std::string name;
    std::vector<double> ms;
};

std::vector<Row> g_rows;
QString g_filter;

bool wanted(const char *name) { return g_filter.isEmpty() || QString::fromUtf8(name).contains(g_filter); }

void report(const std::string &name, std::vector<double> ms)
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    std::printf("%-46s %9.2f %9.2f %5zu\n", name.c_str(), median, ms.back(), ms.size());
    std::fflush(stdout);
    g_rows.push_back({name, ms});
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A stylesheet with one block kept as written on a single line of about
// `lineBytes` bytes (as a minified sheet's @media block is), between two
// ordinary rules.
QByteArray longLineSheet(int lineBytes)
{
    QByteArray line = "@media screen{";
    for (int i = 0; line.size() < lineBytes; ++i)
        line += ".c" + QByteArray::number(i) + "{color:#123456;margin:0 auto;padding:2px 4px}";
    line += "}";
    return "body {\r\n  margin: 0;\r\n}\r\n" + line + "\r\n.after {\r\n  color: red;\r\n}\r\n";
}

// A host page on one line of about `lineBytes` bytes.
QByteArray oneLinePage(int lineBytes)
{
    QByteArray page = "<html><head><title>page</title></head><body>";
    for (int i = 0; page.size() < lineBytes; ++i)
        page += "<p class=\"c" + QByteArray::number(i % 50) + "\">paragraph " + QByteArray::number(i) + "</p>";
    return page + "</body></html>";
}

class Harness {
public:
    Harness(bool browser, const QString &cache)
        : m_cache(cache)
    {
        const QString program = m_scratch.filePath(QStringLiteral("program"));
        QDir().mkpath(program + QStringLiteral("/lang"));
        QFile::copy(QStringLiteral(VELMORA_SOURCE_DIR "/lang/spanish.lng"),
                    program + QStringLiteral("/lang/spanish.lng"));
        auto questions = std::make_unique<BenchQuestions>();
        m_questions = questions.get();
        EditorEnvironment environment{m_scratch.filePath(QStringLiteral("settings.ini")),
                                      program,
                                      QString(),
                                      std::move(questions),
                                      false,
                                      browser,
                                      {}};
        m_window = std::make_unique<TcssEditor>(std::move(environment));
        m_window->resize(1000, 700);
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            std::fprintf(stderr, "the window was not shown\n");
        settle();
        m_source = m_window->findChild<QsciScintilla *>(QStringLiteral("SourceCss"));
        m_memo = m_window->findChild<QsciScintilla *>(QStringLiteral("lbitms"));
        m_hostSource = m_window->findChild<QsciScintilla *>(QStringLiteral("SynMemo1"));
        m_tree = m_window->findChild<QTreeView *>(QStringLiteral("VirtualDrawTree1"));
    }

    // A copy of a stylesheet in the scratch folder (the preview writes there).
    QString sheet(const QString &name, const QByteArray &bytes = {})
    {
        const QString path = m_scratch.filePath(name);
        writeBytes(path, bytes.isEmpty() ? readBytes(m_cache + u'/' + name) : bytes);
        return path;
    }

    double open(const QString &path)
    {
        return timed([&] {
            m_window->documents().openFile(path);
            settle();
            m_window->loadTimer()->stop();
            m_window->loadSelectedRule();
        });
    }

    void setSourceMode(bool source)
    {
        if (m_window->sourceMode() != source)
            m_window->actions()[Action::EditSource]->trigger();
    }

    double switchTo(bool source)
    {
        return timed([&] { setSourceMode(source); });
    }

    // The rules of the document's groups in order.
    std::vector<TSelectorData *> rules() const
    {
        std::vector<TSelectorData *> all;
        Stylesheet &sheet = m_window->documents().sheet();
        for (int group = 0; group < 3; ++group)
            for (const auto &child : sheet.group(group).Children)
                all.push_back(child.get());
        return all;
    }

    double select(TSelectorData *rule)
    {
        auto *model = m_tree->model();
        const QModelIndex index = static_cast<SelectorTreeModel *>(model)->indexOf(rule);
        return timed([&] {
            m_tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
            m_window->loadSelectedRule();
        });
    }

    std::vector<double> selections(int count)
    {
        const std::vector<TSelectorData *> all = rules();
        std::vector<double> ms;
        if (all.empty())
            return ms;
        const size_t middle = all.size() / 2;
        for (int i = 0; i < count && middle + size_t(i) < all.size(); ++i)
            ms.push_back(select(all[middle + size_t(i)]));
        return ms;
    }

    // Keys typed at the caret of `editor` (a letter, then a backspace, so the
    // text stays the same size); `caretCheck` receives the time of the
    // source page's caret check after each key when it is asked for.
    std::vector<double> keys(QsciScintilla *editor, int count, std::vector<double> *caretCheck = nullptr)
    {
        editor->setFocus();
        std::vector<double> ms;
        for (int i = 0; i < count; ++i) {
            const Qt::Key key = i % 2 == 0 ? Qt::Key_X : Qt::Key_Backspace;
            ms.push_back(timed([&] { QTest::keyClick(editor, key); }));
            if (editor == m_source) {
                QTimer *timer = m_window->caretCheckTimer();
                const bool pending = timer && timer->isActive();
                if (timer)
                    timer->stop();
                if (pending && caretCheck)
                    caretCheck->push_back(timed([&] { QMetaObject::invokeMethod(timer, "timeout"); }));
            }
        }
        return ms;
    }

    // Puts the source page's caret at the start of the line holding byte
    // `position`, then `column` bytes into it.
    void sourceCaret(long position, long column = 0)
    {
        const long line = m_source->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, position);
        const long start = m_source->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
        m_source->SendScintilla(QsciScintilla::SCI_GOTOPOS, start + column);
    }

    long sourceLength() const { return m_source->SendScintilla(QsciScintilla::SCI_GETLENGTH); }

    // Loads `page` as the host page through the sample menu's "HTML File".
    void loadHostPage(const QString &page)
    {
        m_questions->hostPage = page;
        if (auto *item = m_window->findChild<QAction *>(QStringLiteral("btnHTML")))
            item->trigger();
        settle();
    }

    TcssEditor &window() { return *m_window; }
    QsciScintilla *source() const { return m_source; }
    QsciScintilla *memo() const { return m_memo; }
    QsciScintilla *hostSource() const { return m_hostSource; }
    QString scratch(const QString &name) const { return m_scratch.filePath(name); }

private:
    QString m_cache;
    QTemporaryDir m_scratch;
    BenchQuestions *m_questions = nullptr;
    std::unique_ptr<TcssEditor> m_window;
    QsciScintilla *m_source = nullptr;
    QsciScintilla *m_memo = nullptr;
    QsciScintilla *m_hostSource = nullptr;
    QTreeView *m_tree = nullptr;
};

std::vector<double> repeat(int count, const std::function<double()> &action)
{
    std::vector<double> ms;
    for (int i = 0; i < count; ++i)
        ms.push_back(action());
    return ms;
}

void runCases(Harness &h, const QString &tag)
{
    const std::string suffix = " [" + tag.toStdString() + "]";
    const auto name = [&](const char *what) { return std::string(what) + suffix; };

    for (const char *file : {"bootstrap.css", "all.css"}) {
        const QString path = h.sheet(QString::fromLatin1(file));
        const std::string which = file;
        if (wanted(("open " + which).c_str()))
            report(name(("open to first rule " + which).c_str()), repeat(3, [&] { return h.open(path); }));
        else
            h.open(path);
        if (wanted(("select " + which).c_str()))
            report(name(("rule selection " + which).c_str()), h.selections(20));
        if (wanted(("source " + which).c_str())) {
            std::vector<double> to, back;
            for (int i = 0; i < 3; ++i) {
                to.push_back(h.switchTo(true));
                back.push_back(h.switchTo(false));
            }
            report(name(("to source page " + which).c_str()), to);
            report(name(("back to visual page " + which).c_str()), back);
        }
        if (wanted(("keys source " + which).c_str())) {
            h.setSourceMode(true);
            settle();
            h.sourceCaret(h.sourceLength() / 2);
            std::vector<double> caret;
            report(name(("key in source page, middle of " + which).c_str()), h.keys(h.source(), 20, &caret));
            report(name(("caret check, middle of " + which).c_str()), caret);
            h.setSourceMode(false);
            settle();
        }
        if (wanted(("keys memo " + which).c_str())) {
            const QString page = h.scratch(QStringLiteral("page.htm"));
            writeBytes(page, "<html><head><link rel=\"stylesheet\" href=\"" + QByteArray(file) +
                                 "\"></head><body><h1 class=\"nav\">Title</h1><p>Text</p></body></html>");
            h.loadHostPage(page);
            h.open(h.sheet(QString::fromLatin1(file)));
            const std::vector<TSelectorData *> all = h.rules();
            if (!all.empty())
                h.select(all[all.size() / 2]);
            report(name(("rule selection, host page, " + which).c_str()), h.selections(10));
            h.memo()->SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
            report(name(("key in declarations, host page, " + which).c_str()), h.keys(h.memo(), 20));
            // What the preview costs when it does rebuild, after a key: the
            // whole sheet built and written for the host page.
            report(name(("preview rebuild after a key, host page, " + which).c_str()), repeat(3, [&] {
                       h.keys(h.memo(), 1);
                       return timed([&] { h.window().previewPane().rebuildNow(); });
                   }));
            if (auto *item = h.window().findChild<QAction *>(QStringLiteral("btnButton")))
                item->trigger();
            settle();
        }
    }

    for (int lineBytes : {45000, 150000}) {
        const std::string kb = std::to_string(lineBytes / 1000) + " KB line";
        if (!wanted(("keys " + kb).c_str()))
            continue;
        h.setSourceMode(false);
        h.open(h.sheet(QStringLiteral("long.css"), longLineSheet(lineBytes)));
        h.setSourceMode(true);
        settle();
        const long position = h.source()->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, 3);
        h.sourceCaret(position, lineBytes / 2);
        std::vector<double> caret;
        report(name(("key in source page, " + kb).c_str()), h.keys(h.source(), 20, &caret));
        report(name(("caret check, " + kb).c_str()), caret);
        h.setSourceMode(false);
        settle();
    }

    if (wanted("keys host page")) {
        const QString page = h.scratch(QStringLiteral("oneline.htm"));
        writeBytes(page, oneLinePage(150000));
        h.open(h.sheet(QStringLiteral("bootstrap.css")));
        h.loadHostPage(page);
        h.window().findChild<QTabWidget *>(QStringLiteral("GSPages2"))->setCurrentIndex(2);
        settle();
        h.hostSource()->SendScintilla(QsciScintilla::SCI_GOTOPOS, 75000);
        report(name("key in Fuente HTML, 150 KB line"), h.keys(h.hostSource(), 20));
    }
}

// --startup: the window as the program starts it, on `file`.
int startup(const QString &file, bool browser, qint64 startNs)
{
    QTemporaryDir scratch;
    const QString program = scratch.filePath(QStringLiteral("program"));
    QDir().mkpath(program + QStringLiteral("/lang"));
    QFile::copy(QStringLiteral(VELMORA_SOURCE_DIR "/lang/spanish.lng"), program + QStringLiteral("/lang/spanish.lng"));

    const auto sinceStart = [startNs] {
        const qint64 now =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        return double(now - startNs) / 1e6;
    };
    double firstPaint = -1, treePainted = -1;
    TcssEditor *window = nullptr;
    QTreeView *tree = nullptr;

    struct PaintWatch : QObject {
        std::function<void(QObject *)> onPaint;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                onPaint(watched);
            return false;
        }
    } watch;
    watch.onPaint = [&](QObject *watched) {
        if (firstPaint < 0 && window && watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == window)
            firstPaint = sinceStart();
        if (treePainted < 0 && tree && watched == tree->viewport() && tree->model() && tree->model()->rowCount() > 0 &&
            tree->model()->rowCount(tree->model()->index(0, 0)) > 0) {
            treePainted = sinceStart();
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
    };
    qApp->installEventFilter(&watch);

    EditorEnvironment environment{
        scratch.filePath(QStringLiteral("settings.ini")), program, file, nullptr, true, browser, {}};
    TcssEditor editor(std::move(environment));
    window = &editor;
    tree = editor.findChild<QTreeView *>(QStringLiteral("VirtualDrawTree1"));
    editor.show();
    QTimer::singleShot(10000, qApp, &QCoreApplication::quit);
    QApplication::exec();
    qApp->removeEventFilter(&watch);
    std::printf("first window paint %9.1f ms\ntree painted       %9.1f ms\n", firstPaint, treePainted);
    return treePainted < 0 ? 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    const auto mainStart =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VelmoraBench"));

    bool browser = true;
    QString cache = qEnvironmentVariable("VELMORA_BENCH_CACHE");
    QString startupFile;
    const QStringList arguments = app.arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const QString value = i + 1 < arguments.size() ? arguments.at(i + 1) : QString();
        if (argument == QLatin1String("--browser")) {
            browser = value != QLatin1String("off");
            ++i;
        } else if (argument == QLatin1String("--cache")) {
            cache = value;
            ++i;
        } else if (argument == QLatin1String("--filter")) {
            g_filter = value;
            ++i;
        } else if (argument == QLatin1String("--startup")) {
            startupFile = value;
            ++i;
        } else {
            std::fprintf(stderr, "usage: velmora-bench-window [--browser on|off] [--cache DIR] [--filter TEXT]\n"
                                 "       velmora-bench-window --startup FILE [--browser on|off]\n");
            return 2;
        }
    }

    if (!startupFile.isEmpty()) {
        const QByteArray t0 = qgetenv("VELMORA_BENCH_T0_NS");
        return startup(startupFile, browser, t0.isEmpty() ? mainStart : t0.toLongLong());
    }
    if (cache.isEmpty()) {
        std::fprintf(stderr, "velmora-bench-window: no stylesheet cache (--cache or VELMORA_BENCH_CACHE)\n");
        return 2;
    }

    const QString tag = browser ? QStringLiteral("browser") : QStringLiteral("no browser");
    std::printf("%-46s %9s %9s %5s\n", "action (ms to an idle event loop)", "median", "max", "n");
    Harness harness(browser, cache);
    runCases(harness, tag);
    return 0;
}
