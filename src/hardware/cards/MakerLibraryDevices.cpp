/*
 * Registers the devices reached through makers' libraries. Devices holds one DeviceFamily entry
 * per class with its library group, some with an edition argument. RegisterMakerLibraryDevices
 * hands that list and the kSupported rows to DeviceFamily::Register, then installs BMC's controls.
 * MakerLibraryDeviceClasses derives its names from the same list, so the registered classes and
 * the reported names come from one place.
 */
#include "hardware/cards/MakerLibraryDevices.h"
#include "core/library/BiboGroups.h"
#include "hardware/DeviceFamily.h"
#include "hardware/cards/bmc/BMCControls.h"
#include "hardware/cards/bmc/LibadX.h"
#include "hardware/cards/bmc/MemModules.h"
#include "hardware/cards/bmc/MemPIO.h"
#include "hardware/cards/bmc/PC20.h"
#include "hardware/cards/labjack/LabJack_U12.h"
#include "hardware/cards/labjack/LabJack_U3.h"
#include "hardware/cards/labjack/LabJack_UE9.h"
#include "hardware/cards/meilhaus/ME4600.h"
#include "hardware/cards/meilhaus/ME8254.h"
#include "hardware/cards/meilhaus/ME9x.h"
#include "hardware/cards/meilhaus/MEDigitalCards.h"
#include "hardware/cards/pmd/PMD1008.h"
#include "hardware/cards/pmd/PMD1608.h"
#include "hardware/cards/wasco/Wasco.h"

