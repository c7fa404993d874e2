/*
 * Connects one register of a WASCO PCI board to the circuit through the WASCO library. The
 * device's base address is the board number, whose handle SimStart obtains and stores in the
 * library binding. The port then reads or writes the chosen register's offset in bytes, words or
 * double words on each falling edge of its clock pin. Because the function decides which pins
 * exist, configuration, the dialog and loading all rebuild the pins through SetFunction. The
 * register is kept as an index into the name list and turned into an offset only at transfer time.
 */
#include "hardware/cards/wasco/Wasco.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Clock.h"
#include "core/stream/ValueStream.h"
#include "core/text/Translator.h"
#include "hardware/DeviceReports.h"
#include "hardware/cards/wasco/DLL_wasco.h"
#include "hardware/makers/PortPins.h"
#include <algorithm>
#include <iterator>

namespace {

// One entry of the register list: the name shown in the dialog and the offset handed to the
// library's port calls.
struct Register {
    const char *name;
    int32_t offset;
};

// The registers the "Port" list offers; the index is stored, the offset
// passed to the library.
constexpr Register kRegisters[] = {
    {"AD_CON_1", 0}, {"AD_CON_2", 1}, {"AD_CON_3", 2}, {"AD_CON_4", 3}, {"AD_CON_5", 14}, {"PIO_PORT_A", 4},
    {"PIO_PORT_B", 5}, {"PIO_PORT_C", 6}, {"PIO_CTRL", 7}, {"TIMER_0", 8}, {"TIMER_1", 9}, {"TIMER_2", 10},
    {"TIMER_CTRL", 11}, {"DA_LOW", 12}, {"DA_HIGH", 13}, {"OPTO_IN_A", 0}, {"OPTO_IN_B", 1}, {"OPTO_OUT_A", 2},
    {"OPTO_OUT_B", 3}, {"OPTO_INPUT", 14}, {"OPTO_INT_CTRL", 33}, {"OPT0_INT_RESET", 32}, {"OPT1_INT_RESET", 33},
    {"OPT2_INT_RESET", 34}, {"OPT3_INT_RESET", 35}, {"OPT4_INT_RESET", 36}, {"OPT5_INT_RESET", 37},
    {"OPT6_INT_RESET", 38}, {"OPT7_INT_RESET", 39}, {"TIMER_INT_CTRL", 34}, {"TIMER_INT_RESET", 40},
    {"PIO1_PORT_A", 0}, {"PIO1_PORT_B", 1}, {"PIO1_PORT_C", 2}, {"PIO1_CTRL", 3}, {"PIO2_PORT_A", 4},
    {"PIO2_PORT_B", 5}, {"PIO2_PORT_C", 6}, {"PIO2_CTRL", 7}, {"PIO3_PORT_A", 12}, {"PIO3_PORT_B", 13},
    {"PIO3_PORT_C", 14}, {"PIO3_CTRL", 15}, {"PIO4_PORT_A", 16}, {"PIO4_PORT_B", 17}, {"PIO4_PORT_C", 18},
    {"PIO4_CTRL", 19}, {"PIO5_PORT_A", 20}, {"PIO5_PORT_B", 21}, {"PIO5_PORT_C", 22}, {"PIO5_CTRL", 23},
    {"PIO6_PORT_A", 24}, {"PIO6_PORT_B", 25}, {"PIO6_PORT_C", 26}, {"PIO6_CTRL", 27}, {"PIO7_PORT_A", 28},
    {"PIO7_PORT_B", 29}, {"PIO7_PORT_C", 30}, {"PIO7_CTRL", 31}, {"PIO_RESET", 47}, {"AD_SWTRIG", 0},
    {"AD_ADDAT", 0}, {"AD_ADRANGE", 2}, {"AD_ADCONT", 4}, {"AD_ADSTAT", 6}, {"AD_STARTCH", 6}, {"AD_STOPCH", 8},
    {"INTCONT", 10}, {"RESETINT", 12}, {"RESETFIFO", 14}, {"RESETERRORFLAG", 16}, {"DAOUT1", 32}, {"DAOUT2", 34},
    {"DAOUT3", 36}, {"DAOUT4", 38}, {"DAOUT1_16", 0}, {"DAOUT2_16", 2}, {"DAOUT3_16", 4}, {"DAOUT4_16", 6},
    {"DAOUT5_16", 8}, {"DAOUT6_16", 10}, {"DAOUT7_16", 12}, {"DAOUT8_16", 14}, {"DAOUT9_16", 16}, {"DAOUT10_16", 18},
    {"DAOUT11_16", 20}, {"DAOUT12_16", 22}, {"DAOUT13_16", 24}, {"DAOUT14_16", 26}, {"DAOUT15_16", 28},
    {"DAOUT16_16", 30}, {"OPTO_IN_A_16", 0}, {"OPTO_IN_B_16", 2}, {"OPTO_IN_C_16", 4}, {"OPTO_IN_D_16", 6},
    {"OPTO_OUT_A_16", 32}, {"OPTO_OUT_B_16", 34}, {"OPTO_OUT_C_16", 36}, {"OPTO_OUT_D_16", 38}, {"TTL_IN_16", 64},
    {"TTL_OUT_16", 96}, {"TIMER_0_16", 128}, {"TIMER_1_16", 130}, {"TIMER_2_16", 132}, {"TIMER_CTRL_16", 134},
    {"INT_CTRL_16", 160}, {"TIMER_INT_RESET_16", 190}, {"OPTOIN_MASK_16", 162}, {"OPTOIN_INPUT_16", 176},
    {"OPTOIN_RESET_16", 192}, {"TTL_IN_A_32", 64}, {"TTL_IN_B_32", 68}, {"TTL_IN_C_32", 72}, {"TTL_IN_D_32", 76},
    {"TTL_IN_E_32", 80}, {"TTL_OUT_A_32", 96}, {"TTL_OUT_B_32", 100}, {"TTL_OUT_C_32", 104}, {"TTL_OUT_D_32", 108},
    {"TTL_OUT_E_32", 112}, {"TIMER_0_32", 128}, {"TIMER_1_32", 132}, {"TIMER_2_32", 136}, {"TIMER_CTRL_32", 140},
    {"INT_CTRL_32", 160}, {"TIMER_INT_RESET_32", 188}, {"DIGIN_MASK_32", 164}, {"DIGIN_INPUT_32", 176},
    {"DIGIN_RESET_32", 192},
};

// A board list that never ends is cut here.
constexpr int kMaxListedBoards = DLL_wasco::kMaxBoards - 1;

} // namespace

