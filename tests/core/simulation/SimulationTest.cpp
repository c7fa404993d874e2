/*
 * Drives small circuits through the simulation harness and checks how a sheet prepares, steps,
 * starts and stops them. Components are placed with Place, PlaceMacro and PlaceMacroPin and wired
 * with Connect. Most tests then call PrepareSimulation before any SimStep, because net numbers,
 * drivers and start hooks are only checked after it. Probes record what they read through
 * OnCalculate callbacks. Fake service structs take the place of hardware, progress and DDE so that
 * their calls can be logged in order. Macros add inner sheets, and several tests check that nets,
 * steps, starts, states and services reach those sheets as well as the root.
 */
#include "support/SimHarness.h"
#include "core/files/IniFile.h"
#include "core/program/MainState.h"
#include <QTemporaryDir>
#include <map>
#include <stdexcept>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace simharness;

namespace {

// A counter whose output is the number of its steps, and a probe that
// records the value it reads at each step.
struct Pair {
    // The output being read; placing it before or after the reader in sheet order chooses which
    // one is evaluated first.
    TSimGate *source;
    // Reads input 0 at every step once Record has hooked it.
    TProbe *reader;
    // Values in step order; the test clears it before a second run.
    std::vector<Extended> seen;
};

// Installs a callback that appends the reader's input 0 at each calculation; the lambda holds a
// reference to p, so p must outlive every step of the sheet.
void Record(Pair &p)
{
    p.reader->OnCalculate = [&p](TProbe &self) { p.seen.push_back(self.ReadInputValue(0)); };
}

// Calls SimStep n times on the sheet; with n at zero nothing runs.
std::vector<Extended> Steps(TPlatine &sheet, int n)
{
    for (int i = 0; i < n; ++i)
        sheet.SimStep();
    return {};
}

TEST(SimulationOrder, SheetOrderDecidesSameOrPreviousStep)
{
    TPlatine sheet;
    Pair p;
    // The counter is placed first, so it is evaluated before the reader and the reader sees the
    // count of the same step: steps 1, 2, 3 read 1, 2, 3.
    p.source = Place<TSimGate>(sheet, 300, 300, TSimGate::Counter);
    p.reader = Place<TProbe>(sheet, 700, 300, 1, 0);
    Connect(sheet, p.source->Output(0), p.reader->Input(0));
    Record(p);

    sheet.PrepareSimulation();
    Steps(sheet, 3);
    EXPECT_EQ(p.seen, (std::vector<Extended>{1, 2, 3})) << "A before B: the same step's value";

    // Selecting the counter and bringing it to the front moves it after the reader in sheet order,
    // so the reader now gets what the counter wrote one step earlier.
    sheet.SetObjectSelected(p.source, true);
    sheet.BringToFront();
    p.seen.clear();
    sheet.PrepareSimulation();
    // The output still holds 3 from the first run; writing 0 makes the first read 0, and the
    // expected 0, 1, 2 also needs the count to restart after the second PrepareSimulation.
    p.source->WriteOutputValue(0, 0);
    Steps(sheet, 3);
    EXPECT_EQ(p.seen, (std::vector<Extended>{0, 1, 2})) << "A brought to the front: the previous step's value";
}

TEST(SimulationNets, NetWithoutOutputReadsUnconnectedAndShowsHigh)
{
    TPlatine sheet;
    auto *a = Place<TProbe>(sheet, 300, 300, 1, 0);
    auto *b = Place<TProbe>(sheet, 300, 700, 1, 0);
    // Two inputs are wired together, so the net has no output pin that could drive it.
    Connect(sheet, a->Input(0), b->Input(0));
    sheet.Visible = true;
    sheet.PrepareSimulation();
    sheet.SimStep();

    EXPECT_EQ(a->Input(0).Driver, nullptr);
    EXPECT_EQ(b->Input(0).Driver, nullptr);
    EXPECT_TRUE(a->ReadInputBit(0)) << "an open input reads HIGH";
    // The numeric value of the same open input is 0, so the bit and the value of an undriven input
    // differ.
    EXPECT_EQ(a->ReadInputValue(0), 0);
    // Both input stubs carry the same net number: the wire joins them into one net even though
    // nothing drives it.
    EXPECT_EQ(a->Input(0).Stub->Net, b->Input(0).Stub->Net);

    sheet.RefreshWireStates();
    // Every segment, stubs included, has no net driver and is shown HIGH; only the single
    // connecting wire is not a stub, so wires ends at 1.
    int wires = 0;
    for (TSegment *s : sheet.WireList) {
        EXPECT_EQ(s->NetDriver, nullptr);
        EXPECT_TRUE(s->ShownHigh);
        wires += !s->IsStub();
    }
    EXPECT_EQ(wires, 1);
}

TEST(SimulationNets, TwoOutputsShareTheNetAndTheFirstInFlattenedOrderDrives)
{
    // Sheet order: a macro holding source X, then source Y on the root, then
    // the reader. Flattened order puts X (inside the macro) first.
    TPlatine root;
    TMakro *macro = PlaceMacro(root, 300, 300);
    TBTPin *pin = PlaceMacroPin(*macro, 900, 300); // pin 1: the macro's input
    PlaceMacroPin(*macro, 900, 700);               // pin 2: its output
    auto *x = Place<TSimGate>(*macro->InnerSheet(), 300, 700, TSimGate::Counter);
    // Inside the macro X feeds macro pin 2, which lets X reach the root net through the macro's
    // Output(0).
    Connect(*macro->InnerSheet(), x->Output(0), macro->InnerSheet()->FindMacroPin(2)->Input(0));
    (void)pin;
    auto *y = Place<TSimGate>(root, 300, 1500, TSimGate::Counter);
    auto *reader = Place<TProbe>(root, 1200, 900, 1, 0);
    Connect(root, macro->Output(0), reader->Input(0));
    // Y goes to the same reader input, so X and Y end up on one net that has two outputs.
    Connect(root, y->Output(0), reader->Input(0));

    root.PrepareSimulation();
    // Both outputs list the net's outputs in flattened order, X before Y, and the reader is bound
    // to the first of them.
    const std::vector<TBauteilPin *> both{&x->Output(0), &y->Output(0)};
    EXPECT_EQ(x->Output(0).NetOutputs, both);
    EXPECT_EQ(y->Output(0).NetOutputs, both);
    EXPECT_EQ(reader->Input(0).Driver, &x->Output(0));
    // The macro records X as the driver behind its output pin.
    EXPECT_EQ(macro->MacroOutputDrivers, std::vector<TBauteilPin *>{&x->Output(0)});
    EXPECT_TRUE(macro->Output(0).NetOutputs.empty()) << "a macro's own pins carry no value";
}

TEST(SimulationNets, NetsRunThroughMacroPins)
{
    TPlatine root;
    auto *source = Place<TSimGate>(root, 300, 300, TSimGate::Counter);
    // Pins placed on the inner sheet become the macro's inputs and outputs, and their names IN and
    // OUT appear on the macro's pins as checked below.
    TMakro *macro = PlaceMacro(root, 900, 300, QStringLiteral("Inner"));
    TPlatine &inner = *macro->InnerSheet();
    TBTPin *in1 = PlaceMacroPin(*macro, 300, 300, QStringLiteral("IN"));
    TBTPin *out1 = PlaceMacroPin(*macro, 1500, 300, QStringLiteral("OUT"));
    auto *innerReader = Place<TProbe>(inner, 900, 900, 1, 0);
    auto *innerSource = Place<TSimGate>(inner, 900, 300, TSimGate::Not);
    auto *outerReader = Place<TProbe>(root, 1600, 300, 1, 0);
    Connect(root, source->Output(0), macro->Input(0));
    Connect(root, macro->Output(0), outerReader->Input(0));
    Connect(inner, in1->Input(0), innerReader->Input(0));
    Connect(inner, innerSource->Output(0), out1->Input(0));

    EXPECT_EQ(macro->InputCount, 1);
    EXPECT_EQ(macro->OutputCount, 1);
    EXPECT_EQ(macro->Input(0).Name, QStringLiteral("IN"));
    EXPECT_EQ(macro->Output(0).Name, QStringLiteral("OUT"));

    root.PrepareSimulation();
    // The source's net number, positive after preparation, must also be found on the macro's
    // input, the inner pin, the inner reader and the inner wire ending at the pin, so one net
    // spans both sheets.
    const int net = source->Output(0).Stub->Net;
    EXPECT_GT(net, 0);
    EXPECT_EQ(macro->Input(0).Stub->Net, net);
    EXPECT_EQ(in1->Input(0).Stub->Net, net);
    EXPECT_EQ(innerReader->Input(0).Stub->Net, net);
    for (TSegment *s : inner.WireList)
        if (!s->IsStub() && s->EndsAt(End(in1->Input(0)))) {
            EXPECT_EQ(s->Net, net) << "the wire inside at pin component 1";
        }
    // Drivers skip the macro pins: each reader is bound straight to the real output on the other
    // side of the sheet boundary.
    EXPECT_EQ(innerReader->Input(0).Driver, &source->Output(0)) << "bound to the output outside";
    EXPECT_EQ(outerReader->Input(0).Driver, &innerSource->Output(0)) << "bound to the output inside";
    EXPECT_EQ(in1->Input(0).Driver, nullptr) << "macro pins are not bound";
    // MacroInputDrivers lists the outside output that feeds the macro's single input.
    EXPECT_EQ(macro->MacroInputDrivers, std::vector<TBauteilPin *>{&source->Output(0)});

    std::vector<Extended> seen;
    innerReader->OnCalculate = [&](TProbe &self) { seen.push_back(self.ReadInputValue(0)); };
    // Two root steps give 1 and 2: the inner reader sees the counter's value of the same step,
    // because the root is evaluated first.
    root.SimStep();
    root.SimStep();
    EXPECT_EQ(seen, (std::vector<Extended>{1, 2})) << "inner sheets step after the root";
}

TEST(SimulationStep, ExcludedComponentKeepsItsOutputs)
{
    TPlatine sheet;
    auto *counter = Place<TSimGate>(sheet, 300, 300, TSimGate::Counter);
    sheet.PrepareSimulation();
    Steps(sheet, 4);
    // After four steps the counter holds 4; while it is excluded, the next five steps neither
    // evaluate it nor change its output.
    counter->Excluded = true;
    Steps(sheet, 5);
    EXPECT_EQ(counter->Output(0).Value, 4);
    EXPECT_EQ(counter->Evaluations, 4);
    // Including it again resumes from the kept value, so one more step gives 5 and the skipped
    // steps are not counted.
    counter->Excluded = false;
    sheet.SimStep();
    EXPECT_EQ(counter->Output(0).Value, 5);
}

TEST(SimulationStep, StartAndStopReachEveryLevel)
{
    TPlatine root;
    auto *outer = Place<TProbe>(root, 300, 300);
    TMakro *macro = PlaceMacro(root, 900, 300);
    auto *inner = Place<TProbe>(*macro->InnerSheet(), 300, 300);
    // PrepareSimulation alone starts the components on the root and inside the macro, once each,
    // and StopAll stops both once.
    root.PrepareSimulation();
    EXPECT_EQ(outer->Starts, 1);
    EXPECT_EQ(inner->Starts, 1);
    root.StopAll();
    EXPECT_EQ(outer->Stops, 1);
    EXPECT_EQ(inner->Stops, 1);
}

// Live pictures: every r div 57 steps when the rate is above 60.
struct RedrawCase {
    // MeasuredRate given to the sheet; the redraw interval is this rate divided by 57 in integer
    // division.
    int rate;
    // How many steps to run.
    int steps;
    // Whether the sheet is visible; the invisible case expects no live redraws.
    bool visible;
    // Redraw requests expected for the probe.
    int expected;
};

class LiveRedraw : public ::testing::TestWithParam<RedrawCase> {};

TEST_P(LiveRedraw, PinMarkersRedrawnEveryRateDiv57Steps)
{
    const RedrawCase c = GetParam();
    TPlatine sheet;
    auto *probe = Place<TProbe>(sheet, 300, 300, 0, 0);
    sheet.Visible = c.visible;
    sheet.ShowPinMarkers = true;
    sheet.MeasuredRate = c.rate;
    sheet.PrepareSimulation();
    int redraws = 0;
    // Only requests for the probe are counted, so redraws of other objects do not change the
    // count.
    QObject::connect(&sheet, &TPlatine::RedrawObjectRequested, [&](TBauteil *o) { redraws += o == probe; });
    // Step counting starts at zero so that the n-th step of this run is the one checked against
    // the interval.
    sheet.StepCount = 0;
    Steps(sheet, c.steps);
    EXPECT_EQ(redraws, c.expected);
}

// Worked cases: 6000 / 57 = 105, so 1050 steps redraw 10 times and 104 steps never do; 114 / 57 =
// 2 gives 5 redraws in 10 steps; 61 / 57 = 1 redraws every step; a rate of 60 is not above 60, so
// there are none.
INSTANTIATE_TEST_SUITE_P(Rates, LiveRedraw,
                         ::testing::Values(RedrawCase{6000, 1050, true, 10}, // every 105th step
                                           RedrawCase{6000, 104, true, 0},
                                           RedrawCase{114, 10, true, 5},    // every 2nd step
                                           RedrawCase{61, 7, true, 7},      // every step
                                           RedrawCase{60, 100, true, 0},    // the display timer draws
                                           RedrawCase{6000, 1050, false, 0}));

TEST(SimulationLive, WireStatesFollowTheDriverAndMarkTheOwners)
{
    TPlatine sheet;
    auto *gate = Place<TSimGate>(sheet, 300, 300, TSimGate::Buffer);
    auto *reader = Place<TProbe>(sheet, 900, 300, 1, 0);
    Connect(sheet, gate->Output(0), reader->Input(0));
    sheet.Visible = true;
    sheet.ShowWireStates = true;
    sheet.PrepareSimulation();
    // With wire states shown, preparing the simulation turns on live levels for the reader.
    EXPECT_TRUE(reader->ShowLiveLevels);

    // The last segment that is not a stub is the connecting wire, and its net driver is the
    // buffer's output.
    TSegment *wire = nullptr;
    for (TSegment *s : sheet.WireList)
        if (!s->IsStub())
            wire = s;
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->NetDriver, &gate->Output(0));

