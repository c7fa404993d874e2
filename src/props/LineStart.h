#pragma once

class QLineEdit;
class QWidget;

// A line too narrow for its text shows where the text begins. Qt leaves the
// cursor after a text it is given, scrolled to the text's end ("...ulsion
// 0,1s...1000s"); a dialog that fills its lines puts the cursor before the
// first character instead. The user's typing and clicks move it as usual.
namespace LineStart {

// `edit` shows its text from the first character; the line that has its
// window's focus has its text selected, from the start.
void Show(QLineEdit &edit);

// Every line in `root` (the lines of its spin and combo boxes too) shows
// its text from the first character: called once a dialog is filled.
void ShowIn(QWidget &root);

} // namespace LineStart
