#include "core/widgets/PrintToFile.h"
#include "core/files/FileErrors.h"
#include "core/files/SaveFile.h"
#include "core/files/ScratchFile.h"
#include "core/files/WholePdf.h"
#include "core/text/Sprachen.h"
#include "core/widgets/PrinterSetup.h"
#include <QFile>
#include <QPainter>
#include <QPrinter>

namespace PrintToFile {
namespace {

// Why the printed pages in `pages` cannot go on into the user's file:
// empty when the file is whole. The PDF writer sees no failed write, so a
// file cut short is told by what it lacks, and the reason by the write
// that fails now.
QString WhyNotWhole(const ScratchFile &pages)
{
    QFile file(pages.Path());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return FileErrors::Translate(file.errorString());
    if (WholePdf::IsWhole(file))
        return {};
    if (const QString why = pages.WhyItTakesNoMore(); !why.isEmpty())
        return why;
    return Sprachen::Pick(QStringLiteral("nicht alle Seiten wurden geschrieben"),
                          QStringLiteral("not all pages were written"),
                          QStringLiteral("toutes les pages n'ont pas été écrites"));
}

} // namespace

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
    const ScratchFile pages;
    if (!pages.Valid())
        return fail(pages.Problem());
    printer.setOutputFileName(pages.Path());
    const bool printed = print(printer);
    // The printer keeps naming the file the user chose.
    printer.setOutputFileName(target);
    if (!printed)
        return fail(QString());
    // Only a whole print replaces the old file.
    if (const QString why = WhyNotWhole(pages); !why.isEmpty())
        return fail(why);
    const SaveFile::Result copied = SaveFile::CopyBytes(pages.Path(), target);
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
