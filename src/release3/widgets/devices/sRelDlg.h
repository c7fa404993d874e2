#pragma once
#include "hardware/serial_usb/relay_cards/K8056.h"
#include "hardware/serial_usb/relay_cards/SerRelais.h"
#include "props/SpinEdit.h"
#include "release3/widgets/DeviceDialog30.h"
#include "release3/widgets/devices/CLabDlg.h"
#include "release3/widgets/devices/DeviceFormSteps30.h"
#include <array>

class QLabel;
class QRadioButton;
class QSpinBox;

// The relay cards' form: a COM port (none, COM1 .. COM9) and a number, the
// count of cards on the line or a card's address.
class TsRelDlg : public TCLabDlg {
public:
    explicit TsRelDlg(QWidget *parent = nullptr);

    QLabel *Label1;
    TSpinEdit *AnzahlSpin;
    // Older forms chose one to four cards with these; they stay hidden and
    // call the option handler like the spin edit.
    std::array<QRadioButton *, 4> KartenBtn;

    static const TextTable30 &Texts();
};

// Conrad's serial relay cards: the card count applies at once (the pin
// editor shows the cards' ports); Cancel puts the cards and their pins back.
class TSerRelaisDlg30 : public TDeviceDlg30<TSerRelais, TsRelDlg> {
public:
    TSerRelaisDlg30();
    void Fill(TSerRelais &device) override;
    void ReadBack(TSerRelais &device) override;
    void RestoreKonfig(TIOInterface &device) override;

private:
    TSerRelais *m_device = nullptr;
    DeviceFormSteps30::TDeviceSnapshot30 m_snapshot;
};

// Velleman's K8056: the number is the card's address (1 .. 255).
class TK8056Dlg30 : public TDeviceDlg30<TK8056, TsRelDlg> {
public:
    TK8056Dlg30();
    void Fill(TK8056 &device) override;
    void ReadBack(TK8056 &device) override;
};
