/*
 * Implements the page element of the front-panel designer: a TFP_Element that holds other elements
 * as child widgets and lets the user select, move, align, restack, duplicate and edit them.
 * m_elements keeps the children in stacking order, last on top, and m_selection holds one TSizer
 * frame per selected element; selecting hands the element to a frame and RemoveFrame hands it
 * back, so code that reads positions or deletes goes through the frame first. Page records carry
 * only decorations plus the page's own frame settings. Mouse and menu events act only while
 * editing, and hooks such as OnChanged, OnShowHint and OnAskYesNo let the owner react.
 */
#include "frontpanel/widgets/FP_Designer.h"
#include "core/program/Release.h"
#include "frontpanel/widgets/ElementDialogs.h"
#include "frontpanel/widgets/PanelRefresh.h"
#include "core/files/IniFile.h"
#include "core/program/MainState.h"
#include "core/text/Numbers.h"
#include "core/files/PanelRecords.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/ElementGeometry.h"
#include "frontpanel/ElementState.h"
#include "frontpanel/PanelGlobals.h"
#include "frontpanel/widgets/FP_ElementClasses.h"
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <algorithm>

using namespace ElementGeometry;

namespace {

// The property copy and duplication read records with every version test
// passing.
constexpr int kCopyVersion = 255;
// A decoration takes at least its class name and a position.
constexpr int kMinDecorationBytes = 4;

QRect Inclusive(const QRect &r)
{
    // One pixel wider and taller, so a point on the right or bottom edge still counts: a 10 x 10
    // rect at 0, 0 then contains x = 10.
    return QRect(r.topLeft(), QSize(r.width() + 1, r.height() + 1));
}

int ClampCoordinate(int32_t v)
{
    // Stream coordinates are 32-bit; a damaged value such as 100000 becomes 32767.
    return std::clamp<int32_t>(v, -32768, 32767);
}

} // namespace

TDesign::TDesign(QWidget *owner) : TFP_Element(owner)
{
    setGeometry(0, 0, 60, 90);
    // Mouse tracking delivers moves without a button held, which the element hints need.
    setMouseTracking(true);
    BackgroundFollowsPanel = true;
    setFocusPolicy(Qt::NoFocus);
}

TDesign::~TDesign()
{
    // Frames and elements are children: the toolkit frees them.
    m_selection.clear();
}

QString TDesign::NewPanelName(int tabCount)
{
    return TFrontPanelWindowRecord::NewPanelName(tabCount);
}

bool TDesign::IsDecorationClass(const QString &n)
{
    // The five decoration classes; ReadElements accepts only these in a page record.
    return n == QLatin1String("TBeschriftung") || n == QLatin1String("TFlaeche") || n == QLatin1String("TRahmen") ||
           n == QLatin1String("TSkale") || n == QLatin1String("TLogo");
}

void TDesign::Changed()
{
    if (OnChanged)
        OnChanged();
}

// --- Elements -------------------------------------------------------------------------------

TFP_Element *TDesign::AddElement(const QString &className, QString *error)
{
    // The registry creates the element with this page as parent; an unknown class gives null and,
    // when asked, the error text.
    TFP_Element *e = ElementClassRegistry::Instance().Create(className, this);
    if (!e) {
        if (error)
            *error = ElementClassRegistry::UnknownClassText(className);
        return nullptr;
    }
    e->Design = this;
    m_elements.push_back(e);
    // The qualified call runs the base SetEditing, not an override of the element's class.
    e->TFP_Element::SetEditing(m_editing);
    e->SetFrontplattenNR(m_activePage);
    if (e->IsDecoration())
        e->setToolTip(QString());
    // A nested page keeps its own visibility; every other element starts visible.
    e->setVisible(!e->IsPage() || static_cast<TDesign *>(e)->isVisible());
    // Raising matches the push_back: the end of m_elements is the top of the stack.
    e->raise();
    e->SettleSize();
    return e;
}

void TDesign::DeleteElement(TFP_Element *element)
{
    const int i = IndexOfElement(element);
    if (i < 0)
        return;
    // The frame goes first, so the element is handed back to the page before it is deleted and no
    // frame still holds it.
    if (TSizer *f = FrameOf(element))
        RemoveFrame(f);
    m_elements.erase(m_elements.begin() + i);
    delete element;
}

int TDesign::IndexOfElement(const TFP_Element *element) const
{
    const auto it = std::find(m_elements.begin(), m_elements.end(), element);
    return it == m_elements.end() ? -1 : int(it - m_elements.begin());
}

