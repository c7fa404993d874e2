#pragma once
#include <QString>
#include <functional>

// The boxes a command of a library below the main window gives on its own
// account (an export whose program is missing or cannot be opened): the
// main window installs its one rule for the program's own boxes, which says
// how each reaches the user now (a box he answers; during a run's start or
// a run a note beside it that holds nothing, each text once per run; only
// the log while the program ends). Without one the text goes to the log.
namespace CommandBoxes {

enum class Kind { Information, Warning, Critical };

using Teller = std::function<void(Kind kind, const QString &caption, const QString &text)>;
void SetTeller(Teller teller);
void Tell(Kind kind, const QString &caption, const QString &text);

} // namespace CommandBoxes
