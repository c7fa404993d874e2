#pragma once
#include "core/sheet/SheetStream.h"
#include <QRect>
#include <QSize>
#include <functional>

class QPainter;
class QPrinter;
class QWidget;
class TPlatine;
class TPreviewDlg;

// Printing a circuit sheet through the shared print preview: the sheet's
// print settings (printer, orientation, centring, black and white, zoom
// slider, offsets, headline and comment lines) are kept in the sheet and
// saved with the project.
namespace SheetPrinting {

// The bounding rectangle of the sheet's objects in sheet units (empty when none).
QRect ObjectBounds(const TPlatine &sheet);

// The sheet's size as a control at the zoom it is made with, in pixels
// (20000 sheet units are 6299): at zoom position 100 the page holds that
// much of the sheet, whatever zoom the editor shows it at now, so that a
// sheet zoomed in on the screen does not print smaller.
QSize SheetPixels(const TPlatine &sheet);

// Draws the sheet for the printer (the stored offsets) or into the preview
// (the preview's offsets; with "Seitenmitte" the objects are centred and the
// offsets stored back). Objects are drawn in black and white when asked;
// the sheet is in colour again afterwards.
void DrawForPrint(QPainter &p, TPlatine &sheet, QSize device, bool blackWhite, TPreviewDlg *preview);

// What the preview opens with: the sheet's print settings; while nobody
// has kept any (a new sheet's), its circuit filling the printer's page.
TPrintSettings OpeningSettings(const TPlatine &sheet, const QPrinter &printer);

// The print command: the preview, then printing on "Drucken". Cancel
// leaves every setting of the sheet as it was. Returns the preview's result.
int PrintDialog(TPlatine &sheet, QWidget *parent, const std::function<void(TPreviewDlg &)> &onShown = {});
// An edition's own print preview of the sheet (release 3.0) in place of
// the shared one; an empty function restores the shared one.
using EditionPrintDialog = std::function<int(TPlatine &sheet, QWidget *parent)>;
void InstallEditionPrintDialog(EditionPrintDialog dialog);
// Prints the sheet onto `printer`; a printer that prints into a file writes
// it as a save does (refused when it may not be written, owner, group and
// mode kept). False on a failure, with the message in `error` for a file.
bool Print(TPlatine &sheet, QPrinter &printer, QString *error);

} // namespace SheetPrinting
