#include "components/panel_io/widgets/OutsideWidgets.h"
#include "components/panel_io/widgets/DLG_DLL.h"
#include "components/panel_io/trust/OutsideTrust.h"
#include "core/text/Sprachen.h"
#include <QDir>
#include <QMessageBox>

namespace {

bool AskTrust(const QString &folder, const QStringList &actors)
{
    const QString text =
        Sprachen::Pick(QStringLiteral("Das Projekt aus dem Ordner\n%1\nenthält Bauteile, die Programme starten, "
                                      "Bibliotheken laden, E-Mails senden, Dateien lesen oder schreiben "
                                      "oder Netzverbindungen aufbauen:\n\n%2\n\n"
                                      "Vertrauen Sie diesem Ordner? Ohne Ihre Zustimmung bleiben diese Bauteile "
                                      "inaktiv; der Rest des Projekts läuft."),
                       QStringLiteral("The project from the folder\n%1\nholds components that start programs, "
                                      "load libraries, send e-mail, read or write files "
                                      "or connect over the network:\n\n%2\n\n"
                                      "Do you trust this folder? Without your consent these components stay "
                                      "inactive; the rest of the project runs."),
                       QStringLiteral("Le projet du dossier\n%1\ncontient des composants qui lancent des programmes, "
                                      "chargent des bibliothèques, envoient des e-mails, lisent ou écrivent des "
                                      "fichiers ou se connectent au réseau :\n\n%2\n\n"
                                      "Faites-vous confiance à ce dossier ? Sans votre accord ces composants restent "
                                      "inactifs ; le reste du projet fonctionne."))
            .arg(QDir::toNativeSeparators(folder), actors.join(QLatin1Char('\n')));
    return QMessageBox::question(nullptr, QStringLiteral("Zentrova"), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

} // namespace

void InstallOutsideWidgets()
{
    OutsideTrust::InstallQuestion(AskTrust);
    TDLLDlg::Install();
}
