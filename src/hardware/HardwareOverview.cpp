/*
 * Lists the hardware settings of an INI file as rows of section, name, kind, key and value, lets
 * the user change the value of rows of one kind in a property dialog, and writes the rows back.
 * LoadFromIni builds the rows, Cells renders one for a table with MIDI numbers shown by device
 * name, and Change edits values in place for SaveToIni to write. Device lists come from a source
 * the application installs; without one they are empty.
 */
#include "hardware/HardwareOverview.h"
#include "core/files/IniFile.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/IOPort.h"
#include "hardware/IoPorts.h"
#include "hardware/SerialInterface.h"

namespace {

struct KindOfKey {
    const char *key;
    const char *kind;
};
// A section gives one row per key it holds, in this order.
constexpr KindOfKey kKinds[] = {
    {"Basisadresse", "PORT"}, {"COM", "COM"},         {"LPT", "LPT"},           {"Device", "ID"},     {"DeviceIndex", "ID"},
    {"Joystick#", "JOYST"},   {"MIDIIN", "MIDI IN"}, {"MIDIOUT", "MIDI OUT"}, {"ADDRESS", "ADDRESS"},
};

THardwareOverview::DeviceListSource &Source()
{
    static THardwareOverview::DeviceListSource source;
    return source;
}

QStringList Choices(const QStringList &rest)
{
    // The first choice is the translated "Kein", so combo index 0 means none and COM1 or LPT1 sit
    // at index 1, matching their numbers.
    return QStringList{Translator::Translate(QStringLiteral("Kein"))} + rest;
}

} // namespace

void THardwareOverview::InstallDeviceLists(DeviceListSource source) { Source() = std::move(source); }

THardwareOverview::DeviceLists THardwareOverview::CurrentDeviceLists()
{
    // With no source installed, every list is empty.
    return Source() ? Source()() : DeviceLists{};
}

QStringList THardwareOverview::Headers()
{
    return {Sprachen::Pick(QStringLiteral("Bezeichnung"), QStringLiteral("Designation"), QStringLiteral("Désignation")),
            Sprachen::Pick(QStringLiteral("Name"), QStringLiteral("Name"), QStringLiteral("Nom")),
            Sprachen::Pick(QStringLiteral("Verbindung"), QStringLiteral("Connection"), QStringLiteral("Connexion")),
            Sprachen::Pick(QStringLiteral("Wert"), QStringLiteral("Value"), QStringLiteral("Valeur"))};
}

void THardwareOverview::LoadFromIni(const IniFile &ini)
{
    Rows.clear();
    for (const QString &section : ini.ReadSections()) {
        // A section without a Name key gives rows with an empty name.
        const QString name = ini.ReadString(section, QStringLiteral("Name"), QString());
        for (const KindOfKey &k : kKinds) {
            const QString key = QString::fromLatin1(k.key);
            // Only keys present in the section make rows; "Device" and "DeviceIndex" both map to
            // kind ID, so one section can give two ID rows.
            if (ini.ValueExists(section, key))
                Rows.push_back({section, name, QString::fromLatin1(k.kind), key, ini.ReadString(section, key, QString())});
        }
    }
}

void THardwareOverview::SaveToIni(IniFile &ini) const
{
    // Each key keeps to its own row, so a section with an address and a COM
    // number keeps both.
    for (const Row &row : Rows)
        ini.WriteString(row.Section, row.Key, row.Value);
}

QStringList THardwareOverview::Cells(int index, const DeviceLists &lists) const
{
    // With no rows, the table shows a single placeholder row whatever the index.
    if (Rows.empty())
        return {QStringLiteral("-"),
                Sprachen::Pick(QStringLiteral("Projekt verwendet keine Hardware"), QStringLiteral("No hardware devices in project"),
                               QStringLiteral("Aucun module matériel dans le projet")),
                QStringLiteral("-"), QStringLiteral("-")};
    const Row &row = Rows.at(size_t(index));
    QString value = row.Value;
    bool ok = false;
    const int i = row.Value.toInt(&ok);
    const QStringList *names = row.Kind == QLatin1String("MIDI IN")    ? &lists.MidiInputs
                               : row.Kind == QLatin1String("MIDI OUT") ? &lists.MidiOutputs
                                                                       : nullptr;
    // Only MIDI rows whose value parses to a valid list index show a device name: value "1" with
    // outputs A and B shows "B", while "7" stays "7".
    if (names && ok && i >= 0 && i < names->size())
        value = names->at(i);
    return {row.Section, row.Name, row.Kind, value};
}

