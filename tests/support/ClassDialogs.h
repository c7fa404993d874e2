#pragma once
// The dialogs the classes of the installed edition open, each on a new
// object of its own, the way the program opens it: every component's by
// the property command, every front panel element's (and the element
// frame's), every device's as its hardware host opens it. A class that
// opens none in the edition simply shows no dialog. The walks over a
// program's dialogs take these lists (WholeNumberFields40Test,
// WholeNumberFields30Test, CutTextWalkTest).
//
// Call RegisterAllClassesOnce() first and install the edition's dialogs.
#include "core/model/ClassRegistry.h"
#include "core/model/ComponentDialogs.h"
#include "frontpanel/widgets/ElementDialogs.h"
#include "frontpanel/widgets/FP_Element.h"
#include "frontpanel/widgets/FP_ElementClasses.h"
#include "frontpanel/widgets/IndicatorClasses.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "recorders/widgets/FP_RecorderElements.h"
#include "support/DialogWalk.h"
#include <functional>
#include <memory>
#include <vector>

namespace classdialogs {

using dialogwalk::DialogUnderTest;
using dialogwalk::Opener;

// What a walk sets an object to before its dialog opens, and the choices
// it makes in the dialog (see DialogUnderTest::prepare); empty for none.
struct SetUps {
    std::function<void(TBauteil &)> component;
    std::function<void(TFP_Element &)> element;
    std::function<std::function<void(QDialog &)>(const QString &className)> elementChoices;
    std::function<void(QDialog &)> deviceChoices;
};

// Every component class but the hardware host (whose dialog is its
// device's: Devices).
inline std::vector<DialogUnderTest> Components(const SetUps &setUps = {})
{
    std::vector<DialogUnderTest> dialogs;
    for (const QString &name : ClassRegistry::Instance().ClassNames()) {
        if (name == QLatin1String("TBTHardware"))
            continue;
        const auto setUp = setUps.component;
        dialogs.push_back({name, [name, setUp]() -> Opener {
                               std::shared_ptr<TBauteil> component = ClassRegistry::Instance().CreateRegistered(name);
                               if (setUp)
                                   setUp(*component);
                               return [component] { EditObjectProperties(*component); };
                           }});
    }
    return dialogs;
}

// The element classes of the front panel, the indicators and the
// recorders, in a registry of their own.
inline std::shared_ptr<ElementClassRegistry> ElementClasses()
{
    auto elements = std::make_shared<ElementClassRegistry>();
    RegisterFrontPanelElementClasses(*elements);
    RegisterIndicatorElementClasses(*elements);
    RegisterRecorderElementClasses(*elements);
    return elements;
}

// Every element class's property dialog, on an element of 120 x 60, and
// the element frame's dialog ("Frame").
inline std::vector<DialogUnderTest> Elements(const SetUps &setUps = {})
{
    std::vector<DialogUnderTest> dialogs;
    const std::shared_ptr<ElementClassRegistry> elements = ElementClasses();
    for (const QString &name : elements->ClassNames()) {
        const auto setUp = setUps.element;
        dialogs.push_back({name,
                           [name, elements, setUp]() -> Opener {
                               std::shared_ptr<TFP_Element> element(elements->Create(name, nullptr));
                               element->resize(120, 60);
                               if (setUp)
                                   setUp(*element);
                               return [element] { EditElementProperties(*element); };
                           },
                           setUps.elementChoices ? setUps.elementChoices(name) : std::function<void(QDialog &)>()});
    }
    dialogs.push_back({QStringLiteral("Frame"), [elements]() -> Opener {
                           std::shared_ptr<TFP_Element> element(elements->Create(QStringLiteral("TSchalter"), nullptr));
                           return [element] { element->EditFrame(); };
                       }});
    return dialogs;
}

// Every device class's dialog as its host opens it.
inline std::vector<DialogUnderTest> Devices(const SetUps &setUps = {})
{
    std::vector<DialogUnderTest> dialogs;
    for (const QString &name : DeviceRegistry::Instance().ClassNames())
        dialogs.push_back({name,
                           [name]() -> Opener {
                               std::shared_ptr<TBTHardware> host =
                                   MakeBauteil<TBTHardware>(DeviceRegistry::Instance().Create(name));
                               return [host] { EditObjectProperties(*host); };
                           },
                           setUps.deviceChoices});
    return dialogs;
}

} // namespace classdialogs
