// Every registered device class that reaches a line, a library or a port,
// put into a project as a user does (its inputs on a signal that toggles at
// every step): it runs twice in the editor, once more after the project was
// saved and opened again, and twice in the stand-alone program built from
// it. Each run must open and talk as the first one did; a device that stays
// silent from its second run on, or after a save, or in the built program,
// fails here.
#include "RunAgainWorld.h"
#include "components/logic/LogicClasses.h"
#include "core/builder/StandAloneBuilder.h"
#include "core/model/ClassRegistry.h"
#include "core/program/MainState.h"
#include "core/program/Publics.h"
#include "core/project/HardwareIni.h"
#include "core/project/ProjectFiles.h"
#include "core/sheet/Platine.h"
#include "core/simulation/SimulationControl.h"
#include "hardware/AllDevices.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/HardwareServices.h"
#include "hardware/SerialInterface.h"
#include "hardware/cards/portio/PortIODevice.h"
#include "hardware/makers/MakerDriver.h"
#include "hardware/midi/IO_MIDI.h"
#include "hardware/opc/OPC_DA2_Client.h"
#include "hardware/serial_usb/com_boxes/PrivateLineDevice.h"
#include "hardware/serial_usb/hid/HIDInterface.h"
#include "hardware/serial_usb/hygrosens_usb/HygroSensUsbCard.h"
#include "hardware/tcp/ClientServer.h"
#include "hardware/tcp/TCP.h"
#include "support/QStringPrinter.h"
#include "support/SilentProjectHost.h"
#include "support/TestSupport.h"
#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

using runagain::World;

// Devices that reach nothing here, with the reason.
const std::map<QString, QString> &CannotTalkHere()
{
    static const std::map<QString, QString> reasons = {
        {QStringLiteral("TSerai812_USB"), QStringLiteral("the converter's firmware is not shipped: the box is never opened")},
    };
    return reasons;
}

// Chooses what a user chooses in the dialog so that the device reaches the
// world's fakes.
void Configure(World &world, TIOInterface &device)
{
    const QString name = device.ClassName();
    if (auto *serial = dynamic_cast<TSerialInterface *>(&device))
        serial->SetComPort(World::kCom);
    else if (auto *line = dynamic_cast<TPrivateLineDevice *>(&device))
        line->SetComNumber(World::kCom);
    else if (auto *ports = dynamic_cast<TPortIODevice *>(&device)) {
        ports->BaseAddressText = QStringLiteral("0300");
        ports->TakeAddress();
    } else if (auto *hid = dynamic_cast<THIDInterface *>(&device)) {
        hid->EnumerateDevices();
        hid->ChooseDevice(1);
    } else if (auto *tcp = dynamic_cast<TTCP *>(&device)) {
        tcp->ModeValue = TTCP::Client;
        tcp->Host = QStringLiteral("127.0.0.1");
        tcp->Port = world.TcpPort();
    } else if (auto *opc = dynamic_cast<TOPC_DA2_Client *>(&device)) {
        opc->Server = QStringLiteral("Memory.Server.1");
        opc->SetItems({QStringLiteral("a.level"), QStringLiteral("b.level")});
    } else if (auto *midi = dynamic_cast<TMIDIInterface *>(&device)) {
        midi->BaseAddress = 1;
        midi->SecondDevice = 1;
    } else if (name == QLatin1String("TLCD") || name == QLatin1String("TWatchdogRel")) {
        device.BaseAddress = 0x378;
    } else if (dynamic_cast<THygroSensUsbCard *>(&device)) {
        device.BaseAddress = 0; // card number 0
    } else if (device.BaseAddress == 0) {
        // The first device of its kind (a box, a card number, a printer port).
        device.BaseAddress = 1;
    }
    device.UpdatePorts();
}

// A program without windows around one project, run as the simulation
// control runs it: the editor saves its backup at each start, a built
// program reads its hardware settings file.
class HeadlessProgram {
public:
    HeadlessProgram(const QString &programFolder, bool standAlone)
        : m_folder(programFolder), m_standAlone(standAlone), m_files(m_root, m_host, nullptr, standAlone)
    {
        m_files.ProgramFolder = programFolder;
        m_files.ProjectsFolder = programFolder;
        m_files.MacroFolder = programFolder;
        m_root.SimServices.hardware = &HardwareServices::Instance();
    }

    ~HeadlessProgram() { EXPECT_EQ(m_host.errors, QStringList()); }

    TPlatine &Root() { return m_root; }
    TProjectFiles &Files() { return m_files; }

