#include "hardware/DeviceReports.h"
#include "core/files/FileErrors.h"
#include "core/text/Sprachen.h"

QString UnopenedDeviceText(const QString &deviceName, const QString &where, const QString &reason)
{
    // A reason that is a sentence of its own loses its full stop inside the
    // brackets.
    QString why = reason.trimmed();
    while (why.endsWith(QLatin1Char('.')))
        why.chop(1);
    const QString device =
        where.isEmpty() ? deviceName
                        : Sprachen::Pick(QStringLiteral("%1 an %2"), QStringLiteral("%1 at %2"), QStringLiteral("%1 sur %2"))
                              .arg(deviceName, where);
    const QString cannot = why.isEmpty()
                               ? Sprachen::Pick(QStringLiteral("Das Gerät lässt sich nicht öffnen."),
                                                QStringLiteral("the device cannot be opened."),
                                                QStringLiteral("impossible d'ouvrir l'appareil."))
                               : Sprachen::Pick(QStringLiteral("Das Gerät lässt sich nicht öffnen (%1)."),
                                                QStringLiteral("the device cannot be opened (%1)."),
                                                QStringLiteral("impossible d'ouvrir l'appareil (%1)."))
                                     .arg(why);
    const QString goesOn = Sprachen::Pick(QStringLiteral("Die Simulation läuft ohne das Gerät weiter."),
                                          QStringLiteral("The simulation goes on without it."),
                                          QStringLiteral("La simulation continue sans lui."));
    return Sprachen::Pick(QStringLiteral("%1: %2 %3"), QStringLiteral("%1: %2 %3"), QStringLiteral("%1 : %2 %3"))
        .arg(device, cannot, goesOn);
}

QString DeviceNotFoundText()
{
    return Sprachen::Pick(QStringLiteral("kein solches Gerät gefunden"), QStringLiteral("no such device found"),
                          QStringLiteral("aucun appareil de ce type trouvé"));
}

QString LibraryErrorText(int code)
{
    return Sprachen::Pick(QStringLiteral("Fehlercode %1"), QStringLiteral("error code %1"),
                          QStringLiteral("code d'erreur %1"))
        .arg(code);
}

QString DeviceFileError(const QString &path, int errorNumber)
{
    return path + QStringLiteral(": ") + FileErrors::Text(errorNumber);
}
