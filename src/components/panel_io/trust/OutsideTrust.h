#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class TPlatine;

// A component that acts on the machine or the network on the project's
// behalf (a user library, a program start, an e-mail sender, a file writer).
// A project is outside input: such components act only once the user has
// trusted the folder the project came from.
class TOutsideActor {
public:
    virtual ~TOutsideActor() = default;
    // What the component would act on, for the question to the user
    // ("EXE1: /usr/bin/gnuplot").
    virtual QString OutsideDescription() const = 0;
    // The user trusted the project: the component may now bind what it names
    // (a user library is loaded here, never while the record is read).
    virtual void OutsideTrusted() {}
};

// The trust of project folders. The program remembers the folders the user
// trusted in its settings; a project read from any other folder that holds
// outside actors asks the user once, naming them, and until the user agrees
// those components stay inactive while the rest of the design runs. Built
// stand-alone programs trust their own folder.
namespace OutsideTrust {

// Asks whether the project in `folder` may run the listed components. The
// main window installs a message box; without one nothing is trusted.
using Question = std::function<bool(const QString &folder, const QStringList &actors)>;
void InstallQuestion(Question question);

// The settings file ("Settings\Trust.ini" of the program) that remembers the
// trusted folders; empty: nothing is remembered beyond the session.
void SetSettingsFile(const QString &path);

// The folder as the trust list keeps it: local, clean, without a trailing
// separator, with links resolved when it exists.
QString FolderKey(const QString &folder);
bool IsTrusted(const QString &folder);
// Remembers the folder in the settings file.
void Trust(const QString &folder);

// Every outside actor on the sheet and in its macros, in sheet order.
QStringList ActorDescriptions(const TPlatine &root);

// After a project was read from `folder`: with no outside actors, in a built
// program, or from a trusted folder nothing is asked; else the user is asked
// once, a yes is remembered, and the actors are told. Returns whether the
// actors may act.
bool ReviewProject(TPlatine &root, const QString &folder);

// Whether outside actors may act now: false only after the user refused the
// project that is open (or no question was installed to ask).
bool Allows();

// Forgets the decision for the open project: a new, empty project is the
// user's own.
void Reset();

} // namespace OutsideTrust
