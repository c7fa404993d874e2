/*
 * Builds the warning for a device whose maker's control is absent: a caption and a text in the
 * current language, picked by Sprachen::Pick, both shown through IoPorts::ShowWarning. Caption and
 * Text share one pattern. The Voltcraft case returns its own string, and every other value leaves
 * the switch and gets the BMC result after it.
 */
#include "release3/devices/MissingControl30.h"
#include "core/text/Sprachen.h"
#include "hardware/IoPorts.h"
#include "hardware/cards/bmc/Libad4.h"

namespace MissingControl30 {

QString Caption(Device device)
{
    switch (device) {
    case Device::VoltcraftADUSB:
        return QStringLiteral("Voltcraft AD-USB");
    case Device::BMCPC20:
        break;
    }
    // Reached by BMCPC20 and by any value the switch does not name.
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
    return BmcLibraryText();
}

QString BmcLibraryText()
{
    // After the language is picked, %1 takes the library's shared object name and %2 its mapping
    // hint, in that order.
    const MakerLibrary &library = Libad4().Library;
    return Sprachen::Pick(QStringLiteral("Für dieses Gerät muss die Linux-Bibliothek \"%1\" von BMC installiert sein, "
                                         "im Programmordner oder in einem Bibliotheksordner des Systems. %2\n"
                                         "Bitte installieren Sie sie und starten Sie das Programm neu."),
                          QStringLiteral("This device needs BMC's Linux library \"%1\", installed in the program folder "
                                         "or in one of the system's library folders. %2\n"
                                         "Please install it and restart the program."),
                          QStringLiteral("Ce module nécessite la bibliothèque Linux \"%1\" de BMC, installée dans le "
                                         "dossier du programme ou dans un dossier de bibliothèques du système. %2\n"
                                         "Veuillez l'installer et redémarrer le programme."))
        .arg(library.SharedObject(), library.MappingHint());
}

// Caption and text are built at each call, so the box follows the language current at that moment.
void Warn(Device device) { IoPorts::ShowWarning(Caption(device), Text(device)); }

} // namespace MissingControl30