bool THardwareOverview::CanChange(const std::vector<int> &selected) const
{
    if (selected.empty())
        return false;
    for (int i : selected)
        if (i < 0 || i >= int(Rows.size()) || Rows[size_t(i)].Kind != Rows[size_t(selected.front())].Kind)
            return false;
    return true;
}

int THardwareOverview::Change(const std::vector<int> &selected, const DeviceLists &lists, QString *error)
{
    if (!CanChange(selected))
        return 0;
    const Row &current = Rows[size_t(selected.front())];
    const QString kind = current.Kind;
    auto dialog = PropertyDialog::Create();
    dialog->SetHelpContext(0);
    dialog->SetCaption(selected.size() == 1 ? current.Name : kind);

    // COM, JOYST, LPT and MIDI values are list indices edited through a combo; the other kinds are
    // edited as text.
    const bool isIndex = kind == QLatin1String("COM") || kind == QLatin1String("JOYST") || kind == QLatin1String("LPT") ||
                         kind.startsWith(QLatin1String("MIDI"));
    int32_t index = 0;
    QString text = current.Value;
    if (isIndex) {
        bool ok = false;
        // A value that is not an integer stops the change before any dialog shows, with the reason
        // in error when one is given.
        index = current.Value.trimmed().toInt(&ok);
        if (!ok) {
            if (error)
                *error = Sprachen::Pick(QStringLiteral("\"%1\" ist kein gültiger Zahlenwert."),
                                        QStringLiteral("\"%1\" is not a valid integer value."),
                                        QStringLiteral("\"%1\" n´est pas un nombre entier valable."))
                             .arg(current.Value);
            return 0;
        }
    }
    if (kind == QLatin1String("COM")) {
        QStringList ports;
        // The combo lists COM1 up to the highest number ComPorts reports, after the "Kein" entry.
        for (int n = 1; n <= ComPorts::HighestListed(ComPorts::kDeviceRowHighest); ++n)
            ports << QStringLiteral("COM") + QString::number(n);
        dialog->AddCombo(kind, index, 120, Choices(ports));
    } else if (kind == QLatin1String("PORT") || kind == QLatin1String("ID")) {
        dialog->AddHexEdit(kind, text, 120, 4);
    } else if (kind == QLatin1String("ADDRESS")) {
        dialog->AddEdit(kind, text, 120, 15);
    } else if (kind == QLatin1String("JOYST")) {
        QStringList sticks;
        for (const QString &number : lists.Joysticks)
            sticks << QStringLiteral("Joystick #") + number;
        dialog->AddCombo(kind, index, 200, Choices(sticks));
    } else if (kind == QLatin1String("LPT")) {
        dialog->AddCombo(kind, index, 120, Choices({QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3")}));
    } else {
        // MIDI lists have no "Kein" entry, so index 0 is the first device.
        dialog->AddCombo(kind, index, 200, kind == QLatin1String("MIDI IN") ? lists.MidiInputs : lists.MidiOutputs);
    }
    const int result = dialog->ShowModal();
    // A list that could not show the row's value (a COM number beyond it)
    // and in which the user chose nothing leaves the rows as they were.
    if (result != PropertyDialog::mrOK || (isIndex && index < 0))
        return result;
    QString value;
    // Index kinds store the number held in index after the dialog, ADDRESS stores the text as
    // typed, and PORT or ID store the hex text normalised through HexToWord and HexWord.
    if (isIndex)
        value = QString::number(index);
    else if (kind == QLatin1String("ADDRESS"))
        value = text;
    else
        value = HexWord(IoPorts::HexToWord(text));
    // Every selected row takes the same value.
    for (int i : selected)
        Rows[size_t(i)].Value = value;
    return result;
}
