/*
 * The rotary knob element keeps a position within a stepped range (m_range). It paints a scale of
 * ticks, a knob picture and a dot placed by that position, and lets mouse drags, the wheel, keys
 * and hotkeys move it. Each input path changes the range's position or value and then calls
 * UpdateKnob, which only asks Qt to repaint, so Paint reads the current range each time. Settings
 * travel as a TPotiRecord in the element stream, and the live value as "Value" in the state ini
 * file. The property dialog edits copies that are written back after it closes, followed by
 * SettleAfterDialog.
 */
#include "frontpanel/widgets/knobs/Poti.h"
#include "core/files/IniFile.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/text/VirtualKeys.h"
#include "core/text/Numbers.h"
#include "frontpanel/ElementGeometry.h"
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace {

using Translator::T;

} // namespace

TPoti::TPoti(QWidget *owner) : TFP_Element(owner)
{
    BevelOuter = 0;
    BevelWidth = 1;
    BorderWidth = 2;
    resize(48, 48);
    BackgroundFollowsPanel = true;
    setCursor(Qt::PointingHandCursor);
    Hint = Sprachen::Pick(QStringLiteral("Potentiometer"), QStringLiteral("Potentiometer"),
                          QStringLiteral("Potentiomètre"));
    setMinimumSize(30, 30);
    setFocusPolicy(Qt::StrongFocus);
    // One hotkey row is added for each of the kHotkeyCount hotkeys before the action labels are
    // set.
    for (int i = 0; i < kHotkeyCount; ++i)
        AddHotkey();
    // The label list is indexed by Action: " ---" is None, "= MIN" is ToMin, and so on through "=
    // DEC" for Dec. A new Action needs its label at the same place.
    HotkeyActions = {QStringLiteral(" ---"), QStringLiteral("= MIN"), QStringLiteral("= MAX"), QStringLiteral("= CTR"),
                     QStringLiteral("= RST"), QStringLiteral("= INC"), QStringLiteral("= DEC")};
}

void TPoti::SetBisteDigital(bool digital)
{
    // Turning digital on makes the range digital. LoadFromStream and EditProperties also read this
    // flag: the first reapplies the digital range, and the second hides the range and resolution
    // rows.
    m_digital = digital;
    if (digital)
        m_range.SetDigital();
    update();
}

void TPoti::SetWert(double x)
{
    // The range turns the value into a position, and UpdateKnob then repaints the dot there.
    m_range.SetWert(x);
    UpdateKnob();
}

void TPoti::SetMinimum(double x)
{
    // SetMinimum reports whether the range changed, so an unchanged bound costs no repaint.
    if (m_range.SetMinimum(x))
        update();
}

void TPoti::SetMaximum(double x)
{
    if (m_range.SetMaximum(x))
        update();
}

void TPoti::SetSteps(int n)
{
    m_range.SetSteps(n);
    update();
}

void TPoti::SetCharacteristic(int c)
{
    // Three characteristics match the dialog's combo: 0 is linear, and 1 and 2 are logarithmic. A
    // stored or edited value outside 0..2 is pulled to the nearest end.
    m_range.Characteristic = std::clamp(c, 0, 2);
    update();
}

void TPoti::UpdateKnob()
{
    // Qt repaints the knob with its dot; no background under the dot to keep.
    update();
}

QPoint TPoti::DotCentre() const
{
    // The dot's place is worked out from Position and Steps together with the widget size less the
    // frame inset, so a resized knob moves its dot with it.
    return KnobGeometry::DotPosition(m_range.Position, m_range.Steps, width(), height(), FrameInset());
}

// --- Record and state ---------------------------------------------------------------

TPotiRecord TPoti::Record() const
{
    TPotiRecord r;
    r.DotColor = DotColor;
    r.Minimum = m_range.Minimum;
    r.Maximum = m_range.Maximum;
    // Steps is narrowed to 16 bits and Characteristic to 8 bits for the record.
    r.Steps = int16_t(m_range.Steps);
    r.Characteristic = uint8_t(m_range.Characteristic);
    r.StartValue = StartValue;
    r.Picture = Picture;
    r.ScaleColor = ScaleColor;
    r.ScaleCharacteristic = ScaleCharacteristic;
    r.Divisions = Divisions;
    r.FirstLong = FirstLong;
    r.LongStep = LongStep;
    r.Width = width();
    r.Height = height();
    r.Detent = Detent;
    return r;
}

