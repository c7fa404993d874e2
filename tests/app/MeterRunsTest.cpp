// A multimeter as a new user sets it up: "M 3610 D" on COM 5, which the
// program's "Settings/SERIAL.INI" maps to a pseudo-terminal whose far end
// answers Metex records; its channel K1 wired to a numeric display. Every
// run shows the readings the meter gives during that run: three runs in a
// row in the editor, three more after the project was saved and opened
// again, three in the program built from it, and the built executable
// started three times.
#include "MainWindowSupport.h"
#include "core/builder/StandAloneBuilder.h"
#include "core/project/ProjectFiles.h"
#include "core/simulation/SimulationControl.h"
#include "frontpanel/faces/IndicatorFaces.h"
#include "frontpanel/widgets/FP_Element.h"
#include "hardware/BTHardware.h"
#include "hardware/HardwareLibrary.h"
#include "hardware/SerialInterface.h"
#include "hardware/serial_usb/MeterTestSupport.h"
#include "hardware/serial_usb/multimeter/DMMInterface.h"
#include "platform/SerialPortMap.h"
#include "support/ProcessSignals.h"
#include "support/ScriptedPropertyDialog.h"
#include <QProcess>
#include <QTest>
#include <csignal>

namespace {

constexpr int kCom = 5;

class MeterRunsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        char name[256] = {};
        struct termios raw {};
        cfmakeraw(&raw);
        ASSERT_EQ(openpty(&m_master, &m_slave, name, &raw, nullptr), 0);
        m_ptyPath = QString::fromLocal8Bit(name);
        meter = std::make_unique<metertest::FakeMeter>(m_master, [this](const QByteArray &got) {
            return got.contains('D') ? QStringLiteral("DC  %1.000V   \r").arg(volts.load()).toLatin1() : QByteArray();
        });
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        meter.reset();
        ::close(m_master);
        ::close(m_slave);
        ComPorts::Clear();
    }

    // The display and the meter's host of the project shown.
    static TIOBauteil *Find(TForm1 &f, const QString &className)
    {
        for (const auto &o : f.RootSheet->Objects())
            if (auto *c = dynamic_cast<TIOBauteil *>(o.get()); c && c->ClassName() == className)
                return c;
        return nullptr;
    }
    static double Shown(TForm1 &f)
    {
        TIOBauteil *display = Find(f, QStringLiteral("TBTNumDisplay"));
        auto *face = display ? dynamic_cast<NumDisplayFace *>(display->FrontElement) : nullptr;
        return face ? face->GetNDValue() : -1;
    }

    // A run started with F9 shows what the meter answers in it; Esc ends it.
    // Each run's value is one the meter never gave before, set before the
    // run starts (a run that started at once, as the built program's, had
    // it set before the program was made), so the display showing it is a
    // reading of this run; and the meter is asked again after the check
    // began, however far the run got before it.
    void ExpectRunShows(TForm1 &f, int value, bool started = false)
    {
        SCOPED_TRACE(value);
        if (!started)
            volts = value;
        ASSERT_EQ(volts.load(), value);
        const int asked = meter->Requests.load();
        if (!started)
            f.Simulation().PanelStartRequest();
        ASSERT_TRUE(f.Simulation().SimulationRunning());
        EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(f) == double(value) && meter->Requests.load() > asked; }, 10000))
            << "shows " << Shown(f) << ", requests " << meter->Requests.load() << " (" << asked << " before)";
        f.Simulation().PanelStopRequest();
        EXPECT_FALSE(f.Simulation().SimulationRunning());
    }

    std::unique_ptr<metertest::FakeMeter> meter;
    std::atomic<int> volts{0};
    QString m_ptyPath;
    QTemporaryDir elsewhere;

private:
    int m_master = -1;
    int m_slave = -1;
};

