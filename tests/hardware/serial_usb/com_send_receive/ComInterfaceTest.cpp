// The COM send and receive components on a scripted line: the pins of each
// kind, sends on the falling edge between prefix and suffix (one write call
// each), receptions armed by the clock with the busy pin, the sync
// sequence, the lines of the control kind, records against hand-built
// bytes, the dialog's OK and Cancel.
#include "../com_boxes/ScriptedLine.h"
#include "../../cards/portio/RecordBytes.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "hardware/BTHardware.h"
#include "hardware/ComDialog.h"
#include "hardware/serial_usb/com_send_receive/ComInterface.h"
#include "hardware/serial_usb/com_send_receive/ComPortClasses.h"
#include <functional>
#include "support/TestSupport.h"
#include "support/ComponentRecord.h"

namespace {

using namespace boxtest;

using testsupport::S;

// Collects the host's input names in host order, so whole pin lists can be compared at once.
QStringList InputNames(TBTHardware &host)
{
    QStringList names;
    for (int i = 0; i < host.InputCount; ++i)
        names << host.Input(i).Name;
    return names;
}

QStringList OutputNames(TBTHardware &host)
{
    QStringList names;
    for (int i = 0; i < host.OutputCount; ++i)
        names << host.Output(i).Name;
    return names;
}

class ComInterfaceTest : public LineTest {
protected:
    // Builds a device on COM `com`, starts it and empties the log, so a test sees only what its
    // own steps cause. With 0 the device has no number, and the control test shows it then drives
    // nothing.
    template <class T>
    std::unique_ptr<T> Started(int com = 1)
    {
        auto device = std::make_unique<T>();
        device->SetComPort(com);
        device->SimStart();
        line->Take();
        return device;
    }
    // One step of a send kind: the data pins, then the send pin.
    static void SendStep(TComInterface &d, uint8_t data, bool send)
    {
        // Data pin i takes bit i, so 0x81 sets pins 0 and 7 HIGH.
        for (int i = 0; i < 8; ++i)
            d.SetPinValue(i, (data >> i) & 1 ? 5 : 0);
        d.SetPinValue(8, send ? 5 : 0);
        d.MachEsJetzt();
    }
    // One step of a receive kind: the clock, then the exchange.
    static void ReceiveStep(TComInterface &d, bool clock)
    {
        // Pin 0 is the |CK clock input of every receive kind.
        d.SetPinValue(0, clock ? 5 : 0);
        d.MachEsJetzt();
    }
};

TEST_F(ComInterfaceTest, EachKindShowsItsPinsNamesAndTexts)
{
    struct Row {
        std::function<std::unique_ptr<TComInterface>()> make;
        const char *praefix, *label, *bibo;
        QStringList inputs, outputs;
        const char *port;
    };
    const QStringList dataIn = {"DO0", "DO1", "DO2", "DO3", "DO4", "DO5", "DO6", "DO7", "|SND"};
    const QStringList seqIn = {"DS0", "DS1", "DS2", "DS3", "DS4", "DS5", "DS6", "DS7", "|SND"};
    // Outputs as the host shows them: the last device pin first.
    const QStringList byteOut = {"BSY", "DI7", "DI6", "DI5", "DI4", "DI3", "DI2", "DI1", "DI0"};
    // Per kind: how to make it, host prefix, body label, library name, host input and output
    // names, and the name of its single port.
    const Row rows[] = {
        {[] { return std::make_unique<TComByteSenden>(); }, "CBS", "Byte senden", "COM\rByte senden", dataIn, {}, "Byte senden"},
        {[] { return std::make_unique<TComBytefolgeSenden>(); }, "CTS", "Bytefolge senden", "COM\rBytefolge senden", seqIn, {}, "Bytefolge senden"},
        {[] { return std::make_unique<TComZahlSenden>(); }, "CVS", "COM", "COM\rZahl senden", {"Z", "|SND"}, {}, "Zahlenwert senden"},
        {[] { return std::make_unique<TComByteEmpfangen>(); }, "CRB", "Byte empfangen", "COM\rByte empfangen", {"|CK"}, byteOut, "Byte empfangen"},
        {[] { return std::make_unique<TComZahlEmpfangen>(); }, "CRV", "COM", "COM\rZahl empfangen", {"|CK"}, {"BSY", "Z"}, "Zahlenwert empfangen"},
        {[] { return std::make_unique<TComControl>(); }, "OCTR", "OCTR", "COM\rRTS / DTR", {"RTS", "DTR"}, {}, "RTS / DTR"},
        {[] { return std::make_unique<TComStringSenden>(); }, "$CS", "COM", "COM\rString senden", {"$", "|SND"}, {}, "String senden"},
        {[] { return std::make_unique<TComStringEmpfangen>(); }, "$CR", "COM", "COM\rString empfangen", {"|CK"}, {"BSY", "$"}, "String empfangen"},
    };
    for (const Row &row : rows) {
        TBTHardware host(row.make());
        auto &device = static_cast<TComInterface &>(*host.Driver());
        SCOPED_TRACE(device.ClassName().toStdString());
        EXPECT_EQ(host.Praefix, QString::fromUtf8(row.praefix));
        EXPECT_EQ(host.BodyLabel, QString::fromUtf8(row.label));
        EXPECT_EQ(host.BiboName(), QString::fromUtf8(row.bibo));
        EXPECT_EQ(InputNames(host), row.inputs);
        EXPECT_EQ(OutputNames(host), row.outputs);
        // Every kind has exactly one port and shares the device name and help id 41000.
        EXPECT_EQ(device.Ports.size(), 1u);
        EXPECT_EQ(device.Ports[0]->Name, QString::fromUtf8(row.port));
        EXPECT_EQ(device.Name, S("serielle Schnittstelle"));
        EXPECT_EQ(host.HelpId, 41000);
        // Text and value pins span the widest range, logic pins 0 .. 5.
        for (const auto &pin : device.Ports[0]->Pins)
            EXPECT_EQ(pin->Upper, pin->Anschluss == "Z" || pin->Anschluss == "$" ? 1e99L : 5.0L)
                << pin->Anschluss.toStdString();
    }
    // Language index 2 gives French texts and index 1 English ones, so each device is built after
    // the switch to get those texts.
    Sprachen::SetLanguageIndex(2);
    TComStringEmpfangen french;
    EXPECT_EQ(french.BiboName(), S("COM\rRecevoir string"));
    EXPECT_EQ(french.Ports[0]->Name, S("String reçue"));
    EXPECT_EQ(french.Ports[0]->Pin(1).Beschreibung, S("BSY - Attente données"));
    EXPECT_EQ(TComInterface::Caption(TComInterface::SendSequence), S("Interface série - Envoyer séquence"));
    Sprachen::SetLanguageIndex(1);
    TComByteSenden english;
    EXPECT_EQ(english.Ports[0]->Pin(8).Beschreibung, S("Send at neg. edge"));
    EXPECT_EQ(english.Name, S("Serial interface"));
}

TEST_F(ComInterfaceTest, ByteGoesOutOnTheFallingEdgeBetweenPrefixAndSuffix)
{
    auto d = Started<TComByteSenden>();
    // The prefix mixes a quoted text and a $ hex byte, while the suffix is decimal: "AB" $0D
    // becomes 41 42 0D, and 10 becomes 0A.
    d->SetPrefixText(S("\"AB\" $0D"));
    d->SetSuffixText(S("10"));
    // The first step cannot send: the last level starts LOW.
    SendStep(*d, 0x81, false);
    SendStep(*d, 0x81, true);
    SendStep(*d, 0x81, true);
    SendStep(*d, 0x81, true);
    EXPECT_TRUE(line->Take().isEmpty());
    // HIGH to LOW: prefix, byte and suffix go out as three separate write calls.
    SendStep(*d, 0x81, false);
    EXPECT_EQ(line->Take(), (QStringList{"W:41 42 0D", "W:81", "W:0A"}));
    // Staying LOW, then rising with new data, is not a falling edge, so nothing is sent.
    SendStep(*d, 0x81, false);
    SendStep(*d, 0x00, true);
    EXPECT_TRUE(line->Take().isEmpty());
    // Without prefix and suffix only the byte goes out.
    d->SetPrefixText(QString());
    d->SetSuffixText(QString());
    // The step before left send HIGH, so this LOW step is a falling edge.
    SendStep(*d, 0x5A, false);
    EXPECT_EQ(line->Take(), (QStringList{"W:5A"}));
}

TEST_F(ComInterfaceTest, SequenceNumberedByTheDataPins)
{
    auto d = Started<TComBytefolgeSenden>();
    auto &port = static_cast<TComBytefolgeOutPort &>(*d->Ports[0]);
    // The list has 257 entries. Entry 0 holds the text " Definition", and entries 1 to 256 hold
    // the sequences, chosen by the data value plus one.
    ASSERT_EQ(port.Sequences.size(), 257);
    EXPECT_EQ(port.Sequences[0], S(" Definition"));
    // $01, the quoted "OK" and decimal 255 give the bytes 01 4F 4B FF.
    port.Sequences[1] = S("$01 \"OK\" 255");
    port.Sequences[4] = S("7 8");
    d->SetPrefixText(S("2"));
    d->SetSuffixText(S("3"));
    SendStep(*d, 0, true);
    SendStep(*d, 0, false); // all LOW: sequence 0, entry 1
    EXPECT_EQ(line->Take(), (QStringList{"W:02", "W:01 4F 4B FF", "W:03"}));
    // Data 3 selects entry 4, "7 8".
    SendStep(*d, 3, true);
    SendStep(*d, 3, false);
    EXPECT_EQ(line->Take(), (QStringList{"W:02", "W:07 08", "W:03"}));
    // An empty sequence sends only prefix and suffix.
    SendStep(*d, 200, true);
    SendStep(*d, 200, false);
    EXPECT_EQ(line->Take(), (QStringList{"W:02", "W:03"}));
}

TEST_F(ComInterfaceTest, ValueTextTakesTheFloatDigitsOnlyForTheFloatingKind)
{
    auto d = Started<TComZahlSenden>();
    auto &port = static_cast<TComZahlOutPort &>(*d->Ports[0]);
    // Defaults: flags 1, five float digits, five integer digits and three decimals.
    EXPECT_EQ(port.FormatFlags, 1);
    EXPECT_EQ(port.FloatDigits, 5);
    EXPECT_EQ(port.IntegerDigits, 5);
    EXPECT_EQ(port.Decimals, 3);
    struct Case {
        uint8_t flags;
        Extended value;
        const char *text;
    } cases[] = {
        // A sign position first, then the digits.
        {4, 12.3456L, " 12,3"},            // three significant digits
        {1, 12.3456L, " 0000012,346"},     // seven digits before the point
        {1 | 2, -12.3456L, "     -12,346"}, // leading zeros suppressed
        {1, 123456789.0L, " >>>>>>>>>>>"}, // too wide for its digits
    };
    // Each case widens the integer part to 7 and narrows the float digits to 3. With flag 1 the
    // text is a sign position, 7 digits, a comma and 3 decimals, 12 characters in all, so 12.3456
    // gives " 0000012,346". A value too wide fills the same 12 characters with a space and eleven
    // '>'.
    for (const Case &c : cases) {
        port.FormatFlags = c.flags;
        port.FloatDigits = 3;
        port.IntegerDigits = 7;
        // Send pin HIGH then LOW is one falling edge, so each case sends once, with no prefix or
        // suffix set.
        d->SetPinValue(0, c.value);
        d->SetPinValue(1, 5);
        d->MachEsJetzt();
        d->SetPinValue(1, 0);
        d->MachEsJetzt();
        const auto writes = line->TakeWrites();
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0], QByteArray(c.text)) << int(c.flags);
    }
}

