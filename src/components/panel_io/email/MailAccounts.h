#pragma once
#include <QString>
#include <vector>

struct TSmtpAccount;

// Passwords kept out of projects, per account (server, port, user): in the
// desktop's secret store where one runs, else in a file of the user's own
// settings folder that only the user may read. That file also keeps the
// account's permission to log in without encryption and where its password
// lies, so reading a project never opens the secret store.
namespace MailAccounts {

// The folder of the file; tests point it elsewhere. Empty: the user's
// configuration folder ("~/.config/zentrova").
void SetFolder(const QString &folder);
// The file's full path, as the dialog tells the user.
QString FileName();

// A built stand-alone program's own file ("Settings/mail-accounts.ini"
// beside it), read before the user's; empty (the editor): none.
void SetProgramSettingsFolder(const QString &folder);
QString FileNameIn(const QString &folder);

// Whether a password of the account is stored (asks no secret store).
bool HasPassword(const TSmtpAccount &account);
// The stored password of the account, empty when none is stored.
QString Password(const TSmtpAccount &account);
// Whether a password stored now goes to the desktop's secret store.
bool UsesSecretStore();
// Where a password stored now lies, for the account dialog, in the
// current language.
QString StorageText();
bool AllowPlainLogin(const TSmtpAccount &account);
// Stores password and permission (owner-only folder and file); false when
// the file could not be written.
bool Store(const TSmtpAccount &account);
// Removes the account's entry.
bool Forget(const TSmtpAccount &account);
// Stores the accounts into the file of `folder` (made owner-only), as a
// built program's own file; false when it could not be written. Where
// `note` is given it takes what the save still has to tell
// (IniFile::UpdateFile).
bool StoreIn(const QString &folder, const std::vector<TSmtpAccount> &accounts, QString *note = nullptr);

} // namespace MailAccounts
