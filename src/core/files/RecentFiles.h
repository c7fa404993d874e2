#pragma once
#include <QString>
#include <QStringList>
#include <array>

class IniFile;

// The four most recently saved or opened project files of the File menu,
// most recent first, kept in the options file (section "History", keys
// "D1".."D4"). Only the editor keeps the list; a stand-alone program neither
// adds to it nor writes it.
class TRecentFiles {
public:
    static constexpr int kCount = 4;

    // `options` may be null (nothing is read or written); it is not owned.
    explicit TRecentFiles(IniFile *options, bool editorMode);

    // D1..D4 from the options file, empty when missing.
    void ReadRecentFiles();
    // Writes D1..D4 to the options file (editor mode only).
    void ShowRecentFiles();
    // A project file (extension ".prj" in any case) that is not yet in the
    // list, compared without regard to case, moves in at the top; the
    // others move down and the fourth drops out. A name already in the list
    // keeps its place. Returns true when the list changed.
    bool AddRecentFile(const QString &fileName);

    const std::array<QString, kCount> &Names() const { return m_names; }
    // The menu captions: "&1 " .. "&4 " and the name as it is on the disk
    // (case matters there; a "&" in it is shown as one).
    QStringList Captions() const;
    // An entry is shown when its name is longer than one character.
    bool IsEntryVisible(int index) const;

private:
    IniFile *m_options;
    bool m_editorMode;
    std::array<QString, kCount> m_names;
};
