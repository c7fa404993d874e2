#pragma once
#include "hardware/IOInterface.h"
#include "hardware/makers/MakerDriver.h"
#include "hardware/serial_usb/BoxLoss.h"
#include <array>

class TK8055;

// The ports of the K8055 each do one transfer per step and wait 10 ms after
// it while the circuit keeps stepping.
class TK8055Port : public TIOPort {
public:
    static constexpr double kWaitMs = 10.0;

protected:
    explicit TK8055Port(TK8055 &owner) : m_owner(owner) {}
    // The board is open and has not failed in this run.
    bool Active() const;
    // A read gave a negative result: the board went away.
    void Failed();
    TK8055 &m_owner;
};

class TK8055_AInPort : public TK8055Port {
public:
    explicit TK8055_AInPort(TK8055 &owner);
    QString ClassName() const override { return QStringLiteral("TK8055_AInPort"); }
    void MachEsJetzt() override;
};

class TK8055_DInPort : public TK8055Port {
public:
    explicit TK8055_DInPort(TK8055 &owner);
    QString ClassName() const override { return QStringLiteral("TK8055_DInPort"); }
    void MachEsJetzt() override;
};

class TK8055_AOutPort : public TK8055Port {
public:
    explicit TK8055_AOutPort(TK8055 &owner);
    QString ClassName() const override { return QStringLiteral("TK8055_AOutPort"); }
    void MachEsJetzt() override;
    void SimStart() override;

private:
    std::array<int, 2> m_sent{};
};

class TK8055_DOutPort : public TK8055Port {
public:
    explicit TK8055_DOutPort(TK8055 &owner);
    QString ClassName() const override { return QStringLiteral("TK8055_DOutPort"); }
    void MachEsJetzt() override;
    void SimStart() override;

private:
    int m_sent = 0xFFFF;
};

class TK8055_CInPort : public TK8055Port {
public:
    explicit TK8055_CInPort(TK8055 &owner);
    QString ClassName() const override { return QStringLiteral("TK8055_CInPort"); }
    void MachEsJetzt() override;
};

// "/RC1", "/RC2": a counter is reset once per falling edge (and at the first
// step when its pin starts LOW).
class TK8055_CCPort : public TK8055Port {
public:
    explicit TK8055_CCPort(TK8055 &owner);
    QString ClassName() const override { return QStringLiteral("TK8055_CCPort"); }
    void MachEsJetzt() override;
    void SimStart() override;

private:
    std::array<bool, 2> m_wasLow{};
};

// The Velleman K8055 USB experiment board through K8055D.dll; the base
// address holds the card address 0 .. 3 (the board's jumpers).
class TK8055 : public TIOInterface, public TMakerLibraryUser {
public:
    TK8055();
    QString ClassName() const override { return QStringLiteral("TK8055"); }
    TConnection Connection() const override { return TConnection::USB; }
    void ApplyKonfig() override;
    void getKonfigData() override;
    void SimStart() override;
    void SimStop() override;
    void WriteSettings(IniFile &ini, const QString &section) override;
    void ReadSettings(IniFile &ini, const QString &section) override;
    QString Praefix() const override { return QStringLiteral("UIO"); }
    QString BiboName() const override { return QStringLiteral("Velleman K8055\rUSB-Interface"); }
    QString Beschriftung() const override { return QStringLiteral("Velleman K8055"); }
    std::vector<MakerLibrary *> UsedLibraries() const override;

    bool Opened() const { return m_opened && !m_loss.Lost(); }
    void Lose() { m_loss.Lose(Name, QStringLiteral("USB")); }

private:
    bool m_opened = false;
    TBoxLoss m_loss;
};
