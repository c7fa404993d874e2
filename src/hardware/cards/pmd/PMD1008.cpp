/*
 * Keeps the input mode of the analogue PMD modules and builds the PMD-1008 and PMD-1208LS/FS from
 * their ports. The mode decides how many analogue inputs exist: eight single-ended or four
 * differential. It moves from the dialog's combo through ApplyRows to SetDifferential, and
 * Configure sends it to the library before the digital port directions. The flag is streamed ahead
 * of the base record, so the inputs already have the right count when their pins are read. Each
 * constructor adds its ports in a fixed order. MachEsJetzt addresses the ports by those indices,
 * in its own order of steps.
 */
#include "hardware/cards/pmd/PMD1008.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/cards/pmd/PMDPorts.h"
#include "hardware/cards/pmd/UniLab.h"
#include <algorithm>

// Shared by every PMD-1008 instance and cleared once each exchange ends.
bool TPMD1008::s_busy = false;

const QStringList &TPMDAnalogModule::Ranges()
{
    // ChooseInputRange and TPMD1008_AInPort index their tables with a position in this list,
    // clamped to 0 .. 7. So UL::kDifferentialTops and UL::kDifferentialRanges each need an entry
    // for every one of these eight.
    static const QStringList ranges = {
        QStringLiteral("+/- 20.0 V"), QStringLiteral("+/- 10.0 V"), QStringLiteral("+/- 5.00 V"),
        QStringLiteral("+/- 4.00 V"), QStringLiteral("+/- 2.50 V"), QStringLiteral("+/- 2.00 V"),
        QStringLiteral("+/- 1.25 V"), QStringLiteral("+/- 1.00 V")};
    return ranges;
}

void TPMDAnalogModule::SetDifferential(bool differential)
{
    m_differential = differential;
    // When the input count already matches, SetDiffInputs leaves the pins alone, so repeating the
    // same mode keeps each pin's range.
    if (m_inputs)
        m_inputs->SetDiffInputs(differential);
}

void TPMDAnalogModule::ModeChanged(int choice)
{
    // Index 1 of the combo is "Differential".
    SetDifferential(choice == 1);
    RebuildPinList();
    // An open dialog gets the new pin list at once, with four or eight inputs.
    if (PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr)
        dialog->SetPinPorts(PinEditPorts());
}

void TPMDAnalogModule::AddRows(PropertyDialog &dialog)
{
    // m_mode backs the combo; it is reloaded from the flag each time the rows are built, and
    // ApplyRows reads it back.
    m_mode = m_differential ? 1 : 0;
    dialog.AddCaption(Translator::Translate(QStringLiteral("Analog")));
    dialog.AddCombo(Translator::Translate(QStringLiteral("Modus")), m_mode, 120,
                    {QStringLiteral("Single-ended"), QStringLiteral("Differential")});
}

void TPMDAnalogModule::ApplyRows() { SetDifferential(m_mode == 1); }

void TPMDAnalogModule::Configure()
{
    if (m_inputs)
        m_inputs->SetDiffInputs(m_differential);
    if (UniLabLibrary().Library.Loaded()) {
        // The last argument is 4 for differential and 8 for single-ended, the same counts
        // SetDiffInputs builds.
        UniLabLibrary().cbSetConfig(2, BaseAddress, 0, 7, m_differential ? 4 : 8);
        ConfigurePorts(m_directionPorts, BaseAddress);
    }
    // The base call runs UpdatePorts and RebuildPinList after the library calls.
    TPMDDevice::Configure();
}

void TPMDAnalogModule::ConfigurePin(TIOPort &port, int pin)
{
    ChooseInputRange(port.Pin(pin), Ranges(), UL::kDifferentialTops, 100);
}

void TPMDAnalogModule::writeToStream(ValueWriter &writer)
{
    // The flag goes first, because readFromStream must set it before the base record's ports are
    // read.
    writer.WriteBoolean(m_differential);
    TIOInterface::writeToStream(writer);
}

