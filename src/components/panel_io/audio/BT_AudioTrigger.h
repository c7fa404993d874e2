#pragma once
#include "components/panel_io/DescribedComponent.h"
#include "components/panel_io/RunMessages.h"
#include "components/panel_io/audio/AudioInput.h"
#include "components/panel_io/audio/WaveBuffers.h"
#include <cstdint>

// The momentary level of the left and right channel of a sound-card input,
// in percent of full scale: the input is recorded into four rotating
// quarter-second buffers, and each step reads the frame of the most
// recently completed buffer that matches the time since it was taken over.
class TBTAudioTrigger : public TDescribedComponent {
public:
    enum { kRight = 0, kLeft = 1 };

    TBTAudioTrigger();
    void PrepareSim() override;
    void Calculate() override;
    void SimStop() override;
    int EditProperties() override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;

    TAudioInput &Input() { return m_input; }
    TWaveBuffers &Buffers() { return m_buffers; }

    int32_t SelectedIndex = 0; // 0: no device; i: device i - 1
    int CurrentBuffer = 0;
    int64_t BufferStart = 0;
    Extended LastLeft = 0;
    Extended LastRight = 0;

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    TAudioInput m_input;
    TWaveBuffers m_buffers;
    TRunReport m_report;
};

// Reported once per run when the chosen device does not exist.
QString NoAudioInputText();
