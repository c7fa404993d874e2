#pragma once
#include "hardware/serial_usb/multimeter/SerialMultimeter.h"

// The decoders of the HYGROSENS hand-held meters and the Sartorius scale
// (ClimateDecoders holds the decoding). The HYGROSENS meters send on their
// own; the scale is asked with ESC "P" CR LF.

class THygrometer8711 : public TSerialMultimeter {
public:
    THygrometer8711();
    void SetComPort(int n) override;
    void SendRequest() override {}
    void Decode() override;
};

class TAnemometer8903 : public TSerialMultimeter {
public:
    TAnemometer8903();
    void SetComPort(int n) override;
    void SendRequest() override {}
    void Decode() override;
};

// Thermometer 8851 (code 16, one channel) and 8856 (code 18, two).
class TThermometer8851 : public TSerialMultimeter {
public:
    explicit TThermometer8851(int code);
    void SendRequest() override {}
    void Decode() override;
};

// Manometers, sound level and pH meters (code 17).
class TManometer82xxx : public TSerialMultimeter {
public:
    TManometer82xxx();
    void SendRequest() override {}
    void Decode() override;
};

// Sartorius scale (code 12): "Z" the weight, "RDY" a stable weight.
class TSartoriusWaage : public TSerialMultimeter {
public:
    TSartoriusWaage();
    void SetKanalAnz(int n) override;
    void SetComPort(int n) override;
    void SendRequest() override;
    void Decode() override;
};
