#pragma once
#include "core/partslist/PartsListBuilder.h"
#include <functional>
#include <memory>
#include <vector>

class TBiboLibrary;

// The library group files of a library folder read for the parts list: a
// group whose file is missing or unreadable contributes nothing.
class PartsListLibraryFiles {
public:
    // How an entry's components are split; the default knows the gates and
    // converters by their class names, the program installs one that also
    // knows their subclasses.
    using SplitRule = std::function<PartsListLibrary::Split(const TBauteil &entry)>;
    static PartsListLibrary::Split SplitByClassName(const TBauteil &entry);

    PartsListLibraryFiles();
    ~PartsListLibraryFiles();

    void Load(const QString &folder, const SplitRule &rule = SplitByClassName);
    const PartsListLibrary &Library() const { return m_library; }

private:
    std::vector<std::unique_ptr<TBiboLibrary>> m_files;
    PartsListLibrary m_library;
};
