// The multimeter device: its model list, pins, record, dialog (as a user
// answers it) and the climate meters and scales built on it.
#include "../DeviceTestSupport.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/BTHardware.h"
#include "hardware/serial_usb/climate/ClimateInterfaces.h"
#include "hardware/serial_usb/climate/ClimateMeters.h"
#include "hardware/serial_usb/multimeter/DMMInterface.h"
#include "hardware/serial_usb/multimeter_segment/SegmentMeters.h"
#include "hardware/serial_usb/multimeter_text/TextMeters.h"
#include "support/ScriptedPropertyDialog.h"
#include "support/ComponentRecord.h"
#include <gtest/gtest.h>

using namespace metertest;

namespace {

// Builds a fresh device of type T and lets it read itself from the bytes. It then checks that the
// reader used up every byte, so a record that reads shorter than it was written fails here. A
// StreamError thrown by readFromStream is not caught, which is what the EXPECT_THROW below relies
// on.
template <class T>
std::unique_ptr<T> ReadBack(const QByteArray &bytes)
{
    auto device = std::make_unique<T>();
    ValueReader reader(bytes);
    device->readFromStream(reader);
    EXPECT_EQ(reader.Remaining(), 0);
    return device;
}

} // namespace

TEST(DMMInterface, ModelsDecodersAndPins)
{
    TDMMInterface dmm;
    EXPECT_EQ(dmm.Name, QStringLiteral("M 3610 D"));
    EXPECT_EQ(dmm.ModelList().size(), 40);
    EXPECT_EQ(dmm.InputCount, 0);
    EXPECT_EQ(dmm.HelpNumber, 36000);
    EXPECT_EQ(PinNames(dmm), (QStringList{QStringLiteral("K1"), QStringLiteral("OL"), QStringLiteral("ERR")}));
    EXPECT_EQ(dmm.Pins.back()->Beschreibung, QStringLiteral("Error"));
    // A fresh meter has not answered: the error pin is up.
    EXPECT_EQ(dmm.GetOutputValue(2), 5.0L);

    // Each model name with the code ModelCode gives it and its channel count. Codes can be shared:
    // UT60E reads as 14 like VC 820, and MAS-345 as 11 like ME-42. "Unknown 1" is not in the list
    // and gets code 0, the same as M 3610 D.
    const struct {
        const char *model;
        int code;
        int channels;
    } cases[] = {
        {"M 3610 D", 0, 2},  {"M 3860 M", 1, 5},   {"Protek 506", 2, 2}, {"GDM 703", 3, 2},   {"ME-22", 4, 2},
        {"ME-32", 5, 2},     {"VC 350 (alt)", 6, 2}, {"VC 630", 7, 1},   {"VC 350 (neu)", 8, 2}, {"ME-42", 11, 2},
        {"VC 635", 13, 1},   {"VC 820", 14, 1},    {"VC 608", 15, 1},    {"DMM 750", 19, 2},  {"DT 4000 ZC", 20, 1},
        {"VC 940", 21, 1},   {"LX 1108", 22, 4},   {"MS-1280", 23, 3},   {"UT60E", 14, 1},    {"MAS-345", 11, 2},
        {"Unknown 1", 0, 2},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(dmm.ModelCode(QString::fromLatin1(c.model)), c.code) << c.model;
        dmm.SetModel(c.code);
        EXPECT_EQ(dmm.Meter().KanalAnz(), c.channels) << c.model;
        // The in-port has one pin more than the meter has channels, the ERR pin; for example LX
        // 1108 has 4 channels and 5 pins.
        EXPECT_EQ(dmm.InPort().PinCount(), c.channels + 1) << c.model;
    }
    // The comma expression sets the model first and only then takes Meter(), so the check sees the
    // meter built for that code.
    EXPECT_NE(dynamic_cast<TGDM70x *>(&(dmm.SetModel(3), dmm.Meter())), nullptr);
    EXPECT_NE(dynamic_cast<TMetexMS1280 *>(&(dmm.SetModel(23), dmm.Meter())), nullptr);
    // Code 99 is in no table and gives the plain base meter, checked by exact typeid and not by
    // dynamic_cast.
    const auto plain = CreateSerialMeter(99);
    const TSerialMultimeter &meter = *plain;
    EXPECT_EQ(typeid(meter), typeid(TSerialMultimeter));
    // Codes 3 and 19 both build a TGDM70x; they differ only in the port's BisteGDM flag.
    EXPECT_EQ(dynamic_cast<TGDM70x &>(*CreateSerialMeter(3)).Port().BisteGDM, true);
    EXPECT_EQ(dynamic_cast<TGDM70x &>(*CreateSerialMeter(19)).Port().BisteGDM, false);
}

