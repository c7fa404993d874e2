#pragma once
#include "core/builder/StandAloneBuilder.h"

// RAM and ROM that load their memory file at start need it beside a built
// program.
class TMemoryFileCollector : public StandAloneFileCollector {
public:
    QStringList NamedFiles(const TIOBauteil &component) const override;
};
