// Writes the generated seeds of the fuzzed readers into the folder given as
// the only argument, one sub-folder per target: the sheet stream, project,
// container and library files of a sheet that holds one object of every
// registered class (each of them read whole before it is kept: the build
// fails on one that is not), that sheet's element-state file, a colours
// file, a memory file, a sample file and a byte file. The build runs it
// after every change of a component library, so the seeds grow with the
// registry.
#include "FuzzApp.h"
#include "components/logic/MemoryFile.h"
#include "core/files/CustomColors.h"
#include "core/files/IniFile.h"
#include "core/files/PanelRecords.h"
#include "core/sheet/Platine.h"
#include "core/project/ProjectFile.h"
#include "core/files/SaveFile.h"
#include "core/program/Release.h"
#include "core/sheet/SheetStream.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/SupportedDevices.h"
#include "hardware/cards/PortIoDevices.h"
#include "hardware/serial_usb/climate/ClimateInterfaces.h"
#include "hardware/serial_usb/hid_multimeter/HID_DMM.h"
#include "hardware/serial_usb/hygrosens/HygrosensSystems.h"
#include "hardware/serial_usb/instruments/Instruments.h"
#include "hardware/serial_usb/multimeter/DMMInterface.h"
#include "hardware/serial_usb/power_supplies/PowerSupplies.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/cards/MakerLibraryDevices.h"
#include "hardware/serial_usb/ComBoxDevices.h"
#include "hardware/serial_usb/UsbBoxDevices.h"
#include "hardware/lcd/LCD.h"
#include "hardware/midi/IO_MIDI.h"
#include "hardware/opc/OPC_DA2_Client.h"
#include "hardware/tcp/TCP.h"
#include "core/stream/ValueStream.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdio>
#include <vector>

namespace {

bool g_failed = false;

void Put(const QString &folder, const QString &target, const QString &name, const QByteArray &bytes)
{
    const QString dir = QDir(folder).filePath(target);
    QDir().mkpath(dir);
    QString error;
    if (!SaveFile::Write(QDir(dir).filePath(name), bytes, &error)) {
        std::fprintf(stderr, "zen_make_fuzz_seeds: %s\n", qPrintable(error));
        g_failed = true;
    }
}

// A seed its reader stops in early fuzzes only its first part: each seed of
// a reader of whole sheets reads to its end, every object it was written
// from (`objects`, counted as the reader counts).
void PutWhole(const QString &folder, const QString &target, const QString &name, const QByteArray &bytes,
              int (*read)(const QByteArray &), int objects)
{
    QString why;
    try {
        if (const int n = read(bytes); n != objects)
            why = QStringLiteral("%1 of %2 objects read").arg(n).arg(objects);
    } catch (const StreamError &e) {
        why = e.message();
    }
    if (!why.isEmpty()) {
        std::fprintf(stderr, "zen_make_fuzz_seeds: %s/%s does not read whole: %s\n", qPrintable(target),
                     qPrintable(name), qPrintable(why));
        g_failed = true;
    }
    Put(folder, target, name, bytes);
}

// The library seed: a sheet of library entries, macros without contents.
QByteArray LibrarySeed(int version, int *entries)
{
    TPlatine library;
    library.PaintSuppressed = true;
    fuzzapp::FillWithEveryClass(library, fuzzapp::MacroContents::None);
    *entries = int(library.Objects().size());
    return ProjectFile::WriteLibrary(library, version);
}

QByteArray SheetStreamSeed(TPlatine &sheet, StreamKind kind, uint8_t mode)
{
    QByteArray bytes(1, char(mode));
    QByteArray stream;
    ValueWriter writer(stream);
    sheet.WriteObjects(writer, false, kind);
    return bytes + stream;
}

QByteArray ProjectSeed(TPlatine &sheet, bool container)
{
    const TPanelRecords panel;
    const QByteArray file = ProjectFile::Write(
        sheet,
        [&](ValueWriter &writer) {
            PanelPageRecord::WriteElements(writer, panel.MainPage, SheetStream::kCurrentVersion);
        },
        panel.Window, SheetStream::kCurrentVersion, container);
    return QByteArray(1, char(container ? 1 : 0)) + file;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zen_make_fuzz_seeds <folder>\n");
        return 2;
    }
    fuzzapp::Start();
    const QString out = QString::fromLocal8Bit(argv[1]);
    TPlatine sheet;
    sheet.PaintSuppressed = true;
    fuzzapp::FillWithEveryClass(sheet);