namespace {

using BiboGroups::kBmc;
using BiboGroups::kLabJack;
using BiboGroups::kMeilhaus;
using BiboGroups::kOtherMakers;

using DeviceFamily::Device;
using DeviceFamily::Entry;

// One line per device class, with its library group.
const std::vector<Entry> &Devices()
{
    // Built on the first call and then fixed. The order here is the order of the names
    // MakerLibraryDeviceClasses returns. Entries with a third argument pass
    // Editions::Release40Only to Device; the rest take Device's default.
    static const std::vector<Entry> devices = {
        Device<TLabJack_U3>("TLabJack_U3", kLabJack, Editions::Release40Only),
        Device<TLabJack_UE9>("TLabJack_UE9", kLabJack),
        Device<TLabJack_UE9_Timer_Counter>("TLabJack_UE9_Timer_Counter", kLabJack, Editions::Release40Only),
        Device<TLabJack_U12>("TLabJack_U12", kLabJack),
        Device<TWasco>("TWasco", kOtherMakers, Editions::Release40Only),
        Device<TPMD1008>("TPMD1008", kMeilhaus),
        Device<TPMD1208LS>("TPMD1208LS", kMeilhaus),
        Device<TPMD1208FS>("TPMD1208FS", kMeilhaus),
        Device<TPMD1608>("TPMD1608", kMeilhaus),
        Device<TPMD1024>("TPMD1024", kMeilhaus),
        Device<TPMD_Temp>("TPMD_Temp", kMeilhaus, Editions::Release40Only),
        Device<TME1000>("TME1000", kMeilhaus),
        Device<TME1400>("TME1400", kMeilhaus),
        Device<TME8100>("TME8100", kMeilhaus),
        Device<TME8254>("TME8254", kMeilhaus),
        Device<TME94>("TME94", kMeilhaus),
        Device<TME95>("TME95", kMeilhaus),
        Device<TME96>("TME96", kMeilhaus),
        Device<TME630>("TME630", kMeilhaus),
        Device<TME4600>("TME4600", kMeilhaus),
        Device<TBMC_LIBADX>("TBMC_LIBADX", kBmc, Editions::Release40Only),
        Device<TBMC_AD25A>("TBMC_AD25A", kBmc, Editions::Release40Only),
        Device<TBMCMEMADDA>("TBMCMEMADDA", kBmc),
        Device<TBMC_USB_AD12>("TBMC_USB_AD12", kBmc, Editions::Release40Only),
        Device<TBMCMEMADFO>("TBMCMEMADFO", kBmc),
        Device<TBMC_PC20>("TBMC_PC20", kBmc),
        Device<TBMCMEMPIO>("TBMCMEMPIO", kBmc),
        Device<TBMCUSBPIO>("TBMCUSBPIO", kBmc, Editions::Release40Only),
    };
    return devices;
}

// Why a Meilhaus digital card's row keeps the card's counts.
constexpr const char *kOnePortOfTheCard = "A component drives one port of the card; the counts are the card's.";

// Devices the built-in list of supported devices does not hold yet.
const SupportedDevices::Listed kSupported[] = {
    // drivers, {maker, device, connection, DI, DO, PIO, AI, AO, REL, COUNT, other, digital, dmm, studio, glimtrak}
    {"TWasco",
     {"WASCO", "PCI cards (register access)", "", "", "", "32", "", "", "", "", "Byte, word, double word", "SIM", "",
      "SIM", ""},
     "Reads and writes the registers of any WASCO card as bytes, words or double words."},
    {"TBMC_LIBADX",
     {"BMC Messsysteme", "LIBADX devices (one function each)", "", "", "", "", "", "", "", "", "Any LIBADX device",
      "NA", "", "#", ""},
     "One function of any LIBADX device, chosen in the dialog."},
    {"TBMCMEMADDA TBMC_USB_AD12",
     {"BMC Messsysteme", "meM-ADDA / USB-AD12", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
    {"TBMCMEMADFO",
     {"BMC Messsysteme", "meM-ADfo", "", "", "", "", "", "", "", "", "Opto inputs", "SIM", "", "SIM", ""}},
    {"TPMD1008",
     {"Meilhaus", "PMD-1008", "", "", "", "", "", "", "", "", "", "NA", "", "#", ""}},
    {"TPMD1208LS",
     {"Meilhaus", "PMD-1208LS", "", "", "", "", "", "", "", "", "", "NA", "", "#", ""}},
    {"TPMD1208FS",
     {"Meilhaus", "PMD-1208FS", "", "", "", "", "", "", "", "", "", "NA", "", "#", ""}},
    {"TPMD1608",
     {"Meilhaus", "PMD-1608FS", "", "", "", "", "", "", "", "", "", "NA", "", "#", ""}},
    {"TPMD1024",
     {"Meilhaus", "PMD-1024", "", "", "", "", "", "", "", "", "", "NA", "", "#", ""}},
    {"TME1000",
     {"Meilhaus", "ME-1000", "", "", "", "128", "", "", "", "", "", "SIM", "", "SIM", ""},
     kOnePortOfTheCard},
    {"TME1400",
     {"Meilhaus", "ME-1400", "", "", "", "48", "", "", "", "", "", "SIM", "", "SIM", ""},
     kOnePortOfTheCard},
    {"TME8100",
     {"Meilhaus", "ME-8100", "", "", "", "32", "", "", "", "", "Sink/source outputs", "SIM", "", "SIM", ""},
     kOnePortOfTheCard},
    {"TME8254",
     {"Meilhaus", "8254 counter", "", "", "", "", "", "", "", "", "ME-1400, ME-4600, ME-8100", "SIM", "", "SIM", ""}},
    {"TME94",
     {"Meilhaus", "ME-94", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
    {"TME95",
     {"Meilhaus", "ME-95", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
    {"TME96",
     {"Meilhaus", "ME-96", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
    {"TME630",
     {"Meilhaus", "ME-630", "", "", "", "", "", "", "", "", "TTL and opto inputs", "NA", "", "#", ""}},
    {"TPMD_Temp",
     {"Meilhaus", "RedLab TEMP / TC", "", "", "", "", "", "", "", "", "8 temperatures, 2 cold junctions", "NA", "", "#",
      ""}},
};

} // namespace

void RegisterMakerLibraryDevices()
{
    // A one-time guard: a second call returns at once, so the kSupported rows are not added to the
    // supported-devices list twice and the controls are installed once.
    static bool done = false;
    if (done)
        return;
    // The flag is set before the work, so a call reached again while Register or Install runs also
    // returns at once.
    done = true;
    // The same Devices() list feeds both the registry and the class names, and kSupported gives
    // the rows, three of them with the reason their counts are kept.
    DeviceFamily::Register(Devices(), kSupported);
    // BMC's devices call their controls, which stand on the maker's library.
    BMCControls::Install();
}

const QStringList &MakerLibraryDeviceClasses()
{
    // Computed from Devices() on the first call and then fixed; it does not depend on whether
    // RegisterMakerLibraryDevices has run.
    static const QStringList names = DeviceFamily::Names(Devices());
    return names;
}