void TDesign::ReadElement(TFP_Element *element, ValueReader &reader, int version)
{
    if (TSizer *f = FrameOf(element))
        RemoveFrame(f);
    // The position precedes the element's own record and is applied after loading, so the stored
    // position is the one that stands.
    const int left = ClampCoordinate(reader.ReadInteger());
    const int top = ClampCoordinate(reader.ReadInteger());
    element->LoadFromStream(reader, version);
    element->move(left, top);
    // Shows or hides the element by the page number just read.
    ApplyActivePage(m_activePage);
}

bool TDesign::WriteElement(TFP_Element *element, ValueWriter &writer)
{
    // Elements of other pages are not written.
    if (IndexOfElement(element) < 0)
        return false;
    const TSizer *f = FrameOf(element);
    // A selected element sits in its frame at kFrameMargin, so the frame's position plus the
    // margin gives its page position.
    const QPoint at = f ? f->pos() + QPoint(kFrameMargin, kFrameMargin) : element->pos();
    writer.WriteInteger(at.x());
    writer.WriteInteger(at.y());
    element->SaveToStream(writer);
    return true;
}

void TDesign::ReadElements(ValueReader &reader, int version)
{
    const qsizetype at = reader.Position();
    const int32_t n = reader.ReadInteger();
    // Each decoration takes at least kMinDecorationBytes, so with 100 bytes left the count may be
    // at most 25; negative or larger counts throw, with the message in the current language.
    if (n < 0 || n > reader.Remaining() / kMinDecorationBytes)
        throw StreamError(Sprachen::Pick(
            QStringLiteral("Ungültige Anzahl %1 an Position %2.").arg(n).arg(at),
            QStringLiteral("Invalid count %1 at position %2.").arg(n).arg(at),
            QStringLiteral("Nombre invalide %1 à la position %2.").arg(n).arg(at)));
    for (int i = 0; i < n; ++i) {
        const QString className = reader.ReadString();
        // Only decorations belong to a page record; anything else is damage.
        if (!IsDecorationClass(className) || !ElementClassRegistry::Instance().Contains(className))
            throw StreamError(ElementClassRegistry::UnknownClassText(className));
        // Creating adds the element on top, so decorations stack in record order.
        TFP_Element *e = AddElement(className);
        ReadElement(e, reader, version);
    }
    // Older records end after the decorations and leave the page's frame settings as they are.
    if (version < TElementBaseRecord::kFirstFrameVersion)
        return;
    // The values are clamped into a temporary record and copied to the page only after all of them
    // have been read.
    TPanelPageFrame f;
    f.BorderWidth = TElementBaseRecord::ClampFrameWidth(reader.ReadInteger());
    f.BevelWidth = TElementBaseRecord::ClampFrameWidth(reader.ReadInteger());
    f.BevelInner = TElementBaseRecord::ClampBevel(reader.ReadInteger());
    f.BevelOuter = TElementBaseRecord::ClampBevel(reader.ReadInteger());
    f.HintergrundFarbe = TColor(reader.ReadInteger());
    f.Color = TColor(reader.ReadInteger());
    f.FrameFollowsPanel = reader.ReadBoolean();
    f.BackgroundFollowsPanel = reader.ReadBoolean();
    BorderWidth = f.BorderWidth;
    BevelWidth = f.BevelWidth;
    BevelInner = f.BevelInner;
    BevelOuter = f.BevelOuter;
    SetHintergrundFarbe(f.HintergrundFarbe);
    Color = f.Color;
    FrameFollowsPanel = f.FrameFollowsPanel;
    BackgroundFollowsPanel = f.BackgroundFollowsPanel;
    update();
}

void TDesign::WriteElements(ValueWriter &writer, int version)
{
    // Only decorations go into the page record; other elements are not written here.
    std::vector<TFP_Element *> decorations;
    for (TFP_Element *e : m_elements)
        if (e->IsDecoration())
            decorations.push_back(e);
    // The count, then per decoration its class name and WriteElement's position and record, the
    // layout ReadElements expects.
    writer.WriteInteger(int32_t(decorations.size()));
    for (TFP_Element *e : decorations) {
        writer.WriteString(e->ClassName());
        WriteElement(e, writer);
    }
    if (version < TElementBaseRecord::kFirstFrameVersion)
        return;
    writer.WriteInteger(BorderWidth);
    writer.WriteInteger(BevelWidth);
    writer.WriteInteger(BevelInner);
    writer.WriteInteger(BevelOuter);
    writer.WriteInteger(int32_t(HintergrundFarbe()));
    writer.WriteInteger(int32_t(Color));
    writer.WriteBoolean(FrameFollowsPanel);
    writer.WriteBoolean(BackgroundFollowsPanel);
}

