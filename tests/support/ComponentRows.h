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

// Opens the property dialog of a new component of `className` as the
// program does (EditObjectProperties), in the editor while no simulation
// runs: the state that shows every row the class has.
inline std::function<void()> ComponentOpener(const ClassRegistry &registry, const QString &className,
                                             std::function<void(TBauteil &)> setUp = {})
{
    return [&registry, className, setUp] {
        const MainState::ScopedFlag editing(MainState::SimulationRunning, false);
        const MainState::ScopedFlag editor(MainState::StandAloneMode, false);
        std::unique_ptr<TBauteil> component = registry.CreateRegistered(className);
        if (!component)
            ADD_FAILURE() << className.toStdString() << " is not registered";
        else {
            if (setUp)
                setUp(*component);
            EditObjectProperties(*component);
        }
    };
}

// Each table against its class's dialog.
inline void ExpectComponentRows(const ClassRegistry &registry, const std::vector<ComponentTable> &tables)
{
    for (const ComponentTable &t : tables)
        ExpectRows(t.className, ComponentOpener(registry, t.className, t.setUp), t.rows);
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

// The group that ends most component dialogs in the editor while no
// simulation runs: the label and whether the dialog opens during a run.
inline Table ComponentOptions()
{
    return Table().Under("Optionen").Row("Name", Kind::Text).Row("Zur Laufzeit einstellbar", Kind::Check);
}

} // namespace dialogrows
