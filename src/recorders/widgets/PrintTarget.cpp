/*
 * Builds the printer the print windows use and reads their stored values back from one. Make
 * checks an installed test factory first, then a PDF file, then the installed printer at the
 * stored index, and otherwise falls back to the default printer. The factory and its index live in
 * function-local statics shared by every caller.
 */
#include "recorders/widgets/PrintTarget.h"
#include "core/widgets/PrinterSetup.h"
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace PrintTarget {

namespace {
Factory &CurrentFactory()
{
    // Empty until SetFactory installs one; an empty factory counts as none.
    static Factory factory;
    return factory;
}

int &FactoryPrinterIndex()
{
    static int index = -1;
    return index;
}
} // namespace

void SetFactory(Factory factory, int index)
{
    CurrentFactory() = std::move(factory);
    FactoryPrinterIndex() = index;
}

std::unique_ptr<QPrinter> Make(const TPrintSettings &settings, const QString &title)
{
    std::unique_ptr<QPrinter> printer;
    if (CurrentFactory()) {
        printer = CurrentFactory()();
    } else if (!settings.PrintFile.isEmpty()) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(settings.PrintFile);
    } else {
        const QStringList printers = PrinterSetup::Installed().names;
        // Stale indices, such as -1 or an index past the list, fall back to the default printer.
        if (settings.PrinterIndex >= 0 && settings.PrinterIndex < printers.size())
            printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(printers[settings.PrinterIndex]),
                                                 QPrinter::HighResolution);
        else
            printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    // Stored orientation 1 means landscape; any other value means portrait.
    printer->setPageOrientation(settings.PrintOrientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer->setDocName(title);
    return printer;
}

QString PrinterName(const QPrinter &printer)
{
    return PrinterSetup::TargetName(printer);
}

QString PrintFile(const QPrinter &printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
}

int PrinterIndex(const QPrinter &printer)
{
    if (CurrentFactory())
        return FactoryPrinterIndex();
    // A PDF target or an unnamed printer reports -1. A name missing from the installed list also
    // gives -1, since indexOf returns it.
    if (printer.outputFormat() == QPrinter::PdfFormat || printer.printerName().isEmpty())
        return -1;
    return int(PrinterSetup::Installed().names.indexOf(printer.printerName()));
}

QSize PagePixels(const QPrinter &printer)
{
    // The paintable rectangle inside the margins, at the printer's own resolution.
    return printer.pageLayout().paintRectPixels(printer.resolution()).size();
}

int Orientation(const QPrinter &printer)
{
    return printer.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
}

} // namespace PrintTarget
