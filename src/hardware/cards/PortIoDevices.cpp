#include "hardware/cards/PortIoDevices.h"
#include "core/library/BiboGroups.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/SupportedDevices.h"
#include "hardware/cards/chip8255/Interface8255.h"
#include "hardware/cards/elv_cards/ADA162.h"
#include "hardware/cards/elv_cards/ADA8.h"
#include "hardware/cards/elv_cards/PIO32.h"
#include "hardware/cards/kolter_analogue/AD12LC.h"
#include "hardware/cards/kolter_analogue/ADGVT.h"
#include "hardware/cards/kolter_analogue/DAC4.h"
#include "hardware/cards/kolter_analogue/DAC416.h"
#include "hardware/cards/kolter_analogue/PCIAnalogkarte.h"
#include "hardware/cards/kolter_digital/Counter1.h"
#include "hardware/cards/kolter_digital/Opto3.h"
#include "hardware/cards/kolter_digital/PCIDigitalkarte.h"
#include "hardware/cards/parallel/CSI7001.h"
#include "hardware/cards/parallel/ELVAnalyser.h"
#include "hardware/cards/parallel/LPTInterface.h"
#include "hardware/cards/parallel/Relaiskarte.h"
#include "hardware/cards/registers/PortRegisters.h"
#include "hardware/cards/uart_boxes/ADS12.h"
#include "hardware/cards/uart_boxes/KanalInterface8.h"
#include "hardware/cards/uart_boxes/Serai.h"

namespace {

template <class T>
void Add(QStringList &names, const char *name, int libraryGroup)
{
    const QString className = QString::fromLatin1(name);
    DeviceRegistry::Instance().Register<T>(className, libraryGroup);
    if (!names.contains(className))
        names.append(className);
}

QStringList &Names()
{
    static QStringList names;
    return names;
}

} // namespace

const QStringList &PortIoDeviceClasses() { return Names(); }

void RegisterPortIoDevices()
{
    // A class a test took out of the registry comes back; the rows are
    // added once.
    QStringList &names = Names();
    Add<TLPTInterface>(names, "TLPTInterface", BiboGroups::kPcGeneral);
    Add<TCSI7001>(names, "TCSI7001", BiboGroups::kElv);
    Add<TELVAnalyser>(names, "TELVAnalyser", BiboGroups::kElv);
    Add<TRelaiskarte>(names, "TRelaiskarte", BiboGroups::kRelayCards);
    Add<T8255Interface>(names, "T8255Interface", BiboGroups::kPcGeneral);
    Add<TrPort>(names, "TrPort", BiboGroups::kPortAccess);
    Add<TwPort>(names, "TwPort", BiboGroups::kPortAccess);
    Add<TrPort16>(names, "TrPort16", BiboGroups::kPortAccess);
    Add<TwPort16>(names, "TwPort16", BiboGroups::kPortAccess);
    Add<TPCIDigitalkarte>(names, "TPCIDigitalkarte", BiboGroups::kKolter);
    Add<TOpto3>(names, "TOpto3", BiboGroups::kKolter);
    Add<TCounter1>(names, "TCounter1", BiboGroups::kKolter);
    Add<TPCIAnalogkarte>(names, "TPCIAnalogkarte", BiboGroups::kKolter);
    Add<TADGVT>(names, "TADGVT", BiboGroups::kKolter);
    Add<TAD12LC>(names, "TAD12LC", BiboGroups::kKolter);
    Add<TDAC416>(names, "TDAC416", BiboGroups::kKolter);
    Add<TDAC4>(names, "TDAC4", BiboGroups::kKolter);
    Add<TADA162>(names, "TADA162", BiboGroups::kElv);
    Add<TADA8>(names, "TADA8", BiboGroups::kElv);
    Add<TPIO32>(names, "TPIO32", BiboGroups::kElv);
    Add<TSerai812>(names, "TSerai812", BiboGroups::kRs232);
    Add<TSerai610>(names, "TSerai610", BiboGroups::kRs232);
    Add<TSerai18>(names, "TSerai18", BiboGroups::kRs232);
    Add<T8KanalInterface>(names, "T8KanalInterface", BiboGroups::kConrad);
    Add<TADS12>(names, "TADS12", BiboGroups::kElv);

    static bool rowsAdded = false;
    if (rowsAdded)
        return;
    rowsAdded = true;
    // maker, device, connection, DI, DO, PIO, AI, AO, REL, COUNT, other, digital, dmm, studio, glimtrak
    const std::vector<SupportedDevices::Row> rows = {
        {"ELV", "CSI 7001", "LPT", "8", "", "", "", "", "8", "", "", "SIM", "", "SIM", ""},
        {"ELV", "Analyzer", "LPT", "12", "12", "", "", "", "", "", "", "SIM", "", "SIM", ""},
        {"(Standard)", "Relay card (parallel)", "LPT", "", "", "", "", "", "8", "", "Printer device", "SIM", "", "SIM", ""},
        {"Kolter", "PCI digital card (5 assemblies)", "PCI", "16", "16", "", "", "", "16", "", "Relays, TTL or opto", "SIM", "", "SIM", ""},
        {"Kolter", "Opto-3", "ISA", "16", "16", "", "", "", "", "", "Opto-coupled", "SIM", "", "SIM", ""},
        {"Kolter", "PCI-COUNTER", "PCI", "", "3", "", "", "", "", "3", "24-bit counters", "SIM", "", "SIM", ""},
        {"Kolter", "PCI-AD / PCI-AD/DA / PCI-DA / PCI-ADGVT", "PCI", "1", "1", "", "16", "4", "", "", "", "SIM", "", "SIM", ""},
        {"Kolter", "ADGVT 12/16", "ISA", "", "", "", "16", "", "", "", "", "SIM", "", "SIM", ""},
        {"Kolter", "AD12LC", "ISA", "", "", "8", "16", "", "", "", "", "SIM", "", "SIM", ""},
        {"Kolter", "PCI-DAC 416/412", "PCI", "", "2", "", "", "4", "", "", "", "SIM", "", "SIM", ""},
        {"Kolter", "DAC-4", "ISA", "", "", "", "", "4", "", "", "", "SIM", "", "SIM", ""},
        {"ELV", "ADA16-2", "ISA", "", "", "", "8", "8", "", "", "9 to 16 bit", "SIM", "", "SIM", ""},
        {"ELV", "ADA8", "ISA", "", "", "", "8", "8", "", "", "", "SIM", "", "SIM", ""},
        {"ELV", "PIO32", "ISA", "32", "32", "", "", "", "", "", "", "SIM", "", "SIM", ""},
        {"SERAI", "SERAI 8-12", "COM", "", "", "", "8", "", "", "", "UART registers", "SIM", "", "SIM", ""},
        {"SERAI", "SERAI 6-10", "COM", "", "", "", "6", "", "", "", "UART registers", "SIM", "", "SIM", ""},
        {"SERAI", "SERAI 1-8", "COM", "", "", "", "1", "", "", "", "UART registers", "SIM", "", "SIM", ""},
        {"Conrad", "8-channel A/D interface", "COM", "", "", "", "8", "", "", "", "UART registers", "SIM", "", "SIM", ""},
        {"ELV", "ADS12", "COM", "", "", "", "8", "", "", "", "UART registers", "SIM", "", "SIM", ""},
        {"(Standard)", "I/O register read / write (8 and 16 bit)", "ISA", "16", "16", "", "", "", "", "", "Clocked transfers", "SIM", "", "SIM", ""},
    };
    for (const SupportedDevices::Row &row : rows)
        SupportedDevices::Add(row);
}
