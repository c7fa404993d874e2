#pragma once
#include "core/builder/StandAloneBuilder.h"

// The files this library's components read during a run, which a built
// program needs beside it: the sound module's wave file, the byte file
// reader's file, the sampler's sample file (when it uses one) and the media
// player's medium.
class TSourceFileCollector : public StandAloneFileCollector {
public:
    QStringList NamedFiles(const TIOBauteil &component) const override;
};
