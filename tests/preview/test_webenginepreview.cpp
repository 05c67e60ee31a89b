// The Qt WebEngine preview engine in a real browser on a real (Xvfb) display:
// loads of local pages and their reports, the navigation filter (the scroll
// messages of the page script are cancelled, other navigations go ahead),
// whole-page snapshots, and what the page may not do to the editor (dialogs,
// console output, a context menu, taking the keyboard, keeping F1).
// Every page is a file in a temporary folder; every wait is for a signal or
// a condition, with a generous bound.

#include "preview/webenginepreview.h"

#include "tests/support/eventwait.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cstdio>
#include <functional>
#include <memory>

using namespace velmora;

namespace {

QString decoded(const QUrl &address) { return QUrl::fromPercentEncoding(address.toEncoded()); }

// Messages Qt writes on behalf of a page (its console goes to the "js"
// logging category unless the page keeps it quiet).
QStringList g_pageMessages;
QtMessageHandler g_previousHandler = nullptr;

void recordPageMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && QByteArray(context.category) == "js")
        g_pageMessages.append(message);
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// A window holding the engine's view in a layout, as the main window does,
// and the folder its pages are written to.
class WebEnginePreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(engine.widget());
        window->resize(400, 300);
    }

    void TearDown() override { window.reset(); }

    void show()
    {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    QUrl page(const QString &name, const QByteArray &html)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(html);
        file.close();
        return QUrl::fromLocalFile(file.fileName());
    }

    // Navigates and waits for the load to complete.
    void load(const QUrl &address)
    {
        QSignalSpy completed(&engine, &PreviewEngine::loadCompleted);
        engine.navigate(address);
        ASSERT_TRUE(waitFor([&] { return !completed.isEmpty(); })) << address.toString().toStdString();
        ASSERT_EQ(completed.first().first().toUrl(), address);
    }

    QVariant evaluate(const QString &script)
    {
        QVariant result;
        bool done = false;
        engine.view()->page()->runJavaScript(script, [&](const QVariant &value) {
            result = value;
            done = true;
        });
        EXPECT_TRUE(waitFor([&] { return done; })) << script.toStdString();
        return result;
    }

    // Waits until the page has drawn `count` animation frames.
    void waitForFrames(int count)
    {
        evaluate(
            "window.testFrames = 0;"
            "requestAnimationFrame(function tick() { if (++window.testFrames < 100) requestAnimationFrame(tick); })");
        EXPECT_TRUE(waitFor([&] { return evaluate("window.testFrames").toInt() >= count; }));
    }

    QImage snapshot(const QSize &size)
    {
        QSignalSpy ready(&engine, &PreviewEngine::snapshotReady);
        engine.requestSnapshot(size);
        EXPECT_TRUE(waitFor([&] { return !ready.isEmpty(); }));
        return ready.isEmpty() ? QImage() : ready.first().first().value<QImage>();
    }

    QTemporaryDir folder;
    WebEnginePreview engine;
    std::unique_ptr<QWidget> window;
};

// A page in one colour (green) that is wider and taller than the window, with
// a red band along its bottom.
const QByteArray kTallPage = "<html><body style=\"margin:0; background:#00ff00\">"
                             "<div style=\"width:1200px; height:1900px\"></div>"
                             "<div style=\"width:1200px; height:100px; background:#ff0000\"></div>"
                             "</body></html>";

bool isGreen(QColor c) { return c.red() < 30 && c.green() > 225 && c.blue() < 30; }
bool isRed(QColor c) { return c.red() > 225 && c.green() < 30 && c.blue() < 30; }

} // namespace

TEST_F(WebEnginePreviewTest, ViewIsNamedAndWhite)
{
    EXPECT_EQ(engine.widget()->objectName(), "EmbeddedWB1");
    EXPECT_EQ(engine.view()->page()->backgroundColor(), QColor(Qt::white));
}

TEST_F(WebEnginePreviewTest, LoadReportsTheAddressAfterTheFilterAllowedIt)
{
    show();
    QList<QUrl> offered;
    engine.setNavigationFilter([&](const QUrl &address) {
        offered.append(address);
        return true;
    });
    const QUrl address = page("sample.htm", "<html><body><p>Sample</p></body></html>");
    load(address);
    EXPECT_EQ(offered, QList<QUrl>{address});
    EXPECT_EQ(engine.view()->url(), address);
}