TEST_F(ComInterfaceTest, TextSendsItsFirstThirtyCharactersInTheCodePage)
{
    auto d = Started<TComStringSenden>();
    // Six characters plus 34 'x' make 40, but only the first 30 go out, one byte each.
    const QString text = S("Grüße ") + QString(34, QLatin1Char('x'));
    d->SetPinText(0, text);
    d->SetPinValue(1, 5);
    d->MachEsJetzt();
    d->SetPinValue(1, 0);
    d->MachEsJetzt();
    const auto writes = line->TakeWrites();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].size(), 30);
    // In the code page ü is 0xFC and ß is 0xDF, one byte each.
    EXPECT_EQ(writes[0].left(6), QByteArray("Gr\xFC\xDF" "e "));
}

TEST_F(ComInterfaceTest, ByteReceptionIsArmedByTheClockAndReadInTheNextStep)
{
    auto d = Started<TComByteEmpfangen>();
    TIOPort &port = *d->Ports[0];
    // Two bytes wait before any clock edge.
    line->Feed(QByteArray("\x81\x42", 2));
    ReceiveStep(*d, true);
    ReceiveStep(*d, true);
    EXPECT_EQ(port.Pin(8).Value, 0.0L);
    // The arming step reads nothing, even with a byte waiting.
    ReceiveStep(*d, false);
    EXPECT_EQ(port.Pin(8).Value, 5.0L);
    EXPECT_EQ(port.Pin(0).Value, 0.0L);
    // The step after arming reads one byte, 0x81, and drops BSY.
    ReceiveStep(*d, false);
    EXPECT_EQ(port.Pin(8).Value, 0.0L);
    EXPECT_EQ(port.PinsToWord() & 0xFF, 0x81);
    // No new edge, no new reading: the second byte stays queued.
    ReceiveStep(*d, false);
    EXPECT_EQ(port.PinsToWord() & 0xFF, 0x81);
    // HIGH then LOW arms again, and the third step reads the queued 0x42.
    ReceiveStep(*d, true);
    ReceiveStep(*d, false);
    ReceiveStep(*d, false);
    EXPECT_EQ(port.PinsToWord() & 0xFF, 0x42);
    // The queue is empty now, so the arming at this falling edge leaves BSY up through the next
    // HIGH step.
    ReceiveStep(*d, true);
    ReceiveStep(*d, false);
    ReceiveStep(*d, true);
    // An edge while busy is ignored: this step reads.
    line->Feed(QByteArray("\x02", 1));
    ReceiveStep(*d, false);
    EXPECT_EQ(port.PinsToWord() & 0xFF, 0x02);
    EXPECT_EQ(port.Pin(8).Value, 0.0L);
    // A silent line keeps BSY up.
    ReceiveStep(*d, true);
    ReceiveStep(*d, false);
    for (int i = 0; i < 5; ++i)
        ReceiveStep(*d, false);
    EXPECT_EQ(port.Pin(8).Value, 5.0L);
    // A start returns the port to rest with its outputs at 0.
    d->SimStart();
    EXPECT_EQ(port.Pin(8).Value, 0.0L);
    EXPECT_EQ(port.PinsToWord(), 0);
}

