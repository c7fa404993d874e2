// The tests that run a project and close the window run with the event
// dispatcher the programs run with, glib's; the other tests without it
// (support/main_widgets.cpp, ZEN_TEST_GLIB_SUITES_test_app in CMake).
#include "support/EventLoop.h"
#include <QAbstractEventDispatcher>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(TestEventLoop, IsTheOneTheTestProgramWasAskedFor)
{
#if QT_CONFIG(glib)
    EXPECT_EQ(testsupport::RunsOnGlibEventLoop(), testsupport::GlibEventLoopAsked())
        << QAbstractEventDispatcher::instance()->metaObject()->className();
    // A timer fires through it.
    bool fired = false;
    QObject context;
    QTimer::singleShot(1, &context, [&fired] { fired = true; });
    EXPECT_TRUE(QTest::qWaitFor([&fired] { return fired; }, 5000));
#else
    GTEST_SKIP() << "Qt was built without glib: the tests that run a project and close the window run with "
                    "Qt's own dispatcher, not with the one a program on glib has";
#endif
}
