/*
 * Reads and writes a sheet's objects as a value stream: a count, then for each object its class
 * name and record, for components a flag and maybe a front panel element, and for files from
 * release 4.0 on the print settings. A macro's record calls back through ReadPanel and WritePanel
 * into ReadMacroPanel and WriteMacroPanel, which handle its panel frame and then its inner sheet's
 * objects the same way, so sheets nest. Reading runs inside a SheetBatch and a progress scope, so
 * numbering, repainting and the end of progress happen once, also on errors. Panel work goes
 * through SheetStreamServices, whose plain form reads no elements.
 */
#include "core/sheet/SheetStream.h"
#include "core/stream/ZOrderReads.h"
#include "core/model/Bt_pin.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Makro.h"
#include "core/text/Numbers.h"
#include "core/model/ObjectKinds.h"
#include "core/sheet/Platine.h"
#include "core/program/Release.h"
#include "core/text/Sprachen.h"
#include "core/model/Textlabel.h"
#include "core/stream/ValueStream.h"
#include "core/sheet/SheetBatch.h"
#include <utility>

using ObjectKinds::AsComponent;
using ObjectKinds::AsSegment;

namespace {

// The smallest encoded object: a class name of one byte length tag and one
// character is two bytes; a count beyond what the rest could hold is damage.
constexpr int kMinEncodedItem = 2;

int CheckedCount(ValueReader &reader, const char *what)
{
    const qsizetype at = reader.Position();
    const int n = reader.ReadInteger();
    // Example: with 10 bytes left a count may be at most 5; 6, or a negative count, throws, naming
    // the position where the count began.
    if (n < 0 || qsizetype(n) > reader.Remaining() / kMinEncodedItem) {
        throw StreamError(Sprachen::Pick(
            QStringLiteral("Ungültige Anzahl %1 (%2) an Position %3").arg(n).arg(QLatin1String(what)).arg(at),
            QStringLiteral("Invalid count %1 (%2) at position %3").arg(n).arg(QLatin1String(what)).arg(at),
            QStringLiteral("Nombre %1 invalide (%2) à la position %3").arg(n).arg(QLatin1String(what)).arg(at)));
    }
    return n;
}

[[noreturn]] void NoFrontPanel(const QString &owner)
{
    throw StreamError(Sprachen::Pick(
        QStringLiteral("%1 hat Frontplattenelemente; die Frontplatte ist nicht verfügbar, "
                       "die Datei kann nicht gelesen werden.").arg(owner),
        QStringLiteral("%1 has front panel elements; the front panel is not available, "
                       "the file cannot be read.").arg(owner),
        QStringLiteral("%1 possède des éléments du panneau de contrôle ; le panneau de contrôle "
                       "n'est pas disponible, le fichier ne peut pas être lu.").arg(owner)));
}

// Ends the progress display however reading ends.
class ProgressScope {
public:
    ProgressScope(SheetStreamServices &services, bool active) : m_services(services), m_active(active) {}
    ~ProgressScope()
    {
        if (m_active)
            m_services.ProgressEnd();
    }
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;

private:
    SheetStreamServices &m_services;
    bool m_active;
};

// Gives a macro's writer the kind of the stream being written for the
// duration of one record, and restores the binding afterwards.
class WritePanelScope {
public:
    WritePanelScope(TMakro *macro, StreamKind kind) : m_macro(macro)
    {
        if (!m_macro || !m_macro->WritePanel)
            return; // cleared on purpose: the record ends after the name
        // The binding from BindMacroPanel or ReadObjects, which writes for memory, is put back
        // after this record.
        m_saved = m_macro->WritePanel;
        // The kind is captured by value, so the binding outlives this constructor's arguments.
        m_macro->WritePanel = [kind](TMakro *m, ValueWriter &w) { TPlatine::WriteMacroPanel(*m, w, kind); };
        m_bound = true;
    }
    ~WritePanelScope()
    {
        if (m_bound)
            m_macro->WritePanel = std::move(m_saved);
    }
    WritePanelScope(const WritePanelScope &) = delete;
    WritePanelScope &operator=(const WritePanelScope &) = delete;

private:
    TMakro *m_macro;
    TMakro::PanelWriter m_saved;
    bool m_bound = false;
};

} // namespace

// --- SheetStream ---------------------------------------------------------

QString SheetStream::ReadingText()
{
    return Sprachen::Pick(QStringLiteral("Öffnen... "), QStringLiteral("Reading... "), QStringLiteral("Lecture... "));
}

void SheetStream::ReadWholeStream(TPlatine &sheet, const QByteArray &bytes, int version, StreamKind kind)
{
    ValueReader reader(bytes);
    sheet.ReadObjects(reader, version, kind);
}

