/*
 * Builds a PartsListLibrary from the group files of one folder. Each group number whose file
 * exists and loads becomes one group, with its entries taken from the loaded library: class name,
 * name, split, hardware flag and sample pointer. The loaded libraries are kept in m_files beside
 * the groups whose samples were taken from them.
 */
#include "core/partslist/PartsListLibraryFiles.h"
#include "core/model/Bauteil.h"
#include "core/library/BiboGroups.h"
#include "core/library/BiboLibrary.h"
#include <QDir>
#include <QFileInfo>

PartsListLibraryFiles::PartsListLibraryFiles() = default;
PartsListLibraryFiles::~PartsListLibraryFiles() = default;

// Only exact class names are known here, so a subclass of a gate or converter gets None.
PartsListLibrary::Split PartsListLibraryFiles::SplitByClassName(const TBauteil &entry)
{
    static const QStringList byInputs = {QStringLiteral("TBTAnd"), QStringLiteral("TBTNand"), QStringLiteral("TBTOr"),
                                         QStringLiteral("TBTNor"), QStringLiteral("TBTExor"), QStringLiteral("TBTDAC")};
    const QString name = entry.ClassName();
    if (byInputs.contains(name))
        return PartsListLibrary::Split::Inputs;
    if (name == QLatin1String("TBTADC"))
        return PartsListLibrary::Split::Outputs;
    return PartsListLibrary::Split::None;
}

void PartsListLibraryFiles::Load(const QString &folder, const SplitRule &rule)
{
    // Both are cleared first, so a second Load replaces the earlier groups instead of adding to
    // them.
    m_files.clear();
    m_library.groups.clear();
    for (int number = 0; number < BiboGroups::kCount; ++number) {
        const QString name = BiboGroups::FileName(number);
        const QString file = QDir(folder).filePath(name);
        if (name.isEmpty() || !QFileInfo(file).isFile())
            continue;
        auto library = std::make_unique<TBiboLibrary>();
        if (!library->LoadFile(file))
            continue;
        PartsListLibrary::Group group;
        group.caption = BiboGroups::Caption(number);
        for (int i = 0; i < library->Count(); ++i) {
            const TBauteil *sample = library->Entry(i);
            PartsListLibrary::Entry entry;
            entry.className = sample->ClassName();
            entry.name = library->EntryName(i);
            // An empty rule leaves every entry unsplit.
            entry.split = rule ? rule(*sample) : PartsListLibrary::Split::None;
            entry.hardware = library->IsHardware(i);
            entry.sample = sample;
            group.entries.push_back(std::move(entry));
        }
        m_library.groups.push_back(std::move(group));
        m_files.push_back(std::move(library));
    }
}
