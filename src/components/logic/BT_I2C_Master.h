#pragma once
#include "components/logic/I2CProgram.h"
#include "components/logic/WordLogic.h"
#include <QByteArray>
#include <cstdint>
#include <deque>
#include <optional>

// Drives an I2C bus bit by bit. A falling edge on "|NOW" expands the whole
// step program into a queue of bit actions; one action then runs per step
// (internal clock) or per level change of "CLK". "/SDA" and "/SCL" pull
// their line LOW when HIGH, so any open-collector model of the bus works.
//
// The masters of one design share a bus-busy flag: it lives on the root
// sheet, so it belongs to the run of that design and starts clear at every
// preparation.
class TBT_I2C_Master : public TBTWordLogic {
public:
    // Input pins.
    static constexpr int kSda = 0;
    static constexpr int kScl = 1;
    static constexpr int kAdr = 2;
    static constexpr int kWr = 3;
    static constexpr int kClk = 4;
    static constexpr int kNow = 5;
    // Output pins.
    static constexpr int kErr = 0;
    static constexpr int kBsy = 1;
    static constexpr int kRd = 2;
    static constexpr int kSclOut = 3;
    static constexpr int kSdaOut = 4;

    // Bit actions of the queue.
    enum Action : uint8_t {
        PullScl = 0,
        ReleaseScl = 1,
        PullSda = 2,
        ReleaseSda = 3,
        SampleBit0 = 4, // 4 + n samples bit n; bit 0 ends a byte
        WaitAck = 12,
    };
    static constexpr uint32_t kAckTimeoutMs = 1000;
    // The longest expansion of one trigger, in bit actions and in commands
    // walked. The dialog does not limit the program's length, and a loop of
    // 100000 passes over a long body would otherwise fill the memory or
    // hold the step for hours; the walk stops there.
    static constexpr size_t kMaxExpansion = size_t(1) << 24;

    TBT_I2C_Master();
    QString ClassName() const override { return QStringLiteral("TBT_I2C_Master"); }
    QString BiboName() const override;
    void NameInputPins() override;
    void NameOutputPins() override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    void SimStart() override;
    void Calculate() override;

    const TI2CProgram &Program() const { return m_program; }
    void SetProgram(const TI2CProgram &program);
    const std::deque<uint8_t> &BitQueue() const { return m_queue; }
    // The bus-busy flag of the design this master belongs to.
    bool BusBusy() const;

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    void SetBusBusy(bool busy);
    void StartTransfer();
    void ExpandProgram(uint8_t addressByte);
    void QueueByte(uint8_t byte);
    void ExecuteHead();
    void RemoveHead();

    TI2CProgram m_program;
    std::deque<uint8_t> m_queue;
    bool m_previousClk = false;
    bool m_previousNow = false;
    QByteArray m_received;
    QByteArray m_sendText;
    int m_sendPosition = 1;
    uint8_t m_receivedByte = 0;
    int32_t m_loopCounter = 0;
    // Start of the acknowledge wait in milliseconds of the tick count.
    std::optional<uint32_t> m_ackStart;
    // The flag of a master that lies on no sheet.
    bool m_ownBusBusy = false;
};
