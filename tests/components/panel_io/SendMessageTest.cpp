// The message-sending component with a partner that listens on its local
// socket in the test: what arrives for changes, out-of-range values and
// halves; the message layout; no partner; the record and the dialog.
#include "OutsideTestSupport.h"
#include "components/panel_io/messages/Bt_sendmessage.h"
#include "core/sheet/Platine.h"
#include "platform/PartnerMessages.h"
#include "support/FakePartner.h"
#include "support/SimHarness.h"
#include <QTemporaryDir>

using namespace simharness;

namespace {

// Builds a sheet with one sender, optionally fed by a probe whose output is `value`; the probe's
// lambda captures this bench, so a bench must not be copied or moved.
struct SenderBench {
    TPlatine root;
    Extended value = 0;
    TBtSendMessage *sender = nullptr;

    explicit SenderBench(bool connected = true)
    {
        if (connected) {
            auto *src = Place<TProbe>(root, 100, 100, 0, 1);
            src->OnCalculate = [this](TProbe &p) { p.WriteOutputValue(0, value); };
            sender = Place<TBtSendMessage>(root, 600, 100);
            Connect(root, src->Output(0), sender->Input(0));
        } else {
            sender = Place<TBtSendMessage>(root, 600, 100);
        }
        root.PrepareSimulation();
    }
    // Ends the run before the sheet is destroyed.
    ~SenderBench() { root.StopAll(); }
    // Sets the probe's next output and runs one step, so the sender sees `v` in that step.
    void Step(Extended v)
    {
        value = v;
        root.SimStep();
    }
};

TEST(SendMessage, SendsEachChangeWithTheFunctionNumber)
{
    FakePartner partner(QStringLiteral("TSirvanode"));
    ASSERT_TRUE(partner.Listening);
    SenderBench bench(false); // unconnected: 0 once at the start
    // The first step sends the open input's 0 because it differs from the start value; the second
    // sees no change and sends nothing.
    bench.root.SimStep();
    bench.root.SimStep();
    const auto messages = partner.Messages();
    // The default function number 33 travels as wParam and the value as lParam.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, 1024u);
    EXPECT_EQ(messages[0].wParam, 33);
    EXPECT_EQ(messages[0].lParam, 0);
}

TEST(SendMessage, RangeHalvesAndTheStartValue)
{
    FakePartner partner(QStringLiteral("TSirvanode"));
    SenderBench bench;
    bench.sender->FunctionNumber = 7;
    // The bench had already prepared a run, so stopping and preparing again starts a new run after
    // the function number changed.
    bench.root.StopAll();
    bench.root.PrepareSimulation();
    bench.Step(-30000); // equals the start value: nothing
    bench.Step(2.5);
    bench.Step(2.5);
    bench.Step(3.5);
    bench.Step(65535); // out of range: nothing, but remembered
    bench.Step(3.5);   // so the return is sent again
    bench.Step(-65535);
    bench.Step(-65534.6L);
    // Traced: 2.5 sends 2, and the repeated 2.5 sends nothing. 3.5 sends 4, since halves go to the
    // even neighbour. 65535 sends nothing, and 3.5 then sends 4 again because the out-of-range
    // value was remembered. The last two steps send a single -65535.
    EXPECT_EQ(partner.Values(), (std::vector<int32_t>{2, 4, 4, -65535}));
    for (const auto &m : partner.Messages())
        EXPECT_EQ(m.wParam, 7);
}

TEST(SendMessage, WithoutAPartnerStepsGoOn)
{
    QTemporaryDir empty;
    // An empty temporary folder holds no partner socket, so the steps must run on with nothing
    // delivered.
    PartnerMessages::SetFolder(empty.path());
    SenderBench bench;
    for (int i = 0; i < 5; ++i)
        bench.Step(i);
    EXPECT_FALSE(PartnerMessages::Send(QStringLiteral("TSirvanode"), 1024, 1, 2).delivered);
    // Set back before `empty` is removed at the end of the scope, so later tests do not look in a
    // vanished folder.
    PartnerMessages::SetFolder(QString());
}

TEST(PartnerMessageLayer, AHungPartnerDoesNotHoldTheSenderAndNamesStayInTheFolder)
{
    FakePartner partner(QStringLiteral("Silent"), false);
    const PartnerMessages::Result r = PartnerMessages::Send(QStringLiteral("Silent"), 1024, 3, -4);
    // The silent partner takes the message without answering, and Send still returns, with
    // delivered true and answered false.
    EXPECT_TRUE(r.delivered);
    EXPECT_FALSE(r.answered);
    ASSERT_EQ(partner.Messages().size(), 1u);
    EXPECT_EQ(partner.Messages()[0].lParam, -4);
    // A name with "../" and slashes still maps inside the folder, and its "/x/" part does not
    // appear in the path.
    EXPECT_TRUE(PartnerMessages::SocketPath(QStringLiteral("../x/y")).startsWith(PartnerMessages::Folder()));
    EXPECT_FALSE(PartnerMessages::SocketPath(QStringLiteral("../x/y")).contains(QStringLiteral("/x/")));
}

TEST(SendMessageRecord, FunctionNumberAsTwoRawBytes)
{
    auto sender = MakeBauteil<TBtSendMessage>();
    sender->FunctionNumber = 0x0135;
    QByteArray bytes;
    ValueWriter writer(bytes);
    sender->SaveToStream(writer);
    // 0x0135 is written as the two bytes 35 01, low byte first, right after the common component
    // part.
    EXPECT_EQ(bytes, ComponentPart(*sender) + QByteArray::fromHex("3501"));
    auto back = MakeBauteil<TBtSendMessage>();
    ValueReader reader(bytes);
    back->LoadFromStream(reader, 41);
    // The reader being at its end shows that loading takes back exactly those two bytes.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(back->FunctionNumber, 0x0135);
}

class SendMessageDialog : public OutsideDialogTest {};

TEST_F(SendMessageDialog, FunctionListAndHint)
{
    auto sender = MakeBauteil<TBtSendMessage>();
    EXPECT_EQ(sender->BiboName(), QStringLiteral("Sirvanode 2.0\rmessage"));
    // The library name carries a carriage return, while the label shows a space in its place.
    EXPECT_EQ(sender->Label, QStringLiteral("Sirvanode 2.0 message")); // a label holds no line break
    EXPECT_EQ(sender->Input(0).Name, QStringLiteral("E"));
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        EXPECT_EQ(dlg.Row(0).Name, QStringLiteral("Funktion [wparam]"));
        EXPECT_EQ(dlg.Row(0).Width, 160);
        const QStringList items = dlg.Row(0).Items;
        // There are 54 entries numbered 0 to 53, each as "number - text", and the row starts on
        // the current number 33.
        ASSERT_EQ(items.size(), 54);
        EXPECT_EQ(items[0], QStringLiteral("0 - Freq. Links +"));
        EXPECT_EQ(items[8], QStringLiteral("8 - Freq. Links=Rechts"));
        EXPECT_EQ(items[18], QStringLiteral("18 - Links  0dB"));
        EXPECT_EQ(items[33], QStringLiteral("33 - Power On/Off"));
        EXPECT_EQ(items[53], QStringLiteral("53 - Wave Rechts"));
        EXPECT_EQ(dlg.Row(0).Value.Number, 33);
        dlg.Value(0).Number = 12;
        dlg.Choose(PropertyDialog::mrOK);
    };
    sender->EditProperties();
    EXPECT_EQ(user.LastHelpContext, 18565);
    // Choosing OK with 12 stores it in FunctionNumber, and the hint then shows it after a carriage
    // return.
    EXPECT_EQ(sender->FunctionNumber, 12);
    EXPECT_TRUE(sender->GetHint().endsWith(QStringLiteral("\rMSG = 12")));
}

} // namespace
