// Every record of the COM components and boxes against bytes built by hand
// from their pin tables (the records fixed beside their families are not
// repeated here): a new object writes exactly these bytes and reads them
// back to the same bytes.
#include "../cards/portio/RecordBytes.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/SerialInterface.h"
#include "hardware/serial_usb/ComBoxDevices.h"
#include <gtest/gtest.h>
#include <functional>
#include "support/TestSupport.h"

namespace {

using namespace recbytes;

using testsupport::S;

// "<prefix><first>" .. commented "<comment><first>" .., with a range.
std::vector<PinSpec> Pins(const char *comment, const char *prefix, int first, int count, long double lower = 0,
                          long double upper = 5, int rawMax = 255, bool scalable = false)
{
    // Builds the pin list with Numbered, then applies Scaled with the range. The defaults give 0
    // to 5, 255 in the raw field and no scaling, so Pins("Bit ", "DO", 0, 8) yields eight pins
    // from DO0 upward in that default range.
    return Scaled(Numbered(S(comment), S(prefix), first, count), lower, upper, rawMax, scalable);
}

// Joins two pin lists. The left list is taken by value, so the caller's list is copied and
// extended. Here it appends single pins such as the send pin after a numbered block.
std::vector<PinSpec> operator+(std::vector<PinSpec> a, const std::vector<PinSpec> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A single zero byte. Most box fixtures end their record with it after the device block.
QByteArray ComByte() { return QByteArray(1, '\0'); }

// The tail of a COM component's record: COM number 0, 9600 baud, no parity,
// 8 data bits, 1 stop bit, no prefix, no suffix.
QByteArray ComTail() { return Int(0) + Int(6) + Int(0) + Int(4) + Int(0) + Str(QString()) + Str(QString()); }

// A class name as registered with DeviceRegistry, paired with the exact bytes its record must
// have.
struct Fixture {
    const char *device;
    QByteArray bytes;
};

std::vector<Fixture> Fixtures()
{
    // The device caption shared by all six COM components.
    const QString com = S("serielle Schnittstelle");
    // The send pin that the sending COM components append after their data pins.
    const PinSpec send{S("Senden bei neg. Flanke"), S("|SND")};
    // The text pin has the range -1e99 to 1e99 instead of the default 0 to 5.
    const PinSpec text{S("String"), S("$"), -1e99L, 1e99L};
    // One Int(0) followed by 256 empty strings. TComBytefolgeSenden's port carries these as its
    // trailing bytes after the pins.
    QByteArray sequences = Int(0);
    for (int i = 0; i < 256; ++i)
        sequences += Str(QString());
    std::vector<PinSpec> motors, extensionMotors;
    // Motors come in left/right pairs, M1L, M1R up to M4L, M4R. The extension pins add 4 to both
    // the text and the name, so m = 1 gives "Motor 5 links" and M5L.
    for (int m = 1; m <= 4; ++m) {
        motors.push_back({S("Motor %1 links").arg(m), S("M%1L").arg(m)});
        motors.push_back({S("Motor %1 rechts").arg(m), S("M%1R").arg(m)});
        extensionMotors.push_back({S("Motor %1 links").arg(m + 4), S("M%1L").arg(m + 4)});
        extensionMotors.push_back({S("Motor %1 rechts").arg(m + 4), S("M%1R").arg(m + 4)});
    }
    // The fischertechnik analogue inputs run from 0 to 100, are scalable and carry 1024 in the
    // last field.
    const std::vector<PinSpec> analogueFt = {{S("Analog EX [%]"), S("EX"), 0, 100, true, 0, 1024},
                                             {S("Analog EY [%]"), S("EY"), 0, 100, true, 0, 1024}};
    std::vector<PinSpec> pcioOut, pcioIn;
    // The outer loop runs A before B, so all eight A pins come first. A uses connector pins 2 to 9
    // and B uses 15 to 22; n = 3 on B gives "Ausgang B3 - Pin 18" with the name OB3, or IB3 for
    // the input.
    for (const char *letter : {"A", "B"})
        for (int n = 0; n < 8; ++n) {
            const int pin = n + (letter[0] == 'A' ? 2 : 15);
            pcioOut.push_back({S("Ausgang %1%2 - Pin %3").arg(S(letter)).arg(n).arg(pin), S("O%1%2").arg(S(letter)).arg(n)});
            pcioIn.push_back({S("Eingang %1%2 - Pin %3").arg(S(letter)).arg(n).arg(pin), S("I%1%2").arg(S(letter)).arg(n)});
        }
    std::vector<PinSpec> serai610;
    // Each row is the lower and upper bound of one terminal, indexed by n - 2. K2 and K7 are -5 to
    // 5, K3 and K6 are 0 to 10, and K4 and K5 are -10 to 10, all scalable with 1023 in the last
    // field.
    const long double ranges[6][2] = {{-5, 5}, {0, 10}, {-10, 10}, {-10, 10}, {0, 10}, {-5, 5}};
    for (int n = 2; n <= 7; ++n)
        serai610.push_back({S("Klemme %1").arg(n), S("K%1").arg(n), ranges[n - 2][0], ranges[n - 2][1], true, 0, 1023});
    std::vector<PinSpec> m232Analogue;
    // Channel n is named ANn and its text gives pin n + 1, so n = 0 gives "Analog 0-Pin 1".
    for (int n = 0; n < 6; ++n)
        m232Analogue.push_back({S("Analog %1-Pin %2").arg(n).arg(n + 1), S("AN%1").arg(n), 0, 5, true, 0, 1024});
    // The M232 record ends with the zero byte followed by eight true booleans.
    QByteArray m232Tail = ComByte();
    for (int i = 0; i < 8; ++i)
        m232Tail += Bool(true);

    // The COM components start with different leading Ints (0, 1, 3, 5, 6, 7), and a few boxes
    // start with Int(0). TVModul, TVModulUSB and TxcomUSB end right after the device block.
    // TM232's digital output port has an empty pin list. TMini_Counter's upper bound is
    // 4294967295, which is 2^32 - 1.
    return {
        {"TComByteSenden", Int(0) + Device(com, 0, {{S("Byte senden"), 0, false, Pins("Bit ", "DO", 0, 8) + std::vector{send}, Int(0)}}) + ComTail()},
        {"TComBytefolgeSenden", Int(1) + Device(com, 0, {{S("Bytefolge senden"), 0, false, Pins("Bit ", "DS", 0, 8) + std::vector{send}, sequences}}) + ComTail()},
        {"TComByteEmpfangen", Int(3) + Device(com, 0, {{S("Byte empfangen"), 0, true, Pins("Bit ", "DI", 0, 8) + std::vector<PinSpec>{{S("BSY - Warten auf Byte"), S("BSY")}}, Int(0)}}) + ComTail()},
        {"TComControl", Int(5) + Device(com, 0, {{S("RTS / DTR"), 0, false, {{S("RTS"), S("RTS")}, {S("DTR"), S("DTR")}}}}) + ComTail()},
        {"TComStringSenden", Int(6) + Device(com, 0, {{S("String senden"), 0, false, {text, send}}}) + ComTail()},
        {"TComStringEmpfangen", Int(7) + Device(com, 0, {{S("String empfangen"), 0, true, {text, {S("BSY - Warten auf Zahl"), S("BSY")}}, Int(0) + Str(S("13"))}}) + ComTail()},
        {"TFT_IntelligentExtension", Device(S("ft-Interface + Extension"), 0,
                                            {{S("Motorausgänge"), 0, false, motors},
                                             {S("Digital-Eingänge"), 0, true, Pins("Digitaleingang E", "E", 1, 8)},
                                             {S("Digitaleingänge (Extension)"), 0, true, Pins("Digitaleingang E", "E", 9, 8)},
                                             {S("Motorausgänge (Extension)"), 0, false, extensionMotors},
                                             {S("Analog-Eingänge"), 0, true, analogueFt}}) + ComByte()},
        {"TOpto4In", Device(S("Kolter USB Opto-4 In"), 0, {{S("Eingänge"), 0, true, Pins("Opto ", "O", 1, 4)}}) + ComByte()},
        {"TOpto4Out", Device(S("Kolter USB Opto-4 Out"), 0, {{S("Ausgänge"), 0, false, Pins("Opto ", "O", 1, 4)}}) + ComByte()},
        {"TMini_Proto", Device(S("Kolter USB-Proto"), 0, {{S("TTL-Ausgänge"), 0, false, Pins("TTL-Ausgang ", "O", 0, 16)},
                                                          {S("TTL-Eingänge"), 0, true, Pins("TTL-Eingang ", "I", 0, 16)}}) + ComByte()},
        {"TMini_IO", Device(S("Kolter USB-IO"), 0, {{S("Relaisausgänge"), 0, false, Pins("Relais ", "R", 1, 2)},
                                                    {S("Optoeingänge"), 0, true, Pins("Opto ", "O", 1, 2)}}) + ComByte()},
        {"TMini_Counter", Device(S("Kolter USB-Counter"), 0, {{S("Zähler"), 0, true, {{S("Zählerstand"), S("Z"), 0, 4294967295.0L}}},
                                                              {S("Reset"), 0, false, {{S("Reset"), S("RST")}}}}) + ComByte()},
        {"TVModul", Device(S("VModul-I/O"), 0, {{S("Relais"), 0, false, Pins("Relais ", "R", 1, 16)},
                                                {S("Optoeingänge"), 0, true, Pins("Eingang ", "I", 1, 16)}})},
        {"TVModulUSB", Device(S("VModul-I/O-USB"), 0, {{S("Relais des VModul-I/O"), 0, false, Pins("Relais ", "R", 1, 16)},
                                                       {S("Opto-Eingänge des VModul-I/O"), 0, true, Pins("Eingang ", "I", 1, 16)}})},
        {"TxcomUSB", Device(S("Kolter USB-PROTO"), 0, {{S("TTL-Ausgänge"), 0, false, Pins("Ausgang ", "O", 1, 16)},
                                                       {S("TTL-Eingänge"), 0, true, Pins("Eingang ", "I", 1, 16)}})},
        {"TVModulADUSB", Int(0) + Device(S("VModul A/D-USB"), 0, {{S("Analogeingänge"), 0, true, Pins("Analog ", "A", 0, 16, -10, 10, 65535)}})},
        {"TMini_AD", Int(0) + Device(S("VModul A/D-USB -mini-"), 0, {{S("Analogeingang"), 0, true, {{S("Analogeingang"), S("A"), -10, 10, false, 0, 65535}}}})},
        {"TSerai812_API", Device(S("SERAI 8-12"), 0, {{S("Analogeingänge"), 0, true, Pins("Kanal ", "K", 1, 8, 0, 4.095L, 4095, true)}}) + ComByte()},
        {"TSerai610_API", Device(S("SERAI 6-10"), 0, {{S("Analogeingänge"), 0, true, serai610}}) + ComByte()},
        {"T8KanalInterface_API", Device(S("Conrad 8-Kanal"), 0, {{S("Analog-Eingänge"), 0, true, Pins("Kanal ", "K", 0, 8, 0, 5, 4096, true)}}) + ComByte()},
        {"TSios", Device(S("SIOS-Interface"), 0,
                         {{S("Digitalausgänge"), 0, false, Pins("Bit ", "DO", 0, 8)},
                          {S("Analogausgänge"), 0, false, {{S("Analog Ausgang A"), S("AOA"), 0, 5, true}, {S("Analog Ausgang B"), S("AOB"), 0, 5, true}}},
                          {S("Digitaleingänge"), 0, true, Pins("Bit ", "DI", 0, 8)},
                          {S("Analogeingänge"), 0, true, {{S("Analogeingang A"), S("AIA"), 0, 5, true}, {S("Analogeingang B"), S("AIB"), 0, 5, true},
                                                          {S("Analogeingang C"), S("AIC"), 0, 2.5L, true}, {S("Analogeingang D"), S("AID"), 0, 2.5L, true}}}}) + ComByte()},
        {"THTronic_USB_Modul", Device(S("H-TRONIC"), 0, {{S("Analogeingänge"), 0, true, Pins("Kanal ", "IN", 0, 8, 0, 2.047L, 1023)}}) + ComByte()},
        {"TELVInterface", Device(S("ELV PC-IO Interface"), 0, {{S("Digitalausgänge"), 0, false, pcioOut}, {S("Digitaleingänge"), 0, true, pcioIn}}) + ComByte()},
        {"TIO88", Device(S("ELV-IO88"), 0, {{S("Digitalausgänge"), 0, false, Pins("Ausgang ", "DO", 0, 8)},
                                            {S("Digitaleingänge"), 0, true, Pins("Eingang ", "DI", 0, 8)}}) + ComByte()},
        {"TM232", Device(S("M232-Interface"), 0, {{S("Digitalausgänge"), 0, false, {}},
                                                  {S("Digitaleingänge"), 0, true, Pins("Digital I/O ", "I0", 0, 8)},
                                                  {S("Analogeingänge"), 0, true, m232Analogue}}) + m232Tail},
        {"TWettersensor", Int(0) + Device(S("ELV-Wettersensor"), 0, {{S("Aussensensor V1.1"), 0, true, {{S("Temperatur"), S("T"), -30, 70}}}}) + ComByte()},
        {"TADS12_API", Device(S("ADS 12 AD-Wandler"), 0, {{S("Analogeingänge"), 0, true, Pins("Kanal ", "IN", 0, 8, 0, 4.095L, 4095)}}) + ComByte()},
        {"TLTC2400", Device(S("LTC2400"), 0, {{S("Analogeingänge"), 0, true, {{S("Eingang E1"), S("E1"), 0, 5, true}}}}) + ComByte()},
    };
}

TEST(ComBoxRecords, AgainstHandBuiltBytes)
{
    // The texts the devices put into their records depend on the language, so index 0 is set and
    // the translations are built before any device is created.
    Sprachen::SetLanguageIndex(0);
    Translator::BuildTranslations();
    // ComPorts is cleared before registration and again at the end, so port state shared between
    // device objects does not carry into or out of this test.
    ComPorts::Clear();
    RegisterComBoxDevices();
    for (const Fixture &f : Fixtures()) {
        // All fixtures run inside one test, so each failure is tagged with its class name.
        SCOPED_TRACE(f.device);
        auto device = DeviceRegistry::Instance().Create(QString::fromLatin1(f.device));
        ASSERT_NE(device, nullptr);
        // A newly created device must write the fixture bytes exactly.
        QByteArray bytes;
        ValueWriter writer(bytes);
        device->writeToStream(writer);
        EXPECT_EQ(bytes, f.bytes);
        // A second new device reads the fixture. Remaining() being 0 shows the read consumed every
        // byte, and writing that device again must reproduce the same bytes.
        auto back = DeviceRegistry::Instance().Create(QString::fromLatin1(f.device));
        ValueReader reader(f.bytes);
        back->readFromStream(reader);
        EXPECT_EQ(reader.Remaining(), 0);
        QByteArray again;
        ValueWriter againWriter(again);
        back->writeToStream(againWriter);
        EXPECT_EQ(again, f.bytes);
    }
    ComPorts::Clear();
}

} // namespace
