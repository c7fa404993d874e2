// Writes "DEVICES.DBF", the table of supported devices, into the program
// folder given as the only argument: the built-in rows and those the driver
// libraries add when they register their devices.
#include "core/files/SaveFile.h"
#include "hardware/AllDevices.h"
#include "hardware/SupportedDevices.h"
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zen_make_devices <program folder>\n");
        return 2;
    }
    // The driver families add their rows as they register.
    RegisterAllDevices();
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const QByteArray bytes = SupportedDevices::MakeTable(SupportedDevices::Rows()).Write();
    QString error;
    if (!SaveFile::Write(QDir(folder).filePath(QStringLiteral("DEVICES.DBF")), bytes, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
