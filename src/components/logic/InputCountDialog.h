#pragma once

class TIOBauteil;

// The dialog of the blocks whose input count is chosen from a list (gates,
// arithmetic): caption the library name, help the class's number, one combo
// row "Eingänge" with the counts from `minimum` to `maximum`, no option rows.
// Whatever the answer the count is set again, so cancel keeps the pins and
// their inversion. Returns the modal result.
int EditInputCount(TIOBauteil &bt, int minimum, int maximum);
