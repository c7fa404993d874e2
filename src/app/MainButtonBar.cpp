// The pictures of the button bar left of the sheet.
#include "app/Main.h"
#include <QToolButton>

// Gives each of the eight tool buttons in the bar its picture. The picture is taken from the
// button picture list at the button's picture index and set to a square of kPictureSize. Each
// button shows only the picture, with no text.
void TForm1::ApplyButtonBarPictures()
{
    const std::pair<QToolButton *, int> buttons[] = {
        {StandardBtn, ImageLists::BtnStandard}, {LineBtn, ImageLists::BtnLine},   {SB_Start, ImageLists::BtnStart},
        {SB_Stop, ImageLists::BtnStop},         {SB_HILO, ImageLists::BtnHilo},   {SB_Status, ImageLists::BtnStatus},
        {SB_Front, ImageLists::BtnFront},       {HintBtn, ImageLists::BtnHint},
    };
    for (const auto &[button, picture] : buttons) {
        button->setIcon(m_pictures.IL_Buttons[size_t(picture)]);
        button->setIconSize(QSize(ImageLists::kPictureSize, ImageLists::kPictureSize));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
}
