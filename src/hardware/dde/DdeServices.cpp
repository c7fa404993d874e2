/*
 * One shared instance answers the sheet and simulation interfaces for DDE components. Server calls
 * check the type with dynamic_cast and ignore any other component. Client calls use an unchecked
 * static_cast, so callers must first confirm the component with IsDdeClient. The instance also
 * owns the client conversation list, which is emptied when the application object is destroyed.
 */
#include "hardware/dde/DdeServices.h"
#include "core/model/ClassRegistry.h"
#include "hardware/dde/BT_DDE_Client.h"
#include "hardware/dde/BT_DDE_Server.h"
#include "platform/DdeBus.h"
#include <QCoreApplication>

DdeServices &DdeServices::Instance()
{
    static DdeServices services;
    // Conversations hold sockets, which must go while the application
    // object still exists.
    static const bool closes = [] {
        qAddPostRoutine([] { Instance().Conversations().clear(); });
        return true;
    }();
    (void)closes;
    return services;
}

void DdeServices::SetLevelName(TIOBauteil &component, const QString &levelName)
{
    if (auto *server = dynamic_cast<TBT_DDE_Server *>(&component))
        server->SetLevelName(levelName);
}

void DdeServices::CreateItems(TIOBauteil &component)
{
    if (auto *server = dynamic_cast<TBT_DDE_Server *>(&component))
        server->CreateItems();
}

bool DdeServices::IsDdeClient(const TIOBauteil &component) const
{
    return dynamic_cast<const TBT_DDE_Client *>(&component) != nullptr;
}

// The component must be a TBT_DDE_Client, because the static_cast is not checked.
QString DdeServices::Service(const TIOBauteil &client) const
{
    return static_cast<const TBT_DDE_Client &>(client).Server;
}

QString DdeServices::Topic(const TIOBauteil &client) const
{
    return static_cast<const TBT_DDE_Client &>(client).Topic;
}

// Attach casts the conversation back to DdeConversation, so only conversations made here may be
// passed to it.
std::unique_ptr<DdeClientConversation> DdeServices::CreateConversation()
{
    return std::make_unique<DdeConversation>();
}

void DdeServices::Attach(TIOBauteil &client, DdeClientConversation *conversation, bool linked)
{
    static_cast<TBT_DDE_Client &>(client).Attach(static_cast<DdeConversation *>(conversation), linked);
}

// The registered names match the class names in the component descriptions.
void RegisterDdeClasses(ClassRegistry &registry)
{
    registry.Register<TBT_DDE_Server>(QStringLiteral("TBT_DDE_Server"));
    registry.Register<TBT_DDE_Client>(QStringLiteral("TBT_DDE_Client"));
}
