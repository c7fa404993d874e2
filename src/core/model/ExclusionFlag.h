#pragma once
#include <cstdint>
#include <memory>

// A component's excluded-from-calculation flag. It reads and is assigned
// like the Boolean it is; an assignment also counts a change on the counter
// that the run table of a prepared design watches, so that the table, which
// keeps a copy of the flags of the gates it computes, learns of the change
// without reading every component in every step.
class ExclusionFlag {
public:
    ExclusionFlag() = default;
    ExclusionFlag(const ExclusionFlag &) = delete;
    ExclusionFlag &operator=(const ExclusionFlag &) = delete;

    ExclusionFlag &operator=(bool flag)
    {
        m_value = flag;
        if (m_changes)
            ++*m_changes;
        return *this;
    }
    operator bool() const { return m_value; }

    // Counts the flag's changes on `changes` from now on.
    void Watch(std::shared_ptr<uint64_t> changes) { m_changes = std::move(changes); }

private:
    bool m_value = false;
    std::shared_ptr<uint64_t> m_changes;
};
