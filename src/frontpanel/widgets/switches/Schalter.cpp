/*
 * Implements a front-panel switch or push button with four looks: built-in pictures chosen by
 * colour, type and quarter-turn angle, a passive gradient face, two user BMP pictures, or a drawn
 * lamp. Setting the type or colour reloads the pictures, keys out transparent ones and fits the
 * size to them. Mouse, wheel, focused keys and hotkey actions all change the state only through
 * SetEingeschaltet, which keeps the face in step. Record collects the element's fields for the
 * stream. LoadFromStream reads them back in version stages and must apply look and angle before
 * reloading pictures, and user bytes after.
 */
#include "frontpanel/widgets/switches/Schalter.h"
#include "core/files/IniFile.h"
#include "core/paint/Fonts.h"
#include "core/text/Numbers.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/VirtualKeys.h"
#include "frontpanel/switches/SwitchPictures.h"
#include "frontpanel/widgets/switches/DLG_Schalter_Taster.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

namespace {

// The picture with the colour of its top-left pixel left out.
QImage KeyedOut(const QImage &picture)
{
    if (picture.isNull())
        return picture;
    // The conversion lets each scan line be read as QRgb values whatever the picture's format was.
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
    // Every pixel equal to the top-left one becomes 0, which is fully transparent, so a picture
    // whose corner is background loses all of that background colour.
    const QRgb key = keyed.pixel(0, 0);
    for (int y = 0; y < keyed.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if (line[x] == key)
                line[x] = 0;
    }
    return keyed;
}

QImage FromBmp(const QByteArray &bytes)
{
    // QImage::fromData also gives a null image when the bytes are not a readable BMP, so callers
    // test isNull for both cases.
    return bytes.isEmpty() ? QImage() : QImage::fromData(bytes, "BMP");
}

// The values match the positions in the HotkeyActions lists set in SetTaster: 1 is "= TOG" for a
// switch and "= PSH" for a push button.
enum Action { None, Toggle, On, Off, Reset };
// Space, Page Up, Page Down, End and Home; any other key goes on to the base element.
constexpr uint16_t kSwitchKeys[] = {VirtualKeys::VK_SPACE, VirtualKeys::VK_PRIOR, VirtualKeys::VK_NEXT,
                                    VirtualKeys::VK_END, VirtualKeys::VK_HOME};

bool IsSwitchKey(uint16_t key)
{
    return std::find(std::begin(kSwitchKeys), std::end(kSwitchKeys), key) != std::end(kSwitchKeys);
}

} // namespace

TSchalter::TSchalter(QWidget *owner) : TFP_Element(owner)
{
    m_winkel = 0;
    BackgroundFollowsPanel = true;
    BorderWidth = 3;
    Face.BeginColor = 0xC0C0C0;
    Face.EndColor = 0x808080;
    Face.GradientStyle = gsHorizontal;
    Face.SwapColors = false;
    // A passive face ignores its own clicks, so its state comes only from SetSwitchState in
    // SetEingeschaltet.
    Face.BisteKnopf = true;
    Face.Caption = QStringLiteral("Click");
    Face.Font = Fonts::WinFont(m_fontName, m_fontHeight);
    // The caption's highlight and shadow take the gradient's two colours.
    Face.TxtHiliteClr = Face.BeginColor;
    Face.TxtShadowClr = Face.EndColor;
    SetTyp(SwitchPictures::Kippschalter2); // loads the pictures and fits the size (33 x 46)
    setCursor(Qt::PointingHandCursor);
    Hint = Sprachen::Pick(QStringLiteral("Schalter"), QStringLiteral("Switch"), QStringLiteral("Interrupteur"));
    setFocusPolicy(Qt::StrongFocus);
    for (int i = 0; i < kHotkeyCount; ++i)
        AddHotkey(true);
    // Fills the hotkey action names for a switch; the hotkeys added above use them.
    SetTaster(false);
}