    std::vector<TBauteil *> redrawn;
    QObject::connect(&sheet, &TPlatine::RedrawObjectRequested, [&](TBauteil *o) { redrawn.push_back(o); });
    sheet.SimStep(); // the open input reads HIGH and the buffer passes it on
    sheet.RefreshDisplay();
    // RefreshDisplay shows the wire HIGH and asks for redraws of the wire and of the reader that
    // owns the pin; the reader's level flag is then cleared while its marker flag stays set.
    EXPECT_TRUE(wire->ShownHigh);
    EXPECT_NE(std::find(redrawn.begin(), redrawn.end(), wire), redrawn.end());
    EXPECT_NE(std::find(redrawn.begin(), redrawn.end(), reader), redrawn.end()) << "levels of the owner";
    EXPECT_FALSE(reader->LevelsDirty);
    EXPECT_TRUE(reader->MarkersDirty);

    redrawn.clear();
    // A second refresh with no change of level must ask for no redraw.
    sheet.RefreshWireStates();
    EXPECT_TRUE(redrawn.empty()) << "nothing changed, nothing drawn";

    // Switching wire states off clears the flag on the sheet and the reader's live levels.
    sheet.SetShowWireStates(false);
    EXPECT_FALSE(reader->ShowLiveLevels);
    EXPECT_FALSE(sheet.ShowWireStates);
}