TEST_F(WebEnginePreviewTest, FailedLoadReportsNothing)
{
    show();
    QSignalSpy completed(&engine, &PreviewEngine::loadCompleted);
    bool finished = false;
    QObject::connect(engine.view()->page(), &QWebEnginePage::loadFinished, [&](bool ok) {
        EXPECT_FALSE(ok);
        finished = true;
    });
    engine.navigate(QUrl::fromLocalFile(folder.filePath("missing.htm")));
    ASSERT_TRUE(waitFor([&] { return finished; }));
    EXPECT_TRUE(completed.isEmpty());
}

TEST_F(WebEnginePreviewTest, ScrollMessageIsOfferedAndCancellingItKeepsThePage)
{
    show();
    QList<QUrl> offered;
    engine.setNavigationFilter([&](const QUrl &address) {
        offered.append(address);
        return !decoded(address).contains("|STOPPOS|");
    });
    QList<QWebEngineLoadingInfo> reports;
    QObject::connect(engine.view()->page(), &QWebEnginePage::loadingChanged,
                     [&](const QWebEngineLoadingInfo &info) { reports.append(info); });
    QSignalSpy completed(&engine, &PreviewEngine::loadCompleted);

    const QUrl address = page("~tmp.htm", "<html><body style=\"background:#00ff00\">"
                                          "<script>setTimeout(function () {"
                                          " self.location = '|STOPPOS|120|40|'; }, 0);</script>"
                                          "</body></html>");
    engine.navigate(address);
    // Chromium reports the cancelled navigation as a load that started and
    // stopped; wait for the end of it.
    ASSERT_TRUE(waitFor([&] {
        for (const QWebEngineLoadingInfo &info : reports)
            if (info.status() == QWebEngineLoadingInfo::LoadStoppedStatus && decoded(info.url()).contains("|STOPPOS|"))
                return true;
        return false;
    }));
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[0], address);
    EXPECT_TRUE(decoded(offered[1]).contains("|STOPPOS|120|40|")) << offered[1].toString().toStdString();
    EXPECT_EQ(offered[1].scheme(), "file");
    EXPECT_EQ(engine.view()->url(), address);
    ASSERT_EQ(completed.size(), 1);
    EXPECT_EQ(completed.first().first().toUrl(), address);

    // The page is still the loaded one: a snapshot does not wait for another
    // load.
    const QImage picture = snapshot(QSize(40, 30));
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(isGreen(picture.pixelColor(20, 15)));
}

TEST_F(WebEnginePreviewTest, AllowedNavigationOfThePageHappens)
{
    show();
    const QUrl second = page("second.htm", "<html><body><p>Second</p></body></html>");
    const QUrl first = page("first.htm", "<html><body><script>setTimeout(function () {"
                                         " location = 'second.htm'; }, 0);</script></body></html>");
    QList<QUrl> offered;
    engine.setNavigationFilter([&](const QUrl &address) {
        offered.append(address);
        return true;
    });
    QList<QUrl> completed;
    QObject::connect(&engine, &PreviewEngine::loadCompleted, [&](const QUrl &address) { completed.append(address); });
    engine.navigate(first);
    ASSERT_TRUE(waitFor([&] { return completed.size() == 2; }));
    EXPECT_EQ(completed, (QList<QUrl>{first, second}));
    EXPECT_EQ(offered, (QList<QUrl>{first, second}));
    EXPECT_EQ(engine.view()->url(), second);
}

