/*
 * Turns a sheet into the text lines of a parts list. BuildPartsList walks the library groups in
 * order and asks CountOf how many sheet objects belong to each entry. It writes one "Nx name" line
 * per entry, or one line per pin count for split entries. It then counts the sheet's macros by
 * name and, when asked, recurses into their inner sheets at a deeper indent. Build only puts the
 * title and an empty line in front, and because the library is held by reference it has to outlive
 * the builder.
 */
#include "core/partslist/PartsListBuilder.h"
#include "core/model/Iobt.h"
#include "core/model/Makro.h"
#include "core/sheet/Platine.h"
#include "core/text/Sprachen.h"
#include <unordered_set>

PartsListBuilder::PartsListBuilder(const PartsListLibrary &library, Options options)
    : m_library(library), m_options(options)
{
}

QString PartsListBuilder::Title()
{
    return Sprachen::Pick(QStringLiteral("Stückliste"), QStringLiteral("Components list"),
                          QStringLiteral("Liste de composants"));
}

QStringList PartsListBuilder::Build(const TPlatine &sheet) const
{
    QStringList lines{Title(), QString()};
    BuildPartsList(sheet, 0, lines);
    return lines;
}

// An object must match the class name exactly. Only for hardware entries that have a sample, and
// only while a matcher is set, does the matcher also have to agree. A `pins` of -1 turns the pin
// filter off.
int PartsListBuilder::CountOf(const TPlatine &sheet, const PartsListLibrary::Entry &entry, int pins) const
{
    int count = 0;
    for (const auto &o : sheet.Objects()) {
        if (o->ClassName() != entry.className)
            continue;
        if (entry.hardware && entry.sample && m_hardwareMatch && !m_hardwareMatch(*entry.sample, *o))
            continue;
        if (pins >= 0) {
            const auto *component = dynamic_cast<const TIOBauteil *>(o.get());
            // An object that is not a component gets -1, which equals no pin count from 2 to 16,
            // so it drops out of every split line.
            const int n = !component ? -1
                          : entry.split == PartsListLibrary::Split::Inputs ? component->InputCount
                                                                           : component->OutputCount;
            if (n != pins)
                continue;
        }
        ++count;
    }
    return count;
}

void PartsListBuilder::BuildPartsList(const TPlatine &sheet, int indent, QStringList &lines) const
{
    const QString blanks(indent, QLatin1Char(' '));
    // The line count after the last heading: a heading with nothing under
    // it goes again at the end.
    qsizetype afterHeading = -1;
    // Each heading adds two lines, an empty one and the caption, and records the size so the end
    // can tell whether anything followed it.
    const auto heading = [&](const QString &caption) {
        lines << QString() << blanks + QStringLiteral("--- ") + caption + QStringLiteral(" ---");
        afterHeading = lines.size();
    };
    const auto line = [&](int count, const QString &text) {
        lines << blanks + QString::number(count) + QStringLiteral("x ") + text;
    };

    for (const PartsListLibrary::Group &group : m_library.groups) {
        bool headed = false;
        for (const PartsListLibrary::Entry &entry : group.entries) {
            // An entry with nothing on the sheet writes nothing, and a group's heading waits for
            // its first counted entry, so empty groups get no heading.
            const int count = CountOf(sheet, entry);
            if (count == 0)
                continue;
            if (m_options.groupHeadings && !headed) {
                heading(group.caption);
                headed = true;
            }
            if (entry.split == PartsListLibrary::Split::None) {
                line(count, entry.name);
                continue;
            }
            // These two words stay German in every language.
            const QString unit = entry.split == PartsListLibrary::Split::Inputs ? QStringLiteral(" Eingänge")
                                                                                : QStringLiteral(" Ausgänge");
            // Each pin count takes one more scan of the sheet: two 2-input gates and one 4-input
            // gate give "2x name, 2 Eingänge" and "1x name, 4 Eingänge".
            for (int n = kMinSplitPins; n <= kMaxSplitPins; ++n)
                if (const int split = CountOf(sheet, entry, n); split > 0)
                    line(split, entry.name + QStringLiteral(", ") + QString::number(n) + unit);
        }
    }

    if (m_options.groupHeadings)
        heading(Sprachen::Pick(QStringLiteral("Makros"), QStringLiteral("Macros"), QStringLiteral("Macros")));
    std::unordered_set<const TMakro *> counted;
    std::vector<const TMakro *> macros;
    for (const auto &o : sheet.Objects())
        if (const auto *macro = dynamic_cast<const TMakro *>(o.get()))
            macros.push_back(macro);
    // Sheet order decides the lines: for macros A, B, A the first A also claims the later one,
    // giving "2x A" and then "1x B". Only the first macro of each name is broken down.
    for (size_t i = 0; i < macros.size(); ++i) {
        const TMakro *macro = macros[i];
        if (!counted.insert(macro).second)
            continue;
        int count = 1;
        for (size_t j = i + 1; j < macros.size(); ++j)
            if (macros[j]->MacroName == macro->MacroName && counted.insert(macros[j]).second)
                ++count;
        line(count, macro->MacroName);
        if (m_options.breakDownMacros && macro->InnerSheet()) {
            BuildPartsList(*macro->InnerSheet(), indent + kMacroIndent, lines);
            lines << QString();
        }
    }
    // With headings on, the Macros heading is always the last heading written, so when no macro
    // followed it, it is removed together with its empty line.
    if (m_options.groupHeadings && lines.size() == afterHeading)
        lines.resize(lines.size() - 2);
}