void TSchalter::SetTaster(bool taster)
{
    m_taster = taster;
    if (taster) {
        Hint = Sprachen::Pick(QStringLiteral("Taster"), QStringLiteral("Push button"),
                              QStringLiteral("Bouton-poussoir"));
        // A push button also gets the push-button pictures, and only two hotkey actions: nothing
        // or push.
        SetTyp(SwitchPictures::Druckschalter);
        HotkeyActions = {QStringLiteral(" --- "), QStringLiteral("= PSH")};
    } else {
        HotkeyActions = {QStringLiteral(" ---"), QStringLiteral("= TOG"), QStringLiteral("= ON"),
                         QStringLiteral("= OFF"), QStringLiteral("= RST")};
    }
}

void TSchalter::SetEingeschaltet(bool on)
{
    // Returns early when nothing changes, so no repaint happens; LoadFromStream relies on flipping
    // the state twice to get past this.
    if (on == m_on)
        return;
    m_on = on;
    Face.SetSwitchState(on);
    update();
}

void TSchalter::SetFarbe(int farbe)
{
    m_farbe = farbe;
    LoadPictures();
}

void TSchalter::SetTyp(int typ)
{
    m_typ = typ;
    SetFarbe(m_farbe);
}

void TSchalter::SetDarstellung(int look)
{
    // Any value outside 0 to 3 falls back to the picture look, e.g. 7 becomes 0. The pictures are
    // not reloaded here.
    m_look = look >= PictureLook && look <= LampLook ? look : PictureLook;
    update();
}

void TSchalter::SetWinkel(int winkel)
{
    // Keeps only quarter turns 0 to 3, e.g. 5 becomes 1 and -1 becomes 3; the angle takes effect
    // at the next LoadPictures.
    m_winkel = winkel & 3;
}

void TSchalter::LoadPictures()
{
    // An unknown colour or type has no pictures.
    const int base = SwitchPictures::NumberBase(m_farbe);
    // Each type has two pictures after the colour's base number: off at base + 2*typ, on at the
    // next number, so typ 4 uses base+8 and base+9.
    const bool known = base != 0 && m_typ >= 0 && m_typ < SwitchPictures::kTypeCount;
    m_bitmapOff = known ? SwitchPictures::Turned(SwitchPictures::Picture(base + 2 * m_typ), m_winkel) : QImage();
    m_bitmapOn = known ? SwitchPictures::Turned(SwitchPictures::Picture(base + 2 * m_typ + 1), m_winkel) : QImage();
    // Choosing a colour or type discards any user pictures.
    m_userOn.clear();
    m_userOff.clear();
    ApplyTransparency();
    // Unless the element scales both ways, its size becomes the on-picture plus the frame inset on
    // every side.
    if (!(GetBisteHSkalierbar() && GetBisteVSkalierbar()) && !m_bitmapOn.isNull())
        resize(m_bitmapOn.width() + 2 * FrameInset(), m_bitmapOn.height() + 2 * FrameInset());
    update();
}

void TSchalter::ApplyTransparency()
{
    if (m_look == UserLook) {
        // User pictures are decoded afresh from the stored bytes, so keying them again never works
        // on an already keyed image.
        m_bitmapOn = FromBmp(m_userOn);
        m_bitmapOff = FromBmp(m_userOff);
        if (GetBisteTransparent()) {
            m_bitmapOn = KeyedOut(m_bitmapOn);
            m_bitmapOff = KeyedOut(m_bitmapOff);
        }
    } else if (m_look == PictureLook && m_typ >= 0 && m_typ < SwitchPictures::kTypeCount &&
               SwitchPictures::Type(m_typ).Transparent) {
        m_bitmapOn = KeyedOut(m_bitmapOn);
        m_bitmapOff = KeyedOut(m_bitmapOff);
    }
}

