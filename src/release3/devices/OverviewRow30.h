#pragma once
#include <QString>
#include <QStringList>

// The row editor of the hardware overview in release 3.0: one connection
// (kind "COM", "LPT", "JOYST", "PORT" or "ID") in the shared card dialog.
namespace OverviewRow30 {

// The kinds edited as a list index; the others ("PORT", "ID") as a
// hexadecimal number.
bool IsListKind(const QString &kind);
// The list a list kind offers after its "none" entry (COM1 .. COM19, LPT1 ..
// LPT3, or "Joystick #n" for each joystick that answers now).
QStringList ListEntries(const QString &kind, const QStringList &joysticks);
// The description lines of a kind in the current language.
QStringList Lines(const QString &kind);
// The value cell after OK: the chosen index in decimal, or the typed
// address as four hexadecimal digits.
QString ValueAfterOk(const QString &kind, int listIndex, const QString &addressText);
// What the hexadecimal field shows of a value cell: the cell as it is when
// it holds at most four hexadecimal digits, else the four digits an
// untouched OK stores for it (a cell with other characters or more digits,
// from a settings file written elsewhere).
QString FieldText(const QString &cell);

} // namespace OverviewRow30
