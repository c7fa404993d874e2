// MIDI: the message packing and filters as tables, the receive queue paced by
// the clock, the interfaces and the shared devices against a fake sequencer,
// and a loop-back through the ALSA sequencer where the machine has one.
#include "core/files/IniFile.h"
#include "core/stream/ValueStream.h"
#include "hardware/midi/IO_MIDI.h"
#include "hardware/midi/MidiAdministrator.h"
#include "hardware/midi/MidiPorts.h"
#include "platform/MidiSequencer.h"
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace {

// Formats a packed short message as spaced upper-case hex bytes, lowest byte first. The status
// sits in the low byte, and ShortMessageLength of it decides how many bytes print. So Msg(0x92,
// 60, 100) gives "92 3C 64", and a program change such as Msg(0xC0, 100) gives only "C0 64".
QString Hex(uint32_t m)
{
    const int n = ShortMessageLength(uint8_t(m & 0xFF));
    QStringList bytes;
    for (int i = 0; i < n; ++i)
        bytes << QStringLiteral("%1").arg((m >> (8 * i)) & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    return bytes.join(QLatin1Char(' '));
}

// Packs a status and up to two data bytes. The data default to zero, so Msg(0xFA) is a lone status
// byte.
uint32_t Msg(int s, int d1 = 0, int d2 = 0) { return MidiValues::Pack(s, d1, d2); }

// A send port stepped with its pins set; what it sent, as hex texts.
struct SendRig {
    // Creates a send port of the given message type (false selects send) and starts it before any
    // pin is set.
    explicit SendRig(int type) : port(CreateMidiPort(type, false))
    {
        // The cast relies on a send-direction port being a TMidiSendPort. The callback keeps this
        // rig's address, so the rig is used only where it was built.
        static_cast<TMidiSendPort &>(*port).OnSend = [this](uint32_t m) { sent << Hex(m); };
        port->SimStart();
        Set("|CLK", 5); // a low clock at the first step counts as a falling edge
    }
    // Sets every pin whose connection name matches. A name the port lacks sets nothing, so a
    // misspelt pin shows up only as a missing message.
    void Set(const char *pin, Extended v)
    {
        for (int i = 0; i < port->PinCount(); ++i)
            if (port->Pin(i).Anschluss == QLatin1String(pin))
                port->Pin(i).SetValue(v);
    }
    // Clears the record first, so the result lists only what this single step sent.
    QStringList Step()
    {
        sent.clear();
        port->MachEsJetzt();
        return sent;
    }
    std::unique_ptr<TMidiPort> port;
    QStringList sent;
};

// Channel clamps to 0..15, Data7 to 0..127 and Data14 to 0..16383, and negatives and NaN give 0.
// Halves round to even, as 2.5 giving 2 and 3.5 giving 4 show; 15.6 rounds to 16 before the
// channel cap brings it to 15.
TEST(MidiPorts, ValueConversions)
{
    const struct {
        Extended v;
        int ch, d7, d14;
    } cases[] = {{-3, 0, 0, 0},          {std::numeric_limits<double>::quiet_NaN(), 0, 0, 0},
                 {2.5L, 2, 2, 2},        {3.5L, 4, 4, 4},
                 {15.6L, 15, 16, 16},    {200, 15, 127, 200},
                 {20000, 15, 127, 16383}, {1e300L, 15, 127, 16383}};
    for (const auto &c : cases) {
        EXPECT_EQ(MidiValues::Channel(c.v), c.ch) << double(c.v);
        EXPECT_EQ(MidiValues::Data7(c.v), c.d7) << double(c.v);
        EXPECT_EQ(MidiValues::Data14(c.v), c.d14) << double(c.v);
    }
}

// Each row gives the type index, direction, display name and the pin connection names in order;
// every port ends with the clock pin.
TEST(MidiPorts, NamesAndPins)
{
    const struct {
        int type;
        bool receive;
        const char *name;
        const char *pins;
    } cases[] = {
        {0, true, "Receive Note ON/OFF", "ON CHN NOTE VEL |CLK"},
        {1, false, "Send Poly Aftertouch", "CHN NOTE PAT |CLK"},
        {5, false, "Send Pitchwheel", "CHN PTCH |CLK"},
        {6, true, "Receive Tune Request", "|CLK"},
        {6, false, "Send Tune Request", "|CLK"},
        {8, false, "Send Start", "|CLK"},
        {13, true, "Receive Song Select", "SONG |CLK"},
        {14, false, "Send Song Position", "POS |CLK"},
    };
    for (const auto &c : cases) {
        auto port = CreateMidiPort(c.type, c.receive);
        EXPECT_EQ(port->Name, QLatin1String(c.name));
        QStringList pins;
        for (int i = 0; i < port->PinCount(); ++i)
            pins << port->Pin(i).Anschluss;
        EXPECT_EQ(pins.join(QLatin1Char(' ')), QLatin1String(c.pins)) << c.name;
        EXPECT_EQ(port->Pin(port->PinCount() - 1).Beschreibung, QStringLiteral("Clock"));
    }
    // Pin 1 of the send pitchwheel tops out at 16383, while the same pin of the receive pitchwheel
    // tops out at 127.
    EXPECT_EQ(CreateMidiPort(5, false)->Pin(1).Upper, 16383);
    EXPECT_EQ(CreateMidiPort(5, true)->Pin(1).Upper, 127);
    EXPECT_EQ(CreateMidiPort(2, false)->Pin(3).Upper, 0); // the clock of a send port other than note
}

TEST(MidiPorts, SendNoteOnOffAndClock)
{
    SendRig r(0);
    r.Set("CHN", 2), r.Set("NOTE", 60), r.Set("VEL", 100), r.Set("|CLK", 5);
    // With ON low and the clock held high, the first step sends nothing, so the initial off state
    // is not announced.
    EXPECT_EQ(r.Step(), QStringList());
    r.Set("ON", 5);
    // 0x92 is note on for channel 2, followed by note 0x3C (60) and velocity 0x64 (100). The next
    // step sends nothing because no pin changed.
    EXPECT_EQ(r.Step(), QStringList{QStringLiteral("92 3C 64")});
    EXPECT_EQ(r.Step(), QStringList());
    r.Set("|CLK", 0); // a falling clock repeats the current state
    EXPECT_EQ(r.Step(), QStringList{QStringLiteral("92 3C 64")});
    EXPECT_EQ(r.Step(), QStringList());
    r.Set("ON", 0);
    // Dropping ON sends note off, 0x82, keeping the note and velocity.
    EXPECT_EQ(r.Step(), QStringList{QStringLiteral("82 3C 64")});
}

TEST(MidiPorts, SendValueTable)
{
    // Each row starts a fresh rig, so the channel is 0. The pitchwheel sends its low seven bits
    // first: 8192 = 64*128 gives 00 40, 20000 is clamped to 16383 and gives 7F 7F, and 1 gives 01
    // 00. Aftertouch 130 clamps to 7F, and program change sends only two bytes.
    const struct {
        int type;
        const char *pin;
        Extended value;
        const char *sent;
    } cases[] = {
        {5, "PTCH", 8192, "E0 00 40"},  {5, "PTCH", 20000, "E0 7F 7F"}, {5, "PTCH", 1, "E0 01 00"},
        {2, "VAL", 9, "B0 00 09"},      {3, "PRG", 100, "C0 64"},       {4, "CAT", 130, "D0 7F"},
        {1, "PAT", 1, "A0 00 01"},
    };
    for (const auto &c : cases) {
        SendRig r(c.type);
        r.Set(c.pin, c.value);
        EXPECT_EQ(r.Step(), QStringList{QLatin1String(c.sent)}) << c.pin << " " << double(c.value);
        EXPECT_EQ(r.Step(), QStringList()); // unchanged: nothing
    }
    SendRig pitch(5);
    pitch.Set("PTCH", 5);
    // A first step at 5 makes the clamped -3 a real change, from 5 to 0, so it is sent.
    pitch.Step();
    pitch.Set("PTCH", -3); // limited to 0
    EXPECT_EQ(pitch.Step(), QStringList{QStringLiteral("E0 00 00")});
    // Control change: VAL sends, CTL alone does not.
    SendRig cc(2);
    cc.Set("CTL", 7);
    EXPECT_EQ(cc.Step(), QStringList());
    cc.Set("VAL", 1);
    EXPECT_EQ(cc.Step(), QStringList{QStringLiteral("B0 07 01")});
    // A system port sends only on a falling clock.
    SendRig pos(14);
    pos.Set("POS", 300);
    EXPECT_EQ(pos.Step(), QStringList());
    pos.Set("|CLK", 0);
    // 300 = 2*128 + 44, so the song position goes out as LSB 0x2C, then MSB 0x02.
    EXPECT_EQ(pos.Step(), QStringList{QStringLiteral("F2 2C 02")});
}

TEST(MidiPorts, ReceiveFiltersAndOutputs)
{
    // Each row sets the filter switches and one filter pin, then asks Accepts only. A note port
    // rejects poly aftertouch (0xA0), and the CTL filter 7 passes controller 7 on any channel
    // while the channel filter is off. The CHN filter 3 passes status 0xE3 but not 0xE4, and the
    // Start port passes 0xFA but not 0xFB.
    const struct {
        int type;
        bool channelFilter, dataFilter;
        const char *filterPin;
        Extended filterValue;
        uint32_t message;
        bool accepted;
    } cases[] = {
        {0, false, false, "", 0, Msg(0x90, 60, 0), true},     {0, false, false, "", 0, Msg(0xA0, 60, 0), false},
        {2, false, true, "CTL", 7, Msg(0xB0, 10, 5), false},  {2, false, true, "CTL", 7, Msg(0xB3, 7, 5), true},
        {3, false, true, "PRG", 100, Msg(0xC0, 100), true},   {3, false, true, "PRG", 100, Msg(0xC0, 99), false},
        {5, true, false, "CHN", 3, Msg(0xE3, 1, 1), true},    {5, true, false, "CHN", 3, Msg(0xE4, 1, 1), false},
        {8, false, false, "", 0, Msg(0xFA), true},             {8, false, false, "", 0, Msg(0xFB), false},
        {4, false, true, "CHN", 0, Msg(0xD5, 1), true}, // channel aftertouch has no data filter
    };
    for (const auto &c : cases) {
        auto port = CreateMidiPort(c.type, true);
        auto &rp = static_cast<TMidiReceivePort &>(*port);
        rp.SetChannelFilter(c.channelFilter);
        rp.SetDataFilter(c.dataFilter);
        for (int i = 0; i < rp.PinCount(); ++i)
            if (rp.Pin(i).Anschluss == QLatin1String(c.filterPin))
                rp.Pin(i).SetValue(c.filterValue);
        EXPECT_EQ(rp.Accepts(c.message), c.accepted) << c.type << " " << Hex(c.message).toStdString();
    }
    // Note messages on the pins.
    TMidiReceiveNotePort note;
    // Note on 60 with velocity 0x40 raises ON and puts 64 on VEL.
    note.OutputMessage(Msg(0x90, 0x3C, 0x40));
    EXPECT_TRUE(note.Pin(0).IsHigh());
    EXPECT_EQ(note.Pin(3).Value, 64);
    // Note on with velocity 0 counts as note off.
    note.OutputMessage(Msg(0x90, 0x3C, 0));
    EXPECT_FALSE(note.Pin(0).IsHigh());
    note.OutputMessage(Msg(0x90, 0x3C, 0x40));
    // A real note off (0x85) drops ON and shows its channel 5 on CHN.
    note.OutputMessage(Msg(0x85, 0x3C, 0x40));
    EXPECT_FALSE(note.Pin(0).IsHigh());
    EXPECT_EQ(note.Pin(1).Value, 5);
    // A filtered pin is an input that holds the filter value.
    note.SetChannelFilter(true);
    EXPECT_EQ(note.Pin(1).Direction, 1);
    note.SetChannelFilter(false);
    EXPECT_EQ(note.Pin(1).Direction, 0);
}

TEST(MidiPorts, QueueDeliversOneMessagePerTwelveSteps)
{
    TMidiReceiveControlChangePort port;
    port.SimStart();
    port.Pin(3).SetValue(5);
    for (int v : {1, 2, 3})
        port.ReceiveMessage(Msg(0xB0, 7, v));
    std::vector<int> edges;
    // Starting from true lets a clock already low at step 0 count as a falling edge, matching the
    // high value set on the clock pin above.
    bool last = true;
    for (int step = 0; step < 40; ++step) {
        port.MachEsJetzt();
        const bool clock = port.Pin(3).IsHigh();
        if (last && !clock)
            edges.push_back(step);
        if (!clock && last) {
            // At the n-th falling edge VAL holds n, the value of the n-th queued message, so
            // delivery keeps arrival order.
            EXPECT_EQ(port.Pin(2).Value, int(edges.size())) << step;
        }
        last = clock;
    }
    // One message per twelve steps: edges at 0, 12 and 24, and none in the remaining steps up to
    // 39.
    EXPECT_EQ(edges, (std::vector<int>{0, 12, 24}));
    // A flood stops at the queue's bound.
    for (size_t i = 0; i < TMidiPort::kMaxQueue + 10; ++i)
        port.ReceiveMessage(Msg(0xB0, 7, 1));
    // Messages beyond kMaxQueue are dropped, and the queue stays at its bound rather than growing.
    EXPECT_EQ(port.QueueSize(), TMidiPort::kMaxQueue);
}

// Devices in memory: what was opened, sent and connected.
class FakeSequencer : public MidiSequencer {
public:
    QStringList InputNames() override { return {QStringLiteral("In A"), QStringLiteral("In B")}; }
    QStringList OutputNames() override { return {QStringLiteral("Out A")}; }
    // Counts each open and takes a new handle from a counter shared with outputs, so input and
    // output handles never coincide.
    Handle OpenInput(int device, InputCallback callback) override
    {
        ++opens;
        inputs[next] = {device, std::move(callback)};
        return next++;
    }
    void CloseInput(Handle h) override { inputs.erase(h); }
    Handle OpenOutput(int device) override
    {
        ++opens;
        outputs[next] = device;
        return next++;
    }
    void CloseOutput(Handle h) override { outputs.erase(h); }
    // Records every send, even one to a closed handle, but reports success only for an open
    // output.
    bool SendShort(Handle h, uint32_t m) override
    {
        sent.push_back({h, m});
        return outputs.count(h) > 0;
    }
    bool ConnectThru(Handle in, Handle out) override
    {
        thru = {in, out};
        return true;
    }
    // Clears the pair whatever handles are passed.
    void DisconnectThru(Handle, Handle) override { thru = {-1, -1}; }
    // Feeds a message to every input opened on the given device index.
    void Deliver(int device, uint32_t m)
    {
        for (auto &[h, in] : inputs)
            if (in.first == device)
                in.second(m);
    }

    // Handles start at 10, so they cannot be mistaken for the device indices 0 and 1.
    int next = 10, opens = 0;
    std::map<int, std::pair<int, InputCallback>> inputs;
    std::map<int, int> outputs;
    std::vector<std::pair<int, uint32_t>> sent;
    std::pair<int, int> thru{-1, -1};
};

class MidiInterfaces : public ::testing::Test {
protected:
    // Each test installs its fake, and TearDown removes it again, so no later test reaches a
    // sequencer destroyed with the fixture.
    void SetUp() override { MidiSequencer::Install(&fake); }
    void TearDown() override { MidiSequencer::Install(nullptr); }
    FakeSequencer fake;
};

TEST_F(MidiInterfaces, SharedInputDeviceAndDispatch)
{
    TMIDIReceiveInterface a, b, other;
    // Address 1 opens device 0 and address 2 opens device 1, as the deliveries below show; a and b
    // share one open.
    a.BaseAddress = b.BaseAddress = 1;
    other.BaseAddress = 2;
    for (auto *i : {&a, &b, &other})
        i->SimStart();
    EXPECT_EQ(fake.opens, 2); // device 0 once, device 1 once
    fake.Deliver(0, Msg(0x90, 60, 1));
    // One delivery on device 0 reaches both ports on address 1 and not the port on address 2.
    EXPECT_EQ(a.Port()->QueueSize(), 1u);
    EXPECT_EQ(b.Port()->QueueSize(), 1u);
    EXPECT_EQ(other.Port()->QueueSize(), 0u);
    a.SimStop();
    EXPECT_EQ(fake.inputs.size(), 2u); // still open for b
    fake.Deliver(0, Msg(0x90, 61, 1));
    // b keeps receiving after a has stopped.
    EXPECT_EQ(b.Port()->QueueSize(), 2u);
    b.SimStop();
    other.SimStop();
    EXPECT_TRUE(fake.inputs.empty());
    // Stopping every client leaves the administrator with no input clients.
    EXPECT_EQ(TMidiAdministrator::Instance().InputClientCount(), 0);
}

TEST_F(MidiInterfaces, OutThruAndNone)
{
    TMIDIInterface out;
    out.BaseAddress = 1;
    out.SimStart();
    out.Port()->Pin(0).SetValue(5); // ON
    out.MachEsJetzt();
    ASSERT_EQ(fake.sent.size(), 1u);
    // ON with every other pin at its default gives note on for channel 0, note 0, velocity 0.
    EXPECT_EQ(Hex(fake.sent[0].second), QStringLiteral("90 00 00"));
    out.SimStop();
    // SimStop closes the output that SimStart opened.
    EXPECT_TRUE(fake.outputs.empty());

    TMIDIInterface none; // "Kein" opens nothing
    none.SimStart();
    EXPECT_TRUE(fake.outputs.empty());
    none.SimStop();

    TMIDIThruInterface thru;
    // A thru interface has no pins before it starts.
    EXPECT_EQ(thru.PinCount(), 0);
    thru.BaseAddress = 2;
    thru.SecondDevice = 1;
    thru.SimStart();
    EXPECT_NE(thru.PinCount(), -1);
    // Starting connects an open input to an open output.
    EXPECT_EQ(fake.thru.first >= 0 && fake.thru.second >= 0, true);
    thru.SimStop();
    // SimStop disconnects the pair and closes both handles.
    EXPECT_EQ(fake.thru.first, -1);
    EXPECT_TRUE(fake.inputs.empty() && fake.outputs.empty());
    // Three names come from the fake's two inputs, so the list holds one entry beyond the devices.
    EXPECT_EQ(MidiInputDeviceNames().size(), 3);
}

TEST_F(MidiInterfaces, RecordAndSettings)
{
    TMIDIInterface out;
    out.SetMessageType(3);
    out.Port()->SetChannelFilter(true);
    out.SecondDevice = 4;
    QByteArray record;
    ValueWriter w(record);
    out.writeToStream(w);
    // type 3, second device 4, channel filter on, data filter off
    EXPECT_TRUE(record.endsWith(QByteArray("\x02\x03\x02\x04\x09\x08", 6)));
    // Reading the record rebuilds the port from the stored type, so back gets a program change
    // send port with the same filter switches.
    TMIDIInterface back;
    ValueReader r(record);
    back.readFromStream(r);
    EXPECT_EQ(back.MessageType, 3);
    EXPECT_EQ(back.Port()->ClassName(), QStringLiteral("TMidiSendPrgChangePort"));
    EXPECT_TRUE(back.Port()->ChannelFilter);
    EXPECT_FALSE(back.Port()->DataFilter);
    EXPECT_EQ(back.SecondDevice, 4);

    TMIDIThruInterface thru;
    thru.BaseAddress = 2;
    thru.SecondDevice = 1;
    IniFile ini(QString{}, false);
    thru.WriteSettings(ini, QStringLiteral("S"));
    // BaseAddress is stored under MIDIIN and SecondDevice under MIDIOUT. The -1 default makes a
    // missing key fail the check.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("MIDIIN"), -1), 2);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("MIDIOUT"), -1), 1);
    TMIDIThruInterface other;
    other.ReadSettings(ini, QStringLiteral("S"));
    EXPECT_EQ(other.BaseAddress, 2);
    EXPECT_EQ(other.SecondDevice, 1);
}

TEST(MidiAlsa, LoopBackThroughTheSequencer)
{
    if (!QFile::exists(QStringLiteral("/dev/snd/seq")))
        GTEST_SKIP() << "this machine has no ALSA sequencer (/dev/snd/seq); the loop-back is not tested";
    auto alsa = CreateAlsaSequencer();
    ASSERT_TRUE(alsa);
    // The kernel's "Midi Through" port echoes what it is sent.
    const int in = int(alsa->InputNames().indexOf(QRegularExpression(QStringLiteral("^Midi Through"))));
    const int out = int(alsa->OutputNames().indexOf(QRegularExpression(QStringLiteral("^Midi Through"))));
    if (in < 0 || out < 0)
        GTEST_SKIP() << "the ALSA sequencer has no \"Midi Through\" port (snd-seq-dummy) to loop back through";
    // The wait below ends on any nonzero value, and a packed note on is nonzero because its status
    // byte is 0x92.
    std::atomic<uint32_t> got{0};
    const int input = alsa->OpenInput(in, [&](uint32_t m) { got = m; });
    const int output = alsa->OpenOutput(out);
    ASSERT_GE(input, 0);
    ASSERT_GE(output, 0);
    EXPECT_TRUE(alsa->SendShort(output, Msg(0x92, 60, 100)));
    // qWaitFor keeps processing events for up to 2000 ms, until the callback has stored a message.
    EXPECT_TRUE(QTest::qWaitFor([&] { return got.load() != 0; }, 2000));
    EXPECT_EQ(Hex(got.load()), QStringLiteral("92 3C 64"));
    alsa->CloseOutput(output);
    alsa->CloseInput(input);
}

} // namespace

#include "core/text/Translator.h"
#include "support/ScriptedPropertyDialog.h"

namespace {

// Choosing a type in a MIDI IN dialog makes its port at once: the pins
// button shows the new pins and the filter rows follow the type ("Channel"
// and "Control" for control change, only "Channel" for the pitchwheel, none
// for a system message); OK keeps the filters the user ticked, Cancel puts
// the old port back. A loaded type-3 MIDI OUT keeps its port.
TEST(MidiDialog, MessageTypeAndFiltersFollowTheListWhileOpen)
{
    // Translations are built first because the filter caption is looked up through Translator.
    Translator::BuildTranslations();
    ScopedScriptedPropertyDialog user;
    TMIDIReceiveInterface in;
    // Runs one dialog session as the interface would: create the dialog, fill it from the
    // interface, show it, apply only on result 1, then drop it.
    auto edit = [](TMIDIInterface &i) {
        i.KonfigDialog = i.CreateKonfigDialog();
        i.getKonfigData();
        if (i.ShowKonfigDialog() == 1)
            i.ApplyKonfig();
        i.KonfigDialog.reset();
    };
    // The names of the filter rows shown: caption, channel, data.
    auto shownFilters = [](ScriptedPropertyDialog &d) {
        QStringList shown;
        for (int r = d.FindRow(Translator::Translate(QStringLiteral("Filter"))); r >= 0 && r < d.ShownRowCount(); ++r)
            if (d.Row(r).Visible)
                shown << d.Row(r).Name;
        return shown;
    };
    // Expected state after choosing a type: the visible filter rows, the pin count of the one pin
    // port, and the receive port class.
    struct Step {
        int type;
        QStringList filters;
        int pins;
        const char *portClass;
    };
    const QString filter = Translator::Translate(QStringLiteral("Filter"));
    const Step steps[] = {
        {2, {filter, QStringLiteral("Channel"), QStringLiteral("Control")}, 4, "TMidiReceiveControlChangePort"},
        {5, {filter, QStringLiteral("Channel")}, 3, "TMidiReceivePitchwheelPort"},
        {8, {}, 1, "TMidiReceiveOthersPort"},
        {3, {filter, QStringLiteral("Channel"), QStringLiteral("Program")}, 3, "TMidiReceivePrgChangePort"},
        {2, {filter, QStringLiteral("Channel"), QStringLiteral("Control")}, 4, "TMidiReceiveControlChangePort"},
    };
    QStringList opened;
    // Runs while the dialog is shown. It records the rows at opening and walks every step,
    // checking the port is replaced at once. Then it ticks the Control filter and presses OK.
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        opened = shownFilters(d);
        const int type = d.FindRow(QStringLiteral("MSG"));
        for (const Step &step : steps) {
            SCOPED_TRACE(step.type);
            d.Change(type, [&](TPropValue &v) { v.Number = step.type; });
            EXPECT_EQ(in.Port()->ClassName(), QString::fromLatin1(step.portClass));
            EXPECT_EQ(shownFilters(d), step.filters);
            ASSERT_EQ(d.PinPorts().size(), 1u);
            EXPECT_EQ(d.PinPorts()[0]->PinCount(), step.pins);
        }
        d.Value(d.FindRow(QStringLiteral("Control"))).Checked = true;
        d.Choose(PropertyDialog::mrOK);
    };
    edit(in);
    // The dialog opened on a note port, whose data filter row is Note.
    EXPECT_EQ(opened, (QStringList{filter, QStringLiteral("Channel"), QStringLiteral("Note")}));
    EXPECT_EQ(in.Port()->ClassName(), QStringLiteral("TMidiReceiveControlChangePort"));
    EXPECT_EQ(in.PinCount(), 4);
    EXPECT_TRUE(in.Port()->DataFilter);
    // After OK only the ticked data filter is on.
    EXPECT_FALSE(in.Port()->ChannelFilter);
    EXPECT_EQ(in.Port()->Pin(1).Direction, 1); // CTL holds the filter value

    // Cancel after choosing the pitchwheel: the control change port with its
    // filter is back.
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        EXPECT_EQ(shownFilters(d), (QStringList{filter, QStringLiteral("Channel"), QStringLiteral("Control")}));
        d.Change(d.FindRow(QStringLiteral("MSG")), [](TPropValue &v) { v.Number = 5; });
        d.Choose(PropertyDialog::mrCancel);
    };
    edit(in);
    // Cancel restores the port and filters from before the dialog, even though choosing the
    // pitchwheel had replaced the port.
    EXPECT_EQ(in.Port()->ClassName(), QStringLiteral("TMidiReceiveControlChangePort"));
    EXPECT_TRUE(in.Port()->DataFilter);

    // A MIDI OUT has no filter rows; its type takes effect on OK.
    TMIDIInterface out;
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        EXPECT_EQ(d.FindRow(Translator::Translate(QStringLiteral("Filter"))), -1);
        d.Change(d.FindRow(QStringLiteral("MSG")), [](TPropValue &v) { v.Number = 3; });
        d.Choose(PropertyDialog::mrOK);
    };
    edit(out);
    // A MIDI OUT changes its port only on OK, so after the session it is a program change send
    // port.
    EXPECT_EQ(out.Port()->ClassName(), QStringLiteral("TMidiSendPrgChangePort"));
}

} // namespace
