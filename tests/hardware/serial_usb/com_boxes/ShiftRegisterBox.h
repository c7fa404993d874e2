#pragma once
// A model of the shift registers in Kolter's boxes, to answer on a scripted
// line: a clock is a falling break state (and, for boxes clocked by bytes,
// a written 0 byte). Under RTS the clocks take the DTR bits into a word
// (least significant first), which RTS going off hands in; a DTR pulse
// without RTS loads the next word to read, which CTS shows bit by bit, one
// bit further at each clock.
#include "ScriptedLine.h"
#include <deque>
#include <vector>

namespace boxtest {

struct ShiftRegisterBox {
    std::vector<uint16_t> written;
    std::vector<int> writtenBits;
    std::deque<uint16_t> toRead;

    void operator()(LineState &line, const LineEvent &e)
    {
        if (e.kind == LineEvent::Rts) {
            if (e.on) {
                m_word = 0;
                m_bit = 0;
            } else if (m_bit > 0) {
                written.push_back(uint16_t(m_word));
                writtenBits.push_back(m_bit);
                m_bit = 0;
            }
        } else if (e.kind == LineEvent::Dtr && !line.rts) {
            if (!e.on && m_dtrWasOn) {
                m_shift = toRead.empty() ? 0 : toRead.front();
                if (!toRead.empty())
                    toRead.pop_front();
            }
            m_dtrWasOn = e.on;
        } else if (e.kind == LineEvent::Break) {
            if (!e.on && line.brkWasOn)
                Clock(line);
            line.brkWasOn = e.on;
        } else if (e.kind == LineEvent::Write && e.bytes == QByteArray(1, '\0')) {
            Clock(line);
        }
        line.inputs = (m_shift & 1) ? SerialTransport::Cts : 0;
    }
    void Clear()
    {
        written.clear();
        writtenBits.clear();
    }

private:
    void Clock(LineState &line)
    {
        if (line.rts) {
            if (line.dtr)
                m_word |= 1u << m_bit;
            ++m_bit;
        } else {
            m_shift = uint16_t(m_shift >> 1);
        }
    }
    uint32_t m_word = 0;
    int m_bit = 0;
    uint16_t m_shift = 0;
    bool m_dtrWasOn = false;
};

} // namespace boxtest
