// Memory files of RAM and ROM: hexadecimal pairs, one byte each. The first
// input byte picks the memory size (as the address pins allow), the rest is
// the file.
#include "FuzzTarget.h"
#include "components/logic/MemoryFile.h"
#include <QByteArray>
#include <vector>

void FuzzInit()
{
}

void FuzzRun(const uint8_t *data, size_t size)
{
    if (size == 0)
        return;
    std::vector<uint8_t> memory(size_t(1) << (data[0] % 17));
    const int read = MemoryFile::Scan(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)),
                                      memory.data(), int(memory.size()));
    if (read < 0 || size_t(read) > memory.size())
        __builtin_trap();
}
