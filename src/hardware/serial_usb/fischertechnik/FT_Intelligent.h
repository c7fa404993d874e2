#pragma once
#include "hardware/serial_usb/com_boxes/SerialBox.h"

// fischertechnik Intelligent Interface 30402 on a COM port (9600 baud
// 8N1): at most every 20 ms one command with the motor outputs goes out
// while the send queue is empty, and one whole reply that waits is read
// (digital inputs and one analogue value; the commands alternate between
// the two analogue inputs). With the extension module 16554 four motors
// and eight inputs more travel in the same exchange.
class TFT_Intelligent : public TComByteBox {
public:
    // The two commands sent in turn (the first one sent is the second);
    // a reply read after 197 or 202 holds EY, else EX.
    static constexpr uint8_t kCommand = 0xC5;      // 197
    static constexpr uint8_t kCommandNext = 0xC9;  // 201
    static constexpr uint32_t kPeriodMs = 20;

    TFT_Intelligent();
    QString ClassName() const override { return QStringLiteral("TFT_Intelligent"); }
    void MachEsJetzt() override;
    void SimStart() override;
    void SetLineParams() override;
    QString Praefix() const override { return QStringLiteral("FTI"); }
    QString BiboName() const override { return QStringLiteral("fischertechnik\rInterface 30402"); }
    QString Beschriftung() const override { return QStringLiteral("fischertechnik 30402"); }

protected:
    // The throttle: true when an exchange may happen now (and then it does).
    bool ExchangeDue();
    // The analogue value of a reply into EY (commands 197 and 202) or EX.
    void TakeAnalogue(uint16_t value, uint8_t command);

private:
    uint32_t m_lastExchange = 0;
};

class TFT_IntelligentExtension : public TFT_Intelligent {
public:
    static constexpr uint8_t kCommand = 0xC6;     // 198
    static constexpr uint8_t kCommandNext = 0xCA; // 202

    TFT_IntelligentExtension();
    QString ClassName() const override { return QStringLiteral("TFT_IntelligentExtension"); }
    void MachEsJetzt() override;
    QString Praefix() const override { return QStringLiteral("FTIE"); }
    QString BiboName() const override { return QStringLiteral("fischertechnik\r30402 + 16554"); }
    QString Beschriftung() const override { return QStringLiteral("fischertechnik 30402 + 16554"); }
};

// The motor outputs M1L .. M4R (bit 0 .. 7 of the output byte) and the
// command byte that alternates.
class TFT_IntelligentDOutPort : public TSerialDOutPort {
public:
    explicit TFT_IntelligentDOutPort(int firstMotor = 1);
    QString ClassName() const override { return QStringLiteral("TFT_IntelligentDOutPort"); }
    uint8_t OutputByte() const { return uint8_t(PinsToWord() & 0xFF); }
    // The next command: `first` and `second` in turn, starting with `second`.
    uint8_t Toggle(uint8_t first, uint8_t second);
    uint8_t Command = TFT_Intelligent::kCommand;
};

class TFT_IntelligentExtensionDOutPort : public TFT_IntelligentDOutPort {
public:
    TFT_IntelligentExtensionDOutPort();
    QString ClassName() const override { return QStringLiteral("TFT_IntelligentExtensionDOutPort"); }
    uint8_t InterfaceByte = 0;
};

// The digital inputs E1 .. E8 (E9 .. E16 on the extension).
class TFT_IntelligentDInPort : public TSerialDInPort {
public:
    explicit TFT_IntelligentDInPort(int first = 1);
    QString ClassName() const override { return QStringLiteral("TFT_IntelligentDInPort"); }
    uint16_t LastAnalogue = 0;
};

class TFT_IntelligentExtensionDInPort : public TFT_IntelligentDInPort {
public:
    TFT_IntelligentExtensionDInPort();
    QString ClassName() const override { return QStringLiteral("TFT_IntelligentExtensionDInPort"); }
    uint8_t InterfaceByte = 0;
};

// EX and EY in percent of the converter's 1024 steps.
class TFT_IntelligentAInPort : public TSerialPort {
public:
    TFT_IntelligentAInPort();
    QString ClassName() const override { return QStringLiteral("TFT_IntelligentAInPort"); }
    void MachEsJetzt() override;
    uint16_t Value = 0;
    uint8_t Command = 0;
};

// A reply as the box sends it: the digital byte(s), then the analogue value
// high byte first.
struct FtReply {
    uint8_t digital = 0;
    uint8_t extension = 0;
    uint16_t analogue = 0;
};
FtReply DecodeFtReply(const QByteArray &bytes, bool extension);
