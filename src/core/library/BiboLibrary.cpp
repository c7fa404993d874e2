/*
 * Holds one library as a column of component instances read from library bytes. It lays the
 * entries out top to bottom and tells which entry, and which corner square of it, a point hits.
 * Load and LoadFile clear the list, read the header and the entries, then call Layout with the
 * last width, so HitTest always works on the bottoms of the current entries; after a read error
 * the list stays empty. LoadMacroFolder builds such a library from a folder of macro files by
 * writing them through a temporary library file and reading it back. TBiboSearch loads every group
 * file into a throwaway TBiboLibrary to collect entry names for a word search.
 */
#include "core/program/Release.h"
#include "core/library/BiboLibrary.h"
#include "core/library/BiboGroups.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Iobt.h"
#include "core/program/MainState.h"
#include "core/model/Makro.h"
#include "core/sheet/Platine.h"
#include "core/project/ProjectFile.h"
#include "core/stream/ProjectHeader.h"
#include "core/sheet/SheetStream.h"
#include "core/text/Sprachen.h"
#include "core/stream/ValueStream.h"
#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace {

// The position an entry is laid out by.
QPoint Origin(const TBauteil &o)
{
    // Layout and PickStream move each entry relative to this point.
    return {o.X, o.Y};
}

// Entries of this class are hardware hosts. Search entries for them are this prefix followed by
// the device class.
const QString kHardwareClass = QStringLiteral("TBTHardware");
const QString kHardwareEntry = QStringLiteral("Hardware");

} // namespace

TBiboLibrary::TBiboLibrary() = default;
TBiboLibrary::~TBiboLibrary() = default;

int TBiboLibrary::ViewportExtent()
{
    // The viewport side of the mapping: kZoom times 16, rounded to the nearest integer.
    return int(std::lround(kZoom * 16));
}

int TBiboLibrary::ToLogical(int device)
{
    // Rounded to nearest, as the system's conversion between mappings does.
    const int r = ViewportExtent();
    const long long n = (long long)device * kWindowExtent;
    // Rounds half away from zero on both signs. Example with r = 16: n = 56 gives (56 + 8) / 16 =
    // 4, where truncation would give 3, and n = -56 gives -4 through the mirrored branch.
    return int(n >= 0 ? (n + r / 2) / r : -((-n + r / 2) / r));
}

int TBiboLibrary::ToDevice(int logical)
{
    const int r = ViewportExtent();
    const long long n = (long long)logical * r;
    // The reverse mapping: multiplies by the viewport extent, divides by kWindowExtent and rounds
    // the same way.
    return int(n >= 0 ? (n + kWindowExtent / 2) / kWindowExtent : -((-n + kWindowExtent / 2) / kWindowExtent));
}

void TBiboLibrary::Clear()
{
    m_entries.clear();
    m_bottoms.clear();
    m_macroFiles.clear();
    // Puts the cursor where Layout starts: 0 in names-only mode, kTopMargin otherwise.
    m_cursorY = m_namesOnly ? 0 : kTopMargin;
}

void TBiboLibrary::Load(const QByteArray &bytes)
{
    Clear();
    try {
        Read(bytes);
    } catch (...) {
        // A failing Read may already have pushed some entries. Clearing again before rethrowing
        // leaves the library empty rather than partial, and Layout runs only on success.
        Clear();
        throw;
    }
    Layout(m_logicalWidth);
}

