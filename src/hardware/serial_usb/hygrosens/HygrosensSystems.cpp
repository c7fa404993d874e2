/*
 * Maps the streamed HYGROSENS text lines onto the pins of three instruments: the weather station,
 * the temperature system and the humidity/temperature sensor. The shared port step gathers
 * received text and takes at most one CR-ended line per step. It parses that line and passes it to
 * the subclass HandleLine, which picks the pin from the line's channel. The temperature system's
 * dialog can change its sensor count, which resizes the pin list. The humidity sensor derives from
 * it but keeps its own two pins and shows the count disabled.
 */
#include "hardware/serial_usb/hygrosens/HygrosensSystems.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/serial_usb/hygrosens/HygrosensLines.h"
#include "hardware/serial_usb/multimeter/MeterText.h"

namespace {

// Appends one sensor pin "Tk" with range -55 to 125; SetSensorCount calls it repeatedly to grow
// the list.
TPin &SensorPin(TIOPort &port, int k)
{
    TPin &pin = port.AddPin(QStringLiteral("Sensor ") + QString::number(k), QStringLiteral("T") + QString::number(k),
                            -55, 125, false);
    pin.RawMax = 65535;
    return pin;
}

} // namespace

void THygrosensPort::MachEsJetzt()
{
    // Only one line is taken per step, so a backlog of several lines drains over the following
    // steps.
    ReadInto(Received, 1000, '\r');
    if (const auto text = HygrosensLines::TakeLine(Received))
        if (const auto line = HygrosensLines::Parse(MeterText::View(*text)))
            HandleLine(*line);
}

THT_WetterAInPort::THT_WetterAInPort(TSerialInstrument &owner) : THygrosensPort(owner)
{
    Name = Translator::Translate(QStringLiteral("Kanäle"));
    static const struct {
        const char *Name;
        const char *Comment;
        double Lower, Upper;
    } pins[] = {
        {"TA", "Air temperature [\xC2\xB0" "C]", -300, 300}, {"RH", "Rel. humidity [%]", 0, 100},
        {"TD", "Dew point [\xC2\xB0" "C]", -300, 300},       {"AH", "Abs. humidity [g/m3]", 0, 100},
        {"L1", "Light1/AUX1 [Lx]", 0, 65535},               {"L2", "Light2/AUX2 [Lx]", 0, 65535},
        {"L3", "Light3/AUX3 [Lx]", 0, 65535},               {"L4", "Light4/AUX4 [Lx]", 0, 65535},
        {"PA", "Air pressure [Pa]", 0, 1000000},
    };
    for (const auto &p : pins)
        AddPin(QString::fromUtf8(p.Comment), QString::fromLatin1(p.Name), p.Lower, p.Upper, false);
    SetDirection(1);
}

void THT_WetterAInPort::HandleLine(const HygrosensLines::Line &line)
{
    // Channel k fills pin k - 1; channel 0 and channels past the nine pins are ignored, which also
    // keeps out every channel WeatherValue has no value for.
    if (line.Kind != 'V' || line.Channel == 0 || line.Channel > PinCount())
        return;
    Pin(line.Channel - 1).SetValue(HygrosensLines::WeatherValue(line).value_or(0.0));
}

THT_Wetter::THT_Wetter()
{
    Name = QStringLiteral("HYGROSENS ") + Translator::Translate(QStringLiteral("Wetter"));
    AddPort(std::make_unique<THT_WetterAInPort>(*this));
    InputCount = 0;
    RebuildPinList();
}

QString THT_Wetter::BiboName() const
{
    return QStringLiteral("HYGROSENS\r") + Translator::Translate(QStringLiteral("Wetter"));
}

void THT_Wetter::SetLineParams() { SetLine(TCustomComm::br4800, TCustomComm::db8, TCustomComm::paNone, TCustomComm::sb1, false); }

THT_Temp16AInPort::THT_Temp16AInPort(TSerialInstrument &owner) : THygrosensPort(owner)
{
    Name = Sprachen::Pick(QStringLiteral("Temperatursensoren"), QStringLiteral("Temperature sensors"),
                          QStringLiteral("Capteurs température"));
    SetSensorCount(20);
}

void THT_Temp16AInPort::SetSensorCount(int n)
{
    // Example: a requested count of 0 gives one pin and 100 gives 64.
    n = std::clamp(n, 1, 64);
    // Pins are removed from and added at the end, so surviving lower pins keep their settings and
    // names stay T1 to Tn.
    while (PinCount() > n)
        Pins.pop_back();
    while (PinCount() < n)
        SensorPin(*this, PinCount() + 1);
    SetDirection(1);
}

