/*
 * Writes data to a file in a temporary folder kept for the whole run, then opens it with an
 * installed opener or, when none is set, the desktop's URL handler. The folder and the opener live
 * in function-local statics, so every call shares them. ExportNames turns names from the project
 * into plain file names and into paths that stay inside a given folder.
 */
#include "recorders/DocumentExport.h"
#include "core/files/SaveFile.h"
#include "core/files/WinPath.h"
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include <QDesktopServices>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

namespace DocumentExport {

namespace {

Opener &CurrentOpener()
{
    static Opener opener;
    return opener;
}

std::unique_ptr<QTemporaryDir> &Dir()
{
    // Held in a static unique_ptr, so the QTemporaryDir, and with it the folder's removal, lasts
    // until the program ends.
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

} // namespace

void SetOpener(Opener opener)
{
    CurrentOpener() = std::move(opener);
}

QString Folder()
{
    auto &dir = Dir();
    // Made once only: if the first attempt is invalid, the same object is kept, and later calls
    // also return empty instead of trying again.
    if (!dir)
        dir = std::make_unique<QTemporaryDir>();
    return dir->isValid() ? dir->path() : QString();
}

bool WriteAndOpen(const QString &fileName, const QByteArray &bytes, QString *error)
{
    const QString folder = Folder();
    const QString name = ExportNames::PlainFileName(fileName);
    if (folder.isEmpty() || name.isEmpty()) {
        if (error)
            *error = Sprachen::Pick(QStringLiteral("Es kann keine temporäre Datei angelegt werden."),
                                    QStringLiteral("No temporary file can be made."),
                                    QStringLiteral("Aucun fichier temporaire ne peut être créé."));
        return false;
    }
    const QString path = WinPath::Join(folder, name);
    if (!SaveFile::Write(path, bytes, error))
        return false;
    // By this point the file has been written, so a failed open replaces any message with
    // NoProgramText.
    const bool opened = CurrentOpener() ? CurrentOpener()(path)
                                        : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    if (!opened && error)
        *error = NoProgramText(fileName);
    return opened;
}

QString NoProgramText(const QString &fileName)
{
    const QString name = ExportNames::PlainFileName(fileName);
    return Sprachen::Pick(QStringLiteral("Auf dem Desktop ist kein Programm eingerichtet, das \"%1\" öffnet."),
                          QStringLiteral("No program on the desktop is set up to open \"%1\"."),
                          QStringLiteral("Aucun programme du bureau n'est configuré pour ouvrir \"%1\"."))
        .arg(name);
}

} // namespace DocumentExport

namespace ExportNames {

QString PlainFileName(const QString &name)
{
    // FilePart drops folders before ValidFileName and trimming; any control characters left after
    // that become '_'.
    QString plain = Publics::ValidFileName(WinPath::FilePart(name)).trimmed();
    for (QChar &c : plain)
        if (c.unicode() < 32)
            c = QLatin1Char('_');
    if (plain == QLatin1String(".") || plain == QLatin1String(".."))
        return QString();
    return plain;
}

QString GraphExportName(const QString &prefix, bool overwrite, const QDateTime &now, const QLocale &locale)
{
    if (prefix.isEmpty())
        return QString();
    QString name = overwrite ? prefix + QStringLiteral(".GRF")
                             : prefix + QLatin1Char(' ')
                                   + Publics::ValidFileName(locale.toString(now.date(), QLocale::ShortFormat))
                                   + QLatin1Char(' ')
                                   + Publics::ValidFileName(locale.toString(now.time(), QLocale::ShortFormat))
                                   + QStringLiteral(".GRF");
    // Applied to the whole name, prefix included, so a ':' in the prefix also becomes '.'. E.g.
    // prefix "Run" with overwrite gives "Run.GRF".
    name.replace(QLatin1Char(':'), QLatin1Char('.'));
    return name;
}

QString InsideFolder(const QString &dataFolder, const QString &name)
{
    const QString plain = PlainFileName(name);
    return plain.isEmpty() ? QString() : WinPath::Join(dataFolder, plain);
}

} // namespace ExportNames