TEST_F(WebEnginePreviewTest, CancelledLoadOfThePreviewKeepsTheShownPage)
{
    show();
    const QUrl shown = page("shown.htm", "<html><body>Shown</body></html>");
    const QUrl refused = page("refused.htm", "<html><body>Refused</body></html>");
    load(shown);
    engine.setNavigationFilter([&](const QUrl &address) { return address != refused; });
    QSignalSpy completed(&engine, &PreviewEngine::loadCompleted);
    bool stopped = false;
    QObject::connect(engine.view()->page(), &QWebEnginePage::loadingChanged, [&](const QWebEngineLoadingInfo &info) {
        if (info.url() == refused && info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
            stopped = true;
    });
    engine.navigate(refused);
    ASSERT_TRUE(waitFor([&] { return stopped; }));
    EXPECT_TRUE(completed.isEmpty());
    EXPECT_EQ(engine.view()->url(), shown);
}

TEST_F(WebEnginePreviewTest, SnapshotShowsTheWholePageAtTheRequestedSize)
{
    show();
    const QSize normalSize = engine.widget()->size();
    load(page("tall.htm", kTallPage));
    evaluate("window.scrollTo(30, 500)");

    const QImage picture = snapshot(QSize(120, 200));
    ASSERT_EQ(picture.size(), QSize(120, 200));
    // The page is 1200 by 2000 pixels: the top left is green, the band of
    // the last 100 pixels (10 pixels of the picture) red, however little of
    // it the window shows.
    EXPECT_TRUE(isGreen(picture.pixelColor(2, 2))) << picture.pixelColor(2, 2).name().toStdString();
    EXPECT_TRUE(isGreen(picture.pixelColor(117, 185)));
    EXPECT_TRUE(isRed(picture.pixelColor(2, 197))) << picture.pixelColor(2, 197).name().toStdString();
    EXPECT_TRUE(isRed(picture.pixelColor(117, 197))) << picture.pixelColor(117, 197).name().toStdString();

    // Afterwards the view has its size back and the reader their place.
    EXPECT_EQ(engine.widget()->size(), normalSize);
    EXPECT_TRUE(waitFor([&] { return evaluate("[window.scrollX, window.scrollY]") == QVariantList{30, 500}; }));
    EXPECT_EQ(evaluate("[window.innerWidth, window.innerHeight]"),
              (QVariantList{normalSize.width(), normalSize.height()}));
}

TEST_F(WebEnginePreviewTest, NavigationCancelledDuringASnapshotDoesNotDisturbIt)
{
    show();
    // This page reports every change of its size, as the scroll script
    // reports every change of its place; the snapshot changes both.
    QStringList messages;
    engine.setNavigationFilter([&](const QUrl &address) {
        if (!decoded(address).contains("|STOPPOS|"))
            return true;
        messages.append(decoded(address).section('/', -1));
        return false;
    });
    load(page("~tmp.htm", "<html><body style=\"margin:0; background:#00ff00\">"
                          "<div style=\"width:1200px; height:2000px\"></div>"
                          "<script>onresize = function () {"
                          " self.location = '|STOPPOS|' + innerWidth + '|' + innerHeight + '|'; };</script>"
                          "</body></html>"));
    evaluate("window.scrollTo(0, 700)");
    const QImage picture = snapshot(QSize(60, 100));
    ASSERT_EQ(picture.size(), QSize(60, 100));
    EXPECT_TRUE(isGreen(picture.pixelColor(30, 95)));
    EXPECT_TRUE(messages.contains("|STOPPOS|1200|2000|")) << messages.join(' ').toStdString();
    EXPECT_TRUE(waitFor([&] { return evaluate("window.scrollY").toInt() == 700; }));
}

TEST_F(WebEnginePreviewTest, SnapshotOfAVeryTallPageIsZoomedOutToFit)
{
    show();
    load(page("long.htm", "<html><body style=\"margin:0; background:#00ff00\">"
                          "<div style=\"width:300px; height:11900px\"></div>"
                          "<div style=\"width:300px; height:100px; background:#ff0000\"></div>"
                          "</body></html>"));
    const QImage picture = snapshot(QSize(60, 1200));
    ASSERT_EQ(picture.size(), QSize(60, 1200));
    EXPECT_TRUE(isGreen(picture.pixelColor(30, 2)));
    EXPECT_TRUE(isGreen(picture.pixelColor(30, 1185)));
    EXPECT_TRUE(isRed(picture.pixelColor(30, 1197))) << picture.pixelColor(30, 1197).name().toStdString();
    EXPECT_EQ(engine.view()->zoomFactor(), 1.0);
}

TEST_F(WebEnginePreviewTest, SnapshotRequestedBeforeTheLoadFollowsIt)
{
    show();
    QSignalSpy ready(&engine, &PreviewEngine::snapshotReady);
    engine.requestSnapshot(QSize(10, 10));
    engine.requestSnapshot(QSize(50, 60)); // replaces the first request
    load(page("tall.htm", kTallPage));
    ASSERT_TRUE(waitFor([&] { return !ready.isEmpty(); }));
    ASSERT_EQ(ready.size(), 1);
    const QImage picture = ready.first().first().value<QImage>();
    EXPECT_EQ(picture.size(), QSize(50, 60));
    EXPECT_TRUE(isGreen(picture.pixelColor(25, 20)));
}

TEST_F(WebEnginePreviewTest, SnapshotWaitsPastABlankPage)
{
    show();
    QSignalSpy ready(&engine, &PreviewEngine::snapshotReady);
    load(QUrl("about:blank"));
    engine.requestSnapshot(QSize(40, 40));
    // Time enough for a picture of the blank page, had one been taken.
    waitForFrames(10);
    EXPECT_TRUE(ready.isEmpty());
    load(page("tall.htm", kTallPage));
    ASSERT_TRUE(waitFor([&] { return !ready.isEmpty(); }));
    EXPECT_TRUE(isGreen(ready.first().first().value<QImage>().pixelColor(20, 20)));
}

TEST_F(WebEnginePreviewTest, SnapshotOfAHiddenViewWaitsUntilItIsShown)
{
    load(page("tall.htm", kTallPage));
    QSignalSpy ready(&engine, &PreviewEngine::snapshotReady);
    engine.requestSnapshot(QSize(40, 40));
    show();
    ASSERT_TRUE(waitFor([&] { return !ready.isEmpty(); }));
    EXPECT_TRUE(isGreen(ready.first().first().value<QImage>().pixelColor(20, 20)));
}

TEST_F(WebEnginePreviewTest, WindowClosedRightAfterASnapshotEndsTheCapture)
{
    // When the picture is handed out, the view is still being put back: the
    // page has yet to answer whether it took its size back. Closing the window
    // then takes the page with it, and the page answers from its destructor;
    // the capture must not go on with what is left of it (the sanitizer
    // build, tools/sanitize.sh, stops at such a use).
    show();
    load(page("tall.htm", kTallPage));
    QSignalSpy ready(&engine, &PreviewEngine::snapshotReady);
    QObject::connect(&engine, &PreviewEngine::snapshotReady, window.get(), [&] { window.release()->deleteLater(); });
    engine.requestSnapshot(QSize(40, 40));
    ASSERT_TRUE(waitFor([&] { return engine.view() == nullptr; }));
    EXPECT_EQ(ready.size(), 1);
    // Without a view there is nothing to take a picture of.
    engine.requestSnapshot(QSize(40, 40));
    QCoreApplication::processEvents();
    EXPECT_EQ(ready.size(), 1);
}

TEST_F(WebEnginePreviewTest, ReloadShowsTheRewrittenStylesheet)
{
    show();
    const QByteArray host = "<html><head><link href=\"~tmp.css\" type=\"text/css\" rel=\"StyleSheet\"></head>"
                            "<body></body></html>";
    page("~tmp.css", "body { background: #00ff00; }");
    const QUrl address = page("~tmp.htm", host);
    load(address);
    EXPECT_TRUE(isGreen(snapshot(QSize(20, 20)).pixelColor(10, 10)));

    page("~tmp.css", "body { background: #ff0000; }");
    page("~tmp.htm", host);
    load(address);
    EXPECT_TRUE(isRed(snapshot(QSize(20, 20)).pixelColor(10, 10)));
}

TEST_F(WebEnginePreviewTest, ScriptErrorsAndDialogsStayInThePage)
{
    show();
    // A dialog the page managed to open would block here: it is noted and
    // closed, so that the test goes on to fail instead of hanging.
    QStringList dialogs;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QDialog *>(widget); dialog && dialog->isVisible()) {
                dialogs.append(dialog->metaObject()->className());
                dialog->reject();
            }
    });
    watch.start(20);
    g_pageMessages.clear();
    g_previousHandler = qInstallMessageHandler(recordPageMessages);

    load(page("errors.htm", "<html><body><script>"
                            "console.log('a message');"
                            "alert('alert'); var c = confirm('confirm'); var p = prompt('prompt', 'x');"
                            "document.title = 'after ' + (p === null);"
                            "undefinedFunction();"
                            "document.title = 'not reached';"
                            "</script></body></html>"));
    EXPECT_EQ(engine.view()->page()->title(), "after true");
    // The page's scripts still run after the failing one.
    EXPECT_EQ(evaluate("1 + 1"), QVariant(2));

    qInstallMessageHandler(g_previousHandler);
    EXPECT_TRUE(g_pageMessages.isEmpty()) << g_pageMessages.join('\n').toStdString();
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(' ').toStdString();
}

