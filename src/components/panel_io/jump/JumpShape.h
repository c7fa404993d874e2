#pragma once
#include "core/model/GrundBT.h"

// What a jump and its target share: the arrow-shaped pentagon with the label
// inside, drawn instead of the standard box, and bounds that leave out the
// empty strips above and below the arrow.
class TJumpShape : public TGrundBT {
public:
    void Draw(QPainter &canvas) override;
    TRect GetBounds() const override;

protected:
    // Draws the pin stubs; the target hides its pin's name.
    virtual void DrawPinStubs(QPainter &canvas) = 0;
    // The stub line alone, in the colours of the standard pin.
    void DrawStubLine(QPainter &canvas, const TBauteilPin &pin, bool isInput) const;

    // The library caption of the jump, which the target's caption builds on.
    static QString JumpCaption();
};
