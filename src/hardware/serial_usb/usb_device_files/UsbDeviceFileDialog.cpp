#include "hardware/serial_usb/usb_device_files/UsbDeviceFileDialog.h"
#include "core/text/Translator.h"

// List index k is device number k, with index 0 meaning none, which matches the boxes' clamp to 0
// .. 9.
QStringList UsbDeviceFileList(const QString &name)
{
    QStringList list{Translator::Translate(QStringLiteral("Kein"))};
    for (int k = 1; k <= 9; ++k)
        list << name + QStringLiteral(" #") + QString::number(k);
    return list;
}
