#pragma once
#include <QByteArray>
#include <QImage>

class TPlatine;

// The picture of a sheet's selection for the system clipboard: every
// selected object drawn unselected, one sheet unit to 0.2 mm. The sheet's
// CopyPicture puts both forms on the clipboard.
namespace SheetClipboard {

// A raster picture (white background); null when nothing is selected.
QImage SelectionImage(TPlatine &sheet);
// An SVG vector picture; empty when nothing is selected or Qt Svg is absent.
QByteArray SelectionSvg(TPlatine &sheet);
bool HasVectorPicture();

} // namespace SheetClipboard
