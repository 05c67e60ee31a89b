// The editor's entry point: command line, application object, main window.

#include "helpviewer/helpviewer.h"
#include "mainwindow/tcsseditor.h"
#include "startupoptions.h"

#include "services/languagefile.h"
#include "services/programfolder.h"
#include "versioninfo.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <cstdio>

namespace {

void printTo(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// The window opens centred on the screen it is on.
void centerOnScreen(QWidget &window)
{
    QScreen *screen = window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(0, 0), window.size());
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

} // namespace

int main(int argc, char **argv)
{
    // --version and --help are answered before any window system is touched,
    // so they work without a display. Qt's own options are not known yet
    // here, so an error is only reported once QApplication has removed them.
    const velmora::StartupOptions early = velmora::parseStartupOptions(argumentsOf(argc, argv));
    if (early.showHelp) {
        printTo(stdout, velmora::startupUsage());
        return 0;
    }
    if (early.showVersion) {
        printTo(stdout, velmora::versionText());
        return 0;
    }

    // Qt WebEngine views (the preview) share OpenGL contexts with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    velmora::TfrmOnline::registerReplyScheme();
    velmora::HelpViewer::registerHelpScheme();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setOrganizationName(QStringLiteral("Orvanti"));
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));

    const velmora::StartupOptions options = velmora::parseStartupOptions(app.arguments().mid(1));
    if (!options.error.isEmpty()) {
        printTo(stderr, QStringLiteral("velmora: %1\n").arg(options.error));
        printTo(stderr, velmora::startupUsage());
        return 2;
    }

    velmora::EditorEnvironment environment;
    environment.argument = options.fileName;
    if (!options.language.isEmpty()) {
        const QString path = velmora::LanguageFile::locate(velmora::programFolder(), options.language);
        if (path.isEmpty() || !QFileInfo(path).isFile()) {
            printTo(
                stderr,
                QStringLiteral("velmora: no language file named %1 in the language folders\n").arg(options.language));
            return 2;
        }
        environment.language = options.language;
    }
    velmora::TcssEditor window(std::move(environment));
    centerOnScreen(window);
    window.show();
    return app.exec();
}
