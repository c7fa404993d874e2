#pragma once
#include "hardware/cards/pmd/PMD1008.h"
#include "release3/widgets/devices/CardTextDlg30.h"
#include <QByteArray>
#include <vector>

// The PMD (RedLab) modules on the card dialog: the device number in four
// hexadecimal digits, a check box per digital port (checked: outputs) and,
// on the analogue modules, the differential inputs, which switch the
// inputs at once while the form is open. Cancel puts the module back as it
// was, its input mode and every pin of it. No form without the maker's
// library.
//
// The pin dialogs keep an input's range index in its spare Integer 1.
class TPMDDlg30 : public TLibraryCardDlg30<TPMDDevice> {
public:
    // `ports`: the digital ports of cb_AD0bis3, cb_AD4bis7 and cb_PortC, in
    // that order (indexes into the module's ports); `differential`: the
    // module has the input-mode box cb_0, and its pin editor's configure
    // button opens the range dialog; `rangeOrDirection`: the configure
    // button opens the single-ended range dialog for an analogue input and
    // the direction dialog for a digital line.
    TPMDDlg30(std::vector<int> ports, bool differential, bool rangeOrDirection = false);

    void Fill(TPMDDevice &device) override;
    void ReadBack(TPMDDevice &device) override;
    void RestoreKonfig(TIOInterface &device) override;
    void ConfigurePin(TPinEdit &editor) override;

private:
    QCheckBox *PortBox(size_t i) const;

    std::vector<int> m_ports;
    bool m_hasMode;
    bool m_rangeOrDirection;
    TPMDDevice *m_device = nullptr;
    bool m_wasDifferential = false;
    // The module's record at opening, for Cancel after a switch.
    QByteArray m_record;
};
