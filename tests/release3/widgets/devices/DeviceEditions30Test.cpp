// The devices in which the two programs differ, each table run over both
// programs side by side: the lists a device's dialog offers (the meter
// models, the COM ports of the VModul A/D boxes), the captions the library
// shows (the Phidgets devices), and the numbers each program keeps (card
// numbers beyond the card lists, the VModul A/D boxes' COM20). Release 4.0
// is driven through its generic property dialog, release 3.0 through the
// device's own form, each as a user does.
#include "core/files/IniFile.h"
#include "core/model/ComponentDialogs.h"
#include "core/program/Release.h"
#include "core/text/Sprachen.h"
#include "hardware/AllDevices.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/IoPorts.h"
#include "hardware/cards/meilhaus/ME4600.h"
#include "hardware/cards/meilhaus/ME8254.h"
#include "hardware/cards/meilhaus/MEDigitalCards.h"
#include "hardware/serial_usb/hid_multimeter/HID_DMM.h"
#include "hardware/serial_usb/hygrosens_usb/HT_USB.h"
#include "hardware/serial_usb/kolter_vmodul/VModulAD.h"
#include "hardware/serial_usb/multimeter/DMMInterface.h"
#include "release3/widgets/ModalDriver30.h"
#include "release3/widgets/Release3Dialogs.h"
#include "release3/widgets/devices/CLabDlg.h"
#include "support/ComponentRecord.h"
#include "support/FakeHid.h"
#include "support/FakeMakerLibrary.h"
#include "support/ScriptedPropertyDialog.h"
#include "support/ReleaseEdition.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using EditionOf = ReleaseInfo (*)();
using DeviceMaker = std::function<std::unique_ptr<TIOInterface>()>;

template <class T>
DeviceMaker MakeDevice()
{
    return [] { return std::make_unique<T>(); };
}

