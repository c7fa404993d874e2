#pragma once
#include "core/builder/StandAloneBuilder.h"
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class THelpButton;

// The stand-alone program builder's dialog: target folder, program name,
// one status line per action of the build.
class TCompiler : public QDialog {
public:
    static constexpr int kHelpId = 45000;

    TCompiler(TStandAloneBuilder &builder, const QString &projectFileName, QWidget *parent = nullptr);

    QLabel *Label5, *Label1, *Label2, *Label4;
    QLineEdit *CompilePath;
    QLineEdit *FileEdit;
    QToolButton *SpeedButton1;
    QListWidget *StatusLines;
    QPushButton *CompileBtn, *StartBtn, *CancelBtn;
    THelpButton *HelpBtn;
    // "Compilation_" + the project's name.
    QString FolderName;

    // Starts the built program; the default starts it directly (no shell)
    // with the program's folder as working folder. False, with the reason
    // in the current language in `error`, when it could not be started: the
    // dialog then says so.
    std::function<bool(const QString &program, const QString &folder, QString *error)> StartProgram;

    // Told when a build begins (true) and ends (false): the main window
    // shows its status and the hourglass meanwhile.
    std::function<void(bool building)> OnBuilding;

    // The action of both build buttons; `start` for "Compilieren + &Starten".
    void CompileToFolder(bool start);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void SpeedButton1Click();
    void ShowLines();
    void StartBuiltProgram(const QString &program);

    TStandAloneBuilder &m_builder;
};