// --- Print settings --------------------------------------------------------

void TPrintSettings::Write(ValueWriter &writer) const
{
    // The field order is the format; Read must take them in exactly this order.
    writer.WriteInteger(PrintOffset.x());
    writer.WriteInteger(PrintOffset.y());
    writer.WriteInteger(PreviewOffset.x());
    writer.WriteInteger(PreviewOffset.y());
    writer.WriteInteger(PrintSizePosition);
    writer.WriteFloat(PrintScale);
    writer.WriteString(PrintHeadline);
    writer.WriteBoolean(PrintBlackWhite);
    writer.WriteBoolean(PrintCentred);
    writer.WriteBoolean(PrintBackground);
    writer.WriteInteger(PrinterIndex);
    writer.WriteInteger(PrintOrientation);
    writer.WriteInteger(int32_t(PrintLines.size()));
    for (const QString &line : PrintLines)
        writer.WriteString(line);
}

void TPrintSettings::Read(ValueReader &reader)
{
    // Read into a fresh object and assigned at the end, so a throw partway leaves these settings
    // as they were.
    TPrintSettings s;
    // x is read into a local first because the order in which function arguments are evaluated is
    // unspecified; reading both inside the QPoint call could swap them.
    const int px = reader.ReadInteger();
    s.PrintOffset = QPoint(px, reader.ReadInteger());
    const int vx = reader.ReadInteger();
    s.PreviewOffset = QPoint(vx, reader.ReadInteger());
    s.PrintSizePosition = reader.ReadInteger();
    s.PrintScale = double(reader.ReadFloat());
    s.PrintHeadline = reader.ReadString();
    s.PrintBlackWhite = reader.ReadBoolean();
    s.PrintCentred = reader.ReadBoolean();
    s.PrintBackground = reader.ReadBoolean();
    s.PrinterIndex = reader.ReadInteger();
    s.PrintOrientation = reader.ReadInteger();
    const int m = CheckedCount(reader, "PrintLines");
    // The reserve is bounded, since CheckedCount limits m by the bytes left.
    s.PrintLines.reserve(m);
    for (int i = 0; i < m; ++i)
        s.PrintLines.append(reader.ReadString());
    *this = std::move(s);
}

// --- Services without a front panel ------------------------------------------

void SheetStreamServices::ReadComponentElement(TPlatine &, TIOBauteil &component, ValueReader &reader, int)
{
    // A false flag is simply passed; a true one cannot be read without a panel and ends the read.
    if (reader.ReadBoolean())
        NoFrontPanel(component.Designator());
}

bool SheetStreamServices::HasElement(const TIOBauteil &) const
{
    return false;
}

void SheetStreamServices::WriteComponentElement(TPlatine &, TIOBauteil &, ValueWriter &) {}

void SheetStreamServices::ReadMacroPage(TMakro &, TMacroPanelRecord &record, ValueReader &reader, int version)
{
    // The page elements are still read into the record, which keeps the stream in step.
    PanelPageRecord::ReadElements(reader, record.Page, version);
}

void SheetStreamServices::WriteMacroPage(TMakro &, const TMacroPanelRecord &record, ValueWriter &writer)
{
    // No decorations without a front panel.
    PanelPageRecord::WriteElements(writer, record.Page, Release::WriteVersion());
}

void SheetStreamServices::ReadMainPage(TPanelPageFrame &frame, ValueReader &reader, int version)
{
    PanelPageRecord::ReadElements(reader, frame, version);
}

void SheetStreamServices::WriteMainPage(const TPanelPageFrame &frame, ValueWriter &writer, int version)
{
    PanelPageRecord::WriteElements(writer, frame, version);
}

std::unique_ptr<TPlatine> SheetStreamServices::CreateInnerSheet(TPlatine &holding)
{
    // The inner sheet takes the holding sheet's services, clipboard stream, yes/no handler and
    // grid size.
    auto inner = std::make_unique<TPlatine>();
    inner->Services = holding.Services;
    inner->SimServices = holding.SimServices;
    inner->ClipboardStream = holding.ClipboardStream;
    inner->OnAskYesNo = holding.OnAskYesNo;
    inner->GridSize = holding.GridSize;
    return inner;
}

SheetStreamServices &SheetStreamServices::Plain()
{
    // One shared instance, built on first use.
    static SheetStreamServices plain;
    return plain;
}

// --- Writing ------------------------------------------------------------------

SheetStreamServices &TPlatine::StreamServices() const
{
    return Services.streams ? *Services.streams : SheetStreamServices::Plain();
}