void TPoti::SaveToStream(ValueWriter &writer) const
{
    // The base element's data comes first in the stream and the record second; LoadFromStream
    // reads them in the same order.
    TFP_Element::SaveToStream(writer);
    Record().SaveToStream(writer);
}

void TPoti::LoadFromStream(ValueReader &reader, int version)
{
    TFP_Element::LoadFromStream(reader, version);
    // r starts from the current settings, so anything the record's LoadFromStream leaves unset
    // keeps the knob's present value.
    TPotiRecord r = Record();
    r.LoadFromStream(reader, version);
    DotColor = r.DotColor;
    // Bounds, steps and characteristic go through the setters so the range handles them; a
    // non-finite start value becomes 0.
    SetMinimum(r.Minimum);
    SetMaximum(r.Maximum);
    SetSteps(r.Steps);
    SetCharacteristic(r.Characteristic);
    StartValue = std::isfinite(r.StartValue) ? r.StartValue : 0;
    // Records before version 3 carry no picture, scale, size or detent, so the knob gets a fixed
    // 40 by 40 and keeps its other current settings. From version 3 on, each stored number is
    // pulled into its range: for example, a stored Divisions of 0 becomes 1 and a width of 20
    // becomes 30.
    if (version < 3) {
        resize(40, 40);
    } else {
        Picture = std::clamp<int>(r.Picture, 0, KnobPictures::kCount - 1);
        ScaleColor = r.ScaleColor;
        ScaleCharacteristic = std::clamp<int>(r.ScaleCharacteristic, 0, 3);
        Divisions = std::clamp<int>(r.Divisions, 1, 100);
        FirstLong = std::clamp<int>(r.FirstLong, 0, 100);
        LongStep = std::clamp<int>(r.LongStep, 1, 100);
        resize(std::clamp<int>(r.Width, 30, 10000), std::clamp<int>(r.Height, 30, 10000));
        Detent = r.Detent;
    }
    // SetMinimum, SetMaximum and SetSteps have written the loaded range, so a digital knob gets
    // its digital range back before the start value is applied.
    if (m_digital)
        m_range.SetDigital();
    SetStartState();
}

void TPoti::SaveState(IniFile &ini, const QString &prefix)
{
    // Only the current value goes to the state file; all settings travel in the stream.
    ini.WriteFloat(StateSection(prefix), QStringLiteral("Value"), GetWert());
}

bool TPoti::LoadState(IniFile &ini, const QString &prefix, bool checkOnly)
{
    const QString section = StateSection(prefix);
    // With checkOnly nothing changes, and the call only tells whether a saved value exists.
    // Otherwise a missing key gives StartValue.
    if (checkOnly)
        return ini.ValueExists(section, QStringLiteral("Value"));
    SetWert(ini.ReadFloat(section, QStringLiteral("Value"), StartValue));
    return true;
}

// --- Painting -------------------------------------------------------------------------

void TPoti::Paint(QPainter &p)
{
    TFP_Element::Paint(p);
    const int inset = FrameInset();
    const int w = width(), h = height();
    const int ring = KnobGeometry::RingWidth(h, inset);
    const QRect inner = rect().adjusted(inset, inset, -inset, -inset);
    // The knob picture sits inside the frame inset, less a ring for the scale. From the inner
    // rect, ring + 2 is taken on the top and left sides and ring + 1 on the bottom and right.
    const QRect knob = inner.adjusted(ring + 2, ring + 2, -(ring + 1), -(ring + 1));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Colors::ToQColor(ScaleColor), 1));
    const QPoint c(w / 2, h / 2);
    // Each tick is a line from the widget centre out to its radius at its angle. The knob picture
    // drawn next covers the part of each line inside the knob.
    for (const KnobGeometry::Tick &t :
         KnobGeometry::ScaleTicks(ScaleCharacteristic, Divisions, FirstLong, LongStep, h, inset))
        p.drawLine(c, c + QPoint(Num::RoundToInt(std::sin(t.Angle) * t.Radius), Num::RoundToInt(t.Radius * std::cos(t.Angle))));
    // A very small widget can leave the knob rect empty, and then no picture is drawn. The picture
    // is asked for at the shorter side of the knob rect and drawn into that rect.
    if (knob.width() > 0 && knob.height() > 0)
        p.drawImage(knob, KnobPictures::Picture(Picture, std::min(knob.width(), knob.height())));
    p.setBrush(Qt::NoBrush);
    // A focused knob gets a two-pixel light ring; a pen width of 0 gives Qt's one-pixel cosmetic
    // line.
    p.setPen(QPen(QColor(192, 192, 192), hasFocus() ? 2 : 0));
    p.drawEllipse(QRect(knob.topLeft(), knob.bottomRight() - QPoint(1, 1)));
    // The dot, with a light and a dark half rim.
    const QPoint d = DotCentre();
    const int r = KnobGeometry::DotRadius(w, inset);
    const QRect dot(d.x() - r, d.y() - r, 2 * r, 2 * r);
    p.setPen(Colors::ToQColor(DotColor));
    p.setBrush(Colors::ToQColor(DotColor));
    p.drawEllipse(dot);
    p.setBrush(Qt::NoBrush);
    p.setPen(QColor(255, 255, 255));
    // Qt arc angles are in sixteenths of a degree, counter-clockwise from three o'clock. So 45 to
    // 225 degrees is the upper-left half, drawn white, and 225 to 405 degrees is the lower-right
    // half, drawn black.
    p.drawArc(dot, 45 * 16, 180 * 16);
    p.setPen(QColor(0, 0, 0));
    p.drawArc(dot, 225 * 16, 180 * 16);
    p.restore();
    if (hasFocus())
        DrawFocusMark(p);
}

