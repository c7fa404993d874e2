#pragma once
#include "hardware/IOInterface.h"
#include "hardware/makers/MakerDriver.h"
#include "hardware/serial_usb/BoxLoss.h"
#include "hardware/serial_usb/iowarrior/WarriorHid.h"

// One 8-bit port of the chip, to write ("W<d>.<n>") or to read ("R<d>.<n>").
class TWarriorDIOPort : public TIOPort {
public:
    TWarriorDIOPort(int digit, bool write);
    QString ClassName() const override { return QStringLiteral("TWarriorDIOPort"); }
    void NamePins(int digit, bool write);
};

// A Code Mercenaries IO-Warrior 24 or 40 through iowkit.dll, or through
// hidapi where the maker's library is not installed: four write and four
// read ports of 8 pins; the product ID decides how many port bytes are
// written. The base address holds the device number (0 none).
class TWarrior : public TIOInterface, public TMakerLibraryUser {
public:
    static constexpr double kWaitMs = 10.0;

    TWarrior();
    QString ClassName() const override { return QStringLiteral("TWarrior"); }
    TConnection Connection() const override { return TConnection::USB; }
    void MachEsJetzt() override;
    void ApplyKonfig() override;
    void getKonfigData() override;
    void SimStart() override;
    void WriteSettings(IniFile &ini, const QString &section) override;
    void ReadSettings(IniFile &ini, const QString &section) override;
    QString Praefix() const override { return QStringLiteral("IOW-"); }
    QString BiboName() const override { return QStringLiteral("IO-Warrior 24/40"); }
    QString Beschriftung() const override { return QStringLiteral("IO-Warrior"); }
    std::vector<MakerLibrary *> UsedLibraries() const override;

    // True when the maker's library or, without it, hidapi reaches the
    // chips; the missing-driver warning and false when neither does.
    bool CheckDriver();
    // How many chips there are to choose from (0 without a driver).
    uint32_t ChipCount();
    TIOPort &WritePort(int d) { return *Ports[size_t(d)]; }
    TIOPort &ReadPort(int d) { return *Ports[size_t(4 + d)]; }

    QStringList DeviceList;

private:
    enum class Route { None, Library, Hid };
    bool WriteReport(const QByteArray &report);
    bool ReadPins(uint32_t &pins);

    Route m_route = Route::None;
    WarriorHid m_hid;
    void *m_handle = nullptr;
    uint32_t m_productId = 0;
    int64_t m_written = -1;
    TBoxLoss m_loss;
    int32_t m_device = 0;
};
