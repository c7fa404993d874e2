#pragma once
#include "hardware/IOInterface.h"
#include "hardware/cards/bmc/BMCControl.h"
#include "hardware/makers/MakerDriver.h"
#include <memory>
#include <vector>

// The LIBADX controls in use, one per device text, shared by every
// component that opens the same text (exactly the same: case counts). A
// control is closed and freed when the last of them releases it. Whether
// its device opened is kept with it: a device that did not open is tried
// again only when a new control is made for its text.
class TLibadxManager {
public:
    static constexpr const char *kControlClass = "{85D570E9-3167-46DC-B6DE-116150A92B8D}";
    enum DispId { kOpen = 1, kClose = 2 };

    static TLibadxManager &Instance();

    // The control of the text, opened when it is the first; nullptr when no
    // control can be made (then nothing is kept for the text).
    DispatchControl *Open(const QString &deviceText);
    void Release(const QString &deviceText);
    int Users(const QString &deviceText) const;
    // Whether the control of the text opened its device.
    bool Opened(const QString &deviceText) const;

private:
    struct TLibadxDevice {
        std::unique_ptr<DispatchControl> control;
        QString text;
        int count = 0;
        bool opened = false;
    };
    const TLibadxDevice *Find(const QString &deviceText) const;
    std::vector<TLibadxDevice> m_devices;
};

// A device on a shared LIBADX control: it takes the control of its device
// text at the start (a device that does not open, or a control missing
// with its library, is told once in the run), gives it back at the stop,
// and keeps the text in the settings file as "ADDRESS".
class TLibadxUser : public TIOInterface, public TMakerLibraryUser {
public:
    void SimStop() override;
    std::vector<MakerLibrary *> UsedLibraries() const override;
    void WriteSettings(IniFile &ini, const QString &section) override;
    void ReadSettings(IniFile &ini, const QString &section) override;

protected:
    virtual QString &Address() = 0;
    virtual QString DefaultAddress() const = 0;
    // The ports' control (nullptr: none).
    virtual void HandControl(DispatchControl *control) = 0;
    // Takes the shared control of the text and hands it to the ports.
    void TakeControl(const QString &deviceText);

private:
    DispatchControl *m_control = nullptr;
    QString m_openedText;
};

// The one function a generic LIBADX component reaches, on its one pin.
class TBMC_LIBADXPort : public TIOPort {
public:
    enum Function { AnalogIn, AnalogOut, DigitalIn, DigitalOut, DigitalInLine, DigitalOutLine, DigitalDirection };
    static constexpr int kDefaultFunction = DigitalOut;

    TBMC_LIBADXPort();
    QString ClassName() const override { return QStringLiteral("TBMC_LIBADXPort"); }
    void MachEsJetzt() override;

    // Rebuilds the pin for a function (a number no list holds is the
    // default).
    void SetFunction(int function);
    int FunctionIndex() const { return m_function; }
    static const QStringList &FunctionNames();

    int32_t Index = 0;
    int32_t RangeLine = 0;
    DispatchControl *Control = nullptr;
    BMCControl::TStepCountdown Countdown;

private:
    void Transfer();
    int m_function = kDefaultFunction;
};

// One function of any LIBADX device through the maker's control.
class TBMC_LIBADX : public TLibadxUser {
public:
    TBMC_LIBADX();
    QString ClassName() const override { return QStringLiteral("TBMC_LIBADX"); }
    TConnection Connection() const override { return TConnection::USB; }
    void ApplyKonfig() override;
    void getKonfigData() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    void SimStart() override;
    QString Praefix() const override { return QStringLiteral("LibadX-"); }
    QString BiboName() const override { return QStringLiteral("BMC\rLibadX"); }
    QString Beschriftung() const override { return Name; }

    TBMC_LIBADXPort &Port() const { return static_cast<TBMC_LIBADXPort &>(*Ports.front()); }

    QString DeviceText;

protected:
    QString &Address() override { return DeviceText; }
    QString DefaultAddress() const override { return QString(); }
    void HandControl(DispatchControl *control) override { Port().Control = control; }

private:
    int32_t m_function = 0;
    int32_t m_index = 0, m_rangeLine = 0;
};

// The iM-AD25a Ethernet module: 16 analogue inputs with one range, four
// digital outputs.
class TBMC_AD25A_AInPort : public TIOPort {
public:
    TBMC_AD25A_AInPort();
    QString ClassName() const override { return QStringLiteral("TBMC_AD25A_AInPort"); }
    void MachEsJetzt() override;

    int32_t RangeIndex = 1;
    DispatchControl *Control = nullptr;
    BMCControl::TStepCountdown Countdown;
};

class TBMC_AD25A_Digital1bis4 : public TIOPort {
public:
    TBMC_AD25A_Digital1bis4();
    QString ClassName() const override { return QStringLiteral("TBMC_AD25A_Digital1bis4"); }
    void SimStart() override;
    void MachEsJetzt() override;

    DispatchControl *Control = nullptr;
    BMCControl::TStepCountdown Countdown;
};

class TBMC_AD25A : public TLibadxUser {
public:
    TBMC_AD25A();
    QString ClassName() const override { return QStringLiteral("TBMC_AD25A"); }
    TConnection Connection() const override { return TConnection::Ethernet; }
    void ApplyKonfig() override;
    void getKonfigData() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    void SimStart() override;
    QString Praefix() const override { return QStringLiteral("iM-"); }
    QString BiboName() const override { return QStringLiteral("BMC\riM-AD25a"); }
    QString Beschriftung() const override { return Name; }

    static const QStringList &Ranges();
    TBMC_AD25A_AInPort &Inputs() const { return static_cast<TBMC_AD25A_AInPort &>(*Ports[0]); }
    TBMC_AD25A_Digital1bis4 &Outputs() const { return static_cast<TBMC_AD25A_Digital1bis4 &>(*Ports[1]); }

    QString IpAddress = QStringLiteral("0.0.0.0");

protected:
    QString &Address() override { return IpAddress; }
    QString DefaultAddress() const override { return QStringLiteral("0.0.0.0"); }
    void HandControl(DispatchControl *control) override { Inputs().Control = Outputs().Control = control; }
};