TEST_F(WebEnginePreviewTest, PageThatAsksBeforeUnloadingIsStillReplaced)
{
    show();
    load(page("asks.htm", "<html><body style=\"height:100%\">"
                          "<script>onbeforeunload = function (e) { e.preventDefault(); return 'stay'; };</script>"
                          "</body></html>"));
    // Chromium only asks for a page the user has interacted with.
    QWidget *input = engine.view()->focusProxy();
    ASSERT_NE(input, nullptr);
    QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(50, 50));
    ASSERT_TRUE(waitFor([&] { return evaluate("navigator.userActivation.hasBeenActive").toBool(); }));
    load(page("next.htm", "<html><body>Next</body></html>"));
}

TEST_F(WebEnginePreviewTest, LoadingDoesNotTakeTheKeyboard)
{
    QLineEdit editor;
    window->layout()->addWidget(&editor);
    show();
    editor.setFocus();
    ASSERT_EQ(window->focusWidget(), &editor);
    load(page("sample.htm", "<html><body><input autofocus></body></html>"));
    load(page("sample2.htm", "<html><body>Again</body></html>"));
    EXPECT_EQ(window->focusWidget(), &editor);
}

TEST_F(WebEnginePreviewTest, F1InThePageAsksForHelpOnly)
{
    // The window's own F1 must not answer as well.
    auto *windowHelp = new QAction(window.get());
    windowHelp->setShortcut(Qt::Key_F1);
    window->addAction(windowHelp);
    QSignalSpy windowHelpSpy(windowHelp, &QAction::triggered);
    show();
    load(page("sample.htm", "<html><body><script>"
                            "document.onkeydown = function (e) { document.title = e.key; };"
                            "</script>Sample</body></html>"));
    // Window shortcuts only answer in the active window.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QWidget *input = engine.view()->focusProxy();
    ASSERT_NE(input, nullptr);
    input->setFocus();
    ASSERT_TRUE(input->hasFocus());

    QSignalSpy help(&engine, &PreviewEngine::helpRequested);
    QTest::keyClick(input, Qt::Key_F1);
    EXPECT_EQ(help.size(), 1);
    EXPECT_TRUE(windowHelpSpy.isEmpty());

    // Other keys reach the page.
    QTest::keyClick(input, Qt::Key_A);
    EXPECT_TRUE(waitFor([&] { return engine.view()->page()->title() == "a"; }));
    EXPECT_EQ(help.size(), 1);
}

