// The names in a folder a save looks through for the copies that saves in
// place cut short left: an entry's name, and the file's name it is checked
// against. The first byte says how many of the rest are the file's name.
#include "FuzzTarget.h"
#include "core/files/CutShortSave.h"
#include <QByteArray>
#include <cstring>

void FuzzInit()
{
}

void FuzzRun(const uint8_t *data, size_t size)
{
    if (size == 0)
        return;
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const qsizetype split = qsizetype(data[0]) % (rest.size() + 1);
    // Names in a folder hold no NUL and no "/".
    QByteArray name = rest.left(split);
    QByteArray entry = rest.mid(split);
    name.replace('\0', '_').replace('/', '_');
    entry.replace('\0', '_').replace('/', '_');
    const bool copy = CutShortSave::MayBeCopy(entry.constData());
    // A copy of the file is a copy of some file, named after the file.
    if (CutShortSave::IsCopyOf(entry, name) && (!copy || !entry.startsWith('.' + name)))
        __builtin_trap();
    // A copy's name made from the file's name is taken for one, and for
    // no other file's.
    if (!name.isEmpty()) {
        const QByteArray made = CutShortSave::CopyName(name, "Ab12Cd");
        if (!CutShortSave::MayBeCopy(made.constData()) || !CutShortSave::IsCopyOf(made, name))
            __builtin_trap();
        if (entry != name && CutShortSave::IsCopyOf(made, entry))
            __builtin_trap();
    }
}
