#include "release3/widgets/Release3Dialogs.h"
#include "core/model/ComponentDialogs.h"
#include "frontpanel/widgets/ElementDialogs.h"
#include "hardware/BTHardware.h"
#include "release3/DeviceDialogs30.h"
#include "release3/widgets/ComponentDialog30.h"
#include "release3/widgets/DeviceDialog30.h"
#include "release3/widgets/ElementDialog30.h"

namespace {

void RegisterComponentDialogs()
{
    // The hardware host edits its device in the device's own form.
    ComponentDialogs().Register(QStringLiteral("TBTHardware"), [](TBauteil &object) {
        auto *host = dynamic_cast<TBTHardware *>(&object);
        return host ? EditHardware30(*host) : TDialog30::mrCancel;
    });
    // One line per component dialog, in the order of the component
    // libraries:
    //   ComponentDialogs().Register(QStringLiteral("TBTTaktgeber"), EditWith<TBTTaktgeber, TTakt_Dlg>);
}

void RegisterElementDialogs()
{
    // One line per element dialog:
    //   ElementDialogs().Register(QStringLiteral("TMeter"), EditElementWith<TMeter, TMeterDlg>);
}

void RegisterDeviceDialogs()
{
    // One line per device form:
    //   DeviceDialogs30().Register(QStringLiteral("TSios"), DeviceForm<TSios, TSiosDlg>);
}

void MakeSharedForms()
{
    // The forms the program makes once at start and keeps, one line each:
    //   ComponentDialog30::Shared<TE_Anz_dlg>();
}

} // namespace

void InstallRelease3Dialogs()
{
    RegisterComponentDialogs();
    RegisterElementDialogs();
    RegisterDeviceDialogs();
    MakeSharedForms();
}
