/*
 * Locates the office suite's parts under the configured system root, and supplies the pipe name,
 * environment, time limits and user messages for an export job. One process-wide Setup, held in a
 * function-local static, feeds every static method here. SetSetup replaces that Setup, so anything
 * read afterwards follows the new values. Find only checks which files are present and starts
 * nothing. JobCeilingMs builds on JobBoundMs, so both follow the same setup fields.
 */
#include "platform/OfficeSuite.h"
#include "core/files/WinPath.h"
#include "core/program/OfficeScript.h"
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include <QFileInfo>
#include <QLocale>
#include <unistd.h>

namespace {

// Created on first use with the default values of Setup's members; CurrentSetup and SetSetup both
// go through this one object.
OfficeSuite::Setup &SuiteSetup()
{
    static OfficeSuite::Setup setup;
    return setup;
}

// Returns the absolute path of the first candidate, in list order, that is a regular file the
// process may execute. Returns an empty string when none qualifies. root is prepended as plain
// text, so each path must start with '/'.
QString ExecutableUnder(const QString &root, const QStringList &paths)
{
    for (const QString &path : paths) {
        const QFileInfo file(root + path);
        if (file.isFile() && file.isExecutable())
            return file.absoluteFilePath();
    }
    return QString();
}

// The suite's program folder, as Debian installs it.
const QString kSuiteFolder = QStringLiteral("/usr/lib/libreoffice/program/");

} // namespace

const OfficeSuite::Setup &OfficeSuite::CurrentSetup()
{
    return SuiteSetup();
}

void OfficeSuite::SetSetup(const Setup &setup)
{
    SuiteSetup() = setup;
}

OfficeSuite OfficeSuite::Find()
{
    const Setup &setup = CurrentSetup();
    // Trailing slashes are chopped so that root plus "/usr/..." never doubles a slash, e.g.
    // "/tmp/sys//" becomes "/tmp/sys". An empty root stays empty, so the absolute system paths are
    // used as they are.
    QString root = setup.systemRoot;
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    OfficeSuite suite;
    // /usr/bin/soffice is tried before the starter in the suite folder.
    suite.soffice = ExecutableUnder(root, {QStringLiteral("/usr/bin/soffice"), kSuiteFolder + QStringLiteral("soffice")});
    // Debian's python3-uno puts the module beside the system's Python 3.
    if (QFileInfo(root + QStringLiteral("/usr/lib/python3/dist-packages/uno.py")).isFile())
        suite.python = ExecutableUnder(root, {QStringLiteral("/usr/bin/python3")});
    // The word processor's and the spreadsheet's libraries come with their
    // packages (libreoffice-writer, libreoffice-calc).
    suite.writer = QFileInfo(root + kSuiteFolder + QStringLiteral("libswlo.so")).isFile();
    // writer and calc depend only on a library file being present, not on it being executable.
    suite.calc = QFileInfo(root + kSuiteFolder + QStringLiteral("libsclo.so")).isFile();
    // The script path is not prefixed with root. Only an existing file is kept, and it is stored
    // as an absolute path.
    const QString script =
        setup.script.isEmpty() ? WinPath::Join(Publics::ProgramFolder(), OfficeScript::RelativeName()) : setup.script;
    if (QFileInfo(script).isFile())
        suite.script = QFileInfo(script).absoluteFilePath();
    return suite;
}

QString OfficeSuite::PipeName()
{
    const QString name = CurrentSetup().pipeName;
    // The default includes the real user id, e.g. uid 1000 gives "zentrova_office_1000".
    return name.isEmpty() ? QStringLiteral("zentrova_office_%1").arg(::getuid()) : name;
}

QProcessEnvironment OfficeSuite::Environment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The script runs isolated from the user's Python settings (-I); these
    // would still reach a Python it started.
    for (const char *name : {"PYTHONHOME", "PYTHONPATH", "PYTHONSTARTUP"})
        environment.remove(QString::fromLatin1(name));
    // The extras are inserted after the removals, so they may set those Python variables again and
    // win over the system values.
    environment.insert(CurrentSetup().extraEnvironment);
    return environment;
}

