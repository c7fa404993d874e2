#pragma once
#include "hardware/IOInterface.h"
#include "hardware/StandardPorts.h"
#include "hardware/lcd/LcdScreen.h"
#include <deque>

// The display types a module can have: rows, columns and where each row
// starts in the module's display memory.
namespace LcdTypes {
constexpr int kCount = 13;
constexpr int kDefault = 11; // 4x16
const QStringList &Names();
int RowCount(int type);
int ColumnCount(int type);
int LineAddress(int type, int row);
} // namespace LcdTypes

// One step of the bus protocol and how long to wait after it.
struct TOutputCommand {
    enum Kind : uint8_t { E, RS, RW, Data };
    uint8_t Kind;
    uint8_t Value;
    int Wait; // ms
};

// The module's bus on a parallel port: D0..D7 on the data register, E, R/W
// and RS (and the backlight) on the control register. Its pins show the
// bus as it is driven.
class TLCDControlPort : public TDInPort {
public:
    TLCDControlPort();
    QString ClassName() const override { return QStringLiteral("TLCDControlPort"); }
    void MachEsJetzt() override;
    void SimStart() override;

    void Enqueue(uint8_t kind, uint8_t value, int wait);
    void PulseEnable();
    void WriteByte(uint8_t byte, int wait);
    void SetAddress(uint8_t address);
    void WriteText(const QString &text);
    void Init();
    // Renders the screen and queues the rows that differ from what the
    // display shows.
    void SendScreen(TLCDScreen &screen, const std::function<const TInsert::Source *(int)> &sources);
    // Executes one command: the bus, the pins, the wait.
    void Execute(const TOutputCommand &command, bool negativeWait);
    bool QueueEmpty() const { return Commands.empty(); }
    // The backlight bit of the control register (bases of 256 and up).
    void ApplyBacklight();

    int DisplayType = LcdTypes::kDefault;
    std::deque<TOutputCommand> Commands;
    TLCDScreen Shadow;
    bool Backlight = false;
    int CurrentScreen = 0;
};

class TLCDSelectScreenPort : public TIOPort {
public:
    TLCDSelectScreenPort();
    QString ClassName() const override { return QStringLiteral("TLCDSelectScreenPort"); }
};

class TLCDAnalogPort : public TIOPort {
public:
    TLCDAnalogPort();
    QString ClassName() const override { return QStringLiteral("TLCDAnalogPort"); }
};

// A character LCD on the parallel port showing one of 256 programmed
// screens, selected by the circuit, filled with the values and texts of
// eight channels.
class TLCD : public TIOInterface {
public:
    static constexpr int kScreens = 256;

    TLCD();
    QString ClassName() const override { return QStringLiteral("TLCD"); }
    TConnection Connection() const override { return TConnection::LPT; }
    QString Praefix() const override { return QStringLiteral("LCD"); }
    QString BiboName() const override;
    QString Beschriftung() const override { return BiboName(); }
    int OpenPortAccess() override;
    void MachEsJetzt() override;
    void SimStart() override;
    void SimStop() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    std::unique_ptr<THardwareDialog> CreateKonfigDialog() override;
    void getKonfigData() override;
    int ShowKonfigDialog() override;
    void ApplyKonfig() override;

    TLCDControlPort &ControlPort() { return static_cast<TLCDControlPort &>(*Ports.at(0)); }
    TIOPort &ScreenSelectPort() { return *Ports.at(1); }
    TIOPort &ChannelPort() { return *Ports.at(2); }

    std::vector<TLCDScreen> Screens;
    bool ClearOnStop = false;
    int DialogScreen = 0;

private:
    const TInsert::Source *ChannelSource(int channel);
    TInsert::Source m_source;
};
