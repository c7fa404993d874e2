/*
 * Builds the two typed-input panel elements on one shared base, which lays out a borderless line
 * edit beside a narrow accept button that carries a drawn return-arrow icon. The base's event
 * filter sends RETURN or Enter, a button click and the edit losing focus to the subclass's
 * AcceptInput. It passes every other key first to KeyBeforeTyping, and opens the property dialog
 * on a double click when editing is allowed. The numeric element parses the field into m_value and
 * writes the parsed number back, while the text element takes the field as it is. Both write size,
 * default and colours to the element stream, and the accepted value under "Value" in the state
 * file.
 */
#include "frontpanel/widgets/inputs/FP_Inputs.h"
#include "frontpanel/widgets/ElementDialogs.h"
#include "core/files/IniFile.h"
#include "core/model/PropertyDialog.h"
#include "core/paint/Fonts.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/ElementGeometry.h"
#include "frontpanel/widgets/ElementParts.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

namespace {

using Translator::T;

// The "RETURN" picture of the accept button: a hooked arrow.
QIcon ReturnIcon()
{
    // A 13x11 transparent pixmap: a vertical stroke down the right side, a horizontal stroke left
    // along y=6, and a filled triangle head pointing left at (1,6).
    QPixmap pm(13, 11);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(11, 1, 11, 6);
    p.drawLine(11, 6, 2, 6);
    p.setBrush(Qt::black);
    const QPoint head[] = {{1, 6}, {5, 3}, {5, 9}};
    p.drawPolygon(head, 3);
    return QIcon(pm);
}

// One key for both elements' state: the numeric element writes it as a float, the text element as
// a string.
const QString kInputValueKey = QStringLiteral("Value");

} // namespace

// --- TEditInputElement ---------------------------------------------------------------------------

TEditInputElement::TEditInputElement(QWidget *owner, int width, const QString &hint, const QStringList &actions)
    : TFP_Element(owner)
{
    BevelOuter = 1;
    BevelWidth = 2;
    BorderWidth = 0;
    Hint = hint;
    HotkeyActions = actions;
    // Five hotkey slots, each able to run one entry of HotkeyActions by index: 0 does nothing, 1
    // zeroes or clears, 2 resets to the default.
    for (int i = 0; i < 5; ++i)
        AddHotkey();
    // A 2 px margin on every side; the edit gets stretch factor 1 and the button keeps a fixed 17
    // px width while filling the height.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    m_edit = new QLineEdit(this);
    m_edit->setFrame(false);
    m_edit->setObjectName(QStringLiteral("Edit"));
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("AcceptButton"));
    m_button->setIcon(ReturnIcon());
    m_button->setFixedWidth(17);
    m_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Without NoFocus a click on the button would first take focus from the edit, and the edit's
    // FocusOut would already accept before the click does.
    m_button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    // eventFilter below only sees RETURN, focus changes and double clicks on the edit because of
    // this filter.
    m_edit->installEventFilter(this);
    connect(m_button, &QToolButton::clicked, this, [this] { AcceptInput(); });
    // textEdited fires only for user typing, not for setText, so values shown by code never switch
    // to the editing look.
    connect(m_edit, &QLineEdit::textEdited, this, [this] {
        // The editing look until the value is taken over.
        m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; }"));
    });
    // The resize event derives the font from this height: 21 px gives a size argument of 21-6-1 =
    // 14.
    resize(width, 21);
    TFP_Element::SetHintergrundFarbe(0);
    ApplyColors();
}

void TEditInputElement::ApplyColors()
{
    // Replacing the whole style sheet also drops the white/black editing look set on textEdited;
    // this is how an accept shows that the value was taken over.
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; }")
                              .arg(Colors::ToQColor(HintergrundFarbe()).name(), Colors::ToQColor(TextColor).name()));
}

// Stores the colour in the base, then repaints the edit with it through ApplyColors.
void TEditInputElement::SetHintergrundFarbe(TColor colour)
{
    TFP_Element::SetHintergrundFarbe(colour);
    if (m_edit)
        ApplyColors();
}

bool TEditInputElement::eventFilter(QObject *watched, QEvent *event)
{
    // Only the edit's own events are handled here; all others go to the base filter.
    if (watched == m_edit) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto *k = static_cast<QKeyEvent *>(event);
            // Main-keyboard Return and keypad Enter both accept; returning true keeps the
            // QLineEdit from also handling the key.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                AcceptInput();
                return true;
            }
            // Runs before the edit inserts the character, so a subclass can empty the field and
            // the key becomes the first character of the new text.
            KeyBeforeTyping();
            break;
        }
        case QEvent::FocusIn:
            m_edit->deselect();
            break;
        case QEvent::FocusOut:
            // Leaving the field accepts whatever was typed, just like RETURN.
            AcceptInput();
            break;
        case QEvent::MouseButtonDblClick:
            // The double click is consumed even when editing is not allowed, so it never reaches
            // the edit.
            if (RunTimeEditable || userEdit)
                EditElementProperties(*this);
            return true;
        default:
            break;
        }
    }
    return TFP_Element::eventFilter(watched, event);
}

