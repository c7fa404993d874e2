#include "components/panel_io/email/MailAccounts.h"
#include "components/panel_io/email/SmtpTransfer.h"
#include "core/files/IniFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace MailAccounts {
namespace {

QString &FolderStore()
{
    static QString folder;
    return folder;
}

QString &ProgramFolderStore()
{
    static QString folder;
    return folder;
}

QString Folder()
{
    if (!FolderStore().isEmpty())
        return FolderStore();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("zentrova"));
}

QString Section(const TSmtpAccount &account)
{
    QString name = account.Host + QLatin1Char(':') + QString::number(account.Port) + QLatin1Char(':') +
                   account.UserName;
    name.replace(QLatin1Char(']'), QLatin1Char('_'));
    return name;
}

const QString kPassword = QStringLiteral("Password");
const QString kPlain = QStringLiteral("AllowPlainLogin");

bool PrepareFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    return QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool Save(IniFile &ini, const QString &fileName)
{
    if (!ini.UpdateFile())
        return false;
    return QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner);
}

void WriteAccount(IniFile &ini, const TSmtpAccount &account)
{
    ini.WriteString(Section(account), kPassword, account.Password);
    ini.WriteBool(Section(account), kPlain, account.AllowPlainLogin);
}

// The file that holds the account: the program's own when it has one,
// else the user's.
QString FileOf(const TSmtpAccount &account)
{
    if (!ProgramFolderStore().isEmpty()) {
        const QString own = FileNameIn(ProgramFolderStore());
        if (QFileInfo::exists(own) && IniFile(own, false).SectionExists(Section(account)))
            return own;
    }
    return FileName();
}

} // namespace

void SetFolder(const QString &folder)
{
    FolderStore() = folder;
}

QString FileName()
{
    return FileNameIn(Folder());
}

QString FileNameIn(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("mail-accounts.ini"));
}

void SetProgramSettingsFolder(const QString &folder)
{
    ProgramFolderStore() = folder;
}

QString Password(const TSmtpAccount &account)
{
    const IniFile ini(FileOf(account), false);
    return ini.ReadString(Section(account), kPassword, QString());
}

bool AllowPlainLogin(const TSmtpAccount &account)
{
    const IniFile ini(FileOf(account), false);
    return ini.ReadBool(Section(account), kPlain, false);
}

bool Store(const TSmtpAccount &account)
{
    // The folder is the user's alone before the file is written into it.
    if (!PrepareFolder(Folder()))
        return false;
    IniFile ini(FileName(), false);
    WriteAccount(ini, account);
    return Save(ini, FileName());
}

bool StoreIn(const QString &folder, const std::vector<TSmtpAccount> &accounts)
{
    // Created owner-only before the secrets go in.
    const QString file = FileNameIn(folder);
    if (!QDir().mkpath(folder))
        return false;
    {
        QFile touch(file);
        if (!touch.open(QIODevice::WriteOnly | QIODevice::Append) ||
            !touch.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
            return false;
    }
    IniFile ini(file, false);
    for (const TSmtpAccount &account : accounts)
        WriteAccount(ini, account);
    return Save(ini, file);
}

bool Forget(const TSmtpAccount &account)
{
    if (!QFile::exists(FileName()))
        return true;
    IniFile ini(FileName(), false);
    ini.EraseSection(Section(account));
    return Save(ini, FileName());
}

} // namespace MailAccounts