QByteArray TDesign::DecorationBytes(int version)
{
    // Decorations are numbered 1, 2, ... among themselves in stacking order for the record, and
    // every ZOrder is restored afterwards. Example: [label, meter, shape] gives the label 1 and
    // the shape 2.
    std::vector<int32_t> zOrders;
    int32_t rank = 0;
    for (TFP_Element *e : m_elements) {
        zOrders.push_back(e->ZOrder);
        if (e->IsDecoration())
            e->ZOrder = ++rank;
    }
    QByteArray bytes;
    ValueWriter writer(bytes);
    WriteElements(writer, version);
    for (size_t i = 0; i < m_elements.size(); ++i)
        m_elements[i]->ZOrder = zOrders[i];
    return bytes;
}

void TDesign::DeleteDecorations()
{
    // Walking backwards lets erasing leave the unvisited indices in place.
    for (int i = int(m_elements.size()) - 1; i >= 0; --i)
        if (m_elements[size_t(i)]->IsDecoration())
            DeleteElement(m_elements[size_t(i)]);
}

QRect TDesign::GetElementsRect()
{
    // The selection is dropped first so that every element is back on the page and its geometry is
    // in page coordinates.
    Deselect(-1);
    QRect r;
    for (const TFP_Element *e : m_elements)
        r = r.isNull() ? e->geometry() : r.united(e->geometry());
    return r;
}

// --- Selection -----------------------------------------------------------------------------

TSizer *TDesign::FrameOf(const TFP_Element *element) const
{
    for (TSizer *f : m_selection)
        if (f->Element() == element)
            return f;
    return nullptr;
}

bool TDesign::IsSelected(const TFP_Element *element) const
{
    return FrameOf(element) != nullptr;
}

std::vector<TFP_Element *> TDesign::SelectedElements() const
{
    std::vector<TFP_Element *> out;
    for (TSizer *f : m_selection)
        out.push_back(f->Element());
    return out;
}

void TDesign::UpdateSizeable()
{
    // Resize handles appear only when exactly one element is selected.
    for (TSizer *f : m_selection)
        f->SetSizeable(m_selection.size() == 1);
}

void TDesign::SelectElement(int index)
{
    if (index < 0 || index >= int(m_elements.size()))
        return;
    TFP_Element *e = m_elements[size_t(index)];
    // Already selected or hidden elements are skipped, so an element never gets two frames.
    if (IsSelected(e) || e->isHidden())
        return;
    auto *f = new TSizer(this, *this);
    // The frame's callbacks route dragging, the start and end of a move and refreshes back to this
    // page.
    f->OnChange = [this](TSizer &s) { MoveSelection(s); };
    f->OnSetMoving = [this](TSizer &) { BeginMove(); };
    f->OnResetMoving = [this](TSizer &) { EndMove(); };
    f->MachTransparent = [this](TSizer &) { RefreshTransparent(); };
    // Stacking the frame under the element before Hold gives the frame the element's place in the
    // stack.
    f->stackUnder(e);
    f->Hold(e);
    m_selection.push_back(f);
    UpdateSizeable();
    update();
}

void TDesign::RemoveFrame(TSizer *frame)
{
    const auto it = std::find(m_selection.begin(), m_selection.end(), frame);
    if (it == m_selection.end())
        return;
    m_selection.erase(it);
    // The element Release hands back goes directly under the frame, keeping its stacking place,
    // and is shown again.
    if (TFP_Element *e = frame->Release(this)) {
        e->stackUnder(frame);
        e->show();
    }
    // A press on the frame that the page takes (a right click on a selected
    // element) deselects while the toolkit still delivers that press and its
    // context menu to the frame: it goes once they are done.
    frame->hide();
    frame->deleteLater();
}

void TDesign::Deselect(int index)
{
    // -1 removes every frame; an index past the end does nothing but still refreshes.
    if (index < 0) {
        while (!m_selection.empty())
            RemoveFrame(m_selection.front());
    } else if (index < int(m_elements.size())) {
        if (TSizer *f = FrameOf(m_elements[size_t(index)]))
            RemoveFrame(f);
    }
    UpdateSizeable();
    update();
}

