#pragma once

// The widget side of the outside-world components: the trust question as a
// message box, failures reported in a box that does not hold up the
// simulation, and the dialogs of the components. The program installs them
// at start.
void InstallOutsideWidgets();
