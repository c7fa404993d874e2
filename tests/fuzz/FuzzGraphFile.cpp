// The graph file of the y(t) recorder (".GRF").
#include "FuzzTarget.h"
#include "recorders/GraphFile.h"
#include <QByteArray>

void FuzzInit()
{
}

void FuzzRun(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const auto read = GraphFile::Parse(bytes, &error);
    if (!read) {
        if (error.isEmpty())
            __builtin_trap();
        return;
    }
    // What was read writes a file that reads back and writes the same bytes.
    const QByteArray written = GraphFile::Compose(*read);
    const auto again = GraphFile::Parse(written, &error);
    if (!again || GraphFile::Compose(*again) != written)
        __builtin_trap();
}
