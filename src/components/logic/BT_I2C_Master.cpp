/*
 * Drives an I2C bus from a stored step program. A falling edge on NOW expands the program into a
 * deque of one-byte bit actions. Each later Calculate then runs and removes the head action: every
 * step with the internal clock, or on each CLK level change without it. A transfer that queues
 * actions sets a bus-busy flag on the root sheet, and the flag clears when the queue empties, so
 * other masters ignore their triggers in between. Sampled SDA bits build bytes, and RD shows them
 * once the queue is empty.
 */
#include "components/logic/BT_I2C_Master.h"
#include "core/program/Clock.h"
#include "core/text/Numbers.h"
#include "core/sheet/Platine.h"
#include "core/text/Sprachen.h"
#include "core/stream/ValueStream.h"
#include "core/stream/Win1252.h"
#include <QVariant>
#include <cmath>

namespace {

// The dynamic property of the root sheet that holds the design's bus-busy
// flag. Every master clears it in its start hook, so each preparation of
// a design begins with a free bus, and two designs never share it.
constexpr const char *kBusBusyProperty = "I2CBusBusy";

// Returns the root sheet, or the sheet itself when it has no root. It returns null for a component
// that lies on no sheet, and BusBusy and SetBusBusy then use m_ownBusBusy instead.
TPlatine *RootOf(const TBauteil &component)
{
    TPlatine *sheet = component.Sheet;
    if (!sheet)
        return nullptr;
    return sheet->RootSheet ? sheet->RootSheet : sheet;
}

} // namespace

TBT_I2C_Master::TBT_I2C_Master() : TBTWordLogic(6, 5)
{
    NameInputPins();
    NameOutputPins();
    FrontClassName.clear();
    SetPraefix(QStringLiteral("I2CM"));
    HasProperties = true;
    HelpId = TI2CProgram::kHelpId;
}

QString TBT_I2C_Master::BiboName() const
{
    return QStringLiteral("I²C Master");
}

void TBT_I2C_Master::NameInputPins()
{
    NamePins(Inputs, {QStringLiteral("SDA"), QStringLiteral("SCL"), QStringLiteral("ADR"), QStringLiteral("$WR"),
                      QStringLiteral("CLK"), QStringLiteral("|NOW")});
}

void TBT_I2C_Master::NameOutputPins()
{
    NamePins(Outputs, {QStringLiteral("ERR"), QStringLiteral("BSY"), QStringLiteral("$RD"), QStringLiteral("/SCL"),
                       QStringLiteral("/SDA")});
}

void TBT_I2C_Master::DrawSymbol(QPainter &canvas)
{
    DrawBodyText(canvas, QStringLiteral("I²C Master"), SymbolColor);
}

void TBT_I2C_Master::SaveToStream(ValueWriter &writer) const
{
    TBTWordLogic::SaveToStream(writer);
    writer.WriteBoolean(m_program.InternalClock);
    // The field order must match LoadFromStream: clock flag, loop count, command count, then one
    // integer per command.
    writer.WriteInteger(m_program.Loops);
    writer.WriteInteger(int32_t(m_program.Commands.size()));
    for (const int32_t command : m_program.Commands)
        writer.WriteInteger(command);
}

void TBT_I2C_Master::LoadFromStream(ValueReader &reader, int version)
{
    TBTWordLogic::LoadFromStream(reader, version);
    TI2CProgram program;
    program.InternalClock = reader.ReadBoolean();
    program.Loops = reader.ReadInteger();
    const int32_t count = reader.ReadInteger();
    // Each code takes at least two bytes; a count the record cannot hold is
    // refused before anything is reserved for it.
    if (count < 0 || count > reader.Remaining() / 2)
        throw StreamError(Sprachen::Pick(QStringLiteral("I²C-Master: ungültige Befehlsanzahl %1"),
                                         QStringLiteral("I²C master: invalid command count %1"),
                                         QStringLiteral("Maître I²C : nombre de commandes invalide %1"))
                              .arg(count));
    program.Commands.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        program.Commands.push_back(reader.ReadInteger());
    // The whole layout is consumed; now the values are brought into what
    // the dialog can make.
    program.Repair();
    // The program is assigned only after the record is fully read and repaired, so a read error
    // thrown above leaves the current program untouched.
    m_program = std::move(program);
}

void TBT_I2C_Master::SetProgram(const TI2CProgram &program)
{
    m_program = program;
    m_program.Repair();
}