void TDesign::DeselectElement(TFP_Element *element)
{
    if (TSizer *f = FrameOf(element))
        RemoveFrame(f);
    UpdateSizeable();
}

void TDesign::MoveSelectionToPanel(int page)
{
    // Each selected element takes the new page number before the selection is cleared.
    for (TFP_Element *e : SelectedElements())
        e->SetFrontplattenNR(page);
    Deselect(-1);
}

int TDesign::HitTest(QPoint p) const
{
    // From the top of the stack down, so the first hit is the topmost element.
    for (int i = int(m_elements.size()) - 1; i >= 0; --i) {
        const TFP_Element *e = m_elements[size_t(i)];
        // A selected element is tested by its frame's rect, which takes in the frame margin.
        if (const TSizer *f = FrameOf(e)) {
            if (Inclusive(f->geometry()).contains(p))
                return i;
            continue;
        }
        if (e->isHidden() || !Inclusive(e->geometry()).contains(p))
            continue;
        // Nested pages that are not visible cannot be hit.
        if (e->IsPage() && !static_cast<const TDesign *>(e)->isVisible())
            continue;
        return i;
    }
    return -1;
}

// --- Arrangement ----------------------------------------------------------------------------

void TDesign::Align(int kind)
{
    if (m_selection.empty())
        return;
    if (m_selection.size() == 1) {
        // One element snaps to the grid, which needs a grid size of at least 2.
        if (PanelGlobals::GridSize < 2)
            return;
        TFP_Element *e = m_selection.front()->Element();
        // The frame is removed so the geometry is in page coordinates; the element is selected
        // again afterwards.
        RemoveFrame(m_selection.front());
        e->setGeometry(AlignToGrid(e->geometry(), kind, PanelGlobals::GridSize));
        RefreshTransparent();
        SelectElement(IndexOfElement(e));
        return;
    }
    // With several elements the last selected is the reference: AlignValue takes its coordinate
    // for the kind, every other element is moved to it, and all end up deselected.
    TFP_Element *ref = m_selection.back()->Element();
    RemoveFrame(m_selection.back());
    const int value = AlignValue(ref->geometry(), kind);
    while (!m_selection.empty()) {
        TFP_Element *e = m_selection.front()->Element();
        RemoveFrame(m_selection.front());
        e->setGeometry(AlignTo(e->geometry(), value, kind));
    }
    UpdateSizeable();
    RefreshTransparent();
}

void TDesign::BringSelectionToFront()
{
    // Each selected element moves to the end of m_elements while its frame is raised, so list
    // order and widget stacking stay in step.
    for (int i = int(m_elements.size()) - 1; i >= 0; --i) {
        TFP_Element *e = m_elements[size_t(i)];
        if (TSizer *f = FrameOf(e)) {
            f->raise();
            m_elements.erase(m_elements.begin() + i);
            m_elements.push_back(e);
        }
    }
    // ZOrder is renumbered from the new list order.
    NumberZOrder();
}

void TDesign::SendSelectionToBack()
{
    for (int i = int(m_elements.size()) - 1; i >= 0; --i) {
        TFP_Element *e = m_elements[size_t(i)];
        if (TSizer *f = FrameOf(e)) {
            f->lower();
            m_elements.erase(m_elements.begin() + i);
            // The front of m_elements is the bottom of the stack, matching lower().
            m_elements.insert(m_elements.begin(), e);
        }
    }
    NumberZOrder();
}

void TDesign::NumberZOrder()
{
    // ZOrder is the list position plus one: the bottom element is 1.
    for (size_t i = 0; i < m_elements.size(); ++i)
        m_elements[i]->ZOrder = int32_t(i + 1);
}

void TDesign::RestoreZOrder()
{
    // For each z in 1..n the first element with that ZOrder is raised and moved to the end, so
    // ZOrders [3, 1, 2] end sorted as [1, 2, 3]; elements whose ZOrder matches no z stay beneath
    // the moved ones.
    const int n = int(m_elements.size());
    for (int z = 1; z <= n; ++z) {
        for (size_t i = 0; i < m_elements.size(); ++i) {
            TFP_Element *e = m_elements[i];
            if (e->ZOrder != z)
                continue;
            // A selected element is a child of its frame, so the frame is raised in its place.
            QWidget *w = FrameOf(e) ? static_cast<QWidget *>(FrameOf(e)) : e;
            w->raise();
            m_elements.erase(m_elements.begin() + ptrdiff_t(i));
            m_elements.push_back(e);
            break;
        }
    }
}

