/*
 * Reads one DDE item through a conversation the sheet hands in with Attach, and writes the item's
 * text to output 0 whenever it changes. SimStart advises the item if the conversation is already
 * linked. While unlinked, Calculate retries SetLink at most once every kRetryMs and advises the
 * item once it links. SimStop and the destructor go through Detach, which unadvises only an item
 * that was advised.
 */
#include "hardware/dde/BT_DDE_Client.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Clock.h"
#include "core/stream/ValueStream.h"
#include "core/text/Translator.h"
#include "platform/DdeBus.h"

namespace {

const TComponentDescription kClient{"TBT_DDE_Client", {"DDE Client", "DDE client", "Client DDE"}, "DDEC", "DDE", "",
                                    "$", true, 18862};

} // namespace

TBT_DDE_Client::TBT_DDE_Client() : TDescribedComponent(kClient) {}

// Detach unadvises the item on the shared conversation before the component goes away.
TBT_DDE_Client::~TBT_DDE_Client() { Detach(); }

void TBT_DDE_Client::DrawSymbol(QPainter &canvas) { DrawBodyText(canvas, QStringLiteral("DDE"), SymbolColor); }

// The field order here must match LoadFromStream.
void TBT_DDE_Client::SaveToStream(ValueWriter &writer) const
{
    TDescribedComponent::SaveToStream(writer);
    writer.WriteString(Server);
    writer.WriteString(Topic);
    writer.WriteString(Item);
}

void TBT_DDE_Client::LoadFromStream(ValueReader &reader, int version)
{
    TDescribedComponent::LoadFromStream(reader, version);
    Server = reader.ReadString();
    Topic = reader.ReadString();
    Item = reader.ReadString();
}

int TBT_DDE_Client::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(GetLabel());
    dialog->SetHelpContext(0);
    dialog->AddEdit(Translator::Translate(QStringLiteral("Server")), Server, 200);
    dialog->AddEdit(Translator::Translate(QStringLiteral("Thema")), Topic, 200);
    dialog->AddEdit(Translator::Translate(QStringLiteral("Objekt")), Item, 200);
    AddOptionRows(*dialog);
    return dialog->ShowModal();
}

// Detach runs first, so an advise on a previous conversation is dropped. A null conversation
// leaves the client idle, because Calculate returns while m_conversation is null.
void TBT_DDE_Client::Attach(DdeConversation *conversation, bool linked)
{
    Detach();
    m_conversation = conversation;
    m_connected = conversation && linked;
}

void TBT_DDE_Client::Detach()
{
    if (m_conversation && m_advised)
        m_conversation->Unadvise(Item);
    m_advised = false;
    m_conversation = nullptr;
    m_connected = false;
}

void TBT_DDE_Client::SimStart()
{
    TDescribedComponent::SimStart();
    // Advises only if Attach reported a link; otherwise Calculate advises after a successful
    // SetLink.
    if (m_connected && !m_advised) {
        m_conversation->Advise(Item);
        m_advised = true;
    }
    // The first text read goes to the output even when it equals the last.
    m_lastText += QLatin1Char('x');
    // Starting the timer here puts the first retry kRetryMs after the start, not at the first
    // step.
    m_lastAttempt = Clock::Current().TickCount();
}

void TBT_DDE_Client::SimStop()
{
    TDescribedComponent::SimStop();
    Detach();
}

void TBT_DDE_Client::Calculate()
{
    // A server that went away counts as not connected, so the link is
    // tried again.
    if (m_connected && !m_conversation->Linked())
        m_connected = false;
    // The tick difference is unsigned, so a wrapped counter still gives the elapsed time: last
    // 4294967000 and now 200 give 496, which is under 3000, so the call returns.
    if (!m_connected) {
        const uint32_t now = Clock::Current().TickCount();
        if (!m_conversation || now - m_lastAttempt < kRetryMs)
            return;
        m_lastAttempt = now;
        m_connected = m_conversation->SetLink(Server, Topic);
        if (m_connected && !m_advised) {
            m_conversation->Advise(Item);
            m_advised = true;
        }
        return;
    }
    const QString text = m_conversation->Text(Item);
    // Only changed texts reach the output. After SimStart a last text of "12" has become "12x", so
    // a first read of "12" is still written.
    if (text != m_lastText) {
        m_lastText = text;
        WriteOutputText(0, text);
    }
}
