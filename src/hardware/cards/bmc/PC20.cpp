/*
 * Drives the BMC PC16/PC20 card through one dispatch control, which the card object creates and
 * owns and whose raw pointer each of its six ports holds. The ports are the analogue inputs, the
 * analogue outputs and four groups of eight digital lines. Each port's step reads or writes its
 * channels by member number through BMCControl and does nothing while there is no control. The
 * dialog edits copies of the range and the group directions (m_range, m_groups); ApplyKonfig
 * checks them and hands them to the ports, and the stream stores the same values. SimStart sets
 * the card number, range and directions as control properties before the device is opened, and
 * SimStop closes it.
 */
#include "hardware/cards/bmc/PC20.h"
#include "core/model/PropertyDialog.h"
#include "core/program/MainState.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/IoPorts.h"
#include "hardware/cards/bmc/BMCControl.h"
#include "hardware/cards/bmc/Libad4.h"
#include "hardware/makers/PortPins.h"

namespace {

// Member numbers passed to BMCControl::Get and Put to pick the kind of channel a call reads or
// writes; the channel or line number goes in the index list.
enum PC20Member { kPC20AnalogIn = 3, kPC20AnalogOut = 4, kPC20DigitalLine = 5 };

using Sprachen::Pick;

const char *const kDirectionProperties[4] = {"Dir_Pin01to08", "Dir_Pin09to16", "Dir_Pin17to24", "Dir_Pin25to32"};

} // namespace

TBMC_PC20_AIn::TBMC_PC20_AIn()
{
    Name = Pick("Analogeingänge", "Analogue inputs", "Entrées analogiques");
    PortPins::AddNumbered(*this, Pick("Analog In", "Analogue In", "Analogique In"), QStringLiteral("An"), 1, 16, 0, 10);
    // Direction 1 is input, the same value the digital groups' IsInput tests.
    SetDirection(1);
}

void TBMC_PC20_AIn::MachEsJetzt()
{
    if (!Control)
        return;
    Delay(0.1);
    // Channels are numbered from 1 on the card but pins from 0, so channel n goes to pin n - 1; a
    // read that yields no value leaves the pin at its last value.
    for (int n = 1; n <= PinCount(); ++n)
        if (const auto v = BMCControl::Get(Control, kPC20AnalogIn, {int16_t(n)}))
            Pin(n - 1).SetValue(v->toDouble());
}

TBMC_PC20_AOut::TBMC_PC20_AOut()
{
    Name = Pick("Analogausgänge", "Analogue outputs", "Sorties analogiques");
    PortPins::AddNumbered(*this, Pick("Analog Out", "Analogue Out", "Analogique Out"), QStringLiteral("AO"), 1, 2, 0, 10);
    SetDirection(0);
}

void TBMC_PC20_AOut::MachEsJetzt()
{
    if (!Control)
        return;
    Delay(0.1);
    // Both output channels are written every step, whether or not their pins changed.
    for (int n = 1; n <= PinCount(); ++n)
        BMCControl::Put(Control, kPC20AnalogOut, {int16_t(n)}, double(Pin(n - 1).Value));
}

TBMC_PC20_Digital::TBMC_PC20_Digital(int first) : m_first(first)
{
    Channels = TChannelKind::Programmable;
    const QString digital = Pick("Digital ", "Digital ", "Digitale ");
    // E.g. first 9 gives the name "Digital 9..16".
    Name = digital.trimmed() + QStringLiteral(" %1..%2").arg(first).arg(first + 7);
    PortPins::AddNumbered(*this, digital, QStringLiteral("D"), first, 8, 0, 5);
    // Groups start as inputs; stored or configured directions replace this.
    SetDirection(1);
}

void TBMC_PC20_Digital::MachEsJetzt()
{
    if (!Control)
        return;
    Delay(0.1);
    for (int i = 0; i < PinCount(); ++i) {
        const int16_t line = int16_t(m_first + i);
        // A failed read counts as low, unlike the analogue inputs, which keep their last value.
        if (IsInput()) {
            const auto v = BMCControl::Get(Control, kPC20DigitalLine, {line});
            Pin(i).SetBool(v && v->toInt() > 0);
        } else {
            BMCControl::Put(Control, kPC20DigitalLine, {line}, Pin(i).IsHigh() ? 1 : 0);
        }
    }
}

TBMC_PC20::TBMC_PC20()
{
    Name = QStringLiteral("BMC-PC20");
    m_control = DispatchControls::Create(QString::fromLatin1(kControlClass));
    // The order of AddPort fixes the indices: 0 analogue in, 1 analogue out, 2..5 the digital
    // groups, which Group(index) reads as Ports[2 + index].
    AddPort(std::make_unique<TBMC_PC20_AIn>());
    AddPort(std::make_unique<TBMC_PC20_AOut>());
    for (int first : {1, 9, 17, 25})
        AddPort(std::make_unique<TBMC_PC20_Digital>(first));
    // Ports get a non-owning pointer to the control held by m_control; it is null when the control
    // could not be created, and every port step then returns at once.
    for (auto &port : Ports)
        static_cast<TBMCControlPort &>(*port).Control = m_control.get();
    UpdatePorts();
    RebuildPinList();
}