void TEditInputElement::resizeEvent(QResizeEvent *event)
{
    TFP_Element::resizeEvent(event);
    // The font size follows the height (21 px gives 14); std::max keeps it at least 1 for very
    // small heights.
    QFont f = Fonts::WinFont(QStringLiteral("Arial"), std::max(1, height() - 6 - 1));
    m_edit->setFont(f);
}

// --- TNumEingabe ---------------------------------------------------------------------------------

TNumEingabe::TNumEingabe(QWidget *owner)
    : TEditInputElement(owner, 96,
                        Sprachen::Pick(QStringLiteral("Numerische Eingabe"), QStringLiteral("Numeric input"),
                                       QStringLiteral("Entrée numérique")),
                        {QStringLiteral(" ---"), QStringLiteral("= NUL"), QStringLiteral("= RST")})
{
    // The field starts with the text for 0, matching m_value's initial 0.
    Show(0);
}

QString TNumEingabe::NumberText(double value)
{
    // The leading space is part of every displayed number; AcceptInput trims it before parsing.
    return QLatin1Char(' ') + ElementText::FloatToText(value);
}

QString TNumEingabe::FieldText() const
{
    return Edit()->text();
}

void TNumEingabe::Show(double value)
{
    Edit()->setText(NumberText(value));
}

void TNumEingabe::AcceptInput()
{
    // Trimming removes NumberText's space and any typed whitespace; Show then rewrites the field
    // from the parsed value, so after an accept it holds the number as parsed, not as typed.
    m_value = double(ElementText::TextToFloat(Edit()->text().trimmed()));
    Show(m_value);
    // Listeners are called after m_value and the field are updated, so Value() already returns the
    // new number.
    FireSetWert();
    ApplyColors();
    // The next key in the field clears it first (see KeyBeforeTyping), so typing replaces the
    // accepted number instead of appending to it.
    m_clearOnKey = true;
    update();
}

void TNumEingabe::KeyBeforeTyping()
{
    // Only the first key after an accept clears the field; the flag stays false until the next
    // AcceptInput.
    if (m_clearOnKey)
        Edit()->clear();
    m_clearOnKey = false;
}

void TNumEingabe::SetStartState()
{
    m_value = Vorgabe;
    Show(m_value);
    FireSetWert();
    AcceptInput();
}

void TNumEingabe::HotkeyAction(int action, bool down)
{
    // Only the key-down edge acts. Action 0 keeps m_value but still rewrites the field from it, so
    // unaccepted typing is overwritten.
    if (!down)
        return;
    if (action == 1)
        m_value = 0;
    else if (action == 2)
        m_value = Vorgabe;
    Show(m_value);
    FireSetWert();
    AcceptInput();
}

void TNumEingabe::SaveToStream(ValueWriter &w) const
{
    // After the base record come the size, the default as a raw double, the background and the
    // text colour; LoadFromStream reads them back in this order.
    TFP_Element::SaveToStream(w);
    ElementParts::WriteSizeInt(w, size());
    w.WriteRawDouble(Vorgabe);
    w.WriteRawU32(HintergrundFarbe());
    w.WriteRawU32(TextColor);
}

void TNumEingabe::LoadFromStream(ValueReader &r, int version)
{
    TFP_Element::LoadFromStream(r, version);
    const QSize s = ElementParts::ReadSizeInt(r);
    const double def = r.ReadRawDouble();
    const TColor bk = r.ReadRawU32();
    const TColor text = r.ReadRawU32();
    resize(s);
    // A stored default that is NaN or infinite falls back to 0.
    Vorgabe = std::isfinite(def) ? def : 0.0;
    TextColor = text;
    // The text colour is set first, so the ApplyColors inside SetHintergrundFarbe paints with both
    // new colours.
    SetHintergrundFarbe(bk);
    // Only the field shows the default; m_value keeps its old value until an accept or the start
    // state.
    Show(Vorgabe);
    update();
}

int TNumEingabe::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(Hint);
    d->SetHelpContext(18160);
    TColor bk = HintergrundFarbe();
    // The default is edited through an Extended copy using the element's own float text
    // conversions, and the background through bk; the text colour is edited in place.
    Extended def = Vorgabe;
    d->AddColor(T("Farbe"), TextColor);
    // No background row when the background follows the panel or the element is transparent.
    if (!BackgroundFollowsPanel && !GetBisteTransparent())
        d->AddColor(T("Hintergrund"), bk);
    d->AddFloatEdit(T("Vorgabe"), def, 64, ElementText::FloatToText, ElementText::TextToFloat);
    AddHotkeyRows(*d);
    AddOptionRows(*d, true);
    const int result = d->ShowModal();
    Vorgabe = double(def);
    if (result == PropertyDialog::mrOK)
        SetHintergrundFarbe(bk);
    // Reapplies colours so a text colour changed in the dialog shows in the field.
    ApplyColors();
    return result;
}

