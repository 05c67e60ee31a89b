// The main() of the tests that run a real browser view: they need a display
// (Xvfb under tools/test.sh), so the QApplication is made on the platform
// the environment gives, with the settings Qt WebEngine asks for and the
// schemes of the editor's own browser views registered.

#include "helpviewer/helpscheme.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

#include <unistd.h>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the cases (CTest does, to register them) needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    // Chromium refuses to run its sandbox as root.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    velmora::registerHelpScheme();
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