void TBiboLibrary::Read(const QByteArray &bytes)
{
    // Zero or one byte counts as an empty library, with no error.
    if (bytes.size() <= 1)
        return;
    MainState::ScopedFlag fileReading(MainState::LibraryFileReading, true);
    ValueReader reader(bytes);
    m_fileVersion = ReadLibraryHeader(reader);
    // With 10 bytes left after the count, any count above 5 is rejected before any entry is
    // created.
    const int count = reader.ReadInteger();
    // Each entry needs at least its class name's two bytes.
    if (count < 0 || count > reader.Remaining() / 2)
        throw StreamError(Sprachen::Pick(QStringLiteral("Ungültige Anzahl der Bibliothekseinträge: %1"),
                                         QStringLiteral("Invalid number of library entries: %1"),
                                         QStringLiteral("Nombre d'entrées de bibliothèque invalide : %1"))
                              .arg(count));
    for (int k = 0; k < count; ++k) {
        const QString className = reader.ReadString();
        // The legacy hook maps older hardware classes to the hardware host.
        std::unique_ptr<TBauteil> entry = ClassRegistry::Instance().Create(className);
        {
            MainState::ScopedFlag loading(MainState::LibraryLoading, true);
            // Each entry reads its own fields using the file version taken from the header.
            entry->LoadFromStream(reader, m_fileVersion);
        }
        m_entries.push_back(std::move(entry));
    }
}

bool TBiboLibrary::LoadFile(const QString &fileName, QString *error)
{
    // The file name is stored even when loading fails. A file that cannot be read clears the
    // library; a stream error is left cleared by Load. `error` is filled only when it is not null.
    m_fileName = fileName;
    QByteArray bytes;
    QString why;
    if (!ProjectFile::LoadBytes(fileName, &bytes, &why)) {
        Clear();
        if (error)
            *error = why;
        return false;
    }
    try {
        Load(bytes);
    } catch (const StreamError &e) {
        if (error)
            *error = e.message();
        return false;
    }
    return true;
}

void TBiboLibrary::SetNamesOnly(bool flag)
{
    // Switching the mode lays the entries out again at once, which changes every slot height and
    // the cursor's start.
    m_namesOnly = flag;
    Layout(m_logicalWidth);
}

bool TBiboLibrary::HasInputsAndOutputs(int i) const
{
    auto *c = dynamic_cast<const TIOBauteil *>(Entry(i));
    // Layout shifts entries that have both inputs and outputs 30 further to the right.
    return c && c->InputCount > 0 && c->OutputCount > 0;
}

int TBiboLibrary::Layout(int logicalWidth)
{
    m_logicalWidth = logicalWidth;
    m_bottoms.clear();
    m_cursorY = m_namesOnly ? 0 : kTopMargin;
    for (int i = 0; i < Count(); ++i) {
        TBauteil &entry = *Entry(i);
        const TRect bounds = entry.GetBounds();
        // Example: with width 200 and an entry 60 wide, x = 100 - 30 + 20 = 90, or 120 when the
        // entry has both inputs and outputs.
        int x = m_logicalWidth / 2 - bounds.Width() / 2 + 20;
        if (HasInputsAndOutputs(i))
            x += 30;
        const QPoint origin = Origin(entry);
        // Moves the entry so that its origin lands on (x, cursor).
        entry.MoveBy(x - origin.x(), m_cursorY - origin.y());
        if (m_namesOnly) {
            m_cursorY += kNamesOnlyHeight;
            m_bottoms.push_back(m_cursorY);
        } else {
            // The stored bottom includes the name's space below the picture. The gap is added only
            // after the bottom is stored, so it belongs to no entry.
            m_cursorY += bounds.Height() + kNameSpace;
            m_bottoms.push_back(m_cursorY);
            m_cursorY += kGap;
        }
        // Pins are drawn in full colour only when connected.
        if (auto *c = dynamic_cast<TIOBauteil *>(&entry)) {
            for (const auto &pin : c->Inputs)
                pin->Connected = true;
            for (const auto &pin : c->Outputs)
                pin->Connected = true;
        }
    }
    return m_cursorY;
}

