#include "hardware/DeviceClassChain.h"
#include "hardware/IOInterface.h"
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

// The class information of the C++ run time (the Itanium C++ ABI of gcc and
// clang) names each class's direct bases; a device class's chain follows
// them.
namespace {

QString PlainClassName(const std::type_info &type)
{
    int status = 0;
    const std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                        std::free);
    if (status != 0 || !name)
        return QString();
    // Classes inside a namespace are known by their own name.
    const QString full = QString::fromLatin1(name.get());
    const qsizetype scope = full.lastIndexOf(QLatin1String("::"));
    return scope < 0 ? full : full.mid(scope + 2);
}

bool LeadsToDevice(const std::type_info &type);

// The direct base of a device class on its way to TIOInterface, or nullptr.
const std::type_info *DeviceBaseOf(const std::type_info &type)
{
    if (const auto *single = dynamic_cast<const abi::__si_class_type_info *>(&type))
        return single->__base_type;
    if (const auto *multiple = dynamic_cast<const abi::__vmi_class_type_info *>(&type))
        for (unsigned i = 0; i < multiple->__base_count; ++i)
            if (const std::type_info *base = multiple->__base_info[i].__base_type; base && LeadsToDevice(*base))
                return base;
    return nullptr;
}

bool LeadsToDevice(const std::type_info &type)
{
    if (type == typeid(TIOInterface))
        return true;
    const std::type_info *base = DeviceBaseOf(type);
    return base && LeadsToDevice(*base);
}

} // namespace

QStringList DeviceClassChain(const TIOInterface &device)
{
    QStringList chain{device.ClassName()};
    for (const std::type_info *type = &typeid(device); type && *type != typeid(TIOInterface); type = DeviceBaseOf(*type)) {
        const QString name = PlainClassName(*type);
        if (!name.isEmpty() && !chain.contains(name))
            chain << name;
    }
    return chain;
}
