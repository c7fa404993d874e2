/*
 * Implements two pointer-driven panel elements. The joystick stores its knob as a pixel point with
 * y counted up from the bottom edge. It converts that point to and from values in -100..100
 * through a TJoystickGeometry built anew from the current size and frame inset on each use. Drag,
 * wheel, keys and hotkeys all move the knob through SetXY or Place, which clamp it to the travel
 * range. The thumbwheel stores no position: each notch queues an up/down flag, which a consumer
 * reads with FirstEvent and removes with DropFirstEvent, and shifts the painted ridges. Both write
 * their settings as a fixed record after the base element data.
 */
#include "frontpanel/widgets/joystick/Joystick.h"
#include "core/files/IniFile.h"
#include "core/model/PropertyDialog.h"
#include "core/paint/Gradient_Fill.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/text/VirtualKeys.h"
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

using Translator::T;

// The direction hotkeys' targets, by action index 3..10.
constexpr int kDirections[][2] = {{0, 100}, {-100, 100}, {-100, 0}, {-100, -100}, {0, -100}, {100, -100}, {100, 0},
                                  {100, 100}};

} // namespace

// --- Joystick ------------------------------------------------------------------------------

TFPJoystick::TFPJoystick(QWidget *owner) : TFP_Element(owner)
{
    BevelOuter = 2;
    BevelInner = 1;
    BevelWidth = 1;
    BorderWidth = 6;
    BackgroundFollowsPanel = false;
    SetHintergrundFarbe(0);
    Hint = QStringLiteral("Joystick");
    setFocusPolicy(Qt::StrongFocus);
    for (int i = 0; i < kHotkeyCount; ++i)
        AddHotkey(true);
    // Action indexes: 0 nothing, 1 centre, 2 start position, 3..10 the directions N, NW, W, SW, S,
    // SE, E, NE, taken from kDirections[action-3]; action 4 (NW) gives (-100, 100).
    HotkeyActions = {QStringLiteral(" ---"), QStringLiteral("= NUL"), QStringLiteral("= RST"), QStringLiteral("= N"),
                     QStringLiteral("= NW"),  QStringLiteral("= W"),   QStringLiteral("= SW"),  QStringLiteral("= S"),
                     QStringLiteral("= SE"),  QStringLiteral("= E"),   QStringLiteral("= NE")};
    resize(96, 96);
    // Knob positions are pixels that depend on the size, so the constructor, every resize and
    // every load place the knob at the start position.
    SetStartState();
}

TJoystickGeometry TFPJoystick::Geometry() const
{
    // Built per call from size and frame inset, so no cached geometry can go stale after a resize.
    return TJoystickGeometry::For(width(), height(), FrameInset());
}

JoystickFace::XY TFPJoystick::GetXY() const
{
    // The value is worked out from the stored pixel on every call; no value is kept.
    const QPoint v = Geometry().ToValue(m_pixel);
    return {Extended(v.x()), Extended(v.y())};
}

void TFPJoystick::Place(QPoint pixel)
{
    // Every knob move ends here, so the knob never leaves the range that Clamped allows.
    m_pixel = Geometry().Clamped(pixel);
    update();
}

void TFPJoystick::SetXY(int x, int y)
{
    // Values are clamped before conversion: SetXY(150, -300) puts the knob where (100, -100) maps.
    Place(Geometry().ToPixel(std::clamp(x, -100, 100), std::clamp(y, -100, 100)));
}

QRect TFPJoystick::KnobRect() const
{
    // m_pixel.y counts up from the bottom while widget coordinates count down, so the top is
    // height - y - 7 for the 15 px knob; a 96 px element with the knob at y=48 gives top 41.
    return QRect(m_pixel.x() - kKnobSize / 2, height() - m_pixel.y() - kKnobSize / 2, kKnobSize, kKnobSize);
}

void TFPJoystick::resizeEvent(QResizeEvent *event)
{
    TFP_Element::resizeEvent(event);
    // Any resize discards the current position and returns the knob to the start position.
    SetStartState();
}

