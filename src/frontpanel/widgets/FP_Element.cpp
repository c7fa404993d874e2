/*
 * Base behaviour of a front panel element as a widget: it keeps the element's page, colours, frame
 * and bevel settings and hotkeys, and moves them to and from streams through a TElementBaseRecord,
 * copying back only the fields the stream's version carries. Painting draws bevels, border and
 * inner area with PaintPanelFrame, taking the panel colour where the element follows the panel. In
 * edit mode the widget lets mouse events pass through; outside it, tooltips show the hint. The
 * Add...Rows methods fill a PropertyDialog with the shared hotkey and option rows.
 */
#include "frontpanel/widgets/FP_Element.h"
#include <QCoreApplication>
#include <QResizeEvent>
#include "core/program/Release.h"
#include "frontpanel/widgets/ElementDialogs.h"
#include "core/text/Hotkey.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/ElementGeometry.h"
#include "frontpanel/ElementState.h"
#include "frontpanel/PanelGlobals.h"
#include "frontpanel/widgets/Dlg_Panel.h"
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QPainter>

TFP_Element::TFP_Element(QWidget *owner) : QWidget(owner)
{
    m_background = PanelGlobals::FrontPanelColor;
    move(ElementPlacement::Take());
    resize(185, 41); // the panel's default size
    setFocusPolicy(Qt::ClickFocus);
}

TFP_Element::~TFP_Element() = default;

void TFP_Element::SetFrontplattenNR(int page)
{
    // The page number is kept within the range TElementBaseRecord allows.
    m_page = TElementBaseRecord::ClampPage(page);
}

void TFP_Element::SetHintergrundFarbe(TColor colour)
{
    // Paint calls this on every paint; without the early return each paint would queue another
    // update.
    if (colour == m_background)
        return;
    m_background = colour;
    update();
}

void TFP_Element::SetBisteTransparent(bool transparent)
{
    m_transparent = transparent;
}

THotkey &TFP_Element::AddHotkey(bool onUp)
{
    // Each hotkey lives on the heap, so the returned reference stays valid when the vector grows.
    m_hotkeys.push_back(std::make_unique<THotkey>());
    THotkey &h = *m_hotkeys.back();
    h.OnDown = [this](THotkey &k) { HotkeyAction(k.Action, true); };
    // Only hotkeys added with onUp report a release to HotkeyAction with false.
    if (onUp)
        h.OnUp = [this](THotkey &k) { HotkeyAction(k.Action, false); };
    return h;
}

std::vector<THotkey *> TFP_Element::HotkeyPointers() const
{
    // Non-owning pointers, valid while the element lives and no hotkey is added.
    std::vector<THotkey *> keys;
    keys.reserve(m_hotkeys.size());
    for (const auto &h : m_hotkeys)
        keys.push_back(h.get());
    return keys;
}

void TFP_Element::SettleSize()
{
    // A resize in resizeEvent is held back again; a few rounds settle it.
    for (int round = 0; round < 4 && testAttribute(Qt::WA_PendingResizeEvent); ++round) {
        setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent event(size(), QSize(-1, -1));
        QCoreApplication::sendEvent(this, &event);
    }
}

TElementBaseRecord TFP_Element::BaseRecord() const
{
    TElementBaseRecord r;
    r.ZOrder = ZOrder;
    r.Transparent = m_transparent;
    r.PageNumber = m_page;
    r.Width = width();
    r.Height = height();
    r.Hint = Hint;
    r.RunTimeEditable = RunTimeEditable;
    r.BorderWidth = BorderWidth;
    r.BevelWidth = BevelWidth;
    r.BevelInner = BevelInner;
    r.BevelOuter = BevelOuter;
    r.HintergrundFarbe = m_background;
    r.Color = Color;
    r.FrameFollowsPanel = FrameFollowsPanel;
    r.BackgroundFollowsPanel = BackgroundFollowsPanel;
    return r;
}

void TFP_Element::SaveToStream(ValueWriter &writer) const
{
    BaseRecord().SaveToStream(writer, HotkeyPointers());
}

