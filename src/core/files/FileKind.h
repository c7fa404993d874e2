#pragma once
#include <QByteArray>
#include <sys/types.h>

// The two questions every reader and writer of a file asks, answered in one
// place: whether what lies at a path is a plain file, and how to reach the
// very file a descriptor holds again.
namespace FileKind {

// Why what has the mode `mode` (st_mode) is no file to read or to replace:
// 0 for a plain file, EISDIR for a folder, ELOOP for a symbolic link (seen
// where a link was not followed), FileErrors::kNotPlainFile for anything
// else (a named pipe, a device, a socket).
int Refusal(mode_t mode);
inline bool IsPlain(mode_t mode)
{
    return Refusal(mode) == 0;
}

// The entry of the system's descriptor folder that leads to what the
// descriptor `fd` holds (/proc/self/fd/N), whatever took its name since;
// empty where the system has no such folder (/proc not mounted), where the
// caller falls back on the path.
QByteArray DescriptorEntry(int fd);
// Whether the system has that folder.
bool HasDescriptorFolder();

} // namespace FileKind
