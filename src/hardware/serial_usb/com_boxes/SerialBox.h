#pragma once
#include "components/panel_io/RunMessages.h"
#include "hardware/SerialInterface.h"
#include <QByteArray>

class ValueReader;
class ValueWriter;

// A box on a COM port that the step serves over the port object devices
// share per COM number: byte frames, or bits clocked through the modem
// lines. Its ports talk to the line only through it, so a line that goes
// away during a run (a USB adapter pulled out: writes and reads fail) is
// seen in one place: the box reports it once per run in the current
// language and leaves the line alone until the next start; the run and the
// other devices go on.
class TSerialBox : public TSerialInterface {
public:
    void SimStart() override;

    // The line is open and has not failed in this run.
    bool LineOpen();
    // One write call; false when the line is closed or failed.
    bool Send(const QByteArray &bytes);
    // One write call per byte.
    bool SendEach(const QByteArray &bytes);
    // Bytes waiting in the receive queue (0 when closed or failed).
    int Waiting();
    // Bytes waiting in the send queue (-1 when closed or failed).
    int Pending();
    // One waiting byte, or -1.
    int ReadByte();
    // Up to `max` waiting bytes.
    QByteArray Read(int max);
    // Discards what the receive queue holds.
    void Discard();

    // The modem lines of the shared port object (nothing while closed).
    void SetDtr(bool on);
    void SetRts(bool on);
    void SetBreak(bool on);
    bool Cts();
    bool Dsr();

    // The line failed: reported once, no more traffic in this run; the port
    // object lets go of the device file (devices sharing it find it closed).
    void LineLost();
    bool Lost() const { return m_lost; }

protected:
    // Fixed line settings on the shared port object, with the meters'
    // DTR/RTS switch off. `close` closes the port first (the next start
    // opens it with the settings).
    void SetLine(int baudIndex, int dataBits, int parity, int stopBits, bool close);
    // Many boxes keep their COM number after the framework's record as
    // one raw byte.
    void WriteComByte(ValueWriter &writer) const;
    void ReadComByte(ValueReader &reader);

private:
    TRunReport m_report;
    bool m_lost = false;
};

// A box whose record is the framework's record followed by the COM number
// as one raw byte.
class TComByteBox : public TSerialBox {
public:
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
};
