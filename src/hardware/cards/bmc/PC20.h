#pragma once
#include "hardware/cards/bmc/MemModules.h"

// PC16/PC20: the 16 analogue inputs with the range set by jumper.
class TBMC_PC20_AIn : public TBMCControlPort {
public:
    TBMC_PC20_AIn();
    QString ClassName() const override { return QStringLiteral("TBMC_PC20_AIn"); }
    void MachEsJetzt() override;
};

class TBMC_PC20_AOut : public TBMCControlPort {
public:
    TBMC_PC20_AOut();
    QString ClassName() const override { return QStringLiteral("TBMC_PC20_AOut"); }
    void MachEsJetzt() override;
};

// Eight digital lines of one direction, lines first .. first + 7.
class TBMC_PC20_Digital : public TBMCControlPort {
public:
    explicit TBMC_PC20_Digital(int first);
    QString ClassName() const override { return QStringLiteral("TBMC_PC20_Digital"); }
    void MachEsJetzt() override;

    bool IsInput() const { return Direction == 1; }
    void SetInput(bool input) { SetDirection(input ? 1 : 0); }

private:
    int m_first;
};

// The BMC PC16/PC20 multifunction card through its control; every port
// transfers in every step. A run opens the card by the name of its kind
// and its card number, and closes it at the stop.
class TBMC_PC20 : public TIOInterface, public TMakerLibraryUser {
public:
    static constexpr const char *kControlClass = "{E827D883-C8F2-11CF-BC1A-0080489D4CB5}";

    TBMC_PC20();
    ~TBMC_PC20() override;
    QString ClassName() const override { return QStringLiteral("TBMC_PC20"); }
    TConnection Connection() const override { return TConnection::ISA; }
    void ApplyKonfig() override;
    void getKonfigData() override;
    int ShowKonfigDialog() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    void SimStart() override;
    void SimStop() override;
    std::vector<MakerLibrary *> UsedLibraries() const override;
    QString Praefix() const override { return QStringLiteral("PC20-"); }
    QString BiboName() const override { return QStringLiteral("BMC\rPC16/PC20"); }
    QString Beschriftung() const override { return QStringLiteral("BMC-PC16/PC20"); }

    static const QStringList &Ranges();
    TBMC_PC20_Digital &Group(int index) const { return static_cast<TBMC_PC20_Digital &>(*Ports[size_t(2 + index)]); }
    bool HasControl() const { return m_control != nullptr; }
    // The device a run opens ("pc20:1").
    QString DeviceName() const { return BMCDeviceNames::Device(BMCDeviceNames::Kind::PC20, BaseAddress); }

    int32_t RangeIndex = 0;

private:
    std::unique_ptr<DispatchControl> m_control;
    int32_t m_range = 0;
    int32_t m_groups[4] = {0, 0, 0, 0};
};
