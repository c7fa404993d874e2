/*
 * Implements the slider element, a knob on a track. The knob's pixel position m_stellung is the
 * master state, and m_scale converts it to and from the value, using the layout that Geometry()
 * caches. Geometry() rebuilds that layout only when the size or frame inset changes, and carries
 * the value across the rebuild. Mouse drags, the wheel, keys and hotkeys all end in SetStellung,
 * which clamps to the track. The property dialog, the stream record and the ini state read and
 * write the range, the start value and the look. A digital slider keeps its range fixed at 0 to
 * 255.
 */
#include "frontpanel/widgets/sliders/Slider.h"
#include "core/files/IniFile.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Numbers.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/text/VirtualKeys.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <optional>

namespace {

using Translator::T;

// The slider keeps its ends and start value in 16 bits.
constexpr int kSliderLeast = -32768;
// These bounds also limit the dialog's start spin and the size fields of the record.
constexpr int kSliderMost = 32767;

// A slider end typed into the range row: a whole number the slider can keep.
std::optional<int> SliderEnd(const QString &text)
{
    bool ok = false;
    // Decimal after trimming: " 12 " passes, while "1.5" and "40000" are refused.
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < kSliderLeast || value > kSliderMost)
        return std::nullopt;
    return value;
}

// Why OK cannot take the range row: ends that are no such whole numbers, or
// equal ends, which leave the slider no range.
QString SliderRangeRefusal(const QString &lower, const QString &upper)
{
    const auto lo = SliderEnd(lower);
    const auto hi = SliderEnd(upper);
    // An empty text means the range is accepted: "0" and "100" pass, while "5" and "5", or a
    // non-number, get the message.
    if (lo && hi && *lo != *hi)
        return {};
    return Sprachen::Pick(QStringLiteral("Der Bereich braucht zwei verschiedene ganze Zahlen von %1 bis %2."),
                          QStringLiteral("The range needs two different whole numbers from %1 to %2."),
                          QStringLiteral("La plage demande deux nombres entiers différents de %1 à %2."))
        .arg(kSliderLeast)
        .arg(kSliderMost);
}

} // namespace

TSlider::TSlider(QWidget *owner) : TFP_Element(owner)
{
    BevelOuter = 0;
    BevelWidth = 1;
    BorderWidth = 2;
    BackgroundFollowsPanel = true;
    setFocusPolicy(Qt::StrongFocus);
    Hint = Sprachen::Pick(QStringLiteral("Einsteller"), QStringLiteral("Adjustor"), QStringLiteral("Ajusteur"));
    for (int i = 0; i < kHotkeyCount; ++i)
        AddHotkey();
    // Texts naming the actions HotkeyAction carries out for each hotkey.
    HotkeyActions = {QStringLiteral(" ---"), QStringLiteral("= MIN"), QStringLiteral("= MAX"), QStringLiteral("= CTR"),
                     QStringLiteral("= RST"), QStringLiteral("= INC"), QStringLiteral("= DEC")};
    resize(32, 160);
    SetStartState();
}

void TSlider::SetBisteDigital(bool digital)
{
    m_digital = digital;
    // Digital fixes the range to 0 to 255 with whole values and places the knob again for that
    // range. Turning digital off leaves these settings as they are.
    if (digital) {
        m_scale.MinWert = 0;
        m_scale.MaxWert = 255;
        m_scale.GanzWert = true;
        SetWert(GetWert());
    }
}

const TSliderGeometry &TSlider::Geometry() const
{
    const int inset = FrameInset();
    // The cache is rebuilt only on a new size or inset. A negative inset marks a layout never
    // built, so StartValue is placed; otherwise the value is read with the old layout and placed
    // with the new one. A knob in the middle of the track therefore stays in the middle after a
    // resize.
    if (m_geometrySize != size() || m_geometryInset != inset) {
        const double v = m_geometryInset < 0 ? double(StartValue) : double(m_scale.PositionToValue(m_stellung, m_geometry));
        m_geometry = TSliderGeometry::For(width(), height(), m_senkrecht, inset);
        m_geometrySize = size();
        m_geometryInset = inset;
        m_stellung = std::clamp(m_scale.ValueToPosition(v, m_geometry), std::min(m_geometry.Low, m_geometry.High),
                                std::max(m_geometry.Low, m_geometry.High));
    }
    return m_geometry;
}

void TSlider::SetWert(double x)
{
    SetStellung(m_scale.ValueToPosition(x, Geometry()));
}

void TSlider::SetStellung(int p)
{
    // Runs any pending rebuild first, since a rebuild rewrites m_stellung and would otherwise
    // overwrite p.
    Geometry();
    // min and max allow Low and High in either order.
    m_stellung = std::clamp(p, std::min(Geometry().Low, Geometry().High), std::max(Geometry().Low, Geometry().High));
    update();
}

