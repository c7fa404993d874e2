#pragma once
#include "core/model/Bauteil.h"
#include "core/program/EditionNames.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The process-wide table from class name to a factory of sheet objects
// (components, wire segments, texts). Objects are stored with their class
// name and created again from it; each subsystem registers its classes at
// start, in its own order. A registration line names the editions that have
// the class (both programs unless it says otherwise); the registry answers
// only for the classes of the installed edition.
class ClassRegistry {
public:
    using Factory = std::function<std::unique_ptr<TBauteil>()>;
    // Asked first when reading: returns the object for an older class name
    // that another class now serves (the hardware host), else nullptr.
    using LegacyHook = std::function<std::unique_ptr<TBauteil>(const QString &className)>;

    static ClassRegistry &Instance();

    // Registers T under `name`, exactly as the class is named. False, keeping
    // the first, when the name is taken already.
    template <class T>
    bool Register(const QString &name, EditionSet editions = Editions::Both)
    {
        return RegisterFactory(name, [] { return std::unique_ptr<TBauteil>(MakeBauteil<T>()); }, editions);
    }
    bool RegisterFactory(const QString &name, Factory factory, EditionSet editions = Editions::Both);
    // Drops a name (tests that register stand-ins clean up with it).
    void Unregister(const QString &name);

    // Registered for the installed edition.
    bool Contains(const QString &name) const { return m_names.InCurrent(name); }
    // The names of the installed edition in registration order.
    QStringList ClassNames() const { return m_names.Current(); }
    // The editions a registered class belongs to (none for an unknown name).
    EditionSet EditionsOf(const QString &name) const { return m_names.EditionsOf(name); }
    // Every registered name, of every edition.
    const QStringList &AllClassNames() const { return m_names.All(); }

    void SetLegacyHook(LegacyHook hook) { m_legacy = std::move(hook); }

    // The object of a class read from a stream: the legacy hook's object when
    // it has one, else a new object of the registered class. Throws
    // StreamError naming the class when the name is unknown.
    std::unique_ptr<TBauteil> Create(const QString &name) const;
    // A new object of the registered class, or nullptr (no legacy mapping;
    // a class of the other edition counts as unknown).
    std::unique_ptr<TBauteil> CreateRegistered(const QString &name) const;

private:
    QHash<QString, Factory> m_factories;
    EditionNames m_names;
    LegacyHook m_legacy;
};

// Registers the sheet object classes of the application core in the order the
// main window registers them; each class gets its line here as it comes.
void RegisterCoreClasses(ClassRegistry &registry = ClassRegistry::Instance());
