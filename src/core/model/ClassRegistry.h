#pragma once
#include "core/model/Bauteil.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The process-wide table from class name to a factory of sheet objects
// (components, wire segments, texts). Objects are stored with their class
// name and created again from it; each subsystem registers its classes at
// start, in its own order.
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
    bool Register(const QString &name)
    {
        return RegisterFactory(name, [] { return std::unique_ptr<TBauteil>(MakeBauteil<T>()); });
    }
    bool RegisterFactory(const QString &name, Factory factory);
    // Drops a name (tests that register stand-ins clean up with it).
    void Unregister(const QString &name);

    bool Contains(const QString &name) const { return m_factories.contains(name); }
    // The registered names in registration order.
    const QStringList &ClassNames() const { return m_order; }

    void SetLegacyHook(LegacyHook hook) { m_legacy = std::move(hook); }

    // The object of a class read from a stream: the legacy hook's object when
    // it has one, else a new object of the registered class. Throws
    // StreamError naming the class when the name is unknown.
    std::unique_ptr<TBauteil> Create(const QString &name) const;
    // A new object of the registered class, or nullptr (no legacy mapping).
    std::unique_ptr<TBauteil> CreateRegistered(const QString &name) const;

private:
    QHash<QString, Factory> m_factories;
    QStringList m_order;
    LegacyHook m_legacy;
};

// Registers the sheet object classes of the application core in the order the
// main window registers them; each class gets its line here as it comes.
void RegisterCoreClasses(ClassRegistry &registry = ClassRegistry::Instance());
