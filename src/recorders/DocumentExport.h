#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <functional>

// Hands data to the desktop's programs: a file in a private temporary folder
// of this run, opened with the desktop's handler of its type (a ";" text for
// the spreadsheet, an HTML table for the word processor, plain text for the
// text editor). Tests install an opener that only records the path.
namespace DocumentExport {

using Opener = std::function<bool(const QString &path)>;
// An empty function restores the desktop's handler.
void SetOpener(Opener opener);

// The private folder, made on first use and removed when the program ends;
// empty when it cannot be made.
QString Folder();

// Writes `bytes` as `fileName` (reduced to a plain name) into the folder and
// opens it. False and a message in the current language on failure; where
// no program opens it, NoProgramText(fileName).
bool WriteAndOpen(const QString &fileName, const QByteArray &bytes, QString *error);
// That the desktop has no program for the file: named by its plain name
// (the private folder it is in means nothing to the user).
QString NoProgramText(const QString &fileName);

} // namespace DocumentExport

// File names the recorders make from names in the project.
namespace ExportNames {

// A name from the project reduced to a plain file name: folders, drive
// letters and the characters no file name may hold are dropped or replaced;
// "." and ".." and an empty result give an empty name.
QString PlainFileName(const QString &name);

// The graph file a stopping recording writes for an export prefix: prefix +
// ".GRF" with overwrite, else prefix + " " + date + " " + time + ".GRF" in the
// locale's short forms; ":" become "."; empty for an empty prefix.
QString GraphExportName(const QString &prefix, bool overwrite, const QDateTime &now, const QLocale &locale);

// dataFolder + name when the plain name is not empty, else empty: nothing is
// ever written outside the data folder.
QString InsideFolder(const QString &dataFolder, const QString &name);

} // namespace ExportNames
