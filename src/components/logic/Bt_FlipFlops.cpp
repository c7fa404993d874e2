/*
 * Implements six flip-flops on TBTFlipFlop: a constant description per kind fixes pin names and
 * counts, help id, start bit and whether it is master-slave. The base class names pins, starts and
 * stores Q. Each Calculate reads its inputs by index. The RS, clocked RS and D latch kinds set Q
 * and write both outputs every step; the others go through StepMasterSlave, which detects edges
 * via PreviousClock and writes only on a change. Master-slave kinds keep extra bits through
 * ResetInternal, SaveInternal and LoadInternal, called from SimStart, SaveState and LoadState.
 */
#include "components/logic/Bt_FlipFlops.h"
#include "components/logic/PinCounts.h"
#include "core/files/IniFile.h"
#include "core/text/Sprachen.h"

namespace {

// Only the first Inputs entries of the five-slot name array are read by NameInputPins; the unused
// slots stay null.
const TFlipFlopDescription kRSFF{{"RS", "RS", "RS"}, 18300, {"S", "R"}, 2,
                                 {"RS-FlipFlop", "RS-FF", "RS-FF"}, false, false};
const TFlipFlopDescription kRSFFZ{{"RSZ", "RSC", "RSC"}, 18305, {"1S", "C1", "1R"}, 3,
                                  {"RS-FF\r(zustandsgest.)", "RS-FF\rwith clock", "RS-FF\ravec horloge"}, true, false};
const TFlipFlopDescription kRSFFF{{"RSF", "RS-MS", "RS-MS"}, 18310, {"/S", "1S", "|C1", "1R", "/R"}, 5,
                                  {"RS-FF\r(flankengest.)", "RS-FF\r(master-slave)", "RS-FF\r(maître-esclave)"},
                                  true, true};
const TFlipFlopDescription kJKFF{{"JK", "JK", "JK"}, 18315, {"/S", "1J", "|C1", "1K", "/R"}, 5,
                                 {"JK-FlipFlop\r(master-slave)", "JK-FF\r(master-slave)", "JK-FF\r(maître-esclave)"},
                                 true, true};
const TFlipFlopDescription kDFFZ{{"DZ", "DL", "LT"}, 18320, {"1D", "C1"}, 2,
                                 {"D-FF\r(zustandsgest.)", "D-FF\r(transparent latch)", "Latch D-FF\r(transparent)"},
                                 true, false};
const TFlipFlopDescription kDFFF{{"DF", "D-MS", "D-MS"}, 18325, {"/S", "1D", "|C1", "/R"}, 4,
                                 {"D-FF\r(flankengest.)", "D-FF\r(master-slave)", "D-FF\r(maître-esclave)"}, false,
                                 true};

// The three texts are German, English and French, passed in that order to the language pick.
QString PickFrom(const char *const (&texts)[3])
{
    return Sprachen::Pick(QString::fromUtf8(texts[0]), QString::fromUtf8(texts[1]), QString::fromUtf8(texts[2]));
}

} // namespace

TBTFlipFlop::TBTFlipFlop(const TFlipFlopDescription &description) : m_description(description)
{
    SetInputCount(description.Inputs);
    SetOutputCount(2);
    FrontClassName.clear();
    // Chosen by the language at construction (also when read from a file):
    // designators and state sections follow the language a project is
    // opened in.
    SetPraefix(PickFrom(description.Praefixes));
    HelpId = description.HelpId;
}

void TBTFlipFlop::NameInputPins()
{
    QStringList names;
    for (int i = 0; i < m_description.Inputs; ++i)
        names << QString::fromLatin1(m_description.InputNames[i]);
    NamePins(Inputs, names);
}

void TBTFlipFlop::NameOutputPins()
{
    NamePins(Outputs, {QStringLiteral("/Q"), QStringLiteral("Q")});
}

QString TBTFlipFlop::BiboName() const
{
    return PickFrom(m_description.BiboNames);
}

void TBTFlipFlop::LoadFromStream(ValueReader &reader, int version)
{
    TLogicComponent::LoadFromStream(reader, version);
    // The description's input count is given as both bounds for the inputs, and 2 as both bounds
    // for the outputs.
    ClampPinCounts(*this, m_description.Inputs, m_description.Inputs, 2, 2);
}

void TBTFlipFlop::SimStart()
{
    // PreviousClock is not reset here, so a clock that fell between runs counts as an edge in the
    // first step.
    Q = m_description.StartQ;
    WriteQ();
    ResetInternal();
}

void TBTFlipFlop::SaveState(IniFile &ini, const QString &levelName)
{
    const QString section = StateSection(levelName);
    ini.WriteBool(section, QStringLiteral("Q"), Q);
    SaveInternal(ini, section);
}

bool TBTFlipFlop::LoadState(IniFile &ini, const QString &levelName, bool)
{
    const QString section = StateSection(levelName);
    // A missing key falls back to the same start bit that SimStart uses.
    Q = ini.ReadBool(section, QStringLiteral("Q"), m_description.StartQ);
    LoadInternal(ini, section);
    // The master-slave members write their outputs only when Q changes, so
    // the loaded bit has to reach them now; the others write in every step.
    if (m_description.MasterSlave)
        WriteQ();
    return true;
}

