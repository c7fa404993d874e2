/*
 * Drives a character LCD module through a queue of bus commands. On each step TLCD waits until no
 * port is busy, copies the backlight from channel pin 8, and lets each port step; the control port
 * executes one queued command per step. Once the queue is empty, TLCD renders the screen chosen by
 * the select pins. The control port keeps a Shadow of what the display shows and queues only rows
 * that differ from it. At SimStop the rest of the queue is flushed at once with negated waits.
 */
#include "hardware/lcd/LCD.h"
#include "core/program/Release.h"
#include "core/stream/ValueStream.h"
#include "core/stream/Win1252.h"
#include "core/text/Sprachen.h"
#include "hardware/NT40.h"
#include "hardware/IoPorts.h"
#include "hardware/StandardPorts.h"
#include "hardware/lcd/LcdDialog.h"

namespace LcdTypes {
namespace {
// The index in kTypes is the type number kept in DisplayType and in the stream.
struct Type {
    const char *Name;
    int Rows, Columns;
};
constexpr Type kTypes[kCount] = {{"1x8", 1, 8},   {"1x16", 1, 16}, {"8+8", 1, 16},  {"1x20", 1, 20}, {"1x40", 1, 40},
                                 {"2x8", 2, 8},   {"2x12", 2, 12}, {"2x16", 2, 16}, {"2x20", 2, 20}, {"2x24", 2, 24},
                                 {"2x40", 2, 40}, {"4x16", 4, 16}, {"4x20", 4, 20}};
// The index of "8+8" in kTypes.
constexpr int kEightPlusEight = 2;
} // namespace

// Names are in table order, so the list index equals the type number.
const QStringList &Names()
{
    static const QStringList names = [] {
        QStringList n;
        for (const Type &t : kTypes)
            n << QString::fromLatin1(t.Name);
        return n;
    }();
    return names;
}

// An out-of-range type counts as one row and one column, e.g. -1 gives 1 and 1.
int RowCount(int type) { return type >= 0 && type < kCount ? kTypes[type].Rows : 1; }
int ColumnCount(int type) { return type >= 0 && type < kCount ? kTypes[type].Columns : 1; }

// Rows are 1-based, and rows outside 1..4 give 0. Types 11 and 12 interleave their rows: row 3 of
// type 12 starts at 0x14. The two-row types and 8+8 put even rows at 0x40, e.g. type 7 row 2 gives
// 0x40. The one-row types give 0.
int LineAddress(int type, int row)
{
    if (row < 1 || row > 4)
        return 0;
    if (type == 11)
        return (const int[]){0, 0x40, 0x10, 0x50}[row - 1];
    if (type == 12)
        return (const int[]){0, 0x40, 0x14, 0x54}[row - 1];
    if (type == kEightPlusEight || (type >= 5 && type <= 10))
        return row % 2 == 1 ? 0 : 0x40;
    return 0;
}
} // namespace LcdTypes

// ---------------------------------------------------------------------------

TLCDControlPort::TLCDControlPort()
{
    // The display's bus and what it shows, no channels of their own.
    Channels = TChannelKind::None;
    Name = QStringLiteral("LCD control");
    FreePins();
    // Execute relies on this pin order: 0 to 7 data, 8 RS, 9 R/W, 10 E.
    for (int i = 0; i < 8; ++i)
        AddPin(QStringLiteral("LCD data ") + QString::number(i), QStringLiteral("D") + QString::number(i), 0, 5, false);
    AddPin(QStringLiteral("LCD register select"), QStringLiteral("RS"), 0, 5, false);
    AddPin(QStringLiteral("LCD read/write"), QStringLiteral("R/W"), 0, 5, false);
    AddPin(QStringLiteral("LCD enable/clk"), QStringLiteral("E"), 0, 5, false);
    SetDirection(1);
}

// Appends to the queue. MachEsJetzt executes one command per call.
void TLCDControlPort::Enqueue(uint8_t kind, uint8_t value, int wait) { Commands.push_back({kind, value, wait}); }

// E goes high, then low, with a wait of 1 after each.
void TLCDControlPort::PulseEnable()
{
    Enqueue(TOutputCommand::E, 1, 1);
    Enqueue(TOutputCommand::E, 0, 1);
}

// The data byte is set before the enable pulse, so it is on the bus when E strobes.
void TLCDControlPort::WriteByte(uint8_t byte, int wait)
{
    Enqueue(TOutputCommand::Data, byte, wait);
    PulseEnable();
}

