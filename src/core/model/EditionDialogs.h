#pragma once
#include "core/program/Release.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The dialogs an edition edits its classes with, by class name: each line
// names the editions it serves. A widget library that brings a class's own dialog adds one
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
    // An edition that already has a line for the class keeps it.
    bool Register(const QString &className, Entry entry, EditionSet editions = Editions::Release30Only)
    {
        if (className.isEmpty() || !entry)
            return false;
        std::vector<Line> &lines = m_lines[className];
        EditionSet fresh = editions;
        for (const Line &line : lines)
            fresh = fresh.Without(line.editions);
        if (fresh.IsEmpty()) {
            if (lines.empty())
                m_lines.remove(className);
            return false;
        }
        lines.push_back({fresh, std::move(entry)});
        return true;
    }
    void Unregister(const QString &className, EditionSet editions = Editions::Both)
    {
        const auto it = m_lines.find(className);
        if (it == m_lines.end())
            return;
        std::vector<Line> &lines = *it;
        for (Line &line : lines)
            line.editions = line.editions.Without(editions);
        std::erase_if(lines, [](const Line &line) { return line.editions.IsEmpty(); });
        if (lines.empty())
            m_lines.erase(it);
    }
    // The line of the installed edition for the class, or nullptr.
    const Entry *Find(const QString &className) const
    {
        const auto it = m_lines.constFind(className);
        if (it == m_lines.constEnd())
            return nullptr;
        for (const Line &line : *it)
            if (Release::Current().HasClass(line.editions))
                return &line.entry;
        return nullptr;
    }
    // The classes with a line in the installed edition.
    QStringList ClassNames() const
    {
        QStringList names;
        for (auto it = m_lines.constBegin(); it != m_lines.constEnd(); ++it)
            if (Find(it.key()))
                names.append(it.key());
        return names;
    }

private:
    // One class's lines: each edition in at most one of them.
    struct Line {
        EditionSet editions;
        Entry entry;
    };
    QHash<QString, std::vector<Line>> m_lines;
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
