// The main() of the tests that need a Qt application
// (velmora_add_test(... QT_MAIN)): the QApplication exists before any test
// runs, on the offscreen platform unless QT_QPA_PLATFORM says otherwise, with
// the standard folders in test mode so no test touches the user's own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char **argv)
{
    // CTest lists the cases without the test's environment; these widgets
    // never need a real display either way.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Orvanti Velmora"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