void TNumEingabe::SaveState(IniFile &ini, const QString &prefix)
{
    // Writes the accepted value, not the text currently in the field.
    ini.WriteFloat(StateSection(prefix), kInputValueKey, m_value);
}

bool TNumEingabe::LoadState(IniFile &ini, const QString &prefix, bool checkOnly)
{
    const QString section = StateSection(prefix);
    // Asking whether the key is there changes nothing.
    if (checkOnly)
        return ini.ValueExists(section, kInputValueKey);
    // A missing key reads as 0; the value is then shown, reported and accepted like a typed one.
    m_value = ini.ReadFloat(section, kInputValueKey, 0);
    Show(m_value);
    FireSetWert();
    AcceptInput();
    return true;
}

// --- TFP_Str_Edit --------------------------------------------------------------------------------

TFP_Str_Edit::TFP_Str_Edit(QWidget *owner)
    : TEditInputElement(owner, 160,
                        Sprachen::Pick(QStringLiteral("Texteingabe"), QStringLiteral("Text input"),
                                       QStringLiteral("Entrée texte")),
                        {QStringLiteral(" ---"), QStringLiteral("= CLR"), QStringLiteral("= RST")})
{
}

void TFP_Str_Edit::AcceptInput()
{
    // The field text is taken as is, with no trimming; nothing clears the field on the next key,
    // so typing continues the accepted text.
    m_text = Edit()->text();
    FireSetWert();
    ApplyColors();
    update();
}

void TFP_Str_Edit::SetStartState()
{
    m_text = DefaultText;
    Edit()->setText(m_text);
    FireSetWert();
    AcceptInput();
}

void TFP_Str_Edit::HotkeyAction(int action, bool down)
{
    if (!down)
        return;
    // Action 1 clears, 2 restores DefaultText, and 0 keeps m_text; every action rewrites the field
    // from m_text, overwriting unaccepted typing.
    if (action == 1)
        m_text.clear();
    else if (action == 2)
        m_text = DefaultText;
    Edit()->setText(m_text);
    FireSetWert();
    AcceptInput();
}

void TFP_Str_Edit::SaveToStream(ValueWriter &w) const
{
    TFP_Element::SaveToStream(w);
    ElementParts::WriteSizeInt(w, size());
    // Same layout as the numeric element, except the default is written as a string.
    w.WriteString(DefaultText);
    w.WriteRawU32(HintergrundFarbe());
    w.WriteRawU32(TextColor);
}

void TFP_Str_Edit::LoadFromStream(ValueReader &r, int version)
{
    TFP_Element::LoadFromStream(r, version);
    const QSize s = ElementParts::ReadSizeInt(r);
    const QString def = r.ReadString();
    const TColor bk = r.ReadRawU32();
    const TColor text = r.ReadRawU32();
    resize(s);
    DefaultText = def;
    TextColor = text;
    SetHintergrundFarbe(bk);
    // The field shows the default while m_text stays unchanged until an accept.
    Edit()->setText(DefaultText);
    update();
}

int TFP_Str_Edit::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(Hint);
    d->SetHelpContext(18180);
    TColor bk = HintergrundFarbe();
    d->AddColor(T("Farbe"), TextColor);
    if (!BackgroundFollowsPanel && !GetBisteTransparent())
        d->AddColor(T("Hintergrund"), bk);
    d->AddEdit(T("Vorgabe"), DefaultText, 190);
    AddHotkeyRows(*d);
    AddOptionRows(*d, true);
    const int result = d->ShowModal();
    // Only the background waits for OK; the text colour and DefaultText were edited in place.
    if (result == PropertyDialog::mrOK)
        SetHintergrundFarbe(bk);
    return result;
}

void TFP_Str_Edit::SaveState(IniFile &ini, const QString &prefix)
{
    ini.WriteString(StateSection(prefix), kInputValueKey, m_text);
}

bool TFP_Str_Edit::LoadState(IniFile &ini, const QString &prefix, bool checkOnly)
{
    const QString section = StateSection(prefix);
    if (checkOnly)
        return ini.ValueExists(section, kInputValueKey);
    // A missing key reads as an empty text.
    m_text = ini.ReadString(section, kInputValueKey, QString());
    Edit()->setText(m_text);
    FireSetWert();
    AcceptInput();
    return true;
}