TEST(DMMInterface, RecordKeepsModelCodeAndComAndTheNameDecides)
{
    TDMMInterface dmm;
    dmm.SetComPort(7);
    dmm.SetModel(dmm.ModelCode(QStringLiteral("VC 820")));
    dmm.Name = QStringLiteral("VC 820");
    const QByteArray bytes = RecordOf(dmm);
    // The port data of every device, then the model code and the COM number.
    EXPECT_TRUE(bytes.endsWith(QByteArray::fromHex("020e0207")));
    auto back = ReadBack<TDMMInterface>(bytes);
    EXPECT_EQ(back->Name, QStringLiteral("VC 820"));
    EXPECT_EQ(back->CurrentCode(), 14);
    EXPECT_EQ(back->ComNumber, 7);
    EXPECT_EQ(PinNames(*back), (QStringList{QStringLiteral("K1"), QStringLiteral("ERR")}));

    // A record whose stored code disagrees with its name: the name decides.
    QByteArray forged = bytes;
    // Index size-3 is the code byte 0x0E, the last four bytes being 02 0E 02 07. Zeroing it still
    // reads back as 14, because the name VC 820 decides.
    forged[forged.size() - 3] = 0; // code 0
    EXPECT_EQ(ReadBack<TDMMInterface>(forged)->CurrentCode(), 14);
    // A name from another release reads as code 0.
    TDMMInterface other;
    other.Name = QStringLiteral("VC 9999");
    EXPECT_EQ(ReadBack<TDMMInterface>(RecordOf(other))->CurrentCode(), 0);
    // Cut records fail with the stream's error, not a crash.
    for (int cut : {1, 5, 10})
        EXPECT_THROW(ReadBack<TDMMInterface>(bytes.left(bytes.size() - cut)), StreamError) << cut;
}

TEST(DMMInterface, DialogChoosesModelAndComAndCancelChangesNothing)
{
    // Scripts the dialog: OnShow runs when the dialog shows and answers it, and LastCaption,
    // LastRows and LastPinButtonVisible keep what was shown.
    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TDMMInterface>());
    auto &dmm = static_cast<TDMMInterface &>(*host.Driver());
    dmm.SetComPort(2);
    // The record before editing, so that a cancel can be checked byte for byte.
    const QByteArray before = RecordOf(dmm);
    EXPECT_EQ(host.OutputCount, 3);

    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        const int model = dlg.FindRow(Translator::Translate(QStringLiteral("Gerät")));
        // An ASSERT inside the lambda returns only from the lambda, so the dialog is then never
        // chosen.
        ASSERT_GE(model, 0);
        dlg.Value(model).Number = int(dlg.Row(model).Items.indexOf(QStringLiteral("LX 1108")));
        dlg.Value(dlg.FindRow(QStringLiteral("COM"))).Number = 5;
        dlg.Choose(PropertyDialog::mrCancel);
    };
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(user.LastCaption, QStringLiteral("DMM (COM)"));
    EXPECT_FALSE(user.LastPinButtonVisible);
    EXPECT_EQ(RecordOf(dmm), before);
    EXPECT_EQ(host.OutputCount, 3);

    // The rows come sorted without regard to case; the current model is
    // chosen.
    const int modelRow = [&] {
        for (size_t i = 0; i < user.LastRows.size(); ++i)
            if (user.LastRows[i].Kind == TPropKind::Combo && user.LastRows[i].Items.size() == 40)
                return int(i);
        return -1;
    }();
    ASSERT_GE(modelRow, 0);
    const QStringList items = user.LastRows[size_t(modelRow)].Items;
    // Value.Number indexes the sorted items, so it names the current model M 3610 D, not its code
    // 0.
    EXPECT_EQ(items.first(), QStringLiteral("DMM 750"));
    EXPECT_EQ(items[user.LastRows[size_t(modelRow)].Value.Number], QStringLiteral("M 3610 D"));

    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        const int model = dlg.FindRow(Translator::Translate(QStringLiteral("Gerät")));
        dlg.Value(model).Number = int(dlg.Row(model).Items.indexOf(QStringLiteral("LX 1108")));
        dlg.Value(dlg.FindRow(QStringLiteral("COM"))).Number = 5;
        dlg.Choose(PropertyDialog::mrOK);
    };
    // OK applies both rows: LX 1108 is code 22, and the host's outputs rise from 3 to 5, four
    // channels plus ERR.
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(dmm.Name, QStringLiteral("LX 1108"));
    EXPECT_EQ(dmm.CurrentCode(), 22);
    EXPECT_EQ(dmm.ComNumber, 5);
    EXPECT_EQ(host.OutputCount, 5);
    EXPECT_EQ(PinNames(dmm), (QStringList{QStringLiteral("K1"), QStringLiteral("O"), QStringLiteral("U"),
                                          QStringLiteral("Lux"), QStringLiteral("ERR")}));
}

