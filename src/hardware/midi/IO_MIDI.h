#pragma once
#include "hardware/IOInterface.h"
#include "hardware/midi/MidiPort.h"

// MIDI OUT: sends one kind of message built from its pins to an output
// device. The device number lives in BaseAddress: 0 = none, n = device n - 1.
class TMIDIInterface : public TIOInterface {
public:
    TMIDIInterface();
    ~TMIDIInterface() override;
    QString ClassName() const override { return QStringLiteral("TMIDIInterface"); }
    TConnection Connection() const override { return TConnection::MIDI; }

    void ApplyKonfig() override;
    void getKonfigData() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    void SimStart() override;
    void SimStop() override;
    void WriteSettings(IniFile &ini, const QString &section) override;
    void ReadSettings(IniFile &ini, const QString &section) override;
    QString Praefix() const override { return QStringLiteral("MIDI-"); }
    QString BiboName() const override { return QStringLiteral("MIDI OUT"); }
    QString Beschriftung() const override { return QStringLiteral("MIDI"); }

    virtual void SetMessageType(int type);
    // While the dialog is open (outside a run): the chosen type makes its
    // port at once, the "Pins & Ports" button shows its pins, and a MIDI IN
    // shows the filters of that type ("Channel" for types 0 to 5, the data
    // filter for 0 to 3).
    void UpdateFilterRows(int type);
    virtual bool Receives() const { return false; }
    // The settings key of the device number.
    virtual QString DeviceKey() const { return QStringLiteral("MIDIOUT"); }
    TMidiPort *Port() const { return Ports.empty() ? nullptr : static_cast<TMidiPort *>(Ports.front().get()); }

    int32_t MessageType = 1;
    int32_t SecondDevice = 0;

protected:
    virtual void OpenDevices();
    virtual void CloseDevices();
    void AddMidiRows(PropertyDialog &dialog, const QString &deviceRow, const QStringList &devices);
    void ShowFilterRows(PropertyDialog &dialog, int type) const;

    int m_handle = -1;
    int m_secondHandle = -1;
    // Dialog variables.
    int32_t m_deviceRow = 0;
    int32_t m_typeRow = 0;
    bool m_channelFilterRow = false;
    bool m_dataFilterRow = false;
    // The filter caption and the two check rows; -1 while not shown.
    int m_filterCaptionRow = -1;
    int m_channelCheckRow = -1;
    int m_dataCheckRow = -1;
};

// MIDI IN: puts one kind of message from an input device on its pins.
class TMIDIReceiveInterface : public TMIDIInterface {
public:
    TMIDIReceiveInterface();
    QString ClassName() const override { return QStringLiteral("TMIDIReceiveInterface"); }
    QString DeviceKey() const override { return QStringLiteral("MIDIIN"); }
    QString BiboName() const override { return QStringLiteral("MIDI IN"); }
    bool Receives() const override { return true; }
};

// MIDI THRU: passes an input device on to an output device; no pins.
class TMIDIThruInterface : public TMIDIInterface {
public:
    TMIDIThruInterface();
    QString ClassName() const override { return QStringLiteral("TMIDIThruInterface"); }
    void ApplyKonfig() override;
    void getKonfigData() override;
    void WriteSettings(IniFile &ini, const QString &section) override;
    void ReadSettings(IniFile &ini, const QString &section) override;
    QString BiboName() const override { return QStringLiteral("MIDI THRU"); }
    QString DeviceKey() const override { return QStringLiteral("MIDIIN"); }
    void SetMessageType(int type) override;

protected:
    void OpenDevices() override;
    void CloseDevices() override;

private:
    int32_t m_secondRow = 0;
};

// The device lists of the dialogs: "Kein", then the system's devices.
QStringList MidiInputDeviceNames();
QStringList MidiOutputDeviceNames();
