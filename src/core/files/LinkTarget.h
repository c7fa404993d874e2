#pragma once
#include <QByteArray>

// The file the kernel opens for a path, found by the kernel itself: the
// path is opened (every link on the way followed as an open follows it,
// with the kernel's own rules, among them the one for links in sticky
// shared folders) and the descriptor's real path is read back. Where a link
// leads to a file not there yet, the link's folder is resolved the same way
// and its text read, one link at a time, so that ".." in a link below a
// linked folder means what it means to the kernel.
namespace LinkTarget {

// The absolute path, with no link in it, of the file an open of `path`
// reaches (or would make); empty with the system's error number in
// `error` where the kernel refuses the way there, and with
// FileErrors::kNotPlainFile where what it reaches has no path (a pipe or a
// socket a descriptor holds: /dev/stdout as a pipe), and with
// FileErrors::kDeletedFile where it reaches a file that was deleted while
// still held open (/proc/self/fd/N).
QByteArray Resolve(const QByteArray &path, int *error);

// The folder part and the name part of `path` ("." for a name alone).
QByteArray FolderOf(const QByteArray &path);
QByteArray NameOf(const QByteArray &path);

} // namespace LinkTarget
