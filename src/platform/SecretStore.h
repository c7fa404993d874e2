#pragma once
#include <QString>
#include <memory>
#include <optional>

// The desktop's secret store (the Secret Service of GNOME Keyring, KWallet
// and their kin, through libsecret): secrets kept per key, encrypted by the
// desktop, unlocked with the user's login. Where no secret service runs (a
// machine without a desktop session) Available() is false and callers keep
// their secrets the way they can. Tests install a store of their own.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    // Whether a secret service answers on the session bus (asked once).
    virtual bool Available() = 0;
    // The secret stored under `key`; nullopt when there is none or the
    // store cannot be reached.
    virtual std::optional<QString> Lookup(const QString &key) = 0;
    // Stores `secret` under `key`, shown to the user as `label`.
    virtual bool Store(const QString &key, const QString &label, const QString &secret) = 0;
    // Removes the secret under `key`; true also when there was none.
    virtual bool Clear(const QString &key) = 0;

    // The installed store: the desktop's, unless a test installed another.
    static SecretStore &Current();
    // Installs `store` (nullptr: the desktop's again).
    static void Install(std::unique_ptr<SecretStore> store);
    // A store over the desktop's secret service.
    static std::unique_ptr<SecretStore> Desktop();
};
