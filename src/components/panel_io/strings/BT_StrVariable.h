#pragma once
#include "components/panel_io/strings/StringComponent.h"

// The string components whose pin count the user chooses.

// "$Add": 2..16 texts joined in pin order.
class TBTStrPlus : public TStringComponent {
public:
    static constexpr int kMinInputs = 2;
    static constexpr int kMaxInputs = 16;

    TBTStrPlus();
    void NameInputPins() override;
    void Calculate() override;
    int EditProperties() override;

protected:
    void CheckPinCounts() override;
};

// "$Multiplexer": 2, 4, 8 or 16 text channels; the size follows from the
// input count (4, 7, 12 or 21).
class TBTStrMux : public TStringComponent {
public:
    TBTStrMux();
    void NameInputPins() override;
    void SimStart() override;
    void Calculate() override;
    int EditProperties() override;

    // 2, 4, 8 or 16; 8 for an input count of no size.
    int Channels() const;
    void SetChannels(int channels);

protected:
    void CheckPinCounts() override;

private:
    int SelectCount() const;
};

// "$Part": the input text split at a separator onto 2..16 outputs; the
// output named "$k" carries part k.
class TBTStrParts : public TStringComponent {
public:
    static constexpr int kMinOutputs = 2;
    static constexpr int kMaxOutputs = 16;

    TBTStrParts();
    void NameOutputPins() override;
    void Calculate() override;
    int EditProperties() override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;

    int32_t Separator = 59; // ";"

protected:
    void CheckPinCounts() override;
};
