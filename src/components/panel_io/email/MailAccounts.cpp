#include "components/panel_io/email/MailAccounts.h"
#include "components/panel_io/email/SmtpTransfer.h"
#include "core/files/IniFile.h"
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace MailAccounts {
namespace {

QString &FolderStore()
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

bool PrepareFolder()
{
    const QString folder = Folder();
    if (!QDir().mkpath(folder))
        return false;
    return QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool Save(IniFile &ini)
{
    if (!ini.UpdateFile())
        return false;
    return QFile::setPermissions(FileName(), QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

void SetFolder(const QString &folder)
{
    FolderStore() = folder;
}

QString FileName()
{
    return QDir(Folder()).filePath(QStringLiteral("mail-accounts.ini"));
}

QString Password(const TSmtpAccount &account)
{
    const IniFile ini(FileName(), false);
    return ini.ReadString(Section(account), kPassword, QString());
}

bool AllowPlainLogin(const TSmtpAccount &account)
{
    const IniFile ini(FileName(), false);
    return ini.ReadBool(Section(account), kPlain, false);
}

bool Store(const TSmtpAccount &account)
{
    // The folder is the user's alone before the file is written into it.
    if (!PrepareFolder())
        return false;
    IniFile ini(FileName(), false);
    ini.WriteString(Section(account), kPassword, account.Password);
    ini.WriteBool(Section(account), kPlain, account.AllowPlainLogin);
    return Save(ini);
}

bool Forget(const TSmtpAccount &account)
{
    if (!QFile::exists(FileName()))
        return true;
    IniFile ini(FileName(), false);
    ini.EraseSection(Section(account));
    return Save(ini);
}

} // namespace MailAccounts
