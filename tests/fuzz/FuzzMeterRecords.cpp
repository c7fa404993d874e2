// What meters and serial instruments send, and their devices' records. The
// first byte chooses: odd, a device record (the device by the byte's upper
// bits), read, written and read again; even, the bytes as a meter's stream,
// fed in pieces through the framing readers (the receive texts must stay
// bounded) and every decoder; a stream for a meter's own decoder (the
// upper bits 7) names the protocol code in its first byte.
#include "FuzzApp.h"
#include "FuzzTarget.h"
#include "core/stream/ValueStream.h"
#include "hardware/serial_usb/climate/ClimateDecoders.h"
#include "hardware/serial_usb/climate/ClimateInterfaces.h"
#include "hardware/serial_usb/hid_multimeter/HID_DMM.h"
#include "hardware/serial_usb/hid_multimeter/HidDecoders.h"
#include "hardware/serial_usb/hygrosens/HygrosensLines.h"
#include "hardware/serial_usb/hygrosens/HygrosensSystems.h"
#include "hardware/serial_usb/instruments/InstrumentDecoders.h"
#include "hardware/serial_usb/instruments/Instruments.h"
#include "hardware/serial_usb/multimeter/DMMInterface.h"
#include "hardware/serial_usb/multimeter_segment/SegmentDecoders.h"
#include "hardware/serial_usb/multimeter_text/TextDecoders.h"
#include "hardware/serial_usb/power_supplies/PowerSupplies.h"
#include <QByteArray>
#include <cmath>

