/*
 * Turns a start request into a command and carries it out. Plan resolves the path and picks a
 * program, a folder or a document by verb, and SplitParameters breaks the parameter text into
 * arguments. SystemProgramStarter::Start runs what Plan returns. Current gives the starter set
 * through Install, or a static system starter when none is set.
 */
#include "components/panel_io/programstart/ProgramStarter.h"
#include "core/files/WinPath.h"
#include "core/program/StartedPrograms.h"
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

ProgramStarter *&Installed()
{
    // One pointer for the whole process: Install writes it and Current reads it.
    static ProgramStarter *starter = nullptr;
    return starter;
}

} // namespace

QStringList ProgramStarter::SplitParameters(const QString &parameters)
{
    QStringList args;
    QString current;
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        const QChar c = parameters[i];
        if (c == QLatin1Char('"')) {
            // Inside quotes a doubled quote becomes one literal quote: a "b c" "x""y" gives a, b c
            // and x"y.
            if (quoted && i + 1 < parameters.size() && parameters[i + 1] == QLatin1Char('"')) {
                current += c;
                ++i;
            } else {
                quoted = !quoted;
            }
            // Any quote marks the argument as present, so "" on its own yields an empty argument
            // rather than none.
            any = true;
        } else if (!quoted && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
            if (any)
                args.append(current);
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any)
        args.append(current);
    return args;
}

ProgramStarter::Result ProgramStarter::Plan(const Request &request, Command &command)
{
    command = Command();
    if (request.file.isEmpty())
        return Result::Missing;
    const QString verb = request.verb.trimmed().toUpper();
    const QString local = WinPath::Resolve(request.file);
    const QFileInfo info(local);
    // A file that does not exist ends as Missing before the verb is looked at, even when the verb
    // is unknown.
    if (!info.exists())
        return Result::Missing;
    const QString path = info.absoluteFilePath();
    if (verb.isEmpty() || verb == QLatin1String("OPEN")) {
        // Parameters are used only for an executable file; a document or folder opens without
        // them.
        if (info.isFile() && info.isExecutable()) {
            command.program = path;
            command.arguments = SplitParameters(request.parameters);
        } else {
            command.document = path;
        }
        return Result::Started;
    }
    if (verb == QLatin1String("EXPLORE")) {
        // For a file, its containing folder opens.
        command.document = info.isDir() ? path : info.absolutePath();
        return Result::Started;
    }
    // PRINT on a folder falls through to UnknownVerb.
    if (verb == QLatin1String("PRINT") && info.isFile()) {
        // The path is absolute, so it can never be read as an option.
        command.program = QStringLiteral("lp");
        command.arguments = {path};
        return Result::Started;
    }
    return Result::UnknownVerb;
}

ProgramStarter &ProgramStarter::Current()
{
    static SystemProgramStarter system;
    return Installed() ? *Installed() : system;
}

void ProgramStarter::Install(ProgramStarter *starter)
{
    Installed() = starter;
}

ProgramStarter::Result SystemProgramStarter::Start(const Request &request)
{
    Command command;
    const Result planned = Plan(request, command);
    if (planned != Result::Started)
        return planned;
    if (!command.program.isEmpty())
        return StartedPrograms::Start(command.program, command.arguments, QString()) ? Result::Started
                                                                                    : Result::Failed;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(command.document)) ? Result::Started : Result::Failed;
}
