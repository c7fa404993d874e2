/*
 * Builds the lost-device message from three translated texts through Sprachen::Pick.
 */
#include "hardware/serial_usb/DeviceLoss.h"
#include "core/text/Sprachen.h"

QString LostDeviceText(const QString &deviceName, const QString &where)
{
    // Both arguments go into one arg call, so %1 becomes the device name and %2 the connection,
    // and a % sign inside the device name is not replaced again.
    return Sprachen::Pick(QStringLiteral("%1: Die Verbindung zum Gerät (%2) ist unterbrochen. Das Gerät wird bis "
                                         "zum Ende der Simulation nicht mehr abgefragt."),
                          QStringLiteral("%1: The connection to the device (%2) was lost. The device is not polled "
                                         "again until the simulation ends."),
                          QStringLiteral("%1 : La connexion à l'appareil (%2) est interrompue. L'appareil n'est plus "
                                         "interrogé jusqu'à la fin de la simulation."))
        .arg(deviceName, where);
}
