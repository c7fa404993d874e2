#pragma once
#include "release3/devices/DeviceRecord30.h"
#include "release3/widgets/DeviceDialog30.h"
#include "release3/widgets/devices/CLabDlg.h"
#include <QRect>

class QComboBox;
class QGroupBox;
class QRadioButton;
class TPin;
class TPinEdit;
class TPortIODevice;

// The parts the card forms add to the shared card dialog, and the address
// field of the cards at an I/O address.
namespace CardForm30 {

QGroupBox *Group(QWidget *parent, const char *name, const QString &title, const QRect &geometry);
// A list in a group box, 8 pixels in from its sides, `top` down from its edge.
QComboBox *Combo(QGroupBox *group, const char *name, const QStringList &items, int top = 20);
QRadioButton *Radio(QGroupBox *group, const char *name, const QString &caption, int top);
// The group box below `above`, `height` high, over the connection field's width.
QRect Below(const QWidget *above, int height);

// "Basisadresse [HEX]" / "Port address [HEX]" / "Adresse port [HEX]".
QString BaseAddressCaption();
// The address field shown with the device's base address (`digits` hex
// digits at least) under the common caption.
void ShowAddress(TCLabDlg &form, const TPortIODevice &device, int digits = 3);
// The typed address into the device (its last four hex digits).
void TakeAddress(const TCLabDlg &form, TPortIODevice &device);

// "Gerät-Nr. [HEX]" / "Device no. [HEX]" / "Module no. [HEX]".
QString CardNumberCaption();
// The card or device number typed in hex (its last four digits).
uint16_t CardNumber(const TCLabDlg &form);
// The device's pin the pin editor shows, or nullptr.
TPin *SelectedPin(TIOInterface &device, const TPinEdit &editor);
// The language's text of three.
QString Pick(const char *de, const char *en, const char *fr);
QStringList Lines(const QStringList &de, const QStringList &en, const QStringList &fr);

} // namespace CardForm30

// A card form whose options change the device while it is open (ranges,
// types, directions; the ports may be rebuilt). It takes the device's
// record when filled; Cancel puts it back, so the device is what it was,
// pins and ranges included.
template <class Device, class Form = TCLabDlg>
class TLiveCardDlg30 : public TDeviceDlg30<Device, Form> {
public:
    void GetKonfigData(TIOInterface &device) override
    {
        m_record.Take(device);
        TDeviceDlg30<Device, Form>::GetKonfigData(device);
    }
    void RestoreKonfig(TIOInterface &device) override
    {
        m_record.PutBack(device);
        TDeviceKonfigDlg30::RestoreKonfig(device);
    }

private:
    TDeviceRecord30 m_record;
};
