#pragma once
#include "hardware/serial_usb/hygrosens_usb/HT_USB.h"
#include "hardware/serial_usb/quancom/Quancom_USBREL8.h"
#include "hardware/serial_usb/velleman/K8000.h"
#include "release3/widgets/DeviceDialog30.h"
#include "release3/widgets/devices/CLabDlg.h"
#include "release3/widgets/devices/DeviceFormSteps30.h"

class QComboBox;

// The card dialog with a second list under the connection field: the card
// type of the Quancom relay box, the input mode of the HYGROSENS USB card,
// the card number of the Velleman K8000.
class TQuancomDlg : public TCLabDlg {
public:
    explicit TQuancomDlg(QWidget *parent = nullptr);

    QComboBox *TypeCombo;

    static const TextTable30 &Texts();
};

// The Quancom USBREL8 (LC): the library is checked before the form opens;
// the device number is typed in hexadecimal.
class TQuancom_USBREL8Dlg30 : public TDeviceDlg30<TQuancom_USBREL8, TQuancomDlg> {
public:
    void Fill(TQuancom_USBREL8 &device) override;
    void ReadBack(TQuancom_USBREL8 &device) override;
    // Without the maker's library the box's warning, result 2 and no form.
    int ShowKonfigDialog(TIOInterface &device) override;
};

// The HYGROSENS OUT8-IN8-AD4-DA: the card number in the list, the
// converter's input mode in the second list, applied at once.
class THT_USB_8841Dlg30 : public TDeviceDlg30<THT_USB_8841, TQuancomDlg> {
public:
    THT_USB_8841Dlg30();
    void Fill(THT_USB_8841 &device) override;
    void ReadBack(THT_USB_8841 &device) override;
    void RestoreKonfig(TIOInterface &device) override;

private:
    THT_USB_8841 *m_device = nullptr;
    DeviceFormSteps30::TDeviceSnapshot30 m_snapshot;
};

// The Velleman K8000: printer port and card number, packed into the base
// address.
class TK8000Dlg30 : public TDeviceDlg30<TK8000, TQuancomDlg> {
public:
    TK8000Dlg30();
    void Fill(TK8000 &device) override;
    void ReadBack(TK8000 &device) override;
};
