/*
 * Sets up a headless Qt application for the fuzz targets and registers every component class. It
 * builds seed sheets with one object of each class and reads fuzz input as a sheet stream, a
 * project file, a library or a device record. Start must come first: it creates or reuses the
 * application and registers the classes, and FillWithEveryClass creates objects only from
 * registered names. Each sheet or project reader parses its input, writes the result back out so
 * the writers run on whatever was read, and returns the object count from CountObjects, which
 * walks macro inner sheets and skips pin stubs. DeviceRecordRoundTrip traps when a device's record
 * changes after a second read and write.
 */
#include "FuzzApp.h"
#include "components/AllClasses.h"
#include "core/files/PanelRecords.h"
#include "core/library/BiboLibrary.h"
#include "core/model/Makro.h"
#include "core/model/ObjectKinds.h"
#include "core/model/Segment.h"
#include "core/project/ProjectFile.h"
#include "core/sheet/Platine.h"
#include "core/sheet/SheetStream.h"
#include "core/stream/ValueStream.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/StandardPorts.h"
#include <QGuiApplication>

namespace {

// A device with a digital and an analogue port, so hardware hosts in the
// seeds carry port and pin records; also under an old component class name.
class TFuzzDevice : public TIOInterface {
public:
    // Both ports and the pin are added first; the pin list is rebuilt last, once they all exist.
    TFuzzDevice()
    {
        AddPort(std::make_unique<TDOutPort>());
        auto &analogue = AddPort(std::make_unique<TAInPort>());
        analogue.AddPin(QStringLiteral("Kanal 0"), QStringLiteral("AI0"), 0, 10, true);
        analogue.SetDirection(1);
        RebuildPinList();
    }
    QString ClassName() const override { return QStringLiteral("TFuzzDevice"); }
};

} // namespace

