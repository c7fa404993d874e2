// The desktop's secret store through libsecret: a secret stored, found and
// cleared again, where a secret service runs on the session bus.
#include "platform/SecretStore.h"
#include <QUuid>
#include <gtest/gtest.h>

namespace {

TEST(SecretStore, DesktopStoreKeepsFindsAndClearsASecret)
{
    // Where no secret service answers, the test is skipped rather than failed.
    const auto store = SecretStore::Desktop();
    if (!store->Available())
        GTEST_SKIP() << "No secret service runs on this machine's session bus (no desktop session): "
                        "the desktop's secret store was not tried.";
    // A fresh random key, so the test never touches a secret stored before.
    const QString key = QStringLiteral("test:") + QUuid::createUuid().toString();
    // The non-ASCII value checks that the secret comes back unchanged.
    ASSERT_TRUE(store->Store(key, QStringLiteral("Zentrova test"), QStringLiteral("pässwört €")));
    EXPECT_EQ(store->Lookup(key), std::optional<QString>(QStringLiteral("pässwört €")));
    EXPECT_TRUE(store->Clear(key));
    EXPECT_FALSE(store->Lookup(key).has_value());
    // Clearing a key that holds no secret still reports success.
    EXPECT_TRUE(store->Clear(key)); // none left: still fine
}

TEST(SecretStore, AnInstalledStoreReplacesTheDesktops)
{
    // A store whose Lookup answers "mine" for any key, whatever was stored.
    class Mine : public SecretStore {
    public:
        bool Available() override { return false; }
        std::optional<QString> Lookup(const QString &) override { return QStringLiteral("mine"); }
        bool Store(const QString &, const QString &, const QString &) override { return false; }
        bool Clear(const QString &) override { return false; }
    };
    const QString key = QStringLiteral("test:") + QUuid::createUuid().toString();
    SecretStore::Install(std::make_unique<Mine>());
    EXPECT_EQ(SecretStore::Current().Lookup(key), std::optional<QString>(QStringLiteral("mine")));
    // After Install(nullptr), Current no longer answers with the installed store; the fresh key
    // holds no secret, so the lookup finds none.
    SecretStore::Install(nullptr);
    EXPECT_FALSE(SecretStore::Current().Lookup(key).has_value());
}

} // namespace
