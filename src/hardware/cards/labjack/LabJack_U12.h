#pragma once
#include "hardware/IOInterface.h"
#include "platform/DispatchControl.h"
#include <memory>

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

// The LabJack U12 through the maker's control (called by dispatch
// identifier). Without the control the device loads, saves and opens its
// dialog (after the missing-driver warning) and its steps do nothing.
// The whole device is exchanged at most once per 100 ms.
class TLabJack_U12 : public TIOInterface {
public:
    static constexpr const char *kControlClass = "{E46BCC05-8469-11D5-B00B-00008654A834}";
    static constexpr uint32_t kExchangeMs = 100;
    enum PortIndex { AIn, AOut, IoIn, IoOut, IoDir, DIn, DOut, DDir, Control, Counter };
    enum DispId { kSample = 1, kPack = 2, kUpdate = 6 };

    TLabJack_U12();
    ~TLabJack_U12() override;
    QString ClassName() const override { return QStringLiteral("TLabJack_U12"); }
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

    void ConfigurePin(TIOPort &port, int pin);
    bool HasControl() const { return m_control != nullptr; }

    // Analogue pin settings: differential (spare byte 1) and range index
    // (spare Integer 2: 20, 10, 5, 4, 2.5, 2, 1.25, 1 V).
    static const QStringList &Ranges();

    QString LocalIdText;

private:
    void BuildPacks();
    void Sample();

    std::unique_ptr<DispatchControl> m_control;
    uint32_t m_lastExchange = 0;
    int32_t m_channelPacks[3] = {0, 0, 0};
    int32_t m_gainPack = 0;
    double m_counter = 0.0;
    int32_t m_ledOn = 1;
};
