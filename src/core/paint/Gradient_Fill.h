#pragma once
#include "core/paint/Colors.h"
#include "core/paint/Geometry.h"

class QPainter;

// The two-colour gradient fill of component bodies, the library panel and
// several panel elements. The gradient itself is the painter's; the "library"
// state below keeps the solid fallback of a system without it reachable, so
// both paths stay testable.
namespace Gradient_Fill {

// Fills `rect` from colour1 to colour2 (left to right when `horizontal`, else
// top to bottom). gradientOn false, or no gradient available, fills solidly
// with colour1. Always true.
bool FillGradient(QPainter &canvas, const TRect &rect, TColor colour1, TColor colour2, bool horizontal,
                  bool gradientOn);

// Each channel multiplied by `factor`, rounded half to even, capped at 255.
TColor ScaleColor(TColor colour, double factor);

// Marks the gradient as not loaded; the next fill loads it again.
void FreeGradientLibrary();
bool GradientLibraryLoaded();

// Makes every load fail, as on a system without the gradient function.
void SetGradientUnavailable(bool unavailable);

// The program-wide gradient switch: on from start, lowered by the main
// window only while it prints or previews in black and white.
bool GradientSwitch();
void SetGradientSwitch(bool on);

// Sets the gradient switch while it lives and puts the old state back.
class ScopedGradientSwitch {
public:
    explicit ScopedGradientSwitch(bool on) : m_was(GradientSwitch()) { SetGradientSwitch(on); }
    ~ScopedGradientSwitch() { SetGradientSwitch(m_was); }
    ScopedGradientSwitch(const ScopedGradientSwitch &) = delete;
    ScopedGradientSwitch &operator=(const ScopedGradientSwitch &) = delete;

private:
    bool m_was;
};

} // namespace Gradient_Fill