TEST_F(ComInterfaceTest, ValueReceptionEndsWithTheSyncSequence)
{
    auto d = Started<TComZahlEmpfangen>();
    auto &port = static_cast<TComZahlInPort &>(*d->Ports[0]);
    // The default sync text "13" is a single CR byte.
    EXPECT_EQ(port.SyncText(), S("13"));
    // Bytes that came before the edge are not discarded by the arming.
    line->Feed("12");
    ReceiveStep(*d, true);
    ReceiveStep(*d, false);
    EXPECT_EQ(port.Pin(1).Value, 5.0L);
    line->Feed(",5");
    ReceiveStep(*d, false);
    EXPECT_EQ(port.Pin(1).Value, 5.0L);
    // The CR completes the text 12,5, read as 12.5, and drops BSY, while the -7 and its CR stay in
    // the queue.
    line->Feed("\r-7\r");
    ReceiveStep(*d, false);
    EXPECT_EQ(port.Pin(0).Value, 12.5L);
    EXPECT_EQ(port.Pin(1).Value, 0.0L);
    // What follows the sync stays queued for the next reception.
    ReceiveStep(*d, true);
    ReceiveStep(*d, false);
    // Arming takes one step and reading the next, so -7 appears after the second step.
    ReceiveStep(*d, false);
    EXPECT_EQ(port.Pin(0).Value, -7.0L);

    // A two-byte sync; an empty one, or one that begins with byte 0, never
    // completes, and the waiting text keeps its last 250 bytes.
    port.SetSyncText(S("$0D $0A"));
    ReceiveStep(*d, true);
    ReceiveStep(*d, false);
    line->Feed("4\r");
    ReceiveStep(*d, false);
    EXPECT_EQ(port.Pin(1).Value, 5.0L);
    line->Feed("\n");
    ReceiveStep(*d, false);
    EXPECT_EQ(port.Pin(1).Value, 0.0L);
    EXPECT_EQ(port.Pin(0).Value, 4.0L);
    // An empty sync and one starting with byte 0 never match. 300 nines and a CR leave BSY up and
    // cut the waiting text to its last 250 bytes.
    for (const char *sync : {"", "0 13"}) {
        port.SetSyncText(S(sync));
        ReceiveStep(*d, true);
        ReceiveStep(*d, false);
        line->Feed(QByteArray(300, '9') + "\r");
        ReceiveStep(*d, false);
        EXPECT_EQ(port.Pin(1).Value, 5.0L) << sync;
        EXPECT_EQ(port.Buffer().size(), 250) << sync;
        // A start ends the pending reception before the next case.
        d->SimStart();
    }
}

