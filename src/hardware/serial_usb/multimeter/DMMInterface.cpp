/*
 * Builds the multimeter device from three parts: a model list filtered to the installed release,
 * one input port whose pins follow the decoder, and the decoder object that CreateSerialMeter
 * makes for a protocol code. Setup fills the list, makes the port and then the first meter.
 * SetModel and MakeMeter swap decoders when the code changes, and each swap rewires the port's
 * Meter pointer and rebuilds its pins. The dialog works on a case-insensitively sorted copy of the
 * names, and ApplyKonfig turns the chosen entry back into a code. The meter's line is open only
 * between SimStart and SimStop; a stream stores the code, but reading takes the model from the
 * name.
 */
#include "hardware/serial_usb/multimeter/DMMInterface.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/serial_usb/DeviceLoss.h"
#include "hardware/serial_usb/multimeter/MeterPins.h"
#include <algorithm>

// Several names share one code and so one decoder. For example, "M 3860 M", "M 4660", "MXD 4660A"
// and "M 3850 M" all give code 1. The two entries marked Release40Only drop out of Setup's list
// when the installed release lacks that class.
const std::vector<TMeterModel> &DmmModels()
{
    static const std::vector<TMeterModel> models = {
        {"M 3610 D", 0},      {"M 3640 D", 0},       {"M 3650 D", 0},      {"M 3830", 0},
        {"M 3850", 0},        {"M 4650 CR", 0},      {"MS 9150", 0},       {"MS 9160", 0},
        {"Protek 506", 2},    {"M 3860 M", 1},       {"M 4660", 1},        {"GDM 703", 3},
        {"GDM 705", 3},       {"ME-22", 4},          {"ME-32", 5},         {"VC 350 (alt)", 6},
        {"VC 630", 7},        {"VC 650", 7},         {"VC 670", 7},        {"VC 350 (neu)", 8},
        {"MXD 4660A", 1},     {"M 3850 M", 1},       {"ME-42", 11},        {"VC 635", 13},
        {"VC 655", 13},       {"VC 675", 13},        {"GDM 704", 3},       {"VC 820", 14},
        {"VC 840", 14},       {"VC 608", 15},        {"DMM 750", 19},      {"DT 4000 ZC", 20},
        {"MAS-345", 11},      {"DVM 345 DI", 11},    {"UT60E", 14},        {"VC 920", 21},
        {"VC 960", 21},       {"LX 1108", 22},       {"MS-1280", 23, Editions::Release40Only},
        {"VC 940", 21, Editions::Release40Only},
    };
    return models;
}

// The single placeholder pin lives only until Setup's MakeMeter calls RenamePins, which replaces
// it with the decoder's channel pins and the error pin.
TDMMInPort::TDMMInPort()
{
    Name = Sprachen::Pick(QStringLiteral("DMM-Kanäle"), QStringLiteral("DMM channels"), QStringLiteral("Canaux DMM"));
    AddPin(Sprachen::Pick(QStringLiteral("DMM-Kanal"), QStringLiteral("DMM channel"), QStringLiteral("Canal DMM")),
           QStringLiteral("Kx"), 0, 5, true);
    SetDirection(1);
}

// With no meter attached, MeterOutputValue gives 5.0 for every pin, the same as an error.
Extended TDMMInPort::GetOutputValue(int index) const { return MeterOutputValue(Meter, index); }

int64_t TDMMInPort::GetOutputTime(int) const { return MeterOutputTime(); }

void TDMMInPort::RenamePins() { RenameMeterPins(*this, Meter); }

TDMMInterface::TDMMInterface()
{
    // The plain device starts as code 0 under the name "M 3610 D", which is the first list entry
    // with that code.
    Setup(DmmModels().data(), int(DmmModels().size()), 0, QStringLiteral("M 3610 D"), QString());
}

TDMMInterface::TDMMInterface(const TMeterModel *models, int count, int code, const QString &name,
                             const QString &portName)
{
    Setup(models, count, code, name, portName);
}

void TDMMInterface::Setup(const TMeterModel *models, int count, int code, const QString &name, const QString &portName)
{
    // The models of the list the installed program has.
    for (const TMeterModel *m = models; m != models + count; ++m)
        if (Release::Current().HasClass(m->InEditions))
            m_models.push_back(*m);
    for (const TMeterModel &m : m_models)
        m_modelList.append(QString::fromLatin1(m.Name));
    // m_port must be set before MakeMeter, because MakeMeter writes m_port->Meter and renames its
    // pins. The raw pointer stays valid after the unique_ptr moves into AddPort.
    auto port = std::make_unique<TDMMInPort>();
    if (!portName.isEmpty())
        port->Name = portName;
    m_port = port.get();
    m_modelCode = code;
    MakeMeter(code);
    Name = name;
    AddPort(std::move(port));
    InputCount = 0;
    RebuildPinList();
    UpdatePorts();
    HelpNumber = 36000;
}

// Stops both timers so that no tick reaches a meter that is being destroyed. It also clears the
// port's pointer, because the meter it points to is destroyed with m_meter.
TDMMInterface::~TDMMInterface()
{
    if (m_meter) {
        m_meter->Collector().SetEnabled(false);
        m_meter->Watchdog().SetEnabled(false);
    }
    if (m_port)
        m_port->Meter = nullptr;
}

QString TDMMInterface::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Multimeter\r(COM)"), QStringLiteral("Multimeter\r(COM)"),
                          QStringLiteral("Multimètre\r(COM)"));
}