void TSlider::SetRange(int minWert, int maxWert)
{
    // The value, not the knob's place, survives a range change: 50 stays 50 when 0 to 100 becomes
    // 0 to 200, and the knob moves to a quarter.
    const double v = GetWert();
    m_scale.MinWert = std::clamp(minWert, -32768, 32767);
    m_scale.MaxWert = std::clamp(maxWert, -32768, 32767);
    SetWert(v);
}

void TSlider::SetGanzWert(bool whole)
{
    m_scale.GanzWert = whole;
    update();
}

void TSlider::SetCharacteristic(int c)
{
    m_scale.Characteristic = std::clamp(c, 0, 2);
    update();
}

void TSlider::SetSenkrecht(bool vertical)
{
    if (vertical == m_senkrecht)
        return;
    const double v = GetWert();
    m_senkrecht = vertical;
    // Swaps width and height, so the slider turns rather than stretches.
    resize(height(), width());
    m_geometrySize = QSize(); // the orientation changes the geometry even when square
    Geometry();
    SetWert(v);
}

QRect TSlider::KnobRect() const
{
    if (m_senkrecht) {
        // A vertical position counts from the bottom edge, so it is turned into a top coordinate.
        const int top = height() - m_stellung - kKnobAlong / 2;
        const int left = Num::RoundToInt(width() / 2.0 - kKnobAcross / 2.0);
        return QRect(left, top, kKnobAcross, kKnobAlong);
    }
    const int left = m_stellung - kKnobAlong / 2;
    const int top = Num::RoundToInt(height() / 2.0 - kKnobAcross / 2.0);
    return QRect(left, top, kKnobAlong, kKnobAcross);
}

// --- Record and state --------------------------------------------------------------------

TSliderRecord TSlider::Record() const
{
    TSliderRecord r;
    r.SkalenFarbe = SkalenFarbe;
    r.Background = HintergrundFarbe();
    r.GanzWert = m_scale.GanzWert;
    r.MaxWert = int16_t(m_scale.MaxWert);
    r.MinWert = int16_t(m_scale.MinWert);
    r.Senkrecht = m_senkrecht;
    // The record keeps 16-bit sizes, so larger sizes are clamped first.
    r.Height = int16_t(std::clamp(height(), -32768, 32767));
    r.Width = int16_t(std::clamp(width(), -32768, 32767));
    r.StartValue = StartValue;
    r.Characteristic = m_scale.Characteristic;
    r.ScaleCharacteristic = ScaleCharacteristic;
    r.Divisions = Divisions;
    r.FirstLong = FirstLong;
    r.Spacing = Spacing;
    r.Detent = Detent;
    return r;
}

void TSlider::SaveToStream(ValueWriter &writer) const
{
    TFP_Element::SaveToStream(writer);
    Record().SaveToStream(writer);
}

void TSlider::LoadFromStream(ValueReader &reader, int version)
{
    TFP_Element::LoadFromStream(reader, version);
    // Starts from the current values, so any field the reader does not overwrite keeps the
    // slider's own.
    TSliderRecord r = Record();
    r.LoadFromStream(reader, version);
    SkalenFarbe = r.SkalenFarbe;
    SetHintergrundFarbe(r.Background);
    m_scale.GanzWert = r.GanzWert;
    m_scale.MaxWert = r.MaxWert;
    m_scale.MinWert = r.MinWert;
    m_senkrecht = r.Senkrecht;
    // A digital slider keeps its range 0..255 whatever the record holds;
    // whether it takes whole values only is the record's.
    if (m_digital) {
        m_scale.MinWert = 0;
        m_scale.MaxWert = 255;
    }
    StartValue = r.StartValue;
    // Only records of version 3 and later carry these fields, each clamped into the range the
    // dialog allows.
    if (version >= 3) {
        m_scale.Characteristic = std::clamp<int>(r.Characteristic, 0, 2);
        ScaleCharacteristic = std::clamp<int>(r.ScaleCharacteristic, 0, 3);
        Divisions = std::clamp<int>(r.Divisions, 1, 100);
        FirstLong = std::clamp<int>(r.FirstLong, 0, 100);
        Spacing = std::clamp<int>(r.Spacing, 1, 100);
        Detent = r.Detent;
    }
    // The layout is forced to rebuild: the orientation may have changed while the size stayed the
    // same.
    resize(std::clamp<int>(r.Width, 1, 10000), std::clamp<int>(r.Height, 1, 10000));
    m_geometrySize = QSize();
    SetStartState();
}

void TSlider::SaveState(IniFile &ini, const QString &prefix)
{
    ini.WriteFloat(StateSection(prefix), QStringLiteral("Value"), GetWert());
}