// RS 0 marks a command byte, which is 0x80 ORed with the address: 0x40 gives 0xC0.
void TLCDControlPort::SetAddress(uint8_t address)
{
    Enqueue(TOutputCommand::RS, 0, 0);
    WriteByte(uint8_t(0x80 | address), 1);
}

// RS 1 marks data. Each byte goes with no wait of its own; only the enable pulse waits.
void TLCDControlPort::WriteText(const QString &text)
{
    Enqueue(TOutputCommand::RS, 1, 1);
    for (char c : Win1252::Encode(text))
        WriteByte(uint8_t(c), 0);
}

// The first byte waits 10 and every later byte waits 1.
void TLCDControlPort::Init()
{
    Enqueue(TOutputCommand::RW, 0, 0);
    Enqueue(TOutputCommand::RS, 0, 0);
    WriteByte(0x3C, 10);
    for (int i = 0; i < 4; ++i)
        WriteByte(0x3C, 1);
    for (uint8_t b : {0x08, 0x01, 0x06, 0x0C})
        WriteByte(b, 1);
}

void TLCDControlPort::SimStart()
{
    TDInPort::SimStart();
    // The queue is emptied and the Shadow lines cleared. A padded row is at least one character
    // long, so it never equals an empty line, and the first SendScreen sends every row.
    Commands.clear();
    Init();
    for (QString &line : Shadow.Lines)
        line.clear();
}

void TLCDControlPort::SendScreen(TLCDScreen &screen, const std::function<const TInsert::Source *(int)> &sources)
{
    screen.Render(sources);
    const int rows = LcdTypes::RowCount(DisplayType);
    const int columns = LcdTypes::ColumnCount(DisplayType);
    for (int r = 1; r <= rows; ++r) {
        // Each row is cut or padded to the column count: "Temp 21" on 16 columns gains 9 spaces.
        const QString t = screen.Lines[size_t(r - 1)].left(columns).leftJustified(columns, QLatin1Char(' '));
        if (t == Shadow.Lines[size_t(r - 1)])
            continue;
        // Type 2 splits each row: characters 0 to 7 go to address 0 and 8 to 15 go to 0x40.
        if (DisplayType == 2) { // 8+8: the second half lies at 0x40
            SetAddress(0);
            WriteText(t.left(8));
            SetAddress(0x40);
            WriteText(t.mid(8, 8));
        } else {
            SetAddress(uint8_t(LcdTypes::LineAddress(DisplayType, r)));
            WriteText(t);
        }
        // The Shadow is updated when a row is queued, not when it is sent.
        Shadow.Lines[size_t(r - 1)] = t;
    }
}

void TLCDControlPort::ApplyBacklight()
{
    // Bases under 256 mean no port is written. The backlight is on when bit 0x08 is cleared.
    if (BaseAddress < 256)
        return;
    const uint16_t control = uint16_t(BaseAddress + 2);
    const uint8_t c = DRV_Port::PortIn(control);
    DRV_Port::PortOut(control, Backlight ? uint8_t(c & ~0x08) : uint8_t(c | 0x08));
}

void TLCDControlPort::Execute(const TOutputCommand &command, bool negativeWait)
{
    // Without a port, only the pins show the bus. Each change reads the control register and
    // writes it back, so the other bits keep their values.
    const bool port = BaseAddress >= 256;
    const uint16_t control = uint16_t(BaseAddress + 2);
    auto setBit = [&](uint8_t bit, bool set) {
        if (!port)
            return;
        const uint8_t c = DRV_Port::PortIn(control);
        DRV_Port::PortOut(control, set ? uint8_t(c | bit) : uint8_t(c & ~bit));
    };
    switch (command.Kind) {
    case TOutputCommand::E:
        setBit(0x01, command.Value == 0); // the strobe line is inverted
        Pin(10).SetBool(command.Value != 0);
        break;
    case TOutputCommand::RS:
        setBit(0x04, command.Value != 0);
        Pin(8).SetBool(command.Value != 0);
        break;
    case TOutputCommand::RW:
        // Like E, the R/W bit is set when the value is 0.
        setBit(0x02, command.Value == 0);
        Pin(9).SetBool(command.Value != 0);
        break;
    case TOutputCommand::Data:
        for (int i = 0; i < 8; ++i)
            Pin(i).SetBool((command.Value >> i) & 1);
        if (port)
            DRV_Port::PortOut(BaseAddress, command.Value);
        break;
    }
    if (command.Wait != 0)
        Delay(negativeWait ? -command.Wait : command.Wait);
}