void TFPJoystick::Paint(QPainter &p)
{
    TFP_Element::Paint(p);
    const TJoystickGeometry g = Geometry();
    const QColor line(128, 128, 128);
    // The cross through the knob over the travel range.
    p.fillRect(QRect(g.XLo, height() - m_pixel.y(), g.XHi - g.XLo, 1), line);
    p.fillRect(QRect(m_pixel.x(), height() - g.YHi, 1, g.YHi - g.YLo), line);
    const QRect knob = KnobRect();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Colors::ToQColor(KnobColor));
    p.setBrush(Colors::ToQColor(KnobColor));
    p.drawEllipse(knob);
    p.setPen(Qt::white);
    p.setBrush(Qt::white);
    // A white highlight in the knob's upper-left quarter, from 2 px inside the corner to the knob
    // centre.
    p.drawEllipse(QRect(knob.topLeft() + QPoint(2, 2), knob.topLeft() + QPoint(knob.width() / 2, knob.height() / 2)));
    p.restore();
    if (hasFocus())
        DrawFocusMark(p);
}

void TFPJoystick::HotkeyAction(int action, bool down)
{
    // A disabled joystick ignores hotkeys entirely, releases included.
    if (!isEnabled())
        return;
    if (!down) {
        // With AutoReturn, releasing the centre or a direction key snaps back to the start;
        // releasing action 0 or 2 leaves the knob where it is.
        if (AutoReturn && (action == 1 || (action >= 3 && action <= 10)))
            SetStartState();
        return;
    }
    if (action == 1)
        SetXY(0, 0);
    else if (action == 2)
        SetStartState();
    else if (action >= 3 && action <= 10)
        SetXY(kDirections[action - 3][0], kDirections[action - 3][1]);
}

void TFPJoystick::mousePressEvent(QMouseEvent *event)
{
    // Presses outside the knob are ignored, even by the base class; any button on the knob sets
    // m_held, but only the left one starts a drag.
    if (!KnobRect().contains(event->position().toPoint()))
        return;
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        TFP_Element::mousePressEvent(event);
    }
    m_held = true;
}

void TFPJoystick::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const TJoystickGeometry g = Geometry();
    // Flips to y-up coordinates before the detent and the clamping.
    QPoint pixel(event->position().toPoint().x(), height() - event->position().toPoint().y());
    if (Detent)
        pixel = g.Detented(pixel);
    // Through the values, so the knob moves in whole value steps.
    const QPoint v = g.ToValue(g.Clamped(pixel));
    SetXY(v.x(), v.y());
}

void TFPJoystick::mouseReleaseEvent(QMouseEvent *event)
{
    // Any button release clears m_held and, with AutoReturn, sends the knob to the start; only the
    // left button ends the drag.
    TFP_Element::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    if (AutoReturn)
        SetStartState();
    m_held = false;
}

void TFPJoystick::wheelEvent(QWheelEvent *event)
{
    event->accept();
    // m_wheel turns the wheel delta into whole steps; 0 leaves the knob alone. Each step is one
    // pixel, vertical, or horizontal with Shift.
    const int steps = m_wheel.Add(event->angleDelta().y());
    if (steps == 0)
        return;
    const bool sideways = event->modifiers() & Qt::ShiftModifier;
    // Moves in pixels, not values, so the knob is clamped but not snapped to whole value steps.
    Place(m_pixel + (sideways ? QPoint(steps, 0) : QPoint(0, steps)));
}

void TFPJoystick::keyPressEvent(QKeyEvent *event)
{
    const VirtualKeys::TKeyStroke k = VirtualKeys::FromKeyEvent(*event);
    // Shift bit 0 moves the keys to the X axis: Page Up/Down move one pixel, Home jumps to the low
    // end and End to the high end.
    const bool x = k.Shift & 1;
    const TJoystickGeometry g = Geometry();
    QPoint p = m_pixel;
    switch (k.Key) {
    case VirtualKeys::VK_PRIOR: (x ? p.rx() : p.ry()) += 1; break;
    case VirtualKeys::VK_NEXT: (x ? p.rx() : p.ry()) -= 1; break;
    case VirtualKeys::VK_END: x ? p.setX(g.XHi) : p.setY(g.YHi); break;
    case VirtualKeys::VK_HOME: x ? p.setX(g.XLo) : p.setY(g.YLo); break;
    // Other keys go to the base and leave the knob in place.
    default: TFP_Element::keyPressEvent(event); return;
    }
    Place(p);
}

