#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// An INI file with Windows profile semantics: sections and keys are found
// without regard to case, kept in the order they were added, values are
// taken as they stand (no escaping), Booleans are "1"/"0". Text is
// Windows-1252. Changes stay in memory until UpdateFile (or destruction,
// when AutoSave is on) writes the whole file through a temporary file.
//
// Reading follows the Windows profile reader: blanks around section names,
// keys and values are dropped, a value enclosed in a matching pair of
// quotes is returned without them, the first of duplicate keys counts.
// Lines starting with ";" are comments: they are kept when the file is
// written again but never match a key. A missing file reads as empty; the
// path is found without regard to case (see WinPath::Resolve). Lines end in
// CR LF when written; LF alone is accepted when read.
class IniFile {
public:
    explicit IniFile(const QString &path, bool autoSave = true);
    ~IniFile();
    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;

    QString FileName() const { return m_path; }

    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    // Decimal integer (also "$hex" and "0x" hex, as Windows' profile reader
    // accepts); def when missing or not a number.
    int ReadInteger(const QString &section, const QString &key, int def) const;
    // "0" is false, any other integer true; def when missing or not a number.
    bool ReadBool(const QString &section, const QString &key, bool def) const;
    // Accepts "," or "." as decimal separator; def when missing or invalid.
    double ReadFloat(const QString &section, const QString &key, double def) const;

    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);
    void WriteFloat(const QString &section, const QString &key, double value);

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString &section) const; // key names
    void EraseSection(const QString &section);
    void DeleteKey(const QString &section, const QString &key);

    // Writes the file now (temporary file, then rename). False on failure;
    // the old file then stays as it was. Where `note` is given it takes
    // what the save still has to tell (SaveFile::Result::note), which the
    // caller then shows; else that is told through SaveNotes.
    bool UpdateFile(QString *note = nullptr);
    bool Modified() const { return m_modified; }
    // Why the last load or save failed, in the current language; empty when
    // it did not. A file that exists but cannot be read is never written
    // over, so its contents are not lost. What is no plain file (a named
    // pipe, a device, a socket) is neither opened nor replaced: it reads as
    // empty, and a save says why it is not written (FileErrors::NotPlainFile),
    // as every writer does; so does a path the system refuses to follow.
    // Nothing there, a link leading nowhere too, reads as empty.
    QString LastError() const { return m_error; }
    // Why the file could not be read when it was loaded, in the current
    // language ("The file "…" cannot be read (reason)."); empty where it was
    // read. Unlike LastError, nothing there (a link that leads nowhere too)
    // has its reason here: a reader of a file the user chose says why it
    // found nothing.
    QString ReadProblem() const;

private:
    struct Entry {
        QString key;   // empty for a comment or other kept line
        QString value; // the line itself for a comment
        bool IsComment() const { return key.isEmpty(); }
    };
    struct Section {
        QString name;
        std::vector<Entry> entries;
    };
    void Load();
    void Parse(const QString &text);
    QByteArray Serialize() const;
    const Section *FindSection(const QString &name) const;
    Section *FindSection(const QString &name);
    Section &EnsureSection(const QString &name);
    const Entry *FindEntry(const QString &section, const QString &key) const;

    QString m_path;
    bool m_autoSave;
    bool m_modified = false;
    bool m_unreadable = false;
    int m_readError = 0; // the error number of the load (PlainFile::Reading)
    QString m_error;
    std::vector<Section> m_sections;
};
