/*
 * A table of thirteen sensor types gives each type's base code, texts and pins; a code is a base
 * plus an address from 0 to 7, or 127 for the remote control. The component's single input port
 * builds its name and pins from the code. Each step feeds at most one received byte into the
 * telegram collector of the component's COM number, and copies the decoded values to the pins when
 * the complete telegram carries the component's code. The dialog edits type and address,
 * ApplyKonfig turns them back into a code, and the code is streamed before the base data.
 */
#include "hardware/serial_usb/elv_weather/Wettersensor.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/serial_usb/com_boxes/BoxTexts.h"
#include <array>

namespace {

// Per-language pin name and comment in Pick's order, plus the lower and upper bound handed to
// AddPin.
struct PinText {
    const char *name[3];
    const char *comment[3];
    double lower, upper;
};

const PinText kTemperature = {{"T", "T", "T"}, {"Temperatur", "Temperature", "Température"}, -30, 70};
const PinText kHumidity = {{"F", "H", "H"}, {"Feuchte", "Humidity", "Humidité"}, 0, 100};
const PinText kCounter = {{"Z", "Z", "Z"}, {"Zählerstand", "Counter", "Compteur"}, 0, 4095};
const PinText kVelocity = {{"V", "V", "V"}, {"Geschwindigkeit", "Velocity", "Vélocité"}, 0, 500};
const PinText kDirection = {{"W", "D", "D"}, {"Richtung", "Direction", "Direction"}, 0, 360};
const PinText kVariation = {{"D", "R", "R"}, {"Schwankungsbreite", "Variation", "Variation"}, 0, 3};
const PinText kPressure = {{"P", "P", "P"}, {"Luftdruck", "Pressure", "Pression"}, 0, 0};
const PinText kLight = {{"H", "L", "L"}, {"Helligkeit", "Luminocity", "Luminosité"}, 0, 0};
const PinText kRadiation = {{"P", "P", "P"}, {"Strahlungsleistung", "Radiation", "Radiation"}, 0, 0};
const PinText kRemote[5] = {
    {{"C", "I", "I"}, {"Hauscode", "ID", "ID"}, 0, 7},           {{"T", "T", "T"}, {"Typ", "Type", "Type"}, 0, 7},
    {{"G", "G", "G"}, {"Gruppe", "Group", "Groupe"}, 0, 7},      {{"A", "A", "A"}, {"Adresse", "Address", "Addresse"}, 0, 7},
    {{"B", "C", "C"}, {"Befehl", "Command", "Commande"}, 0, 7},
};

// A sensor type: its code without address, its dialog and port texts, and its pins in the order in
// which Values returns their values.
struct SensorType {
    uint8_t base;
    const char *dialog[3];
    const char *port[3];
    std::vector<const PinText *> pins;
};

const std::array<SensorType, TWettersensor::kTypes> &Types()
{
    // The index in this table is the type index used by the dialog rows, BaseCode and TypeOf;
    // index 0 must stay the remote control, since TypeOf returns 0 for code 127 and starts its
    // search at 1.
    static const std::array<SensorType, TWettersensor::kTypes> types = {{
        {127, {"Fernbedienung", "Remote control", "Commande"}, {"Fernbedienung", "Remote control", "Commandes"},
         {&kRemote[0], &kRemote[1], &kRemote[2], &kRemote[3], &kRemote[4]}},
        {0, {"Aussensensor I   V1.1", "Outdoor sensor I  V1.1", "Capteur extérieur I  V1.1"},
         {"Aussensensor V1.1", "Outdoor sensor V1.1", "Capteur extérieur V1.1"}, {&kTemperature}},
        {8, {"Aussensensor I   V1.2", "Outdoor sensor I  V1.2", "Capteur extérieur I  V1.2"},
         {"Aussensensor V1.2", "Outdoor sensor V1.2", "Capteur extérieur V1.2"}, {&kTemperature}},
        {16, {"Aussensensor II  V1.1", "Outdoor sensor II V1.1", "Capteur extérieur II V1.1"},
         {"Aussensensor V1.1 mit Feuchte", "Outdoor sensor V1.1 with humidity", "Capteur extérieur V1.1 avec humidité"},
         {&kTemperature, &kHumidity}},
        {24, {"Aussensensor II  V1.2", "Outdoor sensor II V1.2", "Capteur extérieur II V1.2"},
         {"Aussensensor V1.2 mit Feuchte", "Outdoor sensor V1.2 with humidity", "Capteur extérieur V1.2 avec humidité"},
         {&kTemperature, &kHumidity}},
        {32, {"Regensensor V1.1", "Rain sensor V1.1", "Capteur de pluie V1.1"},
         {"Regensensor V1.1", "Rain sensor V1.1", "Capteur de pluie V1.1"}, {&kCounter}},
        {40, {"Regensensor V1.2", "Rain sensor V1.2", "Capteur de pluie V1.2"},
         {"Regensensor V1.2", "Rain sensor V1.2", "Capteur de pluie V1.2"}, {&kCounter}},
        {48, {"Windsensor V1.1", "Wind sensor V1.1", "Anémomètre V1.1"}, {"Windsensor V1.1", "Wind sensor V1.1", "Anémomètre V1.1"},
         {&kVelocity, &kDirection, &kVariation}},
        {56, {"Windsensor V1.2", "Wind sensor V1.2", "Anémomètre V1.2"}, {"Windsensor V1.2", "Wind sensor V1.2", "Anémomètre V1.2"},
         {&kVelocity, &kDirection, &kVariation}},
        {64, {"Innensensor V1.1", "Indoor sensor V1.1", "Capteur intérieur V1.1"},
         {"Innensensor V1.1", "Indoor sensor V1.1", "Capteur intérieur V1.1"}, {&kTemperature, &kHumidity, &kPressure}},
        {72, {"Innensensor V1.2", "Indoor sensor V1.2", "Capteur intérieur V1.2"},
         {"Innensensor V1.2", "Indoor sensor V1.2", "Capteur intérieur V1.2"}, {&kTemperature, &kHumidity, &kPressure}},
        {88, {"Helligkeitssensor V1.2", "Luminocity sensor V1.2", "Capteur de luminosité V1.2"},
         {"Helligkeitssensor V1.2", "Luminocity sensor V1.2", "Luxmètre V1.2"}, {&kLight}},
        {104, {"Pyranometer V1.2", "Pyranometer V1.2", "Pyranomètre V1.2"},
         {"Pyranometer V1.2", "Pyranometer V1.2", "Pyranomètre V1.2"}, {&kRadiation}},
    }};
    return types;
}

QString Texts(const char *const texts[3]) { return Pick(texts[0], texts[1], texts[2]); }

} // namespace

