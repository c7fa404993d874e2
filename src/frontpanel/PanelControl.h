#pragma once
#include <QString>
#include <cstdint>

class THotkey;

// What the panel control components ask of the front panel window. The
// window installs itself at creation; without a window nothing happens.
class PanelWindowControl {
public:
    virtual ~PanelWindowControl() = default;
    // Shows the page of tab `index` (from 0); an index beyond the pages is
    // the window's to refuse.
    virtual void ActivatePage(int index) = 0;
    // The window's whole key handling, as if the user typed the key.
    virtual void KeyDown(int key, uint8_t shift) = 0;
    virtual void KeyUp(int key, uint8_t shift) = 0;
    // Closes the window after the current step (the run then stops).
    virtual void RequestClose() = 0;

    static PanelWindowControl *Installed();
    static void Install(PanelWindowControl *control);
};

// The hotkey bindings of the hotkey receive components: while the panel
// runs, its key handlers hand every key press and release to each of them.
namespace PanelKeyListeners {
void Add(THotkey *hotkey);
void Remove(THotkey *hotkey);
void KeyDown(uint16_t key, uint8_t shift);
void KeyUp(uint16_t key);
int Count();
} // namespace PanelKeyListeners