qint64 OfficeSuite::JobBoundMs(qint64 cells)
{
    const Setup &setup = CurrentSetup();
    // Bound = boundMs + workMs + cells × workMsPerThousandCells / 1000, rounded up, with negative
    // cell counts treated as 0. With the defaults and 1,500 cells: 90000 + 60000 + (3000000 + 999)
    // / 1000 = 153000 ms. A single cell still adds 2 ms. The cast makes the sum 64-bit.
    return qint64(setup.boundMs) + setup.workMs + (qMax<qint64>(cells, 0) * setup.workMsPerThousandCells + 999) / 1000;
}

qint64 OfficeSuite::JobCeilingMs(qint64 cells)
{
    // A workingCeiling below 1 counts as 1, so the ceiling is never below the bound. With the
    // defaults and 1,500 cells: 153000 × 4 = 612000 ms.
    return JobBoundMs(cells) * qMax(CurrentSetup().workingCeiling, 1);
}

QString OfficeSuite::NeededPackagesText()
{
    return Sprachen::Pick(
        QStringLiteral("Die Exporte nach Word und Excel brauchen LibreOffice: die Debian-Pakete "
                       "libreoffice-writer (Word), libreoffice-calc (Excel) und python3-uno."),
        QStringLiteral("The Word and Excel exports need LibreOffice: the Debian packages "
                       "libreoffice-writer (Word), libreoffice-calc (Excel) and python3-uno."),
        QStringLiteral("Les exportations vers Word et Excel ont besoin de LibreOffice : les paquets Debian "
                       "libreoffice-writer (Word), libreoffice-calc (Excel) et python3-uno."));
}

QString OfficeSuite::GivenUpText(double seconds)
{
    // Whole seconds in the user's locale, e.g. 152.6 becomes "153".
    const QString s = QLocale().toString(seconds, 'f', 0);
    return Sprachen::Pick(
        QStringLiteral("LibreOffice hat den Export nach %1 s nicht erledigt; er wurde aufgegeben. "
                       "Wartet in LibreOffice ein Dialog auf eine Antwort?")
            .arg(s),
        QStringLiteral("LibreOffice had not done the export after %1 s; it was given up. "
                       "Is a dialog in LibreOffice waiting for an answer?")
            .arg(s),
        QStringLiteral("LibreOffice n'a pas terminé l'exportation après %1 s ; elle a été abandonnée. "
                       "Une boîte de dialogue attend-elle une réponse dans LibreOffice ?")
            .arg(s));
}

QString OfficeSuite::FailedText(const QString &detail)
{
    // A non-empty detail follows on its own line after the fixed sentence; an empty detail adds
    // nothing.
    return Sprachen::Pick(QStringLiteral("Der Export nach LibreOffice ist gescheitert."),
                          QStringLiteral("The export to LibreOffice failed."),
                          QStringLiteral("L'exportation vers LibreOffice a échoué.")) +
           (detail.isEmpty() ? QString() : QLatin1Char('\n') + detail);
}

QString OfficeSuite::ShownElsewhereText(const QString &display)
{
    // arg is applied after Pick, so the display fills %1 in whichever language is chosen.
    return Sprachen::Pick(
        QStringLiteral("LibreOffice zeigt das Dokument auf einem anderen Desktop (Anzeige %1): es läuft einmal je "
                       "Benutzer, auf dem Desktop, auf dem es gestartet wurde."),
        QStringLiteral("LibreOffice shows the document on another desktop (display %1): it runs once per user, on "
                       "the desktop it was started on."),
        QStringLiteral("LibreOffice affiche le document sur un autre bureau (affichage %1) : il tourne une fois par "
                       "utilisateur, sur le bureau où il a été lancé."))
        .arg(display);
}
