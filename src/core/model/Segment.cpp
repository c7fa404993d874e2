/*
 * Draws, hit-tests, moves and streams segments, each either a free horizontal or vertical wire or,
 * with a non-null Owner, a stub tied to one of that owner's pins. Drawing skips stubs, while only
 * stubs answer connect-point and pin hits. Pin resolves a stub through the owner's input or output
 * list by PinIndex. Normalise orders the ends so that ContainsPoint can test strict betweenness
 * along the axis. Painting shares pens and brushes built once.
 */
#include "core/model/Segment.h"
#include "core/model/Iobt.h"
#include "core/model/ObjectKinds.h"
#include "core/stream/ValueStream.h"
#include <QPainter>
#include <algorithm>
#include <utility>

namespace {

// Wires are drawn for every segment on every repaint; the pens are built
// once so painting a large sheet allocates nothing per wire.
const QPen &WirePen(bool red)
{
    static const QPen black(QColor(0, 0, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    static const QPen redPen(QColor(255, 0, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    return red ? redPen : black;
}

const QPen &DotPen(bool red)
{
    static const QPen black(QColor(0, 0, 0), 1);
    static const QPen redPen(QColor(255, 0, 0), 1);
    return red ? redPen : black;
}

const QBrush &DotBrush(bool red)
{
    static const QBrush black(QColor(0, 0, 0));
    static const QBrush redBrush(QColor(255, 0, 0));
    return red ? redBrush : black;
}

// Both bounds are inclusive, so the square is 2 * kPinCatch + 1 = 21 units wide around (cx, cy).
bool InCatchSquare(const QPoint &p, int cx, int cy)
{
    return std::abs(p.x() - cx) <= TSegment::kPinCatch && std::abs(p.y() - cy) <= TSegment::kPinCatch;
}

} // namespace

TSegment::TSegment()
{
    m_kind = Kind::Segment;
}
TSegment::~TSegment() = default;

TBauteilPin *TSegment::Pin() const
{
    if (!Owner)
        return nullptr;
    const auto &pins = OnInputSide ? Owner->Inputs : Owner->Outputs;
    // A negative or too large PinIndex gives nullptr instead of reading past the list.
    if (PinIndex < 0 || size_t(PinIndex) >= pins.size())
        return nullptr;
    return pins[size_t(PinIndex)].get();
}

void TSegment::Draw(QPainter &canvas)
{
    if (IsStub())
        return;
    // Black-and-white output always draws black; otherwise a selected wire, or one showing a high
    // live level, is red.
    const bool red = !BlackAndWhite && (Selected || (ShowLiveLevels && ShownHigh));
    canvas.setPen(WirePen(red));
    canvas.drawLine(X1, Y1, X2, Y2);
    if (!DotAtEnd1 && !DotAtEnd2)
        return;
    canvas.setPen(DotPen(red));
    canvas.setBrush(DotBrush(red));
    // The stored box runs from end - r to end + r + 1 with the far edge
    // excluded: a disc of diameter 2r + 1 centred on the wire's end.
    const qreal d = 2 * DotRadius + 1;
    // With DotRadius 6, d is 13 and h is 6.5, so the disc's box starts 6.5 before the end and the
    // disc is centred on it.
    const qreal h = d / 2;
    if (DotAtEnd1)
        canvas.drawEllipse(QRectF(X1 - h, Y1 - h, d, d));
    if (DotAtEnd2)
        canvas.drawEllipse(QRectF(X2 - h, Y2 - h, d, d));
}

bool TSegment::HitTest(const QPoint &point, const QTransform &toDevice) const
{
    const TRect b = GetBounds();
    return toDevice.mapRect(QRectF(b.Left, b.Top, b.Width(), b.Height())).contains(QPointF(point));
}

QPoint *TSegment::HitConnectPoint(const QPoint &point, const QTransform &)
{
    if (!IsStub() || !InCatchSquare(point, X1, Y1))
        return nullptr;
    // The returned pointer refers to this member, so the next hit overwrites what the caller got.
    m_connectPoint = P1();
    return &m_connectPoint;
}

bool TSegment::HitPin(const QPoint &point, const QTransform &)
{
    if (!IsStub() || ObjectKinds::IsMacro(Owner))
        return false;
    // A stub left of the body belongs to its left edge; the catch square lies on that body edge at
    // the stub's height, not at the stub's end.
    const bool leftSide = X1 < Owner->Body.Left;
    const int edge = leftSide ? Owner->Body.Left : Owner->Body.Right;
    return InCatchSquare(point, edge, Y1);
}

void TSegment::MoveBy(int dx, int dy)
{
    X1 += dx;
    Y1 += dy;
    X2 += dx;
    Y2 += dy;
}

TRect TSegment::GetBounds() const
{
    // With the default radius of 6, m is 8: a wire from (0,0) to (100,0) gets the box (-8,-8) to
    // (108,8).
    const int m = DotRadius + 2;
    return {X1 - m, Y1 - m, X2 + m, Y2 + m};
}

void TSegment::SaveToStream(ValueWriter &writer) const
{
    TBauteil::SaveToStream(writer);
    writer.WriteInteger(X1);
    writer.WriteInteger(Y1);
    writer.WriteInteger(X2);
    writer.WriteInteger(Y2);
    writer.WriteBoolean(DotAtEnd1);
    writer.WriteBoolean(DotAtEnd2);
}

void TSegment::LoadFromStream(ValueReader &reader, int version)
{
    // The fields are read in the order SaveToStream writes them.
    TBauteil::LoadFromStream(reader, version);
    X1 = reader.ReadInteger();
    Y1 = reader.ReadInteger();
    X2 = reader.ReadInteger();
    Y2 = reader.ReadInteger();
    DotAtEnd1 = reader.ReadBoolean();
    DotAtEnd2 = reader.ReadBoolean();
}

void TSegment::Normalise()
{
    // A wire from (50,10) to (20,10) becomes (20,10) to (50,10).
    const bool horizontalBackwards = Y1 == Y2 && X2 < X1;
    const bool verticalBackwards = X1 == X2 && Y2 < Y1;
    if (horizontalBackwards || verticalBackwards) {
        std::swap(X1, X2);
        std::swap(Y1, Y2);
    }
}

bool TSegment::ContainsPoint(const QPoint &p) const
{
    // Relies on P1 lying before P2, as Normalise arranges.
    if (IsVertical())
        return p.x() == X1 && Y1 < p.y() && p.y() < Y2;
    return p.y() == Y1 && X1 < p.x() && p.x() < X2;
}

void TSegment::SetPoints(const QPoint &p1, const QPoint &p2)
{
    X1 = p1.x();
    Y1 = p1.y();
    X2 = p2.x();
    Y2 = p2.y();
}
