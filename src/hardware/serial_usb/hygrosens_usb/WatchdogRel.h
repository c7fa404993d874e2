#pragma once
#include "hardware/IOInterface.h"

// The eight relays: the relay byte goes to the base address, followed by a
// 2 ms pulse on base + 2, at most once per 5 ms.
class TWatchdogRelOutPort : public TIOPort {
public:
    static constexpr uint32_t kIntervalMs = 5;
    TWatchdogRelOutPort();
    QString ClassName() const override { return QStringLiteral("TWatchdogRelOutPort"); }
    void MachEsJetzt() override;
    void SimStart() override;

private:
    uint32_t m_last = 0;
};

// The four mains-voltage inputs, read from base + 1.
class TWatchdogRelInPort : public TIOPort {
public:
    TWatchdogRelInPort();
    QString ClassName() const override { return QStringLiteral("TWatchdogRelInPort"); }
    void MachEsJetzt() override;
};

// The HYGROSENS relay card with watchdog on a parallel port (base address
// $378, $278 or $3BC; below 255 the card does nothing).
class TWatchdogRel : public TIOInterface {
public:
    TWatchdogRel();
    QString ClassName() const override { return QStringLiteral("TWatchdogRel"); }
    TConnection Connection() const override { return TConnection::LPT; }
    void ApplyKonfig() override;
    void getKonfigData() override;
    int OpenPortAccess() override;
    QString Praefix() const override { return QStringLiteral("Rel-"); }
    QString BiboName() const override;
    QString Beschriftung() const override;
};
