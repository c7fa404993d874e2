#pragma once
#include "hardware/cards/parallel/LPTInterface.h"
#include "hardware/cards/uart_boxes/UartBox.h"
#include "release3/widgets/DeviceDialog30.h"
#include "release3/widgets/devices/CLabDlg.h"
#include <array>

class QLabel;
class QRadioButton;

// The card dialog with an address field of two fixed addresses and a
// user-defined one: a fixed address fills the hexadecimal field and locks
// it; "Selbstdefiniert:" opens it. The parallel-port and UART-box forms.
class TPresetAddressDlg : public TCLabDlg {
public:
    struct Preset {
        const char *name;
        const char *caption;
        uint16_t address;
    };
    explicit TPresetAddressDlg(QWidget *parent = nullptr);
    // The two fixed addresses, their buttons' names and captions.
    void SetPresets(const Preset &first, const Preset &second);

    // The radio button of the address (the user-defined one for any other)
    // checked as a click would, the address in three hexadecimal digits.
    void ShowAddress(uint16_t address);
    // The radio button's click: the address field follows.
    void PresetClicked(int index);

    std::array<QRadioButton *, 2> PresetBtn;
    QRadioButton *AndereBtn;

protected:
    // The address field's labels take the column left of the field.
    static constexpr int kEditLeft = 70;

private:
    std::array<Preset, 2> m_presets{};
};

// The parallel port and the ELV devices on it.
class TLPTDlg : public TDeviceDlg30<TLPTInterface, TPresetAddressDlg> {
public:
    TLPTDlg();
    void Fill(TLPTInterface &device) override;
    void ReadBack(TLPTInterface &device) override;

    QLabel *Label2;
    static const TextTable30 &Texts();
};

// The boxes on a COM port's UART registers: SERAI, the 8-channel interface
// and the ADS12.
class TCon8kDlg : public TDeviceDlg30<TUartBox, TPresetAddressDlg> {
public:
    TCon8kDlg();
    void Fill(TUartBox &device) override;
    void ReadBack(TUartBox &device) override;

    QLabel *Label1;
    QLabel *Label2;
    static const TextTable30 &Texts();
};
