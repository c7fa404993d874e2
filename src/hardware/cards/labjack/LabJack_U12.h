#pragma once
#include "hardware/IOInterface.h"
#include "hardware/makers/MakerDriver.h"
#include <array>

// The ports of the LabJack U12; the device exchanges them all at once.
class TLabJack_U12Port : public TIOPort {
public:
    QString ClassName() const override { return QStringLiteral("TLabJack_U12Port"); }
};

class TLabJack_U12_AInPort : public TLabJack_U12Port {
public:
    TLabJack_U12_AInPort();
    QString ClassName() const override { return QStringLiteral("TLabJack_U12_AInPort"); }
};

class TLabJack_U12_AOutPort : public TLabJack_U12Port {
public:
    TLabJack_U12_AOutPort();
    QString ClassName() const override { return QStringLiteral("TLabJack_U12_AOutPort"); }
};

class TLabJack_U12_IO_IN0bis3 : public TLabJack_U12Port {
public:
    TLabJack_U12_IO_IN0bis3();
    QString ClassName() const override { return QStringLiteral("TLabJack_U12_IO_IN0bis3"); }
};

class TLabJack_U12_IO_OUT0bis3 : public TLabJack_U12Port {
public:
    TLabJack_U12_IO_OUT0bis3();
    QString ClassName() const override { return QStringLiteral("TLabJack_U12_IO_OUT0bis3"); }
};

class TLabJack_U12_DIR0bis3 : public TLabJack_U12Port {
public:
    TLabJack_U12_DIR0bis3();
    QString ClassName() const override { return QStringLiteral("TLabJack_U12_DIR0bis3"); }
};

class TLabJack_U12_DIN0bis15 : public TLabJack_U12Port {
public:
    TLabJack_U12_DIN0bis15();
    QString ClassName() const override { return QStringLiteral("TLabJack_U12_DIN0bis15"); }
};

class TLabJack_U12_DOUT0bis15 : public TLabJack_U12Port {
public:
    TLabJack_U12_DOUT0bis15();
    QString ClassName() const override { return QStringLiteral("TLabJack_U12_DOUT0bis15"); }
};

class TLabJack_U12_DIR0bis15 : public TLabJack_U12Port {
public:
    TLabJack_U12_DIR0bis15();
    QString ClassName() const override { return QStringLiteral("TLabJack_U12_DIR0bis15"); }
};

class TLabJack_U12_Control : public TLabJack_U12Port {
public:
    TLabJack_U12_Control();
    QString ClassName() const override { return QStringLiteral("TLabJack_U12_Control"); }
};

class TLabJack_U12_Counter : public TLabJack_U12Port {
public:
    TLabJack_U12_Counter();
    QString ClassName() const override { return QStringLiteral("TLabJack_U12_Counter"); }
};

// The LabJack U12 through the maker's library (ljackuw.dll, on Linux
// libljacklm.so). Without the library the device loads, saves and opens its
// dialog (after the missing-driver warning) and its steps do nothing.
// The whole device is exchanged at most once per 100 ms: one update of the
// outputs and lines, then three samplings of four channels each.
class TLabJack_U12 : public TIOInterface, public TMakerLibraryUser {
public:
    static constexpr uint32_t kExchangeMs = 100;
    enum PortIndex { AIn, AOut, IoIn, IoOut, IoDir, DIn, DOut, DDir, Control, Counter };
    // Four channels or gains, as one sampling takes them.
    using Quad = std::array<long, 4>;

    TLabJack_U12();
    ~TLabJack_U12() override;
    QString ClassName() const override { return QStringLiteral("TLabJack_U12"); }
    TConnection Connection() const override { return TConnection::USB; }
    void MachEsJetzt() override;
    void ApplyKonfig() override;
    void getKonfigData() override;
    void readFromStream(ValueReader &reader) override;
    void SimStart() override;
    int ShowKonfigDialog() override;
    void WriteSettings(IniFile &ini, const QString &section) override;
    void ReadSettings(IniFile &ini, const QString &section) override;
    QString Praefix() const override { return QStringLiteral("LJ"); }
    QString BiboName() const override { return QStringLiteral("LabJack U12"); }
    QString Beschriftung() const override { return QStringLiteral("LabJack U12"); }
    std::vector<MakerLibrary *> UsedLibraries() const override;

    void ConfigurePin(TIOPort &port, int pin);
    // Loads the library; the missing-driver warning (with the reason) and
    // false when it fails.
    bool CheckDriver();

    // Analogue pin settings: differential (spare byte 1) and range index
    // (spare Integer 2: 20, 10, 5, 4, 2.5, 2, 1.25, 1 V).
    static const QStringList &Ranges();

private:
    void BuildChannelLists();
    void Sample();

    uint32_t m_lastExchange = 0;
    // The channels of the three samplings: AI0-AI3, AI4-AI7, the four
    // differential pairs; the gains of the pairs.
    Quad m_channels[3] = {};
    Quad m_gains = {};
    // The event counter as the library last answered it.
    unsigned long m_count = 0;
    long m_ledOn = 1;
};
