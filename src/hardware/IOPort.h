#pragma once
#include "core/text/Extended.h"
#include "core/model/PinEditModel.h"
#include "hardware/HardwareDialog.h"
#include "hardware/Pin.h"
#include "hardware/RecordedName.h"
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class IniFile;
class ValueReader;
class ValueWriter;

// What the pins of a port are to the list of supported devices. Auto takes
// a logic pin (0 .. 5, not scalable) for a digital line and any other pin
// for an analogue channel; each counts as an input or an output by the
// pin's direction. Programmable lines count once, whichever way they point
// now. None: the pins are no channels of the device (enables, clocks,
// status, or lines another port of the device already counts).
enum class TChannelKind : uint8_t { Auto, Digital, Programmable, Analogue, Relay, Counter, None };

// A group of pins of a hardware device, and the base of every device
// (TIOInterface). Drivers derive from it and override the virtual steps;
// a port that reads from the device has Direction 1.
class TIOPort {
public:
    using PinList = std::vector<std::unique_ptr<TPin>>;
    using Hook = std::function<void()>;

    TIOPort();
    virtual ~TIOPort();
    TIOPort(const TIOPort &) = delete;
    TIOPort &operator=(const TIOPort &) = delete;

    // The exact class name (records, the device registry, name rules).
    virtual QString ClassName() const { return QStringLiteral("TIOPort"); }

    virtual int PinCount() const;
    // One step's exchange with the device.
    virtual void MachEsJetzt() {}
    virtual void SetPinValue(int index, Extended value);
    virtual void SetPinText(int index, const QString &text);
    virtual Extended GetPinValue(int index) const;
    virtual Extended GetOutputValue(int index) const;
    virtual QString GetOutputText(int index) const;
    virtual int64_t GetOutputTime(int index) const;
    virtual void ResetPins();
    virtual void ApplyKonfig();
    virtual void getKonfigData() {}
    virtual void writeToStream(ValueWriter &writer);
    virtual void readFromStream(ValueReader &reader);
    virtual void FreePins();
    virtual void SimStart();
    virtual void SimStop();
    virtual void Prepare() {}
    virtual void UpdateInfo();
    virtual void Trigger() {}
    virtual int OpenPortAccess() { return 0; }

    // Direction of the port; every present pin takes the opposite.
    void SetDirection(uint8_t direction);
    // Appends a pin with value 0 and raw range 0 .. 255; its direction stays
    // 0 until the port's SetDirection.
    TPin &AddPin(const QString &comment, const QString &pinName, Extended lower, Extended upper, bool scalable);
    // Waits |ms| milliseconds on the performance counter. A positive time
    // keeps the circuit stepping (OnWaitStep) and the message loop running;
    // a negative one is a plain busy wait. Returns at once when not Running.
    void Delay(double ms);

    void SetPinsFromWord(uint16_t mask);
    void SetPinsFromDWord(uint32_t mask);
    uint16_t PinsToWord() const;
    uint32_t PinsToDWord() const;

    TPin &Pin(int index) { return *Pins.at(size_t(index)); }
    const TPin &Pin(int index) const { return *Pins.at(size_t(index)); }
    // The port as the "Pins & Ports" editor sees it.
    IPinEditPort *PinEditView();

    // The message loop turn of Delay; tests replace it.
    static void SetMessageLoopHook(Hook hook);

    uint8_t Direction = 0;
    TChannelKind Channels = TChannelKind::Auto;
    bool StandaloneMode = false;
    bool SimRunning = false;
    QStringList Info;
    PinList Pins;
    uint16_t BaseAddress = 0;
    QString Name;
    std::unique_ptr<THardwareDialog> KonfigDialog;
    bool Running = false;
    bool Busy = false;
    Hook OnWaitStep;
    bool NoProcessMessages = false;
    int Version = 1;
    int StoredVersion = 1;

    // Once the device has read its whole record: the names it shows now
    // (its own, its ports' and pins', in the program's language) are those
    // of the record it read (RecordedName).
    virtual void NoteNamesAsRead();
    // The name a record writes: the record's own while the port still
    // shows the name it showed after the read, else the one it shows.
    QString RecordName() const { return m_recordName.ToWrite(Name); }

protected:
    // Whether a stored name replaces the constructor's (meters, scales and
    // MIDI devices keep a name the user gave them).
    virtual bool TakesStoredName() const;

private:
    class PinEditPort;
    std::unique_ptr<PinEditPort> m_pinEdit;
    RecordedName m_recordName;
};

// Four-digit upper-case hexadecimal text of a word.
QString HexWord(unsigned value);
