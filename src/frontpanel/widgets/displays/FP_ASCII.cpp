/*
 * Builds two panel elements on a shared text area. TMemoElement wraps a QPlainTextEdit inset by
 * the frame, applies the font and colours, stores them in a TMemoRecord, and opens the properties
 * dialog on a double click when editing is allowed. TASCII_Display is read-only: each character
 * code goes through TeletypeText, and the effect it reports is mirrored onto the memo. TTastatur
 * takes typing and records the Windows-1252 code of the last character and whether a key is down,
 * keeping that code in the state file under Value. Both route the memo colour through MemoColor
 * and SetMemoColor, so ApplyLook and the stream load use the right colour.
 */
#include "frontpanel/widgets/displays/FP_ASCII.h"
#include "frontpanel/widgets/ElementDialogs.h"
#include "core/files/IniFile.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/displays/DisplayRecords.h"
#include "core/stream/Win1252.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/widgets/leds/FP_PanelLED.h"
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace {
using Translator::T;
const QString kMemoValueKey = QStringLiteral("Value");
} // namespace

TMemoElement::TMemoElement(QWidget *owner) : TFP_Element(owner)
{
    m_memo = new QPlainTextEdit(this);
    m_memo->setFrameShape(QFrame::NoFrame);
    // Filtering the viewport as well as the memo catches double clicks, which arrive at the
    // viewport.
    m_memo->viewport()->installEventFilter(this);
    m_memo->installEventFilter(this);
    // Five hotkeys; action 1 in the list below clears the text.
    for (int i = 0; i < 5; ++i)
        AddHotkey();
    HotkeyActions = {QStringLiteral(" ---"), QStringLiteral("= CLR")};
}

void TMemoElement::ApplyLook()
{
    m_memo->setFont(ElementFont(Font));
    QPalette pal = m_memo->palette();
    // The text area's fill comes from MemoColor, so each subclass supplies its own.
    pal.setColor(QPalette::Base, Colors::ToQColor(MemoColor()));
    pal.setColor(QPalette::Text, Colors::ToQColor(FontColor));
    m_memo->setPalette(pal);
}

void TMemoElement::resizeEvent(QResizeEvent *event)
{
    TFP_Element::resizeEvent(event);
    const int i = FrameInset();
    m_memo->setGeometry(i, i, std::max(1, width() - 2 * i), std::max(1, height() - 2 * i));
}

bool TMemoElement::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (userEdit || RunTimeEditable)) {
        EditElementProperties(*this);
        // Returning true consumes the double click, so the memo does not handle it as well.
        return true;
    }
    return false;
}

void TMemoElement::HotkeyAction(int action, bool down)
{
    if (down && action == 1)
        ClearMemo();
}

void TMemoElement::ClearMemo()
{
    m_memo->clear();
}

void TMemoElement::SaveToStream(ValueWriter &w) const
{
    TFP_Element::SaveToStream(w);
    TMemoRecord r;
    r.Width = width();
    r.Height = height();
    r.Font = {Font.Name, Font.Size,
              uint8_t((Font.Bold ? 1 : 0) | (Font.Italic ? 2 : 0) | (Font.Underline ? 4 : 0) | (Font.StrikeOut ? 8 : 0))};
    r.FontColor = FontColor;
    r.Colour = MemoColor();
    r.SaveToStream(w);
}

void TMemoElement::LoadFromStream(ValueReader &reader, int version)
{
    TFP_Element::LoadFromStream(reader, version);
    TMemoRecord r;
    r.LoadFromStream(reader);
    Font.Name = r.Font.Name;
    Font.Size = r.Font.Size;
    Font.Bold = r.Font.Style & 1;
    Font.Italic = r.Font.Style & 2;
    Font.Underline = r.Font.Style & 4;
    Font.StrikeOut = r.Font.Style & 8;
    // A colour that is negative as an int32 leaves the current colour in place.
    if (int32_t(r.FontColor) >= 0)
        FontColor = r.FontColor;
    if (int32_t(r.Colour) >= 0)
        SetMemoColor(r.Colour);
    resize(r.Width, r.Height);
    ApplyLook();
}

int TMemoElement::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(Hint);
    d->SetHelpContext(0);
    d->AddCaption(T("Farbe"));
    d->AddColor(T("Text"), FontColor);
    // The row is the element's background, which its text area takes: a
    // colour given the text area alone would give way to the element's at
    // the next painting.
    TColor background = HintergrundFarbe();
    const bool ownBackground = !BackgroundFollowsPanel && !GetBisteTransparent();
    if (ownBackground)
        d->AddColor(T("Hintergrund"), background);
    d->AddCaption(T("Schriftart"));
    d->AddFontName(T("Schriftart"), Font);
    d->AddFontStyle(T("Stil"), Font);
    AddHotkeyRows(*d);
    AddOptionRows(*d, true);
    const int result = d->ShowModal();
    // The background is read back only if its row was offered; ApplyLook then applies the edited
    // font and text colour.
    if (ownBackground)
        SetHintergrundFarbe(background);
    ApplyLook();
    return result;
}

