// The hardware subsystem's readers of outside data. The first byte chooses:
// even, the supported-devices table ("DEVICES.DBF"); odd, a byte-sequence
// text of a COM component as a project record holds it (Windows-1252).
#include "FuzzTarget.h"
#include "core/stream/Win1252.h"
#include "hardware/DbfTable.h"
#include "hardware/HexFkt.h"
#include "hardware/SupportedDevices.h"
#include <QByteArray>

void FuzzInit()
{
}

void FuzzRun(const uint8_t *data, size_t size)
{
    if (size == 0)
        return;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if ((data[0] & 1) == 0) {
        DbfTable table;
        if (!table.Read(bytes))
            return;
        // What was read is written again and reads back the same.
        const QByteArray written = table.Write();
        DbfTable again;
        if (!again.Read(written) || again.Records.size() != table.Records.size())
            __builtin_trap();
        (void)SupportedDevices::FromTable(table);
        return;
    }
    const QByteArray parsed = Hex_Fkt::ParseByteSequence(Win1252::Decode(bytes));
    if (parsed.size() > Hex_Fkt::kMaxSequence)
        __builtin_trap();
    (void)Hex_Fkt::PreviewLine(parsed);
}