// --- Operation --------------------------------------------------------------------------

void TPoti::HotkeyAction(int action, bool down)
{
    // Only the press of a hotkey acts, and only while the knob is enabled; releases are ignored.
    if (!down || !isEnabled())
        return;
    switch (action) {
    case ToMin: m_range.Position = 0; break;
    case ToMax: m_range.Position = m_range.Steps; break;
    // This is integer division: with 255 steps the centre is position 127.
    case ToCentre: m_range.Position = m_range.Steps / 2; break;
    // Reset goes through the value, not the position, so the start value is mapped by the range's
    // characteristic.
    case Reset: m_range.SetWert(StartValue); break;
    case Inc: m_range.StepBy(1); break;
    case Dec: m_range.StepBy(-1); break;
    default: break;
    }
    UpdateKnob();
}

void TPoti::mousePressEvent(QMouseEvent *event)
{
    TFP_Element::mousePressEvent(event);
    // Only the left button starts a drag, but the base element still sees every press.
    if (event->button() != Qt::LeftButton)
        return;
    // m_last is in widget coordinates, for the deltas of the drag. m_pressGlobal is in screen
    // coordinates, for putting the cursor back on release.
    m_last = event->position().toPoint();
    m_pressGlobal = event->globalPosition().toPoint();
    m_dragging = true;
    m_drag.Start();
    update();
}

void TPoti::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const QPoint at = event->position().toPoint();
    // Movement is taken between successive events rather than from the press point, which is why
    // m_last moves on each time. m_drag turns the x and y deltas into a new position, with Detent
    // passed in for the centre stop.
    const QPoint delta = at - m_last;
    m_last = at;
    m_range.Position = m_drag.Move(m_range.Position, m_range.Steps, delta.x(), delta.y(), Detent);
    UpdateKnob();
}

void TPoti::mouseReleaseEvent(QMouseEvent *event)
{
    TFP_Element::mouseReleaseEvent(event);
    // A release of another button, or one without a drag under way, changes nothing here.
    if (event->button() != Qt::LeftButton || !m_dragging)
        return;
    m_dragging = false;
    // The pointer comes back where the knob was grabbed.
    QCursor::setPos(m_pressGlobal);
}

bool TPoti::event(QEvent *event)
{
    if (m_dragging && event->type() == QEvent::ToolTip)
        return true;
    return TFP_Element::event(event);
}

void TPoti::wheelEvent(QWheelEvent *event)
{
    // The event is always accepted, so the panel under the knob does not handle the wheel as well.
    // m_wheel collects angle deltas and yields whole steps, giving 0 while nothing is due yet.
    event->accept();
    const int steps = m_wheel.Add(event->angleDelta().y());
    if (steps == 0)
        return;
    m_range.StepBy(steps);
    UpdateKnob();
}

void TPoti::keyPressEvent(QKeyEvent *event)
{
    switch (VirtualKeys::FromKeyEvent(*event).Key) {
    // Page Up and Page Down step by one, and End and Home go to the ends. Any other key goes to
    // the base element and skips the repaint.
    case VirtualKeys::VK_PRIOR: m_range.StepBy(1); break;
    case VirtualKeys::VK_NEXT: m_range.StepBy(-1); break;
    case VirtualKeys::VK_END: m_range.Position = m_range.Steps; break;
    case VirtualKeys::VK_HOME: m_range.Position = 0; break;
    default: TFP_Element::keyPressEvent(event); return;
    }
    UpdateKnob();
}

