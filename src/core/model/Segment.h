#pragma once
#include "core/model/Bauteil.h"
#include <QPoint>

class TIOBauteil;
class TBauteilPin;

// A straight horizontal or vertical wire between P1 and P2, or, with an
// Owner, the zero-length stub at a pin's outer end through which wires
// attach. Stubs live in the sheet's object list like wires but are neither
// drawn nor stored.
class TSegment : public TBauteil {
public:
    static constexpr int kDefaultDotRadius = 6;
    // Half the side of the square around a pin end or body edge that a
    // click has to hit.
    static constexpr int kPinCatch = 10;

    TSegment();
    ~TSegment() override;

    QString ClassName() const override { return QStringLiteral("TSegment"); }

    void Draw(QPainter &canvas) override;
    bool HitTest(const QPoint &point, const QTransform &toDevice) const override;
    QPoint *HitConnectPoint(const QPoint &point, const QTransform &toDevice) override;
    bool HitPin(const QPoint &point, const QTransform &toDevice) override;
    void MoveBy(int dx, int dy) override;
    TRect GetBounds() const override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;

    // Puts P1 before P2 along the segment's axis.
    void Normalise();
    bool IsVertical() const { return X1 == X2; }
    // Strictly inside the segment, both ends excluded.
    bool ContainsPoint(const QPoint &p) const;

    QPoint P1() const { return {X1, Y1}; }
    QPoint P2() const { return {X2, Y2}; }
    void SetPoints(const QPoint &p1, const QPoint &p2);
    bool IsStub() const { return Owner != nullptr; }
    bool EndsAt(const QPoint &p) const { return P1() == p || P2() == p; }
    // The pin a stub belongs to, or nullptr for a wire.
    TBauteilPin *Pin() const;

    int X1 = 0;
    int Y1 = 0;
    int X2 = 10;
    int Y2 = 10;
    int Net = 0;
    bool DotAtEnd2 = false;
    bool DotAtEnd1 = false;
    int DotRadius = kDefaultDotRadius;
    TIOBauteil *Owner = nullptr;        // not owned
    bool OnInputSide = false;
    int PinIndex = 0;
    TBauteilPin *NetDriver = nullptr;   // not owned
    bool ShownHigh = false;

private:
    QPoint m_connectPoint;              // what HitConnectPoint hands out
};
