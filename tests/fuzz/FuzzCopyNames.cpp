// The names in a folder a save looks through for the copies that saves in
// place cut short left: an entry's name, and the file's name it is checked
// against, in a folder whose names have a limit. The first byte says how
// many of the rest are the file's name, the second the folder's limit.
#include "FuzzTarget.h"
#include "core/files/CutShortSave.h"
#include <QByteArray>
#include <cstring>

void FuzzInit()
{
}

void FuzzRun(const uint8_t *data, size_t size)
{
    if (size < 2)
        return;
    const QByteArray rest(reinterpret_cast<const char *>(data) + 2, qsizetype(size - 2));
    const qsizetype split = qsizetype(data[0]) % (rest.size() + 1);
    // From the shortest a copy's short name fits to the commonest limit.
    const long longest = 32 + long(data[1]) % (255 - 32 + 1);
    // Names in a folder hold no NUL and no "/".
    QByteArray name = rest.left(split);
    QByteArray entry = rest.mid(split);
    name.replace('\0', '_').replace('/', '_');
    entry.replace('\0', '_').replace('/', '_');
    // A copy of the file is a copy of some file.
    if (CutShortSave::IsCopyOf(entry, name, longest) && !CutShortSave::MayBeCopy(entry.constData()))
        __builtin_trap();
    // A copy's name made from the file's name fits the folder, is taken
    // for one, and for no other file's.
    if (!name.isEmpty()) {
        const QByteArray made = CutShortSave::CopyName(name, "Ab12Cd", longest);
        if (made.size() > longest || !made.startsWith('.'))
            __builtin_trap();
        if (!CutShortSave::MayBeCopy(made.constData()) || !CutShortSave::IsCopyOf(made, name, longest))
            __builtin_trap();
        if (!entry.isEmpty() && entry != name && CutShortSave::IsCopyOf(made, entry, longest))
            __builtin_trap();
    }
}
