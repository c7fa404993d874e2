/*
 * Joins circuit sheets and their components to front panel pages and elements. The root sheet maps
 * to the main page, and each macro's sheet maps to a nested TDesign page, created on first need
 * inside the page of the sheet that holds the macro. A component's element is created from its
 * class name the first time it is needed. Before writing, each page's z-order is numbered and
 * macro pages are copied into their records; after reading, records are applied back to pages. The
 * link works either on a window's main design or on a page of its own for reading without a
 * window.
 */
#include "core/program/Release.h"
#include "frontpanel/widgets/FrontPanelLink.h"
#include "core/model/Iobt.h"
#include "core/model/Makro.h"
#include "core/model/ObjectKinds.h"
#include "core/files/PanelRecords.h"
#include "core/project/ProjectFile.h"
#include "core/sheet/Platine.h"
#include "core/text/Sprachen.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/widgets/FP_ElementClasses.h"
#include "frontpanel/widgets/Frontpl.h"
#include <unordered_map>

FrontPanelLink::FrontPanelLink(TFrontplatte &window) : m_window(&window) {}

FrontPanelLink::FrontPanelLink(TDesign &mainPage) : m_mainPage(&mainPage) {}

// With a window, the main page is asked for on each call, so the link follows whatever main design
// the window holds.
TDesign *FrontPanelLink::MainPage() const
{
    return m_window ? m_window->MainDesign() : m_mainPage;
}

void FrontPanelLink::ReadWholeProject(const QByteArray &bytes, bool standAloneContainer,
                                      const std::function<void(const TDesign &, const TPlatine &)> &read)
{
    // The page outlives the sheet, so no component outlives its element.
    TDesign page;
    FrontPanelLink link(page);
    TPlatine sheet;
    sheet.PaintSuppressed = true;
    // Only the stream services are set and Install is not called, so any globally installed
    // services stay as they were.
    sheet.Services.streams = &link;
    // The panel records are read and then dropped; only the page and the sheet reach `read`.
    TPanelRecords panel;
    ProjectFile::Read(bytes, sheet, panel, standAloneContainer);
    if (read)
        read(page, sheet);
}

// Pairs each stream position whose z-order was noted as read with the element's 1-based place in
// its page's list. Nested pages are numbered from 1 again: a page holding [A, B, C], where C is a
// page, gives A 1, B 2, C 3, and C's own elements start again at 1.
std::vector<ZOrderReads::Renumber> FrontPanelLink::SavedZOrders(const TDesign &main, const TPlatine &root,
                                                                const ZOrderReads::Noted &read)
{
    std::vector<ZOrderReads::Renumber> numbers;
    std::unordered_map<const TFP_Element *, int32_t> pageNumbers;
    // A std::function rather than a plain lambda, so the lambda can call itself for nested pages.
    const std::function<void(const TDesign &)> numberPage = [&](const TDesign &page) {
        const auto &elements = page.Elements();
        for (size_t i = 0; i < elements.size(); ++i) {
            const int32_t number = int32_t(i + 1);
            pageNumbers[elements[i]] = number;
            if (read.Holds(elements[i]->ZOrderRead))
                numbers.push_back({elements[i]->ZOrderRead.position, number});
            if (const auto *inner = dynamic_cast<const TDesign *>(elements[i]))
                numberPage(*inner);
        }
    };
    numberPage(main);
    const std::function<void(const TPlatine &)> numberMacros = [&](const TPlatine &sheet) {
        for (const auto &o : sheet.Objects()) {
            const auto *macro = dynamic_cast<const TMakro *>(o.get());
            if (!macro)
                continue;
            // A macro's page gets a number only when its z-order was read and the page was reached
            // from the main page above.
            if (macro->PanelPart && read.Holds(macro->PanelZOrderRead))
                if (const auto n = pageNumbers.find(macro->PanelPart); n != pageNumbers.end())
                    numbers.push_back({macro->PanelZOrderRead.position, n->second});
            if (const TPlatine *inner = macro->InnerSheet())
                numberMacros(*inner);
        }
    };
    numberMacros(root);
    return numbers;
}

namespace {

// The page, made before the link that refers to it and gone after it.
struct LinkPage {
    TDesign page;
};

// Bases are built in the order they are listed, so the page exists before FrontPanelLink(page)
// stores its address.
class LinkOnOwnPage : private LinkPage, public FrontPanelLink {
public:
    LinkOnOwnPage() : FrontPanelLink(page) {}
};

} // namespace