int TSchalter::FaceFontSize() const
{
    // Converts the Windows pixel height at 96 dpi to points: a height of -11 gives 11 * 72 / 96 =
    // 8.25, rounded to 8.
    return Num::RoundToInt(std::abs(m_fontHeight) * 72.0 / 96.0);
}

void TSchalter::SetFaceFont(const QString &name, int points)
{
    // An empty name or a size outside 1 to 300 points leaves the font unchanged.
    if (name.isEmpty() || points < 1 || points > 300)
        return;
    // The name is cut to what the record can store.
    m_fontName = name.left(TSchalterRecord::kFontNameCapacity);
    m_fontHeight = Fonts::WinHeightOfPoints(points);
    // Bold, italic, underline and strike-out carry over to the new font.
    const QFont old = Face.Font;
    Face.Font = Fonts::WinFont(m_fontName, m_fontHeight, old.bold(), old.italic());
    Face.Font.setUnderline(old.underline());
    Face.Font.setStrikeOut(old.strikeOut());
    update();
}

bool TSchalter::SetUserPictures(const QByteArray &onBmp, const QByteArray &offBmp)
{
    // The bytes are stored even when unreadable; the result only reports it.
    const bool readable = !FromBmp(onBmp).isNull() && !FromBmp(offBmp).isNull();
    m_userOn = onBmp;
    m_userOff = offBmp;
    if (m_look == UserLook)
        ApplyTransparency();
    update();
    return readable;
}

void TSchalter::SetBisteTransparent(bool transparent)
{
    TFP_Element::SetBisteTransparent(transparent);
    if (m_look == UserLook)
        ApplyTransparency();
    update();
}

bool TSchalter::GetBisteHSkalierbar() const
{
    // Only the picture look has a fixed size, and there only the rocker types Wippe1 to Wippe4 may
    // be stretched; the vertical answer follows the horizontal one.
    if (m_look != PictureLook)
        return true;
    return m_typ >= SwitchPictures::Wippe1 && m_typ <= SwitchPictures::Wippe4;
}

void TSchalter::EditFrame()
{
    TFP_Element::EditFrame();
    // A new frame can change the inset, so the pictures are reloaded to refit the size.
    if (m_look == PictureLook)
        LoadPictures();
}

// --- Record and state ----------------------------------------------------------------

TSchalterRecord TSchalter::Record() const
{
    TSchalterRecord r;
    r.Farbe = uint8_t(m_farbe);
    r.Typ = uint8_t(m_typ);
    r.StartState = StartState;
    r.Caption = Face.Caption;
    // The record holds the colours as shown when off: the face exchanges them
    // while on.
    r.BeginColor = m_on ? Face.EndColor : Face.BeginColor;
    r.EndColor = m_on ? Face.BeginColor : Face.EndColor;
    r.GradientStyle = uint8_t(Face.GradientStyle);
    r.TextStyle = uint8_t(Face.TextStyle);
    r.Width = width();
    r.Height = height();
    r.FontName = m_fontName;
    r.FontHeight = int16_t(m_fontHeight);
    // Bit 1 bold, 2 italic, 4 underline, 8 strike-out; bold italic gives 3.
    r.FontStyle = uint8_t((Face.Font.bold() ? 1 : 0) | (Face.Font.italic() ? 2 : 0) |
                          (Face.Font.underline() ? 4 : 0) | (Face.Font.strikeOut() ? 8 : 0));
    r.FontColor = Face.FontColor;
    r.Darstellung = uint16_t(m_look);
    r.Winkel = uint8_t(m_winkel);
    r.BitmapOn = m_userOn;
    r.BitmapOff = m_userOff;
    r.LampColor = LampColor;
    r.LedClass = uint8_t(LedClass);
    r.Angle = Angle;
    r.OuterBorderDepth = OuterBorderDepth;
    return r;
}

