#pragma once
#include "core/model/Iobt.h"
#include <QStringList>

// The names of a pin row in pin order, for comparing with a table.
inline QStringList PinNames(const TIOBauteil::PinList &pins)
{
    QStringList names;
    for (const auto &pin : pins)
        names << pin->Name;
    return names;
}
