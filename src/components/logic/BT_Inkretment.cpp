/*
 * Keeps an accumulator Z that is loaded from RES while /RST is LOW. Otherwise Z moves by INC on
 * each falling edge of |CLK, up with U/D HIGH and down with it LOW, and every call writes Z. Z is
 * kept in the run-time state file under kValueKey, and SimStart sets it to 0.
 */
#include "components/logic/BT_Inkretment.h"
#include "core/files/IniFile.h"
#include "core/text/Sprachen.h"
#include <cmath>

TBT_Inkretment::TBT_Inkretment()
{
    SetInputCount(5);
    SetOutputCount(1);
    FrontClassName.clear();
    SetPraefix(QStringLiteral("INC"));
    HelpId = 18426;
}

void TBT_Inkretment::SaveState(IniFile &ini, const QString &levelName)
{
    ini.WriteFloat(StateSection(levelName), QLatin1String(kValueKey), double(m_z));
}

bool TBT_Inkretment::LoadState(IniFile &ini, const QString &levelName, bool)
{
    const double z = ini.ReadFloat(StateSection(levelName), QLatin1String(kValueKey), 0.0);
    // A non-finite value from the editable state file becomes 0.
    m_z = std::isfinite(z) ? z : 0.0;
    return true;
}

void TBT_Inkretment::Calculate()
{
    const Extended inc = ReadInputValue(0);
    const bool up = ReadInputBit(1);
    const bool clk = ReadInputBit(2);
    // A value that is no number, or a sum beyond the extended range, is
    // not taken: Z keeps its value.
    Extended next = m_z;
    // /RST LOW loads RES. Otherwise a falling edge (LOW now, HIGH on the previous call) steps Z.
    // Example: Z 5, INC 2 and U/D LOW give 3.
    if (!ReadInputBit(3))
        next = ReadInputValue(4);
    else if (!clk && m_lastClock)
        next = up ? m_z + inc : m_z - inc;
    if (std::isfinite(next))
        m_z = next;
    WriteOutputValue(0, m_z);
    // The clock level is updated during reset as well, so a fall of |CLK while /RST is LOW is not
    // counted once it is released.
    m_lastClock = clk;
}

void TBT_Inkretment::SimStart()
{
    m_z = 0;
}

void TBT_Inkretment::NameInputPins()
{
    NamePins(Inputs, {QStringLiteral("INC"), QStringLiteral("U/D"), QStringLiteral("|CLK"), QStringLiteral("/RST"),
                      QStringLiteral("RES")});
}

void TBT_Inkretment::NameOutputPins()
{
    NamePins(Outputs, {QStringLiteral("Z")});
}

QString TBT_Inkretment::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Inkrementation"), QStringLiteral("Incrementation"),
                          QStringLiteral("Incrémentation"));
}

void TBT_Inkretment::DrawSymbol(QPainter &canvas)
{
    DrawBodyText(canvas, QStringLiteral("INC"), Selected ? Colors::RGB(255, 0, 0) : SymbolColor);
}
