#pragma once
// A started program takes a termination signal only once it has installed its
// handler; before that the signal's default action ends it at once. Tests
// that end a program by a signal wait for the handler instead of a fixed time,
// so a loaded machine that starts the program slowly does not fail them.
#include "support/EventLoop.h"
#include "support/ProcessState.h"
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <cstdint>

namespace testsupport {

// Waits until `pid` catches `signalNumber`, keeping the caller's event loop
// running; false when it did not within `timeoutMs` or the process ended.
inline bool WaitForSignalHandler(qint64 pid, int signalNumber, int timeoutMs = 60000)
{
    QElapsedTimer waited;
    waited.start();
    while (!CatchesSignal(pid, signalNumber)) {
        if (waited.elapsed() > timeoutMs || !QFile::exists(QStringLiteral("/proc/%1").arg(pid)))
            return false;
        QTest::qWait(20);
    }
    return true;
}

// Starts a built program in its folder without a display, as the tests run
// it (on glib's event dispatcher, as a user's); false when it did not start.
inline bool StartOffscreen(QProcess &process, const QString &program, const QString &folder)
{
    QProcessEnvironment env = ProgramEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.start(program, {});
    return process.waitForStarted(5000);
}

} // namespace testsupport
