/*
 * Holds string data for two components. $Buffer queues bytes from its input on falling edges of
 * the write pin and hands out N bytes from the front on falling edges of the read pin. $Hold
 * latches its input. Both keep their contents as byte arrays and save them in the state INI as
 * Win1252 text; on load they write their outputs at once, so a restored state shows immediately.
 */
#include "components/panel_io/strings/BT_StrBuffer.h"
#include "core/files/IniFile.h"
#include "core/stream/Win1252.h"

namespace {

// Gives the same label in all three languages.
#define SAME(x) {x, x, x}
const TStringDescription kBuffer{"TBTStrBuffer", SAME("$Buffer"), "$BUF", "BUFFER", "$ |W |R /CLR N", "$Buf $Data", false};
const TStringDescription kHold{"TBTStrHold", SAME("$Hold"), "$HLD", "HOLD", "$ /Hld", "$", false};
#undef SAME

// The input indices follow the pin labels "$ |W |R /CLR N".
enum { kIn = 0, kWrite = 1, kRead = 2, kClear = 3, kCount = 4 };
enum { kBufOut = 0, kDataOut = 1 };

} // namespace

TBTStrBuffer::TBTStrBuffer() : TStringComponent(kBuffer) {}

void TBTStrBuffer::SimStart()
{
    Buffer.clear();
    Data.clear();
    LastWrite = false;
    LastRead = false;
    WriteOutputText(kBufOut, QString());
    WriteOutputText(kDataOut, QString());
}

void TBTStrBuffer::Calculate()
{
    const bool write = ReadInputBit(kWrite);
    const bool read = ReadInputBit(kRead);
    const int count = ReadInputWord(kCount);
    // /CLR is active low: while it is LOW, every step clears the queue, the data and the edge
    // memory through SimStart.
    if (!ReadInputBit(kClear)) {
        SimStart();
        return;
    }
    // Write is handled before read, so bytes appended in a step can be read in the same step.
    if (write != LastWrite) {
        LastWrite = write;
        if (!write)
            Buffer += InputBytes(kIn);
    }
    if (read != LastRead) {
        LastRead = read;
        if (!read) {
            // Takes up to N bytes: with Buffer HELLO and N 2, Data becomes HE and Buffer LLO; an N
            // beyond the length takes everything.
            Data = Buffer.left(count);
            Buffer.remove(0, Data.size());
            WriteBytes(kDataOut, Data);
        }
    }
    // The data output changes only on a read; the queue output is written at every step.
    WriteBytes(kBufOut, Buffer);
}

void TBTStrBuffer::SaveState(IniFile &ini, const QString &levelName)
{
    const QString section = StateSection(levelName);
    ini.WriteString(section, QStringLiteral("Buffer"), Win1252::Decode(Buffer));
    ini.WriteString(section, QStringLiteral("Data"), Win1252::Decode(Data));
}

bool TBTStrBuffer::LoadState(IniFile &ini, const QString &levelName, bool)
{
    const QString section = StateSection(levelName);
    // Encoding the Win1252 text back restores the saved bytes.
    Buffer = Win1252::Encode(ini.ReadString(section, QStringLiteral("Buffer"), QString()));
    Data = Win1252::Encode(ini.ReadString(section, QStringLiteral("Data"), QString()));
    WriteBytes(kBufOut, Buffer);
    WriteBytes(kDataOut, Data);
    return true;
}

TBTStrHold::TBTStrHold() : TStringComponent(kHold) {}

void TBTStrHold::SimStart()
{
    Held.clear();
    WriteOutputText(0, QString());
}

void TBTStrHold::Calculate()
{
    // While input 1 is HIGH the held bytes follow input 0; while it is LOW they stay.
    if (ReadInputBit(1))
        Held = InputBytes(0);
    WriteBytes(0, Held);
}

void TBTStrHold::SaveState(IniFile &ini, const QString &levelName)
{
    ini.WriteString(StateSection(levelName), QStringLiteral("Hold"), Win1252::Decode(Held));
}

bool TBTStrHold::LoadState(IniFile &ini, const QString &levelName, bool)
{
    Held = Win1252::Encode(ini.ReadString(StateSection(levelName), QStringLiteral("Hold"), QString()));
    WriteBytes(0, Held);
    return true;
}
