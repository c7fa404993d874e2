#pragma once
#include "core/model/FrontPanelServices.h"
#include "frontpanel/widgets/FP_Element.h"

// Front panel services over real elements, as the panel link has them:
// a component linked to an element reaches it through its face.
class ElementLink : public FrontPanelServices {
public:
    ElementLink() { Install(this); }
    ~ElementLink() override { Install(nullptr); }
    QString ElementHint(const TFP_Element &e) const override { return e.Hint; }
    bool IsElementSelected(const TFP_Element &) const override { return false; }
    QString ElementName(const TFP_Element &e) const override { return e.ElementName(); }
    TFP_ElementFace *Face(TFP_Element &e) override { return &e; }
};
