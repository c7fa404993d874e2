/*
 * Implements clocked registers and transparent latches of 2, 4, 8 and 16 bits; each variant
 * differs only in its description and in which Calculate it inherits. The inputs are /RST, the
 * clock or enable, and then the data bits from D0. The outputs show the held word most significant
 * bit first. m_output is the word on the outputs, and Show rewrites them only when it changes. A
 * register also holds m_captured, the word taken at a rising clock edge, and remembers its last
 * clock level.
 */
#include "components/logic/BT_Register.h"
#include "core/files/IniFile.h"

namespace {

// Each description gives the pin prefix, the width in bits, the names in three languages and the
// body texts.
const TRegisterDescription kReg2{"2REG", 2, {"2-bit Register", "Register (2 bit)", "Registre (2 bits)"},
                                 {"Regist.(2)", "Regist.(2)", "Regist.(2)"}};
const TRegisterDescription kReg4{"4REG", 4, {"4-bit Register", "Register (4 bit)", "Registre (4 bits)"},
                                 {"Register (4)", "Register (4)", "Register (4)"}};
const TRegisterDescription kReg8{"8REG", 8, {"8-bit Register", "Register (8 bit)", "Registre 8 bits"},
                                 {"Register (8)", "Register (8)", "Registre (8)"}};
const TRegisterDescription kReg16{"16REG", 16, {"16-bit Register", "Register (16 bit)", "Registre 16 bits"},
                                  {"Register (16)", "Register (16)", "Registre (16)"}};
const TRegisterDescription kLatch2{"2LAT", 2, {"2-bit Latch", "Latch (2-bit)", "Latch (2 bits)"},
                                   {"Latch (2)", "Latch (2)", "Latch (2)"}};
const TRegisterDescription kLatch4{"4LAT", 4, {"4-bit Latch", "Latch (4-bit)", "Latch 4 bits"},
                                   {"Latch (4)", "Latch (4)", "Latch (4)"}};
const TRegisterDescription kLatch8{"8LAT", 8, {"8-bit Latch", "Latch (8-bit)", "Latch 8 bits"},
                                   {"Latch (8)", "Latch (8)", "Latch (8)"}};
const TRegisterDescription kLatch16{"16LAT", 16, {"16-bit Latch", "Latch (16-bit)", "Latch (16 bits)"},
                                    {"Latch (16)", "Latch (16)", "Latch (16)"}};

const QString kRegisterStateKey = QStringLiteral("State");
const QString kInternalKey = QStringLiteral("StateInternal");

} // namespace

// The input count is D0 plus the width, so data bit 0 follows the control inputs.
TBTRegisterBase::TBTRegisterBase(const TRegisterDescription &description, bool latch)
    : TBTWordLogic(D0 + description.Width, description.Width), m_description(description), m_latch(latch)
{
    NameInputPins();
    NameOutputPins();
    FrontClassName.clear();
    SetPraefix(QString::fromLatin1(description.Praefix));
    HasProperties = false;
    HelpId = kHelpId;
}

void TBTRegisterBase::Show(int word)
{
    // Skipping unchanged words avoids rewriting the outputs in every step. This relies on m_output
    // matching the outputs, which SimStart and LoadState keep true.
    if (word != m_output)
        WriteWordMsbFirst(0, m_description.Width, word);
    m_output = word;
}

void TBTRegisterBase::SimStart()
{
    WriteAllOutputs(false);
    m_output = 0;
    m_captured = 0;
    // A register's last clock level stays from the previous run.
}

void TBTRegisterBase::SaveState(IniFile &ini, const QString &levelName)
{
    const QString section = StateSection(levelName);
    ini.WriteInteger(section, kRegisterStateKey, m_output);
    // A latch has no captured word, only its outputs.
    if (!m_latch)
        ini.WriteInteger(section, kInternalKey, m_captured);
}

bool TBTRegisterBase::LoadState(IniFile &ini, const QString &levelName, bool)
{
    const QString section = StateSection(levelName);
    m_output = ini.ReadInteger(section, kRegisterStateKey, 0);
    if (!m_latch)
        m_captured = ini.ReadInteger(section, kInternalKey, 0);
    WriteWordMsbFirst(0, m_description.Width, m_output);
    return true;
}

void TBTRegisterBase::NameInputPins()
{
    // The register's clock carries the edge mark in its name; the latch's enable does not.
    NameControlAndDataInputs({QStringLiteral("/RST"), m_latch ? QStringLiteral("CK") : QStringLiteral("|CK")}, false);
}

void TBTRegisterBase::NameOutputPins()
{
    NameDataOutputsMsbFirst();
}

QString TBTRegisterBase::BiboName() const
{
    return PickText(m_description.BiboNames);
}

void TBTRegisterBase::DrawSymbol(QPainter &canvas)
{
    // Only the edge-triggered register gets the clock mark.
    if (!m_latch)
        DrawClockMark(canvas, CK);
    DrawBodyTextOf(canvas, m_description.BodyTexts);
}

void TBTRegister::Calculate()
{
    const bool reset = ReadInputBit(RST);
    const bool clock = ReadInputBit(CK);
    const int data = ReadDataWord(D0, m_description.Width);
    int out = m_output;
    if (reset) {
        // Two stages: the rising edge captures the data and the falling edge shows it. With data 5
        // at the rising edge, the outputs stay unchanged until the clock falls and then show 5.
        if (clock && !m_lastClock)
            m_captured = data;
        else if (!clock && m_lastClock)
            out = m_captured;
    } else {
        out = 0; // the captured word survives the reset
    }
    Show(out);
    // Updated during reset too, so an edge that occurs while /RST is LOW is not acted on after
    // release.
    m_lastClock = clock;
}

void TBTLatch::Calculate()
{
    const bool reset = ReadInputBit(RST);
    const bool enable = ReadInputBit(CK);
    // /RST LOW clears the outputs. Otherwise, an enable HIGH makes the latch transparent, with the
    // outputs following the data in each step, and an enable LOW holds the last word.
    int v = m_output;
    if (!reset)
        v = 0;
    else if (enable)
        v = ReadDataWord(D0, m_description.Width);
    Show(v);
}

TBTREG2::TBTREG2() : TBTRegister(kReg2) {}
TBTREG4::TBTREG4() : TBTRegister(kReg4) {}
TBTREG8::TBTREG8() : TBTRegister(kReg8) {}
TBTREG16::TBTREG16() : TBTRegister(kReg16) {}
TBTREG2_T::TBTREG2_T() : TBTLatch(kLatch2) {}
TBTREG4_T::TBTREG4_T() : TBTLatch(kLatch4) {}
TBTREG8_T::TBTREG8_T() : TBTLatch(kLatch8) {}
TBTREG16_T::TBTREG16_T() : TBTLatch(kLatch16) {}