int TBT_I2C_Master::EditProperties()
{
    auto dialog = I2CProgramDialog::Create();
    if (!dialog)
        return I2CProgramDialog::mrCancel;
    // The dialog edits a copy; only OK replaces the program, which is then repaired like a loaded
    // one.
    TI2CProgram edited = m_program;
    const int result = dialog->ShowModal(edited);
    if (result == I2CProgramDialog::mrOK)
        SetProgram(edited);
    return result;
}

bool TBT_I2C_Master::BusBusy() const
{
    // An unset property converts to false, so a root sheet that no master has touched reads as a
    // free bus.
    if (const TPlatine *root = RootOf(*this))
        return root->property(kBusBusyProperty).toBool();
    return m_ownBusBusy;
}

void TBT_I2C_Master::SetBusBusy(bool busy)
{
    if (TPlatine *root = RootOf(*this))
        root->setProperty(kBusBusyProperty, busy);
    else
        m_ownBusBusy = busy;
}

void TBT_I2C_Master::SimStart()
{
    m_previousClk = false;
    m_previousNow = false;
    // The first two executed actions release both lines; when they are removed, the empty queue
    // clears the bus flag once more.
    m_queue.clear();
    m_queue.push_back(ReleaseScl);
    m_queue.push_back(ReleaseSda);
    WriteOutputBit(kErr, false);
    WriteOutputBit(kBsy, false);
    m_ackStart.reset();
    SetBusBusy(false);
    m_loopCounter = 0;
}

void TBT_I2C_Master::Calculate()
{
    const bool now = ReadInputBit(kNow);
    if (now != m_previousNow) {
        m_previousNow = now;
        // An edge that comes while the bus is busy is lost.
        if (!now && !BusBusy())
            StartTransfer();
    }

    const bool clk = ReadInputBit(kClk);
    // Without the internal clock, only a CLK level change runs an action, so one full CLK period
    // runs two actions.
    if (clk == m_previousClk && !m_program.InternalClock)
        return;
    m_previousClk = clk;

    if (m_queue.empty()) {
        WriteOutputText(kRd, Win1252::Decode(m_received));
        WriteOutputBit(kBsy, false);
        // Another master holds the bus: keep off its lines.
        if (BusBusy()) {
            WriteOutputBit(kSclOut, false);
            WriteOutputBit(kSdaOut, false);
        }
        return;
    }
    WriteOutputBit(kBsy, true);
    ExecuteHead();
}

void TBT_I2C_Master::StartTransfer()
{
    SetBusBusy(true);
    Extended address = ReadInputValue(kAdr);
    // NaN fails the first test and becomes 0. Example: ADR 80 gives the write byte 160, and
    // SendReadAddress sends 161.
    if (!(address >= 0))
        address = 0;
    else if (address > 127)
        address = 127;
    const uint8_t addressByte = uint8_t(Num::Round(address) * 2);

    m_received.clear();
    m_sendText = Win1252::Encode(ReadInputText(kWr));
    m_sendPosition = 1;

    const size_t queued = m_queue.size();
    ExpandProgram(addressByte);
    // A program that expands into nothing starts no transfer, so the other
    // masters stay free.
    if (m_queue.size() == queued)
        SetBusBusy(false);
}

void TBT_I2C_Master::QueueByte(uint8_t byte)
{
    // Bits go most significant first, three actions per bit: a 1 releases SDA and a 0 pulls it,
    // then SCL is released and pulled again, 24 actions per byte.
    for (int bit = 7; bit >= 0; --bit) {
        m_queue.push_back((byte >> bit) & 1 ? ReleaseSda : PullSda);
        m_queue.push_back(ReleaseScl);
        m_queue.push_back(PullScl);
    }
}