TEST_F(ComInterfaceTest, StringReceptionFillsTheTextPinAndLeavesItsValue)
{
    auto d = Started<TComStringEmpfangen>();
    TIOPort &port = *d->Ports[0];
    ReceiveStep(*d, true);
    ReceiveStep(*d, false);
    // Latin-1 bytes of Grüße and a CR: the text pin gets Grüße without the CR, and the value stays
    // 0.
    line->Feed("Gr\xFC\xDF" "e\r");
    ReceiveStep(*d, false);
    EXPECT_EQ(port.Pin(0).Text, S("Grüße"));
    EXPECT_EQ(port.Pin(0).Value, 0.0L);
    d->SimStart();
    EXPECT_TRUE(port.Pin(0).Text.isEmpty());
}

TEST_F(ComInterfaceTest, TwoReceiversOnOneNumberShareTheQueue)
{
    // Both receivers use COM 1 and so read the one queue of the same line.
    auto first = Started<TComByteEmpfangen>();
    auto second = Started<TComByteEmpfangen>();
    for (auto *d : {first.get(), second.get()}) {
        ReceiveStep(*d, true);
        ReceiveStep(*d, false);
    }
    line->Feed("A");
    // The first receiver to step takes the single byte, and the second finds the queue empty and
    // stays busy.
    first->MachEsJetzt();
    second->MachEsJetzt();
    EXPECT_EQ(first->Ports[0]->PinsToWord() & 0xFF, 'A');
    EXPECT_EQ(second->Ports[0]->Pin(8).Value, 5.0L);
}