void TDesign::DeleteSelection()
{
    Changed();
    // DeleteElement removes the frame, so each pass shrinks the selection until it is empty.
    while (!m_selection.empty())
        DeleteElement(m_selection.front()->Element());
}

void TDesign::DuplicateElement(TFP_Element *source)
{
    // The source's frame goes first, which lets DuplicateSelection's loop end; the copy is not
    // selected.
    if (TSizer *f = FrameOf(source))
        RemoveFrame(f);
    TFP_Element *copy = AddElement(source->ClassName());
    if (!copy)
        return;
    QByteArray bytes;
    ValueWriter writer(bytes);
    // The copy is made through the element's own stream record; kCopyVersion lets every
    // version-gated field be read back.
    source->SaveToStream(writer);
    ValueReader reader(bytes);
    copy->LoadFromStream(reader, kCopyVersion);
    copy->move(source->pos() + QPoint(4, 4));
    ApplyActivePage(m_activePage);
}

void TDesign::DuplicateSelection()
{
    Changed();
    while (!m_selection.empty())
        DuplicateElement(m_selection.front()->Element());
    UpdateSizeable();
}

void TDesign::BeginMove()
{
    // m_moved records whether the drag has actually moved anything.
    m_moved = false;
    for (TSizer *f : m_selection) {
        if (!f->Moving) {
            f->Moving = true;
            f->update();
        }
    }
    ElementPlacement::Reset();
}

void TDesign::EndMove()
{
    for (TSizer *f : m_selection) {
        if (f->Moving) {
            f->Moving = false;
            f->update();
        }
    }
    // The refresh is done only when something moved.
    if (m_moved) {
        RefreshTransparent();
        m_moved = false;
    }
}

void TDesign::MoveSelection(TSizer &frame)
{
    // Frame changes outside a move are ignored here.
    if (!frame.Moving)
        return;
    std::vector<QRect> frames;
    frames.reserve(m_selection.size());
    for (TSizer *f : m_selection)
        frames.push_back(f->geometry());
    // ClampMove gets the frame's pending offset, every frame rect and the page size; one offset is
    // then applied to all frames, so the group keeps its shape.
    const QPoint d = ClampMove(frame.Pending, frames, size());
    if (d.isNull())
        return;
    Changed();
    m_moved = true;
    for (TSizer *f : m_selection)
        f->move(f->pos() + d);
}

void TDesign::AspectCorrect(TFP_Element *e)
{
    const Extended r = e->GetAspectRatio();
    if (r > 0) {
        const int inset = e->FrameInset();
        // Width follows the inner height times the ratio: height 50, inset 5 and ratio 2 give 80 +
        // 10 = 90; a ratio of 0 or less leaves the size alone.
        e->resize(Num::RoundToInt((e->height() - 2 * inset) * r) + 2 * inset, e->height());
    }
    e->update();
}

void TDesign::CopyPropertiesToSelection(TFP_Element *source)
{
    QByteArray bytes;
    ValueWriter writer(bytes);
    // One record is written; each target reads it through its own fresh reader, the source itself
    // is skipped, and each copy is aspect-corrected.
    source->SaveToStream(writer);
    for (TFP_Element *e : SelectedElements()) {
        if (e == source)
            continue;
        ValueReader reader(bytes);
        e->LoadFromStream(reader, kCopyVersion);
        AspectCorrect(e);
    }
}

void TDesign::EditSelection()
{
    if (m_selection.empty()) {
        // With nothing selected the command becomes the page's own properties.
        if (OnPanelProperties)
            OnPanelProperties();
        return;
    }
    TFP_Element *e = m_selection.front()->Element();
    AspectCorrect(e);
    const int result = EditElementProperties(*e);
    // Result 1 is OK; copying to the rest is offered only with more than one element selected, and
    // without OnAskYesNo it happens without asking.
    if (result == 1 && m_selection.size() > 1) {
        const QString caption = Translator::Translate(QStringLiteral("Eigenschaften"));
        const QString text = Translator::Translate(QStringLiteral("Sämtliche Eigenschaften für gewählte Objekte übernehmen?"));
        if (!OnAskYesNo || OnAskYesNo(caption, text))
            CopyPropertiesToSelection(e);
    }
    Deselect(-1);
}

