#pragma once
#include <QSize>
#include <QString>

// The size the user gave the help window, kept from one opening to the
// next in a settings file of the program ("Settings/Help.ini": section
// "Window", keys "Width" and "Height", in pixels).
namespace HelpWindowSize {

// The size kept in `settingsFile`; none (an invalid size) where the file,
// either key or a size of at least one pixel each way is missing.
QSize Read(const QString &settingsFile);

// Keeps `size` in `settingsFile` (its other sections and keys stay). A
// file that cannot be written stays as it was, quietly: later writes of
// settings are not told.
void Write(const QString &settingsFile, const QSize &size);

} // namespace HelpWindowSize
