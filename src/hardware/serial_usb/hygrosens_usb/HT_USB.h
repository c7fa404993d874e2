/*
 * Declares the ports and cards of three USB I/O cards that share THygroSensUsbCard's search, open,
 * answer check and close. THygroSensUsbCardOf supplies those hooks by forwarding them to the one
 * binding object of a library type. On the two byte-wide digital cards, the output port does the
 * single library exchange per transfer and keeps the returned input byte. A paired input port only
 * shows that byte, so its pins follow the output port's transfers. The analogue card adds a
 * converter input port whose pin count follows one of four modes, and an output port carrying the
 * control byte of that mode.
 */
#pragma once
#include "hardware/serial_usb/hygrosens_usb/DLL_HygroSens_USB.h"
#include "hardware/serial_usb/hygrosens_usb/HygroSensUsbCard.h"
#include <cstdint>

// A card on the library of `Binding`.
template <class Binding>
class THygroSensUsbCardOf : public THygroSensUsbCard {
protected:
    // Every card of the same Binding type reaches the one object MakerBinding<Binding>() returns,
    // so they share its Library, which Prepare loads before the search.
    static Binding &Lib() { return MakerBinding<Binding>(); }
    MakerLibrary &Library() const override { return Lib().Library; }
    // Prepare stores the result as the device index; kNotFound leaves the card idle and makes
    // SimStart report it unopened.
    int FindCard() override { return HygroSensUsb::FindCard(Lib(), BaseAddress); }
    // Reached only from SimStart, after the search found an index and the library is loaded; the
    // device is opened first and enabled after.
    void OpenCard(int index) override
    {
        Lib().OpenDevice(index, "EZUSB", 0, 0);
        Lib().SetDeviceEnabled(index, 1);
    }
    // CheckAnswer treats zero as an answer and marks the card lost on any other value.
    int32_t DeviceError(int index) override { return Lib().GetDeviceError(index); }
    // Called through CloseCard, which skips it for an unfound card, an unloaded library or a card
    // already lost.
    void CloseIndex(int index) override { Lib().CloseDevice(index); }
};

// Eight digital outputs written with PB_ReadByte, whose answer is the
// card's eight inputs; the card's input port shows that byte.
class THT_USB_ByteOutPort : public THygroSensUsbPort {
public:
    THT_USB_ByteOutPort(THygroSensUsbCard &owner, const QString &name, const QString &pinPrefix,
                        const QString &commentPrefix);
    void MachEsJetzt() override;
    // The inputs from the last exchange; it stays 0 until the first transfer, and the paired input
    // port reads it through its reference.
    uint8_t InputByte = 0;

protected:
    // Each digital card binds its own library call here, so the one MachEsJetzt of this class
    // serves both the analogue card's and the relay card's outputs.
    virtual int32_t Exchange(int index, int32_t outputs) = 0;
};

// Eight inputs shown from the byte of the output port's last transfer.
class THT_USB_ByteInPort : public TIOPort {
public:
    THT_USB_ByteInPort(const THT_USB_ByteOutPort &source, const QString &commentPrefix);
    void MachEsJetzt() override;

private:
    // A reference, so the output port handed to the constructor has to outlive this port.
    const THT_USB_ByteOutPort &m_source;
};

// The analogue card's digital outputs; its Exchange is that card's library call.
class THT_USB_8841DOutPort : public THT_USB_ByteOutPort {
public:
    explicit THT_USB_8841DOutPort(THygroSensUsbCard &owner);
    QString ClassName() const override { return QStringLiteral("THT_USB_8841DOutPort"); }

protected:
    int32_t Exchange(int index, int32_t outputs) override;
};

// Takes the byte input constructor as it is, so it is built from the output port whose byte it
// shows.
class THT_USB_8841DInPort : public THT_USB_ByteInPort {
public:
    using THT_USB_ByteInPort::THT_USB_ByteInPort;
    QString ClassName() const override { return QStringLiteral("THT_USB_8841DInPort"); }
};

// The converter's inputs in one of four modes; a differential pin (spare
// byte 1 set) reads its byte less 128, modulo 256.
class THT_USB_8841AInPort : public THygroSensUsbPort {
public:
    // Valid modes run 0 .. kModes - 1.
    static constexpr int kModes = 4;

    explicit THT_USB_8841AInPort(THygroSensUsbCard &owner);
    QString ClassName() const override { return QStringLiteral("THT_USB_8841AInPort"); }
    void MachEsJetzt() override;
    // Rebuilds the pins for a mode (0 .. 3; any other reads as 0).
    void SetMode(int mode);
    // The mode of a record: its pins stay when they fit the mode.
    void TakeMode(int mode);
    int Mode() const { return m_mode; }
    // Mode 0 gives four pins, mode 3 two, and every other value, in range or not, three; e.g.
    // PinsOfMode(2) is 3 and PinsOfMode(7) is 3 as well.
    static int PinsOfMode(int mode) { return mode == 0 ? 4 : mode == 3 ? 2 : 3; }
    static const QStringList &ModeNames();

private:
    int m_mode = 0;
};

