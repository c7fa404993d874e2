/*
 * Two front-panel widgets for a single hexadecimal digit. THexDisplay shows a value handed in from
 * outside, and THexInput lets the user pick a value with its "+"/"-" buttons, the wheel, keys or
 * hotkeys. The display only stores the value in SetStand and works out and repaints its character
 * at the panel refresh in RefreshPicture. The selector sends every kind of step through its own
 * SetStand and updates its character at once. Both draw through DrawDigit and stream the base
 * element's data first, then a THexRecord.
 */
#include "frontpanel/widgets/displays/FP_HEX.h"
#include "core/files/IniFile.h"
#include "core/model/PropertyDialog.h"
#include "core/paint/Fonts.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/displays/DisplayRecords.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/displays/DisplayText.h"
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>
#include <QWheelEvent>

namespace {
using Translator::T;
// Key under which the selector's value sits in its state-file section.
const QString kHexValueKey = QStringLiteral("Value");

// Centres c horizontally by its advance and vertically by the font's line height, then draws at
// top plus ascent. For example, an area 21 wide with an advance of 11 starts the glyph at left +
// 5.
void DrawDigit(QPainter &p, const QRect &area, int fontHeight, const QColor &colour, QChar c)
{
    // The font height is forced to at least 1 so a collapsed area still yields a valid font.
    const QFont font = Fonts::WinFont(QStringLiteral("Arial"), std::max(1, fontHeight), true);
    p.setFont(font);
    p.setPen(colour);
    const QFontMetrics m(font);
    const QString s(c);
    const int x = area.left() + (area.width() - m.horizontalAdvance(s)) / 2;
    const int y = area.top() + (area.height() - m.height()) / 2;
    p.drawText(x, y + m.ascent(), s);
}
} // namespace

// --- THexDisplay -----------------------------------------------------------------------------

THexDisplay::THexDisplay(QWidget *owner) : TFacedElement<HexDisplayFace>(owner)
{
    BevelOuter = 1;
    BevelWidth = 1;
    resize(21, 26);
    SetHintergrundFarbe(Colors::clBlack);
    Hint = Sprachen::Pick(QStringLiteral("HEX-Display"), QStringLiteral("HEX display"), QStringLiteral("Afficheur HEX"));
}

void THexDisplay::SetStand(uint32_t stand)
{
    // Only stores the value and asks for a refresh, so several calls between refreshes cost at
    // most one repaint.
    m_stand = stand;
    PictureChanged();
}

void THexDisplay::RefreshPicture()
{
    const QChar c = HexDigit::CharOf(m_stand);
    // A null character from CharOf leaves the last digit on screen. Repainting only when the
    // character differs skips refreshes where the value moved but its digit did not.
    if (!c.isNull() && c != m_shown) {
        m_shown = c;
        update();
    }
}

void THexDisplay::SetZeichenFarbe(TColor colour)
{
    m_colour = colour;
    update();
}

void THexDisplay::Paint(QPainter &p)
{
    // The base element paints frame and background first; the digit goes on top.
    TFP_Element::Paint(p);
    const int i = FrameInset();
    // The font height is the inner height, so the digit fills the frame vertically.
    DrawDigit(p, rect(), height() - 2 * i, Colors::ToQColor(m_colour), m_shown);
}

void THexDisplay::SaveToStream(ValueWriter &w) const
{
    // The base data comes before the record; LoadFromStream reads them in the same order.
    TFP_Element::SaveToStream(w);
    THexRecord r;
    r.Colour = m_colour;
    r.Background = HintergrundFarbe();
    r.SaveToStream(w);
}

void THexDisplay::LoadFromStream(ValueReader &reader, int version)
{
    TFP_Element::LoadFromStream(reader, version);
    THexRecord r;
    r.LoadFromStream(reader, version);
    m_colour = r.Colour;
    SetHintergrundFarbe(r.Background);
    update();
}

int THexDisplay::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(Hint);
    d->SetHelpContext(18040);
    d->AddColor(T("Farbe"), m_colour);
    // The background is edited through a local copy and written back after the dialog whatever the
    // result. When it follows the panel, no row is added and the copy returns unchanged.
    TColor background = HintergrundFarbe();
    if (!BackgroundFollowsPanel)
        d->AddColor(T("Hintergrund"), background);
    AddHintRows(*d, true);
    const int result = d->ShowModal();
    SetHintergrundFarbe(background);
    update();
    return result;
}

// --- THexInput -------------------------------------------------------------------------------

