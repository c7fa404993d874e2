/*
 * Zooms the view so a rectangle dragged on the sheet fills the parent area; a rectangle under 5
 * pixels on screen instead zooms in one step at the release point.
 */
#include "core/sheet/Platine.h"
#include <algorithm>

void TPlatine::ZoomToRect(const TRect &sheetRect, const QPoint &release)
{
    // The drag may run in any direction, so the corners are ordered first.
    const TRect r{std::min(sheetRect.Left, sheetRect.Right), std::min(sheetRect.Top, sheetRect.Bottom),
                  std::max(sheetRect.Left, sheetRect.Right), std::max(sheetRect.Top, sheetRect.Bottom)};
    const double pixelsPerUnit = double(ViewportExtent()) / kWindowExtent;
    const double width = r.Width() * pixelsPerUnit;
    const double height = r.Height() * pixelsPerUnit;
    if (width < 5 || height < 5) {
        ZoomIn(release);
        return;
    }
    // The smaller ratio keeps the whole rectangle visible: 200x100 pixels in an 800x600 parent
    // gives min(4, 6), so 4 times the current zoom.
    SetZoom(std::min(ParentSize.width() / width, ParentSize.height() / height) * Zoom());
    CentreOn(QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    emit OnChange();
    Repaint();
}
