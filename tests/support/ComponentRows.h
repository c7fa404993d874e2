#pragma once
// Components for the walk over the property dialogs' rows (DialogRowsWalk.h):
// each class of a library either has the table of the rows its generic
// property dialog shows, or is named with what its property command opens
// instead (a dialog of its own, or nothing) and why. A library's walk
// covers every class it registers for the installed edition.
#include "core/model/ClassRegistry.h"
#include "core/model/ComponentDialogs.h"
#include "core/program/MainState.h"
#include "support/DialogRowsWalk.h"
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace dialogrows {

// One component class and the rows of its generic property dialog.
struct ComponentTable {
    QString className;
    Table rows;
    // Puts the component into a state that shows every row (empty: a new
    // component as the library places it).
    std::function<void(TBauteil &)> setUp = {};
};

// A class whose property command shows no generic property dialog: the
// class of the dialog it opens instead (empty: none), and why.
struct OwnDialog {
    QString className;
    QString dialog;
    QString reason;
};

// Names classes that open no dialog at all, for one reason.
inline void OpenNothing(std::vector<OwnDialog> &classes, std::initializer_list<const char *> names,
                        const char *reason)
{
    for (const char *name : names)
        classes.push_back({QString::fromLatin1(name), QString(), QString::fromUtf8(reason)});
}

// Names a class that opens a dialog of its own.
inline void OpensOwn(std::vector<OwnDialog> &classes, const char *name, const char *dialog, const char *reason)
{
    classes.push_back({QString::fromLatin1(name), QString::fromLatin1(dialog), QString::fromUtf8(reason)});
}

// Runs `open` under the conditions `on` of kComponentConditions: while no
// simulation runs or during a run, in the editor or in a built program.
inline void UnderComponentConditions(Conditions on, const std::function<void()> &open)
{
    const MainState::ScopedFlag running(MainState::SimulationRunning, !on.testFlag(Condition::Stopped));
    const MainState::ScopedFlag standAlone(MainState::StandAloneMode, !on.testFlag(Condition::InEditor));
    open();
}

// Opens the property dialog of a new component of `className` as the
// program does (EditObjectProperties), set up by `setUp`, under the
// conditions `on` of kComponentConditions.
inline ConditionalOpener ComponentOpenerUnder(const ClassRegistry &registry, const QString &className,
                                              std::function<void(TBauteil &)> setUp = {})
{
    return [&registry, className, setUp](Conditions on) {
        std::unique_ptr<TBauteil> component = registry.CreateRegistered(className);
        if (!component) {
            ADD_FAILURE() << className.toStdString() << " is not registered";
            return;
        }
        if (setUp)
            setUp(*component);
        UnderComponentConditions(on, [&component] { EditObjectProperties(*component); });
    };
}

// The same in the editor while no simulation runs: the state that shows
// every row the class has.
inline std::function<void()> ComponentOpener(const ClassRegistry &registry, const QString &className,
                                             std::function<void(TBauteil &)> setUp = {})
{
    return [open = ComponentOpenerUnder(registry, className, std::move(setUp))] { open(kComponentConditions); };
}

// Each table against its class's dialog, in the editor while no simulation
// runs, during a run, in a built program and in both.
inline void ExpectComponentRows(const ClassRegistry &registry, const std::vector<ComponentTable> &tables)
{
    for (const ComponentTable &t : tables)
        ExpectRowsUnderConditions(t.className, ComponentOpenerUnder(registry, t.className, t.setUp), t.rows,
                                  kComponentConditions);
}

// Each class opens the dialog named for it, never the generic one.
inline void ExpectOwnDialogs(const ClassRegistry &registry, const std::vector<OwnDialog> &classes)
{
    for (const OwnDialog &c : classes) {
        EXPECT_FALSE(c.reason.isEmpty()) << c.className.toStdString() << " is named without a reason";
        const QString shown = DialogOpenedBy(ComponentOpener(registry, c.className));
        EXPECT_EQ(shown, c.dialog) << c.className.toStdString() << " (" << c.reason.toStdString() << ") opened "
                                   << (shown.isEmpty() ? std::string("nothing") : shown.toStdString());
    }
}

// The walk names every class of `registered`, and only those.
inline void ExpectEveryComponentWalked(const QStringList &registered, const std::vector<ComponentTable> &tables,
                                       const std::vector<OwnDialog> &others)
{
    QStringList walked;
    for (const ComponentTable &t : tables)
        walked << t.className;
    for (const OwnDialog &c : others)
        walked << c.className;
    EXPECT_EQ(walked.removeDuplicates(), 0) << "a class is named twice";
    ExpectWalkedEvery(walked, registered);
}

// A library's walk names every class it registers for the installed
// edition, and only those.
inline void ExpectEveryComponentWalked(const ClassRegistry &registry, const std::vector<ComponentTable> &tables,
                                       const std::vector<OwnDialog> &others)
{
    ExpectEveryComponentWalked(registry.ClassNames(), tables, others);
}

// The group that ends most component dialogs, shown only in the editor
// while no simulation runs: the label and whether the dialog opens during
// a run.
inline Table ComponentOptions()
{
    return Table()
        .Under("Optionen")
        .Row("Name", Kind::Text)
        .Row("Zur Laufzeit einstellbar", Kind::Check)
        .AllWhen(kComponentConditions);
}

} // namespace dialogrows