TWeatherTelegram &TWettersensor::Telegram(int com)
{
    // One collector per COM number, shared by every component on that number; an out-of-range
    // number uses collector 0.
    static std::array<TWeatherTelegram, ComPorts::kCount> telegrams;
    return telegrams.at(size_t(com >= 0 && com < ComPorts::kCount ? com : 0));
}

QStringList TWettersensor::SensorTexts()
{
    QStringList texts;
    for (const SensorType &type : Types())
        texts << Texts(type.dialog);
    return texts;
}

// An out-of-range type falls back to index 0, so it gives 127.
uint8_t TWettersensor::BaseCode(int type) { return Types().at(size_t(type >= 0 && type < kTypes ? type : 0)).base; }

int TWettersensor::TypeOf(uint8_t code)
{
    if (code == TWeatherTelegram::kRemote)
        return 0;
    // Each type owns its base code and the seven codes above it: code 21 lies in 16 to 23 and so
    // is type 3, while code 80 belongs to no type and gives -1.
    for (int i = 1; i < kTypes; ++i)
        if (code >= Types()[size_t(i)].base && code < Types()[size_t(i)].base + 8)
            return i;
    return -1;
}

TWettersensor::TWettersensor()
{
    Name = Pick("ELV-Wettersensor", "ELV weather sensor", "Capteur météo ELV");
    auto &port = AddPort(std::make_unique<TWettersensorInPort>(*this));
    // The port ends with code 0, the first outdoor sensor at address 0, with one temperature pin.
    port.SetSensorCode(1);
    port.SetSensorCode(0);
    RebuildPinList();
    UpdatePorts();
}

QString TWettersensor::BiboName() const { return Pick("ELV\rWettersensor", "ELV\rWeather sensor", "ELV\rCapteur météo"); }

void TWettersensor::SetLineParams() { SetLine(TCustomComm::br19200, TCustomComm::db8, TCustomComm::paOdd, TCustomComm::sb2, false); }