TBiboLibrary::Hit TBiboLibrary::HitTest(int x, int y) const
{
    // Bottoms grow with the index, so the first bottom below y marks the entry hit; a point in a
    // gap counts toward the next entry. x matters only for the parts: within the left kSquare
    // columns, the lowest square is Help and, for hardware hosts, the square above it is
    // Information. A y at or past the last bottom gives the default Hit.
    for (int i = 0; i < int(m_bottoms.size()); ++i) {
        const int bottom = m_bottoms[size_t(i)];
        if (bottom <= y)
            continue;
        Hit hit{i, HitPart::Entry};
        if (x >= 0 && x <= kSquare) {
            if (y >= bottom - kSquare)
                hit.part = HitPart::Help;
            else if (IsHardware(i) && y >= bottom - 2 * kSquare)
                hit.part = HitPart::Information;
        }
        return hit;
    }
    return {};
}

bool TBiboLibrary::IsMacro(int i) const
{
    return dynamic_cast<const TMakro *>(Entry(i)) != nullptr;
}

bool TBiboLibrary::IsHardware(int i) const
{
    return Entry(i)->ClassName() == kHardwareClass;
}

QString TBiboLibrary::DrawnName(int i) const
{
    // Macros show their macro name, components their library name, and anything else its class
    // name.
    if (auto *m = dynamic_cast<const TMakro *>(Entry(i)))
        return m->MacroName;
    if (auto *c = dynamic_cast<const TIOBauteil *>(Entry(i)))
        return c->BiboName();
    return Entry(i)->ClassName();
}

QString TBiboLibrary::EntryName(int i) const
{
    QString name = DrawnName(i);
    // Only the first carriage return becomes a blank, so a name drawn on two lines reads as one
    // line in lists and in search.
    const qsizetype cr = name.indexOf(QLatin1Char('\r'));
    if (cr >= 0)
        name[cr] = QLatin1Char(' ');
    return name;
}

QByteArray TBiboLibrary::PickStream(int i) const
{
    TBauteil &entry = *Entry(i);
    QByteArray bytes;
    ValueWriter writer(bytes);
    // Written as a list of one object: count 1, the class name, the entry's data saved as if it
    // sat at (0, 0), then a closing false.
    writer.WriteInteger(1);
    writer.WriteString(entry.ClassName());
    const QPoint origin = Origin(entry);
    entry.MoveBy(-origin.x(), -origin.y());
    entry.SaveToStream(writer);
    // Moving the entry back keeps its laid-out position, even though the method is const.
    entry.MoveBy(origin.x(), origin.y());
    writer.WriteBoolean(false);
    return bytes;
}

QString TBiboLibrary::MacroFile(int i) const
{
    return i >= 0 && i < m_macroFiles.size() ? m_macroFiles[i] : QString();
}