TEST_F(ComInterfaceTest, ControlLinesFollowThePinsEveryStepAndNoNumberDoesNothing)
{
    auto d = Started<TComControl>();
    // Pin 0 drives RTS and pin 1 drives DTR. Each step drives both, RTS first.
    d->SetPinValue(0, 5);
    d->SetPinValue(1, 0);
    d->MachEsJetzt();
    d->MachEsJetzt();
    EXPECT_EQ(line->Take(), (QStringList{"RTS1", "DTR0", "RTS1", "DTR0"}));
    // On COM 0 neither the control nor the sender drives or writes anything, even on a falling
    // send edge.
    auto none = Started<TComControl>(0);
    none->SetPinValue(0, 5);
    none->MachEsJetzt();
    auto sender = Started<TComByteSenden>(0);
    SendStep(*sender, 1, true);
    SendStep(*sender, 1, false);
    EXPECT_TRUE(line->Take().isEmpty());
}

TEST_F(ComInterfaceTest, RecordsMatchHandBuiltBytesAndReadBack)
{
    using namespace recbytes;
    TComZahlSenden value;
    value.SetComPort(3);
    value.SetPrefixText(S("$02"));
    value.SetSuffixText(S("$03"));
    // Baud 8 and parity 2 appear as these numbers after the COM number in the record.
    value.Comm().SetBaudRate(8);
    value.Comm().SetParity(2);
    const std::vector<PinSpec> valuePins = {{S("Zahlenwert"), S("Z"), -1e99L, 1e99L}, {S("Senden bei neg. Flanke"), S("|SND")}};
    // The port's extra bytes: an integer 0, FormatFlags 1 as one raw byte, then float digits 5,
    // integer digits 5 and decimals 3.
    QByteArray formatBytes = Int(0);
    formatBytes.append(char(1));
    formatBytes += Int(5) + Int(5) + Int(3);
    // Record layout: the kind (2 for this value sender, 4 for the value receiver below), the
    // device record, then COM number, baud, parity, two more integers, prefix and suffix.
    const QByteArray expected = Int(2) + Device(S("serielle Schnittstelle"), 3, {{S("Zahlenwert senden"), 0, false, valuePins, formatBytes}}) +
                                Int(3) + Int(8) + Int(2) + Int(4) + Int(0) + Str(S("$02")) + Str(S("$03"));
    EXPECT_EQ(RecordOf(value), expected);

    TComZahlEmpfangen receive;
    const std::vector<PinSpec> receivePins = {{S("Zahlenwert"), S("Z"), -1e99L, 1e99L}, {S("BSY - Warten auf Zahl"), S("BSY")}};
    // A fresh receiver has COM 0, baud 6 and parity 0, and its port's extra bytes carry the sync
    // text "13".
    const QByteArray receiveBytes = Int(4) + Device(S("serielle Schnittstelle"), 0, {{S("Zahlenwert empfangen"), 0, true, receivePins, Int(0) + Str(S("13"))}}) +
                                    Int(0) + Int(6) + Int(0) + Int(4) + Int(0) + Str(QString()) + Str(QString());
    EXPECT_EQ(RecordOf(receive), receiveBytes);

    // Every kind reads its own record back to the same bytes, also into an
    // object of another kind, which takes the stored kind.
    const std::function<std::unique_ptr<TComInterface>()> makers[] = {
        [] { return std::make_unique<TComByteSenden>(); },      [] { return std::make_unique<TComBytefolgeSenden>(); },
        [] { return std::make_unique<TComZahlSenden>(); },      [] { return std::make_unique<TComByteEmpfangen>(); },
        [] { return std::make_unique<TComZahlEmpfangen>(); },   [] { return std::make_unique<TComControl>(); },
        [] { return std::make_unique<TComStringSenden>(); },    [] { return std::make_unique<TComStringEmpfangen>(); },
    };
    // Each kind, on COM 2 with a suffix, is read into a byte receiver. The reader must end exactly
    // at the record's end, the kind comes from the record, and writing again gives the same bytes.
    for (const auto &make : makers) {
        auto original = make();
        original->SetComPort(2);
        original->SetSuffixText(S("13 10"));
        // Only the sequence kind has this port, and setting its last entry checks that the final
        // one of the 257 entries survives the round trip.
        if (auto *seq = dynamic_cast<TComBytefolgeOutPort *>(original->Ports[0].get()))
            seq->Sequences[256] = S("\"last\"");
        const QByteArray bytes = RecordOf(*original);
        TComByteEmpfangen other;
        ValueReader reader(bytes);
        other.readFromStream(reader);
        EXPECT_EQ(reader.Remaining(), 0);
        EXPECT_EQ(other.Kind(), original->Kind());
        EXPECT_EQ(RecordOf(other), bytes) << original->ClassName().toStdString();
        // Receive kinds have one input, the clock, while the other kinds keep the original's input
        // count.
        EXPECT_EQ(other.InputCount, TComInterface::IsReceiveKind(other.Kind()) ? 1 : original->InputCount);
    }
}

