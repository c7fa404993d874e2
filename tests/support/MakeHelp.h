#pragma once
// Runs the build's help maker (zen_make_help) as the build does: the
// topics of a folder become a program's help in a program folder.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace testsupport {

struct MadeHelp {
    int exitCode = -1;
    QString output; // what the tool said
};

// `shown`: how the tool names the topics folder in its messages.
inline MadeHelp MakeHelp(const QString &topics, const QString &programFolder, int program, const QString &shown = {})
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Qt's help library keeps some memory to the end, which is no finding.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    process.setProcessEnvironment(environment);
    QStringList arguments{topics, programFolder, QString::number(program), QStringLiteral(ZEN_QHELPGENERATOR)};
    if (!shown.isEmpty())
        arguments << shown;
    process.start(QStringLiteral(ZEN_MAKE_HELP), arguments);
    if (!process.waitForFinished(120000))
        return {-1, process.errorString()};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromLocal8Bit(process.readAll())};
}

} // namespace testsupport
