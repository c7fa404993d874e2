/*
 * Picks the OPC backend the client uses: the one passed to Install, else a built-in one that lists
 * no servers and fails every Connect with a translated message naming the ProgID.
 */
#include "hardware/opc/OpcBackend.h"
#include "core/text/Sprachen.h"

namespace {

class NoOpc final : public OpcBackend {
public:
    QStringList ServerNames(const QString &) override { return {}; }
    std::unique_ptr<OpcServer> Connect(const QString &, const QString &progId, QString &error) override
    {
        error = Sprachen::Pick(QStringLiteral("OPC-Server \"%1\": OPC Data Access (COM/DCOM) gibt es auf diesem System nicht."),
                               QStringLiteral("OPC server \"%1\": OPC Data Access (COM/DCOM) is not available on this system."),
                               QStringLiteral("Serveur OPC « %1 » : OPC Data Access (COM/DCOM) n'existe pas sur ce système."))
                    .arg(progId);
        return nullptr;
    }
};

// A function-local static pointer, so it holds nullptr before any Install call, whatever order
// other files start in.
OpcBackend *&InstalledOpcBackend()
{
    static OpcBackend *installed = nullptr;
    return installed;
}

} // namespace

OpcBackend &OpcBackend::Current()
{
    static NoOpc none;
    return InstalledOpcBackend() ? *InstalledOpcBackend() : none;
}

void OpcBackend::Install(OpcBackend *backend) { InstalledOpcBackend() = backend; }
