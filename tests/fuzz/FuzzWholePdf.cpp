// The check that a printed PDF file came out whole, before it replaces the
// file the user chose.
#include "FuzzTarget.h"
#include "core/files/WholePdf.h"
#include <QBuffer>
#include <QByteArray>

void FuzzInit()
{
}

void FuzzRun(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        __builtin_trap();
    // Either answer is fine; the check reads nothing beyond the file.
    static_cast<void>(WholePdf::IsWhole(buffer));
}
