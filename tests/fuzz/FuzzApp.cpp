#include "FuzzApp.h"
#include "components/logic/LogicClasses.h"
#include "components/panel_io/SourceClasses.h"
#include "core/model/ClassRegistry.h"
#include "core/sheet/Platine.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/HardwareServices.h"
#include "hardware/LinkDevices.h"
#include "hardware/dde/DdeServices.h"
#include "hardware/StandardPorts.h"
#include "recorders/Bt_graf.h"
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
    ClassRegistry &registry = ClassRegistry::Instance();
    RegisterCoreClasses(registry);
    RegisterLogicClasses(registry);
    RegisterSourceClasses(registry);
    RegisterHardwareClasses(registry);
    RegisterRecorderClasses(registry);
    RegisterLinkDevices();
    RegisterDdeClasses(registry);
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

} // namespace fuzzapp