void TBT_I2C_Master::ExpandProgram(uint8_t addressByte)
{
    const std::vector<int32_t> &commands = m_program.Commands;
    const int loopStart = m_program.IndexOf(TI2CProgram::LoopStart);
    size_t i = 0;
    size_t walked = 0;
    // The limits are checked before each command, so the last command walked may carry the queue a
    // few actions past kMaxExpansion.
    while (i < commands.size() && m_queue.size() < kMaxExpansion && walked++ < kMaxExpansion) {
        switch (commands[i]) {
        case TI2CProgram::Start:
            m_queue.insert(m_queue.end(), {PullSda, PullScl});
            break;
        case TI2CProgram::SendReadAddress:
            QueueByte(uint8_t(addressByte + 1));
            break;
        case TI2CProgram::SendWriteAddress:
            QueueByte(addressByte);
            break;
        case TI2CProgram::SendDataByte:
            if (!m_sendText.isEmpty()) {
                // m_sendPosition counts from 1; an empty WR text makes this command queue nothing.
                QueueByte(uint8_t(m_sendText.at(m_sendPosition - 1)));
                // Surplus commands repeat the last character.
                if (m_sendPosition < m_sendText.size())
                    ++m_sendPosition;
            }
            break;
        case TI2CProgram::ReceiveDataByte:
            // SDA is released so the slave can drive it. Then, for each bit, SCL is released, SDA
            // is sampled and SCL is pulled, most significant bit first.
            m_queue.push_back(ReleaseSda);
            for (int bit = 7; bit >= 0; --bit)
                m_queue.insert(m_queue.end(), {ReleaseScl, uint8_t(SampleBit0 + bit), PullScl});
            break;
        case TI2CProgram::Stop:
            m_queue.insert(m_queue.end(), {ReleaseScl, ReleaseSda});
            break;
        case TI2CProgram::Acknowledge:
            m_queue.insert(m_queue.end(), {PullSda, ReleaseScl, PullScl});
            break;
        case TI2CProgram::WaitAcknowledge:
            m_queue.insert(m_queue.end(), {ReleaseSda, ReleaseScl, WaitAck, PullScl});
            break;
        case TI2CProgram::NoAcknowledge:
            m_queue.insert(m_queue.end(), {ReleaseSda, ReleaseScl, PullScl});
            break;
        case TI2CProgram::LoopStart:
            // Example with Loops 3: this sets the counter to 3. The first two loop ends count down
            // to 2 and 1 and jump back, and the third reaches 0 and goes on, so the body runs
            // three times; Loops 0 or 1 runs it once. Jumps land after the loop start, so the
            // counter is not set again.
            m_loopCounter = m_program.Loops;
            break;
        case TI2CProgram::LoopEnd:
            if (m_loopCounter > 0) {
                --m_loopCounter;
                // The program holds one loop start at most, so every jump
                // back uses up one pass and the walk ends.
                if (m_loopCounter > 0 && loopStart >= 0) {
                    i = size_t(loopStart) + 1;
                    continue;
                }
            }
            break;
        default:
            break;
        }
        ++i;
    }
}

void TBT_I2C_Master::RemoveHead()
{
    m_queue.pop_front();
    if (m_queue.empty())
        SetBusBusy(false);
}

void TBT_I2C_Master::ExecuteHead()
{
    const uint8_t action = m_queue.front();
    switch (action) {
    case PullScl:
        WriteOutputBit(kSclOut, true);
        break;
    case ReleaseScl:
        WriteOutputBit(kSclOut, false);
        break;
    case PullSda:
        WriteOutputBit(kSdaOut, true);
        break;
    case ReleaseSda:
        WriteOutputBit(kSdaOut, false);
        break;
    // SDA HIGH means no acknowledge yet. The action then stays at the head and repeats on each
    // executed step until SDA goes LOW or more than kAckTimeoutMs of ticks have passed; a timeout
    // sets ERR and lets the transfer go on. Example: a start of 4294967000 and a current count of
    // 200 give 496, so it still waits.
    case WaitAck: {
        if (ReadInputBit(kSda)) {
            const uint32_t ticks = Clock::Current().TickCount();
            if (!m_ackStart)
                m_ackStart = ticks;
            // Unsigned difference: the tick count may wrap during the wait.
            if (uint32_t(ticks - *m_ackStart) <= kAckTimeoutMs)
                return;
            WriteOutputBit(kErr, true);
        } else {
            WriteOutputBit(kErr, false);
        }
        m_ackStart.reset();
        break;
    }
    default: {
        // Only the SampleBit0 + n codes reach here, with n from 7 down to 0. Each one sets or
        // clears bit n, so no reset is needed between bytes, and bit 0 appends the finished byte.
        // SDA read as 1,0,1,0,0,0,0,1 appends 161.
        const int bit = action - SampleBit0;
        if (ReadInputBit(kSda))
            m_receivedByte = uint8_t(m_receivedByte | (1u << bit));
        else
            m_receivedByte = uint8_t(m_receivedByte & ~(1u << bit));
        if (bit == 0)
            m_received.append(char(m_receivedByte));
        break;
    }
    }
    // Removing the last action also frees the bus.
    RemoveHead();
}
