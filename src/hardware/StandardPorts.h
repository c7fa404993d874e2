#pragma once
#include "hardware/IOPort.h"

// The ready-made ports: eight logic pins each for the digital ones, none
// for the analogue ones (their driver adds the pins it has).
class TDOutPort : public TIOPort {
public:
    TDOutPort();
    QString ClassName() const override { return QStringLiteral("TDOutPort"); }
};

class TDInPort : public TIOPort {
public:
    TDInPort();
    QString ClassName() const override { return QStringLiteral("TDInPort"); }
};

class TAOutPort : public TIOPort {
public:
    TAOutPort();
    QString ClassName() const override { return QStringLiteral("TAOutPort"); }
};

class TAInPort : public TIOPort {
public:
    TAInPort();
    QString ClassName() const override { return QStringLiteral("TAInPort"); }
};

// Adds eight logic pins "<prefix>0" .. "<prefix>7", comments "Bit 0" ..
// "Bit 7", range 0 .. 5; serial and card ports use it too.
void AddEightLogicPins(TIOPort &port, const QString &prefix);