std::unique_ptr<SheetStreamServices> FrontPanelLink::OnPageOfItsOwn()
{
    return std::make_unique<LinkOnOwnPage>();
}

// Clears the global services only when they still point to this link, so a link installed later
// elsewhere is not cut off.
FrontPanelLink::~FrontPanelLink()
{
    if (FrontPanelServices::Installed() == this)
        FrontPanelServices::Install(nullptr);
}

// Sets the link as the global front panel services and as both the panel and the stream services
// of the root sheet.
void FrontPanelLink::Install(TPlatine &rootSheet)
{
    FrontPanelServices::Install(this);
    rootSheet.Services.panel = this;
    rootSheet.Services.streams = this;
}

// --- Pages of sheets -------------------------------------------------------------------

TDesign *FrontPanelLink::PageOf(TPlatine &sheet)
{
    // The root sheet, and any sheet without a macro owner or parent sheet, maps to the main page.
    auto *macro = dynamic_cast<TMakro *>(sheet.OwnerMacro);
    if (!macro || !sheet.ParentSheet)
        return MainPage();
    // PageOf and EnsureMacroPage call each other up the nesting. For macro M2 inside M1 inside the
    // root, M1's page is added to the main page first, then M2's page is added to M1's page.
    return EnsureMacroPage(*macro, *sheet.ParentSheet);
}

TDesign *FrontPanelLink::EnsureMacroPage(TMakro &macro, TPlatine &holding)
{
    // An existing page is reused, so each macro gets one page however often this is called.
    if (macro.PanelPart)
        return macro.PanelPart;
    TDesign *parent = PageOf(holding);
    auto *page = static_cast<TDesign *>(parent->AddElement(QStringLiteral("TDesign")));
    page->SetElementName(macro.MacroName);
    page->SetFrontplattenNR(macro.PanelRecord.PageNumber);
    macro.PanelPart = page;
    macro.ParentPage = parent;
    // The page name becomes BiboName, a space, Number, ": " and MacroName, for example "Lib 3:
    // Count".
    UpdateMacroPanelTitle(macro);
    return page;
}

namespace {

// The size of a macro's page that holds all its elements: from the page's
// corner to the farthest element edge, and 12 pixels more.
QSize SizeAroundElements(TDesign &page)
{
    const QRect used = page.GetElementsRect();
    // Used rect (10,20, 100×50): 110+12 by 70+12 gives 122×82; with no elements the size is 12×12.
    return used.isNull() ? QSize(TMacroPanelRecord::kElementMargin, TMacroPanelRecord::kElementMargin)
                         : QSize(used.x() + used.width(), used.y() + used.height()) +
                               QSize(TMacroPanelRecord::kElementMargin, TMacroPanelRecord::kElementMargin);
}

} // namespace

void FrontPanelLink::MacroRead(TMakro &macro, TPlatine &holding)
{
    TDesign *page = EnsureMacroPage(macro, holding);
    const TMacroPanelRecord &r = macro.PanelRecord;
    page->ZOrder = r.ZOrder;
    page->SetBisteTransparent(r.Transparent);
    page->SetFrontplattenNR(r.PageNumber);
    // The record's bounds are used, each side at least 1, when the record is larger than the
    // margin or the page holds elements. Otherwise an empty page with a record of at most 12×12
    // gets the 12×12 margin size at the record's corner.
    if (r.Width > TMacroPanelRecord::kElementMargin || r.Height > TMacroPanelRecord::kElementMargin || !page->Elements().empty())
        page->setGeometry(r.Left, r.Top, std::max(r.Width, 1), std::max(r.Height, 1));
    else
        page->setGeometry(QRect(QPoint(r.Left, r.Top), SizeAroundElements(*page)));
    if (m_window)
        m_window->CheckeFrontplattenNummern();
}