bool TSlider::LoadState(IniFile &ini, const QString &prefix, bool checkOnly)
{
    const QString section = StateSection(prefix);
    // A check only reports whether a stored value exists and changes nothing. A load without a
    // stored value falls back to StartValue.
    if (checkOnly)
        return ini.ValueExists(section, QStringLiteral("Value"));
    SetWert(ini.ReadFloat(section, QStringLiteral("Value"), StartValue));
    return true;
}

// --- Painting ------------------------------------------------------------------------------

void TSlider::Paint(QPainter &p)
{
    TFP_Element::Paint(p);
    const int inset = FrameInset();
    const int across = m_senkrecht ? width() : height();
    // Long ticks span from k to f inside the frame; short ones lose a sixth of f at each end. For
    // across 32 and inset 3, long ticks run 4 to 28 and short ones 8 to 24.
    const int k = inset + 1;
    const int f = across - inset - 1;
    p.setPen(Colors::ToQColor(SkalenFarbe));
    for (const SliderScale::Tick &t :
         SliderScale::Ticks(ScaleCharacteristic, Divisions, FirstLong, Spacing, Geometry(), m_senkrecht)) {
        const int from = t.Long ? k : k + f / 6;
        const int to = t.Long ? f : f - f / 6;
        // Tick places are canvas coordinates in both orientations.
        if (m_senkrecht)
            p.drawLine(from, t.At, to, t.At);
        else
            p.drawLine(t.At, from, t.At, to);
    }
    const QRect track = Geometry().Track;
    // The track is darker while the slider has focus.
    p.fillRect(track, hasFocus() ? QColor(0x80, 0x80, 0x80) : QColor(0xC0, 0xC0, 0xC0));
    p.setPen(Qt::black);
    // Black top and left edges with white bottom and right edges make the track look sunken.
    p.drawLine(track.topRight(), track.topLeft());
    p.drawLine(track.topLeft(), track.bottomLeft());
    p.setPen(Qt::white);
    p.drawLine(track.bottomLeft(), track.bottomRight());
    p.drawLine(track.bottomRight(), track.topRight());
    // The knob: a raised grip with a groove across its middle.
    const QRect knob = KnobRect();
    p.fillRect(knob, QColor(0xC0, 0xC0, 0xC0));
    p.setPen(Qt::white);
    p.drawLine(knob.topLeft(), knob.topRight());
    p.drawLine(knob.topLeft(), knob.bottomLeft());
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawLine(knob.bottomLeft(), knob.bottomRight());
    p.drawLine(knob.topRight(), knob.bottomRight());
    p.setPen(Qt::black);
    if (m_senkrecht)
        p.drawLine(knob.left() + 2, knob.center().y(), knob.right() - 2, knob.center().y());
    else
        p.drawLine(knob.center().x(), knob.top() + 2, knob.center().x(), knob.bottom() - 2);
    if (hasFocus())
        DrawFocusMark(p);
}

// --- Operation -------------------------------------------------------------------------------

void TSlider::StepBy(int direction)
{
    SetStellung(m_scale.Step(m_stellung, direction, Geometry()));
}

void TSlider::HotkeyAction(int action, bool down)
{
    // Only on key down, and only while the slider is enabled.
    if (!down || !isEnabled())
        return;
    switch (action) {
    case ToMin: SetStellung(Geometry().Low); break;
    case ToMax: SetStellung(Geometry().High); break;
    case ToCentre: SetStellung(Geometry().Low + Geometry().Span() / 2); break;
    case Reset: SetStartState(); break;
    case Inc: StepBy(1); break;
    case Dec: StepBy(-1); break;
    default: break;
    }
}

void TSlider::mousePressEvent(QMouseEvent *event)
{
    // A drag starts only on the knob, so a click elsewhere on the track does not move it.
    if (event->button() == Qt::LeftButton && KnobRect().contains(event->position().toPoint())) {
        m_dragging = true;
        m_drag.Start();
    }
    TFP_Element::mousePressEvent(event);
}

void TSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const QPoint at = event->position().toPoint();
    // Vertical coordinates count from the bottom, to match m_stellung. m_drag.Move gets the
    // coordinate, the current position, the middle and Detent; when it returns false the knob
    // stays.
    int c = m_senkrecht ? height() - at.y() : at.x();
    const int middle = m_senkrecht ? Geometry().High - Geometry().Span() / 2 : Geometry().Low + Geometry().Span() / 2;
    if (!m_drag.Move(c, m_stellung, middle, Detent))
        return;
    // Through the value, so whole values make the knob jump between them.
    SetStellung(m_scale.ValueToPosition(m_scale.PositionToValue(c, Geometry()), Geometry()));
}

