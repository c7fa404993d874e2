/*
 * Small steps the special device forms share. A snapshot writes a device's settings into a byte
 * record when a form opens and reads them back on Cancel. There is the OK sequence of a serial
 * device, the rule for which COM list index to show, the renaming of the OK and Cancel buttons,
 * and the choice of text lines by language.
 */
#include "release3/widgets/devices/DeviceFormSteps30.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "hardware/SerialInterface.h"
#include "release3/widgets/devices/CLabDlg.h"
#include <QPushButton>

namespace DeviceFormSteps30 {

void TDeviceSnapshot30::Keep(TIOInterface &device)
{
    // An empty but non-null array marks that a record was kept; a default QByteArray is null,
    // which PutBack reads as "never kept".
    m_record = QByteArray("");
    ValueWriter writer(m_record);
    device.writeToStream(writer);
}

void TDeviceSnapshot30::PutBack(TIOInterface &device)
{
    // Only a snapshot whose Keep never ran still has a null record.
    if (m_record.isNull())
        return;
    ValueReader reader(m_record);
    device.readFromStream(reader);
    // The pin list is rebuilt after reading, so it follows the settings just restored.
    device.RebuildPinList();
}

void SerialReadBack(TSerialInterface &device, int comIndex)
{
    device.UpdateInfo();
    device.SetComPort(comIndex);
    device.RebuildPinList();
    device.UpdateInfo();
}

// For example, COM number 3 with 5 entries gives index 3, while 7 with 5 entries gives -1, and any
// negative number gives -1.
int ComListIndex(int comNumber, int entries) { return comNumber >= 0 && comNumber < entries ? comNumber : -1; }

void NameButtons(TCLabDlg &form, const char *okName, const char *cancelName)
{
    // Button2 takes the OK name and Button1 the Cancel name.
    form.Button2->setObjectName(QString::fromLatin1(okName));
    form.Button1->setObjectName(QString::fromLatin1(cancelName));
}

QStringList PickLines(const QStringList &de, const QStringList &en, const QStringList &fr)
{
    const uint8_t language = Sprachen::LanguageIndex();
    // Language index 1 picks the English lines, 2 the French ones, and any other value the German
    // ones.
    return language == 1 ? en : language == 2 ? fr : de;
}

} // namespace DeviceFormSteps30
