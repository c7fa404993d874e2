// The main of the tests that need a real window manager: they run on a
// desktop of their own (Xvfb with openbox, 1600 x 1000), or skip with the
// reason when the machine has none.
#include "support/DesktopSession.h"
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::DesktopSession desktop(1600, 1000);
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
