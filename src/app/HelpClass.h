#pragma once
#include "core/model/Iobt.h"

// The class whose help an object of the sheet or the library is: the
// device a hardware component holds, else the object's own class.
inline QString HelpClassOf(const TBauteil &object)
{
    if (const auto *component = dynamic_cast<const TIOBauteil *>(&object)) {
        const QString device = component->DeviceClassName();
        if (!device.isEmpty() && device != QLatin1String("TIOInterface"))
            return device;
    }
    return object.ClassName();
}