TEST(SimulationStep, NestedStepDoesNotReenterAComputingComponent)
{
    TPlatine sheet;
    auto *waiter = Place<TProbe>(sheet, 300, 300, 0, 0);
    auto *other = Place<TProbe>(sheet, 300, 900, 0, 0);
    TMakro *macro = PlaceMacro(sheet, 900, 300);
    auto *inner = Place<TProbe>(*macro->InnerSheet(), 300, 300, 0, 0);
    // depth counts nested entries into the waiter's callback, and maxDepth keeps the deepest one.
    int depth = 0;
    int maxDepth = 0;
    // The loop steps only at depth 1, so a missing guard would show as maxDepth 2 instead of
    // endless recursion.
    waiter->OnCalculate = [&](TProbe &) {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        // A driver waiting for its device keeps the circuit stepping.
        for (int i = 0; i < 3 && depth == 1; ++i)
            sheet.SimStep();
        --depth;
    };
    sheet.PrepareSimulation();
    // One outer step plus three nested ones: the other probe and the macro's inner probe run four
    // times and StepCount reaches 4. The waiter, still computing, is skipped in the nested steps.
    sheet.SimStep();
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(waiter->Calculations, 1);
    EXPECT_EQ(other->Calculations, 4);
    EXPECT_EQ(inner->Calculations, 4);
    EXPECT_EQ(sheet.StepCount, 4);

    sheet.SimStep();
    EXPECT_EQ(waiter->Calculations, 2) << "the guard is released after the step";
}