int TBiboLibrary::LoadMacroFolder(const QString &folder, const MacroImporter &import,
                                  const std::function<void(int)> &progress, SheetStreamServices *streams)
{
    const QDir dir(folder);
    // Readable .mak files in case-insensitive name order. Each is handed to `import`, which adds a
    // macro to the shared sheet or returns null.
    const QStringList files =
        dir.entryList({QStringLiteral("*.mak")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    if (progress)
        progress(0);

    TPlatine sheet;
    sheet.PaintSuppressed = true;
    if (streams)
        sheet.Services.streams = streams;
    std::vector<TPlatine *> innerSheets;
    QStringList readFiles;
    for (int n = 0; n < files.size(); ++n) {
        TMakro *macro = import ? import(dir.filePath(files[n]), sheet) : nullptr;
        if (macro) {
            // Each inner sheet and its file name are kept in parallel lists, so index n of both
            // belongs to the n-th imported macro.
            innerSheets.push_back(macro->InnerSheet());
            readFiles << files[n];
            // The library holds the macros without their inner parts.
            macro->ReadPanel = nullptr;
            macro->WritePanel = nullptr;
        }
        if (progress)
            progress(int(std::nearbyint(double(n + 1) / files.size() * 100)));
    }

    // Private folder: no other process can swap the file under us.
    QTemporaryDir temp;
    const QString tempFile = temp.isValid() ? temp.filePath(QStringLiteral("Temp.bib")) : QString();
    // Writing the sheet as a library and reading it back through LoadFile makes the entries fresh
    // copies loaded from the stream. Any failure leaves an empty library and returns 0.
    QByteArray bytes = ProjectFile::WriteLibrary(sheet, Release::WriteVersion());
    const bool saved = !tempFile.isEmpty() && ProjectFile::SaveBytes(tempFile, bytes, nullptr);
    if (!saved || !LoadFile(tempFile)) {
        Clear();
        return 0;
    }
    m_fileName = tempFile;
    // Entry n is paired with the n-th imported file and inner sheet, which assumes the library
    // keeps the import order. Each name is the file's base name cut to kMaxMacroNameLength, and
    // the pin count and pin labels come from the inner sheet.
    for (int n = 0; n < Count() && n < readFiles.size(); ++n) {
        auto *macro = dynamic_cast<TMakro *>(Entry(n));
        if (!macro)
            continue;
        macro->SetMacroName(QFileInfo(readFiles[n]).completeBaseName().left(TMakro::kMaxMacroNameLength));
        TPlatine *inner = innerSheets[size_t(n)];
        if (inner) {
            macro->SetMacroPinCount(inner->MacroPinCount());
            for (int k = 1; k <= macro->PinTotal; ++k)
                macro->SetMacroPinName(k, inner->MacroPinLabel(k));
        }
    }
    m_macroFiles.clear();
    // MacroFile(i) returns these full paths by entry index, and an empty string for an index out
    // of range.
    for (const QString &f : readFiles)
        m_macroFiles << dir.filePath(f);
    Layout(m_logicalWidth);
    return int(readFiles.size());
}

// --- Quick search ----------------------------------------------------------------

void TBiboSearch::Add(const QString &name, const QString &classEntry)
{
    // Names stay unique: the first class entry given for a name wins, and later ones are dropped.
    if (m_names.contains(name))
        return;
    m_names << name;
    m_classes << classEntry;
}

void TBiboSearch::Build(const QString &libraryFolder)
{
    m_names.clear();
    m_classes.clear();
    const QDir dir(libraryFolder);
    // Group files are loaded in number order, and missing or unreadable files are skipped
    // silently, so for a name found in several groups the lowest group number decides. Macros are
    // left out of the index.
    for (int g = 0; g < BiboGroups::kCount; ++g) {
        const QString path = dir.filePath(BiboGroups::FileName(g));
        if (!QFileInfo::exists(path))
            continue;
        TBiboLibrary library;
        if (!library.LoadFile(path))
            continue;
        for (int i = 0; i < library.Count(); ++i) {
            if (library.IsMacro(i))
                continue;
            // Hardware components name the device class they hold.
            const auto *c = dynamic_cast<const TIOBauteil *>(library.Entry(i));
            const QString device = c ? c->DeviceClassName() : QString();
            Add(library.EntryName(i), device.isEmpty() ? library.Entry(i)->ClassName() : HardwareEntry(device));
        }
    }
}

QString TBiboSearch::ClassEntryOf(const QString &name) const
{
    const qsizetype i = m_names.indexOf(name);
    return i >= 0 ? m_classes[i] : QString();
}

QString TBiboSearch::DeviceClassOf(const QString &classEntry)
{
    // Undoes HardwareEntry: "Hardware" followed by a class gives that class back. An entry without
    // the prefix gives an empty string.
    return classEntry.startsWith(kHardwareEntry) ? classEntry.mid(kHardwareEntry.size()) : QString();
}

QString TBiboSearch::HardwareEntry(const QString &deviceClass)
{
    return kHardwareEntry + deviceClass;
}

QStringList TBiboSearch::Search(const QString &text) const
{
    // Case-insensitive AND over the blank-separated words: a name matches when it contains every
    // word somewhere in it. Empty text has no words, so every name matches. The matches are
    // returned sorted.
    const QStringList words = text.toUpper().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList result;
    for (const QString &name : m_names) {
        const QString upper = name.toUpper();
        bool all = true;
        for (const QString &w : words)
            all = all && upper.contains(w);
        if (all)
            result << name;
    }
    result.sort();
    return result;
}
