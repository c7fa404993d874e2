#pragma once
#include "core/text/Extended.h"
#include <memory>

// A pin's level. It reads and is assigned like the Extended it holds. The
// value lives in the pin until a preparation moves it into the level array
// of the run (RunTable.h), where the levels of a design stand side by side
// in run order so that a step walks memory in order. The pin keeps that
// array alive, so it never refers to freed memory, whatever goes first.
class PinLevel {
public:
    PinLevel() = default;
    // A copy takes the value into a level of its own.
    PinLevel(const PinLevel &other) : m_own(other) {}
    PinLevel &operator=(const PinLevel &other)
    {
        *m_at = Extended(other);
        return *this;
    }
    PinLevel &operator=(Extended v)
    {
        *m_at = v;
        return *this;
    }
    operator Extended() const { return *m_at; }

    PinLevel &operator+=(Extended v)
    {
        *m_at += v;
        return *this;
    }
    PinLevel &operator-=(Extended v)
    {
        *m_at -= v;
        return *this;
    }

    Extended *Address() { return m_at; }
    const Extended *Address() const { return m_at; }
    // Moves the level, value and all, into `slot` of an array that `keep`
    // keeps alive.
    void MoveTo(Extended *slot, std::shared_ptr<const void> keep)
    {
        *slot = *m_at;
        m_at = slot;
        m_keep = std::move(keep);
    }

private:
    Extended m_own = 0;
    Extended *m_at = &m_own;
    std::shared_ptr<const void> m_keep;
};
