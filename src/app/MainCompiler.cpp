/*
 * Builds a stand-alone program from the open project. The compile command fills the builder's
 * sources with the editor's own executable, the program folder, the hardware services and four
 * file collectors. It also adds callbacks into this window for the panel's named files, the
 * panel's own files and kept mail passwords. It then hands the builder to a modal compiler dialog,
 * pre-filled with a proposed folder and program name. The kept-settings callback asks the user
 * before writing e-mail passwords that the project does not store into the program's Settings
 * folder.
 */
#include "core/widgets/Dlg_Compiler.h"
#include "app/Main.h"
#include "components/logic/MemoryFileCollector.h"
#include "components/panel_io/SourceFileCollector.h"
#include "core/project/ProjectFiles.h"
#include "core/program/Release.h"
#include "core/builder/StandAloneBuilder.h"
#include "components/panel_io/userdll/UserDllCollector.h"
#include "components/panel_io/email/BT_Email_Senden.h"
#include "components/panel_io/email/MailAccounts.h"
#include "core/files/WinPath.h"
#include "core/text/Sprachen.h"
#include <QApplication>
#include "hardware/makers/MakerDriver.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

void TForm1::CopyKeptMailPasswords(TStandAloneBuilder &builder, const std::vector<const TIOBauteil *> &components,
                                   const QString &folder)
{
    // Only accounts whose passwords are kept out of the project are returned; with none, the user
    // is not asked.
    const std::vector<TSmtpAccount> accounts = TBTEmailSenden::KeptOutAccounts(components);
    if (accounts.empty())
        return;
    // The password stays in the user's settings unless the user lets it go
    // into the program's folder (where only the owner may read it).
    const QString question = Sprachen::Pick(
        QStringLiteral("Das Projekt versendet E-Mails mit einem Passwort, das nicht im Projekt gespeichert ist. "
                       "Soll das eigenständige Programm dieses Passwort erhalten?\n\n"
                       "Ohne das Passwort kann das Programm nur auf diesem Rechner und unter Ihrem Benutzer "
                       "E-Mails senden."),
        QStringLiteral("The project sends e-mail with a password that is not stored in the project. "
                       "Shall the stand-alone program get this password?\n\n"
                       "Without the password, the program can send e-mail only on this computer and under your "
                       "user account."),
        QStringLiteral("Le projet envoie des e-mails avec un mot de passe qui n'est pas enregistré dans le projet. "
                       "Le programme autonome doit-il recevoir ce mot de passe ?\n\n"
                       "Sans le mot de passe, le programme ne peut envoyer des e-mails que sur cet ordinateur et "
                       "sous votre compte d'utilisateur."));
    const QString caption = Sprachen::Pick(QStringLiteral("Compiler"), QStringLiteral("Compiler"),
                                           QStringLiteral("Compilateur"));
    // The active modal widget (the compiler dialog while it runs) is the parent, so the box stays
    // above it. No is the default, so any answer but Yes leaves the password out.
    if (QMessageBox::question(QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this, caption,
                              question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    const QString settings = WinPath::Join(folder, QStringLiteral("Settings"));
    QString note;
    // The write's result and any note both go to the builder, so a failed store is reported with
    // the build.
    const bool stored = MailAccounts::StoreIn(settings, accounts, &note);
    builder.ReportWritten(MailAccounts::FileNameIn(settings), stored);
    builder.AddNote(note);
}

void TForm1::CompilierenClick()
{
    TProjectFiles &files = Files();
    // An empty projects folder falls back to the program folder before Propose uses it.
    if (files.ProjectsFolder.isEmpty())
        files.ProjectsFolder = files.ProgramFolder;
    // These are static because sources keep only their addresses, which must stay valid while the
    // builder runs.
    static const TMemoryFileCollector memoryFiles;
    static const TSourceFileCollector sourceFiles;
    static const TUserDllCollector userLibraries;
    static const TMakerLibraryCollector makerLibraries;
    TStandAloneBuilder::Sources sources;
    sources.executablePath = QCoreApplication::applicationFilePath();
    sources.programFolder = files.ProgramFolder;
    sources.editorName = Release::Current().executableName;
    sources.hardware = HardwareServices;
    sources.collectors = {&memoryFiles, &sourceFiles, &userLibraries, &makerLibraries};
    // The callbacks capture this window; builder and dialog are locals, so they end before this
    // method returns.
    sources.panelNamedFiles = [this] { return PanelNamedFiles(); };
    sources.panelFiles = [this](TStandAloneBuilder &b, const QString &folder) { BuildPanelFiles(b, folder); };
    sources.keptSettings = [this](TStandAloneBuilder &b, const std::vector<const TIOBauteil *> &components,
                                  const QString &folder) { CopyKeptMailPasswords(b, components, folder); };
    TStandAloneBuilder builder(files, sources);
    const auto proposal =
        TStandAloneBuilder::Propose(files.ProjectFileName(), files.ProjectsFolder, files.ProgramFolder);
    TCompiler dialog(builder, files.ProjectFileName(), this);
    dialog.CompilePath->setText(proposal.folder);
    dialog.FileEdit->setText(proposal.programName);
    // True at the start of a build and false at its end; false resets the status line to "---" and
    // clears the busy cursor.
    dialog.OnBuilding = [this](bool building) {
        ShowStatus(building ? QStringLiteral("Compilation...") : QStringLiteral("---"));
        SetBusyCursor(building);
    };
    dialog.exec();
}
