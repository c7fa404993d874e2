/*
 * Gives the HYGROSENS and Sartorius COM-port devices their model tables and their names in the
 * current language, on top of the multimeter interface. Each table entry pairs a display name with
 * a model code. The constructors pass the table, its size, a default code and a default name to
 * TDMMInterface.
 */
#include "hardware/serial_usb/climate/ClimateInterfaces.h"
#include "core/text/Sprachen.h"

const std::vector<TMeterModel> &HygrosensModels()
{
    // A function-local static, so the table is built on first use and its data pointer stays valid
    // for the interface that keeps it. Several names share a code: both anemometers use 9, both
    // hygrometers use 10, and the manometer, sound level and pH entries all use 17.
    static const std::vector<TMeterModel> models = {
        {"Hygrometer 8711", 10},   {"Anemometer 8903", 9},    {"Thermometer 8851", 16},
        {"Manometer 82...", 17},   {"Anemometer 89...", 9},   {"Hygrometer 87...", 10},
        {"Schallpegel 89...", 17}, {"pH/mV-Meter 86...", 17}, {"Thermometer 8856", 18},
    };
    return models;
}

namespace {
const TMeterModel kSartorius[] = {{"Sartorius-Waage", 12}};
}

// The default code 10 and the name "Hygrometer 8711" match the table's first entry and the
// UnknownModelCode fallback.
THygrotecInterface::THygrotecInterface()
    : TDMMInterface(HygrosensModels().data(), int(HygrosensModels().size()), 10, QStringLiteral("Hygrometer 8711"),
                    Sprachen::Pick(QStringLiteral("Kanäle"), QStringLiteral("channels"), QStringLiteral("canaux")))
{
}

QString THygrotecInterface::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("HYGROSENS\rMessgeräte"), QStringLiteral("HYGROSENS\rmeter"),
                          QStringLiteral("HYGROSENS\rvumètre"));
}

// There is a single entry, and its code 12 is also the default and the fallback, so every stored
// name resolves to the scale.
TSartoriusInterface::TSartoriusInterface()
    : TDMMInterface(kSartorius, 1, 12,
                    Sprachen::Pick(QStringLiteral("Sartorius-Waage"), QStringLiteral("Sartorius scale"),
                                   QStringLiteral("Balance Sartorius")),
                    Sprachen::Pick(QStringLiteral("Sartorius-Waage"), QStringLiteral("Sartorius scales"),
                                   QStringLiteral("Balances Sartorius")))
{
    HelpNumber = 18765;
}

QString TSartoriusInterface::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Sartorius-Waage"), QStringLiteral("Sartorius-Scales"),
                          QStringLiteral("Balances Sartorius"));
}
