#pragma once
#include "hardware/SerialInterface.h"
#include "hardware/cards/parallel/Relaiskarte.h"
#include "hardware/serial_usb/com_boxes/PrivateLineDevice.h"
#include "hardware/serial_usb/joystick/Joystick.h"
#include "release3/widgets/devices/CardTextDlg30.h"
#include <vector>

// The forms of the wired devices on the card dialog: port registers and
// cards at a hexadecimal address, the relay card on a printer port, the
// lines of a COM port, the PC joystick and the serial instruments. The
// Kolter DAC-4 has no form, only an information box.

// A register or card at the address typed in hexadecimal (three digits at
// least). The device takes the address as its own read-back does, which
// also asks for the new range when the address changes during a run.
class TAddressCardDlg30 : public TCardTextDlg30<TIOInterface> {
public:
    // `infoFirst`: the device's info lines are made before the address is
    // taken (the ADA8 card).
    explicit TAddressCardDlg30(bool infoFirst = false) : m_infoFirst(infoFirst) {}
    void Fill(TIOInterface &device) override;
    void ReadBack(TIOInterface &device) override;

private:
    bool m_infoFirst;
};

// The relay card: "none" and LPT1 .. LPT3; the printer port's number is stored.
class TRelaiskarteDlg30 : public TCardTextDlg30<TRelaiskarte> {
public:
    void Fill(TRelaiskarte &device) override;
    void ReadBack(TRelaiskarte &device) override;
};

// A device that opens its COM port for itself (the COM lines, the VModul
// box): the COM list; on OK the device takes the number and starts afresh.
class TComLineDlg30 : public TCardTextDlg30<TPrivateLineDevice> {
public:
    void Fill(TPrivateLineDevice &device) override;
    void ReadBack(TPrivateLineDevice &device) override;
};

// The joystick: "none" and the sticks that can be read now. The stick's
// number is stored; a stick that is not plugged in today keeps its number
// unless another entry is chosen.
class TJoystickDlg30 : public TCardTextDlg30<TJoystick> {
public:
    void Fill(TJoystick &device) override;
    void ReadBack(TJoystick &device) override;

private:
    std::vector<uint16_t> m_numbers;
    int m_storedEntry = -1;
};

// A serial device on the shared COM list: every serial device without a
// form of its own. It is described by its class's texts or those of the
// nearest class it derives from; one without any by its name on a COM
// port, except the SIOS, which the card dialog's own description is about.
class TSerialCardDlg30 : public TCardTextDlg30<TSerialInterface> {
public:
    enum class Undescribed { ByName, ByTheFormsDescription };
    explicit TSerialCardDlg30(Undescribed undescribed = Undescribed::ByName) : m_undescribed(undescribed) {}
    void Fill(TSerialInterface &device) override;
    void ReadBack(TSerialInterface &device) override;

private:
    Undescribed m_undescribed;
};

// The Kolter DAC-4: an information box, answered as OK; the device then
// hands its fixed address to its ports.
class TDAC4Info30 : public TDeviceKonfigDlg30 {
public:
    void GetKonfigData(TIOInterface &) override {}
    int ShowKonfigDialog(TIOInterface &device) override;
    void ApplyKonfig(TIOInterface &device) override;

protected:
    void SetCaption(const QString &) override {}
    int ShowModal() override { return 1; }
};

// Registers the forms above by device class.
void RegisterWiredCardForms30();
