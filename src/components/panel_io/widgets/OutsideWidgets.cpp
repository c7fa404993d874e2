/*
 * Provides the widget side of the outside-world trust check and the user-library dialog. AskTrust
 * builds the question in the current language from four parts: the subject's opening words, the
 * folder with native separators, the listed components one per line, and what a refusal leaves. It
 * shows a modal Yes/No box and returns true only for Yes. InstallOutsideWidgets hands AskTrust to
 * OutsideTrust as its question and installs TDLLDlg as the dialog the component opens.
 */
#include "components/panel_io/widgets/OutsideWidgets.h"
#include "components/panel_io/widgets/DLG_DLL.h"
#include "components/panel_io/trust/OutsideTrust.h"
#include "core/text/Sprachen.h"
#include <QDir>
#include <QMessageBox>

namespace {

// What the question is about, as its first words name it, and what a "No"
// leaves of it, as its last words say.
struct SubjectTexts {
    QString words;
    QString withoutConsent;
};

// Macro and PastedPart get their own wording. Project, and any value the cases do not name, fall
// through to the project texts after the switch.
SubjectTexts TextsOf(OutsideTrust::Subject what)
{
    switch (what) {
    case OutsideTrust::Subject::Macro:
        return {Sprachen::Pick("Das Makro", "The macro", "La macro"),
                Sprachen::Pick("Ohne Ihre Zustimmung wird das Makro eingefügt, aber diese Bauteile bleiben inaktiv; "
                               "der Rest des Makros läuft mit dem Projekt.",
                               "Without your consent the macro is placed, but these components stay inactive; "
                               "the rest of the macro runs with the project.",
                               "Sans votre accord la macro est placée, mais ces composants restent inactifs ; "
                               "le reste de la macro fonctionne avec le projet.")};
    case OutsideTrust::Subject::PastedPart:
        return {Sprachen::Pick("Der eingefügte Teil", "The pasted part", "La partie collée"),
                Sprachen::Pick("Ohne Ihre Zustimmung wird der Teil eingefügt, aber diese Bauteile bleiben inaktiv; "
                               "der Rest des Teils läuft mit dem Projekt.",
                               "Without your consent the part is pasted, but these components stay inactive; "
                               "the rest of the part runs with the project.",
                               "Sans votre accord la partie est collée, mais ces composants restent inactifs ; "
                               "le reste de la partie fonctionne avec le projet.")};
    case OutsideTrust::Subject::Project:
        // Breaks out to the shared return below instead of returning here.
        break;
    }
    return {Sprachen::Pick("Das Projekt", "The project", "Le projet"),
            Sprachen::Pick("Ohne Ihre Zustimmung bleiben diese Bauteile inaktiv; der Rest des Projekts läuft.",
                           "Without your consent these components stay inactive; the rest of the project runs.",
                           "Sans votre accord ces composants restent inactifs ; le reste du projet fonctionne.")};
}

bool AskTrust(OutsideTrust::Subject what, const QString &folder, const QStringList &actors)
{
    const SubjectTexts texts = TextsOf(what);
    // %1 is the subject, %2 the folder, %3 the component list and %4 the consequence of a refusal.
    // The multi-argument arg replaces all four in one pass, so a folder name that itself contains
    // "%3" is not substituted again.
    const QString text =
        Sprachen::Pick(QStringLiteral("%1 aus dem Ordner\n%2\nenthält Bauteile, die Programme starten, "
                                      "Bibliotheken laden, E-Mails senden, Dateien lesen oder schreiben "
                                      "oder Netzverbindungen aufbauen:\n\n%3\n\n"
                                      "Vertrauen Sie diesem Ordner? %4"),
                       QStringLiteral("%1 from the folder\n%2\nholds components that start programs, "
                                      "load libraries, send e-mail, read or write files "
                                      "or connect over the network:\n\n%3\n\n"
                                      "Do you trust this folder? %4"),
                       QStringLiteral("%1 du dossier\n%2\ncontient des composants qui lancent des programmes, "
                                      "chargent des bibliothèques, envoient des e-mails, lisent ou écrivent des "
                                      "fichiers ou se connectent au réseau :\n\n%3\n\n"
                                      "Faites-vous confiance à ce dossier ? %4"))
            .arg(texts.words, QDir::toNativeSeparators(folder), actors.join(QLatin1Char('\n')), texts.withoutConsent);
    // No is the default button, so pressing Enter declines; any answer other than Yes counts as a
    // refusal. The null parent ties the box to no window.
    return QMessageBox::question(nullptr, QStringLiteral("Zentrova"), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

} // namespace

void InstallOutsideWidgets()
{
    // Both installs only register handlers; neither shows anything here.
    OutsideTrust::InstallQuestion(AskTrust);
    TDLLDlg::Install();
}