TEST(SimulationStep, HardwareGetsTheRootStepAndPreparesAfterItsSheet)
{
    // Fake hardware: only device counts as hardware, the step callback is stored, and Prepare
    // records how many entries the inner sheet's run list holds at that moment.
    struct Hardware : SimulationHardwareServices {
        TIOBauteil *device = nullptr;
        std::function<void()> step;
        int preparedWithRunList = -1;
        TPlatine *sheet = nullptr;
        bool IsHardware(const TIOBauteil &c) const override { return &c == device; }
        void SetStepCallback(TIOBauteil &, std::function<void()> s) override { step = std::move(s); }
        void Prepare(TIOBauteil &) override { preparedWithRunList = int(sheet->RunList.size()); }
    } hardware;

    TPlatine root;
    TMakro *macro = PlaceMacro(root, 900, 300);
    TPlatine &inner = *macro->InnerSheet();
    hardware.device = Place<TProbe>(inner, 300, 300, 0, 0);
    Place<TProbe>(inner, 300, 900, 0, 0);
    hardware.sheet = &inner;
    root.SimServices.hardware = &hardware;
    root.PrepareSimulation();
    // A count of 2 means the device was prepared only after both components of the inner sheet
    // were in its run list.
    EXPECT_EQ(hardware.preparedWithRunList, 2);
    ASSERT_TRUE(hardware.step);
    root.StepCount = 0;
    // Calling the stored callback steps the root, not the inner sheet that holds the device.
    hardware.step();
    EXPECT_EQ(root.StepCount, 1) << "the callback steps the root sheet";
}

