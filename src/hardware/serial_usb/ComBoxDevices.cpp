#include "hardware/serial_usb/ComBoxDevices.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/SupportedDevices.h"
#include "hardware/serial_usb/com_lines/COM_D.h"
#include "hardware/serial_usb/com_send_receive/ComInterface.h"
#include "hardware/serial_usb/elv_serial/CSI7002.h"
#include "hardware/serial_usb/elv_serial/IO88.h"
#include "hardware/serial_usb/elv_serial/M232.h"
#include "hardware/serial_usb/elv_weather/Wettersensor.h"
#include "hardware/serial_usb/fischertechnik/FT_Intelligent.h"
#include "hardware/serial_usb/htronic/HTronic_USB_Modul.h"
#include "hardware/serial_usb/kolter_mini/KolterMiniBoxes.h"
#include "hardware/serial_usb/kolter_vmodul/VModul.h"
#include "hardware/serial_usb/kolter_vmodul/VModulAD.h"
#include "hardware/serial_usb/modem_line_ad/ModemLineAD.h"
#include "hardware/serial_usb/ravar/Ravar_USB_IO24.h"
#include "hardware/serial_usb/relay_cards/K8056.h"
#include "hardware/serial_usb/relay_cards/SerRelais.h"
#include "hardware/serial_usb/serai_lines/SeraiApi.h"
#include "hardware/serial_usb/sios_compulab/CompuLab.h"
#include "hardware/serial_usb/sios_compulab/Sios.h"

void RegisterComBoxDevices()
{
    DeviceRegistry &registry = DeviceRegistry::Instance();
    if (!registry.Register<TComByteSenden>(QStringLiteral("TComByteSenden")))
        return; // registered already
    registry.Register<TComBytefolgeSenden>(QStringLiteral("TComBytefolgeSenden"));
    registry.Register<TComZahlSenden>(QStringLiteral("TComZahlSenden"));
    registry.Register<TComByteEmpfangen>(QStringLiteral("TComByteEmpfangen"));
    registry.Register<TComZahlEmpfangen>(QStringLiteral("TComZahlEmpfangen"));
    registry.Register<TComControl>(QStringLiteral("TComControl"));
    registry.Register<TComStringSenden>(QStringLiteral("TComStringSenden"));
    registry.Register<TComStringEmpfangen>(QStringLiteral("TComStringEmpfangen"));
    registry.Register<TCOM_D>(QStringLiteral("TCOM_D"));
    registry.Register<TSerRelais>(QStringLiteral("TSerRelais"));
    registry.Register<TK8056>(QStringLiteral("TK8056"));
    registry.Register<TRavar_USB_IO24>(QStringLiteral("TRavar_USB_IO24"));
    registry.Register<TFT_Intelligent>(QStringLiteral("TFT_Intelligent"));
    registry.Register<TFT_IntelligentExtension>(QStringLiteral("TFT_IntelligentExtension"));
    registry.Register<TOpto4In>(QStringLiteral("TOpto4In"));
    registry.Register<TOpto4Out>(QStringLiteral("TOpto4Out"));
    registry.Register<TMini_Proto>(QStringLiteral("TMini_Proto"));
    registry.Register<TMini_IO>(QStringLiteral("TMini_IO"));
    registry.Register<TMini_DAC>(QStringLiteral("TMini_DAC"));
    registry.Register<TMini_Counter>(QStringLiteral("TMini_Counter"));
    registry.Register<TVModul>(QStringLiteral("TVModul"));
    registry.Register<TVModulUSB>(QStringLiteral("TVModulUSB"));
    registry.Register<TxcomUSB>(QStringLiteral("TxcomUSB"));
    registry.Register<TVModulAD>(QStringLiteral("TVModulAD"));
    registry.Register<TVModulADUSB>(QStringLiteral("TVModulADUSB"));
    registry.Register<TMini_AD>(QStringLiteral("TMini_AD"));
    registry.Register<TSerai812_API>(QStringLiteral("TSerai812_API"));
    registry.Register<TSerai610_API>(QStringLiteral("TSerai610_API"));
    registry.Register<TSerai18_API>(QStringLiteral("TSerai18_API"));
    registry.Register<T8KanalInterface_API>(QStringLiteral("T8KanalInterface_API"));
    registry.Register<TSios>(QStringLiteral("TSios"));
    registry.Register<TCompuLab>(QStringLiteral("TCompuLab"));
    registry.Register<THTronic_USB_Modul>(QStringLiteral("THTronic_USB_Modul"));
    registry.Register<TCSI7002>(QStringLiteral("TCSI7002"));
    registry.Register<TELVInterface>(QStringLiteral("TELVInterface"));
    registry.Register<TWettersensor>(QStringLiteral("TWettersensor"));
    registry.Register<TIO88>(QStringLiteral("TIO88"));
    registry.Register<TM232>(QStringLiteral("TM232"));
    registry.Register<TADS12_API>(QStringLiteral("TADS12_API"));
    registry.Register<TLTC2400>(QStringLiteral("TLTC2400"));
}
