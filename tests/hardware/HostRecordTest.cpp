// The host's own part of its record against hand-built bytes: the device's
// class name, then the device record (its port record over the flat copies,
// then every port's record).
#include "core/model/ClassRegistry.h"
#include "TaggedValues.h"
#include "core/stream/ValueStream.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/HardwareServices.h"
#include "core/text/Sprachen.h"
#include "support/TestSupport.h"
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using testsupport::Bytes;

using namespace taggedvalues;

// One output pin "Q" (commented "Out"), range 0 .. 5, set by the circuit.
QByteArray PinRecord()
{
    QByteArray b = Str("Out^1") + Str("Q") + I8(0) + I8(0) + Ext0() + Ext5() + Bytes({8}) + Ext0() + I8(0) + I16(255) +
                   Ext1() + Ext0() + I8(1) + I8(0) + I8(0) + I8(0);
    for (int i = 0; i < 11; ++i)
        b += I8(0);
    return b;
}

class TOnePinPort : public TIOPort {
public:
    TOnePinPort()
    {
        Name = QStringLiteral("Port");
        AddPin(QStringLiteral("Out"), QStringLiteral("Q"), 0, 5, false);
        SetDirection(0);
    }
};

class TOnePinDevice : public TIOInterface {
public:
    TOnePinDevice()
    {
        Name = QStringLiteral("Dev");
        BaseAddress = 0x378;
        AddPort(std::make_unique<TOnePinPort>());
        UpdatePorts();
        RebuildPinList();
    }
    QString ClassName() const override { return QStringLiteral("TOnePin"); }
};

TEST(HostRecord, ClassNameAndDeviceRecordMatchTheFixture)
{
    DeviceRegistry::Instance().Register<TOnePinDevice>(QStringLiteral("TOnePin"));
    TBTHardware host(DeviceRegistry::Instance().Create(QStringLiteral("TOnePin")));
    QByteArray out;
    ValueWriter writer(out);
    host.SaveToStream(writer);

    const QByteArray device = Str("Dev^1") + I16(0x378) + Bytes({8}) + I8(1) + PinRecord() + // the flat copies
                              Str("Port^1") + I16(0x378) + Bytes({8}) + I8(1) + PinRecord();
    const QByteArray tail = Str("TOnePin") + device;
    ASSERT_TRUE(out.endsWith(tail)) << out.right(tail.size()).toHex(' ').toStdString();

    // Read back through the class registry like a sheet does.
    RegisterHardwareClasses(ClassRegistry::Instance());
    auto back = ClassRegistry::Instance().Create(QStringLiteral("TBTHardware"));
    ValueReader reader(out);
    back->LoadFromStream(reader, 41);
    EXPECT_TRUE(reader.AtEnd());
    auto &host2 = static_cast<TBTHardware &>(*back);
    EXPECT_EQ(host2.InputCount, 1);
    EXPECT_EQ(host2.OutputCount, 0);
    EXPECT_EQ(host2.Input(0).Name, QStringLiteral("Q"));
    EXPECT_EQ(host2.Driver()->BaseAddress, 0x378);
    ClassRegistry::Instance().SetLegacyHook(nullptr);
    DeviceRegistry::Instance().Unregister(QStringLiteral("TOnePin"));
}

// A device named in the program's language, as most are: the device, its
// port and its pins; it names its pins anew once it has read its record,
// as a meter does.
class TLanguagePort : public TIOPort {
public:
    TLanguagePort()
    {
        Name = Sprachen::Pick("Eingänge", "Inputs", "Entrées");
        NamePins();
    }
    void NamePins()
    {
        const TIOPort::PinList old = std::move(Pins);
        FreePins();
        AddPin(Sprachen::Pick("Kanal 1", "Channel 1", "Canal 1"), Sprachen::Pick("K1", "CH1", "CH1"), 0, 5, true);
        SetDirection(1);
        for (size_t k = 0; k < old.size() && k < Pins.size(); ++k)
            Pins[k]->TakeRecordedNames(*old[k]);
    }
};

class TLanguageDevice : public TIOInterface {
public:
    TLanguageDevice()
    {
        Name = Sprachen::Pick("Messgerät", "Meter", "Appareil de mesure");
        AddPort(std::make_unique<TLanguagePort>());
        RebuildPinList();
    }
    QString ClassName() const override { return QStringLiteral("TLanguageDevice"); }
    void readFromStream(ValueReader &reader) override
    {
        TIOInterface::readFromStream(reader);
        static_cast<TLanguagePort &>(*Ports[0]).NamePins();
        RebuildPinList();
    }
};

