#include "core/builder/DebugInfo.h"
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>
#include <sys/prctl.h>

namespace DebugInfo {
namespace {

// objcopy reads and writes the program once: even a large one takes
// seconds, so this only ends a tool that hangs.
constexpr int kTimeoutMs = 5 * 60 * 1000;

bool IsElf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArray("\x7f" "ELF", 4);
}

} // namespace

QString StripTool()
{
    return QStandardPaths::findExecutable(QStringLiteral("objcopy"));
}

Outcome Strip(const QString &source, const QString &target, QString *reason)
{
    if (!IsElf(source))
        return Outcome::NotElf;
    const QString tool = StripTool();
    if (tool.isEmpty())
        return Outcome::NoTool;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // A builder killed on the way takes the tool with it: nothing goes on
    // writing into a work folder that the next build removes.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    // Absolute paths: neither can be taken for an option.
    process.start(tool, {QStringLiteral("--strip-debug"), source, target});
    const bool finished = process.waitForStarted() && process.waitForFinished(kTimeoutMs);
    if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
        QFile::exists(target))
        return Outcome::Stripped;
    if (!finished)
        process.kill();
    if (reason) {
        const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
        *reason = output.isEmpty() ? process.errorString() : output.section(QLatin1Char('\n'), 0, 0);
    }
    return Outcome::Failed;
}

} // namespace DebugInfo
