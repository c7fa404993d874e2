#include "components/panel_io/files/DataFiles.h"
#include "core/program/Release.h"
#include "core/program/Publics.h"
#include "core/files/SaveFile.h"
#include "core/text/Sprachen.h"
#include "core/files/WinPath.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace DataFiles {
namespace {

QString Canonical(const QString &folder)
{
    return QFileInfo(folder).canonicalFilePath();
}

} // namespace

QString DataFolder()
{
    const QString program = WinPath::ToLocal(Publics::ProgramFolder());
    if (const QString existing = WinPath::FindExisting(WinPath::Join(program, QStringLiteral("Data")));
        !existing.isEmpty())
        return existing;
    return WinPath::Join(program, QStringLiteral("Data"));
}

bool EnsureDataFolder()
{
    return QDir().mkpath(DataFolder());
}

QString RecordingFolder()
{
    if (!Release::Behaviour().dataFilesInProgramFolder)
        return DataFolder();
    QString program = WinPath::ToLocal(Publics::ProgramFolder());
    while (program.size() > 1 && program.endsWith(QLatin1Char('/')))
        program.chop(1);
    return program;
}

bool EnsureRecordingFolder()
{
    return QDir().mkpath(RecordingFolder());
}

QString PlainName(const QString &stored)
{
    const QString name = Publics::ValidFileName(WinPath::FilePart(stored)).trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return name;
}

QString WritablePath(const QString &stored)
{
    const QString name = PlainName(stored);
    if (name.isEmpty())
        return {};
    const QString inData = WinPath::Join(DataFolder(), name);
    if (const QString found = WinPath::FindExisting(inData); !found.isEmpty())
        return found;
    const QString project = WinPath::ToLocal(Publics::ProjectFolder());
    if (!project.isEmpty())
        if (const QString found = WinPath::FindExisting(WinPath::Join(project, name)); !found.isEmpty())
            return found;
    return inData;
}

bool MayReplace(const QString &localPath)
{
    const QFileInfo info(localPath);
    if (!info.exists() || info.isSymLink() || !info.isFile())
        return false;
    const QString folder = Canonical(info.absolutePath());
    if (folder.isEmpty())
        return false;
    const QString data = Canonical(DataFolder());
    const QString project = Publics::ProjectFolder().isEmpty() ? QString()
                                                               : Canonical(WinPath::ToLocal(Publics::ProjectFolder()));
    return folder == data || (!project.isEmpty() && folder == project);
}

bool AppendBytes(const QString &localPath, const QByteArray &bytes, QString *error)
{
    QFile file(localPath);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(bytes) == bytes.size() && file.flush()) {
        file.close();
        if (file.error() == QFileDevice::NoError)
            return true;
    }
    if (error)
        *error = SaveFile::CannotWriteMessage(localPath, file.errorString());
    return false;
}

} // namespace DataFiles
