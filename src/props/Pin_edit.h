#pragma once
#include <QWidget>
#include <functional>
#include <vector>

class IPinEditPin;
class IPinEditPort;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

// The pin editor: the ports of a device, the pins of the chosen port with
// their comments, and the range of the chosen pin. It works on the device's
// own pins; nothing is copied.
class TPinEdit : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPortListHeight = 65;
    static constexpr int kPinBoxHeight = 65;
    static constexpr int kRowHeight = 16;

    explicit TPinEdit(QWidget *parent = nullptr);

    QListWidget *PortList;
    QTableWidget *PinGrid;
    QGroupBox *PinBox;
    QPushButton *ConfigBtn;
    QLabel *RangeLabel;

    void SetPortliste(const std::vector<IPinEditPort *> &ports);
    const std::vector<IPinEditPort *> &Portliste() const { return m_ports; }
    void ShowPort(IPinEditPort *port);
    void ShowPin(IPinEditPin *pin);
    void StoreComments(IPinEditPort *port);

    IPinEditPort *SelectedPort() const;
    IPinEditPin *SelectedPin() const { return m_pin; }

    // Replaces the built-in range editor when assigned.
    std::function<void(TPinEdit &)> OnConfigure;
    // Whenever the shown pin changes or was configured.
    std::function<void(TPinEdit &)> OnPinChange;
    // Shows why a range was refused; a message box unless replaced.
    std::function<void(const QString &message)> OnMessage;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void CellSelected(int row);
    void PortSelected(int index);
    void ConfigBtnClick();
    void LayoutParts();

    std::vector<IPinEditPort *> m_ports;
    int m_portIndex = -1;
    IPinEditPin *m_pin = nullptr;
    int m_pinRow = -1;
};
