// The records of the port-I/O devices not fixed elsewhere, against bytes
// built by hand from the devices' pin tables: a new device writes exactly
// these bytes, and reads them back to the same bytes.
#include "PortIoTestSupport.h"
#include "RecordBytes.h"
#include "hardware/cards/elv_cards/ADA162.h"
#include "hardware/cards/kolter_analogue/AD12LC.h"
#include "hardware/cards/kolter_analogue/ADGVT.h"
#include "hardware/cards/kolter_analogue/DAC4.h"
#include "hardware/cards/kolter_analogue/DAC416.h"
#include "hardware/cards/kolter_analogue/PCIAnalogkarte.h"
#include "hardware/cards/registers/PortRegisters.h"
#include "hardware/cards/uart_boxes/ADS12.h"
#include "hardware/cards/uart_boxes/KanalInterface8.h"
#include "hardware/cards/uart_boxes/Serai.h"
#include <functional>
#include "support/TestSupport.h"
#include "support/ComponentRecord.h"

namespace {

using namespace portio_test;
using namespace recbytes;

using testsupport::S;

// One pin per letter: name is prefix plus letter, comment fills %1, so ("DA", "DAC %1 out",
// "ABCD") yields DAA with "DAC A out" through DAD.
std::vector<PinSpec> Lettered(const QString &prefix, const QString &commentFormat, const char *letters)
{
    std::vector<PinSpec> pins;
    for (const char *l = letters; *l; ++l)
        pins.push_back({commentFormat.arg(QLatin1Char(*l)), prefix + QLatin1Char(*l)});
    return pins;
}

// A label shown on failure, a factory for fresh devices, and the bytes that device must write.
struct Fixture {
    const char *what;
    std::function<std::unique_ptr<TIOInterface>()> make;
    QByteArray bytes;
};

std::vector<Fixture> Fixtures()
{
    const QString kanal = S("Kanal ");
    const long double tenVolts = 10; // the ADGVT's default range
    std::vector<Fixture> f;
    // The register devices are expected at base 0, their default.
    f.push_back({"TrPort", [] { return std::make_unique<TrPort>(); },
                 Device(S("8-Bit-Register (read)"), 0, {{S("Daten"), 0, true, Numbered(S("Bit "), S("D"), 0, 8)}})});
    f.push_back({"TrPort16", [] { return std::make_unique<TrPort16>(); },
                 Device(S("16-Bit-Register (read)"), 0, {{S("Daten"), 0, true, Numbered(S("Bit "), S("D"), 0, 16)}})});
    f.push_back({"TwPort16", [] { return std::make_unique<TwPort16>(); },
                 Device(S("16-Bit-Register (write)"), 0, {{S("Daten"), 0, false, Numbered(S("Bit "), S("D"), 0, 16)}})});
    // This card's record begins with two integers, 1 and 0, before its device record.
    f.push_back({"TPCIAnalogkarte", [] { return std::make_unique<TPCIAnalogkarte>(); },
                 Int(1) + Int(0) +
                     Device(S("Analoge Kolter PCI-Karte"), 0,
                            {{S("Analogeingänge"), 0, true, Scaled(Numbered(S("Analog "), S("A"), 0, 16), -10, 10, 65535, false)},
                             {S("Analogausgänge"), 0, false, Scaled(Lettered(S("DA"), S("DAC %1 out"), "ABCD"), -10, 10, 4095, false)},
                             {S("Digitalausgang"), 0, false, {{S("Digital Out"), S("DO")}}},
                             {S("Digitaleingang"), 0, true, {{S("Digital In"), S("DI")}}}})});
    // Sixteen channels K1..K16 commented "Kanal 1".."Kanal 16"; the port's own bytes after its
    // record are Int(2).
    PortSpec adgvt{S("ADGVT Analogeingänge"), 0x300, true,
                   Scaled(Numbered(kanal, S("K"), 1, 16), -tenVolts, tenVolts, 65535, false), Int(2)};
    f.push_back({"TADGVT", [] { return std::make_unique<TADGVT>(); }, Device(S("Kolter ADGVT"), 0x300, {adgvt})});
    PortSpec ad12{S("Analogeingänge"), 0, true, Scaled(Numbered(S("Analog "), S("A"), 0, 16), 0, 5, 4095, false),
                  Bool(true)};
    std::vector<PinSpec> io;
    for (int i = 0; i < 8; ++i)
        io.push_back({QStringLiteral("Port A - Bit %1").arg(i), QStringLiteral("P%1").arg(i + 1)});
    f.push_back({"TAD12LC", [] { return std::make_unique<TAD12LC>(); },
                 Device(S("Kolter AD12LC"), 0, {ad12, {S("IO-Port"), 0, true, io}}) + Int(0x98)});
    std::vector<PinSpec> dac;
    for (int i = 1; i <= 4; ++i)
        dac.push_back({QStringLiteral("DAC %1 out").arg(i), QStringLiteral("DA%1").arg(i)});
    // The analog outputs are scalable over -2.5..2.5 with raw 0..65535; the digital outputs keep
    // the defaults 0..5 and raw 0..255.
    PortSpec dac416{S("Analogausgänge"), 0, false, Scaled(dac, -2.5L, 2.5L, 65535, true), Int(0) + Bool(false)};
    f.push_back({"TDAC416", [] { return std::make_unique<TDAC416>(); },
                 Device(S("Kolter PCI-DAC 416/412"), 0,
                        {dac416, {S("Digitalausgänge"), 0, false, {{S("Digital 0 out"), S("D0")}, {S("Digital 1 out"), S("D1")}}}})});
    f.push_back({"TDAC4", [] { return std::make_unique<TDAC4>(); },
                 Device(S("Kolter DAC4"), 0x300,
                        {{S("DAC4 Analogausgänge"), 0x300, false, Scaled(Numbered(kanal, S("K"), 1, 4), -10, 10, 4095, false)}})});
    PortSpec adaIn{S("Analogeingänge"), 0x300, true, Scaled(Numbered(kanal, S("AD"), 0, 8), 0, 2, 65535, false),
                   Int(0)};
    // The output port comes first here, and its pins, being circuit-fed, also come first in the
    // flat copies.
    f.push_back({"TADA162", [] { return std::make_unique<TADA162>(); },
                 Device(S("ELV ADA16-2 Karte"), 0x300,
                        {{S("Analogausgänge"), 0x300, false, Scaled(Numbered(kanal, S("DA"), 0, 8), -2, 2, 4095, false)}, adaIn})});
    f.push_back({"TSerai812", [] { return std::make_unique<TSerai812>(); },
                 Device(S("SERAI 8-12"), 0x3F8,
                        {{S("Analogeingänge"), 0x3F8, true, Scaled(Numbered(kanal, S("CH"), 1, 8), 0, 4.095L, 4095, true)}})});
    // Pins K2..K7 share raw 0..1023; the loop then gives each its own range from the table, first
    // pin -5..5.
    std::vector<PinSpec> klemmen = Scaled(Numbered(S("Klemme "), S("K"), 2, 6), 0, 0, 1023, true);
    const long double ranges[6][2] = {{-5, 5}, {0, 10}, {-10, 10}, {-10, 10}, {0, 10}, {-5, 5}};
    for (int i = 0; i < 6; ++i) {
        klemmen[size_t(i)].lower = ranges[i][0];
        klemmen[size_t(i)].upper = ranges[i][1];
    }
    f.push_back({"TSerai610", [] { return std::make_unique<TSerai610>(); },
                 Device(S("SERAI 6-10"), 0x3F8, {{S("Analogeingänge"), 0x3F8, true, klemmen}})});
    f.push_back({"T8KanalInterface", [] { return std::make_unique<T8KanalInterface>(); },
                 Device(S("Conrad 8-Kanal-Interface"), 0x3F8,
                        {{S("Analogeingänge"), 0x3F8, true, Scaled(Numbered(kanal, S("K"), 0, 8), 0, 5, 4096, true)}})});
    f.push_back({"TADS12", [] { return std::make_unique<TADS12>(); },
                 Device(S("ADS 12 AD-Wandler"), 0x3F8,
                        {{S("Analogeingänge"), 0x3F8, true, Scaled(Numbered(kanal, S("IN"), 0, 8), 0, 4.095L, 4095, false)}})});
    return f;
}

class RecordFixturesTest : public PortIoTest {};

TEST_F(RecordFixturesTest, NewDevicesWriteTheirTablesAndReadThemBack)
{
    for (const Fixture &f : Fixtures()) {
        auto device = f.make();
        // Comparing hex with spaces makes a mismatch show the exact byte that differs.
        EXPECT_EQ(RecordOf(*device).toHex(' ').toStdString(), f.bytes.toHex(' ').toStdString()) << f.what;
        auto back = f.make();
        // A second fresh device reads the bytes and must write them unchanged.
        ReadPortRecord(*back, f.bytes);
        EXPECT_EQ(RecordOf(*back), f.bytes) << f.what;
    }
}

} // namespace