TEST(DMMInterface, HygrosensAndSartoriusModels)
{
    THygrotecInterface hyg;
    EXPECT_EQ(hyg.Name, QStringLiteral("Hygrometer 8711"));
    EXPECT_EQ(hyg.CurrentCode(), 10);
    EXPECT_EQ(hyg.InputCount, 0);
    EXPECT_EQ(hyg.ModelCode(QStringLiteral("Anemometer 89...")), 9);
    EXPECT_EQ(hyg.ModelCode(QStringLiteral("Thermometer 8851")), 16);
    EXPECT_EQ(hyg.ModelCode(QStringLiteral("pH/mV-Meter 86...")), 17);
    // A name not in the hygrometer list falls back to code 10, this device's default, where the
    // DMM falls back to 0.
    EXPECT_EQ(hyg.ModelCode(QStringLiteral("M 3610 D")), 10); // not in this list
    hyg.Name = QStringLiteral("Anemometer 89...");
    EXPECT_EQ(ReadBack<THygrotecInterface>(RecordOf(hyg))->CurrentCode(), 9);
    hyg.Name = QStringLiteral("Thermometer 8856");
    auto thermometer = ReadBack<THygrotecInterface>(RecordOf(hyg));
    // Thermometer 8856 reads back with two channels, while 8851 below has one; each also has ERR.
    EXPECT_EQ(PinNames(*thermometer).size(), 3); // two channels and ERR
    hyg.Name = QStringLiteral("Thermometer 8851");
    EXPECT_EQ(PinNames(*ReadBack<THygrotecInterface>(RecordOf(hyg))).size(), 2);
    EXPECT_EQ(dynamic_cast<THygrometer8711 &>(hyg.Meter()).Watchdog().Interval(), 3000);
    EXPECT_EQ(dynamic_cast<THygrometer8711 &>(hyg.Meter()).Collector().Interval(), 300);

    // The language index is saved and restored at the end so that the English names set here do
    // not reach other tests. Only EXPECTs follow, so the restore always runs.
    const uint8_t language = Sprachen::LanguageIndex();
    Sprachen::SetLanguageIndex(1);
    TSartoriusInterface scale;
    EXPECT_EQ(scale.Name, QStringLiteral("Sartorius scale"));
    EXPECT_EQ(scale.HelpNumber, 18765);
    EXPECT_EQ(scale.CurrentCode(), 12);
    EXPECT_EQ(PinNames(scale), (QStringList{QStringLiteral("Z"), QStringLiteral("RDY"), QStringLiteral("ERR")}));
    EXPECT_EQ(scale.Pins[0]->Beschreibung, QStringLiteral("Value"));
    auto loaded = ReadBack<TSartoriusInterface>(RecordOf(scale));
    EXPECT_EQ(loaded->Name, QStringLiteral("Sartorius scale"));
    EXPECT_EQ(loaded->CurrentCode(), 12);
    ScopedScriptedPropertyDialog user;
    user.OnShow = [](ScriptedPropertyDialog &dlg) { dlg.Choose(PropertyDialog::mrOK); };
    // Create, fill, show, apply, then reset the dialog, in the order the device needs.
    loaded->KonfigDialog = loaded->CreateKonfigDialog();
    loaded->getKonfigData();
    // The list has one entry, so index 0 is chosen even though the loaded name "Sartorius scale"
    // is not that entry.
    EXPECT_EQ(loaded->ChosenIndex, 0); // the only entry, although the name differs
    EXPECT_EQ(loaded->ShowKonfigDialog(), PropertyDialog::mrOK);
    loaded->ApplyKonfig();
    loaded->KonfigDialog.reset();
    EXPECT_EQ(user.LastCaption, QStringLiteral("Sartorius"));
    // After OK the name becomes the list entry, the German name, although language index 1 is set.
    EXPECT_EQ(loaded->Name, QStringLiteral("Sartorius-Waage"));
    Sprachen::SetLanguageIndex(language);
}