TWascoFunctionPort::TWascoFunctionPort()
{
    Name = QStringLiteral("WASCO Port");
    // Function 0 gives eight read pins plus the clock.
    SetFunction(0);
}

const QStringList &TWascoFunctionPort::RegisterNames()
{
    // The list is built once, in table order, so a list index is the same index into the register
    // table.
    static const QStringList names = [] {
        QStringList n;
        for (const Register &r : kRegisters)
            n << QString::fromLatin1(r.name);
        return n;
    }();
    return names;
}

const QStringList &TWascoFunctionPort::FunctionNames()
{
    // Function n reads for n < 3 and writes otherwise; n % 3 picks 8, 16 or 32 bits, as
    // SetFunction and MachEsJetzt compute it.
    static const QStringList names = {QStringLiteral("Read Port (BYTE)"),  QStringLiteral("Read Port (WORD)"),
                                      QStringLiteral("Read Port (DWORD)"), QStringLiteral("Write Port (BYTE)"),
                                      QStringLiteral("Write Port (WORD)"), QStringLiteral("Write Port (DWORD)")};
    return names;
}

int TWascoFunctionPort::ValidRegister(int index)
{
    // Any index outside the table, such as -1, becomes kDefaultRegister, so RegisterOffset never
    // indexes past the table.
    return index >= 0 && index < int(std::size(kRegisters)) ? index : kDefaultRegister;
}

int32_t TWascoFunctionPort::RegisterOffset(int index) { return kRegisters[ValidRegister(index)].offset; }

void TWascoFunctionPort::SetFunction(int function)
{
    // Function 4, for example, is a write with 8 << 1 = 16 pins WB0 .. WB15, then the clock last
    // at index 16. The clock is added after SetDirection and gets its own direction, 1, whatever
    // the function.
    m_function = function >= 0 && function < kFunctions ? function : 0;
    FreePins();
    const bool reads = m_function < 3;
    const int bits = 8 << (m_function % 3);
    if (reads)
        PortPins::AddNumbered(*this, QStringLiteral("Read Bit"), QStringLiteral("RB"), 0, bits, 0, 5);
    else
        PortPins::AddNumbered(*this, QStringLiteral("Write Bit"), QStringLiteral("WB"), 0, bits, 0, 5);
    SetDirection(reads ? 1 : 0);
    AddPin(QStringLiteral("Clock"), QStringLiteral("|CLK"), 0, 5, false).Direction = 1;
}

void TWascoFunctionPort::SimStart()
{
    TIOPort::SimStart();
    // A clock that is LOW at the start and stays LOW acts in the first step.
    m_lastClock = !ClockPin().IsHigh();
}

