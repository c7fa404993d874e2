#pragma once
#include <QString>

class QFileDialog;
class QWidget;

// The program's file dialogs: Qt's file dialog in the program's language,
// dates and the program's own file kinds named as the language names them
// (FileDialogTexts), and the columns beside the names (size, kind, date) as
// wide as their titles and what they show, the dialog widened to show them
// where the screen allows. Every file dialog of the program is made here or
// set up by Prepare.
namespace FileDialogs {

// Sets up a dialog made elsewhere (accept mode, filters and the like are
// the caller's).
void Prepare(QFileDialog &dialog);

// An existing file to open, a file to save (the dialog asks before one is
// replaced) and an existing folder; empty when the user cancels. `filter`
// in Qt's form ("Bitmaps (*.bmp);;Alle (*)").
QString OpenFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter);
QString SaveFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter);
QString ExistingFolder(QWidget *parent, const QString &caption, const QString &folder);

} // namespace FileDialogs
