#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TBauteil;
class TPlatine;

// The library as the parts list counts by it: the groups in the order of the
// group table, each with its entries in library order.
struct PartsListLibrary {
    // How an entry's components are split into lines: by their number of
    // inputs (gates, DA converters) or outputs (AD converters), or not.
    enum class Split { None, Inputs, Outputs };

    struct Entry {
        QString className;
        QString name;       // the library name on one line
        Split split = Split::None;
        bool hardware = false;
        // Set for hardware entries: the sample the objects are matched with.
        const TBauteil *sample = nullptr;
    };
    struct Group {
        QString caption;
        std::vector<Entry> entries;
    };
    std::vector<Group> groups;
};

// Counts the components of a sheet by library entry and writes one line per
// kind: group by group in library order (with headings when asked), gates
// and converters split by their pin counts, then the macros of the sheet,
// optionally broken down into their own parts, indented three blanks per
// level.
class PartsListBuilder {
public:
    struct Options {
        bool groupHeadings = false;   // "Gruppenüberschriften"
        bool breakDownMacros = false; // "Makros aufschlüsseln"
    };
    // Whether a sheet object is of a hardware entry's kind (the same class of
    // hardware interface); without it the class name alone decides.
    using HardwareMatch = std::function<bool(const TBauteil &entry, const TBauteil &object)>;

    static constexpr int kMacroIndent = 3;
    static constexpr int kMinSplitPins = 2;
    static constexpr int kMaxSplitPins = 16;

    PartsListBuilder(const PartsListLibrary &library, Options options);
    void SetHardwareMatch(HardwareMatch match) { m_hardwareMatch = std::move(match); }

    // The whole list: the title in the current language, an empty line, then
    // the lines of `sheet`.
    QStringList Build(const TPlatine &sheet) const;
    // The lines of one sheet at `indent`, appended to `lines`.
    void BuildPartsList(const TPlatine &sheet, int indent, QStringList &lines) const;

    static QString Title();

private:
    int CountOf(const TPlatine &sheet, const PartsListLibrary::Entry &entry, int pins = -1) const;

    const PartsListLibrary &m_library;
    Options m_options;
    HardwareMatch m_hardwareMatch;
};
