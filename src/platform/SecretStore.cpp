// libsecret's headers name a struct member "signals", which Qt defines as a
// keyword: they come first.
#pragma push_macro("signals")
#undef signals
#include <libsecret/secret.h>
#pragma pop_macro("signals")

#include "platform/SecretStore.h"
#include <QByteArray>

namespace {

// The attributes every secret of the program carries: the program's name
// and the key, so other programs' secrets are never touched.
const SecretSchema *Schema()
{
    // The attribute entry with a null name ends the list; the remaining zero fields fill
    // libsecret's reserved members.
    static const SecretSchema schema = {
        "org.zentrova.Secret",
        SECRET_SCHEMA_NONE,
        {
            {"application", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &schema;
}

constexpr char kApplication[] = "zentrova";

class DesktopSecretStore final : public SecretStore {
public:
    bool Available() override
    {
        // The answer is cached in m_available, so each store object asks the bus at most once. A
        // failure is cached too: a service that starts later is not seen by this object.
        if (!m_available) {
            GError *error = nullptr;
            // Without a session bus this fails at once; with one, the
            // service is started when the desktop provides it.
            SecretService *service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
            // Available only when a service object came back and no error was set.
            m_available = service != nullptr && error == nullptr;
            if (service)
                g_object_unref(service);
            if (error)
                g_error_free(error);
        }
        return *m_available;
    }

    std::optional<QString> Lookup(const QString &key) override
    {
        if (!Available())
            return std::nullopt;
        GError *error = nullptr;
        const QByteArray k = key.toUtf8();
        // Matches on both attributes, application and key; the list of attribute name and value
        // pairs ends with nullptr.
        gchar *secret = secret_password_lookup_sync(Schema(), nullptr, &error, "application", kApplication, "key",
                                                    k.constData(), nullptr);
        // Any error reads as no secret, the same result as a missing entry.
        if (error) {
            g_error_free(error);
            return std::nullopt;
        }
        if (!secret)
            return std::nullopt;
        // Copied into a QString before the library's buffer is released with secret_password_free.
        const QString value = QString::fromUtf8(secret);
        secret_password_free(secret);
        return value;
    }

    bool Store(const QString &key, const QString &label, const QString &secret) override
    {
        if (!Available())
            return false;
        GError *error = nullptr;
        const QByteArray k = key.toUtf8();
        const QByteArray l = label.toUtf8();
        const QByteArray s = secret.toUtf8();
        // Stored in the default collection, with the label the user sees there.
        const gboolean ok = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, l.constData(),
                                                       s.constData(), nullptr, &error, "application", kApplication,
                                                       "key", k.constData(), nullptr);
        if (error)
            g_error_free(error);
        // Success needs both a true return and no error set.
        return ok && !error;
    }

    bool Clear(const QString &key) override
    {
        if (!Available())
            return false;
        GError *error = nullptr;
        const QByteArray k = key.toUtf8();
        secret_password_clear_sync(Schema(), nullptr, &error, "application", kApplication, "key", k.constData(),
                                   nullptr);
        // Only an error fails, so clearing a key that has no secret still returns true.
        if (error) {
            g_error_free(error);
            return false;
        }
        return true;
    }

private:
    std::optional<bool> m_available;
};

// The single process-wide store that Current hands out; it is owned here, so Install deletes the
// previous one when it replaces it.
std::unique_ptr<SecretStore> &InstalledSecretStore()
{
    static std::unique_ptr<SecretStore> store;
    return store;
}

} // namespace

std::unique_ptr<SecretStore> SecretStore::Desktop()
{
    return std::make_unique<DesktopSecretStore>();
}

SecretStore &SecretStore::Current()
{
    std::unique_ptr<SecretStore> &store = InstalledSecretStore();
    // Created lazily on first use, so a test that installs its own store before then never reaches
    // the desktop service.
    if (!store)
        store = Desktop();
    return *store;
}

void SecretStore::Install(std::unique_ptr<SecretStore> store)
{
    // Passing nullptr empties the slot, and the next Current call creates a desktop store again.
    InstalledSecretStore() = std::move(store);
}
