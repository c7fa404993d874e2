/*
 * Keeps a component's channel setting in its pin counts: a layout maps each of four settings to
 * input and output counts, SetChannels applies one, and GetChannelSetting and LoadFromStream
 * recover it from the input count.
 */
#include "components/logic/ChannelComponent.h"
#include <algorithm>

TBTChannelComponent::TBTChannelComponent(const TChannelLayout &layout, const char *praefix, int helpId)
    : TBTWordLogic(-1, -1), m_layout(layout)
{
    FrontClassName.clear();
    SetPraefix(QString::fromLatin1(praefix));
    HasProperties = true;
    HelpId = helpId;
}

int TBTChannelComponent::GetChannelSetting() const
{
    // The first setting whose input count matches wins, so two settings with equal input counts
    // resolve to the lower one.
    for (int setting = 0; setting < int(m_layout.Settings.size()); ++setting)
        if (m_layout.Settings[size_t(setting)].Inputs == InputCount)
            return setting;
    return kDefaultSetting;
}

void TBTChannelComponent::SetChannels(int setting)
{
    setting = std::clamp(setting, 0, int(m_layout.Settings.size()) - 1);
    const TChannelPins &pins = m_layout.Settings[size_t(setting)];
    // The layout decides whether the output or the input count changes first.
    if (m_layout.OutputsFirst) {
        SetOutputCount(pins.Outputs);
        SetInputCount(pins.Inputs);
    } else {
        SetInputCount(pins.Inputs);
        SetOutputCount(pins.Outputs);
    }
    NameInputPins();
    NameOutputPins();
}

void TBTChannelComponent::LoadFromStream(ValueReader &reader, int version)
{
    TBTWordLogic::LoadFromStream(reader, version);
    const TChannelPins &pins = m_layout.Settings[size_t(GetChannelSetting())];
    if (pins.Inputs != InputCount || pins.Outputs != OutputCount)
        SetChannels(GetChannelSetting());
}

QStringList TBTChannelComponent::ChannelItems()
{
    return {QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("8"), QStringLiteral("16")};
}
