/*
 * Names the memory file that a RAM or ROM loads at start, as the data-file search finds it, so a
 * build can carry it along; any other component, or a blank file name, names nothing.
 */
#include "components/logic/MemoryFileCollector.h"
#include "components/logic/Bt_RAM_ROM.h"
#include "core/program/Publics.h"

QStringList TMemoryFileCollector::NamedFiles(const TIOBauteil &component) const
{
    const auto *memory = dynamic_cast<const TBTSpeicher *>(&component);
    if (!memory || !memory->AutoLoad || memory->FileName.trimmed().isEmpty())
        return {};
    return {Publics::FindDataFile(memory->FileName)};
}
