/*
 * Keeps the installed panel window in one file-level pointer and a function-static list of hotkey
 * listeners; the key handlers pass each press and release to every listed hotkey in insertion
 * order.
 */
#include "frontpanel/PanelControl.h"
#include "core/text/Hotkey.h"
#include <algorithm>
#include <vector>

namespace {
PanelWindowControl *g_control = nullptr;

std::vector<THotkey *> &Listeners()
{
    static std::vector<THotkey *> list;
    return list;
}
} // namespace

PanelWindowControl *PanelWindowControl::Installed()
{
    return g_control;
}

void PanelWindowControl::Install(PanelWindowControl *control)
{
    g_control = control;
}

namespace PanelKeyListeners {

void Add(THotkey *hotkey)
{
    Listeners().push_back(hotkey);
}

void Remove(THotkey *hotkey)
{
    auto &l = Listeners();
    // Removes every entry equal to the hotkey, so one added twice leaves fully; an absent one
    // changes nothing.
    l.erase(std::remove(l.begin(), l.end(), hotkey), l.end());
}

void KeyDown(uint16_t key, uint8_t shift)
{
    // A copy: a listener's event may add or remove listeners.
    const std::vector<THotkey *> list = Listeners();
    for (THotkey *h : list)
        h->KeyDown(key, shift);
}

void KeyUp(uint16_t key)
{
    const std::vector<THotkey *> list = Listeners();
    for (THotkey *h : list)
        h->KeyUp(key);
}

int Count()
{
    return int(Listeners().size());
}

} // namespace PanelKeyListeners
