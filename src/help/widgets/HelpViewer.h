#pragma once
#include <QSize>
#include <QString>
#include <functional>

class THelpWindow;

// The program's help viewer (Publics::SetHelpViewer): a help number opens
// the help window at its topic, in the program's language. One window
// serves the whole run; it follows a change of language. A help file that
// is missing or cannot be read is told once per run, naming where it was
// looked for. In stand-alone mode there is no help: a request does nothing.
// F1 (and Shift+F1) in a dialog presses its help button (THelpButton),
// so the key and the button open the same topic.
namespace HelpViewer {

// The smallest the help is made to lie beside a dialog, its client area:
// narrow contents beside a page of readable lines, and a toolbar over a
// dozen lines of text.
inline constexpr QSize kReadableSize(420, 280);

using Tell = std::function<void(const QString &caption, const QString &text)>;

// Makes it the program's help viewer. Without `tell` a message is a
// message box over the active window.
void Install(Tell tell = {});
// The program's settings file that keeps the size the user gives the help
// from one opening to the next, also of another run (HelpWindowSize);
// empty: the size is kept for the run only.
void SetSettingsFile(const QString &path);
// Closes the window and leaves the program without a help viewer (a
// program's dialogs removed again).
void Uninstall();
// Shows the topic of a class, else of a help number, from the help at
// `helpBase` (program folder + the edition's help name): what the
// installed viewer does.
void Show(const QString &helpBase, int helpNumber, const QString &className = {});

// The window while it is open (else nullptr), and closing it.
THelpWindow *Window();
void Close();

// The messages, in the current language.
QString MissingText(const QString &collection);
QString DamagedText(const QString &collection);

} // namespace HelpViewer
