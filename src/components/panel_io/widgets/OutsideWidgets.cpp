#include "components/panel_io/widgets/OutsideWidgets.h"
#include "components/panel_io/widgets/DLG_DLL.h"
#include "components/panel_io/trust/OutsideTrust.h"
#include "core/text/Sprachen.h"
#include <QDir>
#include <QMessageBox>

namespace {

// What the question is about, as its first words name it.
QString SubjectWords(OutsideTrust::Subject what)
{
    switch (what) {
    case OutsideTrust::Subject::Macro:
        return Sprachen::Pick(QStringLiteral("Das Makro"), QStringLiteral("The macro"), QStringLiteral("La macro"));
    case OutsideTrust::Subject::PastedPart:
        return Sprachen::Pick(QStringLiteral("Der eingefügte Teil"), QStringLiteral("The pasted part"),
                              QStringLiteral("La partie collée"));
    case OutsideTrust::Subject::Project:
        break;
    }
    return Sprachen::Pick(QStringLiteral("Das Projekt"), QStringLiteral("The project"), QStringLiteral("Le projet"));
}

bool AskTrust(OutsideTrust::Subject what, const QString &folder, const QStringList &actors)
{
    const QString text =
        Sprachen::Pick(QStringLiteral("%1 aus dem Ordner\n%2\nenthält Bauteile, die Programme starten, "
                                      "Bibliotheken laden, E-Mails senden, Dateien lesen oder schreiben "
                                      "oder Netzverbindungen aufbauen:\n\n%3\n\n"
                                      "Vertrauen Sie diesem Ordner? Ohne Ihre Zustimmung bleiben diese Bauteile "
                                      "inaktiv; der Rest des Projekts läuft."),
                       QStringLiteral("%1 from the folder\n%2\nholds components that start programs, "
                                      "load libraries, send e-mail, read or write files "
                                      "or connect over the network:\n\n%3\n\n"
                                      "Do you trust this folder? Without your consent these components stay "
                                      "inactive; the rest of the project runs."),
                       QStringLiteral("%1 du dossier\n%2\ncontient des composants qui lancent des programmes, "
                                      "chargent des bibliothèques, envoient des e-mails, lisent ou écrivent des "
                                      "fichiers ou se connectent au réseau :\n\n%3\n\n"
                                      "Faites-vous confiance à ce dossier ? Sans votre accord ces composants restent "
                                      "inactifs ; le reste du projet fonctionne."))
            .arg(SubjectWords(what), QDir::toNativeSeparators(folder), actors.join(QLatin1Char('\n')));
    return QMessageBox::question(nullptr, QStringLiteral("Zentrova"), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

} // namespace

void InstallOutsideWidgets()
{
    OutsideTrust::InstallQuestion(AskTrust);
    TDLLDlg::Install();
}
