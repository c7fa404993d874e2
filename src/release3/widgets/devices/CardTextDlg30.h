#pragma once
#include "hardware/DeviceClassChain.h"
#include "props/Pin_edit.h"
#include "release3/devices/CardTexts30.h"
#include "release3/widgets/DeviceDialog30.h"
#include "release3/widgets/devices/CLabDlg.h"
#include <QGroupBox>

// A device's form on the card dialog that describes the device with its
// texts (CardTexts30): the connection field's title, the description and
// the pin editor with the device's ports. The device's own forms add the
// connection field and what they read back.
template <class Device>
class TCardTextDlg30 : public TDeviceDlg30<Device, TCLabDlg> {
protected:
    // The texts of `textKey` (a family of devices sharing them), else of the
    // device's class or of the nearest class it derives from that has
    // texts; false when none has, the form keeping its own.
    bool FillTexts(Device &device, const QString &textKey = QString())
    {
        this->PinEdit1->SetPortliste(device.PinEditPorts());
        const QStringList keys = textKey.isEmpty() ? DeviceClassChain(device) : QStringList{textKey};
        for (const QString &key : keys)
            if (const auto texts = CardTexts30::Of(key, device.Name)) {
                ShowTexts(*texts);
                return true;
            }
        return false;
    }
    void ShowTexts(const CardTexts30::Texts &texts)
    {
        if (!texts.title.isEmpty())
            this->FeldTitel->setTitle(texts.title);
        this->SetMemoLines(texts.memo);
    }
};

// A device whose form opens only when its maker's library (or control) is
// there: the fill step runs the device's test, which warns when it is not,
// and the show step then answers Cancel without showing the form.
template <class Device>
class TLibraryCardDlg30 : public TCardTextDlg30<Device> {
public:
    int ShowKonfigDialog(TIOInterface &device) override
    {
        if (!m_present)
            return TDialog30::mrCancel;
        return TCardTextDlg30<Device>::ShowKonfigDialog(device);
    }

protected:
    // The result of the device's test, taken in the fill step.
    void SetPresent(bool present) { m_present = present; }
    bool Present() const { return m_present; }

private:
    bool m_present = true;
};

// The maker of a form that takes arguments, for a registration line.
template <class Dialog, class... Args>
DeviceDialogMaker FormWith(Args... args)
{
    return [=] { return std::unique_ptr<TDeviceKonfigDlg30>(std::make_unique<Dialog>(args...)); };
}
