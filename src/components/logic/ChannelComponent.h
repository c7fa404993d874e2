#pragma once
#include "components/logic/WordLogic.h"
#include <array>

// Pin counts of one channel setting.
struct TChannelPins {
    int Inputs;
    int Outputs;
};

// The pin counts of the four channel settings (2, 4, 8, 16 channels), in
// the order the class sets them.
struct TChannelLayout {
    std::array<TChannelPins, 4> Settings;
    bool OutputsFirst = false;
};

// A component whose channel count is its pin count: the setting (0 to 3 for
// 2, 4, 8, 16 channels) is read back from the input count, so the counts of
// the component record store it and no record of its own is needed.
class TBTChannelComponent : public TBTWordLogic {
public:
    static constexpr int kDefaultSetting = 2;

    // The setting the input count stands for; a count of no setting stands
    // for the default.
    int GetChannelSetting() const;
    // Sets the pin counts of `setting` (limited to 0..3) and names the pins
    // again; counts that stay keep their pins.
    void SetChannels(int setting);
    // A record can carry counts of no setting, or inputs and outputs of two
    // different ones; the counts are then those of the setting the inputs
    // give, so the step never reaches a pin that does not exist.
    void LoadFromStream(ValueReader &reader, int version) override;

    // The list items of the channel row: "2", "4", "8", "16".
    static QStringList ChannelItems();

protected:
    // Derived classes set their default setting in their own constructor,
    // where the pin naming reaches their class.
    TBTChannelComponent(const TChannelLayout &layout, const char *praefix, int helpId);

private:
    const TChannelLayout &m_layout;
};
