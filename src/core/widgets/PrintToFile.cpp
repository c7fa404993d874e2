#include "core/widgets/PrintToFile.h"
#include "core/files/FileErrors.h"
#include "core/files/SaveFile.h"
#include "core/widgets/PrinterSetup.h"
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

namespace PrintToFile {

bool Print(QPrinter &printer, const std::function<bool(QPrinter &)> &print, QString *error)
{
    // A printer that prints nowhere is not begun: a failed beginning
    // leaves a printer that no later set-up can change.
    if (const QString why = PrinterSetup::WhyItCannotStart(printer); !why.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    const QString target = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    if (target.isEmpty()) {
        if (print(printer))
            return true;
        if (error)
            *error = PrinterSetup::NotTakenText(printer);
        return false;
    }
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = SaveFile::CannotWriteMessage(target, reason);
        return false;
    };
    // Refused before anything is printed.
    if (const QString problem = SaveFile::ReplaceProblem(target); !problem.isEmpty())
        return fail(problem);
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return fail(FileErrors::Translate(scratch.errorString()));
    const QString pages = scratch.filePath(QStringLiteral("pages.pdf"));
    printer.setOutputFileName(pages);
    const bool printed = print(printer);
    // The printer keeps naming the file the user chose.
    printer.setOutputFileName(target);
    if (!printed)
        return fail(QString());
    const SaveFile::Result copied = SaveFile::CopyBytes(pages, target);
    if (!copied.ok)
        return fail(copied.reason);
    return true;
}

bool Paint(QPrinter &printer, const std::function<void(QPainter &)> &paint, QString *error)
{
    return Print(
        printer,
        [&paint](QPrinter &into) {
            QPainter p;
            if (!p.begin(&into))
                return false;
            paint(p);
            return p.end();
        },
        error);
}

} // namespace PrintToFile