// --- TASCII_Display --------------------------------------------------------------------------

TASCII_Display::TASCII_Display(QWidget *owner) : TMemoElement(owner)
{
    // The display takes no focus and cannot be typed into; text arrives only through WriteChar.
    m_memo->setReadOnly(true);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setFocusPolicy(Qt::NoFocus);
    BevelOuter = 0;
    BevelInner = 1;
    BevelWidth = 3;
    FontColor = Colors::clTeal;
    TFP_Element::SetHintergrundFarbe(649911);
    resize(160, 64);
    Hint = QStringLiteral("ASCII-Display");
    ApplyLook();
}

void TASCII_Display::WriteChar(int code)
{
    m_memo->setEnabled(true);
    const TeletypeText::Effect e = m_text.WriteChar(code);
    // The memo always holds the lines (one empty block when there are
    // none); only the last line changes, or one is added and perhaps the
    // first goes, so it is edited in place rather than filled again.
    QTextCursor c(m_memo->document());
    c.movePosition(QTextCursor::End);
    switch (e) {
    // Bell, None and Cleared return early, so they do not scroll.
    case TeletypeText::Effect::Bell: QApplication::beep(); return;
    case TeletypeText::Effect::None: return;
    case TeletypeText::Effect::Cleared: m_memo->clear(); return;
    case TeletypeText::Effect::NewLine:
        c.insertBlock();
        // Once a new line pushes the block count over kMaxLines, the oldest blocks are removed
        // from the top until it fits.
        while (m_memo->document()->blockCount() > TeletypeText::kMaxLines) {
            QTextCursor first(m_memo->document()->firstBlock());
            first.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
            first.removeSelectedText();
        }
        break;
    case TeletypeText::Effect::Changed:
        // The selection runs from the end back to the start of the last block, and the insert
        // replaces that block with TeletypeText's last line.
        c.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        c.insertText(m_text.Lines().last());
        break;
    }
    // Scrolls to the bottom so the newest line stays in view.
    m_memo->verticalScrollBar()->setValue(m_memo->verticalScrollBar()->maximum());
}

void TASCII_Display::ClearMemo()
{
    // The model and the memo are cleared together so later in-place edits find them in step.
    m_text.Clear();
    m_memo->clear();
}

void TASCII_Display::SetMemoColor(TColor colour)
{
    m_memoColor = colour;
    ApplyLook();
}

void TASCII_Display::SetHintergrundFarbe(TColor colour)
{
    TFP_Element::SetHintergrundFarbe(colour);
    // The display's own memo colour follows the background colour.
    SetMemoColor(colour);
}

// --- TTastatur --------------------------------------------------------------------------------

TTastatur::TTastatur(QWidget *owner) : TMemoElement(owner)
{
    BevelInner = 1;
    BevelWidth = 2;
    TFP_Element::SetHintergrundFarbe(Colors::clWhite);
    resize(128, 32);
    setFocusPolicy(Qt::StrongFocus);
    // Focus given to the element passes to the memo, where typing happens.
    setFocusProxy(m_memo);
    Hint = Sprachen::Pick(QStringLiteral("ASCII-Eingabefeld"), QStringLiteral("ASCII input field"),
                          QStringLiteral("Entrée de saisie ASCII"));
    ApplyLook();
}

void TTastatur::SetHintergrundFarbe(TColor colour)
{
    TFP_Element::SetHintergrundFarbe(colour);
    // The keyboard field's memo colour is its background, so the look is applied again.
    ApplyLook();
}

bool TTastatur::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (!k->text().isEmpty()) {
            // Only the first character of the key's text counts; a character Windows-1252 cannot
            // encode gives 0.
            const QByteArray bytes = Win1252::Encode(k->text().left(1));
            m_last = bytes.isEmpty() ? 0 : uint8_t(bytes.at(0));
            m_down = true;
        }
    } else if (event->type() == QEvent::KeyRelease) {
        // Auto-repeat releases are ignored, so a held key keeps m_down set.
        if (!static_cast<QKeyEvent *>(event)->isAutoRepeat())
            m_down = false;
    }
    // The base filter still sees every event for the double click, and it does not consume key
    // events, so typing still reaches the memo.
    return TMemoElement::eventFilter(watched, event);
}

void TTastatur::SaveState(IniFile &ini, const QString &prefix)
{
    ini.WriteInteger(StateSection(prefix), kMemoValueKey, m_last);
}

bool TTastatur::LoadState(IniFile &ini, const QString &prefix, bool checkOnly)
{
    const QString section = StateSection(prefix);
    if (checkOnly)
        return ini.ValueExists(section, kMemoValueKey);
    // A stored value outside 0..255 is clamped into the byte range.
    m_last = std::clamp(ini.ReadInteger(section, kMemoValueKey, 0), 0, 255);
    return true;
}