class THT_USB_8841AOutPort : public THygroSensUsbPort {
public:
    explicit THT_USB_8841AOutPort(THygroSensUsbCard &owner);
    QString ClassName() const override { return QStringLiteral("THT_USB_8841AOutPort"); }
    void MachEsJetzt() override;
    // 0x44 equals ControlByte(0), the mode 0 value; ControlByte(2), for comparison, is 0x44 + 0x20
    // = 0x64.
    uint8_t ControlByte = 0x44;
};

// HYGROSENS OUT8-IN8-AD4-DA through USB8IOADD.DLL.
class THT_USB_8841 : public THygroSensUsbCardOf<DLL_HygroSens_USB_8841> {
public:
    THT_USB_8841();
    QString ClassName() const override { return QStringLiteral("THT_USB_8841"); }
    void ApplyKonfig() override;
    void getKonfigData() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    void SimStart() override;
    QString Praefix() const override { return QStringLiteral("HSADDA-"); }
    QString BiboName() const override { return QStringLiteral("HYGROSENS\rOUT8-IN8-AD4-DA"); }
    QString Beschriftung() const override { return QStringLiteral("HYGROSENS OUT8-IN8-AD4-DA"); }

    THT_USB_8841AInPort &Analogue() const { return *m_analogue; }
    // 0x40 (output on) + 0x04 (auto-increment) + mode * 0x10.
    static uint8_t ControlByte(int mode) { return uint8_t(0x44 + 0x10 * mode); }


private:
    THT_USB_8841AInPort *m_analogue = nullptr;
    THT_USB_8841AOutPort *m_output = nullptr;
    int32_t m_mode = 0;
};

// Unlike the byte pair, both ports of this card derive straight from THygroSensUsbPort, so each
// does its own transfer.
class THT_USB_32In32OutDOutPort : public THygroSensUsbPort {
public:
    explicit THT_USB_32In32OutDOutPort(THygroSensUsbCard &owner);
    QString ClassName() const override { return QStringLiteral("THT_USB_32In32OutDOutPort"); }
    void MachEsJetzt() override;
};

class THT_USB_32In32OutDInPort : public THygroSensUsbPort {
public:
    explicit THT_USB_32In32OutDInPort(THygroSensUsbCard &owner);
    QString ClassName() const override { return QStringLiteral("THT_USB_32In32OutDInPort"); }
    void MachEsJetzt() override;
};

// HYGROSENS IN32-OUT32 through USB32IO.DLL: one port per step, in turn.
class THT_USB_32In32Out : public THygroSensUsbCardOf<DLL_HygroSens_USB_32In_32Out> {
public:
    THT_USB_32In32Out();
    QString ClassName() const override { return QStringLiteral("THT_USB_32In32Out"); }
    void MachEsJetzt() override;
    void SimStart() override;
    void SimStop() override;
    QString Praefix() const override { return QStringLiteral("USB32-"); }
    QString BiboName() const override { return QStringLiteral("HYGROSENS\rIN32-OUT32"); }
    QString Beschriftung() const override { return QStringLiteral("HYGROSENS USB IN32-OUT32"); }


private:
    // Position of the port the next card step serves.
    size_t m_next = 0;
};

class THT_USB_RELDOutPort : public THT_USB_ByteOutPort {
public:
    explicit THT_USB_RELDOutPort(THygroSensUsbCard &owner);
    QString ClassName() const override { return QStringLiteral("THT_USB_RELDOutPort"); }

protected:
    int32_t Exchange(int index, int32_t outputs) override;
};

class THT_USB_RELDInPort : public THT_USB_ByteInPort {
public:
    using THT_USB_ByteInPort::THT_USB_ByteInPort;
    QString ClassName() const override { return QStringLiteral("THT_USB_RELDInPort"); }
};

// HYGROSENS REL8HC-IN8-USB relay card through USB8IO.DLL.
class THT_USB_REL : public THygroSensUsbCardOf<DLL_HygroSens_USB_Relaiskarte> {
public:
    THT_USB_REL();
    QString ClassName() const override { return QStringLiteral("THT_USB_REL"); }
    void SimStop() override;
    QString Praefix() const override { return QStringLiteral("USBREL-"); }
    QString BiboName() const override { return QStringLiteral("HYGROSENS\rREL8HC-IN8-USB"); }
    QString Beschriftung() const override { return QStringLiteral("REL8HC-IN8-USB"); }

};
