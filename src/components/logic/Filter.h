#pragma once
#include "core/text/Extended.h"
#include <array>
#include <cstdint>

class PropertyDialog;
class ValueReader;
class ValueWriter;

// A real-time low pass of four equal first-order stages in series, owned by
// the differentiator, the DT1 element and the PID and PD controllers. Each
// stage is an explicit Euler step of dy/dt = omega * (u - y) over the real
// time since the previous step, so the cascade approximates a fourth-order
// low pass with four poles at omega. Off by default: a disabled filter hands
// its input back unchanged.
class TFilter {
public:
    static constexpr int kStageSlots = 8;
    static constexpr int kStages = 4;
    static constexpr Extended kTwoPi = 6.283185307179586477L;
    static constexpr Extended kDefaultOmega = 62.8318530717958648L; // 2 pi * 10 Hz
    // Every stage is held within +-kLimit, so a long pause between steps
    // (a large Euler step) makes the stages overshoot but never overflow.
    static constexpr Extended kLimit = 1e20L;

    // One filtering step; when enabled, the elapsed time is measured from the
    // previous step (or the last Reset). A non-finite input is not taken in:
    // the stages and the time stamp stay and the last output comes back.
    Extended Filter(Extended x);
    // Time stamp := now; the first StageCount stages := 0.
    void Reset();

    // The record the owners append after their own fields: Integer kind,
    // Boolean enabled, Float omega, Integer option, Integer stage count.
    void WriteToStream(ValueWriter &writer) const;
    // A non-finite omega falls back to the default; a stage count beyond the
    // stage slots is clamped to them (it bounds Reset).
    void ReadFromStream(ValueReader &reader);

    // The three rows the owners' dialogs share: caption "Filter", check
    // "Aktivieren" and the corner frequency fo in hertz. A changed fo is
    // written back as omega when the dialog closes with OK; an fo that gives
    // no finite omega leaves omega as it was.
    void AddRows(PropertyDialog &dialog);

    Extended Output() const { return Stages[kStages - 1]; }

    int32_t Kind = 1;
    bool Enabled = false;
    Extended Omega = kDefaultOmega;
    std::array<Extended, kStageSlots> Stages{};
    int64_t TimeStamp = 0;
    uint8_t Option = 0;
    int32_t StageCount = kStages;
};
