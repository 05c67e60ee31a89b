// The main() of the widget tests (velmora_add_test(... QT_MAIN)): the
// QApplication that widgets need exists before any test runs.

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char **argv)
{
    // CTest lists the cases without the test's environment; these widgets
    // never need a real display either way.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
