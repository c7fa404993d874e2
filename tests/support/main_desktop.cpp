// The main of the tests that need a real window manager: they run on a
// desktop of their own (Xvfb with openbox, 1600 x 1000, or the size that
// ZEN_TEST_SCREEN names as "1280x1024"), or skip with the reason when the
// machine has none.
#include "support/DesktopSession.h"
#include <QApplication>
#include <QSize>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Tests fork children that paint and print (the read-only saves). Every
    // new thread takes glib's locks as it starts its event loop, and a
    // child inherits a lock a parent's thread held at the fork: without
    // glib the threads a child starts cannot hang on one.
    qputenv("QT_NO_GLIB", "1");
    ::testing::InitGoogleTest(&argc, argv);
    QSize screen(1600, 1000);
    if (const QByteArray size = qgetenv("ZEN_TEST_SCREEN"); !size.isEmpty()) {
        const QList<QByteArray> parts = size.split('x');
        const int width = parts.value(0).toInt();
        const int height = parts.value(1).toInt();
        if (parts.size() != 2 || width < 640 || height < 480) {
            std::fprintf(stderr, "ZEN_TEST_SCREEN=%s is no screen size such as 1280x1024\n", size.constData());
            return 2;
        }
        screen = QSize(width, height);
    }
    testsupport::DesktopSession desktop(screen.width(), screen.height());
    if (desktop.Ready()) {
        qputenv("DISPLAY", desktop.Display());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        testsupport::DesktopSession::SkipReason() = desktop.Reason();
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
