/*
 * Builds byte fixtures and registers the core classes at most once per test program.
 */
#include "support/TestSupport.h"
#include "core/model/ClassRegistry.h"

namespace testsupport {

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    out.reserve(int(values.size()));
    for (int v : values)
        out.append(char(v & 0xFF));
    return out;
}

void RegisterCoreClassesOnce()
{
    // A function-local static's initializer runs once, even when first calls race.
    static const bool done = [] {
        RegisterCoreClasses();
        return true;
    }();
    (void)done;
}

} // namespace testsupport
