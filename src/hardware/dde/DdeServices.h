#pragma once
#include "core/sheet/SheetServices.h"
#include "core/sheet/SimulationServices.h"

class ClassRegistry;

// What the sheet and the simulation ask of the DDE components: level names
// and items of the servers, the shared client conversations. The
// application hands the one instance to the root sheet.
class DdeServices final : public SheetDdeServices, public SimulationDdeServices {
public:
    static DdeServices &Instance();

    void SetLevelName(TIOBauteil &component, const QString &levelName) override;
    void CreateItems(TIOBauteil &component) override;

    bool IsDdeClient(const TIOBauteil &component) const override;
    QString Service(const TIOBauteil &client) const override;
    QString Topic(const TIOBauteil &client) const override;
    std::unique_ptr<DdeClientConversation> CreateConversation() override;
    void Attach(TIOBauteil &client, DdeClientConversation *conversation, bool linked) override;
    ConversationList &Conversations() override { return m_conversations; }

private:
    ConversationList m_conversations;
};

void RegisterDdeClasses(ClassRegistry &registry);