TEST_F(ComInterfaceTest, ProjectTextsAreCutToTheirLimitAndAnUnknownKindIsAnError)
{
    TComBytefolgeSenden source;
    auto &port = static_cast<TComBytefolgeOutPort &>(*source.Ports[0]);
    // "7 " repeated until the text reaches 300 characters.
    QString tooLong;
    while (tooLong.size() < 300)
        tooLong += QStringLiteral("7 ");
    port.Sequences[1] = tooLong;
    QByteArray bytes;
    {
        ValueWriter writer(bytes);
        // The record of a program without limits: texts as long as they come.
        writer.WriteInteger(TComInterface::SendSequence);
        // The device part comes from the base writer with the 300-character sequence. The
        // remaining fields, prefix and suffix included, are written by hand at full length.
        source.TIOInterface::writeToStream(writer);
        writer.WriteInteger(1);
        for (int i = 0; i < 4; ++i)
            writer.WriteInteger(0);
        writer.WriteString(tooLong);
        writer.WriteString(tooLong);
    }
    TComBytefolgeSenden read;
    ValueReader reader(bytes);
    read.readFromStream(reader);
    EXPECT_EQ(read.PrefixText().size(), 255);
    EXPECT_EQ(read.SuffixText().size(), 255);
    // 255 characters of "7 7 7 ..." hold 128 sevens, at the even positions 0 to 254.
    EXPECT_EQ(read.PrefixBytes().size(), 128); // "7 7 7 ..." cut at 255 characters
    EXPECT_EQ(static_cast<TComBytefolgeOutPort &>(*read.Ports[0]).Sequences[1].size(), 255);

    QByteArray bad;
    ValueWriter writer(bad);
    // Kind 8 is not a known kind, so reading throws StreamError.
    writer.WriteInteger(8);
    TComByteSenden device;
    ValueReader badReader(bad);
    EXPECT_THROW(device.readFromStream(badReader), StreamError);
}

