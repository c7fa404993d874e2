#pragma once
#include "hardware/serial_usb/com_boxes/SerialBox.h"
#include "hardware/serial_usb/elv_weather/WeatherTelegram.h"

// A sensor of an ELV weather-sensor receiver on a COM port (19200 baud,
// odd parity, 2 stop bits): the component chooses the sensor by type and
// address and shows its latest values. Several components may listen to one
// receiver; the bytes they take go to one telegram collector per COM port,
// so each sees every telegram of its receiver.
class TWettersensor : public TComByteBox {
public:
    static constexpr int kTypes = 13;

    TWettersensor();
    QString ClassName() const override { return QStringLiteral("TWettersensor"); }
    void ApplyKonfig() override;
    void getKonfigData() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    void SetLineParams() override;
    QString Praefix() const override { return QStringLiteral("W-"); }
    QString BiboName() const override;
    QString Beschriftung() const override { return QStringLiteral("W"); }

    // The sensor texts of the dialog, in the current language.
    static QStringList SensorTexts();
    // The code a type index stands for without its address (127 for the
    // remote control).
    static uint8_t BaseCode(int type);
    // The type index of a code (-1 for codes no type offers).
    static int TypeOf(uint8_t code);

    uint8_t SensorCode() const;
    void SetSensorCode(uint8_t code);

    // The collector of the COM number's telegrams.
    static TWeatherTelegram &Telegram(int com);

private:
    int32_t m_typeRow = 1;
    int32_t m_addressRow = 0;
};

class TWettersensorInPort : public TSerialPort {
public:
    explicit TWettersensorInPort(TWettersensor &owner);
    QString ClassName() const override { return QStringLiteral("TWettersensorInPort"); }
    // Takes one waiting byte, then shows the last whole telegram when it
    // is this sensor's.
    void MachEsJetzt() override;
    // The name and pins of the code's type; nothing when unchanged.
    void SetSensorCode(uint8_t code);
    uint8_t SensorCode() const { return m_code; }

private:
    TWettersensor &m_owner;
    uint8_t m_code = 255;
};
