/*
 * Implements the clocked shift registers, four, eight or sixteen bits wide, each with or without a
 * parallel load. Calculate keeps the word in m_word. It samples the serial and parallel inputs on
 * every step that is not a falling clock edge, and on the falling edge it shifts using the values
 * sampled before it. Outputs are written only when the word changes, so SimStart and LoadState
 * write them directly to match the word they set.
 */
#include "components/logic/BT_Schieberegister.h"
#include "core/files/IniFile.h"

namespace {

const TShiftRegisterDescription kSreg{
    "SR-", 4, false, {"Schieberegister\r(4 bit)", "Shift register\r(4 bit)", "Reg. à décalage\r(4)"}, "Shift (4)"};
const TShiftRegisterDescription kSreg8{
    "SR8-", 8, false, {"Schieberegister\r(8 bit)", "Shift register\r(8 bit)", "Reg. à décalage\r(8)"}, "Shift (8)"};
const TShiftRegisterDescription kSreg16{"SR16-",
                                        16,
                                        false,
                                        {"Schieberegister\r(16 bit)", "Shift register\r(16 bit)", "Reg. à décalage\r(16)"},
                                        "Shift (16)"};
const TShiftRegisterDescription kSregL{
    "SRL-",
    4,
    true,
    {"Schieberegister\r(4 bit, ladbar)", "Shift register\rwith load (4 bit)", "Reg. à décalage\ravec charg. (4)"},
    "Shift (4)"};
const TShiftRegisterDescription kSregL8{
    "SRL8-",
    8,
    true,
    {"Schieberegister\r(8 bit, ladbar)", "Shift register\rwith load (8 bit)", "Reg. à décalage\ravec charg.(8)"},
    "Shift (8)"};
const TShiftRegisterDescription kSregL16{
    "SRL16-",
    16,
    true,
    {"Schieberegister\r(16 Bit, ladbar)", "Shift register\rwith load (16 bit)", "Reg. à décalage\ravec charg. (16)"},
    "Shift (16)"};

int InputsOf(const TShiftRegisterDescription &d)
{
    // A plain register's pin count ends before LD, so it has no load or data inputs; a loadable
    // one counts through the Width data inputs from D0.
    return d.Loadable ? TBTSchieberegister::D0 + d.Width : TBTSchieberegister::LD;
}

const QString kShiftStateKey = QStringLiteral("State");

} // namespace

TBTSchieberegister::TBTSchieberegister(const TShiftRegisterDescription &description)
    : TBTWordLogic(InputsOf(description), description.Width), m_description(description)
{
    NameInputPins();
    NameOutputPins();
    FrontClassName.clear();
    SetPraefix(QString::fromLatin1(description.Praefix));
    HasProperties = false;
    HelpId = kHelpId;
}

void TBTSchieberegister::Calculate()
{
    const int width = m_description.Width;
    const bool clock = ReadInputBit(CK);
    const bool reset = ReadInputBit(RST);
    const bool towardsMsb = ReadInputBit(LR);
    const bool left = ReadInputBit(DL);
    const bool right = ReadInputBit(DR);
    // Without a load input, load stays HIGH and data stays 0, so the load branch below never
    // fires.
    bool load = true;
    int data = 0;
    if (m_description.Loadable) {
        load = ReadInputBit(LD);
        data = ReadDataWord(D0, width);
    }

    int s = 0;
    // /RST is active LOW: while it is LOW, s stays 0, which clears the word, and nothing is
    // sampled.
    if (reset) {
        s = m_word;
        const bool falling = !clock && m_lastClock;
        if (!falling) {
            // The serial bits of the edge step itself never enter.
            m_sampledLeft = left;
            m_sampledRight = right;
            m_sampledParallel = data;
        } else if (towardsMsb) {
            const uint32_t mask = (1u << width) - 1;
            // Unsigned, so a stored word of any size shifts without overflow.
            s = int((uint32_t(s) << 1) & mask) + (m_sampledLeft ? 1 : 0);
        } else {
            // Example, width 4: 1011 shifted towards the LSB with DR sampled 1 gives 0101 plus
            // 1000, that is 1101.
            s = s / 2 + (m_sampledRight ? 1 << (width - 1) : 0);
        }
    }
    // The load wins over the reset, with the word sampled before it.
    if (m_description.Loadable && !load)
        s = m_sampledParallel;
    if (s != m_word)
        WriteWordMsbFirst(0, width, s);
    m_word = s;
    // The clock level is kept on every step, so a falling edge is found between two consecutive
    // steps.
    m_lastClock = clock;
}

void TBTSchieberegister::SimStart()
{
    WriteAllOutputs(false);
    m_word = 0;
    m_sampledLeft = false;
    m_sampledRight = false;
    m_sampledParallel = 0;
    // The last clock level stays from the previous run.
}

void TBTSchieberegister::SaveState(IniFile &ini, const QString &levelName)
{
    ini.WriteInteger(StateSection(levelName), kShiftStateKey, m_word);
}

bool TBTSchieberegister::LoadState(IniFile &ini, const QString &levelName, bool)
{
    // A missing key gives an empty word.
    m_word = ini.ReadInteger(StateSection(levelName), kShiftStateKey, 0);
    WriteWordMsbFirst(0, m_description.Width, m_word);
    return true;
}

void TBTSchieberegister::NameInputPins()
{
    NameControlAndDataInputs({QStringLiteral("|CK"), QStringLiteral("/RST"), QStringLiteral("L/R"),
                              QStringLiteral("DL"), QStringLiteral("DR")},
                             true);
}

void TBTSchieberegister::NameOutputPins()
{
    NameDataOutputsMsbFirst();
}

QString TBTSchieberegister::BiboName() const
{
    return PickText(m_description.BiboNames);
}

void TBTSchieberegister::DrawSymbol(QPainter &canvas)
{
    // The same body text is passed for all three languages.
    DrawClockMark(canvas, CK);
    const char *text = m_description.BodyText;
    DrawBodyTextOf(canvas, {text, text, text});
}

// Each class only binds a description; the width, the load input and the texts all come from it.
TBTSREG::TBTSREG() : TBTSchieberegister(kSreg) {}
TBTSREG8::TBTSREG8() : TBTSchieberegister(kSreg8) {}
TBTSREG16::TBTSREG16() : TBTSchieberegister(kSreg16) {}
TBTSREGL::TBTSREGL() : TBTSchieberegister(kSregL) {}
TBTSREGL8::TBTSREGL8() : TBTSchieberegister(kSregL8) {}
TBTSREGL16::TBTSREGL16() : TBTSchieberegister(kSregL16) {}