void TPlatine::WriteObjects(ValueWriter &writer, bool selectedOnly, StreamKind kind)
{
    std::vector<TBauteil *> written;
    for (const auto &o : m_objects) {
        const TSegment *s = AsSegment(o.get());
        // Stubs are not written; reading creates them anew for each component.
        if (s && s->IsStub())
            continue;
        if (selectedOnly && !o->IsSelected())
            continue;
        written.push_back(o.get());
    }
    SheetStreamServices &services = StreamServices();
    // The objects are picked first because the count must precede them.
    writer.WriteInteger(int32_t(written.size()));
    for (TBauteil *o : written) {
        writer.WriteString(o->ClassName());
        {
            WritePanelScope scope(dynamic_cast<TMakro *>(o), kind);
            o->SaveToStream(writer);
        }
        TIOBauteil *c = AsComponent(o);
        if (!c || WithoutElements)
            continue;
        const bool hasElement = services.HasElement(*c);
        writer.WriteBoolean(hasElement);
        if (hasElement)
            services.WriteComponentElement(*this, *c, writer);
    }
    // Print settings end only file streams written at release 4.0 or later, matching the read at
    // the end of ReadObjects.
    if (kind == StreamKind::File && Release::WriteVersion() >= SheetStream::kFirstRelease40Version)
        PrintSettings.Write(writer);
}

void TPlatine::WriteMacroPanel(TMakro &macro, ValueWriter &writer, StreamKind kind)
{
    // A macro without contents (a library entry) ends after its name.
    TPlatine *inner = macro.InnerSheet();
    if (!inner)
        return;
    const TMacroPanelRecord &r = macro.PanelRecord;
    // The marker lets the reader tell this record from the oldest one, which begins with Left.
    writer.WriteInteger(TMacroPanelRecord::kMarker);
    writer.WriteInteger(r.ZOrder);
    writer.WriteBoolean(r.Transparent);
    writer.WriteInteger(r.Left);
    writer.WriteInteger(r.Top);
    writer.WriteInteger(r.Width);
    writer.WriteInteger(r.Height);
    writer.WriteInteger(r.PageNumber);
    // The inner sheet is written whole, in the same stream kind.
    inner->WriteObjects(writer, false, kind);
    inner->StreamServices().WriteMacroPage(macro, r, writer);
}

// --- Reading -------------------------------------------------------------------

void TPlatine::BindMacroPanel(TMakro &macro)
{
    // `this` is the sheet holding the macro, which becomes the parent of its inner sheet.
    macro.ReadPanel = [this](TMakro *m, ValueReader &r, int version) {
        ReadMacroPanel(*m, r, version, StreamKind::Memory);
    };
    macro.WritePanel = [](TMakro *m, ValueWriter &w) { WriteMacroPanel(*m, w, StreamKind::Memory); };
}

void TPlatine::BindComponentEvents(TIOBauteil &component)
{
    // A changed pin count leaves the old stubs wrong, so they are replaced.
    component.OnPinCountChanged = [this](TIOBauteil *x) {
        DeletePinStubs(x);
        CreatePinStubs(x);
        x->SetSelected(x->IsSelected()); // the new stubs follow their component
        CleanSelected();
        if (ObjectKinds::IsMacro(x))
            RedrawObject(x);
        else
            Repaint();
    };
    // Before the pin count changes the selection is detached.
    component.OnPinCountChanging = [this](TIOBauteil *) { DetachSelected(); };
    if (auto *pin = dynamic_cast<TBTPin *>(&component))
        pin->OnLabelChanged = [this](TBTPin *p) { MacroPinRenamed(p); };
}