void THT_Temp16AInPort::HandleLine(const HygrosensLines::Line &line)
{
    if (line.Channel < 1 || line.Channel > PinCount())
        return;
    TPin &pin = Pin(line.Channel - 1);
    if (line.Kind == 'V') {
        // The raw value is read as signed hundredths: 0xFF38 is -200, giving -2.00.
        pin.SetValue(double(int16_t(line.Raw)) / 100);
    } else if (!pin.Beschreibung.contains(QLatin1Char('#'))) {
        pin.Beschreibung += QStringLiteral(" #") + QString::fromLatin1(line.Ident);
    }
}

THT_Temp16::THT_Temp16()
{
    Name = BiboName();
    AddPort(std::make_unique<THT_Temp16AInPort>(*this));
    InputCount = 0;
    RebuildPinList();
}

QString THT_Temp16::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("HYGROSENS\rTemperatursystem"), QStringLiteral("HYGROSENS\rtemperature system"),
                          QStringLiteral("Température sys.\rHYGROSENS"));
}

void THT_Temp16::SetLineParams() { SetLine(TCustomComm::br4800, TCustomComm::db8, TCustomComm::paNone, TCustomComm::sb1, false); }

int THT_Temp16::AddChannelRow()
{
    // ChannelCount is first set from the pins that exist, so the row starts at the current count.
    ChannelCount = Ports.front()->PinCount();
    PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr;
    return dialog ? dialog->AddSpin(Translator::Translate(QStringLiteral("Kanäle")), ChannelCount, 90, 64, 1) : -1;
}

void THT_Temp16::getKonfigData()
{
    TSerialInterface::getKonfigData();
    const int row = AddChannelRow();
    // Outside a run the sensor pins follow the count at once, so "Pins &
    // Ports" shows them; Cancel restores the snapshot.
    if (row < 0 || SimRunning)
        return;
    PropertyDialog *dialog = KonfigDialog->Generic();
    // Each change in the row resizes the port (SetSensorCount clamps value.Number), rebuilds the
    // instrument's pin list and refreshes the dialog's pin page.
    dialog->SetOnChange(row, [this, dialog](const TPropValue &value) {
        static_cast<THT_Temp16AInPort &>(*Ports.front()).SetSensorCount(value.Number);
        RebuildPinList();
        dialog->SetPinPorts(PinEditPorts());
    });
}

void THT_Temp16::ApplyKonfig()
{
    TSerialInterface::ApplyKonfig();
    // On apply, the pin count follows ChannelCount whether or not the row's callback already
    // resized it.
    static_cast<THT_Temp16AInPort &>(*Ports.front()).SetSensorCount(ChannelCount);
    RebuildPinList();
}

THT_FeuchteAInPort::THT_FeuchteAInPort(TSerialInstrument &owner) : THygrosensPort(owner)
{
    Name = Sprachen::Pick(QStringLiteral("Feuchte/Temperatursensor"), QStringLiteral("Humidity/temperature sensor"),
                          QStringLiteral("Capteur Humidité/température"));
    AddPin(Sprachen::Pick(QStringLiteral("Temperatur"), QStringLiteral("Temperature"), QStringLiteral("Température")),
           QStringLiteral("T"), -55, 125, false);
    AddPin(Sprachen::Pick(QStringLiteral("Feuchte"), QStringLiteral("Humidity"), QStringLiteral("Humidité")),
           Sprachen::Pick(QStringLiteral("F"), QStringLiteral("H"), QStringLiteral("H")), 0, 100, false);
    SetDirection(1);
}

void THT_FeuchteAInPort::HandleLine(const HygrosensLines::Line &line)
{
    // Both pins must exist. Channel 2 is in half-units: raw 9000 gives 45.0.
    if (line.Kind != 'V' || PinCount() < 2)
        return;
    if (line.Channel == 1)
        Pin(0).SetValue(double(int16_t(line.Raw)) / 100);
    else if (line.Channel == 2)
        Pin(1).SetValue(double(int16_t(line.Raw)) / 200);
}

THT_Feuchte::THT_Feuchte()
{
    // The THT_Temp16 base constructor has already added its temperature port; freeing ports first
    // leaves only the two-pin port added here.
    FreePorts();
    Name = QStringLiteral("HYGROSENS");
    AddPort(std::make_unique<THT_FeuchteAInPort>(*this));
    InputCount = 0;
    RebuildPinList();
}

QString THT_Feuchte::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("HYGROSENS Feuchte-\rTemperatursensor"),
                          QStringLiteral("HYGROSENS humidity-\rtemperature sens."),
                          QStringLiteral("Capteur humidité-\rtempérature HYGROSENS"));
}

void THT_Feuchte::getKonfigData()
{
    TSerialInterface::getKonfigData();
    if (PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr)
        dialog->SetRowEnabled(AddChannelRow(), false);
}

// THT_Temp16's resize is skipped on purpose, so the two fixed pins stay whatever ChannelCount
// holds.
void THT_Feuchte::ApplyKonfig() { TSerialInterface::ApplyKonfig(); }