// Exact, case-sensitive match over the filtered list, so a name that exists only in the other
// release's list falls through to UnknownModelCode().
int TDMMInterface::ModelCode(const QString &name) const
{
    for (const TMeterModel &m : m_models)
        if (name == QLatin1String(m.Name))
            return m.Code;
    return UnknownModelCode();
}

// The old meter's line is closed and its timers are stopped before the unique_ptr is reassigned
// and destroys it. The new meter starts with its line closed and its watchdog off, so a caller
// that is running must reopen them, as ApplyKonfig does.
void TDMMInterface::MakeMeter(int code)
{
    if (m_meter) {
        m_meter->SetComPort(0);
        m_meter->Collector().SetEnabled(false);
        m_meter->Watchdog().SetEnabled(false);
        m_port->Meter = nullptr;
    }
    m_meter = CreateSerialMeter(code);
    // A lost line passes its text through m_report.Once. SimStart resets that report, so each run
    // can report again.
    m_meter->OnLost = [this] { m_report.Once(LostDeviceText(Name, QStringLiteral("COM ") + QString::number(ComNumber))); };
    m_port->Meter = m_meter.get();
    m_port->RenamePins();
}

void TDMMInterface::SetModel(int code)
{
    // The decoder already made for this code stays (a cancelled dialog or a
    // file of the same model leaves a running meter as it is).
    const bool same = m_meter && code == m_modelCode;
    m_modelCode = code;
    if (same)
        m_port->RenamePins();
    else
        MakeMeter(code);
    RebuildPinList();
}

void TDMMInterface::getKonfigData()
{
    TIOInterface::getKonfigData();
    // The sorted copy is built only once. stable_sort keeps list order among names that compare
    // equal when case is ignored.
    if (SortedModels.isEmpty()) {
        SortedModels = m_modelList;
        std::stable_sort(SortedModels.begin(), SortedModels.end(),
                         [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    }
    // The stored Name is looked up first; failing that, the first entry with the current code is
    // chosen; failing both, entry 0.
    ChosenIndex = ChosenModelIndex(SortedModels, Name, m_modelCode, [this](const QString &m) { return ModelCode(m); });
    if (PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr) {
        dialog->SetCaption(DialogCaption());
        dialog->SetPinButtonVisible(false);
        // The model can be changed only while no simulation runs and outside standalone mode;
        // otherwise the dialog shows only the COM rows.
        if (!StandaloneMode && !SimRunning)
            dialog->AddCombo(Translator::Translate(QStringLiteral("Gerät")), ChosenIndex, 120, SortedModels);
    }
    AddComRows();
}

void TDMMInterface::ApplyKonfig()
{
    // The old COM number and meter pointer are kept so that the code after the base apply can tell
    // whether the line or the decoder changed.
    const int oldCom = ComNumber;
    const TSerialMultimeter *oldMeter = m_meter.get();
    TSerialInterface::ApplyKonfig();
    // The range check also covers a ChosenIndex left over from a list of another size. When the
    // check fails, SetModel with the current code only renames the pins.
    if (!StandaloneMode && !SimRunning && ChosenIndex >= 0 && ChosenIndex < SortedModels.size()) {
        const QString chosen = SortedModels[ChosenIndex];
        SetModel(ModelCode(chosen));
        Name = chosen;
    } else {
        SetModel(m_modelCode);
    }
    // During a run the meter goes on, on its new line or as its new model.
    if (Running && (m_meter.get() != oldMeter || ComNumber != oldCom)) {
        // A meter that MakeMeter has just created has no line and no watchdog, so both are started
        // here. Only a changed COM number or decoder triggers this.
        m_meter->SetComPort(ComNumber);
        m_meter->Watchdog().SetEnabled(true);
    }
    RebuildPinList();
}

void TDMMInterface::UpdatePorts()
{
    // The meter's line is open only during a run.
    if (m_meter)
        m_meter->SetComPort(Running ? ComNumber : 0);
}

void TDMMInterface::SimStart()
{
    m_report.Reset();
    // Running must be true before UpdatePorts, since UpdatePorts opens the meter's line only while
    // Running is set.
    Running = true;
    m_meter->Watchdog().SetEnabled(true);
    UpdatePorts();
    // A COM number of 0 means no line is configured, so nothing is reported.
    if (ComNumber > 0 && !m_meter->Port().Connected())
        ReportUnopenedCom(ComNumber, m_meter->Port().OpenError());
    TIOInterface::SimStart();
}

void TDMMInterface::SimStop()
{
    // The base stop runs first; then the timers stop before the line closes, so no tick reads from
    // or writes to a closing port.
    TIOInterface::SimStop();
    m_meter->Watchdog().SetEnabled(false);
    m_meter->Collector().SetEnabled(false);
    m_meter->SetComPort(0);
}

void TDMMInterface::writeToStream(ValueWriter &writer)
{
    TIOInterface::writeToStream(writer);
    // The write order, code then COM number, must match readFromStream's reads.
    writer.WriteInteger(m_modelCode);
    writer.WriteInteger(ComNumber);
}

void TDMMInterface::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    // The model comes from Name. A file whose stored code disagrees with its name takes the name's
    // model, and an unknown name gives UnknownModelCode().
    SetModel(ModelCode(Name));
    (void)reader.ReadInteger(); // the name decides the model
    const int com = reader.ReadInteger();
    TSerialInterface::SetComPort(com);
    RebuildPinList();
}
