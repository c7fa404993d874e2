#pragma once
#include <typeinfo>
#include <vector>

class TPlatine;
class TIOBauteil;

// Settles the components that one read (a file, a macro, a library entry, a
// paste) or one bulk deletion adds to or takes from a sheet, in time
// proportional to the sheet's size.
//
// While the batch lasts nothing is redrawn, and each added component gets
// its number, level name and DDE items on its own, as if the sheet had been
// settled right after it arrived. When the batch ends (also through an
// error: what was read stays, settled), the classes it touched are numbered
// once more, the level names renewed and the DDE servers registered again,
// each in one walk, and the sheet is repainted once. The result is that of
// settling the whole sheet after every single component.
class SheetBatch {
public:
    explicit SheetBatch(TPlatine &sheet);
    ~SheetBatch();
    SheetBatch(const SheetBatch &) = delete;
    SheetBatch &operator=(const SheetBatch &) = delete;

    // `component` has just been appended to the sheet (stubs included).
    void Added(TIOBauteil &component);
    // A component of class `cls` has left the sheet.
    void Removed(const std::type_info &cls);
    // A macro pin component arrived: the owning macro's pins follow its
    // inner sheet once, at the end.
    void MacroPinAdded() { m_macroPinAdded = true; }

private:
    void Touch(const std::type_info &cls);
    int CountOf(const std::type_info &cls);

    TPlatine &m_sheet;
    const bool m_wasSuppressed;
    bool m_changed = false;
    bool m_macroPinAdded = false;
    bool m_counted = false;
    // Touched classes, and how many components of each stand on the sheet.
    std::vector<const std::type_info *> m_classes;
    std::vector<std::pair<const std::type_info *, int>> m_counts;
};
