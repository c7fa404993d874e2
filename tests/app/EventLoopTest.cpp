// The tests that run a project and close the window run with the event
// dispatcher the programs run with, glib's; the other tests without it
// (support/main_widgets.cpp, ZEN_TEST_GLIB_SUITES_test_app in CMake).
#include "support/ChildProcess.h"
#include "support/EventLoop.h"
#include <QAbstractEventDispatcher>
#include <QTest>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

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

// A test on glib's dispatcher forks no child: glib's threads could hold a
// lock at the fork that the child then waits on for ever. The fork helper
// fails the test instead of forking.
TEST(TestEventLoop, ATestOnGlibForksNoChild)
{
    if (!testsupport::RunsOnGlibEventLoop())
        GTEST_SKIP() << "this process runs without glib's dispatcher (ZEN_TEST_EVENT_LOOP=glib runs it with it): "
                        "the fork helper forks here";
    pid_t pid = 0;
    EXPECT_NONFATAL_FAILURE(pid = testsupport::ForkAlone(), "forks no child");
    if (pid == 0)
        ::_exit(0); // a child forked against the rule ends at once
    if (pid > 0)
        testsupport::WaitForChild(pid);
    EXPECT_EQ(pid, -1);
}
