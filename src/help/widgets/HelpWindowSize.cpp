/*
 * Reads and writes the help window's width and height as integer keys of one section in a settings
 * file, doing neither when no file is named.
 */
#include "help/widgets/HelpWindowSize.h"
#include "core/files/IniFile.h"

namespace HelpWindowSize {
namespace {

const QString kWindowSection = QStringLiteral("Window");
const QString kWidthKey = QStringLiteral("Width");
const QString kHeightKey = QStringLiteral("Height");

} // namespace

QSize Read(const QString &settingsFile)
{
    if (settingsFile.isEmpty())
        return {};
    const IniFile ini(settingsFile, false);
    const QSize size(ini.ReadInteger(kWindowSection, kWidthKey, 0), ini.ReadInteger(kWindowSection, kHeightKey, 0));
    // A zero or negative value, as a missing key gives through its default of 0, makes the result
    // an invalid size.
    return size.width() > 0 && size.height() > 0 ? size : QSize();
}

void Write(const QString &settingsFile, const QSize &size)
{
    if (settingsFile.isEmpty() || !size.isValid() || size.isEmpty())
        return;
    IniFile ini(settingsFile, false);
    ini.WriteInteger(kWindowSection, kWidthKey, size.width());
    ini.WriteInteger(kWindowSection, kHeightKey, size.height());
    QString note; // taken, and left untold with the failure itself
    ini.UpdateFile(&note);
}

} // namespace HelpWindowSize