// The hardware's bracket around a start: once, around the start hooks of
// the root and of every macro's sheet, and closed when a hook fails.
TEST(SimulationStart, TheHardwareBracketsTheWholeStartOnce)
{
    // The fake logs the bracket calls, and the components log their names into the same list, so
    // the list shows the order of both.
    struct Hardware : SimulationHardwareServices {
        QStringList log;
        bool IsHardware(const TIOBauteil &) const override { return false; }
        void SetStepCallback(TIOBauteil &, std::function<void()>) override {}
        void Prepare(TIOBauteil &) override {}
        void StartBegins() override { log << QStringLiteral("begin"); }
        void StartEnds() override { log << QStringLiteral("end"); }
    } hardware;
    // A probe whose start hook logs its name and throws when Fails is set; m_log is a reference,
    // so the list must outlive the component.
    class TLoggedStart : public TProbe {
    public:
        TLoggedStart(QStringList &log, const char *name) : m_log(log), m_name(name) {}
        void SimStart() override
        {
            m_log << QString::fromLatin1(m_name);
            if (Fails)
                throw std::runtime_error("the device refuses");
        }
        bool Fails = false;

    private:
        QStringList &m_log;
        const char *m_name;
    };

    TPlatine root;
    root.SimServices.hardware = &hardware;
    Place<TLoggedStart>(root, 300, 300, hardware.log, "root");
    TMakro *macro = PlaceMacro(root, 900, 300);
    auto *inner = Place<TLoggedStart>(*macro->InnerSheet(), 300, 300, hardware.log, "inner");
    root.PrepareSimulation();
    EXPECT_EQ(hardware.log, (QStringList{"begin", "root", "inner", "end"}));
    // Each run is stopped before the log is cleared and a new StartAll begins.
    root.StopAll();
    hardware.log.clear();
    root.StartAll();
    EXPECT_EQ(hardware.log, (QStringList{"begin", "root", "inner", "end"}));
    root.StopAll();

    hardware.log.clear();
    // When the inner hook throws, the exception reaches the caller and end is still logged after
    // inner.
    inner->Fails = true;
    EXPECT_THROW(root.StartAll(), std::runtime_error);
    EXPECT_EQ(hardware.log, (QStringList{"begin", "root", "inner", "end"}));
}