void TPlatine::ReadObjects(ValueReader &reader, int version, StreamKind kind)
{
    SheetStreamServices &services = StreamServices();
    const bool inner = OwnerMacro != nullptr;
    QString caption = SheetStream::ReadingText();
    if (auto *macro = dynamic_cast<TMakro *>(OwnerMacro))
        caption += macro->MacroName;
    const bool onRoot = !inner;
    // Progress is shown only for a file read on the root sheet, but every read ends it.
    services.ProgressBegin(caption, onRoot && kind == StreamKind::File);
    ProgressScope progress(services, true);

    // The whole stream, not what is left of it: an inner sheet's part lies
    // inside its parent's stream.
    SheetBatch batch(*this);
    if (reader.Position() + reader.Remaining() > 1) {
        const int n = CheckedCount(reader, "Objects");
        for (int k = 1; k <= n; ++k) {
            if (onRoot)
                services.ProgressStep(Num::RoundToInt(Extended(k) / n * 100));
            const QString className = reader.ReadString();
            std::unique_ptr<TBauteil> object = ClassRegistry::Instance().Create(className);
            object->Sheet = this;
            auto *macro = dynamic_cast<TMakro *>(object.get());
            if (macro) {
                // Bound before LoadFromStream, since the macro's record reads its panel and inner
                // sheet through ReadPanel, in this read's kind; writes go to memory unless
                // WritePanelScope binds another kind.
                macro->ReadPanel = [this, kind](TMakro *m, ValueReader &r, int v) { ReadMacroPanel(*m, r, v, kind); };
                macro->WritePanel = [](TMakro *m, ValueWriter &w) { WriteMacroPanel(*m, w, StreamKind::Memory); };
            }
            object->LoadFromStream(reader, version);
            TBauteil *o = AppendObject(std::move(object));
            if (macro && macro->InnerSheet())
                macro->Sheet = macro->InnerSheet(); // AppendObject set the holding sheet

            if (TIOBauteil *c = AsComponent(o)) {
                // Stubs come before the batch, which expects the component with its stubs on the
                // sheet.
                CreatePinStubs(c);
                batch.Added(*c);
                services.ReadComponentElement(*this, *c, reader, version);
                emit OnNeuesBauteil(this, c, &reader, version);
                BindComponentEvents(*c);
                if (ObjectKinds::IsMacroPin(c))
                    batch.MacroPinAdded();
            }
            if (auto *text = dynamic_cast<TText *>(o))
                text->OnNeuZeichnen = [this](TText *t) { RedrawObject(t); };
            // Every read object ends selected; a paste finds what arrived by this.
            o->SetSelected(true);
        }
    }
    if (kind == StreamKind::File && version >= SheetStream::kFirstRelease40Version)
        PrintSettings.Read(reader);
}

void TPlatine::ReadMacroPanel(TMakro &macro, ValueReader &reader, int version, StreamKind kind)
{
    const int v = reader.ReadInteger();
    // kMarker brings z-order, transparency and a page number; kMarkerWithoutPage the same without
    // the page; any other value is already Left.
    const bool marker = v == TMacroPanelRecord::kMarker || v == TMacroPanelRecord::kMarkerWithoutPage;
    int zOrder = 0;
    bool transparent = false;
    int left = v; // the oldest files start with Left, without a marker
    // Cleared, and marked only for records that carry a z-order.
    macro.PanelZOrderRead = {};
    if (marker) {
        macro.PanelZOrderRead = ZOrderReads::MarkAt(reader);
        zOrder = reader.ReadInteger();
        transparent = reader.ReadBoolean();
        left = reader.ReadInteger();
    }
    const int top = reader.ReadInteger();
    const int width = reader.ReadInteger();
    const int height = reader.ReadInteger();
    const int page = v == TMacroPanelRecord::kMarker ? reader.ReadInteger() : 0;

    // The contents are read first; the frame fields set below leave the page record that the
    // contents read filled.
    LoadMacroContents(macro, reader, version, kind);

    TMacroPanelRecord &r = macro.PanelRecord;
    r.ZOrder = zOrder;
    r.Transparent = transparent;
    // A paste puts the panel part on the page being shown, a file on its own.
    if (marker && kind == StreamKind::File)
        r.PageNumber = page;
    r.Left = left;
    r.Top = top;
    r.Width = width;
    r.Height = height;
    emit OnNeuesMakro(&macro, &reader, this);
}

void TPlatine::LoadMacroContents(TMakro &macro, ValueReader &reader, int version, StreamKind kind)
{
    int depth = 0;
    // This sheet counts as one, each parent as one more: a root sheet has depth 1.
    for (const TPlatine *s = this; s; s = s->ParentSheet)
        ++depth;
    if (depth > SheetStream::kMaxMacroDepth) {
        throw StreamError(Sprachen::Pick(
            QStringLiteral("Makros sind tiefer als %1 Ebenen verschachtelt.").arg(SheetStream::kMaxMacroDepth),
            QStringLiteral("Macros are nested deeper than %1 levels.").arg(SheetStream::kMaxMacroDepth),
            QStringLiteral("Les macros sont imbriquées sur plus de %1 niveaux.").arg(SheetStream::kMaxMacroDepth)));
    }
    BindMacroPanel(macro);
    // A new inner sheet from the services replaces any the macro held.
    macro.SetInnerSheet(StreamServices().CreateInnerSheet(*this), *this);
    TPlatine &inner = *macro.InnerSheet();
    inner.ReadObjects(reader, version, kind);
    inner.StreamServices().ReadMacroPage(macro, macro.PanelRecord, reader, version);
    // After the inner sheet is read and cleaned, the macro's pins follow its pin components.
    inner.CleanAll();
    macro.UpdatePinsFromInnerSheet();
}
