/*
 * Keeps one process-wide edit window and links file, set by SetWindow and SetFile. Show reads the
 * three links of a device's class, lets the window edit them in place and writes them back.
 * Without a window Show does nothing; without a file the window gets blank links and nothing is
 * stored. Openable checks a link before a window opens it.
 */
#include "hardware/links/ManufacturerLinks.h"
#include "core/files/IniFile.h"
#include "core/text/LineBreaks.h"
#include "hardware/IOInterface.h"
#include <QUrl>

namespace ManufacturerLinks {
namespace {

struct Installed {
    Window window;
    IniFile *file = nullptr;
};

Installed &Current()
{
    static Installed installed;
    return installed;
}

// Index 0 to 2 becomes "Link1" to "Link3".
QString Key(int i) { return QStringLiteral("Link") + QString::number(i + 1); }

} // namespace

void SetWindow(Window window) { Current().window = std::move(window); }
void SetFile(IniFile *file) { Current().file = file; }

Links Read(const IniFile &file, const QString &deviceClass)
{
    Links links;
    for (int i = 0; i < 3; ++i)
        links[size_t(i)] = file.ReadString(deviceClass, Key(i), QString());
    return links;
}

bool Write(IniFile &file, const QString &deviceClass, const Links &links)
{
    for (int i = 0; i < 3; ++i)
        file.WriteString(deviceClass, Key(i), links[size_t(i)]);
    // The result is UpdateFile's, so false means the file was not saved.
    return file.UpdateFile();
}

void Show(TIOInterface &device)
{
    Installed &current = Current();
    if (!current.window)
        return;
    Links links;
    // The links are keyed by class name, so every device of one class shares them.
    if (current.file)
        links = Read(*current.file, device.ClassName());
    // Device names may break their line for the library.
    current.window(LineBreaks::OneLine(device.Name), links);
    // A failed save is not reported: the links are a convenience.
    if (current.file)
        Write(*current.file, device.ClassName(), links);
}

int FirstLink(const Links &links)
{
    for (int i = 0; i < 3; ++i) {
        if (!links[size_t(i)].trimmed().isEmpty())
            return i;
    }
    return -1;
}

bool Openable(const QString &link)
{
    return OpenableWith(link, {QStringLiteral("http"), QStringLiteral("https")});
}

bool OpenableWith(const QString &link, const QStringList &schemes)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    return url.isValid() && schemes.contains(url.scheme().toLower()) && !url.host().isEmpty();
}

} // namespace ManufacturerLinks
