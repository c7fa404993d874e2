#pragma once
// A secret store in memory, installed for a test's lifetime, so no test
// reaches the desktop's own store; `available` false stands for a machine
// where no secret service runs.
#include "platform/SecretStore.h"
#include <QMap>
#include <memory>

class FakeSecretStore : public SecretStore {
public:
    explicit FakeSecretStore(bool available) : available(available) {}
    bool Available() override { return available; }
    std::optional<QString> Lookup(const QString &key) override
    {
        if (!available || !secrets.contains(key))
            return std::nullopt;
        return secrets.value(key);
    }
    bool Store(const QString &key, const QString &, const QString &secret) override
    {
        if (!available)
            return false;
        secrets.insert(key, secret);
        return true;
    }
    bool Clear(const QString &key) override
    {
        secrets.remove(key);
        return available;
    }

    bool available;
    QMap<QString, QString> secrets;
};

class ScopedSecretStore {
public:
    explicit ScopedSecretStore(bool available = false)
    {
        auto store = std::make_unique<FakeSecretStore>(available);
        fake = store.get();
        SecretStore::Install(std::move(store));
    }
    ~ScopedSecretStore() { SecretStore::Install(nullptr); }
    ScopedSecretStore(const ScopedSecretStore &) = delete;
    ScopedSecretStore &operator=(const ScopedSecretStore &) = delete;
    FakeSecretStore *fake = nullptr;
};
