#pragma once
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <stdexcept>

// A makers' control object called by dispatch identifier: methods, indexed
// properties and published properties. Such controls are Windows components
// that do not exist on this system: the factory finds none unless one was
// installed (tests install a fake that records the calls), so devices that
// need a control take their "no control" path.
//
//   std::unique_ptr<DispatchControl> c = DispatchControls::Create(classId);
//   if (c) { QVariantList args{id, 0}; c->Call(6, args); id = args[0].toInt(); }
class DispatchControl {
public:
    virtual ~DispatchControl() = default;

    // A method; arguments passed by reference (in/out) are updated in place.
    virtual QVariant Call(int dispId, QVariantList &args) = 0;
    // An indexed property: read and write.
    virtual QVariant Get(int dispId, const QVariantList &index) = 0;
    virtual void Put(int dispId, const QVariantList &index, const QVariant &value) = 0;
    // A published property by its name ("CardId", "DisableErrors").
    virtual void SetProperty(const QString &name, const QVariant &value) = 0;
};

// What a control raises when a call fails.
class DispatchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace DispatchControls {

// Makes the control of a class identifier ("{E46BCC05-...}"), or nullptr.
using Factory = std::function<std::unique_ptr<DispatchControl>(const QString &classId)>;

// The control of the class, or nullptr when none can be made (always,
// unless a factory is installed).
std::unique_ptr<DispatchControl> Create(const QString &classId);
// An empty factory restores the one that finds nothing.
void Install(Factory factory);

} // namespace DispatchControls
