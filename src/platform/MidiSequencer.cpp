/*
 * Chooses the process's MIDI sequencer: one installed by Install when set, else one built once,
 * which is ALSA or, failing that, NoMidi without devices. Also gives a short message's byte count
 * from its status byte.
 */
#include "platform/MidiSequencer.h"

namespace {

// Where the machine has no sequencer: no devices, nothing opens.
class NoMidi final : public MidiSequencer {
public:
    QStringList InputNames() override { return {}; }
    QStringList OutputNames() override { return {}; }
    // -1 is the handle that means none.
    Handle OpenInput(int, InputCallback) override { return -1; }
    void CloseInput(Handle) override {}
    Handle OpenOutput(int) override { return -1; }
    void CloseOutput(Handle) override {}
    bool SendShort(Handle, uint32_t) override { return false; }
    bool ConnectThru(Handle, Handle) override { return false; }
    void DisconnectThru(Handle, Handle) override {}
};

MidiSequencer *&InstalledSequencer()
{
    // Not owned; Install stores the raw pointer.
    static MidiSequencer *installed = nullptr;
    return installed;
}

} // namespace

MidiSequencer &MidiSequencer::Current()
{
    if (InstalledSequencer())
        return *InstalledSequencer();
    // Built on the first call without an installed sequencer and kept until exit, so
    // Install(nullptr) returns to the same object.
    static const std::unique_ptr<MidiSequencer> system = [] {
        std::unique_ptr<MidiSequencer> alsa = CreateAlsaSequencer();
        return alsa ? std::move(alsa) : CreateSequencerWithoutDevices();
    }();
    return *system;
}

void MidiSequencer::Install(MidiSequencer *sequencer) { InstalledSequencer() = sequencer; }

int ShortMessageLength(uint8_t status)
{
    if (status < 0x80)
        return 0;
    // 0x90 gives 3; 0xC5 and 0xD0 give 2; 0xE0 gives 3.
    if (status < 0xF0)
        return (status & 0xE0) == 0xC0 ? 2 : 3; // Cn and Dn carry one data byte
    switch (status) {
    case 0xF2: return 3;
    case 0xF1:
    case 0xF3: return 2;
    case 0xF0:
    case 0xF7: return 0; // system exclusive is not a short message
    // Every other status from 0xF4 up gives 1.
    default: return 1;
    }
}

std::unique_ptr<MidiSequencer> CreateSequencerWithoutDevices() { return std::make_unique<NoMidi>(); }