void TDesign::EditSelectionFrame()
{
    if (m_selection.empty()) {
        EditFrame();
        return;
    }
    TFP_Element *e = m_selection.front()->Element();
    e->EditFrame();
    AspectCorrect(e);
    // The frame dialog may have changed the element's size, so the frame is fitted to it again.
    m_selection.front()->FitToElement();
    RefreshTransparent();
}

// --- Display --------------------------------------------------------------------------------

void TDesign::SetAktiveFrontplatte(int page)
{
    m_activePage = page;
    ApplyActivePage(page);
}

void TDesign::ApplyActivePage(int n)
{
    for (TFP_Element *e : m_elements) {
        // A selected element's frame is shown or hidden in its place.
        QWidget *w = FrameOf(e) ? static_cast<QWidget *>(FrameOf(e)) : e;
        if (!e->IsPage()) {
            w->setVisible(e->FrontplattenNR() == n);
            continue;
        }
        auto *page = static_cast<TDesign *>(e);
        // A nested page shows only on its own page number, with elements in it, and when it
        // reports itself visible.
        const bool hidden = e->FrontplattenNR() != n || page->Elements().empty();
        w->setVisible(page->isVisible() && !hidden);
    }
}

void TDesign::SetEditing(bool editing)
{
    m_editing = editing;
    // Leaving editing drops the selection before the children switch.
    if (!editing)
        Deselect(-1);
    // The qualified call bypasses overrides, so nested pages do not run their own SetEditing from
    // here.
    for (TFP_Element *e : m_elements)
        e->TFP_Element::SetEditing(editing);
    userEdit = editing;
}

void TDesign::SetIsVisible(bool visible)
{
    m_isVisible = visible;
    setVisible(visible);
}

void TDesign::RefreshTransparent()
{
    // What lies beneath a transparent element shows through by itself;
    // pictures waiting for the display rate are brought up to date.
    PanelRefresh::RefreshAll();
    update();
}

// --- Forwarding to the elements ---------------------------------------------------------------

void TDesign::SetStartState()
{
    for (TFP_Element *e : m_elements)
        e->SetStartState();
}

void TDesign::ResetDisplay()
{
    for (TFP_Element *e : m_elements)
        e->ResetDisplay();
}

void TDesign::SaveState(IniFile &ini, const QString &prefix)
{
    const QString p = ElementState::PagePrefix(prefix, ElementName());
    // Elements are visited from the top of the stack down, under a prefix built from this page's
    // name.
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it)
        (*it)->SaveState(ini, p);
}

bool TDesign::LoadState(IniFile &ini, const QString &prefix, bool checkOnly)
{
    const QString p = ElementState::PagePrefix(prefix, ElementName());
    bool all = true;
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it)
        all = (*it)->LoadState(ini, p, checkOnly) && all;
    return all;
}

bool TDesign::MatchesSection(const QString &prefix, const QString &section) const
{
    const QString p = ElementState::PagePrefix(prefix, ElementName());
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it)
        if ((*it)->MatchesSection(p, section))
            return true;
    return false;
}

void TDesign::HotkeyDown(uint16_t key, uint8_t shift)
{
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it)
        (*it)->HotkeyDown(key, shift);
}

void TDesign::HotkeyUp(uint16_t key, uint8_t shift)
{
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it)
        (*it)->HotkeyUp(key, shift);
}

// --- Painting and the mouse --------------------------------------------------------------------

void TDesign::Paint(QPainter &p)
{
    TFP_Element::Paint(p);
    const int g = PanelGlobals::GridSize;
    // The grid shows only while the designer edits, the grid is on with a size of at least 2, and
    // the program neither runs stand-alone nor simulates.
    if (!PanelGlobals::GridVisible || g < 2 || MainState::StandAloneMode || MainState::SimulationRunning || !m_editing)
        return;
    // A page inside another page or a frame draws no grid, so only the outermost page does.
    if (qobject_cast<TDesign *>(parentWidget()) || qobject_cast<TSizer *>(parentWidget()))
        return;
    p.setPen(QPen(Colors::ToQColor(PanelGlobals::GridColor), 0));
    // The lines are offset from the page's position by GridOffset, and each loop runs one line
    // past the edge: width 100 with grid 8 draws i = 0..13.
    const QPoint o = GridOffset(pos(), g);
    for (int i = 0; i <= width() / g + 1; ++i)
        p.drawLine(i * g + o.x(), 0, i * g + o.x(), height());
    for (int i = 0; i <= height() / g + 1; ++i)
        p.drawLine(0, i * g + o.y(), width(), i * g + o.y());
}

