#pragma once
#include <QString>
#include <cstdint>

class TFP_Element;
class TFP_ElementFace;

// What the circuit sheet and its components need of front panel elements,
// which live in the front panel library on top of this one. The front panel
// installs its implementation at start; until then there is none, and callers
// treat an element as having no hint, no name and no selection.
class FrontPanelServices {
public:
    virtual ~FrontPanelServices() = default;

    virtual QString ElementHint(const TFP_Element &element) const = 0;
    virtual bool IsElementSelected(const TFP_Element &element) const = 0;
    // The element's name, under which its state is stored (the designator of
    // its component).
    virtual QString ElementName(const TFP_Element &element) const = 0;
    // The model-side face of the element (frontpanel/ElementFace.h), through
    // which components talk to it; nullptr when it has none.
    virtual TFP_ElementFace *Face(TFP_Element &) { return nullptr; }

    // The installed services, or nullptr. The installer keeps ownership and
    // uninstalls (nullptr) before destroying them.
    static FrontPanelServices *Installed();
    static void Install(FrontPanelServices *services);
    // Counts the installations: what was found through the services before
    // is found again when it changed.
    static uint64_t Generation();
};