void TSchalter::SaveToStream(ValueWriter &writer) const
{
    TFP_Element::SaveToStream(writer);
    Record().SaveToStream(writer);
}

void TSchalter::LoadFromStream(ValueReader &reader, int version)
{
    TFP_Element::LoadFromStream(reader, version);
    // The record starts from the current fields, so any field an older version does not carry
    // keeps its present value.
    TSchalterRecord r = Record();
    r.Darstellung = PictureLook;
    r.LoadFromStream(reader, version);
    StartState = r.StartState;
    // Look and angle are reset first, so a version 1 stream gets upright built-in pictures.
    m_look = PictureLook;
    m_winkel = 0;
    m_farbe = r.Farbe;
    m_typ = r.Typ;
    LoadPictures();
    if (version >= 2) {
        Face.Caption = r.Caption;
        // Colours are exchanged back when the switch is on, mirroring Record.
        Face.BeginColor = m_on ? r.EndColor : r.BeginColor;
        Face.EndColor = m_on ? r.BeginColor : r.EndColor;
        // Style numbers beyond the last known style are cut down to it.
        Face.GradientStyle = TGradientStyle(std::min<int>(r.GradientStyle, gsHorizCenter));
        Face.TextStyle = TTextStyle(std::min<int>(r.TextStyle, tsInset));
        Face.TxtHiliteClr = Face.BeginColor;
        Face.TxtShadowClr = Face.EndColor;
        m_fontName = r.FontName;
        // Font height and size are held in range, so a damaged stream cannot make a huge font or
        // widget.
        m_fontHeight = std::clamp(int(r.FontHeight), -500, 500);
        Face.Font = Fonts::WinFont(r.FontName, std::clamp(int(r.FontHeight), -500, 500), r.FontStyle & 1,
                                   r.FontStyle & 2);
        Face.Font.setUnderline(r.FontStyle & 4);
        Face.Font.setStrikeOut(r.FontStyle & 8);
        Face.FontColor = r.FontColor;
        resize(std::clamp(r.Width, 1, 10000), std::clamp(r.Height, 1, 10000));
        // Version 2 knows only the picture and face looks.
        if (r.Darstellung == FaceLook)
            m_look = FaceLook;
    }
    if (version >= 3) {
        SetDarstellung(r.Darstellung);
        SetWinkel(r.Winkel);
        // Reloads the pictures with the angle just read; this clears the user bytes, so they are
        // assigned after it.
        SetFarbe(m_farbe); // turned by Winkel
        if (m_look == UserLook) {
            m_userOn = r.BitmapOn;
            m_userOff = r.BitmapOff;
            // Passing the current transparency back in decodes and keys the user pictures.
            SetBisteTransparent(GetBisteTransparent());
        } else if (m_look == LampLook) {
            LampColor = r.LampColor;
            // LedClass stays within the six lamp outlines, and the rim within 0 to 8 pixels.
            LedClass = std::clamp<int>(r.LedClass, 0, 5);
            Angle = r.Angle;
            OuterBorderDepth = std::clamp(r.OuterBorderDepth, 0, 8);
        }
    }
    const bool on = m_on;
    // Flipping the state away and back gets past the early return in SetEingeschaltet, so the face
    // is set to the current state before the start state is applied.
    SetEingeschaltet(!on);
    SetEingeschaltet(on);
    SetEingeschaltet(StartState);
    update();
}

void TSchalter::SaveState(IniFile &ini, const QString &prefix)
{
    // A push button keeps no state, and LoadState reports success for it without reading.
    if (!m_taster)
        ini.WriteBool(StateSection(prefix), QStringLiteral("Status"), m_on);
}

bool TSchalter::LoadState(IniFile &ini, const QString &prefix, bool checkOnly)
{
    if (m_taster)
        return true;
    const QString section = StateSection(prefix);
    // In check mode only the presence of the key is reported and nothing changes.
    if (checkOnly)
        return ini.ValueExists(section, QStringLiteral("Status"));
    // A missing key gives the start state.
    SetEingeschaltet(ini.ReadBool(section, QStringLiteral("Status"), StartState));
    return true;
}

