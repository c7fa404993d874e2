/*
 * Implements the audio input component. PrepareSim turns SelectedIndex into a TAudioInput device
 * id (one less), opens the device and starts capture into TWaveBuffers. Each Calculate picks the
 * frame that matches the time since the current buffer was taken over and writes both channels in
 * percent. Failures are reported at most once per run through TRunReport. SimStop stops, closes
 * and resets the buffers, and SelectedIndex is stored after the base record.
 */
#include "components/panel_io/audio/BT_AudioTrigger.h"
#include "components/logic/DigitalSupport.h"
#include "components/panel_io/audio/BT_Sound.h"
#include "core/text/Numbers.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Sprachen.h"
#include "core/stream/ValueStream.h"

namespace {

// The row has no inputs and the outputs "R L", so pin 0 is right and pin 1 is left, matching
// kRight and kLeft.
const TComponentDescription kAudio{"TBTAudioTrigger", {"Audioeingang", "Audio input", "Entrée Audio"}, "AUD", "", "",
                                   "R L", true, 18566};

} // namespace

QString NoAudioInputText()
{
    return Sprachen::Pick(QStringLiteral("Das gewählte Audio-Eingabegerät ist nicht vorhanden: die Ausgänge bleiben 0."),
                          QStringLiteral("The chosen audio input device does not exist: the outputs stay 0."),
                          QStringLiteral("Le périphérique d'entrée audio choisi n'existe pas : les sorties restent à 0."));
}

TBTAudioTrigger::TBTAudioTrigger() : TDescribedComponent(kAudio) {}

void TBTAudioTrigger::PrepareSim()
{
    // Resetting here lets each run report again, once.
    m_report.Reset();
    BufferStart = digital::CounterNow();
    CurrentBuffer = 0;
    // SelectedIndex 0 becomes -1 (no device), and 2 becomes device 1.
    m_input.SetDeviceID(SelectedIndex - 1);
    // Both levels start at 0, so a run without a device shows silence.
    LastLeft = 0;
    LastRight = 0;
    // Only a nonzero selection past the device list is reported. For example, SelectedIndex 3 with
    // two devices gives 2 >= 2. Selection 0 stays silent without a message.
    if (SelectedIndex > 0 && SelectedIndex - 1 >= m_input.DeviceCount()) {
        m_report.Once(NoAudioInputText());
        return;
    }
    QString error;
    if (!m_input.Open(&error)) {
        m_report.Once(QStringLiteral("Audio Device: ") + error);
        return;
    }
    // Open also succeeds for no device, so capture starts and buffers are queued only when a
    // device actually opened.
    if (m_input.IsOpen()) {
        m_input.Start([this](const char *data, qsizetype size) { m_buffers.Feed(data, size); });
        for (int i = 0; i < TWaveBuffers::kCount; ++i)
            m_buffers.Queue(i);
    }
}

void TBTAudioTrigger::Calculate()
{
    // Every buffer that is neither filled nor already queued is queued again, so recording keeps
    // rotating through all of them.
    if (m_input.IsOpen())
        for (int i = 0; i < TWaveBuffers::kCount; ++i)
            if (!m_buffers.Done(i) && !m_buffers.Prepared(i))
                m_buffers.Queue(i);
    const int64_t now = digital::CounterNow();
    const Extended elapsed = digital::CounterSeconds(BufferStart, now);
    // k is the frame offset into the current buffer: 0.1 s elapsed gives 4410.
    int64_t k = Num::Trunc(elapsed * TAudioInput::kSampleRate);
    bool read = true;
    // Past the end of the current buffer, that buffer is released and the first filled buffer
    // takes over with k reset to 0. If none is filled, the last levels are held.
    if (k >= TWaveBuffers::kFrames) {
        m_buffers.Unprepare(CurrentBuffer);
        m_buffers.ClearDone(CurrentBuffer);
        read = false;
        for (int i = 0; i < TWaveBuffers::kCount; ++i) {
            if (m_buffers.Done(i)) {
                CurrentBuffer = i;
                BufferStart = now;
                k = 0;
                read = true;
                break;
            }
        }
    }
    if (read && k >= 0) {
        const auto [left, right] = m_buffers.Frame(CurrentBuffer, int(k));
        LastLeft = left;
        LastRight = right;
    }
    // LastRight is Extended, so the division is not integer division: 16384 gives about 50.
    WriteOutputValue(kRight, LastRight / 32767 * 100);
    WriteOutputValue(kLeft, LastLeft / 32767 * 100);
}

void TBTAudioTrigger::SimStop()
{
    m_input.Stop();
    m_input.Close();
    m_buffers.Reset();
}

int TBTAudioTrigger::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    // The combo lists the no-device entry first, so the chosen combo row is SelectedIndex itself.
    dialog->SetCaption(BiboName());
    dialog->SetHelpContext(HelpId);
    dialog->AddCombo(Sprachen::Pick(QStringLiteral("Eingang"), QStringLiteral("Input"), QStringLiteral("Entrée")),
                     SelectedIndex, 180, m_input.DeviceNames());
    AddOptionRows(*dialog);
    return dialog->ShowModal();
}

void TBTAudioTrigger::SaveToStream(ValueWriter &writer) const
{
    TDescribedComponent::SaveToStream(writer);
    // SelectedIndex follows the base record; LoadFromStream reads it back in the same order.
    writer.WriteInteger(SelectedIndex);
}

void TBTAudioTrigger::LoadFromStream(ValueReader &reader, int version)
{
    TDescribedComponent::LoadFromStream(reader, version);
    // Kept as stored: a device missing on this machine is reported at the
    // start of a run.
    SelectedIndex = reader.ReadInteger();
}

void TBTAudioTrigger::DrawSymbol(QPainter &canvas)
{
    DrawLoudspeaker(canvas, BodyCentre());
}
