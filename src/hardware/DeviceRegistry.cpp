/*
 * Keeps the process-wide table of device factories with their editions and library groups, and
 * maps the component class names of older project files to device classes. Registration fills
 * three tables under the same name: the edition names decide whether a name is taken and whether
 * Create answers, the factories build the devices, and the groups place them in the library.
 * Create filters by the installed edition before CreateOfAnyEdition runs the factory.
 */
#include "hardware/DeviceRegistry.h"

DeviceRegistry &DeviceRegistry::Instance()
{
    // A function-local static is built on first use, so every caller reaches the same registry
    // whatever order they come in.
    static DeviceRegistry registry;
    return registry;
}

bool DeviceRegistry::RegisterFactory(const QString &name, Factory factory, int libraryGroup, EditionSet editions)
{
    // The factory is checked first so that an empty one never claims the name in m_names; the
    // factory and group tables change only after both checks pass, so a refused call leaves all
    // tables as they were.
    if (!factory || !m_names.Add(name, editions))
        return false;
    m_factories.insert(name, std::move(factory));
    // A group outside 0 .. kCount-1, such as kNoLibrary, stores nothing, and LibraryGroup then
    // answers kNoLibrary for the name.
    if (libraryGroup >= 0 && libraryGroup < BiboGroups::kCount)
        m_groups.insert(name, libraryGroup);
    return true;
}

void DeviceRegistry::Unregister(const QString &name)
{
    m_factories.remove(name);
    m_names.Remove(name);
    m_groups.remove(name);
}

std::unique_ptr<TIOInterface> DeviceRegistry::Create(const QString &name) const
{
    // A name registered only for the other edition yields nullptr here even though its factory
    // exists.
    if (!m_names.InCurrent(name))
        return nullptr;
    return CreateOfAnyEdition(name);
}

std::unique_ptr<TIOInterface> DeviceRegistry::CreateOfAnyEdition(const QString &name) const
{
    const auto it = m_factories.constFind(name);
    if (it == m_factories.constEnd())
        return nullptr;
    // Each call runs the factory anew, so every caller gets a device of its own.
    return (*it)();
}

const std::vector<std::pair<QString, QString>> &LegacyHardwareClasses()
{
    // The list is built once, on first call, in table order, with the old names kept in their
    // written letter case.
    static const std::vector<std::pair<QString, QString>> map = [] {
        const char *const pairs[][2] = {
            {"TBTRelaiskarte", "TRelaiskarte"}, {"TBTRelaisSeriell", "TSerRelais"},
            {"TBTHardware", "TIOInterface"}, {"TBTUSBDMM", "THID_DMM"},
            {"TBTCompuLab", "TCompuLab"}, {"TBTSIOS", "TSios"},
            {"TBTPIO32", "TPIO32"}, {"TBTELV_Analyzer", "TELVAnalyser"},
            {"TBTLPT", "TLPTInterface"}, {"TBTChip8255", "T8255Interface"},
            {"TBTCSI7001", "TCSI7001"}, {"TBTCSI7002", "TCSI7002"},
            {"TBTELVInterface", "TELVInterface"}, {"TBTCOMD", "TCOM_D"},
            {"TBTMemPIO", "TBMCMEMPIO"}, {"TBTAD12", "TAD12LC"},
            {"TBTHygroTec", "THygrotecInterface"}, {"TBTOpto_3", "TOpto3"},
            {"TBTDAC4", "TDAC4"}, {"TBTADGVT", "TADGVT"},
            {"TBTPCI_Analog", "TPCIAnalogkarte"}, {"TBTPCI_Digital", "TPCIDigitalkarte"},
            {"TBTPort_W", "TwPort"}, {"TBTPort_R", "TrPort"},
            {"TBTPort16_R", "TrPort16"}, {"TBTPort16_W", "TwPort16"},
            {"TBTSartorius", "TSartoriusInterface"}, {"TBTConrad8", "T8KanalInterface"},
            {"TBTConrad8_API", "T8KanalInterface_API"}, {"TBTCOM_SendByte", "TComByteSenden"},
            {"TBTCOM_SendText", "TComBytefolgeSenden"}, {"TBTCOM_SendValue", "TComZahlSenden"},
            {"TBTCOM_ReceiveByte", "TComByteEmpfangen"}, {"TBTCOM_ReceiveValue", "TComZahlEmpfangen"},
            {"TBTSERAI18", "TSerai18"}, {"TBTSERAI18API", "TSerai18_API"},
            {"TBTSERAI610", "TSerai610"}, {"TBTSERAI610API", "TSerai610_API"},
            {"TBTSERAI812", "TSerai812"}, {"TBTSERAI812API", "TSerai812_API"},
            {"TBTVModul", "TVModul"}, {"TBTM232", "TM232"},
            {"TBTADS12", "TADS12"}, {"TBTADS12_API", "TADS12_API"},
            {"TBTADA8", "TADA8"}, {"TBTADA16_2", "TADA162"},
            {"TBTCounter1", "TCounter1"}, {"TBTVModulAD", "TVModulAD"},
            {"TBTDAC416", "TDAC416"}, {"TBTWetter", "TWettersensor"},
            {"TBTVModulUSB", "TVModulUSB"}, {"TBTxcomUSB", "TxcomUSB"},
            {"TBTVModulADUSB", "TVModulADUSB"}, {"TBTP500", "TP500"},
            {"TBTHT_Feuchte", "THT_Feuchte"}, {"TBTHT_Temp16", "THT_Temp16"},
            {"TBTUSB_Counter", "TMini_Counter"}, {"TBT_USB_DAC", "TMini_DAC"},
            {"TBT_USB_IO", "TMini_IO"}, {"TBT_USB_Proto", "TMini_Proto"},
            {"TBT_USB_AD", "TMini_AD"}, {"TBTJoystick", "TJoystick"},
            {"TBTDMM", "TDMMInterface"}, {"TBTWatchdogRelaiskarte", "TWatchdogRel"},
            {"TBT_USB_Opto4_In", "TOpto4In"}, {"TBT_USB_Opto4_Out", "TOpto4Out"},
            {"TBTBMC_PC20", "TBMC_PC20"}, {"TBTSerai812USB", "TSerai812_USB"},
            {"TBTCompuLabUSB", "TCompulab_USB"}, {"TBTMotech300", "TMotech_LPS305"},
            {"TBTVoltcraft_MXG9810A", "TVoltcraft_MXG9810A"}, {"TBTVoltcraft_DIGI_35_CPU", "TVoltcraft_Digi35CPU"},
            {"TBTLabJack_U12", "TLabJack_U12"}, {"TBTIntelligent", "TFT_Intelligent"},
            {"TBTIntelligentExtension", "TFT_IntelligentExtension"},
        };
        std::vector<std::pair<QString, QString>> list;
        for (const auto &p : pairs)
            list.emplace_back(QString::fromLatin1(p[0]), QString::fromLatin1(p[1]));
        return list;
    }();
    return map;
}

QString LegacyHardwareClass(const QString &componentClassName)
{
    // Keys are upper-cased once and the lookup upper-cases its argument, so "tbthardware" and
    // "TBTHardware" both find "TIOInterface"; an unknown name gets the empty QString that value()
    // returns for a missing key.
    static const QHash<QString, QString> byUpper = [] {
        QHash<QString, QString> h;
        for (const auto &[old, device] : LegacyHardwareClasses())
            h.insert(old.toUpper(), device);
        return h;
    }();
    return byUpper.value(componentClassName.toUpper());
}
