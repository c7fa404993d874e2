#pragma once
// Prints into a file as rows of ExpectReadOnlySavesNameTheirReason, and the
// print dialog answered by a user who prints into a file.
#include "support/ReadOnlySaves.h"
#include <QFile>
#include <QPrinter>
#include <functional>

namespace testsupport {

// The print dialog's answer of a user who chooses to print into the PDF
// file at `path`.
inline std::function<bool(QPrinter &)> ChoosePrintIntoFile(const QString &path)
{
    return [path](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    };
}

// A print into a file as a file kind: `print` prints into the file at its
// path and gives the message the window showed (empty when it printed).
// The first file is printed the same way into a PDF named `name`.
inline FileKindSave PrintIntoFileKind(const char *kind, const QString &name,
                                      const std::function<QString(const QString &path)> &print)
{
    return {kind,
            [name, print](const QString &folder) {
                const QString path = folder + QLatin1Char('/') + name;
                EXPECT_EQ(print(path), QString());
                QFile printed(path);
                EXPECT_TRUE(printed.open(QIODevice::ReadOnly) && printed.read(4) == "%PDF") << path.toStdString();
                return path;
            },
            print};
}

} // namespace testsupport