namespace fuzzapp {

void Start()
{
    // Static, so a second call returns at once and the application lives until the process ends.
    static QGuiApplication *app = nullptr;
    if (app)
        return;
    // A target with widgets makes its QApplication first.
    if (QCoreApplication::instance()) {
        // Reuses the existing instance; registration still has to run.
        app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
        RegisterEveryClass();
        return;
    }
    // Set before the application is built, since the platform plugin is chosen during
    // construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // argc and argv are static because Qt needs them to stay valid for as long as the application
    // lives.
    static int argc = 1;
    static char name[] = "zentrova_fuzz";
    static char *argv[] = {name, nullptr};
    app = new QGuiApplication(argc, argv);
    RegisterEveryClass();
}

void RegisterEveryClass()
{
    RegisterAllClasses();
    // The same device class is registered under a second name as well.
    DeviceRegistry::Instance().Register<TFuzzDevice>(QStringLiteral("TFuzzDevice"));
    DeviceRegistry::Instance().Register<TFuzzDevice>(QStringLiteral("TRelaiskarte"));
}

void FillWithEveryClass(TPlatine &sheet, MacroContents macros)
{
    const QStringList names = ClassRegistry::Instance().ClassNames();
    for (int i = 0; i < names.size(); ++i) {
        std::unique_ptr<TBauteil> object = ClassRegistry::Instance().CreateRegistered(names[i]);
        if (!object)
            continue;
        // A host made by name waits for its device; the seeds give it one, so
        // they hold whole host, port and pin records.
        if (auto *host = dynamic_cast<TBTHardware *>(object.get()); host && !host->Driver())
            host->AttachDriver(std::make_unique<TFuzzDevice>());
        // Lays objects in a grid of 12 per row, 600 apart and starting at 400: object 13 is moved
        // by (1000, 1600).
        object->MoveBy(400 + 600 * (i % 12), 400 + 600 * (i / 12));
        sheet.AppendObject(std::move(object));
    }
    if (macros == MacroContents::None)
        return;
    // A macro made by name is a library entry: in a sheet it holds an inner
    // sheet, here with one component that has a front panel element (or any
    // other component where none has).
    QString innerClass;
    // Picks the first I/O component that is neither macro nor hardware host, then replaces it with
    // the first one that has a front panel class and stops there.
    for (const auto &object : sheet.Objects()) {
        const auto *component = dynamic_cast<const TIOBauteil *>(object.get());
        if (!component || dynamic_cast<const TMakro *>(component) || dynamic_cast<const TBTHardware *>(component))
            continue;
        if (innerClass.isEmpty() || !component->FrontClassName.isEmpty())
            innerClass = component->ClassName();
        if (!component->FrontClassName.isEmpty())
            break;
    }
    for (const auto &object : sheet.Objects()) {
        auto *macro = dynamic_cast<TMakro *>(object.get());
        // Only macros still without an inner sheet get one, holding the chosen component.
        if (!macro || macro->InnerSheet())
            continue;
        sheet.BindMacroPanel(*macro);
        macro->SetInnerSheet(sheet.StreamServices().CreateInnerSheet(sheet), sheet);
        if (std::unique_ptr<TBauteil> inner = ClassRegistry::Instance().CreateRegistered(innerClass)) {
            inner->MoveBy(400, 400);
            macro->InnerSheet()->AppendObject(std::move(inner));
        }
    }
}

int CountObjects(const TPlatine &sheet)
{
    int count = 0;
    for (const auto &object : sheet.Objects()) {
        // A pin's stub is made with its component, never written.
        if (const TSegment *segment = ObjectKinds::AsSegment(object.get()); segment && segment->IsStub())
            continue;
        ++count;
        // A macro adds the count of its inner sheet, recursively.
        if (const auto *macro = dynamic_cast<const TMakro *>(object.get()); macro && macro->InnerSheet())
            count += CountObjects(*macro->InnerSheet());
    }
    return count;
}

int ReadSheetStreamInput(const QByteArray &input)
{
    if (input.isEmpty())
        return 0;
    // Four versions, chosen by bits 1 and 2 of the first byte.
    static constexpr int kVersions[] = {SheetStream::kCurrentVersion, 3, 39, SheetStream::kPropertyCopyVersion};
    const auto mode = uint8_t(input[0]);
    // Bit 0 chooses a file or a memory stream: a first byte of 0x05 reads as File at index 2,
    // version 39.
    const StreamKind kind = (mode & 1) ? StreamKind::File : StreamKind::Memory;
    TPlatine sheet;
    sheet.PaintSuppressed = true;
    SheetStream::ReadWholeStream(sheet, input.mid(1), kVersions[(mode >> 1) & 3], kind);
    QByteArray out;
    ValueWriter writer(out);
    // Writes the sheet back so the writer runs on whatever was read; the bytes are then dropped.
    sheet.WriteObjects(writer, false, kind);
    return CountObjects(sheet);
}

int ReadProjectInput(const QByteArray &input)
{
    if (input.isEmpty())
        return 0;
    // Bit 0 of the first byte says whether the project sits in a container; the rest is the file.
    const bool container = uint8_t(input[0]) & 1;
    TPlatine sheet;
    sheet.PaintSuppressed = true;
    TPanelRecords panel;
    const int version = ProjectFile::Read(input.mid(1), sheet, panel, container);
    // Writes back at the version the read returned, with the same container choice and the main
    // page's elements.
    ProjectFile::Write(
        sheet, [&](ValueWriter &writer) { PanelPageRecord::WriteElements(writer, panel.MainPage, version); },
        panel.Window, version, container);
    return CountObjects(sheet);
}

int ReadLibraryInput(const QByteArray &input)
{
    TBiboLibrary library;
    library.Load(input);
    return library.Count();
}

void DeviceRecordRoundTrip(const QString &className, const QByteArray &record)
{
    std::unique_ptr<TIOInterface> device = DeviceRegistry::Instance().Create(className);
    // An unknown class name traps.
    if (!device)
        __builtin_trap();
    ValueReader reader(record);
    try {
        device->readFromStream(reader);
    } catch (const StreamError &) {
        return;
    }
    device->MachEsJetzt();
    QByteArray once;
    ValueWriter writer(once);
    device->writeToStream(writer);
    // A fresh device reads the first output; writing it again must give the same bytes, or the run
    // traps.
    std::unique_ptr<TIOInterface> again = DeviceRegistry::Instance().Create(className);
    ValueReader reread(once);
    again->readFromStream(reread);
    QByteArray twice;
    ValueWriter writer2(twice);
    again->writeToStream(writer2);
    if (twice != once)
        __builtin_trap();
}

} // namespace fuzzapp
