/*
 * Builds the eight counter kinds from one class: each subclass hands TBTZaehler a constant
 * description, and the pin counts, prefix, wrap point and texts follow from it. Calculate reads
 * the controls each step, counts on a falling clock edge, then applies reset and load. It writes
 * the Q word only when the count changed. The count and the last clock level persist between
 * steps; only the count goes to the state file, and SimStart clears count and carry but keeps the
 * clock level.
 */
#include "components/logic/BT_Zaehler.h"
#include "core/files/IniFile.h"

namespace {

// The width sets the number of Q outputs and, for loadable kinds, data inputs; the highest count
// sets the wrap point, so the decade kinds use four bits but wrap above 9.
const TCounterDescription kCnt4{"ZBIN", 4, 15, false,
                                {"4-bit Zähler", "Counter\r(4 bit)", "Compteur\r4 bits"},
                                {"Zähler (4)", "Counter (4)", "Compteur (4)"}};
const TCounterDescription kCnt8{"Z8BIN", 8, 255, false,
                                {"8-bit Zähler", "Counter\r(8 bit)", "Compteur\r8 bits"},
                                {"Zähler (8)", "Counter (8)", "Compteur (8)"}};
const TCounterDescription kCnt16{"Z16BIN", 16, 65535, false,
                                 {"16-bit Zähler", "Counter\r(16 bit)", "Compteur\r16 bits"},
                                 {"Zähler (16)", "Counter (16)", "Compteur (16)"}};
const TCounterDescription kCnt4D{"ZDEK", 4, 9, false,
                                 {"4-bit Zähler\r(dekade)", "Decade counter\r(4 bit)", "Compteur décade\r4 bits"},
                                 {"Zähler (Dez)", "D-counter", "Compteur-D"}};
const TCounterDescription kCntLD{
    "ZDEKL", 4, 9, true,
    {"4-bit Zähler\r(dekade, ladbar)", "Decade counter\rwith load", "Compteur décade\ravec chargement"},
    {"Zähler, ladbar (Dez)", "Decade counter", "Compteur décade"}};
const TCounterDescription kCntL{
    "ZBINL", 4, 15, true,
    {"4-bit Zähler\r(ladbar)", "Counter\rwith load (4 bit)", "Compteur avec\rchargement 4 bits"},
    {"Zähler, ladbar (4)", "Counter (4)", "Compteur (4)"}};
const TCounterDescription kCntL8{
    "Z8BINL", 8, 255, true,
    {"8-bit Zähler\r(ladbar)", "Counter (8 bit)\rwith load", "Compteur avec\rchargement 8 bits"},
    {"Zähler, ladbar (8)", "Counter (8)", "Compteur (8)"}};
const TCounterDescription kCntL16{
    "Z16BINL", 16, 65535, true,
    {"16-bit Zähler\r(ladbar)", "Counter (16 bit)\rwith load", "Coumpteur 16 bits\ravec chargement"},
    {"Zähler, ladbar (16)", "Counter (16)", "Compteur (16)"}};

// Kinds that cannot load get only the five control inputs, LD being index five; loadable ones add
// "/LD" and one data input per bit, e.g. 6 + 4 = 10 inputs for the 4-bit loadable counter.
int InputsOf(const TCounterDescription &d)
{
    return d.Loadable ? TBTZaehler::D0 + d.Width : TBTZaehler::LD;
}

const QString kCountKey = QStringLiteral("Z");

} // namespace

// One output more than the width, for "/RCO" ahead of the Q outputs.
TBTZaehler::TBTZaehler(const TCounterDescription &description)
    : TBTWordLogic(InputsOf(description), description.Width + 1), m_description(description)
{
    // The pins were created before the description was at hand.
    NameInputPins();
    NameOutputPins();
    FrontClassName.clear();
    SetPraefix(QString::fromLatin1(description.Praefix));
    HasProperties = false;
    HelpId = kHelpId;
}

