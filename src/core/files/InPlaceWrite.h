#pragma once
#include "core/files/ReplacedFile.h"
#include <QByteArray>
#include <QString>

// Writes new contents into the old file itself, for a save whose new file
// could not be given the old one's owner and group (a user who may write
// another user's file, an owner no longer in the file's group): the file
// keeps its owner, group, mode, ACL, attributes and hard links. First a
// copy of the old contents goes beside it: unnamed until it is whole and on
// the disk, with the old file's group, ACL and rights as far as the saver
// may give them (never more: ReplacedFile::GiveTo; where its final rights
// cannot be set, nothing is written), then under a hidden
// name (CutShortSave::CopyName), and the folder is synced so that the name
// outlives a power cut (where that fails, nothing is written). Then the new
// contents are written over the old ones and synced; then the copy goes. A
// write that fails puts the old contents back from the copy. A save killed
// while it writes leaves the copy beside the file, whose contents may then
// be cut short; later saves and opens of the file tell where the copy lies
// (CutShortSave).
namespace InPlaceWrite {

struct Outcome {
    // False: the old file is as it was, no copy of its contents could be
    // made (or it may not be written in place), for `reason`.
    bool begun = false;
    QString reason; // empty when the new contents are in
};

// Writes the contents of the file open at `contents` (read from its start)
// into `old`, which lies at `name` in the folder open at `folder`.
Outcome Write(const ReplacedFile &old, int folder, const QByteArray &name, int contents);

} // namespace InPlaceWrite
