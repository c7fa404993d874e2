#pragma once
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

// Opens a web address in the desktop's browser (a local document with its
// program). When the desktop finds no program for it, the user is told so,
// in the current language, with the address to copy; nothing happens in
// silence.
namespace LinkOpener {

using Opener = std::function<bool(const QUrl &url)>;
// The desktop's handler unless a test installs another; an empty one puts
// the desktop's back.
void SetOpener(Opener opener);
// True when a program took the address; false after the message.
bool Open(QWidget *parent, const QUrl &url);
QString NotOpenedText(const QUrl &url);

} // namespace LinkOpener
