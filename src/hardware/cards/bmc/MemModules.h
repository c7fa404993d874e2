#pragma once
#include "hardware/IOInterface.h"
#include "hardware/cards/bmc/BMCDeviceNames.h"
#include "hardware/makers/MakerDriver.h"
#include "platform/DispatchControl.h"
#include <memory>
#include <optional>

// A port of a BMC USB module; it calls the module's control.
class TBMCControlPort : public TIOPort {
public:
    DispatchControl *Control = nullptr;
};

// meM-ADDA and meM-ADfo: the 16 analogue inputs.
class TBMCMEMADDA_AIN : public TBMCControlPort {
public:
    TBMCMEMADDA_AIN();
    QString ClassName() const override { return QStringLiteral("TBMCMEMADDA_AIN"); }
    void MachEsJetzt() override;
};
using TBMCMEMADFO_AIN = TBMCMEMADDA_AIN;

// The analogue output "AO1", limited to +/-5 V, written when it changed
// (and once at every start).
class TBMCMEMADDA_AOUT : public TBMCControlPort {
public:
    TBMCMEMADDA_AOUT();
    QString ClassName() const override { return QStringLiteral("TBMCMEMADDA_AOUT"); }
    void SimStart() override;
    void MachEsJetzt() override;

private:
    double m_last = -99.0;
};
using TBMCMEMADFO_AOUT = TBMCMEMADDA_AOUT;

// Digital inputs: the meM-ADDA's four lines (the low byte of the input
// word) or the meM-ADfo's eight opto inputs.
class TBMCMEMADDA_DIN : public TBMCControlPort {
public:
    // ADDA: "DI1" .. "DI4"; ADfo: "D1" .. "D8" named "Opto IN" + n.
    explicit TBMCMEMADDA_DIN(bool opto = false);
    QString ClassName() const override { return QStringLiteral("TBMCMEMADDA_DIN"); }
    void MachEsJetzt() override;

private:
    bool m_opto;
};
using TBMCMEMADFO_Opto = TBMCMEMADDA_DIN;

// Digital outputs or relays, written as one word when it changed (and once
// at every start).
class TBMCMEMADDA_DOUT : public TBMCControlPort {
public:
    // ADDA: "DO1" .. "DO4"; ADfo: the relays "R1" .. "R8".
    explicit TBMCMEMADDA_DOUT(bool relays = false);
    QString ClassName() const override { return QStringLiteral("TBMCMEMADDA_DOUT"); }
    void SimStart() override;
    void MachEsJetzt() override;

private:
    std::optional<uint16_t> m_last;
};
using TBMCMEMADFO_Relais = TBMCMEMADDA_DOUT;

// What the BMC USB modules share: one control per driver, the card number
// in the base address (edited as four hexadecimal digits), the refresh
// call at most every 50 ms, the dialog only with a control. A run opens the
// module by the name of its kind and its card number, and closes it at the
// stop.
class TBMCModule : public TIOInterface, public TMakerLibraryUser {
public:
    TConnection Connection() const override { return TConnection::USB; }
    static constexpr uint32_t kRefreshMs = 50;
    ~TBMCModule() override;

    void ApplyKonfig() override;
    void getKonfigData() override;
    void SimStart() override;
    void SimStop() override;
    void MachEsJetzt() override;
    int ShowKonfigDialog() override;
    QString Beschriftung() const override { return m_label; }
    std::vector<MakerLibrary *> UsedLibraries() const override;

    bool HasControl() const { return m_control != nullptr; }
    virtual BMCDeviceNames::Kind DeviceKind() const = 0;
    // The device a run opens ("memadda:0").
    QString DeviceName() const { return BMCDeviceNames::Device(DeviceKind(), BaseAddress); }

protected:
    // Makes the control of the class; without one the module has none.
    void CreateControl(const char *classId, bool disableErrors);
    void Finish(const QString &name, const QString &label);
    virtual int RefreshMethod() const { return 8; }
    virtual QString CardIdProperty() const { return QStringLiteral("CardId"); }

    std::unique_ptr<DispatchControl> m_control;
    QString m_label;
    uint32_t m_lastRefresh = 0;
};

class TBMCMEMADDA : public TBMCModule {
public:
    static constexpr const char *kControlClass = "{5653F80C-009B-11D4-831F-00105A3831C1}";
    TBMCMEMADDA() : TBMCMEMADDA(QStringLiteral("meM-ADDA")) {}
    QString ClassName() const override { return QStringLiteral("TBMCMEMADDA"); }
    QString Praefix() const override { return QStringLiteral("meM-ADDA-"); }
    QString BiboName() const override { return QStringLiteral("BMC\rmeM-ADDA"); }
    BMCDeviceNames::Kind DeviceKind() const override { return BMCDeviceNames::Kind::MemADDA; }

protected:
    explicit TBMCMEMADDA(const QString &model);
};

class TBMC_USB_AD12 : public TBMCMEMADDA {
public:
    TBMC_USB_AD12() : TBMCMEMADDA(QStringLiteral("USB-AD12")) {}
    QString ClassName() const override { return QStringLiteral("TBMC_USB_AD12"); }
    QString Praefix() const override { return QStringLiteral("USB-AD12-"); }
    QString BiboName() const override { return QStringLiteral("BMC\rUSB-AD12"); }
    BMCDeviceNames::Kind DeviceKind() const override { return BMCDeviceNames::Kind::UsbAD12; }
};

class TBMCMEMADFO : public TBMCModule {
public:
    static constexpr const char *kControlClass = "{119E24F6-A019-11D4-83B3-00105A3831C1}";
    TBMCMEMADFO();
    QString ClassName() const override { return QStringLiteral("TBMCMEMADFO"); }
    QString Praefix() const override { return QStringLiteral("meM-ADfo-"); }
    QString BiboName() const override { return QStringLiteral("BMC\rmeM-ADfo"); }
    BMCDeviceNames::Kind DeviceKind() const override { return BMCDeviceNames::Kind::MemADfo; }
};
