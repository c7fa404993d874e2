#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class IniFile;
class PropertyDialog;

// The project's hardware connections as the "Hardware" window lists them:
// one row per connection key of each section of a hardware settings file
// (the layout of "Settings\HARDWARE.INI"), editable one row or several rows
// of the same kind at a time.
class THardwareOverview {
public:
    struct Row {
        QString Section; // the host's settings section
        QString Name;    // the section's "Name"
        QString Kind;    // "PORT", "COM", "LPT", "ID", "JOYST", "MIDI IN", "MIDI OUT", "ADDRESS"
        QString Key;     // the key the value belongs to
        QString Value;
    };
    // The device lists the change dialog offers; the MIDI and joystick
    // subsystems install what the system reports.
    struct DeviceLists {
        QStringList MidiInputs;
        QStringList MidiOutputs;
        QStringList Joysticks; // connected joystick numbers, counted from 1
    };
    using DeviceListSource = std::function<DeviceLists()>;
    static void InstallDeviceLists(DeviceListSource source);
    static DeviceLists CurrentDeviceLists();

    // Every key of every section, in the table's order of kinds.
    void LoadFromIni(const IniFile &ini);
    // Each row's value into its own key of its section.
    void SaveToIni(IniFile &ini) const;

    // The four cells a row shows: MIDI rows show the device's name when the
    // index is in the list. A project without hardware shows one row
    // "-", "Projekt verwendet keine Hardware", "-", "-".
    QStringList Cells(int row, const DeviceLists &lists) const;
    int ShownRowCount() const { return Rows.empty() ? 1 : int(Rows.size()); }
    static QStringList Headers();

    // The change is possible for a non-empty selection of one kind.
    bool CanChange(const std::vector<int> &selected) const;
    // Asks for the new value in the property dialog and gives it to every
    // selected row. The dialog's result; 0 and a message in `error` when a
    // row's value cannot be shown (an index that is no number).
    int Change(const std::vector<int> &selected, const DeviceLists &lists, QString *error = nullptr);

    std::vector<Row> Rows;
};
