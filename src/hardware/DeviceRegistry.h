#pragma once
#include "hardware/IOInterface.h"
#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

// The device classes a hardware host can hold, by exact class name. Each
// driver library registers its devices at start:
//
//   DeviceRegistry::Instance().Register<TRelaiskarte>(QStringLiteral("TRelaiskarte"));
class DeviceRegistry {
public:
    using Factory = std::function<std::unique_ptr<TIOInterface>()>;

    static DeviceRegistry &Instance();

    template <class T>
    bool Register(const QString &name)
    {
        return RegisterFactory(name, [] { return std::unique_ptr<TIOInterface>(new T()); });
    }
    // False, keeping the first, when the name is taken.
    bool RegisterFactory(const QString &name, Factory factory);
    void Unregister(const QString &name);
    bool Contains(const QString &name) const { return m_factories.contains(name); }
    const QStringList &ClassNames() const { return m_order; }

    // A new device, or nullptr for an unknown name.
    std::unique_ptr<TIOInterface> Create(const QString &name) const;

private:
    QHash<QString, Factory> m_factories;
    QStringList m_order;
};

// The device class of a component class name of older project files
// (letter case ignored); "TBTHardware" gives "TIOInterface" (the device's
// class follows in the record). Empty for any other name.
QString LegacyHardwareClass(const QString &componentClassName);
// The 75 names of the map, in table order (old component class, device class).
const std::vector<std::pair<QString, QString>> &LegacyHardwareClasses();
