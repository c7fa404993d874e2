#pragma once
#include "hardware/IOInterface.h"
#include "hardware/serial_usb/BoxLoss.h"
#include "platform/DispatchControl.h"
#include <memory>

// What tells the AD-USB 4 and the AD-USB 3 apart: their control, its
// dispatch numbers and names.
struct TVoltcraftModel {
    const char *className;
    const char *controlClass;
    int openId;
    int digitalId;
    int analogueId;
    int closeId; // 0: the control is never closed
    const char *name;
    const char *praefix;
    const char *biboName;
};

class TVoltcraft_AD_USB;

// A port of the box: one transfer per turn, 3 ms after each channel.
class TVoltcraft_AD_USBPort : public TIOPort {
public:
    enum class Kind { AIn, AOut, DIn, DOut };
    static constexpr double kWaitMs = 3.0;

    TVoltcraft_AD_USBPort(TVoltcraft_AD_USB &owner, Kind kind);
    QString ClassName() const override;
    void MachEsJetzt() override;

private:
    TVoltcraft_AD_USB &m_owner;
    Kind m_kind;
};

// A Voltcraft AD-USB box through the maker's control, which this system
// does not have: the dispatch layer finds none, so the dialog warns that the
// driver is missing and the box never runs. The base address holds the
// device number 0 .. 126.
class TVoltcraft_AD_USB : public TIOInterface {
public:
    QString ClassName() const override { return QString::fromLatin1(m_model.className); }
    TConnection Connection() const override { return TConnection::USB; }
    void MachEsJetzt() override;
    void ApplyKonfig() override;
    void getKonfigData() override;
    void readFromStream(ValueReader &reader) override;
    void SimStart() override;
    void SimStop() override;
    int ShowKonfigDialog() override;
    void WriteSettings(IniFile &ini, const QString &section) override;
    void ReadSettings(IniFile &ini, const QString &section) override;
    QString Praefix() const override { return QString::fromLatin1(m_model.praefix); }
    QString BiboName() const override { return QString::fromLatin1(m_model.biboName); }
    QString Beschriftung() const override { return Name; }

    const TVoltcraftModel &Model() const { return m_model; }
    bool HasControl() const { return m_control != nullptr; }
    bool Connected() const { return m_connected; }
    // The control's calls; nothing (and the box reported) when it failed.
    std::optional<QVariant> Get(int dispId, const QVariantList &index);
    bool Put(int dispId, const QVariantList &index, const QVariant &value);

protected:
    explicit TVoltcraft_AD_USB(const TVoltcraftModel &model);

private:
    const TVoltcraftModel &m_model;
    std::unique_ptr<DispatchControl> m_control;
    bool m_connected = false;
    size_t m_next = 0;
    TBoxLoss m_loss;
};

class TVoltcraft_AD_USB4 : public TVoltcraft_AD_USB {
public:
    TVoltcraft_AD_USB4();
};

class TVoltcraft_AD_USB3 : public TVoltcraft_AD_USB {
public:
    TVoltcraft_AD_USB3();
};
