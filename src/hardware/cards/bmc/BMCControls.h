#pragma once
#include "platform/DispatchControl.h"
#include <cstdint>
#include <optional>

// BMC's controls on the maker's library libad4: each control opens one
// device (by the LIBADX's device text, or by the name its driver gives at
// a run's start) and turns the members its drivers call into the library's
// calls on that device's handle. A member the control does not know, a
// channel or line number outside its range, a range outside 0 .. 2^31 - 1,
// an analogue value that is no number, a call on a device that is not open,
// a call the library answers with an error and a reading that is no number
// raise a DispatchError; nothing is sent then. The refresh methods
// and the properties that only choose ("CardId", "DisableErrors") call
// nothing.

// What the controls share: the handle of the device opened, closed when
// the control goes.
class TLibad4Control : public DispatchControl {
public:
    ~TLibad4Control() override;
    QString OpenDevice(const QString &device) override;
    void CloseDevice() override;
    bool IsOpen() const { return m_handle >= 0; }

protected:
    // Right after the device opened: what the driver set before is sent.
    virtual void Opened() {}
    // After a stop: what the driver set is forgotten (the next start sets
    // it again).
    virtual void Closed() {}
    int32_t Handle() const;
    // Raises the error of a call that answered other than 0.
    static void Check(int32_t code, const char *call);
    // A channel of the type with the number 1 .. Libad4Channel::kMaxNumber.
    static int32_t Channel(int32_t type, const QVariant &number);
    static int32_t Line(const QVariant &line);
    float AnalogIn(int32_t channel, int32_t range) const;
    void AnalogOut(int32_t channel, int32_t range, float value) const;
    uint32_t DigitalIn(int32_t channel) const;
    void DigitalOut(int32_t channel, uint32_t word) const;
    uint32_t LineIn(int32_t channel, int32_t line) const;
    void LineOut(int32_t channel, int32_t line, uint32_t level) const;
    void Direction(int32_t channel, uint32_t inputMask) const;
    [[noreturn]] static void Unknown(int dispId);
    [[noreturn]] static void Unknown(const QString &name);

private:
    void CloseHandle();
    int32_t m_handle = -1;
    QString m_device;
};

// The LIBADX control: open (1) with the device text, close (2), and the
// indexed properties AnalogIn (15) .. DigitalDirection (21).
class TLibadxControl : public TLibad4Control {
public:
    QVariant Call(int dispId, QVariantList &args) override;
    QVariant Get(int dispId, const QVariantList &index) override;
    void Put(int dispId, const QVariantList &index, const QVariant &value) override;
    void SetProperty(const QString &name, const QVariant &value) override;
};

// The meM-ADDA, USB-AD12 and meM-ADfo control: analogue input (9) and
// output (10), the digital ports' words (16 read, 14 written).
class TMemModuleControl : public TLibad4Control {
public:
    QVariant Call(int dispId, QVariantList &args) override;
    QVariant Get(int dispId, const QVariantList &index) override;
    void Put(int dispId, const QVariantList &index, const QVariant &value) override;
    void SetProperty(const QString &name, const QVariant &value) override;
};

// The meM-PIO and USB-PIO control: the ports' words (17 read, 14 written)
// and their directions, ports A and B whole, port C's halves in one mask.
// Directions set while the device is closed are kept and sent when it
// opens; a stop forgets them.
class TMemPioControl : public TLibad4Control {
public:
    QVariant Call(int dispId, QVariantList &args) override;
    QVariant Get(int dispId, const QVariantList &index) override;
    void Put(int dispId, const QVariantList &index, const QVariant &value) override;
    void SetProperty(const QString &name, const QVariant &value) override;

protected:
    void Opened() override;
    void Closed() override;

private:
    void SendDirection(int port) const;
    // Per direction property (DirPort1, DirPort2, DirPort3L, DirPort3H):
    // input, once set.
    std::optional<bool> m_inputs[4];
};

// The PC16/PC20 control: analogue input (3) in the chosen range, output
// (4), the 32 digital lines (5) in four groups of eight with a direction
// per group. The range and the directions set while the device is closed
// are kept; the directions are sent when it opens; a stop forgets them.
class TPC20Control : public TLibad4Control {
public:
    QVariant Call(int dispId, QVariantList &args) override;
    QVariant Get(int dispId, const QVariantList &index) override;
    void Put(int dispId, const QVariantList &index, const QVariant &value) override;
    void SetProperty(const QString &name, const QVariant &value) override;

protected:
    void Opened() override;
    void Closed() override;

private:
    void SendDirection(int group) const;
    int32_t m_range = 0;
    std::optional<bool> m_inputs[4];
};

namespace BMCControls {

// Adds the factory of BMC's controls to the dispatch layer (once): a
// control of the LIBADX, meM-ADDA / USB-AD12, meM-ADfo, meM-PIO / USB-PIO
// or PC16/PC20 class is made while libad4 is there (found in the search
// folders; it is loaded when a device opens).
void Install();

// Why libad4 cannot be loaded; empty when it is loaded.
QString LibraryProblem();
// Why a device did not open: the library's problem, else that no such
// device was found.
QString UnopenedReason();

} // namespace BMCControls