TEST_F(WebEnginePreviewTest, RightClickShowsNoMenu)
{
    show();
    load(page("menu.htm", "<html><body style=\"height:100%\"><script>"
                          "document.oncontextmenu = function () { document.title = 'asked'; };"
                          "</script>Sample</body></html>"));
    QWidget *input = engine.view()->focusProxy();
    ASSERT_NE(input, nullptr);
    QTest::mouseClick(input, Qt::RightButton, {}, QPoint(50, 50));
    ASSERT_TRUE(waitFor([&] { return engine.view()->page()->title() == "asked"; }));
    // The browser's request for a menu follows the page's event, before the
    // answer of a script run afterwards.
    evaluate("0");
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    for (QWidget *widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->isVisible() && qobject_cast<QMenu *>(widget));
}

TEST(WebEnginePreviewOwnership, ViewOutsideALayoutGoesWithTheEngine)
{
    QPointer<QWidget> view;
    {
        WebEnginePreview engine;
        view = engine.widget();
        ASSERT_FALSE(view.isNull());
    }
    EXPECT_TRUE(view.isNull());
}

TEST(WebEnginePreviewOwnership, ViewInALayoutStaysWithItsWindow)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QPointer<QWidget> view;
    {
        WebEnginePreview engine;
        view = engine.widget();
        layout->addWidget(view);
    }
    EXPECT_FALSE(view.isNull());
}

// ---------------------------------------------------------------- the author's page stays in its page

namespace {

// Receives what Qt would hand to the desktop (a mail program, another
// program registered for a scheme).
class DesktopHandoffs : public QObject {
    Q_OBJECT
public:
    QList<QUrl> handed;
public slots:
    void open(const QUrl &address) { handed.append(address); }
};

} // namespace

