#pragma once
#include <QString>
#include <functional>

// The help viewer while the program ships no help pages: the first request
// for help (a "?" button, F1, the help menu) tells the user that no help is
// installed, in the current language; later requests stay quiet.
namespace HelpNotice {

using Tell = std::function<void(const QString &caption, const QString &text)>;

// Makes it the program's help viewer. Without `tell` the notice is a
// message box over the active window.
void Install(Tell tell = {});
QString Text();

} // namespace HelpNotice
