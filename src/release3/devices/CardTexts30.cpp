/*
 * Supplies the title and description lines (memo) for release-3.0 device forms, keyed by device
 * class name. A fixed table, built once by Table, holds one row per class: three titles and three
 * line lists. Helper builders make the recurring row shapes: port registers, devices on a COM
 * port, one memo shared by all languages, the TBMC cards, the TME9x cards and the card-number USB
 * rows. Of finds a class's row, picks the current language's title and lines, and puts the
 * device's name in place of every %N. Classes lists the covered class names, and SerialDevice
 * builds a generic two-line text without using the table.
 */
#include "release3/devices/CardTexts30.h"
#include "core/text/LineBreaks.h"
#include "core/text/Sprachen.h"
#include <vector>

namespace {

// "%N" in a line stands for the device's name.
struct Row {
    // Of compares this with the device's class name through QLatin1String, and Classes converts it
    // the same way, so the table's names must be Latin-1 literals.
    const char *className;
    // The title in German, English and French; Of picks one. Many rows leave all three empty, and
    // some give the same text three times.
    QString titleDe, titleEn, titleFr;
    // The description lines per language. The lists may differ in length: the 8-bit register rows
    // have seven German lines but five English ones. Empty strings stay in the memo as empty
    // lines.
    QStringList de, en, fr;
};

// Shared titles, reused across rows; kPortHex is the same text in all three languages.
const QString kPortHex = QStringLiteral("Port [HEX]");
const QString kBaseDe = QStringLiteral("Basisadresse [HEX]");
const QString kBaseEn = QStringLiteral("Port address [HEX]");
const QString kBaseFr = QStringLiteral("Adresse port [HEX]");
const QString kDeviceNoDe = QStringLiteral("Gerät-Nr. [HEX]");
const QString kDeviceNoEn = QStringLiteral("Device no. [HEX]");
// The French device-number title used by TME630, the TPMD rows and the TME9x rows; TK8055 passes
// kDeviceNoEn in its French place instead.
const QString kModuleNoFr = QStringLiteral("Module no. [HEX]");
const QString kDeviceDe = QStringLiteral("Gerät");
const QString kDeviceEn = QStringLiteral("Device");
const QString kDeviceFr = QStringLiteral("Module");
const QString kCardNoDe = QStringLiteral("Kartennummer");
const QString kCardNoEn = QStringLiteral("Card number");
const QString kCardNoFr = QStringLiteral("No. de carte");
// The titles of the two rows built by Bmc.
const QString kBmcIdDe = QStringLiteral("Gerät-ID [HEX]");
const QString kBmcIdEn = QStringLiteral("Device-ID [HEX]");
const QString kBmcIdFr = QStringLiteral("N° ID [HEX]");

// A register's description: the head line, the access, the register kind.
Row Register(const char *className, bool sixteen, bool write)
{
    const QString bits = sixteen ? QStringLiteral("16") : QStringLiteral("8");
    // The German head line, e.g. "Universelles 8-Bit-Register" when sixteen is false; the 16-bit
    // rows also use it in German only.
    const QString head = QStringLiteral("Universelles %1-Bit-Register").arg(bits);
    // The 8-bit rows put one access line, in German and English at once, under the German head.
    // Their English and French lists open with a translated access sentence instead of a head.
    if (!sixteen) {
        // The access text carries three leading spaces and ends with two trailing ones; it appears
        // only in the German list.
        const QString access = write ? QStringLiteral("   Schreibzugriff / Write  ") : QStringLiteral("   Lesezugriff / Read  ");
        return {className, kPortHex, kPortHex, kPortHex,
                {head, QString(), access, QString(), QStringLiteral("Einzelne 8-Bit-Register"),
                 QStringLiteral("von Erweiterungskarten"),
                 write ? QStringLiteral("werden direkt beschrieben.") : QStringLiteral("werden direkt gelesen.")},
                {write ? QStringLiteral("Write access to port address.") : QStringLiteral("Read access to port address."),
                 QString(), QStringLiteral("Single 8-bit registers"), QStringLiteral("of extension cards"),
                 write ? QStringLiteral("are written directly.") : QStringLiteral("are read directly.")},
                {write ? QStringLiteral("Accès écriture à l´adresse du port.") : QStringLiteral("Accès lecture au port d´adresse."),
                 QString(), QStringLiteral("Les registres 8 bits"), QStringLiteral("des cartes d´extension"),
                 write ? QStringLiteral("sont écrits directement.") : QStringLiteral("sont lus directement.")}};
    }
    // The 16-bit rows give five lines per language: head, empty line, access words, register kind
    // and card line. For Register("TwPort16", true, true) the German lines start "Universelles
    // 16-Bit-Register", "", "Schreibzugriff auf".
    return {className, kPortHex, kPortHex, kPortHex,
            {head, QString(), write ? QStringLiteral("Schreibzugriff auf") : QStringLiteral("Lesezugriff auf"),
             QStringLiteral("Wortregister (16 Bit)"), QStringLiteral("von Erweiterungskarten")},
            {QStringLiteral("Universal 16-bit register"), QString(),
             write ? QStringLiteral("Write access to") : QStringLiteral("Read access to"),
             QStringLiteral("word registers (16 bit)"), QStringLiteral("of extension cards")},
            {QStringLiteral("Registre universel 16 bits"), QString(),
             write ? QStringLiteral("Accès écriture aux") : QStringLiteral("Accès lecture aux"),
             QStringLiteral("registres mot (16 bits)"), QStringLiteral("des cartes d´extension")}};
}

// A device on a COM port: the name line, the port line, the lines given.
Row OnCom(const char *className, const QString &name, const QStringList &de, const QStringList &en,
          const QStringList &fr)
{
    // Rows built here have no title. Each language's list starts with the given name, which is the
    // same in every language, and a port line. TELVInterface's English memo is therefore four
    // lines: the name, "on a COM port:", the outputs line and the inputs line.
    return {className, QString(), QString(), QString(),
            QStringList{name, QStringLiteral("an einer COM-Schnittstelle:")} + de,
            QStringList{name, QStringLiteral("on a COM port:")} + en,
            QStringList{name, QStringLiteral("sur un port COM:")} + fr};
}

// A title in three languages and one description for all.
Row Titled(const char *className, const QString &de, const QString &en, const QString &fr, const QStringList &memo)
{
    // The one memo list goes to all three languages, so only the title is translated. TIO88 and
    // TLCR4080 pass empty titles, leaving nothing but the memo.
    return {className, de, en, fr, memo, memo, memo};
}

// The TBMCMEMADFO feature lines in German, English and French, four each and in the same order.
const QStringList kBmcAdfoDe{QStringLiteral("- 8 Relais"), QStringLiteral("- 8 digitale Optoeingänge"),
                             QStringLiteral("- 16 Analogeingänge +/- 5V"), QStringLiteral("- 1 Analogausgang +/- 5V")};
const QStringList kBmcAdfoEn{QStringLiteral("- 8 relays"), QStringLiteral("- 8 digital opto-inputs"),
                             QStringLiteral("- 16 analogue inputs +/- 5V"), QStringLiteral("- 1 analogue output +/- 5V")};
const QStringList kBmcAdfoFr{QStringLiteral("- 8 relais"), QStringLiteral("- 8 entrées-opto digitales"),
                             QStringLiteral("- 16 entrées analogiques +/- 5V"), QStringLiteral("- 1 sortie analogique +/- 5V")};
// The TBMCMEMADDA feature lines, built the same way as the ADFO lists above.
const QStringList kBmcAddaDe{QStringLiteral("- 16 Analogeingänge +/- 5V"), QStringLiteral("- 1 Analogausgang +/- 5V"),
                             QStringLiteral("- 4 Digitaleingänge"), QStringLiteral("- 4 Digitalausgänge")};
const QStringList kBmcAddaEn{QStringLiteral("- 16 analogue inputs +/- 5V"), QStringLiteral("- 1 analogue output +/- 5V"),
                             QStringLiteral("- 4 Digital inputs"), QStringLiteral("- 4 Digital outputs")};
const QStringList kBmcAddaFr{QStringLiteral("- 16 entrées analogiques +/- 5V"),
                             QStringLiteral("- 1 sortie analogique +/- 5V"), QStringLiteral("- 4 entrées digitales"),
                             QStringLiteral("- 4 sorties digitales")};

Row Bmc(const char *className, const QStringList &de, const QStringList &en, const QStringList &fr)
{
    // Every Bmc memo starts with %N and an empty line, then the four feature lines: six lines in
    // all. The first line becomes the device's name in Of.
    const QStringList head{QStringLiteral("%N"), QString()};
    // The head is prepended to each language list; the feature lists stay unchanged.
    return {className, kBmcIdDe, kBmcIdEn, kBmcIdFr, head + de, head + en, head + fr};
}

Row Me9x(const char *className)
{
    // A device-number title (French from kModuleNoFr) and one memo line. For a device named
    // "ME-94" the memo reads "ME-94 ISA/PCI".
    return Titled(className, kDeviceNoDe, kDeviceNoEn, kModuleNoFr, {QStringLiteral("%N ISA/PCI")});
}

Row HygrosensUsb(const char *className, const QStringList &de, const QStringList &en, const QStringList &fr)
{
    // The card-number title with per-language memo lists; used by THT_USB_REL and
    // THT_USB_32In32Out.
    return {className, kCardNoDe, kCardNoEn, kCardNoFr, de, en, fr};
}

const std::vector<Row> &Table()
{
    // Initialised on the first call and returned by reference, so the rows, and the class-name
    // pointers they hold, live until the program ends. The 40 rows each carry a different class
    // name. Their order is the order Classes reports, and Of stops at the first match.
    static const std::vector<Row> rows{
        // Port registers and cards with an address field.
        Register("TwPort", false, true),
        Register("TrPort", false, false),
        Register("TwPort16", true, true),
        Register("TrPort16", true, false),
        {"TPIO32", kBaseDe, kBaseEn, kBaseFr,
         {QStringLiteral("ELV-PIO32-Karte"), QStringLiteral("- 32 Digitalausgänge"), QStringLiteral("- 32 Digitaleingänge"),
          QString(), QStringLiteral("Geben Sie die auf der Karte"), QStringLiteral("eingestellte Basisadresse"),
          QStringLiteral("als Hexadezimalwert ein.")},
         {QStringLiteral("ELV PIO32 card"), QStringLiteral("- 32 digital outputs"), QStringLiteral("- 32 digital inputs"),
          QString(), QStringLiteral("Enter the base address"), QStringLiteral("set on the card as a"),
          QStringLiteral("hexadecimal value.")},
         {QStringLiteral("Carte ELV PIO32"), QStringLiteral("- 32 sorties digitales"), QStringLiteral("- 32 entrées digitales"),
          QString(), QStringLiteral("Entrez l´adresse de base"), QStringLiteral("réglée sur la carte comme"),
          QStringLiteral("valeur héxadecimale.")}},
        {"TOpto3", kBaseDe, kBaseEn, kBaseFr,
         {QStringLiteral("Kolter Opto-3-Karte"), QStringLiteral("- 16 Digitalausgänge"), QStringLiteral("- 16 Digitaleingänge"),
          QString(), QStringLiteral("Geben Sie die Basisadresse"), QStringLiteral("der Karte als"),
          QStringLiteral("Hexadezimalwert ein.")},
         {QStringLiteral("Kolter Opto-3 card"), QStringLiteral("- 16 digital outputs"), QStringLiteral("- 16 digital inputs"),
          QString(), QStringLiteral("Enter the base address"), QStringLiteral("of the card as a"),
          QStringLiteral("hexadecimal value.")},
         {QStringLiteral("Carte Kolter Opto-3"), QStringLiteral("- 16 sorties digitales"), QStringLiteral("- 16 entrées digitales"),
          QString(), QStringLiteral("Entrez l´adresse de base"), QStringLiteral("de la carte comme"),
          QStringLiteral("valeur héxadecimale.")}},
        {"TWatchdogRel", kPortHex, kPortHex, kPortHex,
         {QStringLiteral("HYGROSENS Relaiskarte"), QString(), QStringLiteral("- 8 Relais"), QStringLiteral("- Eingänge (220V!)"),
          QStringLiteral("- Watchdog timer")},
         {QStringLiteral("HYGROSENS relay card"), QString(), QStringLiteral("- 8 Relays"), QStringLiteral("- 4 inputs (220V!)"),
          QStringLiteral("- Watchdog timer")},
         {QStringLiteral("Carte relais HYGROSENS"), QString(), QStringLiteral("- 8 Relais"),
          QStringLiteral("- 4 Entrées (220 V!)"), QStringLiteral("- Timer Watchdog")}},
        {"TADA8", kBaseDe, kBaseEn, kBaseFr,
         {QStringLiteral("ELV ADA8"), QStringLiteral("AD/DA-Wandlerkarte"), QString(), QStringLiteral("- 8 Analogeingänge"),
          QStringLiteral("- 8 Analogausgänge"), QStringLiteral("- +/-2.55 Volt")},
         {QStringLiteral("ELV ADA8"), QStringLiteral("AD/DA converter card"), QString(), QStringLiteral("- 8 analogue inputs"),
          QStringLiteral("- 8 analogue outputs"), QStringLiteral("- +/-2.55 Volt")},
         {QStringLiteral("ELV ADA8"), QStringLiteral("Carte convertisseur AN/NA"), QString(),
          QStringLiteral("- 8 entrées analogiques"), QStringLiteral("- 8 sorties analogiques"), QStringLiteral("- +/-2.55 Volt")}},
        // The relay card on a printer port, the COM lines, the joystick.
        {"TRelaiskarte", QString(), QString(), QString(),
         {QStringLiteral("Die Relaiskarte wird wie ein"), QStringLiteral("Drucker über eine LPT-"),
          QStringLiteral("Schnittstelle angesprochen."), QString(), QStringLiteral("ERWEITERT zeigt die Namen"),
          QStringLiteral("der Relais oder nimmt sie auf.")},
         {QStringLiteral("The relay card is connected "), QStringLiteral("to a LPT port.")},
         {QStringLiteral("La carte relais est connectée "), QStringLiteral("à un port LPT.")}},
        {"TCOM_D", QString(), QString(), QString(),
         {QStringLiteral("Eine COM-Schnittstelle bietet"), QStringLiteral("- 3 Digitalausgänge"),
          QStringLiteral("- 4 Digitaleingänge"), QString(), QStringLiteral("+/-3...+/-15 V!")},
         {QStringLiteral("A COM port offers"), QStringLiteral("- 3 digital outputs"), QStringLiteral("- 4 digital inputs"),
          QString(), QStringLiteral("+/-3...+/-15 V!")},
         {QStringLiteral("Un port COM offre"), QStringLiteral("- 3 sorties digitales"), QStringLiteral("- 4 entrées digitales"),
          QString(), QStringLiteral("+/-3...+/-15 V!")}},
        {"TJoystick", QString(), QString(), QString(),
         {QStringLiteral("Joystick-Interface:"), QStringLiteral("liest Position und"), QStringLiteral("Tasten der Joysticks"),
          QStringLiteral("- max. 3 Achsen"), QStringLiteral("- max. 4 Buttons"), QString(), QStringLiteral("Der Joystick muss"),
          QStringLiteral("angeschlossen und sein"), QStringLiteral("Treiber geladen sein.")},
         {QStringLiteral("Joystick interface:"), QStringLiteral("reads position and"), QStringLiteral("buttons of joysticks"),
          QStringLiteral("- up to three axes"), QStringLiteral("- up to four buttons"), QString(),
          QStringLiteral("The joystick must be"), QStringLiteral("connected and its"), QStringLiteral("driver loaded.")},
         {QStringLiteral("Interface joystick:"), QStringLiteral("lit position et"), QStringLiteral("boutons des joysticks"),
          QStringLiteral("- 3 axes au maximum"), QStringLiteral("- 4 boutons au maximum"), QString(),
          QStringLiteral("Le joystick doit être"), QStringLiteral("connecté et son"), QStringLiteral("pilote chargé.")}},
        // Serial devices on the COM list.
        OnCom("TELVInterface", QStringLiteral("ELV PC-IO-Interface"),
              {QStringLiteral("- 16 Digitalausgänge"), QStringLiteral("- 16 Digitaleingänge")},
              {QStringLiteral("- 16 Digital outputs"), QStringLiteral("- 16 Digital inputs")},
              {QStringLiteral("- 16 sorties digitales"), QStringLiteral("- 16 entrées digitales")}),
        Titled("TIO88", QString(), QString(), QString(), {QStringLiteral("ELV RS-232-I/O-Board IO88")}),
        {"THT_Temp16", QString(), QString(), QString(),
         {QStringLiteral("HYGROSENS Temperaturmesssytem"), QStringLiteral("für Temperatursensoren"),
          QStringLiteral("DALLAS 1820.")},
         {QStringLiteral("Temperature measurement system"), QStringLiteral("for temperature sensors"),
          QStringLiteral("DALAS 1820 - HYGROSENS")},
         {QStringLiteral("Système de mesure de température"), QStringLiteral("pour capteurs - HYGROSENS"),
          QStringLiteral("DALLAS 1820")}},
        Titled("TLCR4080", QString(), QString(), QString(), {QStringLiteral("Voltcraft 4080 LCR ")}),
        {"TMotech_LPS305", QString(), QString(), QString(),
         {QStringLiteral("MOTECH LPS 300 Serie"), QString(), QStringLiteral("Programmierbares"),
          QStringLiteral("Labornetzteil")},
         {QStringLiteral("MOTECH LPS 300 Series"), QString(), QStringLiteral("Programmable linear"),
          QStringLiteral("power supply")},
         {QStringLiteral("Série MOTECH LPS 300"), QString(), QStringLiteral("Alimentation linéaire"),
          QStringLiteral("programmable")}},
        {"TVoltcraft_MXG9810A", QString(), QString(), QString(),
         {QStringLiteral("Voltcraft-MXG9810A"), QString(), QStringLiteral("Funktionsgenerator mit"),
          QStringLiteral("Frequenzzähler")},
         {QStringLiteral("Voltcraft-MXG9810A"), QString(), QStringLiteral("Function generator with"),
          QStringLiteral("frequency counter")},
         {QStringLiteral("Voltcraft-MXG9810A"), QString(), QStringLiteral("Générateur de fonction"),
          QStringLiteral("avec compteur de fréquence")}},
        {"TVoltcraft_Digi35CPU", QString(), QString(), QString(),
         {QStringLiteral("Voltcraft DIGI 35 CPU"), QString(), QStringLiteral("Labornetzteil")},
         {QStringLiteral("Voltcraft DIGI 35 CPU"), QString(), QStringLiteral("Laboratory"), QStringLiteral("power supply")},
         {QStringLiteral("Voltcraft DIGI 35 CPU"), QString(), QStringLiteral("Laboratoire"), QStringLiteral("Alimentation")}},
        {"TKolterUSBInterface", QString(), QString(), QString(),
         {QStringLiteral("Das USB-Gerät arbeitet an"), QStringLiteral("einem virtuellen COM-Port"),
          QStringLiteral("und ist am USB angeschlossen.")},
         {QStringLiteral("The USB device is connected"), QStringLiteral("to a virtual COM port via USB.")},
         {QStringLiteral("Le module USB est connecté"), QStringLiteral("à un port COM virtuel via USB.")}},
        OnCom("TVModul", QStringLiteral("Kolter VModul"),
              {QStringLiteral(" - 16 Relaisausgänge"), QStringLiteral(" - 16 Opto-Eingänge")},
              {QStringLiteral(" - 16 relay outputs"), QStringLiteral(" - 16 digital inputs")},
              {QStringLiteral(" - 16 sorties relais"), QStringLiteral(" - 16 entrées digitales")}),
        // USB boxes chosen from a list.
        {"TCompulab_USB", kDeviceDe, kDeviceEn, kDeviceFr,
         {QString(), QStringLiteral("Die Digitaleingänge D0..3"), QStringLiteral("und D4..7 können auch als"),
          QStringLiteral("Analogeingänge dienen.")},
         {QString(), QStringLiteral("The digital inputs D0..3"), QStringLiteral("and D4..7 can also be used"),
          QStringLiteral("as analogue inputs.")},
         {QString(), QStringLiteral("Les entrées digitales D0..3"), QStringLiteral("et D4..7 peuvent aussi servir"),
          QStringLiteral("d´entrées analogiques.")}},
        {"TSerai812_USB", kDeviceDe, kDeviceEn, kDeviceFr,
         {QString(), QStringLiteral("SERAI 8/12 USB mit"), QStringLiteral("MAX 186 A/D-Wandler")},
         {QString(), QStringLiteral("SERAI 8/12 USB with "), QStringLiteral("MAX 186 ADC")},
         {QString(), QStringLiteral("SERAI 8/12 USB avec "), QStringLiteral("MAX 186 ADC")}},
        Titled("TUIO88", kDeviceDe, kDeviceEn, kDeviceFr,
               {QStringLiteral("USB-I/O-Interface"), QStringLiteral("ELV - UIO88")}),
        Titled("TUAD8", QStringLiteral("UAD 8"), QStringLiteral("UAD 8"), QStringLiteral("UAD 8"),
               {QStringLiteral("ELV-UAD 8")}),
        Titled("TWarrior", QStringLiteral("IO-Warrior"), QStringLiteral("IO-Warrior"), QStringLiteral("IO-Warrior"),
               {QStringLiteral("IOW24: Port 0,1"), QStringLiteral("IOW40: Port 0,1,2,3")}),
        Titled("TRoboInterface", QStringLiteral("ROBO Interface"), QStringLiteral("ROBO Interface"),
               QStringLiteral("ROBO Interface"),
               {QStringLiteral("fischertechnik"), QStringLiteral("ROBO Interface @USB"), QStringLiteral(" (93293)"),
                QStringLiteral("+ ROBO I/O Extension 1..3"), QStringLiteral(" (93294)"),
                QStringLiteral("+ ROBO RF Data Link"), QStringLiteral(" (93295)")}),
        HygrosensUsb("THT_USB_REL", {QStringLiteral("HYGROSENS"), QStringLiteral("USB-Relaiskarte")},
                     {QStringLiteral("HYGROSENS"), QStringLiteral("USB relay card")},
                     {QStringLiteral("HYGROSENS"), QStringLiteral("Carte relais USB")}),
        HygrosensUsb("THT_USB_32In32Out",
                     {QStringLiteral("HYGROSENS"), QStringLiteral("USB Interface"), QStringLiteral("IN32-OUT32")},
                     {QStringLiteral("HYGROSENS"), QStringLiteral("USB Interface"), QStringLiteral("IN32-OUT32")},
                     {QStringLiteral("HYGROSENS"), QStringLiteral("USB Interface"), QStringLiteral("IN32-OUT32")}),
        // Devices with a number field.
        Titled("TK8055", kDeviceNoDe, kDeviceNoEn, kDeviceNoEn,
               {QStringLiteral("Velleman"), QStringLiteral("K8055"), QStringLiteral("USB Interface Board")}),
        Titled("TPhidgets", QStringLiteral("Seriennummer"), QStringLiteral("Serial number"), QStringLiteral("No. de série"),
               {QStringLiteral("www.phidgets.com"), QString()}),
        Bmc("TBMCMEMADFO", kBmcAdfoDe, kBmcAdfoEn, kBmcAdfoFr),
        Bmc("TBMCMEMADDA", kBmcAddaDe, kBmcAddaEn, kBmcAddaFr),
        {"TME630", kDeviceNoDe, kDeviceNoEn, kModuleNoFr,
         {QStringLiteral("16 Relais"), QStringLiteral("8 Eingänge (TTL)"), QStringLiteral("8 Eingänge (Opto)")},
         {QStringLiteral("16 relays"), QStringLiteral("8 inputs (TTL)"), QStringLiteral("8 inputs (Opto)")},
         {QStringLiteral("16 Relais"), QStringLiteral("8 Entrées (TTL)"), QStringLiteral("8 Entrées (Opto)")}},
        // The PMD (RedLab) modules.
        Titled("TPMD1008", kDeviceNoDe, kDeviceNoEn, kModuleNoFr,
               {QStringLiteral("Meilhaus RedLab"), QStringLiteral("PMD-1008"), QString(),
                QStringLiteral("Measurement Computing"), QStringLiteral("miniLab 1008 (TM)")}),
        Titled("TPMD1208LS", kDeviceNoDe, kDeviceNoEn, kModuleNoFr, {QStringLiteral("Meilhaus RedLab"), QStringLiteral("%N")}),
        Titled("TPMD1608", kDeviceNoDe, kDeviceNoEn, kModuleNoFr, {QStringLiteral("Meilhaus RedLab"), QStringLiteral("%N")}),
        Titled("TPMD1024", kDeviceNoDe, kDeviceNoEn, kModuleNoFr,
               {QStringLiteral("Meilhaus RedLab"), QStringLiteral("PMD-1024LS"), QStringLiteral("PMD-1024HLS")}),
        Me9x("TME94"),
        Me9x("TME95"),
        Me9x("TME96"),
    };
    // Every caller gets this same vector; nothing adds to or removes from it after construction.
    return rows;
}

} // namespace

