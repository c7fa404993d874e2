#include "platform/OfficeSuite.h"
#include "core/files/WinPath.h"
#include "core/program/OfficeScript.h"
#include "core/program/Publics.h"
#include <QFileInfo>
#include <unistd.h>

namespace {

OfficeSuite::Setup &SuiteSetup()
{
    static OfficeSuite::Setup setup;
    return setup;
}

QString ExecutableUnder(const QString &root, const QStringList &paths)
{
    for (const QString &path : paths) {
        const QFileInfo file(root + path);
        if (file.isFile() && file.isExecutable())
            return file.absoluteFilePath();
    }
    return QString();
}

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
    QString root = setup.systemRoot;
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    OfficeSuite suite;
    suite.soffice = ExecutableUnder(root, {QStringLiteral("/usr/bin/soffice"),
                                           QStringLiteral("/usr/lib/libreoffice/program/soffice")});
    // Debian's python3-uno puts the module beside the system's Python 3.
    if (QFileInfo(root + QStringLiteral("/usr/lib/python3/dist-packages/uno.py")).isFile())
        suite.python = ExecutableUnder(root, {QStringLiteral("/usr/bin/python3")});
    const QString script =
        setup.script.isEmpty() ? WinPath::Join(Publics::ProgramFolder(), OfficeScript::RelativeName()) : setup.script;
    if (QFileInfo(script).isFile())
        suite.script = QFileInfo(script).absoluteFilePath();
    return suite;
}

QString OfficeSuite::PipeName()
{
    const QString name = CurrentSetup().pipeName;
    return name.isEmpty() ? QStringLiteral("zentrova_office_%1").arg(::getuid()) : name;
}

QProcessEnvironment OfficeSuite::Environment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The script runs isolated from the user's Python settings (-I); these
    // would still reach a Python it started.
    for (const char *name : {"PYTHONHOME", "PYTHONPATH", "PYTHONSTARTUP"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(CurrentSetup().extraEnvironment);
    return environment;
}
