#pragma once
#include "components/panel_io/trust/OutsideTrust.h"
#include "core/model/GrundBT.h"
#include "hardware/IOInterface.h"
#include <memory>

// The circuit component that hosts one hardware device. Its inputs feed the
// device's circuit-fed pins in order; its outputs show the device-read pins
// in reverse order (output 0 shows the last one). Every device class, old or
// new, is hosted by this one class; older files name a component class per
// device, which LegacyHardwareClass turns into the device class.
class TBTHardware : public TGrundBT, public TOutsideActorHolder {
public:
    static constexpr int kMaxBodyLabel = 40;
    static constexpr int kMaxPinName = 10;

    // A host for the component class name of a record: "TBTHardware" gives a
    // host without a device (its class follows in the record), an old class
    // name a host with that device. Throws StreamError when the old name's
    // device class is not registered.
    explicit TBTHardware(const QString &componentClassName = QStringLiteral("TBTHardware"));
    // A host around a device made elsewhere.
    explicit TBTHardware(std::unique_ptr<TIOInterface> device);
    ~TBTHardware() override;

    QString ClassName() const override { return QStringLiteral("TBTHardware"); }
    // The label is the device's name as its constructor gave it.
    void AfterConstruction() override;
    void Draw(QPainter &canvas) override;
    void DrawPinLevel(QPainter &canvas, const TBauteilPin &pin, bool isInput, bool high) override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    QString GetHint() const override;
    void Calculate() override;
    void SimStart() override;
    void SimStop() override;
    void NameInputPins() override;
    void NameOutputPins() override;
    QString BiboName() const override;
    QString DeviceClassName() const override;
    QString GetLabel() const override;
    void SetLabel(const QString &text) override;
    QString RecordLabel() const override;

    TIOInterface *Driver() const { return m_driver.get(); }
    // The device when it acts outside the program (a TCP link).
    TOutsideActor *HeldActor() const override;
    // Takes a device (the host must have none yet) and its pins.
    void AttachDriver(std::unique_ptr<TIOInterface> device);

    QString BodyLabel;

private:
    void TakeDevice(std::unique_ptr<TIOInterface> device);
    void TakePinCounts();

    std::unique_ptr<TIOInterface> m_driver;
};

// A host for an old component class name, or nullptr when the name is not
// one of the map's (or is "TBTHardware" itself, which the class registry
// creates). Installed as the class registry's legacy hook.
std::unique_ptr<TBauteil> CreateLegacyHardwareHost(const QString &className);
