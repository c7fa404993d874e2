#pragma once
#include "hardware/serial_usb/SerialInstrument.h"
#include <optional>

namespace HygrosensLines {
struct Line;
}

// HYGROSENS sensor systems that stream text lines on a COM port: each step
// reads what arrived and takes one complete line into the pin of its
// channel.
class THygrosensPort : public TInstrumentPort {
public:
    using TInstrumentPort::TInstrumentPort;
    void MachEsJetzt() override;
    virtual void HandleLine(const HygrosensLines::Line &line) = 0;

    QByteArray Received;
};

// The weather station: nine channels.
class THT_WetterAInPort : public THygrosensPort {
public:
    explicit THT_WetterAInPort(TSerialInstrument &owner);
    QString ClassName() const override { return QStringLiteral("THT_WetterAInPort"); }
    void HandleLine(const HygrosensLines::Line &line) override;
};

class THT_Wetter : public TSerialInstrument {
public:
    THT_Wetter();
    QString ClassName() const override { return QStringLiteral("THT_Wetter"); }
    QString Praefix() const override { return QStringLiteral("HSW"); }
    QString BiboName() const override;
    QString Beschriftung() const override { return Name; }
    void SetLineParams() override;
};

// The temperature system: up to 64 sensors "T1" .. "Tn"; an "I" line adds
// the sensor's identification to its pin's comment once.
class THT_Temp16AInPort : public THygrosensPort {
public:
    explicit THT_Temp16AInPort(TSerialInstrument &owner);
    QString ClassName() const override { return QStringLiteral("THT_Temp16AInPort"); }
    void HandleLine(const HygrosensLines::Line &line) override;
    // n sensor pins; pins that stay keep their settings.
    void SetSensorCount(int n);
};

class THT_Temp16 : public TSerialInstrument {
public:
    THT_Temp16();
    QString ClassName() const override { return QStringLiteral("THT_Temp16"); }
    QString Praefix() const override { return QStringLiteral("Tmp"); }
    QString BiboName() const override;
    QString Beschriftung() const override { return QStringLiteral("HYGROSENS Temp."); }
    void SetLineParams() override;
    void getKonfigData() override;
    void ApplyKonfig() override;

    // The dialog's channel count.
    int32_t ChannelCount = 20;

protected:
    // The "Kanäle" row with the port's pin count; -1 without a dialog.
    int AddChannelRow();
};

// The humidity/temperature sensor: "T" and the humidity pin, its own pins
// whatever its dialog does (its channel count shows greyed).
class THT_FeuchteAInPort : public THygrosensPort {
public:
    explicit THT_FeuchteAInPort(TSerialInstrument &owner);
    QString ClassName() const override { return QStringLiteral("THT_FeuchteAInPort"); }
    void HandleLine(const HygrosensLines::Line &line) override;
};

class THT_Feuchte : public THT_Temp16 {
public:
    THT_Feuchte();
    QString ClassName() const override { return QStringLiteral("THT_Feuchte"); }
    QString Praefix() const override { return QStringLiteral("HTF"); }
    QString BiboName() const override;
    QString Beschriftung() const override { return QStringLiteral("HTF"); }
    void getKonfigData() override;
    void ApplyKonfig() override;
};