void TSlider::mouseReleaseEvent(QMouseEvent *event)
{
    TFP_Element::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

void TSlider::wheelEvent(QWheelEvent *event)
{
    // Accepted, so the wheel never scrolls whatever is behind the slider. m_wheel gathers deltas
    // into whole steps, and each step moves the knob once.
    event->accept();
    const int steps = m_wheel.Add(event->angleDelta().y());
    for (int i = 0; i < std::abs(steps); ++i)
        StepBy(steps > 0 ? 1 : -1);
}

void TSlider::keyPressEvent(QKeyEvent *event)
{
    switch (VirtualKeys::FromKeyEvent(*event).Key) {
    // Page Up and Page Down step the knob, End and Home jump to the ends, and other keys go to the
    // base element.
    case VirtualKeys::VK_PRIOR: StepBy(1); break;
    case VirtualKeys::VK_NEXT: StepBy(-1); break;
    case VirtualKeys::VK_END: SetStellung(Geometry().High); break;
    case VirtualKeys::VK_HOME: SetStellung(Geometry().Low); break;
    default: TFP_Element::keyPressEvent(event); break;
    }
}

// --- Dialog ------------------------------------------------------------------------------------

int TSlider::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(Hint);
    d->SetHelpContext(m_digital ? 18115 : 18155);
    QString lower = QString::number(m_scale.MinWert);
    QString upper = QString::number(m_scale.MaxWert);
    // Clamped into the spin's 16-bit range.
    int32_t start = std::clamp(StartValue, kSliderLeast, kSliderMost);
    bool whole = m_scale.GanzWert;
    bool vertical = m_senkrecht;
    int32_t characteristic = m_scale.Characteristic;
    int32_t scale = ScaleCharacteristic, divisions = Divisions, spacing = Spacing, firstLong = FirstLong;
    const QString log = T("Logarithmisch") + QLatin1Char(' ');
    // A digital slider has no range row; its ends stay 0 to 255.
    if (!m_digital) {
        const int range = d->AddRange(T("Bereich"), lower, upper);
        PropertyDialog *dialog = d.get();
        // Checked when OK is pressed: a non-empty refusal text keeps the dialog open.
        d->SetOkCheck([dialog, range] {
            const TPropValue &ends = dialog->RowValue(range);
            return SliderRangeRefusal(ends.Text, ends.Text2);
        });
    }
    // A digital slider too: without whole values its knob moves smoothly,
    // pixel by pixel, and its component rounds the value to the word it
    // puts out.
    d->AddCheck(T("Ganze Werte"), whole);
    d->AddSpin(T("Vorgabe"), start, 64, kSliderMost, kSliderLeast);
    d->AddCombo(T("Charakteristik"), characteristic, 120, {T("Linear"), log + T("Auf"), log + T("Ab")});
    d->AddCheck(T("Senkrecht"), vertical);
    d->AddCaption(T("Knopf"));
    d->AddCheck(T("Mittelstellung einrastend"), Detent);
    d->AddCaption(T("Skale"));
    d->AddColor(T("Farbe"), SkalenFarbe);
    d->AddSpin(T("Teilungen"), divisions, 64, 100, 1);
    d->AddSpin(T("Abstand"), spacing, 64, 100, 1);
    d->AddSpin(T("Start"), firstLong, 64, 100, 1);
    d->AddCombo(T("Charakteristik"), scale, 120, {T("Keine"), T("Linear"), log + T("Auf"), log + T("Ab")});
    TColor background = HintergrundFarbe();
    AddHotkeyRows(*d);
    AddOptionRows(*d, true, &background);
    const int result = d->ShowModal();
    SetHintergrundFarbe(background);
    m_scale.Characteristic = std::clamp<int>(characteristic, 0, 2);
    ScaleCharacteristic = std::clamp<int>(scale, 0, 3);
    // OK takes only a range the slider can keep (the check above); after
    // Cancel the rows hold the old values.
    if (!m_digital && SliderRangeRefusal(lower, upper).isEmpty()) {
        m_scale.MinWert = *SliderEnd(lower);
        m_scale.MaxWert = *SliderEnd(upper);
    }
    m_scale.GanzWert = whole;
    // The start value is kept inside the range in either order: with range 100 to 0, a start of
    // 150 becomes 100.
    StartValue = std::clamp(int(start), std::min(m_scale.MinWert, m_scale.MaxWert),
                            std::max(m_scale.MinWert, m_scale.MaxWert));
    if (userEdit)
        SetStartState();
    Divisions = divisions;
    Spacing = spacing;
    FirstLong = firstLong;
    // Changing the orientation swaps the size; SetWert afterwards places the knob again for the
    // new range and layout.
    SetSenkrecht(vertical);
    SetWert(GetWert());
    update();
    return result;
}
