#pragma once
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <stdexcept>

// A makers' control object called by dispatch identifier: methods, indexed
// properties and published properties. Windows device makers ship these as
// components; here a control exists where a maker's Linux library stands
// behind it (a maker's family adds its factory, which makes its controls
// while their library is there). A class no factory knows has no control,
// and devices that need one take their "no control" path. Tests install a
// factory of their own in place of the makers' (a fake that records the
// calls).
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

    // A control that reaches its device by a name opens it when a run
    // starts (a device open under another name is closed first) and
    // answers why it could not, in the current language; empty when it
    // opened, or when the control opens nothing by name. CloseDevice at the
    // run's stop; a control that goes closes its device as well.
    virtual QString OpenDevice(const QString &device)
    {
        Q_UNUSED(device);
        return {};
    }
    virtual void CloseDevice() {}
};

// What a control raises when a call fails.
class DispatchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace DispatchControls {

// Makes the control of a class identifier ("{E46BCC05-...}"), or nullptr.
using Factory = std::function<std::unique_ptr<DispatchControl>(const QString &classId)>;

// The control of the class, or nullptr when none can be made: the
// installed factory's answer, else the first control a maker's factory
// makes.
std::unique_ptr<DispatchControl> Create(const QString &classId);
// Replaces the makers' factories (tests); an empty one restores them.
void Install(Factory factory);
// A maker's factory, asked after those added before it; it answers
// nullptr for the classes it does not make.
void AddMaker(Factory factory);

} // namespace DispatchControls
