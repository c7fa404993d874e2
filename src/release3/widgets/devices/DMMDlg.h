#pragma once
#include "hardware/serial_usb/hid_multimeter/HID_DMM.h"
#include "hardware/serial_usb/multimeter/DMMInterface.h"
#include "release3/widgets/DeviceDialog30.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The meters on a COM port (multimeters, HYGROSENS climate meters, the
// Sartorius scale): the model from the device's list and the COM port. The
// form has no pin editor; the model decides the pins.
class TDMMDlg : public TDeviceDlg30<TDMMInterface, TDialog30> {
public:
    TDMMDlg();
    void Fill(TDMMInterface &device) override;
    void ReadBack(TDMMInterface &device) override;

    QLabel *Label1;
    QComboBox *ModellListe;
    QLabel *Label2;
    QComboBox *ComListe;
    QPushButton *Button1; // OK
    QPushButton *Button2; // Cancel

    static const TextTable30 &Texts();
    // The list entry shown for a device name: the last entry equal to it,
    // else the first.
    static int ModelIndex(const QStringList &models, const QString &name);

protected:
    // The form's caption names the family, not the device.
    void SetCaption(const QString &caption) override;

private:
    QString m_caption;
};

// A multimeter on a HID connection: the present HID devices and the meter
// model. A device not connected now stays chosen unless the user picks
// another entry.
class THIDDlg : public TDeviceDlg30<THID_DMM, TDialog30> {
public:
    THIDDlg();
    void Fill(THID_DMM &device) override;
    void ReadBack(THID_DMM &device) override;

    QGroupBox *GroupBox2;
    QComboBox *TreiberCombo;
    QGroupBox *GroupBox1;
    QComboBox *ModellListe;
    QPlainTextEdit *Memo1;
    QPushButton *Button1; // Cancel
    QPushButton *Button2; // OK

    static const TextTable30 &Texts();

protected:
    void SetCaption(const QString &caption) override;

private:
    bool m_userChoseDevice = false;
};
