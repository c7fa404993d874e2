#include "FuzzApp.h"
#include "components/AllClasses.h"
#include "core/sheet/Platine.h"
#include "core/stream/ValueStream.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/StandardPorts.h"
#include <QGuiApplication>

namespace {

// A device with a digital and an analogue port, so hardware hosts in the
// seeds carry port and pin records; also under an old component class name.
class TFuzzDevice : public TIOInterface {
public:
    TFuzzDevice()
    {
        AddPort(std::make_unique<TDOutPort>());
        auto &analogue = AddPort(std::make_unique<TAInPort>());
        analogue.AddPin(QStringLiteral("Kanal 0"), QStringLiteral("AI0"), 0, 10, true);
        analogue.SetDirection(1);
        RebuildPinList();
    }
    QString ClassName() const override { return QStringLiteral("TFuzzDevice"); }
};

} // namespace

namespace fuzzapp {

void Start()
{
    static QGuiApplication *app = nullptr;
    if (app)
        return;
    // A target with widgets makes its QApplication first.
    if (QCoreApplication::instance()) {
        app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
        RegisterEveryClass();
        return;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zentrova_fuzz";
    static char *argv[] = {name, nullptr};
    app = new QGuiApplication(argc, argv);
    RegisterEveryClass();
}

void RegisterEveryClass()
{
    RegisterAllClasses();
    DeviceRegistry::Instance().Register<TFuzzDevice>(QStringLiteral("TFuzzDevice"));
    DeviceRegistry::Instance().Register<TFuzzDevice>(QStringLiteral("TRelaiskarte"));
}

void FillWithEveryClass(TPlatine &sheet)
{
    const QStringList names = ClassRegistry::Instance().ClassNames();
    for (int i = 0; i < names.size(); ++i) {
        std::unique_ptr<TBauteil> object = ClassRegistry::Instance().CreateRegistered(names[i]);
        if (!object)
            continue;
        // A host made by name waits for its device; the seeds give it one, so
        // they hold whole host, port and pin records.
        if (auto *host = dynamic_cast<TBTHardware *>(object.get()); host && !host->Driver())
            host->AttachDriver(std::make_unique<TFuzzDevice>());
        object->MoveBy(400 + 600 * (i % 12), 400 + 600 * (i / 12));
        sheet.AppendObject(std::move(object));
    }
}

void DeviceRecordRoundTrip(const QString &className, const QByteArray &record)
{
    std::unique_ptr<TIOInterface> device = DeviceRegistry::Instance().Create(className);
    if (!device)
        __builtin_trap();
    ValueReader reader(record);
    try {
        device->readFromStream(reader);
    } catch (const StreamError &) {
        return;
    }
    device->MachEsJetzt();
    QByteArray once;
    ValueWriter writer(once);
    device->writeToStream(writer);
    std::unique_ptr<TIOInterface> again = DeviceRegistry::Instance().Create(className);
    ValueReader reread(once);
    again->readFromStream(reread);
    QByteArray twice;
    ValueWriter writer2(twice);
    again->writeToStream(writer2);
    if (twice != once)
        __builtin_trap();
}

} // namespace fuzzapp