void TFP_Element::LoadFromStream(ValueReader &reader, int version)
{
    // Starting from the current values means fields an older version lacks keep what the element
    // already has.
    TElementBaseRecord r = BaseRecord();
    const bool sized = r.LoadFromStream(reader, version, HotkeyPointers());
    ZOrder = r.ZOrder;
    ZOrderRead = r.ZOrderRead;
    SetBisteTransparent(r.Transparent);
    // Before kFirstSizedVersion only z-order and transparency are taken; before kFirstFrameVersion
    // page, size, hint and run-time editing are taken too, but no frame or colour fields.
    if (version < TElementBaseRecord::kFirstSizedVersion)
        return;
    SetFrontplattenNR(r.PageNumber);
    // The size is applied only when the record reports it read one.
    if (sized)
        resize(r.Width, r.Height);
    Hint = r.Hint;
    RunTimeEditable = r.RunTimeEditable;
    if (version < TElementBaseRecord::kFirstFrameVersion)
        return;
    BorderWidth = r.BorderWidth;
    BevelWidth = r.BevelWidth;
    BevelInner = r.BevelInner;
    BevelOuter = r.BevelOuter;
    m_background = r.HintergrundFarbe;
    Color = r.Color;
    FrameFollowsPanel = r.FrameFollowsPanel;
    BackgroundFollowsPanel = r.BackgroundFollowsPanel;
    update();
}

void TFP_Element::EditFrame()
{
    TPanelDlg::Shared().EditElement(*this);
}

bool TFP_Element::MatchesSection(const QString &prefix, const QString &section) const
{
    return ElementState::Matches(prefix, m_name, section);
}

QString TFP_Element::StateSection(const QString &prefix) const
{
    return ElementState::Section(prefix, m_name);
}

void TFP_Element::HotkeyDown(uint16_t key, uint8_t shift)
{
    // Every hotkey sees every key and decides for itself whether it matches; on release the shift
    // state is not passed on.
    for (const auto &h : m_hotkeys)
        h->KeyDown(key, shift);
}

void TFP_Element::HotkeyUp(uint16_t key, uint8_t)
{
    for (const auto &h : m_hotkeys)
        h->KeyUp(key);
}

int TFP_Element::FrameInset() const
{
    return ElementGeometry::FrameInset(BorderWidth, BevelWidth, BevelInner, BevelOuter);
}

void TFP_Element::DrawFocusMark(QPainter &p)
{
    // A small red triangle in the top-left corner; pen width 0 gives a cosmetic one-pixel outline.
    const QPoint corners[] = {{3, 0}, {5, 5}, {0, 3}};
    p.save();
    p.setPen(QPen(Qt::red, 0));
    p.setBrush(Qt::red);
    p.drawPolygon(corners, 3);
    p.restore();
}

void TFP_Element::FollowPanelWithoutFrames()
{
    // Without the ElementFrames feature the background always follows the panel.
    if (!Release::Has(Feature::ElementFrames))
        BackgroundFollowsPanel = true;
}

TColor TFP_Element::InnerColor() const
{
    return BackgroundFollowsPanel ? PanelGlobals::FrontPanelColor : m_background;
}

TColor TFP_Element::FrameColor() const
{
    return FrameFollowsPanel ? PanelGlobals::FrontPanelColor : Color;
}

void TFP_Element::SetEditing(bool editing)
{
    userEdit = editing;
    // In edit mode the element ignores the mouse, so clicks reach the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents, editing);
}

bool TFP_Element::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    // The hint shows only outside edit mode, with hints enabled, a non-empty hint and no
    // decoration; otherwise any tooltip is hidden. Returning true keeps the base class from
    // showing one of its own.
    if (!userEdit && PanelGlobals::ShowHints && !Hint.isEmpty() && !IsDecoration())
        QToolTip::showText(help->globalPos(), Hint, this);
    else
        QToolTip::hideText();
    return true;
}

void TFP_Element::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Paint(p);
}

