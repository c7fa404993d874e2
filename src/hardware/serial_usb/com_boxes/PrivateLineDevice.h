#pragma once
#include "components/panel_io/RunMessages.h"
#include "hardware/IOInterface.h"
#include "hardware/serial_usb/com_boxes/PrivateComLine.h"

// A device that opens its COM port for itself during a run and works its
// modem lines (the direct COM lines, the VModul boxes). Its COM number
// (0 none, 1 .. 19) is its base address; the dialog row "COM" chooses it;
// the settings keys are "Name" and "COM". A line that goes away during a
// run is reported once and left alone until the next start.
class TPrivateLineDevice : public TIOInterface {
public:
    TConnection Connection() const override { return TConnection::COM; }
    static constexpr int kMaxCom = 19;

    void getKonfigData() override;
    void SimStart() override;
    void SimStop() override;
    // Stopped and started again (or opened for the moment when not
    // running), with every pin back at 0.
    void ResetPins() override;
    void WriteSettings(IniFile &ini, const QString &section) override;
    void ReadSettings(IniFile &ini, const QString &section) override;

    int ComNumber() const { return BaseAddress; }
    // A COM number beyond the device's highest is taken as none.
    void SetComNumber(int n) { BaseAddress = uint16_t(n >= 0 && n <= HighestCom() ? n : 0); }
    virtual int HighestCom() const { return kMaxCom; }
    // "Kein" (in the current language), then "COM 1" .. "COM 19".
    static QStringList ComChoices();

    // True while the line may be worked: a COM number and the line not
    // lost (a line that could not be opened takes the calls and does
    // nothing, its status reads 0); a line that went away is reported here,
    // once per run.
    bool LineUsable();

    TPrivateComLine Line;
    int32_t ComIndex = 0;

protected:
    // Takes the COM number the dialog row left.
    void TakeComRow() { SetComNumber(ComIndex); }

private:
    TRunReport m_report;
    bool m_momentary = false;
};
