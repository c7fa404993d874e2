#pragma once
#include "hardware/IOInterface.h"
#include "hardware/cards/portio/PortBus.h"

class PropertyDialog;

// A device reached through I/O ports at a base address the user types in
// hex. What every such device shares:
// - the address word: below 255 there is no device, the ports exchange
//   nothing, and the info line names no address;
// - the access request at start for base .. base + span (OpenPortAccess):
//   a refused request leaves the device inactive for the run;
// - the address row of the dialog, captioned by kind, bound to the
//   framework's hex text (4 characters);
// - the settings keys "Name" and "Basisadresse" of the framework.
// Ports reach their registers only through the device's bus (Bus()), which
// is open only while the device is reachable.
class TPortIODevice : public TIOInterface {
public:
    TConnection Connection() const override { return TConnection::ISA; }
    enum class AddressCaption {
        BaseHex,    // "Basisadresse [hex]"
        AddressHex, // "Adresse [hex]"
        AddressLpt, // "Adresse [LPT]"
        AddressCom, // "Adresse [COM]"
    };

    explicit TPortIODevice(uint16_t span);

    int OpenPortAccess() override;
    void SimStop() override;
    // One line: the name and the address in four hex digits, or ": keine".
    void UpdateInfo() override;

    // The registers may be touched now: a run, an address of 255 or more
    // and the access granted.
    bool Reachable() const { return Running && m_bus.IsOpen(); }
    TPortBus &Bus() { return m_bus; }
    uint16_t Span() const { return m_span; }
    static QString AddressCaptionText(AddressCaption caption);
    // The base address from the dialog's hex text (BaseAddressText), handed
    // to the ports. A device edited during a run opens its bus again for
    // the new address.
    void TakeAddress();

protected:
    // The generic dialog's page, or nullptr when the dialog is a device's own.
    PropertyDialog *Rows() const;
    void AddAddressRow(AddressCaption caption);
    void AddCaptionRow(const QString &text);
    // Rows that rebuild ports are left out in run-only mode and during a run.
    bool EditsPorts() const { return !StandaloneMode && !SimRunning; }
    // Parallel-port devices may reach their port through ppdev.
    void SetParallelPort(bool parallel) { m_parallel = parallel; }

private:
    uint16_t m_span;
    bool m_parallel = false;
    TPortBus m_bus;
};