// --- Dialog -------------------------------------------------------------------------------

int TPoti::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(Hint);
    // Analog and digital knobs open different help topics. The digital one shows no range or
    // resolution rows, because digital mode sets its own range.
    d->SetHelpContext(m_digital ? 18110 : 18150);
    // The dialog edits these local copies. They are written back after it closes, whatever
    // ShowModal returns.
    QString lower = ElementText::FloatToText(m_range.Minimum);
    QString upper = ElementText::FloatToText(m_range.Maximum);
    QString start = ElementText::FloatToText(StartValue);
    int32_t steps = m_range.Steps;
    int32_t characteristic = m_range.Characteristic;
    int32_t picture = Picture;
    int32_t scale = ScaleCharacteristic, divisions = Divisions, longStep = LongStep, firstLong = FirstLong;
    const QString log = T("Logarithmisch") + QLatin1Char(' ');
    if (!m_digital)
        d->AddRange(T("Bereich"), lower, upper);
    d->AddEdit(T("Vorgabe"), start, 64);
    if (!m_digital)
        d->AddSpin(T("Auflösung"), steps, 64, TKnobRange::kMaxSteps, TKnobRange::kMinSteps);
    d->AddCombo(T("Charakteristik"), characteristic, 120, {T("Linear"), log + T("Rechts"), log + T("Links")});
    d->AddCaption(T("Knopf"));
    QStringList pictures;
    for (int i = 0; i < KnobPictures::kCount; ++i)
        pictures.append(KnobPictures::Name(i));
    d->AddCombo(T("Knopf"), picture, 120, pictures);
    d->AddColor(T("Zeiger"), DotColor);
    d->AddCheck(T("Mittelstellung einrastend"), Detent);
    d->AddCaption(T("Skale"));
    d->AddColor(T("Farbe"), ScaleColor);
    d->AddSpin(T("Teilungen"), divisions, 64, 100, 1);
    d->AddSpin(T("Abstand"), longStep, 64, 100, 1);
    d->AddSpin(T("Start"), firstLong, 64, 100, 1);
    d->AddCombo(T("Charakteristik"), scale, 120, {T("Keine"), T("Linear"), log + T("Auf"), log + T("Ab")});
    // The background colour is edited through a pointer in the option rows and set back once the
    // dialog closes.
    TColor background = HintergrundFarbe();
    AddHotkeyRows(*d);
    AddOptionRows(*d, true, &background);
    const int result = d->ShowModal();
    SetHintergrundFarbe(background);
    if (!m_digital) {
        // The new bounds are taken only when both ends parse to finite numbers that differ by at
        // least 1e-6. For example, 0 and 0.0000001 leave the old bounds.
        const double lo = ElementText::TextToFloat(lower);
        const double hi = ElementText::TextToFloat(upper);
        // Both ends equal would leave the knob without a range.
        if (std::isfinite(lo) && std::isfinite(hi) && std::abs(lo - hi) >= 1e-6) {
            m_range.Minimum = lo;
            m_range.Maximum = hi;
        }
        // Steps are applied even when the edited bounds were refused.
        m_range.SetSteps(steps);
    }
    const double s = ElementText::TextToFloat(start);
    // A start value that does not parse to a finite number keeps the old one.
    StartValue = std::isfinite(s) ? s : StartValue;
    SetCharacteristic(characteristic);
    // Only the scale characteristic and the picture index are clamped here. Divisions, tick
    // distance and first long tick come straight from their spins, whose limits are 1..100.
    ScaleCharacteristic = std::clamp<int>(scale, 0, 3);
    Divisions = divisions;
    LongStep = longStep;
    FirstLong = firstLong;
    Picture = std::clamp<int>(picture, 0, KnobPictures::kCount - 1);
    SettleAfterDialog();
    return result;
}

void TPoti::SettleAfterDialog()
{
    if (userEdit)
        SetStartState();
    // The toolkit hands the double click that opened the dialog over as one
    // event: no press of it is left to skip, and the user's next press
    // starts a drag from where it is made.
    m_dragging = false;
    m_last = QPoint(-1, -1);
    UpdateKnob();
}
