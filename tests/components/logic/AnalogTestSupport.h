#pragma once
#include "components/logic/BT_Formel.h"
#include "core/model/Bauteil.h"
#include "core/model/Iobt.h"
#include "core/stream/ValueStream.h"
#include "support/ComponentRecord.h"
#include <QByteArray>
#include <array>
#include <limits>

// Values and levels on a component's inputs, driven by test output pins
// the way a net's driving output feeds them.
class InputDrivers {
public:
    static constexpr int kMaxInputs = 17;

    explicit InputDrivers(TIOBauteil &bt) : m_bt(bt) {}

    void Set(int input, Extended value)
    {
        m_pins[size_t(input)].Value = value;
        m_bt.Input(input).Driver = &m_pins[size_t(input)];
    }
    void Bit(int input, bool high) { Set(input, high ? 5.0L : 0.0L); }
    void Open(int input) { m_bt.Input(input).Driver = nullptr; }
    void OpenAll()
    {
        for (int i = 0; i < m_bt.InputCount; ++i)
            Open(i);
    }

private:
    TIOBauteil &m_bt;
    std::array<TBauteilPin, kMaxInputs> m_pins;
};

constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended kInf = std::numeric_limits<Extended>::infinity();
constexpr Extended kMaxExtended = std::numeric_limits<Extended>::max();

inline bool High(const TBauteilPin &pin)
{
    return pin.Value > 2.5L;
}

// A component's record followed by a marker, as the next object of a file
// would follow it.
template <class T>
QByteArray RecordWithMarker(const T &bt, int32_t marker = 4711)
{
    QByteArray bytes;
    ValueWriter writer(bytes);
    bt.SaveToStream(writer);
    writer.WriteInteger(marker);
    return bytes;
}

// A formula component with `inputs` inputs and the formula text.
inline std::unique_ptr<TBTFormel> MakeFormel(const QString &formula, int inputs)
{
    auto frm = MakeBauteil<TBTFormel>();
    frm->SetInputCount(inputs);
    frm->Formula = formula;
    return frm;
}