TBMC_PC20::~TBMC_PC20() = default;

const QStringList &TBMC_PC20::Ranges()
{
    // The index into this list is RangeIndex, which ApplyKonfig and readFromStream keep within
    // 0..3.
    static const QStringList ranges = {QStringLiteral("10 V"), QStringLiteral(" 5 V"), QStringLiteral(" 2 V"),
                                       QStringLiteral(" 1 V")};
    return ranges;
}

int TBMC_PC20::ShowKonfigDialog()
{
    // After the notice the dialog still opens, so the settings stay editable without a control.
    if (!m_control)
        IoPorts::ShowDriverMissing(Name);
    return TIOInterface::ShowKonfigDialog();
}

void TBMC_PC20::getKonfigData()
{
    TIOInterface::getKonfigData();
    PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr;
    if (!dialog)
        return;
    m_range = RangeIndex;
    // The card number is a whole number within the base-address word.
    dialog->AddSpin(Translator::Translate(QStringLiteral("Gerät")), BaseAddressValue, 50, kMaxBaseAddressValue, 0);
    dialog->AddCaption(Translator::Translate(QStringLiteral("Spannung")));
    dialog->AddCombo(Translator::Translate(QStringLiteral("Bereich")) + QStringLiteral(" [Jumper]"), m_range, 130, Ranges());
    // Group items use 0 for input and 1 for output and are filled from the ports even when the
    // rows below are not shown, so ApplyKonfig then keeps the present directions.
    for (int g = 0; g < 4; ++g)
        m_groups[g] = Group(g).IsInput() ? 0 : 1;
    // Directions cannot be changed during a run or in standalone mode.
    if (SimRunning || StandaloneMode)
        return;
    dialog->AddCaption(Translator::Translate(QStringLiteral("Richtung")));
    const QStringList directions = {Translator::Translate(QStringLiteral("Eingang")),
                                    Translator::Translate(QStringLiteral("Ausgang"))};
    const char *const lines[4] = {" [01..08]", " [09..16]", " [17..24]", " [25..32]"};
    for (int g = 0; g < 4; ++g)
        dialog->AddCombo(Translator::Translate(QStringLiteral("Digital")) + QString::fromLatin1(lines[g]), m_groups[g],
                         130, directions);
}

void TBMC_PC20::ApplyKonfig()
{
    TIOInterface::ApplyKonfig();
    TakeBaseAddressValue();
    // An out-of-range choice, e.g. 7, falls back to 0, the 10 V range.
    RangeIndex = m_range >= 0 && m_range < 4 ? m_range : 0;
    for (int g = 0; g < 4; ++g)
        Group(g).SetInput(m_groups[g] == 0);
    // Ports are updated and the pin list rebuilt because group directions may have changed.
    UpdatePorts();
    RebuildPinList();
}

void TBMC_PC20::writeToStream(ValueWriter &writer)
{
    TIOInterface::writeToStream(writer);
    // readFromStream reads the range and then the four group flags back in this order.
    writer.WriteInteger(RangeIndex);
    for (int g = 0; g < 4; ++g)
        writer.WriteBoolean(Group(g).IsInput());
}

void TBMC_PC20::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    const int32_t range = reader.ReadInteger();
    // As in ApplyKonfig, values outside 0..3 become 0.
    RangeIndex = range >= 0 && range < 4 ? range : 0;
    for (int g = 0; g < 4; ++g)
        Group(g).SetInput(reader.ReadBoolean());
    UpdatePorts();
    RebuildPinList();
}

std::vector<MakerLibrary *> TBMC_PC20::UsedLibraries() const { return {&Libad4().Library}; }

void TBMC_PC20::SimStart()
{
    // Card 0 sets nothing; the ports transfer all the same.
    if (BaseAddress >= 1 && m_control) {
        BMCControl::SetProperty(m_control.get(), QStringLiteral("CardId"), int(BaseAddress));
        BMCControl::SetProperty(m_control.get(), QStringLiteral("AnalogInRange"), RangeIndex);
        for (int g = 0; g < 4; ++g)
            BMCControl::SetProperty(m_control.get(), QString::fromLatin1(kDirectionProperties[g]),
                                    Group(g).IsInput() ? 0 : 1);
    }
    UpdatePorts();
    TIOInterface::SimStart();
    // The range and the directions set above go to the card as it opens.
    BMCControl::OpenDevice(*this, m_control.get(), DeviceName());
}

void TBMC_PC20::SimStop()
{
    TIOInterface::SimStop();
    // Closes the device that SimStart opened, after the base stop.
    BMCControl::CloseDevice(m_control.get());
}
