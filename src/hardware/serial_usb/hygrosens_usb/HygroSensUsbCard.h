#pragma once
#include "hardware/IOInterface.h"
#include "hardware/makers/MakerDriver.h"
#include "hardware/serial_usb/BoxLoss.h"

class THygroSensUsbCard;

// A port of a HYGROSENS USB card: it transfers at most once per 100 ms and
// only while its card was found and answers.
class THygroSensUsbPort : public TIOPort {
public:
    static constexpr uint32_t kIntervalMs = 100;

    // True, noting the tick count, when more than 100 ms passed since the
    // last transfer (a tick count that went back starts the wait again).
    bool Due();
    // The next transfer waits 100 ms from now.
    void RestartRhythm();

protected:
    explicit THygroSensUsbPort(THygroSensUsbCard &owner) : m_owner(owner) {}
    bool Active() const;
    int Index() const;
    // After a transfer: false (and the card lost) when it no longer answers.
    bool Answered();
    THygroSensUsbCard &m_owner;

private:
    uint32_t m_last = 0;
};

// What the three HYGROSENS USB cards share: the card number (0 .. 31, in
// the base address) set on the card, the device index the card search
// finds while the circuit is prepared (255: not found, the card does
// nothing), the dialog's card row and the settings.
class THygroSensUsbCard : public TIOInterface, public TMakerLibraryUser {
public:
    TConnection Connection() const override { return TConnection::USB; }
    static constexpr int kNotFound = 255;

    void getKonfigData() override;
    void ApplyKonfig() override;
    void Prepare() override;
    void SimStart() override;
    void WriteSettings(IniFile &ini, const QString &section) override;
    void ReadSettings(IniFile &ini, const QString &section) override;
    std::vector<MakerLibrary *> UsedLibraries() const override { return {&Library()}; }

    int DeviceIndex() const { return m_index; }
    bool Active() const { return Running && m_index != kNotFound && !m_loss.Lost(); }
    // The library's error state of the card after a transfer.
    bool CheckAnswer();

protected:
    THygroSensUsbCard() = default;
    virtual MakerLibrary &Library() const = 0;
    virtual int FindCard() = 0;
    virtual void OpenCard(int index) = 0;
    virtual int32_t DeviceError(int index) = 0;
    void CloseCard();
    virtual void CloseIndex(int index) = 0;

private:
    int m_index = kNotFound;
    TBoxLoss m_loss;
};
