/*
 * Drives a TStandAloneBuilder from a dialog where the user sets a target folder and a program
 * name, then chooses Compile or Compile + Run. CompileToFolder checks the name through the
 * builder's refusal text. It then asks before overwriting an existing folder, or creates a missing
 * one, brackets Build with OnBuilding, and on request starts the result through StartProgram. The
 * builder reports progress through the OnStatusChanged callback set in the constructor, and
 * ShowLines redraws the whole status list from it. StartProgram and OnBuilding are replaceable
 * hooks, so callers and tests can change how the program starts and what happens during a build.
 */
#include "core/widgets/Dlg_Compiler.h"
#include "props/HelpButton.h"
#include "core/program/StartedPrograms.h"
#include "core/text/Sprachen.h"
#include "core/files/WinPath.h"
#include "props/FileDialogs.h"
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

namespace {

QString CompilerCaption()
{
    return Sprachen::Pick(QStringLiteral("Compiler"), QStringLiteral("Compiler"), QStringLiteral("Compilateur"));
}

} // namespace

TCompiler::TCompiler(TStandAloneBuilder &builder, const QString &projectFileName, QWidget *parent)
    : QDialog(parent), m_builder(builder)
{
    setWindowTitle(QStringLiteral("Compiler"));
    Label5 = new QLabel(Sprachen::Pick(
        QStringLiteral("Der Compiler macht aus Ihrem Projekt ein eigenständiges Programm, das auch ohne Zentrova "
                       "lauffähig ist..."),
        QStringLiteral("The compiler creates an executable file from your project, that can be run without having "
                       "Zentrova installed."),
        QStringLiteral("Le compilateur créé un fichier exécutable à partir de votre projet, lequel pourra être "
                       "lancé sans avoir besoin de disposer de Zentrova.")));
    Label5->setWordWrap(true);
    Label1 = new QLabel(Sprachen::Pick(
        QStringLiteral("Das Projekt wird in diesen Ordner compiliert. Der Ordner wird ggf. anglegt."),
        QStringLiteral("The project is compiled to this directory. The directory will be created, if necessary."),
        QStringLiteral("Le projet est compilé dans ce répertoire. Le répertoire sera créé, si nécessaire.")));
    Label2 = new QLabel(Sprachen::Pick(QStringLiteral("Name der ausführbaren Datei: (ohne Endung)"),
                                       QStringLiteral("Name of executable file. (without extension)"),
                                       QStringLiteral("Nom du fichier exécutable. (sans extension)")));
    // Lines that wrap where the language needs more than the dialog's width.
    Label1->setWordWrap(true);
    Label2->setWordWrap(true);
    Label4 = new QLabel(QStringLiteral("Status:"));
    CompilePath = new QLineEdit;
    FileEdit = new QLineEdit;
    SpeedButton1 = new QToolButton;
    SpeedButton1->setText(QStringLiteral("..."));
    StatusLines = new QListWidget;
    CompileBtn = new QPushButton(
        Sprachen::Pick(QStringLiteral("&Compilieren"), QStringLiteral("C&ompile"), QStringLiteral("C&ompiler")));
    StartBtn = new QPushButton(Sprachen::Pick(QStringLiteral("Compilieren + &Starten"),
                                              QStringLiteral("Compile + &Run"),
                                              QStringLiteral("Compiler + &Exécuter")));
    CancelBtn = new QPushButton(
        Sprachen::Pick(QStringLiteral("&Schliessen"), QStringLiteral("&Close"), QStringLiteral("&Fermer")));

    auto *grid = new QGridLayout(this);
    grid->addWidget(Label5, 0, 0, 1, 2);
    grid->addWidget(Label1, 1, 0, 1, 2);
    grid->addWidget(CompilePath, 2, 0);
    grid->addWidget(SpeedButton1, 2, 1);
    grid->addWidget(Label2, 3, 0, 1, 2);
    grid->addWidget(FileEdit, 4, 0, 1, 2);
    grid->addWidget(Label4, 5, 0, 1, 2);
    grid->addWidget(StatusLines, 6, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CompileBtn);
    buttons->addWidget(StartBtn);
    buttons->addWidget(CancelBtn);
    grid->addLayout(buttons, 7, 0, 1, 2);
    // The help button is placed next to the Compile button and opens help page kHelpId.
    HelpBtn = THelpButton::Add(*CompileBtn, kHelpId);
    setFixedSize(520, 420);

    // Example: a project "motor.prj" gives completeBaseName "motor" and FolderName
    // "Compilation_MOTOR". completeBaseName drops only the last suffix, so "motor.v2.prj" gives
    // "Compilation_MOTOR.V2".
    const QString name = QFileInfo(WinPath::FilePart(projectFileName)).completeBaseName();
    FolderName = QStringLiteral("Compilation_") + name.toUpper();
    // The default hook starts the program with no arguments and returns StartedPrograms' result
    // and reason unchanged.
    StartProgram = [](const QString &program, const QString &folder, QString *error) {
        return StartedPrograms::Start(program, {}, folder, error);
    };

    connect(CompileBtn, &QPushButton::clicked, this, [this] { CompileToFolder(false); });
    connect(StartBtn, &QPushButton::clicked, this, [this] { CompileToFolder(true); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::close);
    connect(SpeedButton1, &QToolButton::clicked, this, &TCompiler::SpeedButton1Click);
    // The builder calls back on every status change, so the list follows the build step by step.
    m_builder.OnStatusChanged = [this] { ShowLines(); };
}

// Clears lines left from an earlier showing, so each opening starts with an empty status list.
void TCompiler::showEvent(QShowEvent *event)
{
    StatusLines->clear();
    QDialog::showEvent(event);
}

// The list is rebuilt in full from the builder each time rather than appended to. repaint() paints
// at once, unlike update(), so each line appears while Build is still running inside
// CompileToFolder.
void TCompiler::ShowLines()
{
    StatusLines->clear();
    StatusLines->addItems(m_builder.StatusLines());
    StatusLines->scrollToBottom();
    StatusLines->repaint();
}

void TCompiler::SpeedButton1Click()
{
    const QString chosen = FileDialogs::ExistingFolder(this, CompilerCaption(), CompilePath->text());
    if (chosen.isEmpty())
        return;
    // Appends the lower-cased FolderName and a trailing slash. Choosing "D:/out" for "motor.prj"
    // gives "D:/out/compilation_motor/". A cancelled folder dialog returns an empty name and
    // leaves the path as it was.
    CompilePath->setText(QDir(chosen).filePath(FolderName.toLower()) + QLatin1Char('/'));
}

void TCompiler::CompileToFolder(bool start)
{
    StatusLines->clear();
    // An empty refusal means the name is accepted; otherwise the builder's text is shown as it is
    // and nothing is built.
    const QString refusal = m_builder.RefuseProgramName(FileEdit->text());
    if (!refusal.isEmpty()) {
        QMessageBox::warning(this, CompilerCaption(), refusal);
        return;
    }
    const QString folder = CompilePath->text().trimmed();
    // An existing folder is only used after an explicit Yes. Any other answer records a "NOT
    // CREATED" status line for the folder and stops before building.
    if (QFileInfo(folder).isDir()) {
        const QString question =
            Sprachen::Pick(QStringLiteral("Das Zielerzeichnis existiert schon. Darin enthaltene Dateien werden "
                                          "überschrieben.\nMöchten Sie das Projekt trotzdem compilieren?"),
                           QStringLiteral("The destination directory already exists! Existing files will be "
                                          "overwritten.\nContinue compilation?"),
                           QStringLiteral("Le dossier de destination existe déjà ! Les fichiers existants seront "
                                          "écrasés.\nContinuer la compilation?"));
        if (QMessageBox::question(this, QStringLiteral("Compiler"), question, QMessageBox::Yes | QMessageBox::No) !=
            QMessageBox::Yes) {
            StatusLines->addItem(folder + Sprachen::Pick(QStringLiteral(" ... *** NICHT ERSTELLT ***"),
                                                         QStringLiteral(" ... *** NOT CREATED ***"),
                                                         QStringLiteral(" ... *** NON CREE ***")));
            return;
        }
    } else if (!QDir().mkpath(folder)) {
        QMessageBox::critical(this, CompilerCaption(),
                              Sprachen::Pick(QStringLiteral("Zielverzeichnis konnte nicht angelegt werden."),
                                             QStringLiteral("Error in creation of destination directory."),
                                             QStringLiteral("Erreur dans la création du dossier de destination.")));
    }
    // OnBuilding is optional and is called in matching true/false pairs around the build, so the
    // main window's busy state is always ended.
    if (OnBuilding)
        OnBuilding(true);
    // Build runs synchronously; the status lines arrive during this call through OnStatusChanged.
    const bool built = m_builder.Build(folder, FileEdit->text().trimmed());
    if (OnBuilding)
        OnBuilding(false);
    if (!built)
        return;
    const QString program = m_builder.BuiltProgram();
    // The program is started only after a successful build, and only when the builder names a
    // program.
    if (start && !program.isEmpty())
        StartBuiltProgram(program);
}

void TCompiler::StartBuiltProgram(const QString &program)
{
    QString why;
    // The program's own folder is its working folder, so files it opens by relative name are found
    // beside it.
    if (StartProgram(program, QFileInfo(program).absolutePath(), &why))
        return;
    // Built, but not started (a folder whose files may not run, a program
    // this system cannot run): the user learns why.
    const QString reason = why.isEmpty() ? QString() : QStringLiteral(" (") + why + QLatin1Char(')');
    // Example: a reason "access denied" gives "... could not be started (access denied)." An empty
    // reason leaves out the parentheses.
    const QString message = Sprachen::Pick(QStringLiteral("Das Programm \"%1\" konnte nicht gestartet werden%2."),
                                           QStringLiteral("The program \"%1\" could not be started%2."),
                                           QStringLiteral("Le programme \"%1\" n'a pas pu être lancé%2."))
                                .arg(program, reason);
    QMessageBox::critical(this, CompilerCaption(), message);
}
