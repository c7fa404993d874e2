#pragma once
#include "frontpanel/widgets/FP_Element.h"

// An element that its component drives through a face.
template <class Face>
class TFacedElement : public TFP_Element, public Face {
public:
    using TFP_Element::TFP_Element;
};

// A side of an element read from a record: 1 .. 4000 pixels (a damaged
// record cannot ask for pictures of gigabytes).
inline int ClampSide(int v)
{
    return v < 1 ? 1 : (v > 4000 ? 4000 : v);
}

// A timer interval: 0 (or less) means the timer does not run, rather than
// firing continuously.
class QTimer;
void SetTimerInterval(QTimer &timer, int ms);
