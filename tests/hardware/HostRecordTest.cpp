// The host's own part of its record against hand-built bytes: the device's
// class name, then the device record (its port record over the flat copies,
// then every port's record).
#include "core/model/ClassRegistry.h"
#include "TaggedValues.h"
#include "core/stream/ValueStream.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/HardwareServices.h"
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
