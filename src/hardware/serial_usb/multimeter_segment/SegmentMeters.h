#pragma once
#include "hardware/serial_usb/multimeter/SerialMultimeter.h"

// The meters that send display segments or binary records (SegmentDecoders
// holds the decoding). They send on their own, except the MS-1280, which is
// asked with "D" after each record.

// VC 820/840, UT60E (code 14): the base cycle, decoded after collection.
class TVC8x0 : public TSerialMultimeter {
public:
    TVC8x0();
    void SendRequest() override {}
    void Decode() override;
};

// DT 4000 ZC (code 20): decodes in the receive event as soon as a record is
// whole, resynchronising on a byte whose high nibble is 1.
class TDT_4000ZC : public TSerialMultimeter {
public:
    TDT_4000ZC();
    void SendRequest() override {}
    void CommReceive() override;
    void Decode() override;
};

// VC 608 (code 15): 49-byte records ended by "]", decoded in the receive
// event.
class THC608 : public TSerialMultimeter {
public:
    THC608();
    void SendRequest() override {}
    void CommReceive() override;
    void Decode() override;
};

// VC 920/940/960 (code 21): the base cycle.
class TVC9x0 : public TSerialMultimeter {
public:
    TVC9x0();
    void SendRequest() override {}
    void Decode() override;
};

// MS-1280 (code 23): two displays; the receive event only starts the
// collection, and a reply longer than one record is thrown away with the
// line's queue (the error pin rises until the next reply).
class TMetexMS1280 : public TSerialMultimeter {
public:
    explicit TMetexMS1280(int code = 23);
    void CommReceive() override;
    void Decode() override;
};
