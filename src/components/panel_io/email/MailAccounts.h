#pragma once
#include <QString>
#include <vector>

struct TSmtpAccount;

// Passwords kept out of projects: stored per account (server, port, user)
// in the user's own settings folder, in a file only the user may read, with
// the account's permission to log in without encryption beside it.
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

// The stored password of the account, empty when none is stored.
QString Password(const TSmtpAccount &account);
bool AllowPlainLogin(const TSmtpAccount &account);
// Stores password and permission (owner-only folder and file); false when
// the file could not be written.
bool Store(const TSmtpAccount &account);
// Removes the account's entry.
bool Forget(const TSmtpAccount &account);
// Stores the accounts into the file of `folder` (made owner-only), as a
// built program's own file; false when it could not be written.
bool StoreIn(const QString &folder, const std::vector<TSmtpAccount> &accounts);

} // namespace MailAccounts
