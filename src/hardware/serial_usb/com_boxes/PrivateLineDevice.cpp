/*
 * Gives a COM-line device its own line for each run: SimStart opens it and SimStop closes it. An
 * unopenable port is reported at a run's start, and a lost line is reported through LineUsable at
 * most once per run. The COM number is kept in BaseAddress, chosen by a dialog combo, and saved
 * under "Name" and "COM".
 */
#include "hardware/serial_usb/com_boxes/PrivateLineDevice.h"
#include "core/files/IniFile.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Translator.h"
#include "hardware/serial_usb/DeviceLoss.h"

QStringList TPrivateLineDevice::ComChoices()
{
    // "Kein" takes index 0, so each combo index equals its COM number.
    QStringList list{Translator::Translate(QStringLiteral("Kein"))};
    for (int n = 1; n <= kMaxCom; ++n)
        list.append(QStringLiteral("COM ") + QString::number(n));
    return list;
}

void TPrivateLineDevice::getKonfigData()
{
    TIOInterface::getKonfigData();
    // The combo starts at the current COM number; TakeComRow reads the chosen index back.
    ComIndex = ComNumber();
    if (KonfigDialog)
        if (PropertyDialog *dialog = KonfigDialog->Generic())
            dialog->AddCombo(QStringLiteral("COM"), ComIndex, 130, ComChoices());
}

void TPrivateLineDevice::SimStart()
{
    // Resetting the report lets each new run report a lost line again.
    m_report.Reset();
    TIOInterface::SimStart();
    // Closes a line still open from a momentary open or an earlier run before opening again.
    Line.Close();
    // Told at the start of a run, not when a dialog's OK opens the line for
    // the moment.
    if (ComNumber() != 0 && !Line.Open(ComNumber()) && !m_momentary)
        ReportUnopenedCom(ComNumber(), Line.OpenError());
}

void TPrivateLineDevice::SimStop()
{
    TIOInterface::SimStop();
    Line.Close();
}

void TPrivateLineDevice::ResetPins()
{
    // While running, the restart reopens the line so the reset pins reach it at once.
    if (Running) {
        SimStop();
        SimStart();
        TIOInterface::ResetPins();
    } else {
        // The flag keeps this brief open from reporting a port that cannot be opened.
        m_momentary = true;
        SimStart();
        TIOInterface::ResetPins();
        // The line is closed again so it is not held outside a run.
        SimStop();
        m_momentary = false;
    }
}

bool TPrivateLineDevice::LineUsable()
{
    if (ComNumber() == 0)
        return false;
    if (Line.Lost()) {
        // Once keeps repeated calls in the same run to a single message.
        m_report.Once(LostDeviceText(Name, QStringLiteral("COM ") + QString::number(ComNumber())));
        return false;
    }
    return true;
}

void TPrivateLineDevice::WriteSettings(IniFile &ini, const QString &section)
{
    ini.WriteString(section, QStringLiteral("Name"), Name);
    ini.WriteInteger(section, QStringLiteral("COM"), ComNumber());
}

void TPrivateLineDevice::ReadSettings(IniFile &ini, const QString &section)
{
    // A stored value outside 0 .. HighestCom becomes 0 through SetComNumber, so 25 reads as no
    // port.
    SetComNumber(ini.ReadInteger(section, QStringLiteral("COM"), 0));
    UpdatePorts();
}
