#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class IniFile;
class TIOInterface;

// Up to three internet links per device class (product page, driver,
// manual) in "Settings\HardwareLinks.ini": section = the class name, keys
// "Link1" .. "Link3". The window that edits them is installed by the
// program: zentrova40's browses them in a web view of its own, zentrova30's
// hands them to the desktop's web browser. Only web links open at all.
namespace ManufacturerLinks {

using Links = std::array<QString, 3>;
// Shows the links of a device (caption, links in and out); the widget side.
using Window = std::function<void(const QString &caption, Links &links)>;

void SetWindow(Window window);
// The program's links file (not owned); nullptr: no file, nothing stored.
void SetFile(IniFile *file);

Links Read(const IniFile &file, const QString &deviceClass);
// Writes and saves the file; false when it cannot be saved.
bool Write(IniFile &file, const QString &deviceClass, const Links &links);
// The device's links in the window, stored again when it closes.
void Show(TIOInterface &device);
// The link a window opens first: the index of the first link that is not
// blank (0 .. 2), -1 when all three are.
int FirstLink(const Links &links);
// A link a window may open: http or https with a host.
bool Openable(const QString &link);
// A well-formed link with a host whose scheme is one of `schemes` (lower case).
bool OpenableWith(const QString &link, const QStringList &schemes);

} // namespace ManufacturerLinks