uint8_t TWettersensor::SensorCode() const { return static_cast<const TWettersensorInPort &>(*Ports.front()).SensorCode(); }

void TWettersensor::SetSensorCode(uint8_t code)
{
    static_cast<TWettersensorInPort &>(*Ports.front()).SetSensorCode(code);
    RebuildPinList();
}

void TWettersensor::getKonfigData()
{
    TComByteBox::getKonfigData();
    const uint8_t code = SensorCode();
    // A code without a type shows row 0; the address row is the code's low three bits, so code 21
    // shows row 3 and address 5.
    m_typeRow = std::max(TypeOf(code), 0);
    m_addressRow = code == TWeatherTelegram::kRemote ? 0 : code & 7;
    if (!KonfigDialog || StandaloneMode || SimRunning)
        return;
    PropertyDialog *dialog = KonfigDialog->Generic();
    if (!dialog)
        return;
    dialog->AddCombo(Translator::Translate(QStringLiteral("Sensor")), m_typeRow, 180, SensorTexts());
    dialog->AddSpin(Translator::Translate(QStringLiteral("Adresse")), m_addressRow, 50, 7, 0);
}

void TWettersensor::ApplyKonfig()
{
    TComByteBox::ApplyKonfig();
    if (!StandaloneMode && !SimRunning) {
        // Row 3 (base 16) with address 5 gives code 21; the clamp keeps the code inside the type's
        // eight codes.
        const uint8_t base = BaseCode(m_typeRow);
        // The remote control has no address.
        SetSensorCode(base == TWeatherTelegram::kRemote ? base : uint8_t(base + std::clamp(m_addressRow, 0, 7)));
    }
    RebuildPinList();
}

void TWettersensor::writeToStream(ValueWriter &writer)
{
    // The code goes before the base data, the order in which readFromStream reads them.
    writer.WriteInteger(SensorCode());
    TComByteBox::writeToStream(writer);
}

void TWettersensor::readFromStream(ValueReader &reader)
{
    // The code is a byte; a larger number keeps its low byte, so what is
    // read writes back and reads again the same.
    const auto code = uint8_t(reader.ReadInteger());
    // 255, the port's starting code and one that no type offers, loads as the remote control's
    // 127.
    SetSensorCode(code == 255 ? TWeatherTelegram::kRemote : code);
    TComByteBox::readFromStream(reader);
}

TWettersensorInPort::TWettersensorInPort(TWettersensor &owner) : m_owner(owner) {}

void TWettersensorInPort::SetSensorCode(uint8_t code)
{
    if (code == m_code)
        return;
    m_code = code;
    FreePins();
    const int type = TWettersensor::TypeOf(code);
    // A code with no type leaves the port without a name and without pins.
    if (type < 0) {
        Name.clear();
        return;
    }
    const SensorType &sensor = Types()[size_t(type)];
    Name = Texts(sensor.port);
    // A language index above 2 uses the first texts.
    const int lang = Sprachen::LanguageIndex() < 3 ? Sprachen::LanguageIndex() : 0;
    for (const PinText *pin : sensor.pins)
        AddPin(QString::fromUtf8(pin->comment[lang]), QString::fromUtf8(pin->name[lang]), pin->lower, pin->upper, false);
    SetDirection(1);
}

void TWettersensorInPort::MachEsJetzt()
{
    TWeatherTelegram &telegram = TWettersensor::Telegram(m_owner.ComNumber);
    // One byte per step; since the collector is shared, bytes read by any component on the COM
    // number build the same telegram.
    const int byte = m_owner.ReadByte();
    if (byte >= 0)
        telegram.Take(uint8_t(byte));
    // The collector stays complete until the next STX, so the values are written again on every
    // step while the code still matches.
    if (!telegram.Complete() || telegram.Code() != m_code)
        return;
    const std::array<uint8_t, 5> d = {telegram.Data(0), telegram.Data(1), telegram.Data(2), telegram.Data(3),
                                      telegram.Data(4)};
    const std::vector<double> values = TWeatherTelegram::Values(m_code, d);
    // Writes only as many values as there are both values and pins.
    for (size_t i = 0; i < values.size() && int(i) < PinCount(); ++i)
        Pin(int(i)).SetValue(Extended(values[i]));
}