TEST(SimulationPrepare, ProgressAndDdeConversationsAreShared)
{
    // Logs show, each caption and close, and ignores position and responsiveness calls.
    struct Progress : SimulationProgress {
        QStringList log;
        void Show() override { log << QStringLiteral("show"); }
        void SetCaption(const QString &c) override { log << c; }
        void SetPosition(int) override {}
        void KeepResponsive() override {}
        void Close() override { log << QStringLiteral("close"); }
    } progress;
    // Records the service and topic of each link and accepts the link for one service name only,
    // so c's link fails.
    struct Conversation : DdeClientConversation {
        QString service, topic;
        QString Service() const override { return service; }
        QString Topic() const override { return topic; }
        bool SetLink(const QString &s, const QString &t) override
        {
            service = s;
            topic = t;
            return s == QLatin1String("Excel");
        }
    };
    // clients maps each DDE client component to its service and topic, attached keeps the
    // conversation and link result handed to each client, and created counts new conversations.
    struct Dde : SimulationDdeServices {
        std::map<const TIOBauteil *, std::pair<QString, QString>> clients;
        std::map<const TIOBauteil *, std::pair<DdeClientConversation *, bool>> attached;
        ConversationList list;
        int created = 0;
        bool IsDdeClient(const TIOBauteil &c) const override { return clients.count(&c) > 0; }
        QString Service(const TIOBauteil &c) const override { return clients.at(&c).first; }
        QString Topic(const TIOBauteil &c) const override { return clients.at(&c).second; }
        std::unique_ptr<DdeClientConversation> CreateConversation() override
        {
            ++created;
            return std::make_unique<Conversation>();
        }
        void Attach(TIOBauteil &c, DdeClientConversation *conv, bool linked) override { attached[&c] = {conv, linked}; }
        ConversationList &Conversations() override { return list; }
    } dde;

    TPlatine root;
    auto *a = Place<TProbe>(root, 300, 300, 0, 0);
    TMakro *macro = PlaceMacro(root, 900, 300, QStringLiteral("M"));
    auto *b = Place<TProbe>(*macro->InnerSheet(), 300, 300, 0, 0);
    auto *c = Place<TProbe>(*macro->InnerSheet(), 300, 900, 0, 0);
    // a and b share service and topic while c uses another, so two conversations are expected.
    dde.clients[a] = {QStringLiteral("Excel"), QStringLiteral("Sheet1")};
    dde.clients[b] = {QStringLiteral("Excel"), QStringLiteral("Sheet1")};
    dde.clients[c] = {QStringLiteral("Word"), QStringLiteral("Doc")};
    root.SimServices.progress = &progress;
    root.SimServices.dde = &dde;

    root.PrepareSimulation();
    // Progress starts with its first caption, then shows, gives a caption naming macro M while
    // that sheet is prepared, and closes last.
    EXPECT_EQ(progress.log.first(), QStringLiteral("Start..."));
    EXPECT_EQ(progress.log.at(1), QStringLiteral("show"));
    EXPECT_EQ(progress.log.last(), QStringLiteral("close"));
    EXPECT_TRUE(progress.log.contains(QStringLiteral("Schaltung vorbereiten... M")));
    EXPECT_EQ(dde.created, 2);
    EXPECT_EQ(dde.attached[a].first, dde.attached[b].first) << "one conversation per service and topic";
    EXPECT_TRUE(dde.attached[a].second);
    EXPECT_FALSE(dde.attached[c].second);

    // After StopAll the conversation list is empty and every client's conversation pointer has
    // been reset to null.
    root.StopAll();
    EXPECT_TRUE(dde.list.empty());
    for (const auto &[client, state] : dde.attached)
        EXPECT_EQ(state.first, nullptr) << "no client keeps a freed conversation";
}