// A host's record written in German and read in English or French: the
// device shows its names in the program's language, and the record (the
// host's label, the device's, port's and pins' names) is written back as it
// was read, also after a cancelled dialog (its snapshot read back); a name
// changed since is written as it is now.
TEST(HostRecord, ARecordWrittenInOneLanguageReadsBackInAnotherAsItWasWritten)
{
    DeviceRegistry::Instance().Register<TLanguageDevice>(QStringLiteral("TLanguageDevice"));
    RegisterHardwareClasses(ClassRegistry::Instance());
    const auto recordOf = [](const TBTHardware &host) {
        QByteArray bytes;
        ValueWriter writer(bytes);
        host.SaveToStream(writer);
        return bytes;
    };
    const auto readIn = [](const QByteArray &record) {
        auto object = ClassRegistry::Instance().Create(QStringLiteral("TBTHardware"));
        ValueReader reader(record);
        object->LoadFromStream(reader, 41);
        EXPECT_TRUE(reader.AtEnd());
        return std::unique_ptr<TBTHardware>(static_cast<TBTHardware *>(object.release()));
    };
    const uint8_t language = Sprachen::LanguageIndex();
    Sprachen::SetLanguageIndex(0);
    const QByteArray german = recordOf(TBTHardware(DeviceRegistry::Instance().Create(QStringLiteral("TLanguageDevice"))));
    for (const QByteArray &text : {QByteArray("Messger\xe4t"), QByteArray("Eing\xe4nge^1"), QByteArray("Kanal 1^1")})
        ASSERT_TRUE(german.contains(text)) << text.toStdString();
    const char *const shown[][3] = {{"Meter", "Inputs", "CH1"}, {"Appareil de mesure", "Entrées", "CH1"}};
    for (const uint8_t other : {1, 2}) {
        SCOPED_TRACE(int(other));
        Sprachen::SetLanguageIndex(other);
        const std::unique_ptr<TBTHardware> host = readIn(german);
        TIOInterface &device = *host->Driver();
        EXPECT_EQ(host->GetLabel(), QString::fromUtf8(shown[other - 1][0]));
        EXPECT_EQ(device.Ports[0]->Name, QString::fromUtf8(shown[other - 1][1]));
        EXPECT_EQ(host->Output(0).Name, QString::fromUtf8(shown[other - 1][2]));
        EXPECT_EQ(recordOf(*host), german);
        // A dialog cancelled: the snapshot is read back.
        device.getKonfigData();
        device.RestoreKonfig();
        EXPECT_EQ(recordOf(*host), german) << "after a cancelled dialog";
        // Read again, from what it wrote: the same.
        EXPECT_EQ(recordOf(*readIn(recordOf(*host))), german);
        // Names changed since are written as they are.
        device.Ports[0]->Name = QStringLiteral("Sensors");
        device.Ports[0]->Pin(0).Anschluss = QStringLiteral("S1");
        host->SetLabel(QStringLiteral("My meter"));
        const QByteArray changed = recordOf(*host);
        for (const QByteArray &text : {QByteArray("My meter"), QByteArray("Sensors^1"), QByteArray("S1")})
            EXPECT_TRUE(changed.contains(text)) << text.toStdString();
        for (const QByteArray &text : {QByteArray("Messger\xe4t"), QByteArray("Eing\xe4nge")})
            EXPECT_FALSE(changed.contains(text)) << text.toStdString();
        EXPECT_TRUE(changed.contains("Kanal 1^1")) << "the comment nobody changed";
    }
    Sprachen::SetLanguageIndex(language);
    ClassRegistry::Instance().SetLegacyHook(nullptr);
    DeviceRegistry::Instance().Unregister(QStringLiteral("TLanguageDevice"));
}

TEST(HostRecord, DrawsItsLabelInWhiteAndBlackWhenPrinting)
{
    TBTHardware host(std::make_unique<TOnePinDevice>());
    host.BodyLabel = QStringLiteral("MMMMMMMM");
    const auto paint = [&](bool blackAndWhite) {
        host.BlackAndWhite = blackAndWhite;
        QImage image(600, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(0.5, 0.5);
        painter.translate(-host.Body.Left + 100, -host.Body.Top + 100);
        host.Draw(painter);
        return image;
    };
    const auto count = [](const QImage &image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == colour;
        return n;
    };
    const QImage colour = paint(false);
    const QImage print = paint(true);
    // The grey body holds white letters on screen and black ones in print.
    EXPECT_GT(count(print, qRgb(0, 0, 0)), count(colour, qRgb(0, 0, 0)));
}

} // namespace
