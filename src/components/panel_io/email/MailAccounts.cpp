/*
 * Keeps per-account mail settings in an ini file with one section per host, port and user. Where a
 * desktop secret store is available, the password goes there instead and the file holds only a
 * flag. The readers HasPassword, Password and AllowPlainLogin go through FileOf, which prefers a
 * built program's own file when it holds the account's section. Store and Forget always write the
 * user's file, and StoreIn makes a new file for a built program. Both folder paths are
 * function-local statics set by SetFolder and SetProgramSettingsFolder.
 */
#include "components/panel_io/email/MailAccounts.h"
#include "components/panel_io/email/SmtpTransfer.h"
#include "core/files/FileHandle.h"
#include "core/files/IniFile.h"
#include "core/text/Sprachen.h"
#include "platform/SecretStore.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <fcntl.h>
#include <sys/stat.h>

namespace MailAccounts {
namespace {

// Empty until SetFolder is called; Folder then falls back to the standard configuration location.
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
    // Example: host H, port 587 and user U give the section "H:587:U".
    QString name = account.Host + QLatin1Char(':') + QString::number(account.Port) + QLatin1Char(':') +
                   account.UserName;
    // A ']' would end the ini section header early, so it becomes '_'.
    name.replace(QLatin1Char(']'), QLatin1Char('_'));
    return name;
}

const QString kPassword = QStringLiteral("Password");
const QString kPlain = QStringLiteral("AllowPlainLogin");
// "1": the password lies in the desktop's secret store.
const QString kInSecretStore = QStringLiteral("InSecretStore");

QString SecretKey(const TSmtpAccount &account)
{
    // The section name with a prefix keys the secret-store entry, so file and store stay paired
    // per account.
    return QStringLiteral("mail:") + Section(account);
}

bool PrepareFolder(const QString &folder)
{
    // mkpath also succeeds when the folder already exists; the permissions are then narrowed to
    // owner-only on every call.
    if (!QDir().mkpath(folder))
        return false;
    return QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool Save(IniFile &ini, const QString &fileName)
{
    if (!ini.UpdateFile())
        return false;
    // The mode is set after each save, so a file that had wider permissions ends up owner read and
    // write only.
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
        // Falls back to the user's file when the program's file is missing or has no section for
        // this account.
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

bool HasPassword(const TSmtpAccount &account)
{
    const IniFile ini(FileOf(account), false);
    // The flag or a non-empty password line is enough; the secret store itself is not asked.
    return ini.ReadBool(Section(account), kInSecretStore, false) ||
           !ini.ReadString(Section(account), kPassword, QString()).isEmpty();
}

QString Password(const TSmtpAccount &account)
{
    const IniFile ini(FileOf(account), false);
    if (ini.ReadBool(Section(account), kInSecretStore, false))
        return SecretStore::Current().Lookup(SecretKey(account)).value_or(QString());
    return ini.ReadString(Section(account), kPassword, QString());
}

bool UsesSecretStore()
{
    return SecretStore::Current().Available();
}

QString StorageText()
{
    if (UsesSecretStore())
        return Sprachen::Pick(QStringLiteral("(gespeichert im Passwortspeicher des Desktops)"),
                              QStringLiteral("(stored in the desktop's password store)"),
                              QStringLiteral("(enregistré dans le trousseau du bureau)"));
    return Sprachen::Pick(
               QStringLiteral("(kein Passwortspeicher des Desktops aktiv: gespeichert in %1, nur für Sie lesbar)"),
               QStringLiteral("(no desktop password store runs: stored in %1, readable only by you)"),
               QStringLiteral("(aucun trousseau du bureau actif : enregistré dans %1, lisible par vous seul)"))
        .arg(QDir::toNativeSeparators(FileName()));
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
    const QString section = Section(account);
    // Read before the section is erased, so an old secret can be cleared when the password no
    // longer goes into the store.
    const bool wasInStore = ini.ReadBool(section, kInSecretStore, false);
    ini.EraseSection(section);
    SecretStore &store = SecretStore::Current();
    bool inStore = false;
    // If the secret store refuses, inStore stays false and the password is written into the file
    // below.
    if (!account.Password.isEmpty() && store.Available())
        inStore = store.Store(SecretKey(account), QStringLiteral("Zentrova: ") + section, account.Password);
    else if (wasInStore)
        store.Clear(SecretKey(account));
    if (inStore)
        ini.WriteBool(section, kInSecretStore, true);
    else if (!account.Password.isEmpty())
        ini.WriteString(section, kPassword, account.Password);
    ini.WriteBool(section, kPlain, account.AllowPlainLogin);
    // False when either the write or the permission change fails.
    return Save(ini, FileName());
}

bool StoreIn(const QString &folder, const std::vector<TSmtpAccount> &accounts, QString *note)
{
    // A built program runs where this desktop's secret store is not: its
    // file is made new, owner-only, before the passwords go in; a file
    // already there (or a link in its place) is not written into.
    const QString file = FileNameIn(folder);
    if (!QDir().mkpath(folder))
        return false;
    {
        // O_EXCL fails when the file already exists and O_NOFOLLOW fails when the path is a
        // symbolic link. fchmod sets 0600 again because the umask may have changed the creation
        // mode.
        const FileHandle made(::open(QFile::encodeName(file).constData(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        // The handle closes at the end of this block, before IniFile opens the file by name.
        if (!made.Valid() || ::fchmod(made.Fd(), 0600) != 0)
            return false;
    }
    IniFile ini(file, false);
    // Here the passwords go into the file itself, never into a secret store.
    for (const TSmtpAccount &account : accounts)
        WriteAccount(ini, account);
    // The save keeps the mode the file was made with.
    return ini.UpdateFile(note);
}

bool Forget(const TSmtpAccount &account)
{
    // No file means there is no entry to remove, which counts as success.
    if (!QFile::exists(FileName()))
        return true;
    IniFile ini(FileName(), false);
    // The secret is cleared before the section is erased, because the section's flag is the only
    // record that the secret exists.
    if (ini.ReadBool(Section(account), kInSecretStore, false))
        SecretStore::Current().Clear(SecretKey(account));
    ini.EraseSection(Section(account));
    return Save(ini, FileName());
}

} // namespace MailAccounts
