#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TBauteil;
class TPlatine;

// A component that acts on the machine or the network on the project's
// behalf, or reads files outside the program (a user library, a program
// start, an e-mail sender, a file writer or reader, a TCP link). A project
// is outside input: such components act only once the user has trusted the
// folder the project (or the pasted part, or the imported macro) came from.
class TOutsideActor {
public:
    virtual ~TOutsideActor() = default;
    // What the component would act on, for the question to the user
    // ("EXE1: /usr/bin/gnuplot").
    virtual QString OutsideDescription() const = 0;
    // What a component can name for the question to act on.
    enum class Target { Program, Library, File, MailServer, Host };
    // The question's line: "EXE1: /usr/bin/gnuplot", or, where the
    // component names nothing, that none is set ("EXE1: no program set").
    static QString DescribedAs(const QString &designator, const QString &target, Target kind);
    // False while the component's settings make it act on nothing outside
    // (a sampler without its sample file): it is then neither named nor held.
    virtual bool ActsOutside() const { return true; }
    // The user trusted the project: the component may now bind what it names
    // (a user library is loaded here, never while the record is read).
    virtual void OutsideTrusted() {}

    // Held: a question about this component is open, or the user answered
    // it "No". A held component does nothing outside.
    bool OutsideHeld() const;
    // The user chose what this component acts on himself (a library picked
    // in its dialog): it is his own from now on.
    void ReleaseOutside() { m_hold = 0; }
    // The trust review's own: the question that holds it (0: none).
    void HoldOutside(uint64_t question) { m_hold = question; }
    uint64_t OutsideHold() const { return m_hold; }

private:
    uint64_t m_hold = 0;
};

// A component that carries an outside actor inside it (the hardware host
// whose device is a TCP link).
class TOutsideActorHolder {
public:
    virtual ~TOutsideActorHolder() = default;
    virtual TOutsideActor *HeldActor() const = 0;
};

// The trust of project folders. The program remembers the folders the user
// trusted in its settings; a project read from any other folder that holds
// outside actors asks the user once, naming them, and until the user agrees
// (while the question is open too) those components stay inactive while the
// rest of the design runs. Built stand-alone programs trust their own folder.
namespace OutsideTrust {

// What a question is about, which it names to the user: a project opened,
// a macro file brought in (imported, or placed from the macros view), or
// a part pasted from the clipboard.
enum class Subject { Project, Macro, PastedPart };

// Asks whether `what` from `folder` may run the listed components. The
// folder comes as the trust list keeps it (FolderKey), so it reads the same
// for a project, a macro and a pasted part. The main window installs a
// message box; without one nothing is trusted.
using Question = std::function<bool(Subject what, const QString &folder, const QStringList &actors)>;
void InstallQuestion(Question question);

// The settings file ("Settings\Trust.ini" of the program) that remembers the
// trusted folders; empty: nothing is remembered beyond the session.
void SetSettingsFile(const QString &path);

// The folders that come with the program (its example projects): trusted
// as the program itself is, without a question and without being written
// into the settings file.
void SetOwnFolders(const QStringList &folders);

// The folder as the trust list keeps it: local, clean, without a trailing
// separator, with links resolved when it exists.
QString FolderKey(const QString &folder);
bool IsTrusted(const QString &folder);
// Remembers the folder in the settings file.
void Trust(const QString &folder);

// Every outside actor on the sheet and in its macros, in sheet order, as
// the question names it: one inside a macro with the macros it lies in
// ("EXE1: /usr/bin/gnuplot (in the macro "Pump")").
QStringList ActorDescriptions(const TPlatine &root);

// After a project was read from `folder`: with no outside actors, in a built
// program, or from a trusted folder nothing is asked; else the actors are
// held, the user is asked once, and a yes is remembered and releases them.
// Returns whether the actors may act.
bool ReviewProject(TPlatine &root, const QString &folder);
// The same for objects just added to the design below `root` that came from
// `folder` (a pasted part of an untrusted project, an imported macro); the
// question names them as `what`.
bool ReviewAdded(TPlatine &root, const std::vector<TBauteil *> &added, const QString &folder, Subject what);

// Whether any outside actor among the selected objects of `sheet` (and in
// selected macros) is held: a copy of them asks again when pasted.
bool SelectionHeld(const TPlatine &sheet);
// The folder the held actors among the selection came from (the one their
// question named); nullopt when none is held.
std::optional<QString> HeldSelectionFolder(const TPlatine &sheet);

// Whether the component may act now: in a built program, or when it is not
// held.
bool Allows(const TOutsideActor &actor);

// Forgets every hold: a new, empty project is the user's own.
void Reset();
// Whether a hold set by `question` still holds (no Reset since).
bool HoldIsLive(uint64_t question);

} // namespace OutsideTrust
