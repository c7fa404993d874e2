#pragma once
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

// The system's MIDI devices as the MIDI interfaces see them: numbered input
// and output devices (from 0), opened one at a time, short messages out, a
// callback with short messages in (from a thread of the backend), and a thru
// connection from an input to an output. A short message holds the status
// byte in bits 0-7 and the data bytes in bits 8-15 and 16-23.
class MidiSequencer {
public:
    using Handle = int;  // -1: none
    using InputCallback = std::function<void(uint32_t message)>;

    virtual ~MidiSequencer() = default;
    virtual QStringList InputNames() = 0;
    virtual QStringList OutputNames() = 0;
    virtual Handle OpenInput(int device, InputCallback callback) = 0;
    virtual void CloseInput(Handle handle) = 0;
    virtual Handle OpenOutput(int device) = 0;
    virtual void CloseOutput(Handle handle) = 0;
    virtual bool SendShort(Handle output, uint32_t message) = 0;
    virtual bool ConnectThru(Handle input, Handle output) = 0;
    virtual void DisconnectThru(Handle input, Handle output) = 0;

    // The ALSA sequencer, or a sequencer without devices when the machine
    // has none; unless a test installed another (not owned; nullptr
    // restores the system's).
    static MidiSequencer &Current();
    static void Install(MidiSequencer *sequencer);
};

// The ALSA sequencer: devices are the ports of other clients that can be
// read from (inputs) or written to (outputs), in client and port order; the
// program's own client has one port per opened device, connected to it.
// nullptr when the machine has no sequencer.
std::unique_ptr<MidiSequencer> CreateAlsaSequencer();
// A sequencer without a single device (where the machine has none).
std::unique_ptr<MidiSequencer> CreateSequencerWithoutDevices();
// Bytes of a short message: 1 to 3 by its status byte (0 for an unknown
// status or a data byte in place of the status).
int ShortMessageLength(uint8_t status);
