#pragma once
// Which event dispatcher a test program runs with. The programs run with
// glib's (Qt's own choice where it has glib); a test program runs without it
// unless ZEN_TEST_EVENT_LOOP=glib asks for it (CMake starts the tests that
// run a project and close the window so: ZEN_TEST_GLIB_SUITES_<program>).
// A program a test starts runs with glib's, as a user's does.
#include <QAbstractEventDispatcher>
#include <QByteArray>
#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QtGlobal>

namespace testsupport {

// Whether this process was asked to run with glib's dispatcher.
inline bool GlibEventLoopAsked()
{
    return qgetenv("ZEN_TEST_EVENT_LOOP") == "glib";
}

// Before the application object: without glib unless asked for (an
// inherited QT_NO_GLIB is dropped then).
inline void ChooseEventLoop()
{
    if (GlibEventLoopAsked())
        qunsetenv("QT_NO_GLIB");
    else
        qputenv("QT_NO_GLIB", "1");
}

// Whether the process runs glib's dispatcher (on the offscreen and xcb
// platforms a subclass of it): the application's thread, or the calling one.
inline bool RunsOnGlibEventLoop()
{
    const auto glib = [](const QAbstractEventDispatcher *dispatcher) {
        return dispatcher && dispatcher->inherits("QEventDispatcherGlib");
    };
    const QCoreApplication *application = QCoreApplication::instance();
    return glib(QAbstractEventDispatcher::instance()) ||
           (application && glib(QAbstractEventDispatcher::instance(application->thread())));
}

// The environment of a program a test starts: this process's, without the
// switch that keeps the test program itself off glib.
inline QProcessEnvironment ProgramEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_NO_GLIB"));
    return environment;
}

} // namespace testsupport
