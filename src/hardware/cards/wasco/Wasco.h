#pragma once
#include "hardware/IOInterface.h"
#include "hardware/makers/MakerDriver.h"

// The one port of the WASCO driver: on each falling edge of "|CLK" it reads
// one register of the board into its bit pins, or writes its bit pins into
// it, as a byte, a word or a double word.
class TWascoFunctionPort : public TIOPort {
public:
    static constexpr int kFunctions = 6;
    static constexpr int kDefaultRegister = 15; // "OPTO_IN_A"

    TWascoFunctionPort();
    QString ClassName() const override { return QStringLiteral("TWascoFunctionPort"); }
    void MachEsJetzt() override;
    void SimStart() override;

    // Rebuilds the pins for a function (0 .. 5; any other reads as 0).
    void SetFunction(int function);
    int Function() const { return m_function; }
    // The register offset the library takes for a register index.
    static int32_t RegisterOffset(int index);
    static const QStringList &RegisterNames();
    static const QStringList &FunctionNames();
    static int ValidRegister(int index);

    int RegisterIndex = kDefaultRegister;

private:
    TPin &ClockPin() { return *Pins.back(); }

    int m_function = 0;
    bool m_lastClock = false;
};

// A register of a WASCO PCI card through Wasco.dll; the base address holds
// the board number (0 none, 1 and up the boards the library lists).
class TWasco : public TIOInterface, public TMakerLibraryUser {
public:
    TWasco();
    QString ClassName() const override { return QStringLiteral("TWasco"); }
    TConnection Connection() const override { return TConnection::PCI; }
    void ApplyKonfig() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    void SimStart() override;
    int ShowKonfigDialog() override;
    QString Praefix() const override { return QStringLiteral("WSCO-"); }
    QString BiboName() const override { return QStringLiteral("WASCO\rPCI PORT"); }
    QString Beschriftung() const override { return QStringLiteral("WASCO PCI PORT"); }
    std::vector<MakerLibrary *> UsedLibraries() const override;

    bool CheckDriver();
    TWascoFunctionPort &Port() { return static_cast<TWascoFunctionPort &>(*Ports.front()); }

private:
    int32_t m_function = 0;
    int32_t m_register = 0;
};
