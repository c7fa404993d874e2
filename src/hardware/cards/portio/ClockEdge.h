#pragma once

// A clock input that asks for one transfer on each HIGH-to-LOW edge. Its
// level starts as the device gives it (Reset); a constant level fires
// nothing, so the first transfer after a start needs a HIGH first when the
// level starts LOW.
class TFallingEdge {
public:
    void Reset(bool level = false) { m_level = level; }
    // The new level; true on a falling edge.
    bool Update(bool level)
    {
        if (level == m_level)
            return false;
        m_level = level;
        return !level;
    }
    bool Level() const { return m_level; }

private:
    bool m_level = false;
};