void TLCDControlPort::MachEsJetzt()
{
    // A busy port neither updates the backlight nor takes a command.
    if (Busy)
        return;
    ApplyBacklight();
    if (Commands.empty())
        return;
    const TOutputCommand command = Commands.front();
    Commands.pop_front();
    Execute(command, false);
}

// Pins SC0 to SC7 form the screen number.
TLCDSelectScreenPort::TLCDSelectScreenPort()
{
    Channels = TChannelKind::None;
    Name = QStringLiteral("Screen select");
    for (int i = 0; i < 8; ++i)
        AddPin(QStringLiteral("Screen select ") + QString::number(i), QStringLiteral("SC") + QString::number(i), 0, 5, false);
    SetDirection(0);
}

// Pins 0 to 7 are the channels and pin 8 is the backlight, which TLCD reads.
TLCDAnalogPort::TLCDAnalogPort()
{
    Channels = TChannelKind::None;
    Name = QStringLiteral("Analogue channels");
    for (int i = 0; i < 8; ++i)
        // Without text pins the channels carry values only.
        AddPin(QStringLiteral("Input ") + QString::number(i),
               (Release::Has(Feature::TextPins) ? QStringLiteral("$IN") : QStringLiteral("IN")) + QString::number(i), 0,
               5, false);
    AddPin(QStringLiteral("Backlight"), QStringLiteral("BL"), 0, 5, false);
    SetDirection(0);
}

// ---------------------------------------------------------------------------

TLCD::TLCD()
{
    Name = QStringLiteral("LCD");
    HelpNumber = 18835;
    BaseAddress = 0;
    // The order of AddPort fixes the indices that ControlPort, ScreenSelectPort and ChannelPort
    // use.
    AddPort(std::make_unique<TLCDControlPort>());
    AddPort(std::make_unique<TLCDSelectScreenPort>());
    AddPort(std::make_unique<TLCDAnalogPort>());
    Screens.resize(kScreens);
    // Every screen starts with one insert whose text is "[#" plus its index and "]".
    for (int i = 0; i < kScreens; ++i) {
        TInsert first;
        first.TextValue = QStringLiteral("[#") + QString::number(i) + QLatin1Char(']');
        Screens[size_t(i)].Inserts.push_back(first);
    }
    RebuildPinList();
}

QString TLCD::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("LCD-Display"), QStringLiteral("LCD display"), QStringLiteral("LCD"));
}

// Opens the four registers from BaseAddress to BaseAddress+3.
int TLCD::OpenPortAccess() { return PortAccessDriver().SetPortAccess(BaseAddress, uint16_t(BaseAddress + 3), true); }

// Returns the address of m_source, which the next call overwrites. Channels outside 0..kChannels-1
// give null.
const TInsert::Source *TLCD::ChannelSource(int channel)
{
    if (channel < 0 || channel >= TInsert::kChannels)
        return nullptr;
    const TPin &pin = ChannelPort().Pin(channel);
    m_source = {pin.Value, pin.Text};
    return &m_source;
}

void TLCD::MachEsJetzt()
{
    for (auto &port : Ports)
        if (port->Busy)
            return;
    ControlPort().Backlight = ChannelPort().Pin(8).IsHigh();
    for (auto &port : Ports)
        port->MachEsJetzt();
    if (ControlPort().QueueEmpty()) {
        // The low byte picks one of the 256 screens. A new screen is rendered only once the queue
        // is empty, so the commands for one screen finish before the next.
        const int screen = ScreenSelectPort().PinsToWord() & 0xFF;
        ControlPort().CurrentScreen = screen;
        ControlPort().SendScreen(Screens[size_t(screen)], [this](int c) { return ChannelSource(c); });
    }
}

void TLCD::SimStart()
{
    // The control port uses this interface's base address for its bus and backlight.
    ControlPort().BaseAddress = BaseAddress;
    TIOInterface::SimStart();
}