    QStringList Run(World &world)
    {
        MainState::StandAloneMode = m_standAlone;
        m_files.RunStarting();
        if (m_standAlone)
            HardwareIni::ReadFile(TSimulationControl::HardwareFileName(m_folder), m_root, &HardwareServices::Instance());
        else
            m_files.SaveProject(TSimulationControl::BackupFileName(m_folder));
        // What the backup save and the settings did belongs to no run.
        world.BeforeRun();
        m_root.PrepareSimulation();
        MainState::SimulationRunning = true;
        TcpNetwork::Instance().Activate();
        for (int step = 0; step < 40; ++step) {
            m_root.SimStep();
            world.AdvanceMs(5);
            QCoreApplication::processEvents();
        }
        MainState::SimulationRunning = false;
        m_root.StopAll();
        TcpNetwork::Instance().Deactivate();
        QCoreApplication::processEvents();
        MainState::StandAloneMode = false;
        return world.Take();
    }

private:
    QString m_folder;
    bool m_standAlone;
    SilentProjectHost m_host;
    TPlatine m_root;
    TProjectFiles m_files;
};

// An inverter fed by its own output (a signal that changes at every step)
// on every input of the host, as wires on the sheet.
void FeedToggling(TPlatine &sheet, TBTHardware &host)
{
    if (host.InputCount == 0)
        return;
    auto inverter = ClassRegistry::Instance().Create(QStringLiteral("TBTInverter"));
    ASSERT_NE(inverter, nullptr);
    inverter->MoveBy(1000 - inverter->X, host.Y - inverter->Y);
    TIOBauteil *gate = sheet.AddComponent(std::unique_ptr<TIOBauteil>(static_cast<TIOBauteil *>(inverter.release())));
    const QPoint out(gate->Output(0).X, gate->Output(0).Y);
    const QPoint in(gate->Input(0).X, gate->Input(0).Y);
    const int lane = out.x() + 200;
    std::vector<int> ys{out.y()};
    for (int i = 0; i < host.InputCount; ++i)
        ys.push_back(host.Input(i).Y);
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    const int top = ys.front() - 200;
    int from = top;
    for (int y : ys) {
        sheet.AddSegment(QPoint(lane, from), QPoint(lane, y));
        from = y;
    }
    sheet.AddSegment(out, QPoint(lane, out.y()));
    for (int i = 0; i < host.InputCount; ++i)
        sheet.AddSegment(QPoint(lane, host.Input(i).Y), QPoint(host.Input(i).X, host.Input(i).Y));
    sheet.AddSegment(QPoint(lane, top), QPoint(in.x() - 200, top));
    sheet.AddSegment(QPoint(in.x() - 200, top), QPoint(in.x() - 200, in.y()));
    sheet.AddSegment(QPoint(in.x() - 200, in.y()), in);
    sheet.CleanAll();
    sheet.DeselectAll();
}

// What opens or closes a line, a library, a port or a device.
bool IsOpening(const QString &event)
{
    static const QRegularExpression opening(QStringLiteral("open|close|claimed|released|created|apply|connect|group|item"),
                                            QRegularExpression::CaseInsensitiveOption);
    return event.contains(opening);
}

// An event without its values: what it reached.
QString Target(const QString &event)
{
    QString t = event;
    if (const qsizetype cut = t.indexOf(QRegularExpression(QStringLiteral("[(\\[]"))); cut > 0)
        t.truncate(cut);
    static const std::map<QString, int> kept = {
        {QStringLiteral("serial"), 2},  {QStringLiteral("in"), 2},      {QStringLiteral("out"), 2},
        {QStringLiteral("inw"), 2},     {QStringLiteral("outw"), 2},    {QStringLiteral("parport"), 4},
        {QStringLiteral("device"), 4},  {QStringLiteral("midi"), 2},    {QStringLiteral("hid"), 2},
        {QStringLiteral("ftdi"), 3},    {QStringLiteral("printer"), 2}, {QStringLiteral("tcp"), 2},
        {QStringLiteral("opc"), 3},     {QStringLiteral("control"), 3},
    };
    QStringList words = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (const auto it = kept.find(words.value(0)); it != kept.end() && words.size() > it->second)
        words = words.mid(0, it->second);
    return words.join(QLatin1Char(' '));
}

QStringList Openings(const QStringList &events)
{
    QStringList list;
    for (const QString &e : events)
        if (IsOpening(e))
            list << e;
    return list;
}

// How often each target was reached.
std::map<QString, int> Targets(const QStringList &events)
{
    std::map<QString, int> counts;
    for (const QString &e : events)
        ++counts[Target(e)];
    return counts;
}

QStringList Names(const std::map<QString, int> &targets)
{
    QStringList names;
    for (const auto &[target, count] : targets)
        names << target;
    return names;
}

