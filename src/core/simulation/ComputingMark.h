#pragma once
#include <cstdint>

// Marks a run entry as computing for the duration of its Calculate, so a
// step started meanwhile (a driver waiting for its device) does not enter it
// again.
class ComputingMark {
public:
    explicit ComputingMark(uint8_t &flag) : m_flag(flag) { m_flag = 1; }
    ~ComputingMark() { m_flag = 0; }
    ComputingMark(const ComputingMark &) = delete;
    ComputingMark &operator=(const ComputingMark &) = delete;

private:
    uint8_t &m_flag;
};