void TFPJoystick::SaveToStream(ValueWriter &writer) const
{
    TFP_Element::SaveToStream(writer);
    TJoystickRecord r;
    // Sizes are clamped into the int16 range before narrowing, so a large size saturates instead
    // of wrapping.
    r.Height = int16_t(std::clamp(height(), -32768, 32767));
    r.Width = int16_t(std::clamp(width(), -32768, 32767));
    r.StartX = StartX;
    r.StartY = StartY;
    r.Detent = Detent;
    r.AutoReturn = AutoReturn;
    r.KnobColor = int32_t(KnobColor);
    r.SaveToStream(writer);
}

void TFPJoystick::LoadFromStream(ValueReader &reader, int version)
{
    TFP_Element::LoadFromStream(reader, version);
    TJoystickRecord r;
    r.LoadFromStream(reader);
    // Start values are clamped to -100..100 and sizes to 1..10000 before SetStartState places the
    // knob for the loaded size.
    StartX = std::clamp<int>(r.StartX, -100, 100);
    StartY = std::clamp<int>(r.StartY, -100, 100);
    Detent = r.Detent;
    AutoReturn = r.AutoReturn;
    KnobColor = TColor(r.KnobColor);
    resize(std::clamp<int>(r.Width, 1, 10000), std::clamp<int>(r.Height, 1, 10000));
    SetStartState();
}

void TFPJoystick::SaveState(IniFile &ini, const QString &prefix)
{
    const XY v = GetXY();
    // Saves the values as integers, truncating the Extended values.
    ini.WriteInteger(StateSection(prefix), QStringLiteral("ValueX"), int(v.X));
    ini.WriteInteger(StateSection(prefix), QStringLiteral("ValueY"), int(v.Y));
}

bool TFPJoystick::LoadState(IniFile &ini, const QString &prefix, bool checkOnly)
{
    const QString section = StateSection(prefix);
    // Only counts as present when both axes are stored.
    if (checkOnly)
        return ini.ValueExists(section, QStringLiteral("ValueX")) && ini.ValueExists(section, QStringLiteral("ValueY"));
    // A missing axis falls back to its start value; SetXY clamps whatever is read.
    SetXY(ini.ReadInteger(section, QStringLiteral("ValueX"), StartX), ini.ReadInteger(section, QStringLiteral("ValueY"), StartY));
    return true;
}

int TFPJoystick::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(Hint);
    d->SetHelpContext(18175);
    TColor background = HintergrundFarbe();
    // Start values are edited as int32 copies in spin boxes from -100 to 100 and clamped again
    // when copied back; knob colour, detent and auto-return are edited in place.
    int32_t x = StartX, y = StartY;
    d->AddColor(T("Farbe"), KnobColor);
    if (!BackgroundFollowsPanel)
        d->AddColor(T("Hintergrund"), background);
    d->AddSpin(T("Vorgabe") + QStringLiteral(" [X]"), x, 64, 100, -100);
    d->AddSpin(T("Vorgabe") + QStringLiteral(" [Y]"), y, 64, 100, -100);
    d->AddCheck(T("Mittelstellung einrastend"), Detent);
    d->AddCheck(T("Automatische Rückstellung"), AutoReturn);
    AddHotkeyRows(*d);
    AddOptionRows(*d, true);
    const int result = d->ShowModal();
    SetHintergrundFarbe(background);
    StartX = std::clamp<int>(x, -100, 100);
    StartY = std::clamp<int>(y, -100, 100);
    // The knob moves to the new start position only when userEdit is set.
    if (userEdit)
        SetStartState();
    update();
    return result;
}

// --- Thumbwheel ------------------------------------------------------------------------------

