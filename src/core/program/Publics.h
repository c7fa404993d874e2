#pragma once
#include "core/text/Extended.h"
#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// Shared folder paths and the small routines that components, elements and
// dialogs share: number texts, data file lookup, file-name sanitising and
// the texts of times, dates and durations.
namespace Publics {

// The program folder (ending with the separator) and the project folder.
QString ProgramFolder();
void SetProgramFolder(const QString &folder);
QString ProjectFolder();
void SetProjectFolder(const QString &folder);

// General format with 8 significant digits; "," as decimal separator (the
// edition's separator: "." in release 3.0).
QString FloatToText(Extended value);
// formats::TextToNumber, but 5.0 for any text containing "TRUE" in any
// case; in an edition without the full reading, formats::LeadingNumber.
Extended TextToFloat(const QString &text);

// Shows a help topic by its context number. Without a help viewer the call
// does nothing, as when the help library is missing.
void ShowHelp(int32_t context);
// The help of an object of a class (a component, or the device a hardware
// component holds): the topic of the class where there is one, else that of
// its context number.
void ShowClassHelp(const QString &className, int32_t context);
// The viewer gets the help's base path (program folder + the edition's
// help name, "Help/Zentrova40" or "Help/Zentrova30"; the language's files
// follow from it, help/HelpFiles.h), the context number and the class asked
// for (empty for a dialog's help); an empty function removes it. A viewer
// set with SetHelpViewer ignores the class.
using HelpViewer = std::function<void(const QString &helpFile, int32_t context)>;
using ClassHelpViewer = std::function<void(const QString &helpFile, int32_t context, const QString &className)>;
void SetHelpViewer(HelpViewer viewer);
void SetClassHelpViewer(ClassHelpViewer viewer);

QString FindDataFile(const QString &name);
// FindDataFile of every name that is not blank.
QStringList FindDataFiles(const QStringList &names);
QString ValidFileName(const QString &text);

// A date-time counts days as a double, its fraction the time of day.
QString TimeToText(bool cutZeros, double start, double seconds);
// In the system locale's short date format; the overload takes the locale.
QString DateToText(double start, double seconds);
QString DateToText(double start, double seconds, const QLocale &locale);
QString DurationToText(double seconds);

} // namespace Publics

namespace formats {
// The number read from a text: "$" hex, "," or ".", blanks ignored, the run
// from the first digit, a "-" directly before it negates. 0 without digits.
Extended TextToNumber(const QString &text);
// The number a text starts with (blanks around it ignored), its first ","
// read as the point: an optional sign, digits with an optional point, an
// optional exponent. "1,5" is 1.5, "1,5,2" 1.5, "$10" and "x1" 0. 0 without
// such a number.
Extended LeadingNumber(const QString &text);
} // namespace formats
