/*
 * Lists the HID devices present, keeps the chosen one by vendor id, product id and instance
 * number, and owns the device that is open during a run. EnumerateDevices builds the list with a
 * "none" entry first. FindDevice maps the stored choice back to a list index, and SimStart opens
 * that entry's path. Every open or close passes the handle, or nullptr, to each THIDPort through
 * HandToPorts. The per-run report object resets at each start, so open failures and lost devices
 * are reported at most once per run.
 */
#include "hardware/serial_usb/hid/HIDInterface.h"
#include "core/files/IniFile.h"
#include "core/text/Sprachen.h"
#include "hardware/DeviceReports.h"
#include "hardware/IoPorts.h"
#include "hardware/serial_usb/DeviceLoss.h"

THIDInterface::THIDInterface()
{
    Name = Sprachen::Pick(QStringLiteral("HID-Schnittstelle"), QStringLiteral("HID Interface"),
                          QStringLiteral("Interface HID"));
    InputCount = 0;
    // Instance 1 and base address 1 make a new interface pick the first present device of its
    // vendor and product pair.
    Chosen.Instance = 1;
    BaseAddress = 1;
    // The list is read when it is needed (dialog, preparation, start), not
    // for every device a file or the library creates.
    ClearDeviceList();
}

THIDInterface::~THIDInterface() { CloseDevice(); }

void THIDInterface::ClearDeviceList()
{
    Devices.clear();
    TDeviceInfo none;
    none.Text = Sprachen::Pick(QStringLiteral("Kein"), QStringLiteral("None"), QStringLiteral("Aucun"));
    Devices.push_back(none);
}

void THIDInterface::EnumerateDevices()
{
    ClearDeviceList();
    HidBackend &backend = HidBackend::Current();
    if (!backend.Available())
        return;
    // Every entry gets an instance number: one more than the earlier listed entries with the same
    // vendor and product id and a path. The first such device is 1, the second 2. The "none" entry
    // has no path, so it never counts.
    for (const HidDeviceInfo &d : backend.Enumerate()) {
        TDeviceInfo info;
        info.VendorID = d.VendorId;
        info.ProductID = d.ProductId;
        info.Path = d.Path;
        const QString description = d.Manufacturer.isEmpty() ? QStringLiteral("HID") : d.Manufacturer;
        info.Text = description + QStringLiteral(": ") + d.Product;
        // The entry for this vendor and product pair also shows its list position and the model
        // name in its text.
        if (d.VendorId == 0x0925 && d.ProductId == 0x1234)
            info.Text += QStringLiteral("[") + QString::number(Devices.size()) + QStringLiteral("] = M-3890D USB");
        for (const TDeviceInfo &e : Devices)
            if (e.VendorID == info.VendorID && e.ProductID == info.ProductID && !e.Path.isEmpty())
                ++info.Instance;
        ++info.Instance;
        Devices.push_back(info);
    }
}

int THIDInterface::FindDevice(const TDeviceInfo &chosen) const
{
    int seen = 0;
    // Counts the entries with the chosen pair from index 1. With Instance 2 and the pair at
    // indices 3 and 5, it returns 5; Instance 0 never matches, so 0 comes back.
    for (size_t i = 1; i < Devices.size(); ++i)
        if (Devices[i].VendorID == chosen.VendorID && Devices[i].ProductID == chosen.ProductID &&
            ++seen == chosen.Instance)
            return int(i);
    return 0;
}

void THIDInterface::ChooseDevice(int index)
{
    // An out-of-range index falls back to the "none" entry rather than failing.
    if (index < 0 || size_t(index) >= Devices.size())
        index = 0;
    Chosen = Devices[size_t(index)];
    Chosen.Instance = index == 0 ? 0 : Devices[size_t(index)].Instance;
    // The base address mirrors the instance, because the records store the choice there.
    BaseAddress = Chosen.Instance;
}

bool THIDInterface::OpenDevice(const QString &path)
{
    if (!m_device) {
        QString error;
        m_device = HidBackend::Current().Open(path, &error);
        if (!m_device)
            Report.Once(Sprachen::Pick(QStringLiteral("%1: Das HID-Gerät %2 lässt sich nicht öffnen (%3). "
                                                      "Fehlen die Zugriffsrechte?"),
                                       QStringLiteral("%1: The HID device %2 cannot be opened (%3). "
                                                      "Are access rights missing?"),
                                       QStringLiteral("%1 : Impossible d'ouvrir le périphérique HID %2 (%3). "
                                                      "Manque-t-il les droits d'accès ?"))
                            .arg(Name, path, error));
        // Runs on failure too, so the ports stay set to nullptr when no device opened.
        HandToPorts();
    }
    return m_device != nullptr;
}

void THIDInterface::CloseDevice()
{
    if (!m_device)
        return;
    // The ports get nullptr while the device object still exists, and it is destroyed only when
    // this method returns.
    std::unique_ptr<HidDevice> closing = std::move(m_device);
    HandToPorts();
}

void THIDInterface::DeviceLost()
{
    CloseDevice();
    Report.Once(LostDeviceText(Name, QStringLiteral("USB")));
}

void THIDInterface::HandToPorts()
{
    for (auto &port : Ports)
        if (auto *hid = dynamic_cast<THIDPort *>(port.get()))
            hid->SetHandle(m_device.get());
}

void THIDInterface::Prepare()
{
    EnumerateDevices();
    TIOInterface::Prepare();
}

void THIDInterface::SimStart()
{
    Report.Reset();
    // Only a list holding just the "none" entry is rebuilt, so a list already read in Prepare or
    // the dialog is reused.
    if (Devices.size() <= 1)
        EnumerateDevices();
    const int index = FindDevice(Chosen);
    if (index > 0 && !Devices[size_t(index)].Path.isEmpty())
        OpenDevice(Devices[size_t(index)].Path);
    else if (Chosen.VendorID != 0 || Chosen.ProductID != 0)
        ReportUnopened(QStringLiteral("USB"), DeviceNotFoundText());
    TIOInterface::SimStart();
}

void THIDInterface::SimStop()
{
    TIOInterface::SimStop();
    // The base stop runs while the device is still open.
    CloseDevice();
}

void THIDInterface::WriteSettings(IniFile &ini, const QString &section)
{
    ini.WriteString(section, QStringLiteral("Name"), Name);
    ini.WriteString(section, QStringLiteral("DeviceIndex"), HexWord(Chosen.Instance));
}

void THIDInterface::ReadSettings(IniFile &ini, const QString &section)
{
    // A missing key gives instance 1; vendor and product id are not read from the settings file.
    BaseAddress = IoPorts::HexToWord(ini.ReadString(section, QStringLiteral("DeviceIndex"), QStringLiteral("0001")));
    Chosen.Instance = BaseAddress;
}
