#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class ExampleSheet;
class TForm1;

// The example projects that come with each program, in the folders its
// "Examples..." command opens: one per subject, each with text lines on its
// sheet that say what it shows. Texts and file names are those of the
// language installed when they are asked for.
struct ExampleProject {
    // The project's file name (with ".prj").
    QString (*fileName)();
    // The text lines on its sheet, top to bottom.
    QStringList (*label)();
    // Places, wires and labels it on the shown (empty) sheet; `folder` is
    // where it goes, for the files it brings along (a macro).
    void (*build)(ExampleSheet &sheet, TForm1 &form, const QString &folder);
    // Release 4.0's classes only.
    bool release40Only = false;
};

namespace ExampleProjects {

// Every example, in the order of their numbers.
const std::vector<ExampleProject> &All();
// Those of the installed program.
std::vector<ExampleProject> OfInstalledProgram();
// The macro the macro example uses twice, kept beside it (".mak").
QString MacroFileName();
// Builds and writes the installed program's examples into `folder` in the
// installed language, with the editor `form`. False with the reason when
// one could not be made or written.
bool WriteAll(TForm1 &form, const QString &folder, QString *error);

} // namespace ExampleProjects