TEST_F(MeterRunsTest, EveryRunShowsItsReadingsInTheEditorAfterReopeningAndInTheBuiltProgram)
{
    TForm1 &f = Open();
    f.Simulation().FastSpeed = false;
    ASSERT_TRUE(f.Simulation().WriteSpeedSetting());
    ASSERT_TRUE(SerialPortMap::SetDevicePath(kCom, m_ptyPath));

    // The meter from the library, COM 5 chosen in its dialog; K1 to a
    // numeric display.
    TIOBauteil *display = f.PlaceComponent(QStringLiteral("TBTNumDisplay"), QPoint(4000, 1000));
    ASSERT_NE(display, nullptr);
    std::unique_ptr<TBTHardware> made = HardwareLibrary::CreateHost(QStringLiteral("TDMMInterface"));
    ASSERT_NE(made, nullptr);
    made->MoveBy(1000 - made->X, 1000 - made->Y);
    {
        ScopedScriptedPropertyDialog user;
        user.OnShow = [](ScriptedPropertyDialog &d) {
            d.Value(d.FindRow(QStringLiteral("COM"))).Number = kCom;
            d.Choose(PropertyDialog::mrOK);
        };
        ASSERT_EQ(made->EditProperties(), PropertyDialog::mrOK);
    }
    auto *host = static_cast<TBTHardware *>(f.RootSheet->AddComponent(std::move(made)));
    ASSERT_EQ(host->Driver()->Name, QStringLiteral("M 3610 D"));
    int k1 = -1;
    for (int k = 0; k < host->OutputCount; ++k)
        if (host->Output(k).Name == QLatin1String("K1"))
            k1 = k;
    ASSERT_GE(k1, 0);
    const QPoint from(host->Output(k1).X, host->Output(k1).Y), to(display->Input(0).X, display->Input(0).Y);
    const int lane = (from.x() + to.x()) / 2;
    f.RootSheet->AddSegment(from, QPoint(lane, from.y()));
    f.RootSheet->AddSegment(QPoint(lane, from.y()), QPoint(lane, to.y()));
    f.RootSheet->AddSegment(QPoint(lane, to.y()), to);
    f.RootSheet->CleanAll();

    for (int run = 1; run <= 3; ++run)
        ExpectRunShows(f, run);

    const QString project = ProgramFolder() + QStringLiteral("Meter.prj");
    ASSERT_TRUE(f.Files().SaveProject(project));
    f.NewProject();
    ASSERT_EQ(Find(f, QStringLiteral("TBTHardware")), nullptr);
    ASSERT_TRUE(f.Files().OpenProject(project));
    for (int run = 4; run <= 6; ++run)
        ExpectRunShows(f, run);

    TStandAloneBuilder::Sources sources;
    sources.executablePath = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/zentrova40");
    sources.programFolder = ProgramFolder();
    sources.editorName = QStringLiteral("zentrova40");
    sources.hardware = f.HardwareServices;
    const QString folder = elsewhere.path() + QStringLiteral("/compilation_meter/");
    {
        TStandAloneBuilder builder(f.Files(), sources);
        ASSERT_TRUE(builder.Build(folder, QStringLiteral("meter"))) << builder.StatusLines().join('\n').toStdString();
    }
    form.reset();
    ComPorts::Clear();

    // The built program in its folder under its own name: it starts at
    // once, and is stopped and started again from its panel.
    {
        TForm1::StartUp startUp;
        startUp.programFolder = folder;
        startUp.executablePath = folder + QStringLiteral("meter");
        startUp.splashMilliseconds = 0;
        volts = 7;
        form = std::make_unique<TForm1>(startUp);
        ASSERT_TRUE(MainState::StandAloneMode);
        ASSERT_TRUE(form->FormShow());
        ExpectRunShows(*form, 7, true);
        ExpectRunShows(*form, 8);
        ExpectRunShows(*form, 9);
        form.reset();
        MainState::StandAloneMode = false;
        ComPorts::Clear();
    }

    // The executable itself, started three times: each time its meter asks
    // again after every reading it takes, six times within two and a half
    // seconds (without readings it would ask once in two seconds).
    if (!QFileInfo::exists(sources.executablePath))
        GTEST_SKIP() << "the program is not built";
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        volts = 10 + start;
        const int asked = meter->Requests.load();
        QProcess process;
        ASSERT_TRUE(testsupport::StartOffscreen(process, folder + QStringLiteral("meter"), folder));
        ASSERT_TRUE(testsupport::WaitForSignalHandler(process.processId(), SIGTERM));
        ASSERT_TRUE(QTest::qWaitFor([&] { return meter->Requests.load() > asked; }, 10000));
        const int first = meter->Requests.load();
        EXPECT_TRUE(QTest::qWaitFor([&] { return meter->Requests.load() >= first + 6; }, 2500))
            << meter->Requests.load() - first << " requests after the first";
        ::kill(pid_t(process.processId()), SIGTERM);
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitCode(), 0);
    }
}

} // namespace
