// Whole project files as the editor reads them before it opens one: the
// sheet with the element record after each component's record, the macros'
// pages, the main page's decorations and the window record, read through
// the front panel's link onto a page of its own
// (FrontPanelLink::ReadWholeProject), and the z-orders it took numbered
// anew in the bytes as an open does. Bit 0 of the first input byte chooses
// the stand-alone container. Built with the widgets, so it runs as a plain
// program over its seeds and mutations.
//
// With ZEN_FUZZ_WRITE_SEEDS=<folder> in the environment it writes its seeds
// there instead (a project holding one object of every registered class,
// each component with its element, plain and as a container) and ends.
#include "FuzzWidgetApp.h"
#include "FuzzTarget.h"
#include "core/files/PanelRecords.h"
#include "core/files/SaveFile.h"
#include "core/model/Iobt.h"
#include "core/model/Makro.h"
#include "core/project/ProjectFile.h"
#include "core/sheet/Platine.h"
#include "core/sheet/SheetStream.h"
#include "core/stream/ValueStream.h"
#include "core/stream/ZOrderReads.h"
#include "frontpanel/widgets/FP_Designer.h"
#include "frontpanel/widgets/FP_ElementClasses.h"
#include "frontpanel/widgets/FrontPanelLink.h"
#include "frontpanel/widgets/IndicatorClasses.h"
#include "recorders/widgets/FP_RecorderElements.h"
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Gives every component of `sheet` its element, those inside its macros
// on the macros' own pages.
void AddPanelElements(FrontPanelLink &link, TPlatine &sheet)
{
    std::vector<TIOBauteil *> components;
    for (const auto &object : sheet.Objects())
        if (auto *component = dynamic_cast<TIOBauteil *>(object.get()))
            components.push_back(component);
    for (TIOBauteil *component : components) {
        link.EnsureElement(sheet, *component);
        if (auto *macro = dynamic_cast<TMakro *>(component); macro && macro->InnerSheet())
            AddPanelElements(link, *macro->InnerSheet());
    }
}

void WritePanelProjectSeeds(const QString &folder)
{
    QDir().mkpath(folder);
    // The page outlives the sheet, as in the reader.
    TDesign page;
    FrontPanelLink link(page);
    TPlatine sheet;
    sheet.PaintSuppressed = true;
    sheet.Services.streams = &link;
    // Each macro holds a sheet with a component that has an element.
    fuzzapp::FillWithEveryClass(sheet);
    AddPanelElements(link, sheet);
    page.AddElement(QStringLiteral("TBeschriftung"));
    const TPanelRecords panel;
    for (const bool container : {false, true}) {
        const QByteArray file = ProjectFile::Write(
            sheet,
            [&](ValueWriter &writer) { link.WriteMainPage(panel.MainPage, writer, SheetStream::kCurrentVersion); },
            panel.Window, SheetStream::kCurrentVersion, container);
        // A seed the reader refuses would fuzz only its first bytes.
        try {
            FrontPanelLink::ReadWholeProject(file, container);
        } catch (const StreamError &e) {
            std::fprintf(stderr, "fuzz_panel_projects: the seed does not read: %s\n", qPrintable(e.message()));
            std::exit(1);
        }
        SaveFile::Write(QDir(folder).filePath(container ? QStringLiteral("every-element-container")
                                                        : QStringLiteral("every-element-project")),
                        QByteArray(1, char(container ? 1 : 0)) + file, nullptr);
    }
}

} // namespace

void FuzzInit()
{
    fuzzapp::StartWithWidgets(
        [] {
            RegisterFrontPanelElementClasses();
            RegisterIndicatorElementClasses();
            RegisterRecorderElementClasses();
        },
        WritePanelProjectSeeds);
}

void FuzzRun(const uint8_t *data, size_t size)
{
    if (size == 0)
        return;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    // The z-orders the read takes are noted, and numbered anew in the bytes
    // as an open does.
    const ZOrderReads::Noted zOrders;
    try {
        FrontPanelLink::ReadWholeProject(bytes, data[0] & 1, [&](const TDesign &page, const TPlatine &sheet) {
            ZOrderReads::Renumbered(bytes, FrontPanelLink::SavedZOrders(page, sheet, zOrders));
        });
    } catch (const StreamError &) {
    }
}
