/*
 * Supplies what the card dialog needs to edit one overview row: whether the kind is a list or a
 * hexadecimal field, the list entries, the description lines, and the value cell written on OK or
 * shown in the field. Kinds are compared as exact strings. An unknown kind is no list, gets no
 * entries and no lines, and is handled as a hexadecimal value.
 */
#include "release3/devices/OverviewRow30.h"
#include "core/text/HexDigits.h"
#include "core/text/Sprachen.h"
#include "hardware/IoPorts.h"
#include "release3/devices/DeviceRules30.h"

namespace OverviewRow30 {

bool IsListKind(const QString &kind)
{
    return kind == QLatin1String("COM") || kind == QLatin1String("JOYST") || kind == QLatin1String("LPT");
}

QStringList ListEntries(const QString &kind, const QStringList &joysticks)
{
    QStringList entries;
    if (kind == QLatin1String("COM")) {
        // There are nineteen COM entries. With the "none" entry before them, list index n stands
        // for COMn.
        for (int n = 1; n <= 19; ++n)
            entries << QStringLiteral("COM%1").arg(n);
    } else if (kind == QLatin1String("LPT")) {
        entries << QStringLiteral("LPT1") << QStringLiteral("LPT2") << QStringLiteral("LPT3");
    } else if (kind == QLatin1String("JOYST")) {
        // Each joystick string is appended as given, so the entries keep the order of `joysticks`.
        for (const QString &n : joysticks)
            entries << QStringLiteral("Joystick #") + n;
    }
    return entries;
}

QStringList Lines(const QString &kind)
{
    auto pick = [](const QStringList &de, const QStringList &en, const QStringList &fr) {
        const int language = Sprachen::LanguageIndex();
        // Language index 1 gives English, 2 gives French, and any other value gives German.
        return language == 1 ? en : language == 2 ? fr : de;
    };
    if (kind == QLatin1String("COM"))
        return pick({QStringLiteral("Wählen Sie den COM-Port,"), QStringLiteral("an dem das Gerät"),
                     QStringLiteral("angeschlossen ist.")},
                    {QStringLiteral("Select the COM port"), QStringLiteral("which is connected"),
                     QStringLiteral("with the device.")},
                    {QStringLiteral("Sélectionnez le port COM"), QStringLiteral("qui est connecté avec"),
                     QStringLiteral("le module.")});
    if (kind == QLatin1String("JOYST"))
        return pick({QStringLiteral("Wählen Sie die"), QStringLiteral("Jostick-Nummer"), QStringLiteral("Ihres Josticks.")},
                    {QStringLiteral("Select the Joystick"), QStringLiteral("you are using.")},
                    {QStringLiteral("Sélectionnez le Joystick"), QStringLiteral("que vous utilisez.")});
    if (kind == QLatin1String("PORT"))
        return pick({QStringLiteral("Geben Sie die Portadresse"), QStringLiteral("für das Gerät als"),
                     QStringLiteral("hexadezimalen Wert ein.")},
                    {QStringLiteral("Enter the port address"), QStringLiteral("of the device as"),
                     QStringLiteral("hexadecimal value.")},
                    {QStringLiteral("Entrez l´adresse du port"), QStringLiteral("du module comme une"),
                     QStringLiteral("valeur héxadecimale.")});
    if (kind == QLatin1String("ID"))
        return pick({QStringLiteral("Geben Sie die Geräte-ID"), QStringLiteral("des Gerätes als"),
                     QStringLiteral("hexadezimalen Wert ein.")},
                    {QStringLiteral("Enter the device ID"), QStringLiteral("of the device as"),
                     QStringLiteral("hexadecimal value.")},
                    {QStringLiteral("Entrez l´identification ID"), QStringLiteral("du module comme une"),
                     QStringLiteral("valeur héxadecimale.")});
    return {};
}

QString ValueAfterOk(const QString &kind, int listIndex, const QString &addressText)
{
    if (IsListKind(kind))
        return QString::number(listIndex);
    // A PORT or ID value is stored as the number IoPorts::HexToWord reads from the typed text,
    // written as at least four upper-case digits, so a value read as 0x3BC is stored as "03BC".
    return DeviceRules30::AddressText(IoPorts::HexToWord(addressText), 4);
}

QString FieldText(const QString &cell)
{
    // A short cell of hexadecimal digits is shown as written, without padding, so "3BC" stays
    // three digits. Only other cells are rewritten through the same conversion OK uses.
    return HexDigits::Only(cell) && cell.size() <= 4 ? cell : DeviceRules30::AddressText(IoPorts::HexToWord(cell), 4);
}

} // namespace OverviewRow30