    const int objects = fuzzapp::CountObjects(sheet);
    int entries = 0;
    PutWhole(out, QStringLiteral("sheet_reader"), QStringLiteral("every-class-memory"),
             SheetStreamSeed(sheet, StreamKind::Memory, 0), fuzzapp::ReadSheetStreamInput, objects);
    PutWhole(out, QStringLiteral("sheet_reader"), QStringLiteral("every-class-file"),
             SheetStreamSeed(sheet, StreamKind::File, 1), fuzzapp::ReadSheetStreamInput, objects);
    PutWhole(out, QStringLiteral("project_file"), QStringLiteral("every-class-project"), ProjectSeed(sheet, false),
             fuzzapp::ReadProjectInput, objects);
    PutWhole(out, QStringLiteral("project_file"), QStringLiteral("every-class-container"), ProjectSeed(sheet, true),
             fuzzapp::ReadProjectInput, objects);
    const QByteArray library = LibrarySeed(SheetStream::kCurrentVersion, &entries);
    PutWhole(out, QStringLiteral("library_file"), QStringLiteral("every-class-library"), library,
             fuzzapp::ReadLibraryInput, entries);
    {
        // The same sheet as the release-3.0 program writes it: every record
        // in its version-3 layout, which the readers' older branches read.
        const Release::Scoped edition(Release::Release30());
        TPlatine old;
        old.PaintSuppressed = true;
        fuzzapp::FillWithEveryClass(old);
        const int oldObjects = fuzzapp::CountObjects(old);
        const TPanelRecords panel;
        const QByteArray project = ProjectFile::Write(
            old, [&](ValueWriter &writer) { PanelPageRecord::WriteElements(writer, panel.MainPage, 3); },
            panel.Window, 3, false);
        PutWhole(out, QStringLiteral("project_file"), QStringLiteral("every-class-release30-project"),
                 QByteArray(1, char(0)) + project, fuzzapp::ReadProjectInput, oldObjects);
        PutWhole(out, QStringLiteral("sheet_reader"), QStringLiteral("every-class-release30-file"),
                 SheetStreamSeed(old, StreamKind::File, 3), fuzzapp::ReadSheetStreamInput,
                 oldObjects); // a file stream of version 3
        const QByteArray oldLibrary = LibrarySeed(3, &entries);
        PutWhole(out, QStringLiteral("library_file"), QStringLiteral("every-class-release30-library"), oldLibrary,
                 fuzzapp::ReadLibraryInput, entries);
    }

    QTemporaryDir temp;
    const QString statePath = temp.filePath(QStringLiteral("state.set"));
    {
        IniFile ini(statePath, false);
        sheet.SaveStates(ini);
        ini.WriteString(QStringLiteral("Settings"), QStringLiteral("Text"), QStringLiteral("Kühlung €"));
        ini.UpdateFile();
    }
    QFile state(statePath);
    if (state.open(QIODevice::ReadOnly))
        Put(out, QStringLiteral("ini_file"), QStringLiteral("every-class-states"), state.readAll());

    CustomColors::TCustomColors colors;
    for (int i = 0; i < CustomColors::kCount; i += 2)
        colors[size_t(i)] = TColor(0x00102030 * (i + 1));
    Put(out, QStringLiteral("colours_file"), QStringLiteral("colors"), CustomColors::Compose(colors));

    const QString memoryPath = temp.filePath(QStringLiteral("memory.hex"));
    std::vector<uint8_t> memory(256);
    for (size_t i = 0; i < memory.size(); ++i)
        memory[i] = uint8_t(i * 7);
    MemoryFile::Write(memoryPath, memory.data(), int(memory.size()));
    QFile memoryFile(memoryPath);
    if (memoryFile.open(QIODevice::ReadOnly))
        Put(out, QStringLiteral("memory_file"), QStringLiteral("memory"), QByteArray(1, char(8)) + memoryFile.readAll());

