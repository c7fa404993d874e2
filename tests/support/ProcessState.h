#pragma once
// What /proc tells of a running program: whether it catches a signal yet
// (its handler installed), and whether its main thread waits for events.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace testsupport {

// Whether the process `pid` catches `signalNumber` (the "SigCgt" mask of
// /proc/<pid>/status).
inline bool CatchesSignal(qint64 pid, int signalNumber)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (!line.startsWith("SigCgt:"))
            continue;
        bool ok = false;
        const quint64 mask = line.mid(7).trimmed().toULongLong(&ok, 16);
        return ok && (mask >> (signalNumber - 1)) & 1u;
    }
    return false;
}

// Whether the main thread of `pid` waits in its event loop (poll, ppoll).
inline bool WaitsForEvents(qint64 pid)
{
    QFile syscall(QStringLiteral("/proc/%1/syscall").arg(pid));
    if (!syscall.open(QIODevice::ReadOnly))
        return false;
    const QByteArray number = syscall.readAll().split(' ').value(0);
    return number == "7" || number == "271";
}

} // namespace testsupport
