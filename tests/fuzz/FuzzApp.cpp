#include "FuzzApp.h"
#include "components/logic/LogicClasses.h"
#include "components/panel_io/OutsideClasses.h"
#include "components/panel_io/SourceClasses.h"
#include "core/model/ClassRegistry.h"
#include "core/sheet/Platine.h"
#include <QGuiApplication>

namespace fuzzapp {

void Start()
{
    static QGuiApplication *app = nullptr;
    if (app)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zentrova_fuzz";
    static char *argv[] = {name, nullptr};
    app = new QGuiApplication(argc, argv);
    ClassRegistry &registry = ClassRegistry::Instance();
    RegisterCoreClasses(registry);
    RegisterLogicClasses(registry);
    RegisterSourceClasses(registry);
    RegisterOutsideClasses(registry);
}

void FillWithEveryClass(TPlatine &sheet)
{
    const QStringList names = ClassRegistry::Instance().ClassNames();
    for (int i = 0; i < names.size(); ++i) {
        std::unique_ptr<TBauteil> object = ClassRegistry::Instance().CreateRegistered(names[i]);
        if (!object)
            continue;
        object->MoveBy(400 + 600 * (i % 12), 400 + 600 * (i / 12));
        sheet.AppendObject(std::move(object));
    }
}

} // namespace fuzzapp
