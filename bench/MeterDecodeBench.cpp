// Decoding one second of data from 20 serial meters at once: ten protocols,
// two meters each, every meter sending as fast as its line allows (the
// worst case; meters that are asked send less). Each record goes through
// the framing its meter uses and its decoder into the meter's channels.
// "core_percent" is the share of one core that a second of this data costs.
#include "hardware/serial_usb/multimeter/DMMInterface.h"
#include "hardware/serial_usb/multimeter_segment/SegmentDecoders.h"
#include "hardware/serial_usb/multimeter_text/TextDecoders.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using MeterText::View;

// One meter: its protocol code, one record as it arrives, and how many of
// them its line carries in a second (baud rate / bits per character /
// record length).
struct Stream {
    int Code;
    QByteArray Record;
    int PerSecond;
};

std::vector<Stream> Streams()
{
    const QByteArray vc820 = QByteArray::fromHex("1020354D5B617F8297A0B8C0D4E8");
    QByteArray vc608(49, '\0');
    vc608[48] = ']';
    vc608[14] = 0x0D;
    const QByteArray metex4 = QByteArray("DC -1.234mV  \r") + "DC  5.678    \r" + "FR  50.00Hz  \r" + "TE   21.5    \r";
    return {
        {0, "DC -1.234mV  \r", 1200 / 10 / 14},
        {1, metex4, 9600 / 10 / 56},
        {14, vc820, 2400 / 10 / 14},
        {20, vc820, 2400 / 10 / 14},
        {15, vc608, 9600 / 9 / 49},
        {21, QByteArray::fromHex("313233343531313030") + "\r", 2400 / 10 / 10},
        {3, "\x02" "AB-1.234mV  CD 50.00Hz  ", 9600 / 10 / 25},
        {23, QByteArray::fromHex("000104123402050000"), 9600 / 10 / 9},
        {22, "000050200001234\r", 9600 / 10 / 16},
        {13, "DC -1.234mV\r\n", 2400 / 10 / 13},
    };
}

void BM_TwentyMetersOneSecond(benchmark::State &state)
{
    const std::vector<Stream> streams = Streams();
    std::vector<std::unique_ptr<TDMMInterface>> meters;
    for (int i = 0; i < 20; ++i) {
        meters.push_back(std::make_unique<TDMMInterface>());
        meters.back()->SetModel(streams[size_t(i) % streams.size()].Code);
    }
    QByteArray frames[20];
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (size_t i = 0; i < meters.size(); ++i) {
            const Stream &s = streams[i % streams.size()];
            TSerialMultimeter &meter = meters[i]->Meter();
            for (int r = 0; r < s.PerSecond; ++r) {
                QByteArray &frame = frames[i];
                switch (s.Code) {
                case 3: // polled, framed by STX
                    MeterText::AppendUpToZero(frame, s.Record.constData(), s.Record.size());
                    if (const auto record = TextDecoders::TakeGdmRecord(frame))
                        meter.Apply(TextDecoders::GDM70x(View(*record)));
                    break;
                case 20: // resynchronised in the receive event
                    MeterText::AppendBounded(frame, s.Record.constData(), s.Record.size());
                    if (SegmentDecoders::SyncDT4000ZC(frame)) {
                        meter.Apply(SegmentDecoders::DT4000ZC(View(frame)));
                        frame.clear();
                    }
                    break;
                case 15: // byte by byte up to "]"
                    for (const char c : s.Record) {
                        MeterText::AppendBounded(frame, &c, 1);
                        if (c == ']') {
                            meter.Apply(SegmentDecoders::HC608(View(frame)));
                            frame.clear();
                        }
                    }
                    break;
                default: // what one collection gathered
                    meter.ReceivedText = s.Record;
                    meter.Decode();
                    break;
                }
            }
            benchmark::DoNotOptimize(meter.GetValue(1));
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["core_percent"] = 100.0 * elapsed.count() / double(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_TwentyMetersOneSecond)->Unit(benchmark::kMicrosecond);

} // namespace