void TWascoFunctionPort::MachEsJetzt()
{
    DLL_wasco &w = Wasco();
    // A board that SimStart did not open has handle 0, and then the step does nothing.
    const uint16_t handle = w.HandleOf(BaseAddress);
    if (!w.Library.Loaded() || handle == 0)
        return;
    const bool level = ClockPin().IsHigh();
    if (level == m_lastClock)
        return;
    m_lastClock = level;
    // A rising edge is only recorded; the transfer happens on the falling edge.
    if (level)
        return;
    const int32_t offset = RegisterOffset(RegisterIndex);
    // The data pins are all pins but the clock, set with one time stamp.
    const auto setData = [this](uint32_t bits) {
        const int64_t now = Clock::Current().PerformanceCounter();
        for (int i = 0; i + 1 < PinCount(); ++i) {
            // Bit i of the register sets data pin i to 5.0 or 0.0.
            Pin(i).Value = (bits >> i) & 1u ? 5.0L : 0.0L;
            Pin(i).TimeStamp = now;
        }
    };
    // The 32-bit case takes the full mask because 1u << 32 is undefined; function 4 gives (1u <<
    // 16) - 1 = 0xFFFF. Only the write cases use the mask.
    const uint32_t mask = PinsToDWord() & (m_function % 3 == 2 ? 0xFFFFFFFFu : (1u << (8 << (m_function % 3))) - 1u);
    switch (m_function) {
    case 0: setData(w.wasco_inportB(handle, offset) & 0xFFu); break;
    case 1: setData(w.wasco_inportW(handle, offset)); break;
    case 2: setData(w.wasco_inportD(handle, offset)); break;
    case 3: w.wasco_outportB(handle, offset, uint8_t(mask)); break;
    case 4: w.wasco_outportW(handle, offset, uint16_t(mask)); break;
    default: w.wasco_outportD(handle, offset, mask); break;
    }
}

TWasco::TWasco()
{
    Name = QStringLiteral("WASCO PCI PORT");
    AddPort(std::make_unique<TWascoFunctionPort>());
    RebuildPinList();
    BaseAddress = 0;
    UpdatePorts();
}

std::vector<MakerLibrary *> TWasco::UsedLibraries() const { return {&Wasco().Library}; }

bool TWasco::CheckDriver() { return MakerDriver::CheckLibrary(Wasco().Library, QStringLiteral("Wasco")); }

int TWasco::ShowKonfigDialog()
{
    // The dialog opens without the library too, with "Kein" as its only
    // board.
    const bool loaded = CheckDriver();
    // The chosen list index becomes BaseAddressValue, so entry n stands for board n, and entry 0
    // is "Kein".
    QStringList boards{Translator::Translate(QStringLiteral("Kein"))};
    // Listing stops at the first board without information or after board 31.
    for (int board = 1; loaded && board <= kMaxListedBoards; ++board) {
        const QString name = Wasco().BoardName(board);
        if (name.isNull())
            break;
        boards << name;
    }
    // The dialog edits copies; the port takes them only if the dialog returns 1.
    m_function = Port().Function();
    m_register = Port().RegisterIndex;
    // Without a generic property page, no combos are added.
    if (PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr) {
        dialog->AddCombo(QStringLiteral("Board"), BaseAddressValue, 200, boards);
        dialog->AddCombo(Translator::Translate(QStringLiteral("Funktion")), m_function, 200,
                         TWascoFunctionPort::FunctionNames());
        dialog->AddCombo(QStringLiteral("Port"), m_register, 200, TWascoFunctionPort::RegisterNames());
    }
    const int result = TIOInterface::ShowKonfigDialog();
    if (result == 1) {
        Port().SetFunction(m_function);
        Port().RegisterIndex = TWascoFunctionPort::ValidRegister(m_register);
        RebuildPinList();
    }
    return result;
}

void TWasco::ApplyKonfig()
{
    TIOInterface::ApplyKonfig();
    // A board number outside 0 .. 31 is clamped, so 40 becomes 31 and -3 becomes 0.
    BaseAddress = uint16_t(std::clamp<int32_t>(BaseAddressValue, 0, DLL_wasco::kMaxBoards - 1));
    RebuildPinList();
    UpdatePorts();
}

void TWasco::writeToStream(ValueWriter &writer)
{
    TIOInterface::writeToStream(writer);
    // These are written after the base record in the order readFromStream reads them: function,
    // then register index.
    writer.WriteInteger(Port().Function());
    writer.WriteInteger(Port().RegisterIndex);
}

void TWasco::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    // The pins always follow the function, whatever pins the record holds.
    Port().SetFunction(reader.ReadInteger());
    Port().RegisterIndex = TWascoFunctionPort::ValidRegister(reader.ReadInteger());
    // A stored board number of 32 or more falls back to board 0.
    if (BaseAddress >= DLL_wasco::kMaxBoards)
        BaseAddress = 0;
    UpdatePorts();
    RebuildPinList();
}

void TWasco::SimStart()
{
    TIOInterface::SimStart();
    UpdatePorts();
    if (!CheckDriver())
        return;
    DLL_wasco &w = Wasco();
    std::array<uint8_t, DLL_wasco::kBoardInfoSize + 1> info{};
    // Board info is fetched first and passed to wasco_openBoard, which writes the handle into
    // Handles at the board number; a failing board 0 is not reported.
    if (BaseAddress < DLL_wasco::kMaxBoards && w.wasco_getBoardInfo(BaseAddress, info.data()) == 0)
        w.wasco_openBoard(&w.Handles[BaseAddress], info.data());
    else if (BaseAddress != 0)
        ReportUnopened(QStringLiteral("PCI"), DeviceNotFoundText());
}
