/*
 * A per-thread flag: each Left sets it and, when destroyed, restores the value it found, so scopes
 * nest.
 */
#include "core/stream/LiveValues.h"

namespace LiveValues {
namespace {

thread_local bool g_liveValuesLeft = false;

} // namespace

Left::Left() : m_outer(g_liveValuesLeft)
{
    g_liveValuesLeft = true;
}

Left::~Left()
{
    g_liveValuesLeft = m_outer;
}

bool AreLeft()
{
    return g_liveValuesLeft;
}

} // namespace LiveValues
