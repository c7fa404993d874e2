// The COM components' and boxes' readers of outside data. The first byte
// chooses: below 128 the record of one device class (its value modulo the
// number of classes), which must write back what it read; from 128 on a
// frame decoder over the rest (CSI 7002 and PC-IO 16 replies, IO88 and
// M232 replies, weather telegrams, the H-TRONIC reply, fischertechnik
// replies).
#include "FuzzTarget.h"
#include "core/stream/ValueStream.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/SerialInterface.h"
#include "hardware/serial_usb/ComBoxDevices.h"
#include "hardware/serial_usb/elv_serial/ElvFrames.h"
#include "hardware/serial_usb/elv_weather/WeatherTelegram.h"
#include "hardware/serial_usb/fischertechnik/FT_Intelligent.h"
#include "hardware/serial_usb/htronic/HTronic_USB_Modul.h"
#include <QByteArray>
#include <cmath>
#include <cstdio>

namespace {
QStringList g_classes;
} // namespace

void FuzzInit()
{
    RegisterComBoxDevices();
    g_classes = ComBoxClassNames();
}

void FuzzRun(const uint8_t *data, size_t size)
{
    if (size == 0)
        return;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if (data[0] < 128) {
        auto device = DeviceRegistry::Instance().Create(g_classes[data[0] % g_classes.size()]);
        ValueReader reader(bytes);
        try {
            device->readFromStream(reader);
        } catch (const StreamError &) {
            ComPorts::Clear();
            return;
        }
        // What was read writes back and reads again to the same bytes.
        QByteArray once;
        ValueWriter writer(once);
        device->writeToStream(writer);
        auto again = DeviceRegistry::Instance().Create(device->ClassName());
        ValueReader back(once);
        try {
            again->readFromStream(back);
        } catch (const StreamError &e) {
            fprintf(stderr, "%s: %s\n", qPrintable(device->ClassName()), qPrintable(e.message()));
            __builtin_trap();
        }
        QByteArray twice;
        ValueWriter writer2(twice);
        again->writeToStream(writer2);
        if (twice != once)
            __builtin_trap();
        if (device->InputCount < 0 || device->OutputCount() < 0)
            __builtin_trap();
        ComPorts::Clear();
        return;
    }
    switch (data[0] % 6) {
    case 0:
        (void)ElvFrames::CsiReplyValue(bytes);
        (void)ElvFrames::PcIoReplyValue(bytes);
        break;
    case 1:
        (void)ElvFrames::Io88ReplyValue(bytes);
        break;
    case 2:
        if (ElvFrames::M232AnalogueValue(bytes) > 0x0FFF)
            __builtin_trap();
        (void)ElvFrames::M232LinesValue(bytes);
        break;
    case 3: {
        TWeatherTelegram telegram;
        for (char c : bytes) {
            telegram.Take(uint8_t(c));
            if (!telegram.Complete())
                continue;
            const std::array<uint8_t, 5> d = {telegram.Data(0), telegram.Data(1), telegram.Data(2), telegram.Data(3),
                                              telegram.Data(4)};
            for (double v : TWeatherTelegram::Values(telegram.Code(), d))
                if (!std::isfinite(v))
                    __builtin_trap();
        }
        break;
    }
    case 4:
        for (uint16_t v : THTronic_USB_ModulAInPort::Channels(bytes))
            if (v > 1023)
                __builtin_trap();
        break;
    default:
        (void)DecodeFtReply(bytes, false);
        (void)DecodeFtReply(bytes, true);
        break;
    }
}
