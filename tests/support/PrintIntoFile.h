#pragma once
// Prints into a file as rows of ExpectReadOnlySavesNameTheirReason, and the
// print set-up answered by a user who prints into a file.
#include "core/widgets/PrinterSetup.h"
#include "support/ReadOnlySaves.h"
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace testsupport {

// Answers the next print set-up once it shows, as a user who prints into
// the PDF file at `path`: "PDF-Datei" chosen in the printer list, the path
// put into the file field, OK. The poll lives as a child of `owner`: an
// answer no set-up took ends with it.
inline void AnswerNextPrintSetup(QObject *owner, const QString &path)
{
    auto *poll = new QTimer(owner);
    QObject::connect(poll, &QTimer::timeout, [poll, path] {
        auto *setup = qobject_cast<TPrinterSetupDlg *>(QApplication::activeModalWidget());
        if (!setup || !setup->isVisible())
            return;
        poll->stop();
        // The file is the list's last entry.
        setup->PrinterBox->setCurrentIndex(setup->PrinterBox->count() - 1);
        // Put in as pasted: typing keys knows no letters beyond ASCII.
        setup->FileEdit->selectAll();
        setup->FileEdit->insert(path);
        setup->OKBtn->click();
        poll->deleteLater();
    });
    poll->start(10);
}

// Printers of the system for a test: none, so that every print has to go
// into a file the set-up chose (the machine's own printers stay out).
struct ScopedNoPrinters {
    ScopedNoPrinters() { PrinterSetup::SetInstalled([] { return PrinterSetup::SystemPrinters{}; }); }
    ~ScopedNoPrinters() { PrinterSetup::SetInstalled({}); }
    ScopedNoPrinters(const ScopedNoPrinters &) = delete;
    ScopedNoPrinters &operator=(const ScopedNoPrinters &) = delete;
};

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
