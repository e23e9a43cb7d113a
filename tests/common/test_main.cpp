// test_main.cpp: GoogleTest entry shared by every suite: an offscreen QApplication and fixed fonts.
#include <QApplication>
#include <QFont>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QFont::insertSubstitution("Arial Narrow", "Liberation Sans Narrow");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
