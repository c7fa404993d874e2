#include "release3/devices/MissingControl30.h"
#include "core/text/Sprachen.h"
#include "hardware/IoPorts.h"

namespace MissingControl30 {

QString Caption(Device device)
{
    switch (device) {
    case Device::VoltcraftADUSB:
        return QStringLiteral("Voltcraft AD-USB");
    case Device::BMCPC20:
        break;
    }
    return QStringLiteral("BMC PC20TR");
}

QString Text(Device device)
{
    switch (device) {
    case Device::VoltcraftADUSB:
        return Sprachen::Pick(
            QStringLiteral("Die ActiveX-Komponente \"Monitor\" von der CD-ROM des Voltcraft AD-USB muss installiert sein.\n"
                           "Bitte installieren Sie sie und starten Sie das Programm neu."),
            QStringLiteral("The ActiveX component \"Monitor\" from the CD-ROM of the Voltcraft AD-USB must be installed.\n"
                           "Please install it and restart the program."),
            QStringLiteral("Le composant ActiveX \"Monitor\" du CD-ROM du Voltcraft AD-USB doit être installé.\n"
                           "Veuillez l'installer et redémarrer le programme."));
    case Device::BMCPC20:
        break;
    }
    return Sprachen::Pick(
        QStringLiteral("Die ActiveX-Komponente \"str-pc\" von BMC muss von der CD-ROM des Geräteherstellers installiert sein.\n"
                       "Bitte installieren Sie sie und starten Sie das Programm neu."),
        QStringLiteral("BMC's ActiveX component \"str-pc\" must be installed from the device maker's CD-ROM.\n"
                       "Please install it and restart the program."),
        QStringLiteral("Le composant ActiveX \"str-pc\" de BMC doit être installé depuis le CD-ROM du fabricant.\n"
                       "Veuillez l'installer et redémarrer le programme."));
}

void Warn(Device device) { IoPorts::ShowWarning(Caption(device), Text(device)); }

} // namespace MissingControl30
