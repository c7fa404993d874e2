/*
 * Finds the one data file, if any, that a component reads during a run. It recognises the
 * component's type by dynamic casts and resolves the file name through Publics::FindDataFile.
 */
#include "components/panel_io/SourceFileCollector.h"
#include "components/panel_io/audio/BT_Sound.h"
#include "components/panel_io/files/BT_FileReadWrite.h"
#include "components/panel_io/media/BT_Media.h"
#include "components/panel_io/recorders_data/BT_Sampler.h"
#include "core/program/Publics.h"

QStringList TSourceFileCollector::NamedFiles(const TIOBauteil &component) const
{
    QString name;
    // The first matching type wins. A sampler counts only when UseSampleFile is set, and any other
    // component leaves the name empty.
    if (const auto *sound = dynamic_cast<const TBTSound *>(&component))
        name = sound->FileName;
    else if (const auto *reader = dynamic_cast<const TBTFileRead *>(&component))
        name = reader->FileName;
    else if (const auto *sampler = dynamic_cast<const TBTSampler *>(&component); sampler && sampler->UseSampleFile)
        name = sampler->SampleFileName;
    else if (const auto *player = dynamic_cast<const TBTMediaPlayer *>(&component))
        name = player->GetMediaFile();
    // An empty or blank-only name gives an empty list rather than a lookup.
    if (name.trimmed().isEmpty())
        return {};
    return {Publics::FindDataFile(name)};
}