QStringList ComboItems(const QComboBox &combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

// The items of the generic dialog's list row that holds `entry`.
QStringList RowHolding(const ScriptedPropertyDialog &dialog, const QString &entry)
{
    for (int row = 0; row < dialog.ShownRowCount(); ++row)
        if (dialog.Row(row).Items.contains(entry))
            return dialog.Row(row).Items;
    return {};
}

class DeviceEditions30Test : public ::testing::Test {
public:
    // The test's WhenShown watches: they end with it, each having seen its dialog.
    testsupport::ScopedDialogWatches watches;
    static void SetUpTestSuite() { RegisterAllDevices(); }
    void SetUp() override
    {
        InstallRelease3Dialogs();
        Refusal30::Install([](QWidget *, const QString &) {});
        IoPorts::InstallWarningSink([](const QString &, const QString &) {});
    }
    void TearDown() override
    {
        ComponentDialogs().Unregister(QStringLiteral("TBTHardware"));
        Refusal30::Install({});
        IoPorts::InstallWarningSink({});
        Sprachen::SetLanguageIndex(0);
    }

    // Opens the host's dialog in release 4.0 (the generic dialog, played by
    // `user40`) or release 3.0 (the device's form, handed to `user30`);
    // whatever the edition installed.
    static int Edit(TBTHardware &host, const std::function<void(ScriptedPropertyDialog &)> &user40,
                    const std::function<void(QDialog &)> &user30)
    {
        if (testsupport::EditionOf(Release::Current()) == Edition::Release40) {
            ScopedScriptedPropertyDialog user;
            user.OnShow = user40;
            return EditObjectProperties(host);
        }
        WhenShown(user30);
        return EditObjectProperties(host);
    }
    static void Ok30(QDialog &form)
    {
        for (QPushButton *button : form.findChildren<QPushButton *>())
            if (button->text().remove(QLatin1Char('&')) == QLatin1String("OK")) {
                button->click();
                return;
            }
        ADD_FAILURE() << "no OK on " << form.objectName().toStdString();
        form.reject();
    }

    Release::Scoped restore{Release::Current()};
    ScopedMakerFolder makers{QStringLiteral(ZEN_FAKE_MAKER_DIR)};
    hidtest::FakeHidBackend hid;
    QTemporaryDir folder;
};

// What each program's dialog offers: release 3.0's serial meter list lacks
// the MS-1280 and the VC 940, its HID meter list holds only the Metex; its
// VModul A/D boxes list COM20, release 4.0's stop at COM 19.
TEST_F(DeviceEditions30Test, TheListsEachProgramOffers)
{
    const struct Case {
        const char *device;
        DeviceMaker make;
        EditionOf edition;
        const char *entry40; // an entry of release 4.0's list row
        const char *list30;  // release 3.0's list on the form
        int count;
        QStringList has;
        QStringList lacks;
        const char *last; // nullptr: not checked (release 4.0 sorts the meters)
    } cases[] = {
        {"TDMMInterface", MakeDevice<TDMMInterface>(), Release::Release40, "M 3610 D", nullptr, 40,
         {"MS-1280", "VC 940", "LX 1108", "VC 960"}, {}, nullptr},
        {"TDMMInterface", MakeDevice<TDMMInterface>(), Release::Release30, nullptr, "ModellListe", 38,
         {"M 3610 D", "LX 1108", "VC 920", "VC 960"}, {"MS-1280", "VC 940"}, "LX 1108"},
        {"THID_DMM", MakeDevice<THID_DMM>(), Release::Release40, "Multimeter M-3890D USB", nullptr, 6,
         {"VC920 (@USB via Voltcraft 121598)", "VC940 (@USB via Voltcraft 121598)"}, {},
         "VC940 (@USB via Voltcraft 121598)"},
        {"THID_DMM", MakeDevice<THID_DMM>(), Release::Release30, nullptr, "ModellListe", 1, {"Multimeter M-3890D USB"},
         {"VC820 (@USB via Voltcraft 121598)"}, "Multimeter M-3890D USB"},
        {"TVModulAD", MakeDevice<TVModulAD>(), Release::Release40, "COM 1", nullptr, 20, {}, {"COM 20"}, "COM 19"},
        {"TVModulAD", MakeDevice<TVModulAD>(), Release::Release30, nullptr, "ComListe", 21, {"KEIN", "COM19"}, {},
         "COM20"},
        {"TMini_AD", MakeDevice<TMini_AD>(), Release::Release40, "COM 1", nullptr, 20, {}, {"COM 20"}, "COM 19"},
        {"TMini_AD", MakeDevice<TMini_AD>(), Release::Release30, nullptr, "ComListe", 21, {}, {}, "COM20"},
    };
    for (const Case &c : cases) {
        const Release::Scoped edition(c.edition());
        SCOPED_TRACE(c.device + std::string(" in ") + c.edition().title.toStdString());
        auto host = MakeBauteil<TBTHardware>(c.make());
        QStringList offered;
        Edit(
            *host, [&](ScriptedPropertyDialog &d) { offered = RowHolding(d, QString::fromLatin1(c.entry40)); },
            [&](QDialog &form) {
                if (auto *list = form.findChild<QComboBox *>(QString::fromLatin1(c.list30)))
                    offered = ComboItems(*list);
                form.reject();
            });
        EXPECT_EQ(offered.size(), c.count) << offered.join(QLatin1Char('|')).toStdString();
        for (const QString &entry : c.has)
            EXPECT_TRUE(offered.contains(entry)) << entry.toStdString();
        for (const QString &entry : c.lacks)
            EXPECT_FALSE(offered.contains(entry)) << entry.toStdString();
        if (c.last) {
            EXPECT_EQ(offered.value(offered.size() - 1), QString::fromLatin1(c.last));
        }
    }
}

// A meter model only the other program has names no model here: it reads
// as the first protocol, as a name of no list does.
TEST_F(DeviceEditions30Test, AModelOfTheOtherProgramsListReadsAsTheFirstProtocol)
{
    const struct {
        EditionOf edition;
        int ms1280, vc940, hidVc940;
    } cases[] = {{Release::Release40, 23, 21, 1}, {Release::Release30, 0, 0, 0}};
    for (const auto &c : cases) {
        const Release::Scoped edition(c.edition());
        TDMMInterface meter;
        EXPECT_EQ(meter.ModelCode(QStringLiteral("MS-1280")), c.ms1280);
        EXPECT_EQ(meter.ModelCode(QStringLiteral("VC 940")), c.vc940);
        EXPECT_EQ(THID_DMM::ModelCode(QStringLiteral("VC940 (@USB via Voltcraft 121598)")), c.hidVc940);
        // A project of the other program: the name stays, the first protocol reads it.
        TDMMInterface written;
        written.Name = QStringLiteral("VC 940");
        written.SetModel(21);
        TDMMInterface read;
        ValueReader reader(RecordOf(written));
        read.readFromStream(reader);
        EXPECT_EQ(read.Name, QStringLiteral("VC 940"));
        EXPECT_EQ(read.CurrentCode(), c.vc940);
    }
}

// What each program's library shows for the Phidgets devices.
TEST_F(DeviceEditions30Test, ThePhidgetsCaptionsEachProgramShows)
{
    const struct {
        const char *device;
        EditionOf edition;
        const char *caption;
    } cases[] = {
        {"TPhidgets_IFK", Release::Release40, "Phidgets\rInterface Kit"},
        {"TPhidgets_IFK", Release::Release30, "Pidgets\rInterface Kit"},
        {"TPhidgets_ACCEL", Release::Release40, "Phidgets\rAccelerometer"},
        {"TPhidgets_ACCEL", Release::Release30, "Pidgets\rAccelerometer"},
        {"TPhidgets_TEMP", Release::Release30, "Pidgets\rTemp. Sensor"},
        {"TPhidgets_RFID", Release::Release30, "Pidgets\rRFID"},
        {"TPhidgets_Servo", Release::Release30, "Pidgets\rServo"},
        {"TPhidgets_Encoder", Release::Release40, "Phidgets\rEncoder"},
        {"TPhidgets_Encoder", Release::Release30, "Pidgets\rEncoder"},
    };
    for (const auto &c : cases) {
        const Release::Scoped edition(c.edition());
        for (uint8_t language = 0; language < 3; ++language) {
            Sprachen::SetLanguageIndex(language);
            const auto device = DeviceRegistry::Instance().Create(QString::fromLatin1(c.device));
            ASSERT_NE(device, nullptr) << c.device;
            EXPECT_EQ(device->BiboName(), QString::fromLatin1(c.caption)) << c.device << " " << int(language);
        }
    }
}

// What each program keeps of a card or COM number: release 3.0 stores the
// card number as typed in hexadecimal and keeps it in its records, shows a
// HYGROSENS USB card number beyond its list as card 0 and stores that, and
// keeps COM20 of a VModul A/D box.
TEST_F(DeviceEditions30Test, TheNumbersEachProgramKeeps)
{
    // Sets the device up, runs what the user does; the number it keeps.
    using Act = std::function<int(DeviceEditions30Test &)>;
    const auto typed30 = [](DeviceMaker make, const char *text) -> Act {
        return [make, text](DeviceEditions30Test &) {
            auto host = MakeBauteil<TBTHardware>(make());
            Edit(*host, {}, [text](QDialog &form) {
                auto &card = dynamic_cast<TCLabDlg &>(form);
                card.PortEdit->setText(QString::fromLatin1(text));
                Ok30(form);
            });
            return int(host->Driver()->BaseAddress);
        };
    };
    const auto lastCard40 = [](DeviceMaker make) -> Act {
        return [make](DeviceEditions30Test &) {
            auto host = MakeBauteil<TBTHardware>(make());
            Edit(
                *host,
                [](ScriptedPropertyDialog &d) {
                    for (int row = 0; row < d.ShownRowCount(); ++row)
                        if (d.Row(row).Items.size() == TMEDevice::kBoards)
                            d.Change(row, [](TPropValue &v) { v.Number = TMEDevice::kBoards - 1; });
                    d.Choose(PropertyDialog::mrOK);
                },
                {});
            return int(host->Driver()->BaseAddress);
        };
    };
    // A record holding card 0x20, read back.
    const auto recordOf = [](DeviceMaker make) -> Act {
        return [make](DeviceEditions30Test &) {
            auto written = make();
            written->BaseAddress = 0x20;
            auto read = make();
            ValueReader reader(RecordOf(*written));
            read->readFromStream(reader);
            return int(read->BaseAddress);
        };
    };
    // A stored HYGROSENS USB card 40, the dialog left with OK untouched.
    const auto untouchedCard = [](DeviceMaker make) -> Act {
        return [make](DeviceEditions30Test &) {
            auto host = MakeBauteil<TBTHardware>(make());
            host->Driver()->BaseAddress = 40;
            QString shown;
            Edit(
                *host, [](ScriptedPropertyDialog &d) { d.Choose(PropertyDialog::mrOK); },
                [&shown](QDialog &form) {
                    shown = dynamic_cast<TCLabDlg &>(form).ComListe->currentText();
                    Ok30(form);
                });
            if (!shown.isEmpty()) {
                EXPECT_EQ(shown, QStringLiteral("Karte #0"));
            }
            return int(host->Driver()->BaseAddress);
        };
    };
    // The highest COM the VModul A/D's dialog offers, chosen.
    const auto highestCom = [](DeviceEditions30Test &) {
        auto host = MakeBauteil<TBTHardware>(std::make_unique<TVModulAD>());
        Edit(
            *host,
            [](ScriptedPropertyDialog &d) {
                for (int row = 0; row < d.ShownRowCount(); ++row)
                    if (d.Row(row).Items.contains(QStringLiteral("COM 1")))
                        d.Change(row, [&](TPropValue &v) { v.Number = int(d.Row(row).Items.size()) - 1; });
                d.Choose(PropertyDialog::mrOK);
            },
            [](QDialog &form) {
                auto &card = dynamic_cast<TCLabDlg &>(form);
                card.ComListe->setCurrentIndex(card.ComListe->count() - 1);
                Ok30(form);
            });
        return int(static_cast<TVModulAD &>(*host->Driver()).ComNumber());
    };
    // "COM=20" in the settings file of a built program.
    const auto settingsCom20 = [](DeviceEditions30Test &t) {
        IniFile ini(t.folder.filePath(QStringLiteral("HARDWARE.INI")), false);
        ini.WriteInteger(QStringLiteral("HW1"), QStringLiteral("COM"), 20);
        TVModulAD box;
        box.ReadSettings(ini, QStringLiteral("HW1"));
        return box.ComNumber();
    };
    // COM20 in a project record.
    const auto recordCom20 = [](DeviceEditions30Test &) {
        TVModulAD written;
        written.SetComNumber(20);
        TVModulAD read;
        ValueReader reader(RecordOf(written));
        read.readFromStream(reader);
        return read.ComNumber();
    };

    const struct {
        const char *what;
        EditionOf edition;
        Act act;
        int kept;
    } cases[] = {
        {"ME-4600 card number, the highest card", Release::Release40, lastCard40(MakeDevice<TME4600>()), 31},
        {"ME-4600 card number typed 20 hex", Release::Release30, typed30(MakeDevice<TME4600>(), "20"), 0x20},
        {"ME-1400 card number, the highest card", Release::Release40, lastCard40(MakeDevice<TME1400>()), 31},
        {"ME-1400 card number typed FF hex", Release::Release30, typed30(MakeDevice<TME1400>(), "FF"), 0xFF},
        {"8254 card number, the highest card", Release::Release40, lastCard40(MakeDevice<TME8254>()), 31},
        {"8254 card number typed 1F hex", Release::Release30, typed30(MakeDevice<TME8254>(), "1F"), 0x1F},
        {"8254 card number typed 21 hex", Release::Release30, typed30(MakeDevice<TME8254>(), "21"), 0x21},
        {"ME-1400 record with card 20 hex", Release::Release40, recordOf(MakeDevice<TME1400>()), 0},
        {"ME-1400 record with card 20 hex", Release::Release30, recordOf(MakeDevice<TME1400>()), 0x20},
        {"ME-4600 record with card 20 hex", Release::Release30, recordOf(MakeDevice<TME4600>()), 0x20},
        {"HYGROSENS USB relay card 40, OK", Release::Release40, untouchedCard(MakeDevice<THT_USB_REL>()), 31},
        {"HYGROSENS USB relay card 40, OK", Release::Release30, untouchedCard(MakeDevice<THT_USB_REL>()), 0},
        {"HYGROSENS USB IN32-OUT32 card 40, OK", Release::Release30, untouchedCard(MakeDevice<THT_USB_32In32Out>()), 0},
        {"VModul A/D, the highest COM", Release::Release40, highestCom, 19},
        {"VModul A/D, the highest COM", Release::Release30, highestCom, 20},
        {"VModul A/D, COM=20 in the settings file", Release::Release40, settingsCom20, 0},
        {"VModul A/D, COM=20 in the settings file", Release::Release30, settingsCom20, 20},
        {"VModul A/D, COM20 in a record", Release::Release30, recordCom20, 20},
    };
    for (const auto &c : cases) {
        const Release::Scoped edition(c.edition());
        SCOPED_TRACE(c.what + std::string(" in ") + c.edition().title.toStdString());
        EXPECT_EQ(c.act(*this), c.kept);
    }
}

} // namespace