TFPRaendel::TFPRaendel(QWidget *owner) : TFP_Element(owner)
{
    BevelOuter = 1;
    BevelInner = 0;
    BevelWidth = 1;
    BorderWidth = 1;
    Color = 0;
    FrameFollowsPanel = false;
    BackgroundFollowsPanel = false;
    SetHintergrundFarbe(0x808080);
    setCursor(Qt::PointingHandCursor);
    Hint = Sprachen::Pick(QStringLiteral("Einstellrad"), QStringLiteral("Thumbwheel"), QStringLiteral("Molette"));
    setFocusPolicy(Qt::StrongFocus);
    for (int i = 0; i < kHotkeyCount; ++i)
        AddHotkey();
    // Action 1 steps up, 2 steps down, 0 does nothing.
    HotkeyActions = {QStringLiteral(" ---"), QStringLiteral("= INC"), QStringLiteral("= DEC")};
    // Vertical by default; SetHorizontal swaps width and height.
    resize(16, 32);
}

std::optional<bool> TFPRaendel::FirstEvent() const
{
    // nullopt on an empty queue, otherwise the oldest step (true for up), which stays queued until
    // DropFirstEvent.
    if (m_queue.Empty())
        return std::nullopt;
    return m_queue.Front();
}

void TFPRaendel::DropFirstEvent()
{
    // Dropping from an empty queue does nothing.
    if (!m_queue.Empty())
        m_queue.Pop();
}

void TFPRaendel::Step(bool up)
{
    // Queuing and shifting the ridges together makes the painted ridges move once for each queued
    // event.
    m_queue.Push(up);
    m_ridges.Step(up, m_horizontal);
    update();
}

void TFPRaendel::StepUp()
{
    Step(true);
}

void TFPRaendel::StepDown()
{
    Step(false);
}

void TFPRaendel::SetHorizontal(bool horizontal)
{
    // The same orientation changes nothing; otherwise width and height swap, so a 16x32 vertical
    // wheel becomes 32x16.
    if (horizontal == m_horizontal)
        return;
    m_horizontal = horizontal;
    resize(height(), width());
    update();
}

void TFPRaendel::Paint(QPainter &p)
{
    TFP_Element::Paint(p);
    // A transparent wheel paints only the base frame.
    if (GetBisteTransparent())
        return;
    const int i = FrameInset();
    const QRect inner = rect().adjusted(i, i, -i, -i);
    if (inner.isEmpty())
        return;
    const TColor body = HintergrundFarbe();
    // Scaling the body colour by 1.8 gives the highlight; each half of the wheel fades between
    // body and highlight toward the middle.
    const TColor lit = Gradient_Fill::ScaleColor(body, 1.8);
    // A cylinder: dark at the edges, lit in the middle.
    const bool vertical = !m_horizontal;
    if (vertical) {
        const int half = inner.height() / 2;
        Gradient_Fill::FillGradient(p, {inner.left(), inner.top(), inner.right() + 1, inner.top() + half}, body, lit, false, true);
        Gradient_Fill::FillGradient(p, {inner.left(), inner.top() + half, inner.right() + 1, inner.bottom() + 1}, lit, body, false, true);
    } else {
        const int half = inner.width() / 2;
        Gradient_Fill::FillGradient(p, {inner.left(), inner.top(), inner.left() + half, inner.bottom() + 1}, body, lit, true, true);
        Gradient_Fill::FillGradient(p, {inner.left() + half, inner.top(), inner.right() + 1, inner.bottom() + 1}, lit, body, true, true);
    }
    const QColor ridge = Colors::ToQColor(RidgeColor);
    // 1 px ridges every TRidges::kSpacing pixels, shifted by m_ridges.Offset so each step looks
    // like the wheel turning.
    if (vertical)
        for (int y = inner.top() + m_ridges.Offset; y <= inner.bottom(); y += TRidges::kSpacing)
            p.fillRect(QRect(inner.left(), y, inner.width(), 1), ridge);
    else
        for (int x = inner.left() + m_ridges.Offset; x <= inner.right(); x += TRidges::kSpacing)
            p.fillRect(QRect(x, inner.top(), 1, inner.height()), ridge);
    if (hasFocus())
        DrawFocusMark(p);
}

void TFPRaendel::HotkeyAction(int action, bool down)
{
    // Only the key-down of an enabled wheel steps.
    if (!down || !isEnabled())
        return;
    if (action == 1)
        StepUp();
    else if (action == 2)
        StepDown();
}

