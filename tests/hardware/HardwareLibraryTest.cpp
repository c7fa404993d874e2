// Devices in the component library: a registered device stands in its
// group's library file as a host holding a new device, after the group's
// components, and the quick search offers it as "Hardware" + its class.
#include "TestDevice.h"
#include "core/library/BiboGenerator.h"
#include "core/library/BiboGroups.h"
#include "core/library/BiboLibrary.h"
#include "core/model/ClassRegistry.h"
#include "core/text/Sprachen.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/HardwareLibrary.h"
#include "hardware/HardwareServices.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A loop device registered under a class name of its own, in a library
// group, for the lifetime of the guard.
class TNamedLoopDevice : public hwtest::TLoopDevice {
public:
    explicit TNamedLoopDevice(const QString &className) : m_className(className) {}
    QString ClassName() const override { return m_className; }

private:
    QString m_className;
};

// Without a group the registration's default applies.
struct ScopedNamedDevice {
    explicit ScopedNamedDevice(const QString &className, std::optional<int> group = std::nullopt) : name(className)
    {
        const auto make = [className]() -> std::unique_ptr<TIOInterface> {
            return std::make_unique<TNamedLoopDevice>(className);
        };
        if (group)
            DeviceRegistry::Instance().RegisterFactory(name, make, *group);
        else
            DeviceRegistry::Instance().RegisterFactory(name, make);
    }
    ~ScopedNamedDevice() { DeviceRegistry::Instance().Unregister(name); }
    QString name;
};

// The device classes of the hosts in a library file.
QStringList DevicesIn(const QString &file)
{
    TBiboLibrary library;
    if (!library.LoadFile(file))
        return {QStringLiteral("<unreadable>")};
    QStringList devices;
    for (int i = 0; i < library.Count(); ++i)
        if (library.IsHardware(i))
            devices << static_cast<const TIOBauteil *>(library.Entry(i))->DeviceClassName();
    return devices;
}

TEST(HardwareLibrary, RegisteredDevicesStandInTheirGroupsAndTheQuickSearch)
{
    Sprachen::SetLanguageIndex(0);
    ClassRegistry &classes = ClassRegistry::Instance();
    RegisterHardwareClasses(classes);
    const ScopedNamedDevice midi(QStringLiteral("TLoopMidi"), BiboGroups::kMidi);
    const ScopedNamedDevice second(QStringLiteral("TLoopMidi2"), BiboGroups::kMidi);
    const ScopedNamedDevice other(QStringLiteral("TLoopOther"));
    const ScopedNamedDevice hidden(QStringLiteral("TLoopHidden"), DeviceRegistry::kNoLibrary);
    EXPECT_EQ(DeviceRegistry::Instance().LibraryGroup(QStringLiteral("TLoopOther")), BiboGroups::kOtherMakers);
    EXPECT_EQ(DeviceRegistry::Instance().LibraryGroup(QStringLiteral("TLoopHidden")), DeviceRegistry::kNoLibrary);

    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(BiboGenerator::WriteAll(dir.path(), classes, HardwareLibrary::Entries(), &error)) << error.toStdString();
    const QDir folder(dir.path());
    // Registration order within a group; a device without a group in none.
    const QStringList inMidi = DevicesIn(folder.filePath(BiboGroups::FileName(BiboGroups::kMidi)));
    EXPECT_EQ(inMidi.filter(QStringLiteral("TLoop")), (QStringList{QStringLiteral("TLoopMidi"), QStringLiteral("TLoopMidi2")}));
    const QStringList inOther = DevicesIn(folder.filePath(BiboGroups::FileName(BiboGroups::kOtherMakers)));
    EXPECT_EQ(inOther.filter(QStringLiteral("TLoop")), QStringList{QStringLiteral("TLoopOther")});
    for (const QString &file : folder.entryList({QStringLiteral("*.bib")}))
        EXPECT_FALSE(DevicesIn(folder.filePath(file)).contains(QStringLiteral("TLoopHidden"))) << file.toStdString();

    // The entry reads back as the host of a new device: its pins, its help
    // topic and its library name.
    TBiboLibrary library;
    ASSERT_TRUE(library.LoadFile(folder.filePath(BiboGroups::FileName(BiboGroups::kMidi))));
    const std::unique_ptr<TBTHardware> fresh = HardwareLibrary::CreateHost(QStringLiteral("TLoopMidi"));
    ASSERT_NE(fresh, nullptr);
    int found = -1;
    for (int i = 0; i < library.Count(); ++i)
        if (static_cast<const TIOBauteil *>(library.Entry(i))->DeviceClassName() == QStringLiteral("TLoopMidi"))
            found = i;
    ASSERT_GE(found, 0);
    const auto &entry = static_cast<const TIOBauteil &>(*library.Entry(found));
    EXPECT_EQ(entry.InputCount, fresh->InputCount);
    EXPECT_EQ(entry.OutputCount, fresh->OutputCount);
    EXPECT_EQ(entry.HelpId, 4711);
    EXPECT_EQ(library.EntryName(found), QStringLiteral("Loop device"));

    // The quick search: one name, the first group's device.
    TBiboSearch search;
    search.Build(dir.path());
    EXPECT_EQ(search.ClassEntryOf(QStringLiteral("Loop device")), QStringLiteral("HardwareTLoopMidi"));
    EXPECT_EQ(TBiboSearch::DeviceClassOf(QStringLiteral("HardwareTLoopMidi")), QStringLiteral("TLoopMidi"));
    EXPECT_EQ(TBiboSearch::DeviceClassOf(QStringLiteral("TBTAnd")), QString());
    EXPECT_EQ(HardwareLibrary::CreateHost(QStringLiteral("TNoSuchDevice")), nullptr);
    // The host class itself needs no group of its own.
    EXPECT_FALSE(BiboGenerator::Unassigned(classes).contains(QStringLiteral("TBTHardware")));
    classes.SetLegacyHook(nullptr);
}

} // namespace