// --- Painting --------------------------------------------------------------------------

void TSchalter::Paint(QPainter &p)
{
    TFP_Element::Paint(p);
    const int inset = FrameInset();
    const QRect inner = rect().adjusted(inset, inset, -inset, -inset);
    // The same on or off picture serves the picture and user looks.
    const QImage &picture = m_on ? m_bitmapOn : m_bitmapOff;
    switch (m_look) {
    case PictureLook:
        // Scalable pictures are stretched into the inner rectangle; fixed ones are drawn at their
        // own size at the inset corner.
        if (GetBisteHSkalierbar() || GetBisteVSkalierbar())
            p.drawImage(inner, picture);
        else
            p.drawImage(QPoint(inset, inset), picture);
        break;
    case FaceLook: {
        p.save();
        // GradientFace::Paint draws from the origin, so the painter is moved to the inner
        // rectangle and restored afterwards.
        p.translate(inner.topLeft());
        GradientFace::Paint(p, inner.width(), inner.height(), Face);
        p.restore();
        break;
    }
    case UserLook: p.drawImage(inner, picture); break;
    case LampLook: PaintLamp(p, inner); break;
    default: break;
    }
    if (hasFocus())
        DrawFocusMark(p);
}

void TSchalter::PaintLamp(QPainter &p, const QRect &r) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor plastic = Colors::ToQColor(LampColor);
    // On lights the plastic to 150 percent, off darkens it to 1/2.5.
    const QColor shown = m_on ? plastic.lighter(150) : plastic.darker(250);
    // The rim looks pressed in while on.
    const QColor rimLight = m_on ? QColor(128, 128, 128) : QColor(255, 255, 255);
    const QColor rimDark = m_on ? QColor(255, 255, 255) : QColor(128, 128, 128);
    const int d = OuterBorderDepth;
    // Each pass draws a one-pixel ring one step further in: top and left light, bottom and right
    // dark.
    for (int i = 0; i < d; ++i) {
        p.fillRect(QRect(r.left() + i, r.top() + i, r.width() - 2 * i, 1), rimLight);
        p.fillRect(QRect(r.left() + i, r.top() + i, 1, r.height() - 2 * i), rimLight);
        p.fillRect(QRect(r.left() + i, r.bottom() - i, r.width() - 2 * i, 1), rimDark);
        p.fillRect(QRect(r.right() - i, r.top() + i, 1, r.height() - 2 * i), rimDark);
    }
    // The body sits one pixel inside the rim.
    const QRectF body = QRectF(r.adjusted(d + 1, d + 1, -d - 1, -d - 1));
    p.translate(body.center());
    // Angle is in tenths of a degree and is negated because Qt turns clockwise on screen; 900
    // turns the lamp 90 degrees counter-clockwise.
    p.rotate(-Angle / 10.0);
    const QRectF b(-body.width() / 2, -body.height() / 2, body.width(), body.height());
    QPainterPath path;
    switch (LedClass) {
    case 1: path.addEllipse(b); break;
    case 2:
        path.moveTo(b.left(), b.bottom());
        // The arc belongs to an ellipse twice the body's height, so its upper half fills the body
        // with the flat side at the bottom.
        path.arcTo(QRectF(b.left(), b.top(), b.width(), 2 * b.height()), 180, -180);
        path.closeSubpath();
        break;
    case 3: path.addPolygon(QPolygonF({b.bottomLeft(), QPointF(b.center().x(), b.top()), b.bottomRight()})); break;
    case 4:
        path.addPolygon(QPolygonF({b.bottomLeft(), QPointF(b.left() + b.width() / 4, b.top()),
                                   QPointF(b.right() - b.width() / 4, b.top()), b.bottomRight()}));
        break;
    case 5:
        path.addPolygon(QPolygonF({QPointF(b.center().x(), b.top()), QPointF(b.right(), b.center().y()),
                                   QPointF(b.center().x(), b.bottom()), QPointF(b.left(), b.center().y())}));
        break;
    default: path.addRect(b); break;
    }
    path.closeSubpath();
    // The glow reaches past the body's edge; when on, its centre is white.
    QRadialGradient glow(QPointF(0, 0), std::max(b.width(), b.height()) / 1.4);
    glow.setColorAt(0, m_on ? QColor(255, 255, 255) : shown.lighter(130));
    glow.setColorAt(0.35, shown);
    glow.setColorAt(1, shown.darker(130));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(glow);
    p.drawPath(path);
    p.restore();
}

