#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class ClassRegistry;
class TBauteil;

// Makes the library files of the groups from the classes that are
// registered: each group holds its components with their default settings,
// in the order its list gives. The build runs it, so a newly registered
// component appears in its group by adding one line to the list.
namespace BiboGenerator {

// A library entry that is no registered component class of its own: a
// hardware host made with its device. The hardware library lists one per
// device class it knows; the entries follow the group's components, in list
// order.
struct HostedEntry {
    int group = -1;
    std::function<std::unique_ptr<TBauteil>()> make;
};
using HostedEntries = std::vector<HostedEntry>;

// The classes of a group in library order (registered or not).
QStringList ClassesOf(int group);
// The group of a class, -1 when no group lists it.
int GroupOf(const QString &className);

// The library file of a group holding those of its classes that `registry`
// knows; empty when it knows none of them.
// The hosted entries of that group follow the classes.
QByteArray LibraryBytes(int group, const ClassRegistry &registry, const HostedEntries &hosted = {});

// Writes every group with at least one known class or hosted entry into
// `folder` (created when missing) and removes the file of a group that has
// none. False, with the reason in `error`, when a file cannot be written.
bool WriteAll(const QString &folder, const ClassRegistry &registry, QString *error);
bool WriteAll(const QString &folder, const ClassRegistry &registry, const HostedEntries &hosted, QString *error);

// Registered component classes that no group lists (so none is forgotten).
QStringList Unassigned(const ClassRegistry &registry);

} // namespace BiboGenerator
