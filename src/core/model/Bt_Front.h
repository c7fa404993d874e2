#pragma once
#include "core/model/GrundBT.h"

// The standard symbol of a component that owns a front panel element (a
// button, a display, a meter ...). The main window creates the element and
// links it through SetFrontElement.
class TBTFront : public TGrundBT {
public:
    TBTFront();

    QString ClassName() const override { return QStringLiteral("TBTFront"); }
    // The component's hint, then the element's own hint in double quotes.
    QString GetHint() const override;
};