void TBTFlipFlop::DrawSymbol(QPainter &canvas)
{
    if (m_description.MasterSlave && InputCount > 2)
        DrawClockMark(canvas, 2);
}

void TBTFlipFlop::WriteQ()
{
    // Output 1 is "Q" and output 0 is "/Q", in the order NameOutputPins gives them.
    WriteOutputBit(1, Q);
    WriteOutputBit(0, !Q);
}

// ---------------------------------------------------------------------------

TBTRSFF::TBTRSFF() : TBTFlipFlop(kRSFF) {}

void TBTRSFF::Calculate()
{
    const bool s = ReadInputBit(0);
    const bool r = ReadInputBit(1);
    // Reset is checked after set, so with S and R both HIGH, Q ends false.
    if (s)
        Q = true;
    if (r)
        Q = false;
    WriteQ();
}

TBTRSFFZ::TBTRSFFZ() : TBTFlipFlop(kRSFFZ) {}

void TBTRSFFZ::Calculate()
{
    const bool s = ReadInputBit(0);
    const bool c = ReadInputBit(1);
    const bool r = ReadInputBit(2);
    // Q changes only while C1 is HIGH and S and R differ; with both HIGH or both LOW it holds.
    if (c && s != r)
        Q = s;
    WriteQ();
}

TBTDFFZ::TBTDFFZ() : TBTFlipFlop(kDFFZ) {}

void TBTDFFZ::Calculate()
{
    const bool d = ReadInputBit(0);
    const bool c = ReadInputBit(1);
    // While C1 is HIGH, Q follows 1D in every step; when C1 goes LOW, the last value stays.
    if (c)
        Q = d;
    WriteQ();
}

// ---------------------------------------------------------------------------

TBTRSFFF::TBTRSFFF() : TBTFlipFlop(kRSFFF) {}

void TBTRSFFF::Calculate()
{
    const bool setN = ReadInputBit(0);
    const bool s1 = ReadInputBit(1);
    const bool c = ReadInputBit(2);
    const bool r1 = ReadInputBit(3);
    const bool resetN = ReadInputBit(4);
    // Set and reset reach the master too.
    if (!resetN)
        Master = false;
    else if (!setN)
        Master = true;
    // At the rising edge 1R is applied after 1S, so with both HIGH the master ends false; at the
    // falling edge Q copies the master. Example: 1S HIGH at a rise sets the master, and the
    // following fall sets Q.
    StepMasterSlave(
        setN, resetN, c, [this] { return Master; },
        [&] {
            if (s1)
                Master = true;
            if (r1)
                Master = false;
        });
}

void TBTRSFFF::SaveInternal(IniFile &ini, const QString &section) const
{
    ini.WriteBool(section, QStringLiteral("Qinternal"), Master);
}

void TBTRSFFF::LoadInternal(const IniFile &ini, const QString &section)
{
    // The default true matches ResetInternal, so a missing key gives the start state.
    Master = ini.ReadBool(section, QStringLiteral("Qinternal"), true);
}

// ---------------------------------------------------------------------------

TBTJKFF::TBTJKFF() : TBTFlipFlop(kJKFF) {}

void TBTJKFF::Calculate()
{
    const bool setN = ReadInputBit(0);
    const bool j = ReadInputBit(1);
    const bool c = ReadInputBit(2);
    const bool k = ReadInputBit(3);
    const bool resetN = ReadInputBit(4);
    StepMasterSlave(
        setN, resetN, c,
        [this] {
            if (J1 && K1)
                return !Q;
            return J1 || K1 ? J1 : Q;
        },
        [&] {
            // Latched only at the rising edge; /S and /R leave J1 and K1 untouched.
            J1 = j;
            K1 = k;
        });
}

void TBTJKFF::SaveInternal(IniFile &ini, const QString &section) const
{
    ini.WriteBool(section, QStringLiteral("J1internal"), J1);
    ini.WriteBool(section, QStringLiteral("K1internal"), K1);
}

void TBTJKFF::LoadInternal(const IniFile &ini, const QString &section)
{
    J1 = ini.ReadBool(section, QStringLiteral("J1internal"), false);
    K1 = ini.ReadBool(section, QStringLiteral("K1internal"), false);
}

// ---------------------------------------------------------------------------

TBTDFFF::TBTDFFF() : TBTFlipFlop(kDFFF) {}

void TBTDFFF::Calculate()
{
    const bool setN = ReadInputBit(0);
    const bool d = ReadInputBit(1);
    const bool c = ReadInputBit(2);
    const bool resetN = ReadInputBit(3);
    StepMasterSlave(
        setN, resetN, c, [this] { return Master; }, [&] { Master = d; });
}

void TBTDFFF::SaveInternal(IniFile &ini, const QString &section) const
{
    ini.WriteBool(section, QStringLiteral("Qinternal"), Master);
}

void TBTDFFF::LoadInternal(const IniFile &ini, const QString &section)
{
    // The default false matches ResetInternal.
    Master = ini.ReadBool(section, QStringLiteral("Qinternal"), false);
}
