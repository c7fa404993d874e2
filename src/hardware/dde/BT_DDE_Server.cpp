/*
 * Publishes the text of each input as an item under the topic "DDE" on the shared DdeBus. Items
 * exist only between CreateItems and ClearItems. SetLevelName clears them, so the sheet must call
 * CreateItems after it. Calculate pushes the current input texts on every step.
 */
#include "hardware/dde/BT_DDE_Server.h"
#include "core/program/Release.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Translator.h"
#include "platform/DdeBus.h"

namespace {

const TComponentDescription kServer{"TBT_DDE_Server", {"DDE Server", "DDE server", "Serveur DDE"}, "DDES", "DDE",
                                    "S0 S1 S2 S3", "", true, 18859};

} // namespace

// Built once, on the first call.
const QString &TBT_DDE_Server::TopicName()
{
    static const QString topic = QStringLiteral("DDE");
    return topic;
}

TBT_DDE_Server::TBT_DDE_Server() : TDescribedComponent(kServer)
{
    // The program's one server conversation exists from the first server
    // component on.
    DdeBus::Instance().PublishTopic(TopicName());
}

// Removes this component's items from the bus so they do not outlive it.
TBT_DDE_Server::~TBT_DDE_Server() { ClearItems(); }

// Each name is the release's prefix plus the index, so three inputs give names ending in 0, 1 and
// 2.
void TBT_DDE_Server::NameInputPins()
{
    QStringList names;
    for (int i = 0; i < InputCount; ++i)
        names << Release::Behaviour().ddeServerPinPrefix + QString::number(i);
    NamePins(Inputs, names);
}

// Keeps 1 to 16 inputs and no outputs. For example, 20 inputs become 16 and 0 become 1.
void TBT_DDE_Server::CheckPinCounts()
{
    if (InputCount < 1 || InputCount > kMaxInputs)
        SetInputCount(std::clamp(InputCount, 1, kMaxInputs));
    if (OutputCount != 0)
        SetOutputCount(0);
}

void TBT_DDE_Server::DrawSymbol(QPainter &canvas) { DrawBodyText(canvas, QStringLiteral("DDE"), SymbolColor); }

int TBT_DDE_Server::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(BiboName());
    dialog->SetHelpContext(HelpId);
    QStringList counts;
    for (int i = 1; i <= kMaxInputs; ++i)
        counts << QString::number(i);
    // The combo index is zero-based: entry 3 means 4 inputs.
    int32_t index = InputCount - 1;
    dialog->AddCombo(Translator::Translate(QStringLiteral("Eingänge")), index, 64, counts);
    const int result = dialog->ShowModal();
    // Whatever the answer, the items follow the input count.
    const int count = std::clamp(index + 1, 1, kMaxInputs);
    if (count != InputCount)
        SetInputCount(count);
    ClearItems();
    CreateItems();
    return result;
}

// Item names contain the level, so the old items go. New ones appear only when CreateItems is
// called.
void TBT_DDE_Server::SetLevelName(const QString &level)
{
    m_level = level;
    ClearItems();
}

void TBT_DDE_Server::ClearItems()
{
    for (const QString &item : m_items)
        DdeBus::Instance().RemoveItem(TopicName(), item);
    m_items.clear();
}

// Each item is level, underscore, Designator(), the release's mark and the input index, and starts
// with the text "0". A Number of zero or less publishes nothing.
void TBT_DDE_Server::CreateItems()
{
    ClearItems();
    if (Number <= 0)
        return;
    for (int i = 0; i < InputCount; ++i) {
        m_items << m_level + QLatin1Char('_') + Designator() + Release::Behaviour().ddeServerItemMark + QString::number(i);
        DdeBus::Instance().SetItem(TopicName(), m_items.back(), QStringLiteral("0"));
    }
}

void TBT_DDE_Server::Calculate()
{
    DdeBus &bus = DdeBus::Instance();
    // After ClearItems the list is empty and n is 0, so nothing is published until CreateItems
    // runs again.
    const int n = std::min(InputCount, int(m_items.size()));
    for (int i = 0; i < n; ++i)
        bus.SetItem(TopicName(), m_items[i], ReadInputText(i)); // unchanged texts go nowhere
}
