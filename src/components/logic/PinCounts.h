#pragma once

class TIOBauteil;

// A record read from a damaged file may carry pin counts the class cannot
// work with; its pin flags have been consumed by then, so bringing the
// counts back into the class's range keeps the following objects aligned.
// Counts within range keep their pins; a side that is remade keeps the
// inversion of the pins it still has.
void ClampPinCounts(TIOBauteil &bt, int minInputs, int maxInputs, int minOutputs, int maxOutputs);
