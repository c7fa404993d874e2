#pragma once
#include "core/library/BiboGroups.h"
#include "core/program/EditionNames.h"
#include "hardware/IOInterface.h"
#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

// The device classes a hardware host can hold, by exact class name, each
// with the library group it is placed from. Each driver library registers
// its devices at start; the registration also puts the device into the
// library (a host with the device, in registration order after the group's
// components) and into the quick search:
//
//   DeviceRegistry::Instance().Register<TRelaiskarte>(QStringLiteral("TRelaiskarte"), BiboGroups::kRelayCards);
//
// A device registered without a group stands in "Andere Hersteller"; one
// registered with kNoLibrary is read from files but offered nowhere. A device
// that only one of the two programs has names its edition:
//
//   registry.Register<TWasco>(QStringLiteral("TWasco"), BiboGroups::kOtherMakers, Editions::Release40Only);
//
// The registry answers only for the devices of the installed edition.
class DeviceRegistry {
public:
    using Factory = std::function<std::unique_ptr<TIOInterface>()>;
    static constexpr int kNoLibrary = -1;

    static DeviceRegistry &Instance();

    template <class T>
    bool Register(const QString &name, int libraryGroup = BiboGroups::kOtherMakers,
                  EditionSet editions = Editions::Both)
    {
        return RegisterFactory(name, [] { return std::unique_ptr<TIOInterface>(new T()); }, libraryGroup, editions);
    }
    template <class T>
    bool Register(const QString &name, EditionSet editions)
    {
        return Register<T>(name, BiboGroups::kOtherMakers, editions);
    }
    // False, keeping the first, when the name is taken.
    bool RegisterFactory(const QString &name, Factory factory, int libraryGroup = BiboGroups::kOtherMakers,
                         EditionSet editions = Editions::Both);
    void Unregister(const QString &name);
    bool Contains(const QString &name) const { return m_names.InCurrent(name); }
    // The devices of the installed edition, in registration order.
    QStringList ClassNames() const { return m_names.Current(); }
    EditionSet EditionsOf(const QString &name) const { return m_names.EditionsOf(name); }
    const QStringList &AllClassNames() const { return m_names.All(); }
    // The library group of a device class; kNoLibrary for none or an
    // unknown class.
    int LibraryGroup(const QString &name) const { return m_groups.value(name, kNoLibrary); }

    // A new device, or nullptr for an unknown name (or one of the other
    // edition).
    std::unique_ptr<TIOInterface> Create(const QString &name) const;
    // A new device of either program (the list of supported devices reads
    // every driver); nullptr for an unknown name.
    std::unique_ptr<TIOInterface> CreateOfAnyEdition(const QString &name) const;

private:
    QHash<QString, Factory> m_factories;
    EditionNames m_names;
    QHash<QString, int> m_groups;
};

// The device class of a component class name of older project files
// (letter case ignored); "TBTHardware" gives "TIOInterface" (the device's
// class follows in the record). Empty for any other name.
QString LegacyHardwareClass(const QString &componentClassName);
// The 75 names of the map, in table order (old component class, device class).
const std::vector<std::pair<QString, QString>> &LegacyHardwareClasses();