THexInput::THexInput(QWidget *owner) : TFP_Element(owner)
{
    BevelOuter = 1;
    BevelWidth = 1;
    SetHintergrundFarbe(Colors::clBlack);
    Hint = Sprachen::Pick(QStringLiteral("Einsteller (HEX)"), QStringLiteral("HEX selector"),
                          QStringLiteral("Sélecteur HEX"));
    // StrongFocus lets the element receive the keys handled in keyPressEvent. The buttons below
    // take no focus; StepUp and StepDown set it on the element instead.
    setFocusPolicy(Qt::StrongFocus);
    m_plus = new QToolButton(this);
    m_minus = new QToolButton(this);
    m_plus->setText(QStringLiteral("+"));
    m_minus->setText(QStringLiteral("-"));
    m_plus->setFocusPolicy(Qt::NoFocus);
    m_minus->setFocusPolicy(Qt::NoFocus);
    connect(m_plus, &QToolButton::clicked, this, &THexInput::StepUp);
    connect(m_minus, &QToolButton::clicked, this, &THexInput::StepDown);
    // Ten hotkey slots. The position of each text in HotkeyActions is the action number
    // HotkeyAction receives.
    for (int i = 0; i < 10; ++i)
        AddHotkey();
    HotkeyActions = {QStringLiteral(" ---"), QStringLiteral("= MIN"), QStringLiteral("= MAX"),
                     QStringLiteral("= RST"), QStringLiteral("= INC"), QStringLiteral("= DEC")};
    resize(27, 41);
    // Places the buttons now instead of waiting for a resize event.
    Layout();
    StyleButtons();
}

int THexInput::ButtonHeight() const
{
    const int i = FrameInset();
    // Half the inner width less one pixel, capped by the inner height. With an inset of 2 and a
    // size of 27×41: (27-4)/2-1 = 10, and 10 < 37, so 10.
    const int b = (width() - 2 * i) / 2 - 1;
    return b < height() - 2 * i ? b : height() - 2 * i;
}

void THexInput::Layout()
{
    const int i = FrameInset();
    // Clamped to 1 so very small sizes still give the buttons non-empty geometry.
    const int b = std::max(1, (width() - 2 * i) / 2 - 1);
    const int h = std::max(1, ButtonHeight());
    // Both buttons sit on the bottom inner edge: minus on the left, plus one pixel to its right.
    m_minus->setGeometry(i + 1, height() - i - h, b, h);
    m_plus->setGeometry(i + b + 2, height() - i - h, b, h);
    // The button font height equals the button height.
    QFont f = Fonts::WinFont(QStringLiteral("Arial"), h, true);
    m_plus->setFont(f);
    m_minus->setFont(f);
}

void THexInput::StyleButtons()
{
    // When transparent, the buttons use the digit colour, with no border and no background.
    // Otherwise they show black text on normal buttons.
    const QString colour = GetBisteTransparent() ? Colors::ToQColor(m_colour).name() : QStringLiteral("black");
    const QString flat = GetBisteTransparent() ? QStringLiteral("border: none; background: transparent;") : QString();
    const QString sheet = QStringLiteral("QToolButton { color: %1; padding: 0px; %2 }").arg(colour, flat);
    m_plus->setStyleSheet(sheet);
    m_minus->setStyleSheet(sheet);
    m_plus->setAutoRaise(GetBisteTransparent());
    m_minus->setAutoRaise(GetBisteTransparent());
}

void THexInput::resizeEvent(QResizeEvent *event)
{
    TFP_Element::resizeEvent(event);
    Layout();
}

void THexInput::SetStand(long long value)
{
    // Stores what Wrap returns for the current range, so StepUp and StepDown may pass a value one
    // past either end.
    m_stand = HexDigit::Wrap(value, DecimalMode);
    const QChar c = HexDigit::CharOf(m_stand);
    // A null character keeps the previous one. Unlike THexDisplay, the repaint is requested
    // immediately.
    if (!c.isNull())
        m_shown = c;
    update();
}

void THexInput::SetZeichenFarbe(TColor colour)
{
    m_colour = colour;
    StyleButtons();
    update();
}

void THexInput::StepUp()
{
    // Stepping moves focus here, so later keys reach this element; only when it can take focus.
    if (isEnabled() && isVisible())
        setFocus(Qt::OtherFocusReason);
    SetStand(m_stand + 1);
}

void THexInput::StepDown()
{
    if (isEnabled() && isVisible())
        setFocus(Qt::OtherFocusReason);
    SetStand(m_stand - 1);
}

void THexInput::wheelEvent(QWheelEvent *event)
{
    // Accepted in every case, so the wheel never scrolls a parent. A purely horizontal wheel does
    // nothing.
    event->accept();
    if (event->angleDelta().y() > 0)
        StepUp();
    else if (event->angleDelta().y() < 0)
        StepDown();
}

