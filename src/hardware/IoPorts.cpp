/*
 * Helpers shared by the device drivers: hex parsing passed on to HexDigits, a driver-missing text
 * in three languages, and warning and information boxes sent through sinks the caller can replace.
 * Each sink is a function-local static, so it exists before its first use; an empty sink falls
 * back to the Qt log, so nothing waits on a box. Both paths get the caption already put on one
 * line.
 */
#include "hardware/IoPorts.h"
#include "core/text/HexDigits.h"
#include "core/text/LineBreaks.h"
#include "core/text/Sprachen.h"
#include <QDebug>

namespace {
// The warning sink, empty until InstallWarningSink replaces it; installing an empty function
// brings back the log fallback.
IoPorts::WarningSink &Sink()
{
    static IoPorts::WarningSink sink;
    return sink;
}

IoPorts::WarningSink &InformationSink()
{
    static IoPorts::WarningSink sink;
    return sink;
}
} // namespace

uint16_t IoPorts::HexToWord(const QString &text)
{
    return HexDigits::Word(text);
}

QString IoPorts::DriverMissingText()
{
    // One of three texts, chosen by the program's language; the German and English ones hold two
    // sentences split by a carriage return.
    return Sprachen::Pick(QStringLiteral("Für dieses Gerät ist der Treiber des Herstellers erforderlich.\r"
                                         "Installieren Sie die Software des Geräteherstellers"),
                          QStringLiteral("This device needs a device driver.\r"
                                         "Install the software delivered from the device manufacturer."),
                          QStringLiteral("Installez le logiciel depuis le CD livré avec le module."));
}

void IoPorts::ShowDriverMissing(const QString &deviceName) { ShowWarning(deviceName, DriverMissingText()); }

void IoPorts::InstallWarningSink(WarningSink sink) { Sink() = std::move(sink); }

// A caption is a title: a device's name that keeps its library button's
// line break reads on one line.
void IoPorts::ShowWarning(const QString &caption, const QString &text)
{
    const QString title = LineBreaks::OneLine(caption);
    if (Sink())
        Sink()(title, text);
    else
        qWarning().noquote() << title << ":" << text;
}

void IoPorts::InstallInformationSink(WarningSink sink) { InformationSink() = std::move(sink); }

// The same path as ShowWarning, but with its own sink and qInfo, so tests can catch warnings and
// information apart.
void IoPorts::ShowInformation(const QString &caption, const QString &text)
{
    const QString title = LineBreaks::OneLine(caption);
    if (InformationSink())
        InformationSink()(title, text);
    else
        qInfo().noquote() << title << ":" << text;
}