void FrontPanelLink::SyncMacroRecords(TPlatine &sheet)
{
    // A component's record carries its element's z-order and goes out
    // before the page that holds the element: every page numbers its
    // elements first, a page before the pages nested in it.
    if (!sheet.OwnerMacro)
        if (TDesign *main = MainPage())
            main->NumberZOrder();
    for (const auto &o : sheet.Objects()) {
        auto *macro = dynamic_cast<TMakro *>(o.get());
        if (!macro)
            continue;
        if (TDesign *page = macro->PanelPart) {
            page->NumberZOrder();
            TMacroPanelRecord &r = macro->PanelRecord;
            r.ZOrder = page->ZOrder;
            r.Transparent = page->GetBisteTransparent();
            // With a window, its placed bounds are stored instead of the page's raw geometry.
            const QRect placed = m_window ? m_window->PlacedBounds(*page) : page->geometry();
            r.Left = placed.x();
            r.Top = placed.y();
            r.Width = placed.width();
            r.Height = placed.height();
            r.PageNumber = page->FrontplattenNR();
        }
        if (TPlatine *inner = macro->InnerSheet())
            SyncMacroRecords(*inner);
    }
}

// --- Components --------------------------------------------------------------------------

TFP_Element *FrontPanelLink::EnsureElement(TPlatine &sheet, TIOBauteil &component)
{
    // A component keeps the element it already has, so it never gets a second one.
    if (component.FrontElement)
        return component.FrontElement;
    // A component with no class name, or with a class the registry does not know, gets no element;
    // ReadComponentElement turns this into an error only when a record follows.
    if (component.FrontClassName.isEmpty() || !ElementClassRegistry::Instance().Contains(component.FrontClassName))
        return nullptr;
    TDesign *page = PageOf(sheet);
    TFP_Element *e = page->AddElement(component.FrontClassName);
    // The new element is named after the component's designator.
    e->SetElementName(component.Designator());
    component.SetFrontElement(e);
    return e;
}

void FrontPanelLink::ComponentRemoved(TIOBauteil &component)
{
    if (auto *macro = dynamic_cast<TMakro *>(&component)) {
        if (TDesign *page = macro->PanelPart) {
            // The page or one inside it may be the one shown.
            if (m_window && m_window->ShownDesign() != m_window->MainDesign())
                m_window->ShowDesign(m_window->MainDesign());
            // The macro's link is cleared before its page is deleted, through the owning page when
            // there is one.
            macro->PanelPart = nullptr;
            if (page->Design)
                page->Design->DeleteElement(page);
            else
                delete page;
        }
        // A macro's own FrontElement is not touched.
        return;
    }
    TFP_Element *e = component.FrontElement;
    if (!e)
        return;
    // The component lets go of the element before the element is deleted.
    component.SetFrontElement(nullptr);
    if (e->Design)
        e->Design->DeleteElement(e);
    else
        delete e;
}

// --- FrontPanelServices ----------------------------------------------------------------------

QString FrontPanelLink::ElementHint(const TFP_Element &element) const { return element.Hint; }

bool FrontPanelLink::IsElementSelected(const TFP_Element &element) const
{
    // An element that sits on no page is never selected.
    return element.Design && element.Design->IsSelected(&element);
}

QString FrontPanelLink::ElementName(const TFP_Element &element) const { return element.ElementName(); }

// Every element is its own face, since TFP_Element derives from TFP_ElementFace.
TFP_ElementFace *FrontPanelLink::Face(TFP_Element &element) { return &element; }

// --- SheetPanelServices ------------------------------------------------------------------------

void FrontPanelLink::SetElementSelected(TIOBauteil &component, bool selected)
{
    TFP_Element *e = component.FrontElement;
    // For a macro, its page stands in for an element.
    if (auto *macro = dynamic_cast<TMakro *>(&component))
        e = macro->PanelPart;
    // A macro's page shown on its own in the window takes no frame on the
    // page that holds it.
    if (!e || !e->Design || !e->Design->isEditing() || (m_window && e == m_window->ShownDesign()))
        return;
    if (!selected) {
        e->Design->DeselectElement(e);
        return;
    }
    const int i = e->Design->IndexOfElement(e);
    // Elements that are hidden, or not found in their page's list, are not selected.
    if (i >= 0 && !e->isHidden())
        e->Design->SelectElement(i);
}

void FrontPanelLink::SetElementName(TIOBauteil &component, const QString &name)
{
    if (component.FrontElement)
        component.FrontElement->SetElementName(name);
}

