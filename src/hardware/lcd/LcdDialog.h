#pragma once
#include "hardware/HardwareDialog.h"
#include "hardware/lcd/LcdScreen.h"
#include <functional>
#include <vector>

class IPinEditPort;

// What the LCD dialog edits: copies of the device's settings and screens,
// taken back only on OK.
struct TLCDDialogData {
    enum Address { LPT1, LPT2, Other, None };
    QString Caption;
    int HelpContext = 0;
    Address AddressChoice = None;
    QString PortText = QStringLiteral("0"); // hex
    int DisplayType = 11;
    std::vector<TLCDScreen> Screens;
    int Screen = 0;
    bool ClearOnStop = false;
    std::vector<IPinEditPort *> Ports;
    bool RuntimeEditVisible = false;
    bool RuntimeEdit = false;
};

// The LCD's own dialog; the application installs the widget that shows it,
// without one it answers cancel.
class TLCDKonfigDialog final : public TOwnHardwareDialog<TLCDDialogData> {
public:
    void SetHelpContext(int context) override { Data.HelpContext = context; }
    int HelpContext() const override { return Data.HelpContext; }
    QString Caption() const override { return Data.Caption; }
};