void TFPRaendel::mousePressEvent(QMouseEvent *event)
{
    // EditProperties sets this flag, so the first press after it opens the dialog is ignored once.
    if (m_skipNextPress) {
        m_skipNextPress = false;
        return;
    }
    TFP_Element::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // The pointer is hidden while dragging; m_downGlobal keeps the grab point so the release can
    // put the pointer back.
    setCursor(Qt::BlankCursor);
    m_dragging = true;
    m_last = event->position().toPoint();
    m_downGlobal = event->globalPosition().toPoint();
}

void TFPRaendel::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const QPoint at = event->position().toPoint();
    // One step per mouse event, however far the pointer moved: vertical wheels step up when it
    // moves up (smaller y), horizontal ones when it moves right.
    if (!m_horizontal && at.y() != m_last.y())
        Step(at.y() < m_last.y());
    else if (m_horizontal && at.x() != m_last.x())
        Step(at.x() > m_last.x());
    m_last = at;
}

void TFPRaendel::mouseReleaseEvent(QMouseEvent *event)
{
    TFP_Element::mouseReleaseEvent(event);
    // Non-left releases, and releases with no drag, stop here after the base handling.
    if (event->button() != Qt::LeftButton || !m_dragging)
        return;
    m_dragging = false;
    // The pointer comes back where the wheel was grabbed.
    QCursor::setPos(m_downGlobal);
    setCursor(Qt::PointingHandCursor);
}

void TFPRaendel::wheelEvent(QWheelEvent *event)
{
    event->accept();
    const int steps = m_wheel.Add(event->angleDelta().y());
    // Each whole wheel step becomes one queued event, positive meaning up: a result of -3 queues
    // three down events.
    for (int s = 0; s < std::abs(steps); ++s)
        Step(steps > 0);
}

void TFPRaendel::keyPressEvent(QKeyEvent *event)
{
    switch (VirtualKeys::FromKeyEvent(*event).Key) {
    case VirtualKeys::VK_PRIOR:
    // Page Up and Home both step up once; Page Down and End both step down once.
    case VirtualKeys::VK_HOME: StepUp(); break;
    case VirtualKeys::VK_NEXT:
    case VirtualKeys::VK_END: StepDown(); break;
    default: TFP_Element::keyPressEvent(event); break;
    }
}

void TFPRaendel::SaveToStream(ValueWriter &writer) const
{
    TFP_Element::SaveToStream(writer);
    TRaendelRecord r;
    r.Height = int16_t(std::clamp(height(), -32768, 32767));
    r.Width = int16_t(std::clamp(width(), -32768, 32767));
    r.RidgeColor = int32_t(RidgeColor);
    // The record holds the size narrowed to int16, the ridge colour and the orientation; the queue
    // and ridge offset are not written.
    r.Horizontal = m_horizontal;
    r.SaveToStream(writer);
}

void TFPRaendel::LoadFromStream(ValueReader &reader, int version)
{
    TFP_Element::LoadFromStream(reader, version);
    TRaendelRecord r;
    r.LoadFromStream(reader);
    RidgeColor = TColor(r.RidgeColor);
    // Set directly rather than through SetHorizontal, because the stored width and height already
    // belong to the saved orientation.
    m_horizontal = r.Horizontal;
    resize(std::clamp<int>(r.Width, 1, 10000), std::clamp<int>(r.Height, 1, 10000));
    update();
}

int TFPRaendel::EditProperties()
{
    // Makes mousePressEvent skip its next press.
    m_skipNextPress = true;
    auto d = PropertyDialog::Create();
    d->SetCaption(Hint);
    d->SetHelpContext(18135);
    TColor wheel = HintergrundFarbe();
    bool horizontal = m_horizontal;
    d->AddColor(T("Rändelung"), RidgeColor);
    if (!BackgroundFollowsPanel && !GetBisteTransparent())
        d->AddColor(T("Rad"), wheel);
    d->AddCheck(T("Waagerecht"), horizontal);
    AddHotkeyRows(*d);
    AddOptionRows(*d, true);
    const int result = d->ShowModal();
    // SetHorizontal swaps the size only when the orientation actually changed in the dialog.
    SetHintergrundFarbe(wheel);
    SetHorizontal(horizontal);
    update();
    return result;
}
