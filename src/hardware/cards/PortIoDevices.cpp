/*
 * Registers the port-I/O card and UART-box device classes with the device registry and adds their
 * rows to the supported-devices list. Each call to RegisterPortIoDevices registers every class
 * again and records each class name once in a shared list, which PortIoDeviceClasses returns. The
 * rows are added only on the first call, guarded by a static flag. Until that first call the name
 * list is empty.
 */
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

// Registers T under its name and library group on every call; the name is appended only when
// absent, so repeated registration keeps one entry per class in first-registration order.
template <class T>
void Add(QStringList &names, const char *name, int libraryGroup)
{
    const QString className = QString::fromLatin1(name);
    DeviceRegistry::Instance().Register<T>(className, libraryGroup);
    if (!names.contains(className))
        names.append(className);
}

// A function-local static shared by Add and PortIoDeviceClasses, so both see the same list.
QStringList &Names()
{
    static QStringList names;
    return names;
}

} // namespace

// The names collected so far; empty before RegisterPortIoDevices has run.
const QStringList &PortIoDeviceClasses() { return Names(); }

void RegisterPortIoDevices()
{
    // A class a test took out of the registry comes back; the rows are
    // added once.
    QStringList &names = Names();
    // The order of these calls is the order of the names PortIoDeviceClasses returns.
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

    // Set before the rows are added, so every later call ends here once its classes are registered
    // again.
    static bool rowsAdded = false;
    if (rowsAdded)
        return;
    // Rows with a third entry keep their own counts. TPCIDigitalkarte shows DI, DO and REL 16
    // whatever its driver declares, and the register components show DI and DO 16. The other rows
    // take their counts from their first driver in MakeRow.
    rowsAdded = true;
    // drivers, {maker, device, connection, DI, DO, PIO, AI, AO, REL, COUNT, other, digital, dmm, studio, glimtrak}
    static const SupportedDevices::Listed listed[] = {
        {"TCSI7001",
         {"ELV", "CSI 7001", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
        {"TELVAnalyser",
         {"ELV", "Analyzer", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
        {"TRelaiskarte",
         {"(Standard)", "Relay card (parallel)", "", "", "", "", "", "", "", "", "Printer device", "SIM", "", "SIM",
          ""}},
        {"TPCIDigitalkarte",
         {"Kolter", "PCI digital card (5 assemblies)", "", "16", "16", "", "", "", "16", "", "Relays, TTL or opto",
          "SIM",
          "", "SIM", ""},
         "The assembly (relays, opto inputs or outputs) is chosen in the dialog; the counts are all of them."},
        {"TOpto3",
         {"Kolter", "Opto-3", "", "", "", "", "", "", "", "", "Opto-coupled", "SIM", "", "SIM", ""}},
        {"TCounter1",
         {"Kolter", "PCI-COUNTER", "", "", "", "", "", "", "", "", "24-bit counters", "SIM", "", "SIM", ""}},
        {"TPCIAnalogkarte",
         {"Kolter", "PCI-AD / PCI-AD/DA / PCI-DA / PCI-ADGVT", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM",
          ""}},
        {"TADGVT",
         {"Kolter", "ADGVT 12/16", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
        {"TAD12LC",
         {"Kolter", "AD12LC", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
        {"TDAC416",
         {"Kolter", "PCI-DAC 416/412", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
        {"TDAC4",
         {"Kolter", "DAC-4", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
        {"TADA162",
         {"ELV", "ADA16-2", "", "", "", "", "", "", "", "", "9 to 16 bit", "SIM", "", "SIM", ""}},
        {"TADA8",
         {"ELV", "ADA8", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
        {"TPIO32",
         {"ELV", "PIO32", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
        {"TSerai812",
         {"SERAI", "SERAI 8-12", "", "", "", "", "", "", "", "", "UART registers", "SIM", "", "SIM", ""}},
        {"TSerai610",
         {"SERAI", "SERAI 6-10", "", "", "", "", "", "", "", "", "UART registers", "SIM", "", "SIM", ""}},
        {"TSerai18",
         {"SERAI", "SERAI 1-8", "", "", "", "", "", "", "", "", "UART registers", "SIM", "", "SIM", ""}},
        {"T8KanalInterface",
         {"Conrad", "8-channel A/D interface", "", "", "", "", "", "", "", "", "UART registers", "SIM", "", "SIM", ""}},
        {"TADS12",
         {"ELV", "ADS12", "", "", "", "", "", "", "", "", "UART registers", "SIM", "", "SIM", ""}},
        {"TrPort TwPort TrPort16 TwPort16",
         {"(Standard)", "I/O register read / write (8 and 16 bit)", "", "16", "16", "", "", "", "", "",
          "Clocked transfers",
          "SIM", "", "SIM", ""},
         "Components that read or write one register of 8 or 16 bits."},
    };
    // The array overload passes each entry to Add, which appends it after the earlier added
    // devices; Listing places all of them after the built-in list.
    SupportedDevices::Add(listed);
}
