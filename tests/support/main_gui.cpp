#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests fork children that paint and print (the read-only saves). Every
    // new thread takes glib's locks as it starts its event loop, and a
    // child inherits a lock a parent's thread held at the fork: without
    // glib the threads a child starts cannot hang on one.
    qputenv("QT_NO_GLIB", "1");
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
