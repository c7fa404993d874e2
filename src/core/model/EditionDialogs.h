#pragma once
#include "core/program/Release.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// The dialogs an edition edits its classes with, by class name: one table
// per edition. A widget library that brings a class's own dialog adds one
// line for it at start; the model finds the line by the class name of the
// object it edits and holds no dialog code itself.
//
// Entry is what the line stores: the class's property operation (a
// function that makes, fills, shows and reads back the dialog), or the
// maker of a device's form.
template <class Entry>
class EditionDialogRegistry {
public:
    // Most own dialogs belong to the release-3.0 program, which edits every
    // class in a dialog of its own; release 4.0 has the generic dialog.
    bool Register(const QString &className, Entry entry, EditionSet editions = Editions::Release30Only)
    {
        if (className.isEmpty() || !entry)
            return false;
        bool added = false;
        for (Edition e : {Edition::Release40, Edition::Release30}) {
            if (!editions.Contains(e) || Table(e).contains(className))
                continue;
            Table(e).insert(className, entry);
            added = true;
        }
        return added;
    }
    void Unregister(const QString &className, EditionSet editions = Editions::Both)
    {
        for (Edition e : {Edition::Release40, Edition::Release30})
            if (editions.Contains(e))
                Table(e).remove(className);
    }
    // The line of the installed edition for the class, or nullptr.
    const Entry *Find(const QString &className) const
    {
        const auto &table = m_tables[size_t(Release::Current().edition)];
        const auto it = table.constFind(className);
        return it == table.constEnd() ? nullptr : &*it;
    }
    // The classes with a line in the installed edition.
    QStringList ClassNames() const { return m_tables[size_t(Release::Current().edition)].keys(); }

private:
    QHash<QString, Entry> &Table(Edition e) { return m_tables[size_t(e)]; }
    std::array<QHash<QString, Entry>, 2> m_tables;
};

// The property command by the edition: the edition's own dialog of the
// object's class when it has a line, else the class's rows in the generic
// property dialog (`generic`, the class's own operation) where the edition
// has that; 2 (Cancel) when the edition has no dialog for the object.
template <class Object>
int EditByEdition(const EditionDialogRegistry<std::function<int(Object &)>> &dialogs, Object &object,
                  int (Object::*generic)())
{
    if (const auto *own = dialogs.Find(object.ClassName()))
        return (*own)(object);
    if (Release::Has(Feature::GenericPropertyDialog))
        return (object.*generic)();
    return 2;
}
