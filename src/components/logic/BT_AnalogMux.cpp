/*
 * Implements the analogue multiplexer and demultiplexer on the channel-component base, which holds
 * the channel setting; each has one select line more than that setting. Both share one property
 * dialog that edits the setting and hands it back through SetChannels. The multiplexer reads its
 * selected data input on every step. The demultiplexer remembers the last selection and value, so
 * it rewrites all outputs only when the selection changes and a single output when only the value
 * does.
 */
#include "components/logic/BT_AnalogMux.h"
#include "components/logic/Bt_mux.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Translator.h"

namespace {

const TLanguageTexts kMuxNames{"Multiplexer\ranalog", "Analogue\rMultiplexer", "Multipléxeur\ranalogique"};
const TLanguageTexts kDemuxNames{"Demultiplexer\ranalog", "Analogue\rDemultiplexer", "Démultiplexeur\ranalogique"};

// "EN", the select lines and the data inputs; one output.
const TChannelLayout kMuxLayout{{{{4, 1}, {7, 1}, {12, 1}, {21, 1}}}, true};
// "EN", "IN" and the select lines; an output per channel.
const TChannelLayout kDemuxLayout{{{{3, 2}, {4, 4}, {5, 8}, {6, 16}}}, false};

// The channel row of both dialogs: caption the prefix, no option rows.
int EditChannels(TBTChannelComponent &component)
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(component.Praefix);
    dialog->SetHelpContext(component.HelpId);
    int32_t setting = component.GetChannelSetting();
    dialog->AddCombo(Translator::Translate(QStringLiteral("Kanäle")), setting, 64,
                     TBTChannelComponent::ChannelItems());
    const int result = dialog->ShowModal();
    // After cancel the setting is the current one, which changes nothing.
    component.SetChannels(setting);
    return result;
}

} // namespace

// A new component starts from kDefaultSetting before any dialog or record changes it.
TBTAnalogMux::TBTAnalogMux() : TBTChannelComponent(kMuxLayout, "AMUX", kHelpId)
{
    SetChannels(kDefaultSetting);
}

QString TBTAnalogMux::BiboName() const
{
    return PickText(kMuxNames);
}

void TBTAnalogMux::NameInputPins()
{
    const int k = SelectLines();
    NamePins(Inputs, EnableAndSelectPinNames(k) + BitPinNames(QStringLiteral("I"), 0, (1 << k) - 1));
}

void TBTAnalogMux::NameOutputPins()
{
    NamePins(Outputs, {QStringLiteral("A")});
}

void TBTAnalogMux::DrawSymbol(QPainter &canvas)
{
    DrawBodyText(canvas, QStringLiteral("AMUX"), Colors::RGB(0, 0, 0));
}

int TBTAnalogMux::EditProperties()
{
    return EditChannels(*this);
}

void TBTAnalogMux::SimStart()
{
    WriteOutputValue(0, 0.0L);
}

void TBTAnalogMux::Calculate()
{
    const int k = SelectLines();
    const bool enabled = ReadInputBit(kEnable);
    // The select lines start at input 1, after EN, and the data inputs follow them, so channel s
    // is input 1 + k + s; with k = 2 and s = 3 that is input 6.
    const int s = ReadDataWord(1, k);
    WriteOutputValue(0, enabled ? ReadInputValue(1 + k + s) : 0.0L);
}

TBTAnalogDemux::TBTAnalogDemux() : TBTChannelComponent(kDemuxLayout, "ADMX", kHelpId)
{
    SetChannels(kDefaultSetting);
}

QString TBTAnalogDemux::BiboName() const
{
    return PickText(kDemuxNames);
}

void TBTAnalogDemux::NameInputPins()
{
    // EN and IN come first, so the select lines start at input 2, where Calculate reads them.
    NamePins(Inputs, QStringList{QStringLiteral("EN"), QStringLiteral("IN")} +
                         BitPinNames(QStringLiteral("S"), 0, SelectLines() - 1));
}

void TBTAnalogDemux::NameOutputPins()
{
    // Named from the top channel down, matching the mapping of pin k to channel n - 1 - k in
    // Calculate; with no outputs nothing is named.
    if (OutputCount > 0)
        NamePins(Outputs, BitPinNames(QStringLiteral("A"), OutputCount - 1, 0));
}

void TBTAnalogDemux::DrawSymbol(QPainter &canvas)
{
    DrawBodyText(canvas, QStringLiteral("ADMX"), Colors::RGB(0, 0, 0));
}

int TBTAnalogDemux::EditProperties()
{
    return EditChannels(*this);
}

void TBTAnalogDemux::SimStart()
{
    for (int k = 0; k < OutputCount; ++k)
        WriteOutputValue(k, 0.0L);
    // -1 is also the disabled selection: a first step with EN low finds nothing changed, which
    // holds because every output was just set to 0.0, while any enabled selection differs and
    // writes them all.
    m_lastValue = 0;
    m_lastSelection = -1;
}

void TBTAnalogDemux::Calculate()
{
    const bool enabled = ReadInputBit(kEnable);
    const Extended v = ReadInputValue(kIn);
    const int s = ReadDataWord(2, SelectLines());
    // Disabling therefore counts as a change of selection and clears every output.
    const int selection = enabled ? s : -1;
    // Output pin k carries channel n - 1 - k.
    const int n = OutputCount;
    // A new selection rewrites all n outputs: with n = 4 and selection 1, pin 2 gets v and pins 0,
    // 1 and 3 get 0.0.
    if (selection != m_lastSelection) {
        for (int k = 0; k < n; ++k)
            WriteOutputValue(k, n - 1 - k == selection ? v : 0.0L);
        m_lastSelection = selection;
        m_lastValue = v;
    } else if (selection >= 0 && v != m_lastValue) {
        // Reached only with an unchanged, enabled selection and a new value, so just the selected
        // pin is written; while disabled nothing is written, since every output already holds 0.0.
        m_lastValue = v;
        WriteOutputValue(n - 1 - selection, v);
    }
}