void TLCD::SimStop()
{
    TLCDControlPort &control = ControlPort();
    // Queues the init sequence and switches the backlight off at once.
    if (ClearOnStop) {
        control.Init();
        control.Backlight = false;
        control.ApplyBacklight();
    }
    // The stop runs no circuit steps: the rest of the queue goes out with
    // plain waits.
    control.Busy = false;
    // Each remaining command gets Delay(-5) and then its own wait negated.
    while (!control.Commands.empty()) {
        const TOutputCommand command = control.Commands.front();
        control.Commands.pop_front();
        control.Delay(-5);
        control.Execute(command, true);
    }
    TIOInterface::SimStop();
}

void TLCD::writeToStream(ValueWriter &writer)
{
    TIOInterface::writeToStream(writer);
    // Layout: base record, display type, then for each of the 256 screens an insert count and its
    // inserts, ClearOnStop and an integer 0. readFromStream reads in the same order.
    writer.WriteInteger(ControlPort().DisplayType);
    for (const TLCDScreen &screen : Screens) {
        writer.WriteInteger(int32_t(screen.Inserts.size()));
        for (const TInsert &insert : screen.Inserts)
            insert.Write(writer);
    }
    writer.WriteBoolean(ClearOnStop);
    writer.WriteInteger(0);
}

void TLCD::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    const int32_t type = reader.ReadInteger();
    // An unknown type falls back to the default, 11.
    ControlPort().DisplayType = type >= 0 && type < LcdTypes::kCount ? type : LcdTypes::kDefault;
    for (TLCDScreen &screen : Screens) {
        const int32_t count = reader.ReadInteger();
        // Every insert takes more than one byte: a count beyond the rest of
        // the record is a broken record.
        if (count < 0 || count > reader.Remaining())
            throw StreamError(QStringLiteral("Invalid insert count %1 in an LCD record").arg(count));
        screen.Inserts.assign(size_t(count), TInsert());
        for (TInsert &insert : screen.Inserts)
            insert.Read(reader);
    }
    ClearOnStop = reader.ReadBoolean();
    (void)reader.ReadInteger();
}

std::unique_ptr<THardwareDialog> TLCD::CreateKonfigDialog()
{
    auto dialog = std::make_unique<TLCDKonfigDialog>();
    dialog->Data.Screens = Screens; // the dialog edits copies
    return dialog;
}

void TLCD::getKonfigData()
{
    TIOInterface::getKonfigData();
    auto *dialog = dynamic_cast<TLCDKonfigDialog *>(KonfigDialog.get());
    if (!dialog)
        return;
    TLCDDialogData &d = dialog->Data;
    d.Ports = PinEditPorts();
    // Other bases show as three upper-case hex digits, e.g. 0x2F as "02F".
    switch (BaseAddress) {
    case 0: d.AddressChoice = TLCDDialogData::None, d.PortText = QStringLiteral("0"); break;
    case 0x278: d.AddressChoice = TLCDDialogData::LPT2, d.PortText = QStringLiteral("278"); break;
    case 0x378: d.AddressChoice = TLCDDialogData::LPT1, d.PortText = QStringLiteral("378"); break;
    default: d.AddressChoice = TLCDDialogData::Other, d.PortText = QStringLiteral("%1").arg(BaseAddress, 3, 16, QLatin1Char('0')).toUpper();
    }
    d.DisplayType = ControlPort().DisplayType;
    d.Screen = DialogScreen;
    d.ClearOnStop = ClearOnStop;
}

int TLCD::ShowKonfigDialog()
{
    if (auto *dialog = dynamic_cast<TLCDKonfigDialog *>(KonfigDialog.get()))
        dialog->Data.Caption = Name;
    return TIOInterface::ShowKonfigDialog();
}

void TLCD::ApplyKonfig()
{
    TIOInterface::ApplyKonfig();
    auto *dialog = dynamic_cast<TLCDKonfigDialog *>(KonfigDialog.get());
    if (!dialog)
        return;
    const TLCDDialogData &d = dialog->Data;
    // The base comes from the hex text, not from AddressChoice.
    BaseAddress = IoPorts::HexToWord(d.PortText);
    // Screens are taken only if the dialog has the same number of them.
    if (d.Screens.size() == Screens.size())
        Screens = d.Screens;
    ControlPort().DisplayType = d.DisplayType >= 0 && d.DisplayType < LcdTypes::kCount ? d.DisplayType : LcdTypes::kDefault;
    DialogScreen = std::clamp(d.Screen, 0, kScreens - 1);
    ClearOnStop = d.ClearOnStop;
    UpdatePorts();
}