void TDesign::mousePressEvent(QMouseEvent *event)
{
    if (!m_editing) {
        // Outside editing the press goes to the ordinary element handling.
        TFP_Element::mousePressEvent(event);
        return;
    }
    Changed();
    PressPosition = event->position().toPoint();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const int hit = HitTest(PressPosition);
    if (hit >= 0) {
        // Shift adds the hit element to the selection; otherwise it replaces it.
        if (!shift)
            Deselect(-1);
        SelectElement(hit);
        return;
    }
    // A press on empty space without Shift clears the selection.
    if (!m_selection.empty() && !shift) {
        Deselect(-1);
        RefreshTransparent();
    }
    // Only the left button starts a rubber band.
    if (event->button() != Qt::LeftButton)
        return;
    m_bandStart = PressPosition;
    // The band is created once, as a child of the page, and reused.
    if (!m_band)
        m_band = new QRubberBand(QRubberBand::Rectangle, this);
    m_band->setGeometry(QRect(m_bandStart, QSize()));
    // It stays hidden until the first drag move, so a plain click selects nothing.
    m_band->hide();
}

void TDesign::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_editing)
        return;
    const QPoint at = event->position().toPoint();
    // A left drag stretches the band from the press point; any other move only updates the hint.
    if ((event->buttons() & Qt::LeftButton) && m_band) {
        m_band->setGeometry(QRect(m_bandStart, at).normalized());
        m_band->show();
        m_band->raise();
        return;
    }
    ShowElementHint(at);
}

void TDesign::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton || !m_editing)
        return;
    // Only a shown band selects, which means there was a drag.
    if (m_band && m_band->isVisible()) {
        m_band->hide();
        const QRect band = QRect(m_bandStart, event->position().toPoint()).normalized();
        // Shrunk by one pixel on the right and bottom, so an element touching only the band's last
        // row or column is not selected.
        const QRect r(band.topLeft(), band.size() - QSize(1, 1));
        // Every visible element meeting the band is added to the selection already there.
        for (size_t i = 0; i < m_elements.size(); ++i) {
            const TFP_Element *e = m_elements[i];
            if (e->isHidden() || (e->IsPage() && !static_cast<const TDesign *>(e)->isVisible()))
                continue;
            if (e->geometry().intersects(r))
                SelectElement(int(i));
        }
    }
    // RepaintOnce asks for a single repaint after the next release.
    if (RepaintOnce) {
        RepaintOnce = false;
        update();
    }
}

void TDesign::ShowElementHint(QPoint at)
{
    if (!OnShowHint)
        return;
    // No hint is shown while any frame is being moved or resized.
    const bool busy = std::any_of(m_selection.begin(), m_selection.end(),
                                  [](const TSizer *f) { return f->Moving || f->ResizeHandle; });
    const int hit = busy ? -1 : HitTest(at);
    if (hit < 0) {
        OnShowHint(QString());
        return;
    }
    const TFP_Element *e = m_elements[size_t(hit)];
    const QString text = e->Hint + QLatin1Char(' ') + e->ElementName();
    // Hint and name are joined by a space; when both are empty the lone space becomes empty text.
    OnShowHint(text == QLatin1String(" ") ? QString() : text);
}

bool TDesign::FramePressed(TSizer &frame, QPoint pagePos)
{
    // A press inside a frame that lands on another, unselected element on top selects that element
    // instead of this one; true tells the frame the press was taken.
    const int hit = HitTest(pagePos);
    if (hit < 0 || IsSelected(m_elements[size_t(hit)]))
        return false;
    RemoveFrame(&frame);
    SelectElement(hit);
    return true;
}

void TDesign::FrameShiftPressed(TSizer &frame)
{
    // A Shift-press on a frame deselects its element.
    RemoveFrame(&frame);
    UpdateSizeable();
}

void TDesign::FrameMouseMoved(QPoint pagePos)
{
    ShowElementHint(pagePos);
}

// --- Pop-up menu ----------------------------------------------------------------------------------

void TDesign::AddPage()
{
    if (!Tabs)
        return;
    // The new tab is made current at once.
    Tabs->SelectTab(Tabs->AddTab());
}

void TDesign::AddPageWithSelection()
{
    if (!Tabs)
        return;
    // The selection moves to the new tab before that tab is shown.
    const int tab = Tabs->AddTab();
    MoveSelectionToPanel(tab);
    Tabs->SelectTab(tab);
}