// A later run held against the first: it opens and closes the same, in the
// same order, and reaches the same registers, library entries, lines and
// devices about as often. Values and order of the traffic may differ: a
// device may carry state from one run to the next by design (a converter's
// channel counter, the last byte written, a direction remembered), and
// reaches the circuit's values of the moment.
void ExpectLikeTheFirst(const QStringList &first, const QStringList &later, const char *which)
{
    SCOPED_TRACE(which);
    EXPECT_EQ(Openings(later), Openings(first));
    const std::map<QString, int> before = Targets(first);
    const std::map<QString, int> now = Targets(later);
    ASSERT_EQ(Names(now), Names(before));
    for (const auto &[target, count] : before) {
        const int again = now.at(target);
        EXPECT_TRUE(again * 2 + 2 >= count && again <= count * 2 + 2)
            << target.toStdString() << ": " << count << " times in the first run, " << again << " now";
    }
}

const QStringList &AllDeviceClasses()
{
    static const QStringList names = [] {
        RegisterAllDevices();
        return DeviceRegistry::Instance().ClassNames();
    }();
    return names;
}

class DeviceRunsAgain : public ::testing::TestWithParam<QString> {
protected:
    void SetUp() override
    {
        ComPorts::Clear();
        testsupport::RegisterCoreClassesOnce();
        RegisterLogicClasses();
        RegisterHardwareClasses(ClassRegistry::Instance());
        RegisterAllDevices();
    }
    void TearDown() override
    {
        ComPorts::Clear();
        Publics::SetProgramFolder(m_programFolder);
        ClassRegistry::Instance().SetLegacyHook(nullptr);
    }

    World world;
    QString m_programFolder = Publics::ProgramFolder();
};

TEST_P(DeviceRunsAgain, EveryRunOpensAndTalksAsTheFirstDid)
{
    const QString name = GetParam();
    const QString project = world.ProgramFolder() + QStringLiteral("Plant.prj");
    QStringList first, second, reopened;
    {
        HeadlessProgram editor(world.ProgramFolder(), false);
        auto device = DeviceRegistry::Instance().Create(name);
        ASSERT_NE(device, nullptr);
        if (auto *user = dynamic_cast<TMakerLibraryUser *>(device.get()))
            for (MakerLibrary *library : user->UsedLibraries())
                library->Load(); // loaded once for the program, not per run
        Configure(world, *device);
        auto host = std::make_unique<TBTHardware>(std::move(device));
        host->MoveBy(3000 - host->X, 2000 - host->Y);
        TBTHardware &placed = static_cast<TBTHardware &>(*editor.Root().AddComponent(std::move(host)));
        FeedToggling(editor.Root(), placed);
        first = editor.Run(world);
        second = editor.Run(world);
        ASSERT_TRUE(editor.Files().SaveProject(project));
    }
    if (!CannotTalkHere().count(name)) {
        EXPECT_FALSE(Targets(first).empty()) << "the first run reached nothing";
    }
    ExpectLikeTheFirst(first, second, "second run in the editor");

    const QString built = world.ProgramFolder() + QStringLiteral("compilation_plant/");
    {
        HeadlessProgram editor(world.ProgramFolder(), false);
        ASSERT_TRUE(editor.Files().OpenProject(project));
        const bool changedAsRead = editor.Files().IsModified();
        reopened = editor.Run(world);
        ExpectLikeTheFirst(first, reopened, "run after the project was read again");
        // What the run left in the device's pins is no edit of the project.
        if (!changedAsRead) {
            EXPECT_FALSE(editor.Files().IsModified()) << "a run alone changed the project";
        }
        TMakerLibraryCollector libraries;
        TStandAloneBuilder::Sources sources;
        sources.executablePath = project; // any file stands in for the program
        sources.programFolder = world.ProgramFolder();
        sources.editorName = QStringLiteral("zentrova40");
        sources.hardware = &HardwareServices::Instance();
        sources.collectors = {&libraries};
        TStandAloneBuilder builder(editor.Files(), sources);
        ASSERT_TRUE(builder.Build(built, QStringLiteral("plant"))) << builder.StatusLines().join('\n').toStdString();
    }
    // The built program: a process of its own in its own folder.
    ComPorts::Clear();
    Publics::SetProgramFolder(built);
    HeadlessProgram program(built, true);
    program.Files().StandAloneContainer = true;
    ASSERT_TRUE(program.Files().OpenProject(built + QStringLiteral("comp.mod")));
    program.Files().StandAloneContainer = false;
    ExpectLikeTheFirst(first, program.Run(world), "first run of the built program");
    ExpectLikeTheFirst(first, program.Run(world), "second run of the built program");
}

INSTANTIATE_TEST_SUITE_P(Every, DeviceRunsAgain, ::testing::ValuesIn(AllDeviceClasses()),
                         [](const ::testing::TestParamInfo<QString> &info) { return info.param.toStdString(); });

} // namespace
