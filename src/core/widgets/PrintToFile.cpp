#include "core/widgets/PrintToFile.h"
#include "core/files/FileErrors.h"
#include "core/files/SaveFile.h"
#include "core/files/FileHandle.h"
#include "core/files/WholePdf.h"
#include "core/text/Sprachen.h"
#include "core/widgets/PrinterSetup.h"
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PrintToFile {
namespace {

// Why the file at `path` takes no more bytes (a full disk, a file size
// limit): the system's reason a one-byte write at its end fails. Empty
// when it takes them (the byte is taken away again).
QString WhyItTakesNoMore(const QString &path)
{
    const FileHandle file(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC));
    if (!file.Valid())
        return FileErrors::Text(errno);
    struct stat before {};
    if (::fstat(file.Fd(), &before) != 0)
        return FileErrors::Text(errno);
    ssize_t n = 0;
    do
        n = ::pwrite(file.Fd(), "\n", 1, before.st_size);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        return FileErrors::Text(errno);
    static_cast<void>(::ftruncate(file.Fd(), before.st_size));
    return {};
}

// Why the printed pages in the file at `path` cannot go on into the user's
// file: empty when the file is whole. The PDF writer sees no failed write,
// so a file cut short is told by what it lacks, and the reason by the
// write that fails now.
QString WhyNotWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return FileErrors::Translate(file.errorString());
    if (WholePdf::IsWhole(file))
        return {};
    if (const QString why = WhyItTakesNoMore(path); !why.isEmpty())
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
    // The pages go into the save's own new file beside the target, which
    // replaces the old file only when the print is whole; a file that may
    // not be replaced is refused before anything is printed.
    const SaveFile::Result saved = SaveFile::WriteVia(target, [&](const QString &pages, QString *reason) {
        printer.setOutputFileName(pages);
        const bool printed = print(printer);
        // The printer keeps naming the file the user chose.
        printer.setOutputFileName(target);
        if (printed)
            *reason = WhyNotWhole(pages);
        return printed && reason->isEmpty();
    });
    // A note is told as `saved` goes.
    if (saved.ok)
        return true;
    if (error)
        *error = SaveFile::FailureMessage(target, saved);
    return false;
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
