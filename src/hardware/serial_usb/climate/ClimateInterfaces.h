#pragma once
#include "hardware/serial_usb/multimeter/DMMInterface.h"

// HYGROSENS hand-held climate meters on a COM port: the multimeter
// interface with its own model list (unknown names read as the hygrometer).
class THygrotecInterface : public TDMMInterface {
public:
    THygrotecInterface();
    QString ClassName() const override { return QStringLiteral("THygrotecInterface"); }
    QString Praefix() const override { return QStringLiteral("HYG"); }
    QString BiboName() const override;
    QString Beschriftung() const override { return QStringLiteral("HYG"); }

protected:
    int UnknownModelCode() const override { return 10; }
    QString DialogCaption() const override { return QStringLiteral("Hygrosens"); }
};

// A Sartorius scale on a COM port: one model, every name reads as it.
class TSartoriusInterface : public TDMMInterface {
public:
    TSartoriusInterface();
    QString ClassName() const override { return QStringLiteral("TSartoriusInterface"); }
    QString Praefix() const override { return QStringLiteral("SAR"); }
    QString BiboName() const override;
    QString Beschriftung() const override { return QStringLiteral("SAR"); }

protected:
    int UnknownModelCode() const override { return 12; }
    QString DialogCaption() const override { return QStringLiteral("Sartorius"); }
};

const std::vector<TMeterModel> &HygrosensModels();
