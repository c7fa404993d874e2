#pragma once

// Flushing what a save wrote to the disk. A kind of file or a file system
// that keeps no syncs (a pipe, a read-only mount, some network and virtual
// file systems) answers so; that is no failure.
namespace DiskSync {

// Flushes the contents of the file open at `fd`: 0, or the error number
// of a failure.
int File(int fd);

// Flushes the entries of the folder open at `folder` (opened for its path
// is enough), so that a name just given in it outlives a power cut: 0, or
// the error number of a failure. A folder this user may write but not read
// cannot be opened to be synced on its own: then the whole file system it
// lies on is flushed, through `onTheSameDisk`, a file or folder the caller
// holds open on that file system (syncfs), and its failure is the answer;
// without one (-1), or with one on another file system, the folder's own
// error is.
int Folder(int folder, int onTheSameDisk = -1);

} // namespace DiskSync
