#pragma once
#include "hardware/serial_usb/multimeter/SerialMultimeter.h"

// The meters that report their reading as characters (TextDecoders holds
// the decoding). Each sets its line and channels in its constructor and
// overrides the steps of the reading cycle that differ.

// Metex family: codes 0 (1200 baud, 1 reading) and 1 (9600 baud, 4
// readings), each with the overrange channel last; two requests on opening.
class TMetex : public TSerialMultimeter {
public:
    explicit TMetex(int code = 0);
    void SetComPort(int n) override;
    void Decode() override;
};

// VC 630/650/670 (code 7): one channel, no overrange.
class TVC6x0 : public TMetex {
public:
    TVC6x0();
    void Decode() override;
};

// ME-22 (4), ME-32 (5), ME-42, MAS-345, DVM 345 DI (11): the Metex record
// with one reading; each request goes out 400 ms after it is asked for.
class TME32 : public TMetex {
public:
    explicit TME32(int code);
    void SendRequest() override;
    TMMTimer &RequestTimer() { return m_request; }

private:
    TMMTimer m_request;
};

// Protek 506 (code 2).
class TPR506 : public TSerialMultimeter {
public:
    TPR506();
    void Decode() override;
};

// VC 350 (codes 6 "alt" and 8 "neu"): a two-byte request, and a watchdog
// of 300 ms from the first request on.
class TVC350 : public TSerialMultimeter {
public:
    explicit TVC350(int code);
    void SendRequest() override;
    void Decode() override;
    int Code() const { return m_code; }

private:
    int m_code;
};

// VC 635/655/675 (code 13): lines sent on its own, decoded at their LF.
class TVC6x5 : public TSerialMultimeter {
public:
    TVC6x5();
    void SendRequest() override {}
    void CommReceive() override;
    void Decode() override;
};

// GDM 703/704/705 (3) and DMM 750 (19): STX-framed records, polled every
// 10 ms by the watchdog timer instead of receive events; about a second
// without bytes raises the error pin, the values stay.
class TGDM70x : public TSerialMultimeter {
public:
    explicit TGDM70x(int code);
    void SendRequest() override {}
    void WatchdogTick() override;
    void Decode() override;

    QByteArray FrameBuffer;
    int SilentPolls = 0;

private:
    QByteArray m_record;
};

// LX 1108 light meter (code 22): 16-character records sent on its own.
class TLX1108 : public TSerialMultimeter {
public:
    TLX1108();
    void SendRequest() override {}
    void Decode() override;
};