TEST(SimulationStates, StatesAreStoredUnderLevelNames)
{
    class Stateful : public TProbe {
    public:
        QString ClassName() const override { return QStringLiteral("Stateful"); }
        // Saves Calculations under key Q, in a section made of the level name, a dot and the
        // designator.
        void SaveState(IniFile &ini, const QString &level) override
        {
            ini.WriteInteger(level + QLatin1Char('.') + Designator(), QStringLiteral("Q"), Calculations);
        }
        bool LoadState(IniFile &ini, const QString &level, bool) override
        {
            // Missing entries read as -1, so a wrong section name would show up as -1.
            Calculations = ini.ReadInteger(level + QLatin1Char('.') + Designator(), QStringLiteral("Q"), -1);
            return true;
        }
    };
    TPlatine root;
    auto *top = Place<Stateful>(root, 300, 300);
    TMakro *outer = PlaceMacro(root, 900, 300);
    TMakro *nested = PlaceMacro(*outer->InnerSheet(), 900, 300);
    auto *deep = Place<Stateful>(*nested->InnerSheet(), 300, 300);
    top->Calculations = 7;
    deep->Calculations = 9;

    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("states.ini")), false);
    // The root level is MAIN and each macro level adds _MCR1, so the component two macros deep
    // lands in section MAIN_MCR1_MCR1.PRB1.
    root.SaveStates(ini);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("MAIN.PRB1"), QStringLiteral("Q"), 0), 7);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("MAIN_MCR1_MCR1.PRB1"), QStringLiteral("Q"), 0), 9);

    // Both values are zeroed before loading so the restored 7 and 9 must come from the file; the
    // test expects LoadStates to return false here.
    top->Calculations = deep->Calculations = 0;
    EXPECT_FALSE(root.LoadStates(ini, true));
    EXPECT_EQ(top->Calculations, 7);
    EXPECT_EQ(deep->Calculations, 9);
}

TEST(SimulationJumps, CollectJumpsFindsJumpComponentsInSheetOrder)
{
    class Jump : public TProbe {
    public:
        // Only ClassName makes this probe a jump.
        QString ClassName() const override { return QStringLiteral("TBTJump"); }
    };
    TPlatine sheet;
    auto *j1 = Place<Jump>(sheet, 300, 300);
    Place<TProbe>(sheet, 300, 700);
    auto *j2 = Place<Jump>(sheet, 300, 1100);
    // CollectJumps picks j1 and j2 in sheet order and skips the plain probe between them.
    sheet.CollectJumps();
    EXPECT_EQ(sheet.Jumps, (std::vector<TIOBauteil *>{j1, j2}));
}

} // namespace
