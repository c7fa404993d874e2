#pragma once
#include "hardware/HardwareDialog.h"
#include <QStringList>
#include <functional>
#include <vector>

class IPinEditPort;

// What the COM protocol dialog shows and edits. The COM devices fill it
// before the dialog opens and read it back after OK; the widget side only
// edits it, so every device flow runs headless with a scripted stand-in.
struct TComDialogData {
    // The explanations and buttons a COM device kind shows.
    enum Part : uint32_t {
        ByteMemo = 1 << 0,
        BytefolgeMemo = 1 << 1,
        ZahlMemo = 1 << 2,
        ByteRecMemo = 1 << 3,
        ZahlRecMemo = 1 << 4,
        ControlMemo = 1 << 5,
        FrameBtn = 1 << 6,
        BytefolgeBtn = 1 << 7,
        FormatBtn = 1 << 8,
        SyncBtn = 1 << 9,
        ParameterGroup = 1 << 10,
    };
    static constexpr int kSequenceCount = 256;
    static constexpr int kMaxText = 255;
    static constexpr int kMaxEdit = 200;

    QString Caption;
    int HelpContext = 0;
    uint32_t Visible = ParameterGroup;

    int ComIndex = 0;  // 0 none, n COMn (1 .. 31)
    int BaudIndex = 6; // the serial port object's tables
    int DataIndex = 4;
    int ParityIndex = 0;
    int StopIndex = 0;

    QString PrefixText;
    QString SuffixText;
    QString SyncText;
    // Entry 0 is the header row (empty), entry n + 1 sequence n.
    QStringList ByteSequences = QStringList(kSequenceCount + 1);
    uint8_t FormatFlags = 1;
    int FormatIntegerDigits = 4;
    int FormatDecimals = 2;
    int FormatDigits = 4;

    std::vector<IPinEditPort *> Ports;
    bool RuntimeEditVisible = false;
    bool RuntimeEdit = false;
};

// The COM protocol dialog as a device's own dialog. The application
// installs the widget that shows it; without one it answers cancel.
class TComKonfigDialog final : public TOwnHardwareDialog<TComDialogData> {
public:
    int ShowModal() override;
    void SetHelpContext(int context) override { Data.HelpContext = context; }
    int HelpContext() const override { return Data.HelpContext; }
    QString Caption() const override { return Data.Caption; }
};

// The COM choices of the dialog: "KEIN" (in the current language), then
// "COM1" .. "COM30" (no more than the edition takes).
QStringList ComDialogPortChoices();