void FrontPanelLink::UpdateMacroPanelTitle(TIOBauteil &component)
{
    auto *macro = dynamic_cast<TMakro *>(&component);
    if (macro && macro->PanelPart)
        macro->PanelPart->SetElementName(macro->BiboName() + QLatin1Char(' ') + QString::number(macro->Number) +
                                         QStringLiteral(": ") + macro->MacroName);
}

// --- Streams -------------------------------------------------------------------------------------

void FrontPanelLink::ReadComponentElement(TPlatine &sheet, TIOBauteil &component, ValueReader &reader, int version)
{
    // The flag is read first, and the element is made even when no record follows.
    const bool hasRecord = reader.ReadBoolean();
    TFP_Element *e = EnsureElement(sheet, component);
    if (!hasRecord)
        return;
    if (!e)
        throw StreamError(Sprachen::Pick(
            QStringLiteral("%1 hat ein Frontplattenelement der unbekannten Klasse \"%2\".").arg(component.Designator(), component.FrontClassName),
            QStringLiteral("%1 has a front panel element of the unknown class \"%2\".").arg(component.Designator(), component.FrontClassName),
            QStringLiteral("%1 a un élément de panneau de la classe inconnue \"%2\".").arg(component.Designator(), component.FrontClassName)));
    e->Design->ReadElement(e, reader, version);
}

// WriteComponentElement uses the element's page without checking it, so callers test this first.
bool FrontPanelLink::HasElement(const TIOBauteil &component) const
{
    return component.FrontElement && component.FrontElement->Design;
}

void FrontPanelLink::WriteComponentElement(TPlatine &, TIOBauteil &component, ValueWriter &writer)
{
    TFP_Element *e = component.FrontElement;
    e->Design->WriteElement(e, writer);
}

void FrontPanelLink::ReadMacroPage(TMakro &macro, TMacroPanelRecord &record, ValueReader &reader, int version)
{
    TPlatine *inner = macro.InnerSheet();
    TDesign *page = inner ? PageOf(*inner) : nullptr;
    if (!page) {
        SheetStreamServices::ReadMacroPage(macro, record, reader, version);
        return;
    }
    // The macro page's elements are read, and then the page's frame is copied into the record.
    page->ReadElements(reader, version);
    // Sized to hold every element (the components' and its own): a macro
    // read from its file keeps this size, one in a project stream takes the
    // bounds its record carries.
    const QSize size = SizeAroundElements(*page);
    record.Width = size.width();
    record.Height = size.height();
    record.Page.BorderWidth = page->BorderWidth;
    record.Page.BevelWidth = page->BevelWidth;
    record.Page.BevelInner = page->BevelInner;
    record.Page.BevelOuter = page->BevelOuter;
    record.Page.HintergrundFarbe = page->HintergrundFarbe();
    record.Page.Color = page->Color;
    record.Page.FrameFollowsPanel = page->FrameFollowsPanel;
    record.Page.BackgroundFollowsPanel = page->BackgroundFollowsPanel;
}

void FrontPanelLink::WriteMacroPage(TMakro &macro, const TMacroPanelRecord &record, ValueWriter &writer)
{
    if (!macro.PanelPart) {
        SheetStreamServices::WriteMacroPage(macro, record, writer);
        return;
    }
    // Numbered before writing; written at the program's write version, not at a version passed in
    // by the caller.
    macro.PanelPart->NumberZOrder();
    macro.PanelPart->WriteElements(writer, Release::WriteVersion());
}

void FrontPanelLink::ReadMainPage(TPanelPageFrame &frame, ValueReader &reader, int version)
{
    TDesign *main = MainPage();
    main->ReadElements(reader, version);
    // Z-orders are restored only after all elements of the page are read.
    main->RestoreZOrder();
    frame.BorderWidth = main->BorderWidth;
    frame.BevelWidth = main->BevelWidth;
    frame.BevelInner = main->BevelInner;
    frame.BevelOuter = main->BevelOuter;
    frame.HintergrundFarbe = main->HintergrundFarbe();
    frame.Color = main->Color;
    frame.FrameFollowsPanel = main->FrameFollowsPanel;
    frame.BackgroundFollowsPanel = main->BackgroundFollowsPanel;
}

void FrontPanelLink::WriteMainPage(const TPanelPageFrame &, ValueWriter &writer, int version)
{
    TDesign *main = MainPage();
    // Z-order is numbered just before writing; the frame argument is not used.
    main->NumberZOrder();
    main->WriteElements(writer, version);
}