void THexInput::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageUp: StepUp(); break;
    case Qt::Key_PageDown: StepDown(); break;
    case Qt::Key_End: SetStand(DecimalMode ? 9 : 15); break;
    case Qt::Key_Home: SetStand(0); break;
    // Any other key goes to the base element and is not accepted here.
    default: TFP_Element::keyPressEvent(event); return;
    }
    event->accept();
}

void THexInput::HotkeyAction(int action, bool down)
{
    // Only the press acts; the release is ignored.
    if (!down)
        return;
    switch (action) {
    // Action 0, " ---", and unknown numbers fall through to do nothing.
    case 1: SetStand(0); break;
    case 2: SetStand(DecimalMode ? 9 : 15); break;
    case 3: SetStand(StartValue); break;
    case 4: StepUp(); break;
    case 5: StepDown(); break;
    default: break;
    }
}

void THexInput::SetBisteTransparent(bool transparent)
{
    TFP_Element::SetBisteTransparent(transparent);
    // The button style depends on transparency, so it is rebuilt.
    StyleButtons();
}

void THexInput::Paint(QPainter &p)
{
    TFP_Element::Paint(p);
    const int i = FrameInset();
    const int bh = ButtonHeight();
    const bool focused = hasFocus();
    // The digit area runs from the inset down to two pixels above the buttons.
    const QRect area(QPoint(i, i), QPoint(width() - i - 1, height() - bh - i - 2));
    // Filled when focused (highlight blue) or when opaque. A transparent, unfocused selector lets
    // the panel show through.
    if (focused || !GetBisteTransparent())
        p.fillRect(area, focused ? QColor(0, 120, 215) : Colors::ToQColor(InnerColor()));
    // The digit is white on the focus highlight and in its own colour otherwise.
    DrawDigit(p, QRect(0, i, width(), height() - 2 * i - bh), height() - 2 * i - bh,
              focused ? QColor(Qt::white) : Colors::ToQColor(m_colour), m_shown);
    if (focused)
        DrawFocusMark(p);
}

void THexInput::SaveState(IniFile &ini, const QString &prefix)
{
    ini.WriteInteger(StateSection(prefix), kHexValueKey, int32_t(m_stand));
}

bool THexInput::LoadState(IniFile &ini, const QString &prefix, bool checkOnly)
{
    const QString section = StateSection(prefix);
    // With checkOnly set, only reports whether a value was saved and changes nothing.
    if (checkOnly)
        return ini.ValueExists(section, kHexValueKey);
    // A state file is outside input: the digit stays within its range.
    const long long top = DecimalMode ? 9 : 15;
    // A missing key yields StartValue. Any value is clamped, so 20 in decimal mode becomes 9.
    SetStand(std::clamp<long long>(ini.ReadInteger(section, kHexValueKey, StartValue), 0, top));
    return true;
}

void THexInput::SaveToStream(ValueWriter &w) const
{
    TFP_Element::SaveToStream(w);
    THexRecord r;
    // Input marks the selector's record; StartValue and Decimal are meaningful only for it.
    r.Input = true;
    r.Colour = m_colour;
    r.Background = HintergrundFarbe();
    r.StartValue = StartValue;
    r.Decimal = DecimalMode;
    r.SaveToStream(w);
}

void THexInput::LoadFromStream(ValueReader &reader, int version)
{
    TFP_Element::LoadFromStream(reader, version);
    THexRecord r;
    // The record is told it is an input before loading, and its decimal flag starts from the
    // current mode.
    r.Input = true;
    r.Decimal = DecimalMode;
    r.LoadFromStream(reader, version);
    // Goes through SetZeichenFarbe so the buttons are restyled in the loaded colour.
    SetZeichenFarbe(r.Colour);
    SetHintergrundFarbe(r.Background);
    StartValue = r.StartValue;
    DecimalMode = r.Decimal;
    // After loading, the selector shows its start value.
    SetStand(r.StartValue);
}

int THexInput::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(Hint);
    d->SetHelpContext(18120);
    d->AddColor(T("Farbe"), m_colour);
    TColor background = HintergrundFarbe();
    if (!BackgroundFollowsPanel)
        d->AddColor(T("Hintergrund"), background);
    // Combo index 0 is 0..9 and index 1 is 0..15; it is mapped back after the dialog.
    int32_t range = DecimalMode ? 0 : 1;
    d->AddCombo(T("Bereich"), range, 64, {QStringLiteral("0..9"), QStringLiteral("0..15")});
    d->AddSpin(T("Vorgabe"), StartValue, 64, 15, 0);
    AddHotkeyRows(*d);
    AddOptionRows(*d, true);
    const int result = d->ShowModal();
    // The settings are applied whatever ShowModal returned.
    SetHintergrundFarbe(background);
    DecimalMode = range == 0;
    // Re-applies the possibly edited colour, restyling the buttons and repainting.
    SetZeichenFarbe(m_colour);
    return result;
}
