#pragma once
#include "core/model/FrontPanelServices.h"
#include <QString>

class TFP_Element;

// What a component sees of its panel element. Components never include a
// widget header: each element class that a component drives also derives
// from a small face of its own (declared in the model library, for example
// a switch face with GetEingeschaltet), and the component reaches it with
//
//     if (auto *sw = ElementFaces::Of<SwitchFace>(FrontElement))
//         on = sw->GetEingeschaltet();
//
// The front panel installs FrontPanelServices at start; tests install a fake
// whose Face returns a fake face. Without services (headless runs without a
// panel) Of gives nullptr and the component goes on without its element.
class TFP_ElementFace {
public:
    virtual ~TFP_ElementFace() = default;
    // The name under which the element's state is stored.
    virtual QString ElementName() const = 0;
    virtual QString ElementHint() const = 0;
};

namespace ElementFaces {
template <class Face>
Face *Of(TFP_Element *element)
{
    FrontPanelServices *services = FrontPanelServices::Installed();
    if (!element || !services)
        return nullptr;
    return dynamic_cast<Face *>(services->Face(*element));
}
} // namespace ElementFaces
