#pragma once
#include <QIcon>
#include <vector>

// The pictures of the tool bar and of the library menu, drawn in code.
// Indexes are those the window uses.
struct ImageLists {
    enum Toolbar : int {
        Neu, Open, Save, Print, Cut, Copy, Paste, Dupliz, Delete, Text, Raster, SList,
        ZoomPlus, ZoomMinus, ZoomAll, ZoomObjects, ZoomMarked, Compile, Configure, ConfigureHW, Fpl,
        ToolbarCount
    };
    // The library's: the group kinds, macros, a group, the quick search.
    enum Bibo : int { Led, Gatter, Analog, Diverses, Hardware, Makro, BiboAll, Search, BiboCount };
    // The button bar on the left of the sheet.
    enum ButtonBar : int { BtnStandard, BtnLine, BtnStart, BtnStop, BtnHilo, BtnStatus, BtnFront, BtnHint, ButtonBarCount };

    static constexpr int kPictureSize = 20;

    std::vector<QIcon> IL_Toolbar;
    std::vector<QIcon> IL_Bibo;
    std::vector<QIcon> IL_Buttons;

    // Draws the lists.
    static ImageLists LoadImageLists();
};