void TPMDAnalogModule::readFromStream(ValueReader &reader)
{
    // Must mirror writeToStream's order.
    SetDifferential(reader.ReadBoolean());
    TPMDDevice::readFromStream(reader);
}

TPMD1008::TPMD1008()
{
    Name = QStringLiteral("PMD-1008");
    HelpNumber = 18832;
    // Port indices: 0 analogue in, 1 analogue out, 2 DI, 3 DO, 4 DR, 5 to 7 ports A, B and C, 8
    // control, 9 counter.
    m_inputs = &AddPort(std::make_unique<TPMD1008_AInPort>());
    AddPort(std::make_unique<TPMD1008_AOutPort>());
    AddPort(std::make_unique<TPMD1008_IO_IN0bis3>());
    AddPort(std::make_unique<TPMD1008_IO_OUT0bis3>());
    AddPort(std::make_unique<TPMD1008_DIR0bis3>());
    // A braced list is evaluated left to right, so A, B and C land at indices 5, 6 and 7 and in
    // the dialog's "Port A" .. "Port C" order.
    m_directionPorts = {&AddPort(std::make_unique<TPMD1008_PortA>('A')), &AddPort(std::make_unique<TPMD1008_PortB>('B')),
                        &AddPort(std::make_unique<TPMD1008_PortC>())};
    AddPort(std::make_unique<TPMD1008_Control>());
    AddPort(std::make_unique<TPMD1008_Counter>());
    // Runs after m_inputs is set, so the inputs follow the single-ended mode.
    SetDifferential(false);
    BaseAddress = 0;
    UpdatePorts();
    RebuildPinList();
}

// Language index 0 gives "PMD"; every other language gives "mLb".
QString TPMD1008::Praefix() const { return Sprachen::LanguageIndex() == 0 ? QStringLiteral("PMD") : QStringLiteral("mLb"); }

void TPMD1008::MachEsJetzt()
{
    // One flag for every PMD-1008: a step nested in a wait of this or
    // another module makes no second exchange.
    if (s_busy)
        return;
    s_busy = true;
    // Control, directions, ports A, B, C, outputs, analogue outputs,
    // counter, analogue inputs, digital inputs.
    for (int p : {8, 4, 5, 6, 7, 3, 1, 9, 0, 2})
        Ports[size_t(p)]->MachEsJetzt();
    s_busy = false;
}

// Port indices: 0 analogue in, 1 analogue out, 2 and 3 ports A and B, 4 control, 5 counter.
TPMD1208LS::TPMD1208LS(const QString &name, bool twelveBitOutputs)
{
    Name = name;
    m_inputs = &AddPort(std::make_unique<TPMD1208LS_AInPort>());
    // true gives the 12-bit outputs of 0 .. 4.095 V; false gives the 10-bit outputs of 0 .. 5 V.
    AddPort(std::make_unique<TPMD1208LS_AOutPort>(twelveBitOutputs));
    m_directionPorts = {&AddPort(std::make_unique<TPMD1208LS_PortA>('A')),
                        &AddPort(std::make_unique<TPMD1208LS_PortB>('B'))};
    AddPort(std::make_unique<TPMD1208LS_Control>());
    AddPort(std::make_unique<TPMD1208LS_Counter>());
    SetDifferential(false);
    BaseAddress = 0;
    UpdatePorts();
    RebuildPinList();
}

void TPMD1208LS::MachEsJetzt()
{
    // Unlike the PMD-1008's shared flag, this checks only this module's own ports, so another
    // module's step does not block it.
    if (std::any_of(Ports.begin(), Ports.end(), [](const auto &p) { return p->Busy; }))
        return;
    // Control, ports A and B, analogue outputs, counter, analogue inputs.
    for (int p : {4, 2, 3, 1, 5, 0})
        Ports[size_t(p)]->MachEsJetzt();
}