// --- Operation -------------------------------------------------------------------------

void TSchalter::HotkeyAction(int action, bool down)
{
    if (!isEnabled())
        return;
    // Releases only matter for the push action of a push button, which lets go.
    if (!down) {
        if (action == Toggle && m_taster)
            SetEingeschaltet(false);
        return;
    }
    switch (action) {
    // For a push button the action presses; for a switch it toggles.
    case Toggle: SetEingeschaltet(m_taster ? true : !m_on); break;
    case On: SetEingeschaltet(true); break;
    case Off: SetEingeschaltet(false); break;
    case Reset: SetStartState(); break;
    default: break;
    }
}

void TSchalter::mousePressEvent(QMouseEvent *event)
{
    TFP_Element::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // The press grabs the mouse, so the release comes here wherever it is.
    if (m_taster)
        SetEingeschaltet(true);
    else
        SetEingeschaltet(!m_on);
}

void TSchalter::mouseReleaseEvent(QMouseEvent *event)
{
    TFP_Element::mouseReleaseEvent(event);
    if (m_taster && event->button() == Qt::LeftButton)
        SetEingeschaltet(false);
}

void TSchalter::wheelEvent(QWheelEvent *event)
{
    event->accept();
    // Wheel deltas are collected into whole steps; up turns the switch on, down turns it off. The
    // event is accepted even when ignored, so the wheel does not pass to the parent.
    const int steps = m_wheel.Add(event->angleDelta().y());
    if (m_taster || steps == 0)
        return;
    SetEingeschaltet(steps > 0);
}

void TSchalter::keyPressEvent(QKeyEvent *event)
{
    const uint16_t key = VirtualKeys::FromKeyEvent(*event).Key;
    if (!IsSwitchKey(key)) {
        TFP_Element::keyPressEvent(event);
        return;
    }
    // Any of the five keys presses a push button.
    if (m_taster) {
        SetEingeschaltet(true);
        return;
    }
    switch (key) {
    // Space toggles, Page Up and End turn on, Page Down and Home turn off.
    case VirtualKeys::VK_SPACE: SetEingeschaltet(!m_on); break;
    case VirtualKeys::VK_PRIOR:
    case VirtualKeys::VK_END: SetEingeschaltet(true); break;
    default: SetEingeschaltet(false); break;
    }
}

void TSchalter::keyReleaseEvent(QKeyEvent *event)
{
    const uint16_t key = VirtualKeys::FromKeyEvent(*event).Key;
    // A held key repeats press and release; only the real release counts.
    if (VirtualKeys::IsAutoRepeatRelease(*event) || !IsSwitchKey(key)) {
        TFP_Element::keyReleaseEvent(event);
        return;
    }
    if (m_taster)
        SetEingeschaltet(false);
}

// --- Look dialog ------------------------------------------------------------------------

int TSchalter::EditProperties()
{
    TSchalterDlg dialog(this);
    dialog.Load(*this);
    const int result = dialog.Run();
    // Only result 1 applies the dialog; the element is repainted either way.
    if (result == 1)
        dialog.Apply(*this);
    update();
    return result;
}
