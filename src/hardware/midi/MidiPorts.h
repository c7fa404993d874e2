#pragma once
// The receive and send ports of each MIDI message kind; each is its kind's
// row of MidiKinds over the shared receive or send port.
#include "hardware/midi/MidiPort.h"

#define ZEN_MIDI_PORT(Class, Base, type)                                                                               \
    class Class : public Base {                                                                                        \
    public:                                                                                                            \
        Class() : Base(MidiKinds::ByMessageType(type)) {}                                                              \
        QString ClassName() const override { return QStringLiteral(#Class); }                                          \
    };

ZEN_MIDI_PORT(TMidiReceiveNotePort, TMidiReceivePort, 0)
ZEN_MIDI_PORT(TMidiReceivePolyAftertouchPort, TMidiReceivePort, 1)
ZEN_MIDI_PORT(TMidiReceiveControlChangePort, TMidiReceivePort, 2)
ZEN_MIDI_PORT(TMidiReceivePrgChangePort, TMidiReceivePort, 3)
ZEN_MIDI_PORT(TMidiReceiveChannelAftertouchPort, TMidiReceivePort, 4)
ZEN_MIDI_PORT(TMidiReceivePitchwheelPort, TMidiReceivePort, 5)
ZEN_MIDI_PORT(TMidiSendNotePort, TMidiSendPort, 0)
ZEN_MIDI_PORT(TMidiSendPolyAftertouchPort, TMidiSendPort, 1)
ZEN_MIDI_PORT(TMidiSendControlChangePort, TMidiSendPort, 2)
ZEN_MIDI_PORT(TMidiSendPrgChangePort, TMidiSendPort, 3)
ZEN_MIDI_PORT(TMidiSendChannelAftertouchPort, TMidiSendPort, 4)
ZEN_MIDI_PORT(TMidiSendPitchwheelPort, TMidiSendPort, 5)
#undef ZEN_MIDI_PORT

// The system message ports; a new one has type 10 (Start).
class TMidiReceiveOthersPort : public TMidiReceivePort {
public:
    TMidiReceiveOthersPort() : TMidiReceivePort(MidiKinds::System(10)) {}
    QString ClassName() const override { return QStringLiteral("TMidiReceiveOthersPort"); }
    void SetType(int type) { SetKind(MidiKinds::System(type)); }
};

class TMidiSendOthersPort : public TMidiSendPort {
public:
    TMidiSendOthersPort() : TMidiSendPort(MidiKinds::System(10)) {}
    QString ClassName() const override { return QStringLiteral("TMidiSendOthersPort"); }
    void SetType(int type) { SetKind(MidiKinds::System(type)); }
};

// The port of a message type (0 .. 14) for MIDI IN (receive) or MIDI OUT.
std::unique_ptr<TMidiPort> CreateMidiPort(int messageType, bool receive);
