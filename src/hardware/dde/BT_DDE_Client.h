#pragma once
#include "components/panel_io/DescribedComponent.h"

class DdeConversation;

// Reads one item of a DDE server (in this or another running program) and
// puts its text on the output "$".
class TBT_DDE_Client : public TDescribedComponent {
public:
    static constexpr uint32_t kRetryMs = 3000;

    TBT_DDE_Client();
    ~TBT_DDE_Client() override;

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    void Calculate() override;
    void SimStart() override;
    void SimStop() override;

    // The sheet's conversation opening: the shared conversation and whether
    // it linked.
    void Attach(DdeConversation *conversation, bool linked);
    bool Connected() const { return m_connected; }
    DdeConversation *Conversation() const { return m_conversation; }

    QString Server;
    QString Topic;
    QString Item;

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    void Detach();

    DdeConversation *m_conversation = nullptr;
    bool m_connected = false;
    bool m_advised = false;
    QString m_lastText;
    uint32_t m_lastAttempt = 0;
};
