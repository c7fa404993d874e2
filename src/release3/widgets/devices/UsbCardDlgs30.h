#pragma once
#include "hardware/cards/bmc/MemModules.h"
#include "hardware/cards/meilhaus/MEDevice.h"
#include "hardware/serial_usb/elv_ftdi/ElvBoxes.h"
#include "hardware/serial_usb/hygrosens_usb/HygroSensUsbCard.h"
#include "hardware/serial_usb/iowarrior/Warrior.h"
#include "hardware/serial_usb/phidgets/Phidgets.h"
#include "hardware/serial_usb/robo/RoboInterface.h"
#include "hardware/serial_usb/usb_device_files/Compulab_USB.h"
#include "hardware/serial_usb/usb_device_files/Serai812_USB.h"
#include "hardware/serial_usb/velleman/K8055.h"
#include "release3/widgets/devices/CardTextDlg30.h"

// The forms of the devices on USB, device files and makers' libraries on
// the card dialog. Most list the devices found when the form opens ("none"
// first; the list index is stored, and a device that is not connected
// today keeps its index unless the user chooses another); those that need
// a maker's library do not open without it.

// The device files' boxes: nine fixed entries and the options of their
// inputs (CompuLAB USB: D0..3 and D4..7 as analogue inputs).
class TCompulabUSBDlg30 : public TCardTextDlg30<TCompulab_USB> {
public:
    void Fill(TCompulab_USB &device) override;
    void ReadBack(TCompulab_USB &device) override;
};

// SERAI 8/12 USB: port C as outputs switches the port on OK.
class TSerai812USBDlg30 : public TCardTextDlg30<TSerai812_USB> {
public:
    void Fill(TSerai812_USB &device) override;
    void ReadBack(TSerai812_USB &device) override;
};

// ELV UIO88: the boxes enumerated now; on OK the chosen box's serial
// number is remembered.
class TUIO88Dlg30 : public TCardTextDlg30<TUIO88> {
public:
    void Fill(TUIO88 &device) override;
    void ReadBack(TUIO88 &device) override;
};

// ELV UAD 8: the FTDI chips that call themselves "ELV USB-AD-Wandler",
// numbered by their place among all FTDI chips; no form without USB.
class TUAD8Dlg30 : public TLibraryCardDlg30<TUAD8> {
public:
    void Fill(TUAD8 &device) override;
    void ReadBack(TUAD8 &device) override;
};

// IO-Warrior: the chips the library (or hidapi) counts.
class TWarriorDlg30 : public TLibraryCardDlg30<TWarrior> {
public:
    void Fill(TWarrior &device) override;
    void ReadBack(TWarrior &device) override;
};

// fischertechnik ROBO Interface: the interfaces the library finds.
class TRoboInterfaceDlg30 : public TLibraryCardDlg30<TRoboInterface> {
public:
    void Fill(TRoboInterface &device) override;
    void ReadBack(TRoboInterface &device) override;
};

// HYGROSENS USB cards: the card numbers 0 .. 31, without "none".
class THygroSensUsbDlg30 : public TCardTextDlg30<THygroSensUsbCard> {
public:
    void Fill(THygroSensUsbCard &device) override;
    void ReadBack(THygroSensUsbCard &device) override;
};

// Velleman K8055: the device number in four hexadecimal digits.
class TK8055Dlg30 : public TCardTextDlg30<TK8055> {
public:
    void Fill(TK8055 &device) override;
    void ReadBack(TK8055 &device) override;
};

// Phidgets: the serial number as a whole number from 0 to 65535. On OK
// the device asks its hardware for its pins.
class TPhidgetsDlg30 : public TLibraryCardDlg30<TPhidgets> {
public:
    void Fill(TPhidgets &device) override;
    void ReadBack(TPhidgets &device) override;
};

// BMC meM modules: the device ID in three hexadecimal digits; without the
// maker's control a warning instead of the form.
class TBMCModuleDlg30 : public TCardTextDlg30<TBMCModule> {
public:
    // `model`: "meM-ADfo" or "meM-ADDA", the warning's caption after "BMC ".
    explicit TBMCModuleDlg30(const QString &model) : m_model(model) {}
    int ShowKonfigDialog(TIOInterface &device) override;
    void Fill(TBMCModule &device) override;
    void ReadBack(TBMCModule &device) override;

private:
    QString m_model;
};

// Meilhaus ME-630 and ME-94/95/96: the device number in three hexadecimal
// digits; no form without the maker's library.
class TMEDeviceDlg30 : public TLibraryCardDlg30<TMEDevice> {
public:
    void Fill(TMEDevice &device) override;
    void ReadBack(TMEDevice &device) override;
};

// Registers the forms above by device class.
void RegisterUsbCardForms30();