TEST_F(ComInterfaceTest, DialogOkTakesEverySettingAndCancelChangesNothing)
{
    TBTHardware host(std::make_unique<TComZahlEmpfangen>());
    auto &device = static_cast<TComInterface &>(*host.Driver());
    const QByteArray before = RecordOf(device);
    TComDialogData shown;
    // The executor edits every setting but returns 2. With that result the device's record and
    // pins must stay as they were.
    TComKonfigDialog::InstallExecutor([&](TComDialogData &data) {
        shown = data;
        data.ComIndex = 4;
        data.BaudIndex = 12;
        data.SyncText = S("$0A");
        data.PrefixText = S("1");
        data.Ports[0]->Pin(0)->SetComment(S("changed"));
        return 2;
    });
    EXPECT_EQ(host.EditProperties(), 2);
    EXPECT_EQ(shown.Caption, S("Serielle Schnittstelle - Zahlenwert empfangen"));
    EXPECT_EQ(shown.HelpContext, 41000);
    // A value receiver shows its memo, the sync button and the line parameters.
    EXPECT_EQ(shown.Visible, uint32_t(TComDialogData::ZahlRecMemo | TComDialogData::SyncBtn | TComDialogData::ParameterGroup));
    EXPECT_EQ(shown.SyncText, S("13"));
    EXPECT_EQ(RecordOf(device), before);
    EXPECT_EQ(host.InputCount, 1);
    EXPECT_EQ(host.Input(0).Name, QStringLiteral("|CK"));

    TComKonfigDialog::InstallExecutor([&](TComDialogData &data) {
        data.ComIndex = 4;
        data.BaudIndex = 12;
        data.ParityIndex = 1;
        data.SyncText = S("$0A");
        // Returning 1 takes the edits: COM 4, baud index 12, parity 1 and the sync "$0A", stored
        // as one LF byte.
        return 1;
    });
    EXPECT_EQ(host.EditProperties(), 1);
    // The executor is removed so later dialogs are not scripted.
    TComKonfigDialog::InstallExecutor({});
    EXPECT_EQ(device.ComNumber, 4);
    EXPECT_EQ(device.Comm().BaudRate(), 12);
    EXPECT_EQ(device.Comm().Parity(), 1);
    EXPECT_EQ(static_cast<TComZahlInPort &>(*device.Ports[0]).SyncBytes(), QByteArray("\n"));
    EXPECT_EQ(host.InputCount, 1);
    EXPECT_EQ(OutputNames(host), (QStringList{"BSY", "Z"}));

    // The send kinds show the frame button; the sequence kind its list, the
    // control kind no line parameters.
    TComBytefolgeSenden sequence;
    static_cast<TComBytefolgeOutPort &>(*sequence.Ports[0]).Sequences[2] = S("$FF");
    // The dialog is created and filled without being shown, so the test can inspect what it would
    // display.
    sequence.KonfigDialog = sequence.CreateKonfigDialog();
    sequence.getKonfigData();
    auto &data = static_cast<TComKonfigDialog &>(*sequence.KonfigDialog).Data;
    EXPECT_EQ(data.Visible, uint32_t(TComDialogData::BytefolgeMemo | TComDialogData::BytefolgeBtn | TComDialogData::FrameBtn |
                                     TComDialogData::ParameterGroup));
    EXPECT_EQ(data.ByteSequences.value(2), S("$FF"));
    TComControl control;
    control.KonfigDialog = control.CreateKonfigDialog();
    control.getKonfigData();
    // The control kind shows only its memo, with no line parameters.
    EXPECT_EQ(static_cast<TComKonfigDialog &>(*control.KonfigDialog).Data.Visible, uint32_t(TComDialogData::ControlMemo));
}

} // namespace
