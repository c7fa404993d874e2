#pragma once
#include "components/panel_io/RunMessages.h"
#include "core/program/Release.h"
#include "hardware/SerialInterface.h"
#include "hardware/serial_usb/multimeter/SerialMultimeter.h"
#include <memory>

// A model of a meter list: its name, the protocol code that picks its
// decoder (CreateSerialMeter) and the programs whose list holds it.
struct TMeterModel {
    const char *Name;
    uint8_t Code;
    EditionSet InEditions = Editions::Both;
};

// The port of a serial meter: one pin per channel of the decoder and the
// error pin; the step only reads what the meter's own cycle left.
class TDMMInPort : public TSerialPort {
public:
    TDMMInPort();
    QString ClassName() const override { return QStringLiteral("TDMMInPort"); }
    Extended GetOutputValue(int index) const override;
    int64_t GetOutputTime(int index) const override;
    void RenamePins();

    TSerialMultimeter *Meter = nullptr;
};

// A multimeter on a COM port, read in the background by its decoder. The
// model list maps each name to a protocol code; the name decides the model
// when a file is read. The meter keeps its own line: the port object
// devices share per COM number is never opened for it.
class TDMMInterface : public TSerialInterface {
public:
    TDMMInterface();
    ~TDMMInterface() override;

    QString ClassName() const override { return QStringLiteral("TDMMInterface"); }
    QString Praefix() const override { return QStringLiteral("DMM"); }
    QString BiboName() const override;
    QString Beschriftung() const override { return QStringLiteral("DMM"); }

    // The protocol code of the model named exactly so; UnknownModelCode()
    // for any other name (a model of the other program's list among them).
    int ModelCode(const QString &name) const;
    const QStringList &ModelList() const { return m_modelList; }
    int CurrentCode() const { return m_modelCode; }
    // Takes the model code: a new decoder (when the code differs), new pins.
    void SetModel(int code);

    void getKonfigData() override;
    void ApplyKonfig() override;
    void UpdatePorts() override;
    void SimStart() override;
    void SimStop() override;
    void ResetPins() override {}
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;

    TSerialMultimeter &Meter() { return *m_meter; }
    TDMMInPort &InPort() { return *m_port; }

    // The dialog's rows.
    QStringList SortedModels;
    int32_t ChosenIndex = 0;

protected:
    // For the families built on this interface: their model list, the
    // decoder, name and port name they start with.
    TDMMInterface(const TMeterModel *models, int count, int code, const QString &name, const QString &portName);
    virtual int UnknownModelCode() const { return 0; }
    virtual QString DialogCaption() const { return QStringLiteral("DMM (COM)"); }

private:
    void Setup(const TMeterModel *models, int count, int code, const QString &name, const QString &portName);
    void MakeMeter(int code);

    std::vector<TMeterModel> m_models;
    QStringList m_modelList;
    int m_modelCode = 0;
    std::unique_ptr<TSerialMultimeter> m_meter;
    TDMMInPort *m_port = nullptr;
    TRunReport m_report;
};

// The 40 models of the multimeter list, in list order (release 3.0's
// list leaves out the two it does not have).
const std::vector<TMeterModel> &DmmModels();
// The decoder of a protocol code; codes without a decoder of their own give
// the plain serial meter.
std::unique_ptr<TSerialMultimeter> CreateSerialMeter(int code);