void TDesign::MoveToPage(int page)
{
    if (!Tabs)
        return;
    MoveSelectionToPanel(page);
    Tabs->SelectTab(page);
}

QMenu *TDesign::BuildPopupMenu()
{
    auto *menu = new QMenu(this);
    const auto pick = [](const char *de, const char *en, const char *fr) {
        return Sprachen::Pick(QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(fr));
    };
    const std::vector<TFP_Element *> sel = SelectedElements();
    const bool any = !sel.empty();
    // Delete and Duplicate need a selection made only of decorations.
    const bool decorationsOnly = any && std::all_of(sel.begin(), sel.end(), [](const TFP_Element *e) {
        return e->IsDecoration();
    });
    // Properties works with nothing selected, for the page, or with elements all of one class that
    // is not a page.
    const bool oneClass = any && std::all_of(sel.begin(), sel.end(), [&](const TFP_Element *e) {
        return e->ClassName() == sel.front()->ClassName();
    }) && !sel.front()->IsPage();

    menu->addAction(pick("Eigenschaften...", "Properties...", "Propriétés..."), this, &TDesign::EditSelection)
        ->setEnabled(!any || oneClass);
    // Elements of an edition without frames have no frame dialog.
    if (Release::Has(Feature::ElementFrames))
        menu->addAction(pick("Rahmen && Hintergrund...", "Frame && Background...", "Cadre && Fond..."), this,
                        &TDesign::EditSelectionFrame)
            ->setEnabled(sel.size() < 2);
    menu->addSeparator();
    menu->addAction(pick("Nach vorne holen", "To front", "Vers l´avant"), this, &TDesign::BringSelectionToFront)
        ->setEnabled(any);
    menu->addAction(pick("Nach hinten setzen", "To back", "Vers l´arrière"), this, &TDesign::SendSelectionToBack)
        ->setEnabled(any);
    menu->addSeparator();
    // Returns a slot that adds an element of the given class.
    const auto add = [this](const QString &cls) {
        return [this, cls] { AddElement(cls); };
    };
    menu->addAction(pick("Neuer Text", "Add label", "Ajouter texte"), this, add(QStringLiteral("TBeschriftung")));
    menu->addAction(pick("Neue Fläche", "Add shape", "Ajouter forme"), this, add(QStringLiteral("TFlaeche")));
    menu->addAction(pick("Neuer Rahmen", "Add frame", "Ajouter cadre"), this, add(QStringLiteral("TRahmen")));
    menu->addAction(pick("Neue Bitmap", "Add bitmap", "Ajouter image"), this, add(QStringLiteral("TLogo")));
    menu->addAction(pick("Neue Skale", "Add scale", "Ajouter échelle"), this, add(QStringLiteral("TSkale")));
    menu->addSeparator();
    menu->addAction(pick("Löschen", "Delete", "Effacer"), this, &TDesign::DeleteSelection)->setEnabled(decorationsOnly);
    menu->addSeparator();
    menu->addAction(pick("Duplizieren", "Dublicate", "Dupliquer"), this, &TDesign::DuplicateSelection)
        ->setEnabled(decorationsOnly);
    menu->addSeparator();
    if (Tabs) {
        QAction *newPage = menu->addAction(
            pick("Neue Frontplatte hinzufügen", "Add new front panel", "Ajouter nouveau panneau de contrôle"), this,
            &TDesign::AddPage);
        // The object names let the menu's items be found by name.
        newPage->setObjectName(QStringLiteral("NEUEFP"));
        QMenu *sub = menu->addMenu(
            pick("Auf andere Frontplatte setzen...", "Move to front panel...", "Déplacer vers panneau de contrôle..."));
        sub->setObjectName(QStringLiteral("FPLSUB"));
        // Moving needs a selection and MainPage.
        sub->setEnabled(any && MainPage);
        sub->addAction(pick("Neue Frontplatte hinzufügen", "Add new front panel", "Ajouter nouveau panneau de contrôle"),
                       this, &TDesign::AddPageWithSelection);
        sub->addSeparator();
        // One entry per existing tab, moving the selection there.
        for (int i = 0; i < Tabs->TabCount(); ++i)
            sub->addAction(Tabs->TabText(i), this, [this, i] { MoveToPage(i); });
    }
    return menu;
}

void TDesign::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_editing)
        return;
    QMenu *menu = BuildPopupMenu();
    // The menu deletes itself when closed; popup does not block.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
