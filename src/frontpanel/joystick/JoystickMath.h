#pragma once
#include "core/paint/Colors.h"
#include <QPoint>
#include <cstdint>
#include <deque>

class ValueReader;
class ValueWriter;

// The joystick's travel in pixels, y counted upwards from the bottom edge,
// and its values -100..100 on both axes.
struct TJoystickGeometry {
    int XLo = 0, YLo = 0, XHi = 0, YHi = 0;

    static TJoystickGeometry For(int width, int height, int inset);
    QPoint Centre() const;
    // Value (-100..100) to pixel and back; the exact centre reads 0, 0.
    QPoint ToPixel(int x, int y) const;
    QPoint ToValue(QPoint pixel) const;
    QPoint Clamped(QPoint pixel) const;
    // Within 5 pixels of the centre line the knob snaps onto it.
    QPoint Detented(QPoint pixel) const;
};

// The thumbwheel's queue of turn events, one per notch: true up, false
// down. The component takes them one pulse at a time; a user turning much
// faster than that fills at most kCapacity events, the oldest going first.
class TWheelQueue {
public:
    static constexpr size_t kCapacity = 1000;
    void Push(bool up)
    {
        if (m_events.size() >= kCapacity)
            m_events.pop_front();
        m_events.push_back(up);
    }
    bool Empty() const { return m_events.empty(); }
    size_t Size() const { return m_events.size(); }
    bool Front() const { return m_events.front(); }
    void Pop() { m_events.pop_front(); }
    void Clear() { m_events.clear(); }

private:
    std::deque<bool> m_events;
};

// The ridges of the thumbwheel: a line every 4 pixels from an offset that
// a step moves by one.
struct TRidges {
    static constexpr int kSpacing = 4;
    int Offset = 0;
    // A step up moves them one way on a horizontal wheel, the other way on
    // a vertical one.
    void Step(bool up, bool horizontal);
};

// Records after the element base record, no version tests.
//   joystick: height, width raw int16 · start X, start Y Integer · detent,
//             auto return Boolean · knob colour Integer
//   thumbwheel: height, width raw int16 · ridge colour Integer · horizontal
//               Boolean
struct TJoystickRecord {
    int16_t Height = 96;
    int16_t Width = 96;
    int32_t StartX = 0;
    int32_t StartY = 0;
    bool Detent = true;
    bool AutoReturn = false;
    int32_t KnobColor = 255;
    void SaveToStream(ValueWriter &writer) const;
    void LoadFromStream(ValueReader &reader);
    bool operator==(const TJoystickRecord &) const = default;
};

struct TRaendelRecord {
    int16_t Height = 32;
    int16_t Width = 16;
    int32_t RidgeColor = 0x808080;
    bool Horizontal = false;
    void SaveToStream(ValueWriter &writer) const;
    void LoadFromStream(ValueReader &reader);
    bool operator==(const TRaendelRecord &) const = default;
};
