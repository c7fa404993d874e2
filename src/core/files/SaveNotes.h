#pragma once
#include <QString>
#include <functional>

// What a save that went through still has to tell the user (a copy an
// earlier save cut short left beside the file, a fault the system reported
// after the new file took its place): the writers that answer only "saved"
// or "not saved" hand it here. The main window installs a message box;
// without one the note goes to the log. Projects and macros show their
// notes themselves.
namespace SaveNotes {

using Teller = std::function<void(const QString &note)>;
void SetTeller(Teller teller);
// Hands a non-empty note to the installed teller.
void Tell(const QString &note);

} // namespace SaveNotes
