#include "recorders/widgets/PrintTarget.h"
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace PrintTarget {

namespace {
Factory &CurrentFactory()
{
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
    } else {
        const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
        if (settings.PrinterIndex >= 0 && settings.PrinterIndex < printers.size())
            printer = std::make_unique<QPrinter>(printers[settings.PrinterIndex], QPrinter::HighResolution);
        else
            printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    printer->setPageOrientation(settings.PrintOrientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer->setDocName(title);
    return printer;
}

QString PrinterName(const QPrinter &printer)
{
    if (!printer.printerName().isEmpty())
        return printer.printerName();
    return printer.outputFileName();
}

int PrinterIndex(const QPrinter &printer)
{
    if (CurrentFactory())
        return FactoryPrinterIndex();
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    for (int i = 0; i < printers.size(); ++i)
        if (printers[i].printerName() == printer.printerName() && !printer.printerName().isEmpty())
            return i;
    return -1;
}

QSize PagePixels(const QPrinter &printer)
{
    return printer.pageLayout().paintRectPixels(printer.resolution()).size();
}

int Orientation(const QPrinter &printer)
{
    return printer.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
}

} // namespace PrintTarget
