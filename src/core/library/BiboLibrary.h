#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

class TBauteil;
class TMakro;
class TPlatine;
class SheetStreamServices;

// The contents of the library panel: the entries of one library file laid
// out one under another in the panel's logical units, their hit tests and
// the one-object stream a pick hands to the sheet. Painting is the
// widget's; everything measured lives here so that it runs headless.
//
// The panel's mapping: 254 logical units are round(Zoom * 16) pixels.
class TBiboLibrary {
public:
    static constexpr double kZoom = 5.0;
    static constexpr int kWindowExtent = 254;
    static constexpr int kTopMargin = 20;       // above the first symbol
    static constexpr int kNameSpace = 75;       // below a symbol, for its name
    static constexpr int kGap = 45;             // between two entries
    static constexpr int kNamesOnlyHeight = 99; // an entry without its symbol
    static constexpr int kSquare = 45;          // help and information squares

    enum class HitPart { None, Entry, Help, Information };
    struct Hit {
        int entry = -1;
        HitPart part = HitPart::None;
    };

    TBiboLibrary();
    ~TBiboLibrary();
    TBiboLibrary(const TBiboLibrary &) = delete;
    TBiboLibrary &operator=(const TBiboLibrary &) = delete;

    // Reads a library file's bytes (header, count, then class name and
    // record of each entry) and lays the entries out. A file of at most one
    // byte gives no entries. Throws StreamError on a broken file, leaving no
    // entries.
    void Load(const QByteArray &bytes);
    // Loads a file; false, with the reason in the current language, when it
    // cannot be read (the panel is then empty).
    bool LoadFile(const QString &fileName, QString *error = nullptr);
    void Clear();

    QString FileName() const { return m_fileName; }
    int FileVersion() const { return m_fileVersion; }
    int Count() const { return int(m_entries.size()); }
    TBauteil *Entry(int i) const { return m_entries[size_t(i)].get(); }
    const std::vector<int> &EntryBottoms() const { return m_bottoms; }

    bool NamesOnly() const { return m_namesOnly; }
    void SetNamesOnly(bool flag);

    // Pixels to logical units and back, at the panel's zoom.
    static int ViewportExtent();
    static int ToLogical(int device);
    static int ToDevice(int logical);

    // Lays the entries out for a panel `logicalWidth` units wide; returns
    // the height all entries need.
    int Layout(int logicalWidth);
    int LogicalWidth() const { return m_logicalWidth; }
    int CursorY() const { return m_cursorY; }

    // What lies at logical point (x, y): the first entry whose bottom lies
    // below y; its help square (0, bottom - 45)..(45, bottom); for a
    // hardware entry its information square above it.
    Hit HitTest(int x, int y) const;

    // The library name of an entry with its first carriage return replaced
    // by a blank; a macro's name for a macro entry.
    QString EntryName(int i) const;
    // The library name as it is drawn (one or two lines).
    QString DrawnName(int i) const;
    bool IsMacro(int i) const;
    bool IsHardware(int i) const;
    bool HasInputsAndOutputs(int i) const;

    // The one-object stream of entry i: Integer 1, its class name, its
    // record written as if it lay at (0, 0), Boolean false (no panel
    // element). The entry keeps its place.
    QByteArray PickStream(int i) const;

    // --- The macros view ---------------------------------------------------
    // The macro file of each macro entry (empty for other entries).
    QString MacroFile(int i) const;
    // Reads every "*.mak" of `folder` through `import` (which appends the
    // macro to the sheet it is given, or returns null) into a library of
    // the macros without their inner parts, written in a private temporary
    // folder, and loads it: each entry named by its file (10 characters) and
    // knowing its file and pins. `progress` gets 0..100. The sheet the
    // macros are read onto uses `streams` when given (the front panel's, on
    // a hidden page of their own, so that macros with panel elements read
    // whole). Returns how many macros were read.
    using MacroImporter = std::function<TMakro *(const QString &fileName, TPlatine &sheet)>;
    int LoadMacroFolder(const QString &folder, const MacroImporter &import,
                        const std::function<void(int)> &progress = {}, SheetStreamServices *streams = nullptr);

private:
    void Read(const QByteArray &bytes);

    std::vector<std::unique_ptr<TBauteil>> m_entries;
    std::vector<int> m_bottoms;
    QStringList m_macroFiles;
    QString m_fileName;
    int m_fileVersion = 0;
    int m_logicalWidth = 0;
    int m_cursorY = 0;
    bool m_namesOnly = false;
};

// The main window's quick search: the library names of every group file
// and, beside each, the class to create for it.
class TBiboSearch {
public:
    struct Result {
        QString name;
        QString classEntry;
    };

    // Loads each group file of `libraryFolder` that exists (others are
    // skipped) and collects each component's name, each name once.
    void Build(const QString &libraryFolder);
    void Add(const QString &name, const QString &classEntry);

    const QStringList &Names() const { return m_names; }
    const QStringList &ClassEntries() const { return m_classes; }
    // The class entry of a name, empty when the name is not listed. A
    // hardware component's entry is "Hardware" followed by its device class.
    QString ClassEntryOf(const QString &name) const;
    // The device class of a hardware entry; empty for a component class.
    static QString DeviceClassOf(const QString &classEntry);
    // The class entry of a device class.
    static QString HardwareEntry(const QString &deviceClass);
    // The names containing every blank-separated word of `text`, without
    // regard to case, sorted; every name for an empty text.
    QStringList Search(const QString &text) const;

private:
    QStringList m_names;
    QStringList m_classes;
};