namespace {

using MeterText::kMaxPending;
using MeterText::View;

// Traps once a receive buffer holds more than kMaxPending bytes; each case calls it after
// appending, so the piece that pushed a buffer past the bound is the one that traps.
void Bounded(const QByteArray &text)
{
    if (text.size() > kMaxPending)
        __builtin_trap();
}

// Channels are numbered from 1 to kMax inclusive; only a channel the decoder set is read, and only
// a NaN there traps.
void Finite(const ChannelUpdates &u)
{
    for (int k = 1; k <= ChannelUpdates::kMax; ++k)
        if (u.Has(k) && std::isnan(u.Value(k)))
            __builtin_trap();
}

std::unique_ptr<TIOInterface> Device(int selector)
{
    // The selector (0 to 127) is taken modulo 13, so the remainder 12 falls to the default; for
    // example, selector 25 gives 12 and a THT_Feuchte.
    switch (selector % 13) {
    case 0: return std::make_unique<TDMMInterface>();
    case 1: return std::make_unique<THygrotecInterface>();
    case 2: return std::make_unique<TSartoriusInterface>();
    case 3: return std::make_unique<THID_DMM>();
    case 4: return std::make_unique<TVoltcraft_Digi35CPU>();
    case 5: return std::make_unique<TMotech_LPS305>();
    case 6: return std::make_unique<TVoltcraft_MXG9810A>();
    case 7: return std::make_unique<TP500>();
    case 8: return std::make_unique<TAN80>();
    case 9: return std::make_unique<TLCR4080>();
    case 10: return std::make_unique<THT_Wetter>();
    case 11: return std::make_unique<THT_Temp16>();
    default: return std::make_unique<THT_Feuchte>();
    }
}

// A record the first read refuses ends the run quietly; once one is accepted, its own written form
// must read back without a StreamError and give the same name and pin count.
void DeviceRecord(int selector, const QByteArray &bytes)
{
    auto device = Device(selector);
    ValueReader reader(bytes);
    try {
        device->readFromStream(reader);
    } catch (const StreamError &) {
        return;
    }
    // What was read writes a record that reads back.
    QByteArray again;
    ValueWriter writer(again);
    device->writeToStream(writer);
    // A fresh object of the same class, so the comparison sees only what the written record
    // carries.
    auto copy = Device(selector);
    ValueReader back(again);
    try {
        copy->readFromStream(back);
    } catch (const StreamError &) {
        __builtin_trap();
    }
    if (copy->Name != device->Name || copy->PinCount() != device->PinCount())
        __builtin_trap();
}

// Runs every decoder on the whole input at once, whatever the selector; the instrument decoders'
// results are dropped, so for them only a crash counts.
void Decoders(std::string_view v)
{
    for (int channels = 2; channels <= 5; ++channels)
        Finite(TextDecoders::Metex(v, channels));
    Finite(TextDecoders::VC6x0(v));
    Finite(TextDecoders::PR506(v));
    Finite(TextDecoders::VC350(v));
    Finite(TextDecoders::VC6x5(v));
    Finite(TextDecoders::GDM70x(v));
    Finite(TextDecoders::LX1108(v));
    Finite(SegmentDecoders::VC8x0(v));
    Finite(SegmentDecoders::DT4000ZC(v));
    Finite(SegmentDecoders::HC608(v));
    Finite(SegmentDecoders::VC9x0(v));
    Finite(SegmentDecoders::MS1280(v));
    Finite(ClimateDecoders::Hygrometer8711(v));
    Finite(ClimateDecoders::Anemometer8903(v));
    Finite(ClimateDecoders::Thermometer8851(v, 2));
    Finite(ClimateDecoders::Manometer82xxx(v));
    Finite(ClimateDecoders::Sartorius(v));
    Finite(HidDecoders::MetexHID(v));
    (void)InstrumentDecoders::MXG9810A(v);
    (void)InstrumentDecoders::AN80(v);
    (void)InstrumentDecoders::LCR4080(v);
    // WeatherValue is reached only for a line that Parse accepted.
    if (const auto line = HygrosensLines::Parse(v))
        (void)HygrosensLines::WeatherValue(*line);
}

// The framing readers, fed piece by piece.
void Stream(int selector, const QByteArray &bytes, int piece)
{
    // The one receive buffer for cases 0 to 4; record is used only by case 4, for the bytes
    // unpacked from the reports.
    QByteArray text;
    QByteArray record;
    TMotech_LPS305 lps;
    // The second port is used as the status port; case 5 feeds its Received buffer directly.
    auto &status = static_cast<TMotech_LPS305StatusPort &>(*lps.Ports[1]);
    TDMMInterface dmm;
    qsizetype at = 0;
    // Only when the selector modulo 8 is 7 does the first byte choose one of 24 models and get
    // skipped; selector 6 also reaches the default case, but with the meter's default model.
    if (selector % 8 == 7 && !bytes.isEmpty()) {
        dmm.SetModel(uint8_t(bytes[0]) % 24);
        at = 1;
    }
    // The last piece may be shorter than the others.
    for (; at < bytes.size(); at += piece) {
        const QByteArray chunk = bytes.mid(at, piece);
        switch (selector % 8) {
        case 0:
            MeterText::AppendUpToZero(text, chunk.constData(), chunk.size());
            Bounded(text);
            if (const auto r = TextDecoders::TakeGdmRecord(text))
                Finite(TextDecoders::GDM70x(View(*r)));
            break;
        case 1:
            MeterText::AppendBounded(text, chunk.constData(), chunk.size());
            Bounded(text);
            // The buffer is emptied after each decoded frame, so the next frame starts from
            // nothing.
            if (SegmentDecoders::SyncDT4000ZC(text)) {
                Finite(SegmentDecoders::DT4000ZC(View(text)));
                text.clear();
            }
            break;
        case 2:
            for (const char c : chunk) {
                MeterText::AppendBounded(text, &c, 1);
                // The closing ']' is appended before HC608 decodes, so each frame ends with it.
                if (c == ']') {
                    Finite(SegmentDecoders::HC608(View(text)));
                    text.clear();
                }
            }
            Bounded(text);
            break;
        case 3:
            MeterText::AppendUpToZero(text, chunk.constData(), chunk.size(), '\r');
            Bounded(text);
            // Takes every complete line in the buffer, not only the first.
            while (const auto line = HygrosensLines::TakeLine(text))
                if (const auto parsed = HygrosensLines::Parse(View(*line)))
                    (void)HygrosensLines::WeatherValue(*parsed);
            break;
        case 4:
            MeterText::AppendBounded(text, chunk.constData(), chunk.size());
            HidDecoders::UnpackAdapterReports(text, [&](uint8_t b) {
                const char c = char(b);
                MeterText::AppendBounded(record, &c, 1);
                // The bytes 0xE8, 0xE1 and 13 each close a record, which both VC8x0 and VC9x0 then
                // decode.
                if (b == 0xE8 || b == 0xE1 || b == 13) {
                    Finite(SegmentDecoders::VC8x0(View(record)));
                    Finite(SegmentDecoders::VC9x0(View(record)));
                    record.clear();
                }
            });
            Bounded(text);
            Bounded(record);
            break;
        case 5:
            status.Waiting = true;
            MeterText::AppendUpToZero(status.Received, chunk.constData(), chunk.size());
            status.TakeLines();
            Bounded(status.Received);
            break;
        default:
            // A serial meter's decoder on what one collection gathered.
            dmm.Meter().ReceivedText = chunk;
            dmm.Meter().Decode();
            break;
        }
    }
}

} // namespace

void FuzzInit() { fuzzapp::Start(); }

void FuzzRun(const uint8_t *data, size_t size)
{
    if (size == 0)
        return;
    // Bit 0 chooses a device record or a stream; the upper seven bits give the selector.
    const int selector = data[0] >> 1;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if (data[0] & 1) {
        DeviceRecord(selector, bytes);
        return;
    }
    Decoders(View(bytes));
    // The piece size runs from 1 to 37; for example, an input of 40 bytes gives 1 + 40 % 37 =
    // 4-byte pieces.
    Stream(selector, bytes, 1 + int(size % 37));
}
