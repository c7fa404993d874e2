#pragma once
#include "core/model/EditionDialogs.h"
#include <QString>
#include <functional>
#include <memory>

class TBTHardware;
class TIOInterface;

// The form a release-3.0 device is edited in. Every device class brings its
// own (most share the card dialog); the widget side implements it and the
// hardware host runs one fixed sequence of its operations
// (EditHardware30). The operations carry the names the devices' own code
// gives them.
class TDeviceKonfigDlg30 {
public:
    virtual ~TDeviceKonfigDlg30() = default;

    // Fills the form from the device (its pins, connection and options).
    virtual void GetKonfigData(TIOInterface &device) = 0;
    // Shows the form modally, captioned with the device's name; a result
    // other than 1 restores the device. Returns the modal result. A device
    // without a form answers here without one (a message, say).
    virtual int ShowKonfigDialog(TIOInterface &device);
    // Reads the form back into the device; the base ends with the device's
    // info lines (UpdateInfo).
    virtual void ApplyKonfig(TIOInterface &device);
    // Undoes what the form changed: every pin takes back its copy in the
    // flat pin list, which is rebuilt. Devices whose form changes the device
    // while it is open put their own fields back first.
    virtual void RestoreKonfig(TIOInterface &device);

protected:
    // The form itself: captioned, then shown modally; the modal result.
    virtual void SetCaption(const QString &caption) = 0;
    virtual int ShowModal() = 0;
};

// The makers of the devices' forms by device class name, per edition:
//
//   DeviceDialogs30().Register(QStringLiteral("TSios"), DeviceForm<TSios, TSiosDlg>);
//
// A device class without a line takes the form of the nearest class it
// derives from that has one; a line for a base class (TSerialInterface,
// TComInterface) gives its form to every device of that family.
using DeviceDialogMaker = std::function<std::unique_ptr<TDeviceKonfigDlg30>()>;
EditionDialogRegistry<DeviceDialogMaker> &DeviceDialogs30();

// The maker of the device's form: its own class's line, else that of the
// nearest base class with one (DeviceClassChain); nullptr when none has.
const DeviceDialogMaker *FindDeviceForm30(const TIOInterface &device);

// Every port pin takes back its copy in the flat pin list (port index and
// pin index), then the list is rebuilt: what Cancel returns to.
void RestorePinsFromCopies(TIOInterface &device);

// The release-3.0 property operation of the hardware host: the device's
// form is made, filled and shown; OK reads it back and takes the device's
// pin counts, anything else restores the device; the form is freed and the
// pins named again. Returns the modal result (2 without a device or form).
int EditHardware30(TBTHardware &host);