void PaintPanelFrame(QPainter &p, const QRect &r, int bevelOuter, int bevelInner, int bevelWidth, int borderWidth,
                     const QColor &frame, const QColor &inner)
{
    static const QColor light(255, 255, 255);
    static const QColor dark(128, 128, 128);
    QRect a = r;
    // Kind 0 draws no bevel, kind 2 is light at top-left and dark at bottom-right, any other kind
    // the reverse. Each step draws a one-pixel ring and shrinks the rect by one pixel per side.
    auto bevel = [&](int kind) {
        if (kind == 0)
            return;
        const QColor &tl = kind == 2 ? light : dark;
        const QColor &br = kind == 2 ? dark : light;
        // Stops early once the rect collapses, so a wide bevel on a small element draws no empty
        // rects.
        for (int i = 0; i < bevelWidth && a.width() > 0 && a.height() > 0; ++i) {
            p.fillRect(QRect(a.left(), a.top(), a.width(), 1), tl);
            p.fillRect(QRect(a.left(), a.top(), 1, a.height()), tl);
            p.fillRect(QRect(a.left(), a.bottom(), a.width(), 1), br);
            p.fillRect(QRect(a.right(), a.top(), 1, a.height()), br);
            a.adjust(1, 1, -1, -1);
        }
    };
    bevel(bevelOuter);
    if (borderWidth > 0) {
        // The border fills the whole remaining rect; the inner fill later covers its middle,
        // leaving a ring. Example: 185x41 with one outer bevel ring and borderWidth 2 leaves
        // 183x39, then 179x35 for the inner fill.
        p.fillRect(a, frame);
        a.adjust(borderWidth, borderWidth, -borderWidth, -borderWidth);
    }
    bevel(bevelInner);
    if (a.width() > 0 && a.height() > 0)
        p.fillRect(a, inner);
}

void TFP_Element::Paint(QPainter &p)
{
    // A transparent element paints nothing, so its parent shows through.
    if (m_transparent)
        return;
    const TColor inner = InnerColor();
    // A following background is stored as the current panel colour, so
    // elements with children hand it on. Where elements have no colours of
    // their own (no frames), the panel colour only fills the inner area:
    // the children keep the colours their dialogs and records give them.
    if (Release::Has(Feature::ElementFrames))
        SetHintergrundFarbe(inner);
    PaintPanelFrame(p, rect(), BevelOuter, BevelInner, BevelWidth, BorderWidth, Colors::ToQColor(FrameColor()),
                    Colors::ToQColor(inner));
}

void TFP_Element::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Accepted in every case, so the double click never reaches the parent.
    event->accept();
    if (!userEdit && !RunTimeEditable)
        return;
    // Opens the property editor only in edit mode or when RunTimeEditable is set, then repaints
    // and emits PropertiesEdited.
    EditElementProperties(*this);
    update();
    emit PropertiesEdited(this);
}

void TFP_Element::mousePressEvent(QMouseEvent *event)
{
    if (isEnabled() && isVisible())
        setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void TFP_Element::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void TFP_Element::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

void TFP_Element::AddHotkeyRows(PropertyDialog &dialog)
{
    // No rows at all when the element has no hotkeys or the release lacks the Hotkeys feature.
    if (m_hotkeys.empty() || !Release::Has(Feature::Hotkeys))
        return;
    dialog.AddCaption(Translator::Translate(QStringLiteral("Hotkeys")));
    // Rows are numbered from 1, "Hotkey 1", "Hotkey 2", each bound to its own hotkey and the
    // action list.
    for (size_t i = 0; i < m_hotkeys.size(); ++i)
        dialog.AddHotkey(Translator::Translate(QStringLiteral("Hotkey")) + QLatin1Char(' ') + QString::number(i + 1),
                         *m_hotkeys[i], HotkeyActions);
}

void TFP_Element::AddOptionRows(PropertyDialog &dialog, bool withHint, TColor *background)
{
    // The background row needs a colour to edit, a background of its own and a visible element.
    const bool backgroundShown = background && !BackgroundFollowsPanel && !GetBisteTransparent();
    // A decoration at run time has none of the group's rows: no caption
    // stands there alone.
    if (!withHint && !backgroundShown && !userEdit)
        return;
    dialog.AddCaption(Translator::Translate(QStringLiteral("Optionen")));
    if (backgroundShown)
        dialog.AddColor(Translator::Translate(QStringLiteral("Hintergrund")), *background);
    AddHintRows(dialog, withHint);
}

void TFP_Element::AddHintRows(PropertyDialog &dialog, bool withHint)
{
    if (withHint)
        dialog.AddEdit(Translator::Translate(QStringLiteral("Hinweistext")), Hint, 190);
    if (userEdit)
        dialog.AddCheck(Translator::Translate(QStringLiteral("Zur Laufzeit einstellbar")), RunTimeEditable);
}
