#pragma once
#include "core/builder/StandAloneBuilder.h"

// A built program carries the user libraries beside itself, where it looks
// for them (its own folder is trusted).
class TUserDllCollector : public StandAloneFileCollector {
public:
    QStringList NamedFiles(const TIOBauteil &component) const override;
};
