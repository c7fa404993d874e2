#pragma once
#include "hardware/IOPort.h"
#include <QByteArray>

// How a device reaches the computer, as the list of supported devices
// names it. None: the driver does not say.
enum class TConnection : uint8_t { None, LPT, COM, USB, ISA, PCI, Ethernet, MIDI };

// A hardware device: its ports in a fixed order (the order is part of the
// record) and the flat pin list that the host component maps its pins to.
// Pins holds copies: first every circuit-fed pin (Direction 1; their number
// is InputCount), then every device-read pin, each group in port and pin
// order. Values always live in the ports; the copies only route.
class TIOInterface : public TIOPort {
public:
    using PortList = std::vector<std::unique_ptr<TIOPort>>;
    static constexpr int kDefaultHelpNumber = 35500;

    TIOInterface();
    ~TIOInterface() override;

    QString ClassName() const override { return QStringLiteral("TIOInterface"); }

    int PinCount() const override;
    void MachEsJetzt() override;
    void SetPinValue(int index, Extended value) override;
    void SetPinText(int index, const QString &text) override;
    Extended GetPinValue(int index) const override;
    Extended GetOutputValue(int index) const override;
    QString GetOutputText(int index) const override;
    int64_t GetOutputTime(int index) const override;
    void ResetPins() override;
    void ApplyKonfig() override;
    void getKonfigData() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    void NoteNamesAsRead() override;
    void SimStart() override;
    void SimStop() override;
    void UpdateInfo() override;
    void Trigger() override;

    virtual QString GetOutputComment(int n) const;
    virtual QString GetInputComment(int n) const;
    virtual QString GetOutputPinName(int n) const;
    virtual QString GetInputPinName(int n) const;
    virtual void RebuildPinList();
    virtual int ShowKonfigDialog();
    virtual std::unique_ptr<THardwareDialog> CreateKonfigDialog();
    virtual void RestoreKonfig();
    virtual void UpdatePorts();
    virtual void FreePorts();
    virtual void WriteSettings(IniFile &ini, const QString &section);
    virtual void ReadSettings(IniFile &ini, const QString &section);
    // Runs before the host names its inputs; a receiving COM device sets its
    // single clock input here.
    virtual void BeforeNamingInputs() {}
    virtual QString Praefix() const { return QStringLiteral("HW"); }
    virtual QString BiboName() const { return QStringLiteral("Hardware"); }
    virtual QString Beschriftung() const { return QStringLiteral("Interface"); }
    // The connection of the device the driver reaches.
    virtual TConnection Connection() const { return TConnection::None; }

    // Rebuilds the flat list, then the number of device-read pins.
    int OutputCount();
    // The circuit-fed pins at the head of the flat list; the device-read
    // pins follow them. Normally the input count; a device whose inputs are
    // not all pins (a receiving COM component's clock) says otherwise.
    virtual int FedPinCount() const { return InputCount; }
    // The port of a flat pin; throws std::out_of_range outside the list.
    const TPin &FlatPin(int index) const { return *Pins.at(size_t(index)); }
    // Appends a port (owned) and returns it.
    template <class P>
    P &AddPort(std::unique_ptr<P> port)
    {
        P &ref = *port;
        Ports.push_back(std::move(port));
        return ref;
    }
    // The ports as the "Pins & Ports" editor sees them.
    std::vector<IPinEditPort *> PinEditPorts();
    bool HasSnapshot() const { return !m_snapshot.isNull(); }

    // Tells the user that the device's hardware cannot be opened
    // (UnopenedDeviceText: `where` names the connection, `reason` what the
    // system said), or that the maker's driver or control it needs is
    // missing (the missing-driver warning). Either is told once per run, in
    // the current language; the run goes on without the device, and the
    // next start (a stop ends the run) tries again. At a start the reports
    // of all devices are told together (StartReports).
    void ReportUnopened(const QString &where, const QString &reason = {});
    // The same for COM n, whose device file the system refused with
    // `errorNumber`.
    void ReportUnopenedCom(int com, int errorNumber);
    void ReportDriverMissing();
    // Any other text of the kind (a link whose peer cannot be named), once
    // per run with the others.
    void ReportStartProblem(const QString &message);
    bool ReportedUnopened() const { return m_unopenedTold; }

    PortList Ports;
    QString BaseAddressText;
    int32_t BaseAddressValue = 0;
    // The largest number the base-address word holds: the limit of a dialog
    // row that edits it as a whole number (a local ID, a card or serial
    // number) in BaseAddressValue.
    static constexpr int32_t kMaxBaseAddressValue = 0xFFFF;
    // BaseAddressValue, kept within the word, as the base address.
    void TakeBaseAddressValue();
    int InputCount = 8;
    int HelpNumber = kDefaultHelpNumber;

private:
    TIOPort &PortOf(const TPin &flat) const { return *Ports.at(size_t(flat.PortIndex)); }
    // Writing a port record replaces "^" in names, which is part of what the
    // snapshot restores.
    QByteArray m_snapshot;
    bool m_unopenedTold = false;
};

// "Pin nicht vorhanden!": the name and comment of a pin outside the list.
QString MissingPinText();