// A page's scripts run and its own stylesheet applies, but it reads no
// other local file, opens no window and hands no address to another
// program, clicked or not.
TEST_F(WebEnginePreviewTest, HostPageOpensNothingOutsideThePreview)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    QFile secret(elsewhere.filePath(QStringLiteral("secret.txt")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("the secret");
    secret.close();
    page("mine.txt", "mine");
    DesktopHandoffs handoffs;
    for (const char *scheme : {"mailto", "velmoratest"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &handoffs, "open");

    show();
    page("own.css", "body { background: #00ff00; }");
    const QUrl after = page("after.htm", "<html><body>after</body></html>");
    const QUrl hostile =
        page("hostile.htm", "<html><head><link rel=\"stylesheet\" href=\"own.css\"></head><body>"
                            "<a id=\"mail\" href=\"mailto:someone@example.com\">mail</a>"
                            "<a id=\"custom\" href=\"velmoratest:run\">custom</a>"
                            "<script>window.opened = String(window.open('after.htm'));</script></body></html>");
    load(hostile);
    EXPECT_EQ(evaluate("getComputedStyle(document.body).backgroundColor").toString(), QStringLiteral("rgb(0, 255, 0)"));
    EXPECT_EQ(evaluate("window.opened").toString(), QStringLiteral("null"));

    // A file of its own folder reads, another one does not.
    const auto fetched = [&](const QString &address) {
        evaluate(QStringLiteral("window.read = 'pending';"
                                "fetch('%1').then(function (r) { return r.text(); })"
                                ".then(function (t) { window.read = t; },"
                                "      function () { window.read = 'refused'; });")
                     .arg(address));
        EXPECT_TRUE(waitFor([&] { return evaluate("window.read").toString() != QStringLiteral("pending"); }));
        return evaluate("window.read").toString();
    };
    EXPECT_EQ(fetched(QStringLiteral("mine.txt")), QStringLiteral("mine"));
    EXPECT_EQ(fetched(QUrl::fromLocalFile(secret.fileName()).toString()), QStringLiteral("refused"));
    // Nor through a link in its own folder.
    ASSERT_TRUE(QFile::link(secret.fileName(), folder.filePath(QStringLiteral("link.txt"))));
    EXPECT_EQ(fetched(QStringLiteral("link.txt")), QStringLiteral("refused"));

    // Unknown schemes, clicked by the user and by the page: the page goes
    // on to a page of its own folder afterwards, so the attempts before it
    // were all handled.
    for (const char *link : {"mail", "custom"}) {
        const QVariantList box =
            evaluate(QStringLiteral("(function (r) { return [r.left + r.width / 2, r.top + r.height / 2]; })"
                                    "(document.getElementById('%1').getBoundingClientRect())")
                         .arg(QLatin1String(link)))
                .toList();
        ASSERT_EQ(box.size(), 2);
        QWidget *target = engine.view()->focusProxy() ? engine.view()->focusProxy() : engine.view();
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(box[0].toInt(), box[1].toInt()));
    }
    evaluate("document.getElementById('mail').click(); location.href = 'velmoratest:again';");
    QSignalSpy completed(&engine, &PreviewEngine::loadCompleted);
    evaluate(QStringLiteral("location.href = '%1';").arg(after.toString()));
    EXPECT_TRUE(waitFor([&] { return !completed.isEmpty(); }));
    EXPECT_TRUE(handoffs.handed.isEmpty()) << handoffs.handed.first().toString().toStdString();
    for (const char *scheme : {"mailto", "velmoratest"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

// A page whose script never ends (while loading, or later) is stopped within
// seconds and reported; the preview shows other pages at once, and the same
// page without its scripts.
TEST_F(WebEnginePreviewTest, HungPageIsStoppedAndCanBeShownWithoutScripts)
{
    show();
    QSignalSpy stalled(&engine, &PreviewEngine::pageStalled);
    const QUrl loop = page("loop.htm", "<html><body><p>text</p><script>while (true) {}</script></body></html>");
    QElapsedTimer clock;
    clock.start();
    engine.navigate(loop);
    ASSERT_TRUE(waitFor([&] { return !stalled.isEmpty(); }));
    std::printf("hung page stopped after %lld ms\n", static_cast<long long>(clock.elapsed()));
    load(page("after.htm", "<html><body>after</body></html>"));

    engine.setScriptsEnabled(false);
    load(loop);
    EXPECT_EQ(stalled.count(), 1);

    engine.setScriptsEnabled(true);
    load(page("later.htm", "<html><body><script>setTimeout(function () { while (true) {} }, 50);</script>"
                           "</body></html>"));
    EXPECT_TRUE(waitFor([&] { return stalled.count() == 2; }));
    load(page("again.htm", "<html><body>again</body></html>"));
}

#include "test_webenginepreview.moc"
