#pragma once
#include <functional>

class QWidget;
class TFrontplatte;
class TPreviewDlg;

// Printing the front panel through the shared print preview: printer,
// orientation, zoom position, centring, offsets, headline and comment lines
// are the window's print settings and travel with the project; the preview's
// black-and-white and background boxes are hidden for the panel.
namespace PanelPrinting {

// The zoom factor of a zoom position: 10^((100 - position) / 100), so 100
// prints at the page fit, 0 ten times larger and 200 ten times smaller.
double ZoomFactor(int zoomPosition);

// The panel's print button (F5): the preview, then printing on "Drucken".
// Cancel, and a preview left without a change, leave every print setting
// as it was. Returns the preview's result.
int PrintDialog(TFrontplatte &panel, QWidget *parent, const std::function<void(TPreviewDlg &)> &onShown = {});

} // namespace PanelPrinting
