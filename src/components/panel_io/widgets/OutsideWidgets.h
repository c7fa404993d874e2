#pragma once

// The widget side of the outside-world components: the trust question as a
// message box and the dialogs of the components. The program installs them
// at start.
void InstallOutsideWidgets();