void TBTZaehler::Calculate()
{
    const bool clock = ReadInputBit(CK);
    const bool reset = ReadInputBit(RST);
    const bool up = ReadInputBit(UD);
    const bool ent = ReadInputBit(ENT);
    const bool enp = ReadInputBit(ENP);
    // Kinds without load behave as if "/LD" stayed HIGH, so counting is never blocked and no data
    // is read.
    bool load = true;
    int data = 0;
    if (m_description.Loadable) {
        load = ReadInputBit(LD);
        data = ReadDataWord(D0, m_description.Width);
    }

    // Wide enough that a stored count at the end of the integer range
    // still steps and wraps.
    int64_t n = m_count;
    if (!reset) {
        n = 0;
    } else {
        // A count needs the clock HIGH in the previous step and LOW now, with both enables and
        // load HIGH; a LOW "/LD" thus suppresses counting in favour of loading. With Max 9: 9
        // counted up gives 10 and wraps to 0; 0 counted down gives -1 and becomes 9.
        if (!clock && m_lastClock && enp && ent && load) {
            n += up ? 1 : -1;
            if (n > m_description.Max)
                n = 0;
            else if (n < 0)
                n = m_description.Max;
        }
        if (!load)
            n = data; // a decade counter keeps 10..15 until its next count
    }
    // An unchanged count leaves the outputs untouched.
    if (n != m_count)
        WriteCount(int(n));
    // The carry computed in the previous step goes out now, which makes "/RCO" one step late. The
    // new one needs ENT and the terminal count of the current direction: Max upward, 0 downward.
    WriteOutputBit(kRco, m_pendingCarry);
    m_pendingCarry = ent && n == (up ? m_description.Max : 0);
    m_lastClock = clock;
}

void TBTZaehler::WriteCount(int n)
{
    // The Q outputs start right after "/RCO", at output 1.
    WriteWordMsbFirst(kRco + 1, m_description.Width, n);
    m_count = n;
}

void TBTZaehler::SimStart()
{
    WriteAllOutputs(false);
    m_count = 0;
    m_pendingCarry = false;
    // The last clock level stays: a clock that fell between two runs counts.
}

void TBTZaehler::SaveState(IniFile &ini, const QString &levelName)
{
    ini.WriteInteger(StateSection(levelName), kCountKey, m_count);
}

bool TBTZaehler::LoadState(IniFile &ini, const QString &levelName, bool)
{
    // Taken as stored: the outputs show its low bits and the next count
    // brings it back into range.
    WriteCount(ini.ReadInteger(StateSection(levelName), kCountKey, 0));
    return true;
}

void TBTZaehler::NameInputPins()
{
    NameControlAndDataInputs({QStringLiteral("|CK"), QStringLiteral("/RST"), QStringLiteral("U/D"),
                              QStringLiteral("/ENT"), QStringLiteral("/ENP")},
                             true);
}

void TBTZaehler::NameOutputPins()
{
    if (OutputCount == 0)
        return;
    QStringList names{QStringLiteral("/RCO")};
    if (OutputCount > 1)
        names << BitPinNames(QStringLiteral("Q"), OutputCount - 2, 0);
    NamePins(Outputs, names);
}

QString TBTZaehler::BiboName() const
{
    return PickText(m_description.BiboNames);
}

void TBTZaehler::DrawSymbol(QPainter &canvas)
{
    DrawClockMark(canvas, CK);
    DrawBodyTextOf(canvas, m_description.BodyTexts);
}

TBTCNT4::TBTCNT4() : TBTZaehler(kCnt4) {}
TBTCNT8::TBTCNT8() : TBTZaehler(kCnt8) {}
TBTCNT16::TBTCNT16() : TBTZaehler(kCnt16) {}
TBTCNT4D::TBTCNT4D() : TBTZaehler(kCnt4D) {}
TBTCNTLD::TBTCNTLD() : TBTZaehler(kCntLD) {}
TBTCNTL::TBTCNTL() : TBTZaehler(kCntL) {}
TBTCNTL8::TBTCNTL8() : TBTZaehler(kCntL8) {}
TBTCNTL16::TBTCNTL16() : TBTZaehler(kCntL16) {}
