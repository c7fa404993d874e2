#pragma once
#include "core/files/FileHandle.h"
#include <QString>
#include <memory>

class QTemporaryDir;

// A file for bytes on their way (a print before it goes into the file the
// user chose), in the system's temporary folder and for this user alone.
// It has no name where the file system allows that, so a process killed on
// the way leaves nothing of it; elsewhere it lies in a private folder that
// goes with the object. Path() reaches it either way, for as long as the
// object lives.
class ScratchFile {
public:
    ScratchFile();
    ~ScratchFile();
    ScratchFile(const ScratchFile &) = delete;
    ScratchFile &operator=(const ScratchFile &) = delete;

    // False where no file could be made; Problem() then says why.
    bool Valid() const { return !m_path.isEmpty(); }
    QString Problem() const { return m_problem; }
    QString Path() const { return m_path; }

    // Why the file takes no more bytes (a full disk, a file size limit),
    // in the current language: the system's reason a one-byte write at its
    // end fails. Empty when it takes them (the byte is taken away again).
    QString WhyItTakesNoMore() const;

private:
    FileHandle m_unnamed;
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_path;
    QString m_problem;
};
