#pragma once
#include "components/panel_io/RunMessages.h"
#include "hardware/SerialInterface.h"
#include <QByteArray>
#include <string_view>

// A serial instrument served in the simulation step over the port object
// devices share per COM number (power supplies, counters, thermometers,
// HYGROSENS systems). Its record keeps the COM number after the device data
// as one raw byte. A line that goes away during a run (a USB adapter pulled
// out) is reported once per run; the device then leaves the line alone
// until the next run.
class TSerialInstrument : public TSerialInterface {
public:
    void SimStart() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;

    // The line failed: reported once, no more traffic in this run.
    void LineLost();
    bool Lost() const { return m_lost; }

protected:
    // Fixed line settings on the shared port object.
    void SetLine(int baudIndex, int dataBits, int parity, int stopBits, bool multimeterLines);

private:
    TRunReport m_report;
    bool m_lost = false;
};

// A port of such an instrument: reads and writes on the shared line and
// sees a line that goes away.
class TInstrumentPort : public TSerialPort {
public:
    explicit TInstrumentPort(TSerialInstrument &owner) : Owner(owner) {}

    // The line is open and has not failed.
    bool LineOpen();
    // Appends what waits (at most `max` bytes, up to the first zero byte) to
    // the text, bounded; the bytes read.
    int ReadInto(QByteArray &text, int max, int resync = -1);
    // One waiting byte, or -1.
    int ReadByte();
    void Send(std::string_view bytes);
    void Discard();

    TSerialInstrument &Owner;
};
