#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

class TCLabDlg;
class TIOInterface;
class TSerialInterface;

// Steps the special device forms share.
namespace DeviceFormSteps30 {

// The device's record as the form found it. A form that changes its device
// while it is open (card counts, port directions, sensor types) puts the
// record back on Cancel, so pins, comments and ranges return byte for byte.
class TDeviceSnapshot30 {
public:
    void Keep(TIOInterface &device);
    // Reads the kept record back into the device and rebuilds its pin list;
    // nothing when no record was kept.
    void PutBack(TIOInterface &device);

private:
    QByteArray m_record;
};

// What OK does on a serial device's form: the info lines, the COM number of
// the list (an index the list cannot show, -1, keeps the number), the pin
// list rebuilt, the info lines again.
void SerialReadBack(TSerialInterface &device, int comIndex);

// The index a COM list shows for a COM number: -1 (no entry) for a number
// beyond its entries, so that OK keeps it.
int ComListIndex(int comNumber, int entries);

// The form's OK and Cancel buttons under the names this form gives them.
void NameButtons(TCLabDlg &form, const char *okName, const char *cancelName);

// Lines in the current language.
QStringList PickLines(const QStringList &de, const QStringList &en, const QStringList &fr);

} // namespace DeviceFormSteps30