namespace CardTexts30 {

std::optional<Texts> Of(const QString &className, const QString &deviceName)
{
    // A linear scan over the rows by exact class name. A class without its own row gets nullopt
    // here, even when a base class has a row.
    for (const Row &row : Table()) {
        if (className != QLatin1String(row.className))
            continue;
        // The title is chosen by Sprachen::Pick, and the memo is filled below.
        Texts texts{Sprachen::Pick(row.titleDe, row.titleEn, row.titleFr), {}};
        // The lines are chosen by LanguageIndex: 1 takes English, 2 French, and any other value
        // German. This mirrors Texts30::Items.
        const QStringList &lines = Sprachen::LanguageIndex() == 1 ? row.en : Sprachen::LanguageIndex() == 2 ? row.fr : row.de;
        // The device name is passed through LineBreaks::OneLine once, and that result replaces
        // every %N in every line of the chosen list.
        const QString name = LineBreaks::OneLine(deviceName);
        // Each line is taken by value, because replace changes the string in place and the table's
        // rows are const. A line without %N is appended as it is. An empty name turns a lone "%N"
        // line into an empty line.
        for (QString line : lines)
            texts.memo << line.replace(QLatin1String("%N"), name);
        return texts;
    }
    // Reached when no row carries the class name.
    return std::nullopt;
}

QStringList Classes()
{
    // One name per row, in table order. The rows hold no duplicates, so each listed name has
    // exactly one row for Of to find.
    QStringList names;
    for (const Row &row : Table())
        names << QLatin1String(row.className);
    return names;
}

Texts SerialDevice(const QString &deviceName)
{
    // Gives an empty title and two lines: the device name as given, which is not passed through
    // OneLine as in Of, and the port text without the colon that the OnCom rows carry.
    return {QString(), {deviceName, Sprachen::Pick(QStringLiteral("an einer COM-Schnittstelle"), QStringLiteral("on a COM port"),
                                                   QStringLiteral("sur un port COM"))}};
}

} // namespace CardTexts30
