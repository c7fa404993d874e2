#pragma once
#include "core/paint/Colors.h"

// The designer grid and the front panel colour, owned by the front panel
// window and read by pages, selection frames and elements.
namespace PanelGlobals {
// 4, 8, 16 or 32; 1 while snapping is off.
inline int GridSize = 16;
inline bool GridVisible = false;
inline TColor GridColor = 0x808080;
// Elements and pages whose colours follow the panel paint in it.
inline TColor FrontPanelColor = Colors::clBtnFace;
// The window's hint setting: elements show their hints while running.
inline bool ShowHints = true;
} // namespace PanelGlobals