    // A sample file of four channels over ten sample times, replayed with
    // four channels in a loop (first byte 0x13), and three bytes for the byte
    // file reader (first byte 0x80).
    QByteArray sample(1, char(0x13));
    for (int i = 0; i < 10; ++i)
        for (int k = 1; k <= 4; ++k) {
            char bytes[4];
            qToLittleEndian(float(10 * i + k), bytes);
            sample.append(bytes, 4);
        }
    Put(out, QStringLiteral("source_files"), QStringLiteral("sample-4ch"), sample);
    Put(out, QStringLiteral("source_files"), QStringLiteral("bytes"), QByteArray("\x80\x81\x00\x7f", 4));
    // The supported-devices table as the build writes it, and byte-sequence
    // texts in all three notations (the first byte chooses the reader).
    Put(out, QStringLiteral("hardware_data"), QStringLiteral("devices-table"),
        QByteArray(1, '\0') + SupportedDevices::MakeTable(SupportedDevices::Rows()).Write());
    Put(out, QStringLiteral("hardware_data"), QStringLiteral("byte-sequence"),
        QByteArray(1, '\1') + QByteArray("\"AB\" 13 $0a $1FF 300 \"open"));
    // The link devices' records (first byte: the device reader of
    // link_records, choosing TCP, LCD, MIDI OUT, IN, THRU, OPC read, write).
    {
        std::vector<std::unique_ptr<TIOInterface>> devices;
        devices.push_back(std::make_unique<TTCP>());
        devices.push_back(std::make_unique<TLCD>());
        devices.push_back(std::make_unique<TMIDIInterface>());
        devices.push_back(std::make_unique<TMIDIReceiveInterface>());
        devices.push_back(std::make_unique<TMIDIThruInterface>());
        devices.push_back(std::make_unique<TOPC_DA2_ReadClient>());
        devices.push_back(std::make_unique<TOPC_DA2_WriteClient>());
        static_cast<TOPC_DA2_Client &>(*devices[5]).SetItems({QStringLiteral("a.b"), QStringLiteral("c")});
        for (size_t k = 0; k < devices.size(); ++k) {
            QByteArray record(1, char(4 * ((int(k) + 6) % 7) + 3));
            ValueWriter writer(record);
            devices[k]->writeToStream(writer);
            Put(out, QStringLiteral("link_records"), devices[k]->ClassName(), record);
        }
    }
    // The port-I/O devices' records (first byte: 3 modulo 4, the device's
    // place in their list times 4).
    {
        const QStringList &names = PortIoDeviceClasses();
        for (int k = 0; k < names.size() && k < 64; ++k) {
            std::unique_ptr<TIOInterface> device = DeviceRegistry::Instance().Create(names[k]);
            device->BaseAddress = 0x300;
            device->UpdatePorts();
            QByteArray record(1, char(4 * k + 3));
            ValueWriter writer(record);
            device->writeToStream(writer);
            Put(out, QStringLiteral("hardware_data"), names[k], record);
        }
    }
    // The meters' and instruments' device records (first byte odd: the
    // device record reader of meter_records, the device by its upper bits).
    {
        const std::vector<std::pair<int, std::unique_ptr<TIOInterface>>> devices = [] {
            std::vector<std::pair<int, std::unique_ptr<TIOInterface>>> list;
            list.emplace_back(0, std::make_unique<TDMMInterface>());
            list.emplace_back(1, std::make_unique<THygrotecInterface>());
            list.emplace_back(3, std::make_unique<THID_DMM>());
            list.emplace_back(5, std::make_unique<TMotech_LPS305>());
            list.emplace_back(9, std::make_unique<TLCR4080>());
            list.emplace_back(11, std::make_unique<THT_Temp16>());
            return list;
        }();
        for (const auto &[selector, device] : devices) {
            QByteArray record(1, char(2 * selector + 1));
            ValueWriter writer(record);
            device->writeToStream(writer);
            Put(out, QStringLiteral("meter_records"), device->ClassName(), record);
        }
    }
    // One record of every device on a maker's library or control (first
    // byte: its place in the list of maker_devices).
    {
        const QStringList &names = MakerLibraryDeviceClasses();
        for (int k = 0; k < names.size(); ++k) {
            std::unique_ptr<TIOInterface> device = DeviceRegistry::Instance().Create(names[k]);
            QByteArray record(1, char(k));
            ValueWriter writer(record);
            device->writeToStream(writer);
            Put(out, QStringLiteral("maker_devices"), names[k], record);
        }
    }
    // The COM components' and boxes' records (first byte: the class) and
    // replies of their boxes (from 128: the decoder).
    {
        const QStringList classes = ComBoxClassNames();
        for (int k = 0; k < classes.size(); ++k) {
            QByteArray record(1, char(k));
            ValueWriter writer(record);
            DeviceRegistry::Instance().Create(classes[k])->writeToStream(writer);
            Put(out, QStringLiteral("com_boxes"), classes[k], record);
        }
        const std::pair<const char *, QByteArray> replies[] = {
            {"csi-reply", QByteArray("\x80\x01\x10\x20\x51\x04", 6)},
            {"io88-reply", QByteArray("\x81\x02I\x05\x12\x03", 6)},
            {"m232-reply", QByteArray("\x82" "3FF\x06")},
            {"weather-telegrams", QByteArray("\x83\x02\x03\x41\x10\x00\x00\x00\x03\x02\x7F\x01\x02\x03\x04\x05\x03", 17)},
            {"htronic-reply", QByteArray(1, char(0x84)) + QByteArray(17, '\x03')},
            {"ft-reply", QByteArray("\x85\x01\x80\x03\xFF", 5)},
        };
        for (const auto &[name, bytes] : replies)
            Put(out, QStringLiteral("com_boxes"), QString::fromLatin1(name), bytes);
    }
    // One record of every USB box (first byte: its place in the list of
    // usb_boxes), then a reply of each ELV box.
    {
        const QStringList &names = UsbBoxDeviceClasses();
        for (int k = 0; k < names.size(); ++k) {
            std::unique_ptr<TIOInterface> device = DeviceRegistry::Instance().Create(names[k]);
            QByteArray record(1, char(k));
            ValueWriter writer(record);
            device->writeToStream(writer);
            Put(out, QStringLiteral("usb_boxes"), names[k], record);
        }
        const int n = int(names.size());
        Put(out, QStringLiteral("usb_boxes"), QStringLiteral("uad8_reply"),
            QByteArray(1, char(n)) + QByteArray("\x02" "1234" "\x03"));
        Put(out, QStringLiteral("usb_boxes"), QStringLiteral("uio88_reply"),
            QByteArray(1, char(n + 1)) + QByteArray("\x02" "I" "\x05\x13" "\x03"));
    }
    return g_failed ? 1 : 0;
}
