#pragma once
#include "hardware/IOInterface.h"
#include "hardware/makers/MakerDriver.h"
#include <array>

class TK8000;

// The K8000's ports run together once per 100 ms; each knows the card it
// addresses (bits 4 .. 7 of the setting).
class TK8000Port : public TIOPort {
protected:
    int Card() const { return (BaseAddress >> 4) & 0x0F; }
};

class TK8000_DOutPort : public TK8000Port {
public:
    TK8000_DOutPort();
    QString ClassName() const override { return QStringLiteral("TK8000_DOutPort"); }
    void MachEsJetzt() override;
    void SimStart() override;

private:
    int m_sent = -1; // no word the pins can give: the first step writes both chips
};

class TK8000_DInPort : public TK8000Port {
public:
    TK8000_DInPort();
    QString ClassName() const override { return QStringLiteral("TK8000_DInPort"); }
    void MachEsJetzt() override;
};

class TK8000_AInPort : public TK8000Port {
public:
    TK8000_AInPort();
    QString ClassName() const override { return QStringLiteral("TK8000_AInPort"); }
    void MachEsJetzt() override;
};

// DAC1 .. DAC8 (6 bits) and DA1 (8 bits).
class TK8000_AOutPort : public TK8000Port {
public:
    TK8000_AOutPort();
    QString ClassName() const override { return QStringLiteral("TK8000_AOutPort"); }
    void MachEsJetzt() override;
    void SimStart() override;

private:
    std::array<int, 9> m_sent{};
};

// The Velleman K8000 I2C card on a parallel port through K8D.dll. The base
// address packs two choices: bits 0 .. 3 the port (0 LPT 1 at $378, 1 LPT 2
// at $278, 2 LPT 3 at $3BC), bits 4 .. 7 the card 0 .. 3.
class TK8000 : public TIOInterface, public TMakerLibraryUser {
public:
    static constexpr uint32_t kIntervalMs = 100;

    TK8000();
    QString ClassName() const override { return QStringLiteral("TK8000"); }
    TConnection Connection() const override { return TConnection::LPT; }
    void MachEsJetzt() override;
    void ApplyKonfig() override;
    void getKonfigData() override;
    void SimStart() override;
    void SimStop() override;
    int OpenPortAccess() override;
    void WriteSettings(IniFile &ini, const QString &section) override;
    void ReadSettings(IniFile &ini, const QString &section) override;
    QString Praefix() const override { return QStringLiteral("K8000-"); }
    QString BiboName() const override { return QStringLiteral("Velleman K8000\rInterface"); }
    QString Beschriftung() const override { return QStringLiteral("Velleman K8000"); }
    std::vector<MakerLibrary *> UsedLibraries() const override;

    int LptChoice() const { return BaseAddress & 0x0F; }
    // The first port address of the LPT choice; 0 for any other value.
    static uint16_t LptBase(int choice);

private:
    uint32_t m_lastTransfer = 0;
    int32_t m_lpt = 0;
    int32_t m_card = 0;
};
