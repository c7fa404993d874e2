// The wired, USB and library devices on the release-3.0 card dialog, driven
// offscreen as a user does on real device objects: the form names the
// device, shows its connection field and description; what the user types
// or chooses reaches the device on OK; Cancel leaves the host's record byte
// for byte as it was; a device whose maker's library or control is missing
// here shows no form and keeps its settings.
#include "core/model/ComponentDialogs.h"
#include "core/program/Release.h"
#include "core/text/LineBreaks.h"
#include "core/text/Sprachen.h"
#include "hardware/AllDevices.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/IoPorts.h"
#include "hardware/SerialInterface.h"
#include "hardware/cards/pmd/PMD1008.h"
#include "hardware/cards/pmd/PMD1608.h"
#include "hardware/makers/PinSettings.h"
#include "hardware/serial_usb/elv_ftdi/ElvBoxes.h"
#include "hardware/serial_usb/elv_ftdi/FakeFtdi.h"
#include "hardware/serial_usb/usb_device_files/Compulab_USB.h"
#include "hardware/serial_usb/usb_device_files/Serai812_USB.h"
#include "platform/Joysticks.h"
#include "platform/SerialPortMap.h"
#include "props/Pin_edit.h"
#include "props/SpinEdit.h"
#include "release3/widgets/Release3Dialogs.h"
#include "release3/widgets/devices/CLabDlg.h"
#include "release3/widgets/devices/LabJackDlgs30.h"
#include "release3/widgets/devices/UsbCardDlgs30.h"
#include "release3/widgets/devices/WiredCardDlgs30.h"
#include "release3/widgets/ModalDriver30.h"
#include "support/ComponentRecord.h"
#include "support/FakeMakerLibrary.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

enum class Field { Hex, List, Decimal };

// One device on the card dialog: what the form shows, what the user enters
// and what the device stores then.
struct CardCase {
    const char *device;
    Field field;
    const char *title;  // the connection field's German title
    const char *line;   // a line of the German description
    const char *shown;  // Hex and Decimal: the field's text at opening
    const char *typed;  // Hex and Decimal: what the user types (Decimal: into the number field)
    int chosen;         // List: the entry the user picks
    int stored;         // the base address (a serial device's COM number) after OK
    int inputs;         // the host's input count after OK; -1: not checked
};

const CardCase kCards[] = {
    // Port registers and cards at a hexadecimal address.
    {"TwPort", Field::Hex, "Port [HEX]", "Universelles 8-Bit-Register", "000", "3bc", 0, 0x3BC, 9},
    {"TrPort", Field::Hex, "Port [HEX]", "   Lesezugriff / Read  ", "000", "300", 0, 0x300, 1},
    {"TwPort16", Field::Hex, "Port [HEX]", "Universelles 16-Bit-Register", "000", "310", 0, 0x310, 17},
    {"TrPort16", Field::Hex, "Port [HEX]", "Wortregister (16 Bit)", "000", "1a0", 0, 0x1A0, 1},
    {"TPIO32", Field::Hex, "Basisadresse [HEX]", "- 32 Digitaleingänge", nullptr, "2C0", 0, 0x2C0, -1},
    {"TOpto3", Field::Hex, "Basisadresse [HEX]", "Kolter Opto-3-Karte", nullptr, "280", 0, 0x280, -1},
    {"TWatchdogRel", Field::Hex, "Port [HEX]", "- Watchdog timer", nullptr, "278", 0, 0x278, -1},
    // A key that is no hexadecimal digit does not get into the field.
    {"TADA8", Field::Hex, "Basisadresse [HEX]", "- +/-2.55 Volt", "300", "34x", 0, 0x34, -1},
    // Lists of ports.
    {"TRelaiskarte", Field::List, "Port", "Schnittstelle angesprochen.", nullptr, nullptr, 2, 2, -1},
    {"TCOM_D", Field::List, "Port", "+/-3...+/-15 V!", nullptr, nullptr, 3, 3, -1},
    {"TVModul", Field::List, "Port", " - 16 Opto-Eingänge", nullptr, nullptr, 3, 3, -1},
    {"TELVInterface", Field::List, "Port", "- 16 Digitalausgänge", nullptr, nullptr, 4, 4, -1},
    {"TIO88", Field::List, "Port", "ELV RS-232-I/O-Board IO88", nullptr, nullptr, 19, 19, -1},
    {"THT_Temp16", Field::List, "Port", "DALLAS 1820.", nullptr, nullptr, 2, 2, -1},
    {"TLCR4080", Field::List, "Port", "Voltcraft 4080 LCR ", nullptr, nullptr, 5, 5, -1},
    {"TMotech_LPS305", Field::List, "Port", "Labornetzteil", nullptr, nullptr, 6, 6, -1},
    {"TVoltcraft_MXG9810A", Field::List, "Port", "Frequenzzähler", nullptr, nullptr, 7, 7, -1},
    {"TVoltcraft_Digi35CPU", Field::List, "Port", "Voltcraft DIGI 35 CPU", nullptr, nullptr, 8, 8, -1},
    {"TMini_IO", Field::List, "Port", "einem virtuellen COM-Port", nullptr, nullptr, 1, 1, -1},
    // Serial devices without a form of their own: the card dialog, described
    // by their class, a base class, or their name on a COM port; the SIOS
    // by the card dialog's own description.
    {"TSios", Field::List, "Port", "SIOS-Interface", nullptr, nullptr, 2, 2, -1},
    {"TCompuLab", Field::List, "Port", "an einer COM-Schnittstelle", nullptr, nullptr, 3, 3, -1},
    {"TFT_IntelligentExtension", Field::List, "Port", "ft-Interface + Extension", nullptr, nullptr, 4, 4, -1},
    {"TSerai18_API", Field::List, "Port", "SERAI 1-8", nullptr, nullptr, 5, 5, -1},
    {"THT_Feuchte", Field::List, "Port", "DALLAS 1820.", nullptr, nullptr, 6, 6, -1},
    // Subclasses on their base class's form.
    {"TVModulUSB", Field::List, "Port", " - 16 Opto-Eingänge", nullptr, nullptr, 2, 2, -1},
    {"TxcomUSB", Field::List, "Port", " - 16 Opto-Eingänge", nullptr, nullptr, 7, 7, -1},
    // USB boxes and cards chosen from a list, numbers typed.
    {"TCompulab_USB", Field::List, "Gerät", "Analogeingänge dienen.", nullptr, nullptr, 3, 3, -1},
    {"TSerai812_USB", Field::List, "Gerät", "MAX 186 A/D-Wandler", nullptr, nullptr, 9, 9, -1},
    {"THT_USB_REL", Field::List, "Kartennummer", "USB-Relaiskarte", nullptr, nullptr, 5, 5, -1},
    {"THT_USB_32In32Out", Field::List, "Kartennummer", "IN32-OUT32", nullptr, nullptr, 31, 31, -1},
    {"TK8055", Field::Hex, "Gerät-Nr. [HEX]", "USB Interface Board", "0000", "3", 0, 3, -1},
    // Through the makers' fake libraries.
    {"TWarrior", Field::List, "IO-Warrior", "IOW40: Port 0,1,2,3", nullptr, nullptr, 2, 2, -1},
    {"TRoboInterface", Field::List, "ROBO Interface", "+ ROBO RF Data Link", nullptr, nullptr, 1, 1, -1},
    {"TPhidgets_IFK", Field::Decimal, "Seriennummer", "www.phidgets.com", "0", "4711", 0, 4711, -1},
    {"TME630", Field::Hex, "Gerät-Nr. [HEX]", "8 Eingänge (Opto)", "000", "2", 0, 2, -1},
    {"TME96", Field::Hex, "Gerät-Nr. [HEX]", " ISA/PCI", "000", "1F", 0, 0x1F, -1},
    {"TPMD1008", Field::Hex, "Gerät-Nr. [HEX]", "miniLab 1008 (TM)", "0000", "1", 0, 1, -1},
    {"TPMD1208LS", Field::Hex, "Gerät-Nr. [HEX]", "PMD-1208LS", "0000", "2", 0, 2, -1},
    {"TPMD1208FS", Field::Hex, "Gerät-Nr. [HEX]", "PMD-1208FS", "0000", "5", 0, 5, -1},
    {"TPMD1608", Field::Hex, "Gerät-Nr. [HEX]", "PMD-1608FS", "0000", "a", 0, 10, -1},
    {"TPMD1024", Field::Hex, "Gerät-Nr. [HEX]", "PMD-1024HLS", "0000", "4", 0, 4, -1},
};

QStringList Items(const QComboBox &list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.itemText(i);
    return items;
}

int StoredOf(TIOInterface &device)
{
    if (auto *serial = dynamic_cast<TSerialInterface *>(&device))
        return serial->ComNumber;
    return device.BaseAddress;
}

class CardDevices30Test : public ::testing::Test {
protected:
    // The test's WhenShown watches: they end with it, each having seen its dialog.
    testsupport::ScopedDialogWatches watches;
    void SetUp() override
    {
        RegisterAllDevices();
        InstallRelease3Dialogs();
        Refusal30::Install([this](QWidget *, const QString &message) { refusals << message; });
        IoPorts::InstallWarningSink([this](const QString &caption, const QString &) { warnings << caption; });
        IoPorts::InstallInformationSink(
            [this](const QString &caption, const QString &text) { informations << caption + QLatin1Char('|') + text; });
        // COM numbers lead to no device file; joysticks are looked for in a
        // folder of the test's own.
        SerialPortMap::SetFileName(dir.filePath(QStringLiteral("SERIAL.INI")));
        for (int com = 1; com <= 19; ++com)
            SerialPortMap::SetDevicePath(com, dir.filePath(QStringLiteral("no-such-tty")));
        Joysticks::SetFolder(dir.path());
        // Two FTDI chips, the second a UAD 8; a UIO88 box.
        ftdi.Add(QStringLiteral("FT232R USB UART"), QStringLiteral("A1"));
        ftdi.Add(QStringLiteral("ELV USB-AD-Wandler"), QStringLiteral("UAD1"));
        ftdi.Add(QStringLiteral("ELV USB-I/O-Interface"), QStringLiteral("UIO7"));
    }
    void TearDown() override
    {
        ComponentDialogs().Unregister(QStringLiteral("TBTHardware"));
        Refusal30::Install({});
        IoPorts::InstallWarningSink({});
        IoPorts::InstallInformationSink({});
        SerialPortMap::SetFileName(QString());
        Joysticks::SetFolder(QString());
        Sprachen::SetLanguageIndex(0);
    }
    static std::unique_ptr<TBTHardware> Host(const char *device)
    {
        auto driver = DeviceRegistry::Instance().Create(QString::fromLatin1(device));
        EXPECT_NE(driver, nullptr) << device;
        return driver ? MakeBauteil<TBTHardware>(std::move(driver)) : nullptr;
    }
    // The user's entry into the connection field.
    static void Enter(TCLabDlg &form, const CardCase &c)
    {
        if (c.field == Field::List) {
            form.ComListe->setCurrentIndex(c.chosen);
            emit form.ComListe->activated(c.chosen);
            return;
        }
        QWidget *field = c.field == Field::Decimal ? static_cast<QWidget *>(form.PortSpin) : form.PortEdit;
        field->setFocus();
        if (c.field == Field::Decimal)
            form.PortSpin->selectAll();
        else
            form.PortEdit->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
    }

    Release::Scoped edition{Release::Release30()};
    QTemporaryDir dir;
    ScopedMakerFolder makers{QStringLiteral(ZEN_FAKE_MAKER_DIR)};
    FakeFtdi ftdi;
    QStringList refusals;
    QStringList warnings;
    QStringList informations;
};

TEST_F(CardDevices30Test, EveryDeviceShowsItsFieldAndOkStoresWhatTheUserEntered)
{
    for (const CardCase &c : kCards) {
        SCOPED_TRACE(c.device);
        auto host = Host(c.device);
        if (!host)
            continue;
        TIOInterface &device = *host->Driver();
        // Titled with the device's name on one line ("HYGROSENS\rTemperatursystem").
        const QString name = LineBreaks::OneLine(device.Name);
        bool seen = false;
        WhenShown<TCLabDlg>([&](TCLabDlg &form) {
            seen = true;
            EXPECT_EQ(form.windowTitle(), name);
            EXPECT_EQ(form.FeldTitel->title(), QString::fromUtf8(c.title));
            EXPECT_TRUE(form.Memo1->toPlainText().contains(QString::fromUtf8(c.line))) << form.Memo1->toPlainText().toStdString();
            EXPECT_EQ(form.ComListe->isVisible(), c.field == Field::List);
            EXPECT_EQ(form.PortEdit->isVisible(), c.field == Field::Hex);
            EXPECT_EQ(form.PortSpin->isVisible(), c.field == Field::Decimal);
            if (c.shown) {
                EXPECT_EQ(c.field == Field::Decimal ? form.PortSpin->text() : form.PortEdit->text(),
                          QString::fromLatin1(c.shown));
            }
            if (c.field == Field::List) {
                EXPECT_GT(form.ComListe->count(), c.chosen);
            }
            form.OptionsBtn->click();
            EXPECT_FALSE(form.PinEdit1->Portliste().empty());
            Enter(form, c);
            form.Button2->click();
        });
        EXPECT_EQ(EditObjectProperties(*host), 1);
        EXPECT_TRUE(seen);
        EXPECT_EQ(StoredOf(*host->Driver()), c.stored);
        if (c.inputs >= 0) {
            EXPECT_EQ(host->InputCount, c.inputs);
        }
        EXPECT_TRUE(refusals.isEmpty()) << refusals.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(CardDevices30Test, CancelLeavesEveryDevicesRecordByteForByte)
{
    for (const CardCase &c : kCards) {
        SCOPED_TRACE(c.device);
        auto host = Host(c.device);
        if (!host)
            continue;
        const QByteArray before = RecordOf(*host);
        WhenShown<TCLabDlg>([&](TCLabDlg &form) {
            form.OptionsBtn->click();
            if (QTableWidgetItem *comment = form.PinEdit1->PinGrid->item(0, 1))
                comment->setText(QStringLiteral("geändert"));
            Enter(form, c);
            for (QCheckBox *box : {form.cb_AD0bis3, form.cb_AD4bis7, form.cb_PortC, form.cb_0})
                if (box->isVisible())
                    box->click();
            form.Button1->click();
        });
        EXPECT_EQ(EditObjectProperties(*host), 2);
        EXPECT_EQ(RecordOf(*host), before);
    }
}

TEST_F(CardDevices30Test, ARegisterShowsItsAddressInThreeDigitsTheNextTime)
{
    auto host = Host("TwPort");
    static_cast<TIOInterface &>(*host->Driver()).BaseAddress = 0x3BC;
    QString shown;
    WhenShown<TCLabDlg>([&](TCLabDlg &d) {
        shown = d.PortEdit->text();
        d.Button2->click();
    });
    EditObjectProperties(*host);
    EXPECT_EQ(shown, QStringLiteral("3BC"));
    EXPECT_EQ(host->Driver()->BaseAddress, 0x3BC);
}

TEST_F(CardDevices30Test, TheDac4AnswersWithItsInformationBoxAndNoForm)
{
    auto host = Host("TDAC4");
    const QByteArray before = RecordOf(*host);
    EXPECT_EQ(EditObjectProperties(*host), 1);
    ASSERT_EQ(informations.size(), 1);
    EXPECT_EQ(informations.front(), QStringLiteral("Kolter DAC-4|4 Analogausgänge\nAusgangsspannung: -10V..+10V\n"
                                                   "Auflösung: 12 Bit\nBasisadresse:   $300 (fest)"));
    EXPECT_EQ(host->Driver()->BaseAddress, 0x300);
    EXPECT_EQ(RecordOf(*host), before);
}

TEST_F(CardDevices30Test, ListsShowTheDevicesFoundNowAndKeepOneThatIsAway)
{
    // The UAD 8 is the second FTDI chip: one entry, numbered by its place.
    auto uad = Host("TUAD8");
    QStringList items;
    WhenShown<TCLabDlg>([&](TCLabDlg &form) {
        items = Items(*form.ComListe);
        form.ComListe->setCurrentIndex(1);
        emit form.ComListe->activated(1);
        form.Button2->click();
    });
    EXPECT_EQ(EditObjectProperties(*uad), 1);
    EXPECT_EQ(items, (QStringList{QStringLiteral("Kein"), QStringLiteral("ELV-UAD 8 #2")}));
    EXPECT_EQ(uad->Driver()->BaseAddress, 1);

    // The UIO88 remembers the chosen box's serial number.
    auto uio = Host("TUIO88");
    WhenShown<TCLabDlg>([](TCLabDlg &form) {
        EXPECT_EQ(form.ComListe->itemText(1), QStringLiteral("ELV - UIO88 #1"));
        form.ComListe->setCurrentIndex(1);
        emit form.ComListe->activated(1);
        form.Button2->click();
    });
    EXPECT_EQ(EditObjectProperties(*uio), 1);
    EXPECT_EQ(static_cast<TUIO88 &>(*uio->Driver()).PreferredSerialNo, QStringLiteral("UIO7"));

    // CompuLAB device 12 is not in the list: "Kein" is shown, OK keeps 12
    // and takes the analogue options.
    auto clab = Host("TCompulab_USB");
    auto &compulab = static_cast<TCompulab_USB &>(*clab->Driver());
    compulab.BaseAddress = 12;
    int shown = -1;
    WhenShown<TCLabDlg>([&](TCLabDlg &form) {
        shown = form.ComListe->currentIndex();
        EXPECT_EQ(form.cb_AD0bis3->text(), QStringLiteral("DI0...DI3 als Analogeingang"));
        form.cb_AD4bis7->click();
        form.Button2->click();
    });
    EXPECT_EQ(EditObjectProperties(*clab), 1);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(compulab.BaseAddress, 12);
    EXPECT_FALSE(compulab.AnalogueLow);
    EXPECT_TRUE(compulab.AnalogueHigh);

    // A joystick: only the sticks that can be read now; a stick that is
    // away keeps its number until another entry is chosen.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("js2"))).constData(), 0600), 0);
    auto stick = Host("TJoystick");
    stick->Driver()->BaseAddress = 5;
    WhenShown<TCLabDlg>([&](TCLabDlg &form) {
        items = Items(*form.ComListe);
        form.Button2->click();
    });
    EXPECT_EQ(EditObjectProperties(*stick), 1);
    EXPECT_EQ(items, (QStringList{QStringLiteral("kein"), QStringLiteral("Joystick #3")}));
    EXPECT_EQ(stick->Driver()->BaseAddress, 5);
    WhenShown<TCLabDlg>([](TCLabDlg &form) {
        form.ComListe->setCurrentIndex(1);
        emit form.ComListe->activated(1);
        form.Button2->click();
    });
    EditObjectProperties(*stick);
    EXPECT_EQ(stick->Driver()->BaseAddress, 3); // the stick's number, js2
}

TEST_F(CardDevices30Test, PortCAsOutputSwitchesTheSeraiPortOnOk)
{
    auto host = Host("TSerai812_USB");
    auto &serai = static_cast<TSerai812_USB &>(*host->Driver());
    const int inputsBefore = host->InputCount;
    WhenShown<TCLabDlg>([](TCLabDlg &form) {
        EXPECT_EQ(form.cb_AD0bis3->text(), QStringLiteral("Port C auf Ausgang setzen"));
        EXPECT_FALSE(form.cb_AD0bis3->isChecked());
        form.cb_AD0bis3->click();
        form.Button2->click();
    });
    EXPECT_EQ(EditObjectProperties(*host), 1);
    EXPECT_TRUE(serai.PortCOutput());
    EXPECT_GT(host->InputCount, inputsBefore);
}

TEST_F(CardDevices30Test, ThePmd1008SwitchesItsInputsAtOnceAndCancelTakesTheSwitchBack)
{
    auto host = Host("TPMD1008");
    auto &pmd = static_cast<TPMDAnalogModule &>(*host->Driver());
    const QByteArray before = RecordOf(*host);
    const int singleEnded = pmd.Ports[0]->PinCount();
    bool switchedWhileOpen = false;
    int pinsWhileOpen = -1;
    WhenShown<TCLabDlg>([&](TCLabDlg &form) {
        EXPECT_EQ(form.cb_0->text(), QStringLiteral("Analoge D&ifferenzeingänge"));
        EXPECT_EQ(form.cb_PortC->text(), QStringLiteral("Port &C als Ausgang"));
        form.OptionsBtn->click();
        form.PinEdit1->PinGrid->item(0, 1)->setText(QStringLiteral("Fühler"));
        form.cb_0->click();
        switchedWhileOpen = pmd.Differential();
        pinsWhileOpen = pmd.Ports[0]->PinCount();
        form.Button1->click();
    });
    EXPECT_EQ(EditObjectProperties(*host), 2);
    EXPECT_TRUE(switchedWhileOpen);
    EXPECT_NE(pinsWhileOpen, singleEnded);
    EXPECT_FALSE(pmd.Differential());
    EXPECT_EQ(RecordOf(*host), before);

    // OK: differential inputs and port A as outputs.
    const int inputsBefore = host->InputCount;
    WhenShown<TCLabDlg>([](TCLabDlg &form) {
        form.cb_0->click();
        form.cb_AD0bis3->click();
        form.Button2->click();
    });
    EXPECT_EQ(EditObjectProperties(*host), 1);
    EXPECT_TRUE(pmd.Differential());
    EXPECT_EQ(pmd.Ports[0]->PinCount(), pinsWhileOpen);
    EXPECT_EQ(pmd.Ports[5]->Direction, 0);
    EXPECT_EQ(host->InputCount, inputsBefore + pmd.Ports[5]->PinCount());
}

// The pin editor's configure button on a PMD module: the range dialog of
// an analogue input (mode fixed), the direction dialog of a digital line.
TEST_F(CardDevices30Test, PmdPinDialogsSetTheRangeOrTheDirection)
{
    // The pin editor's row of the port named `portName`.
    const auto rowOf = [](TIOInterface &device, const QString &portName) {
        const std::vector<IPinEditPort *> ports = device.PinEditPorts();
        for (size_t i = 0; i < ports.size(); ++i)
            if (ports[i] && ports[i]->Name().startsWith(portName))
                return int(i);
        return -1;
    };
    const auto configure = [](TCLabDlg &form, int port, int row, std::function<void(QDialog &)> act) {
        ASSERT_GE(port, 0);
        if (!form.Expanded)
            form.OptionsBtn->click();
        form.PinEdit1->PortList->setCurrentRow(port);
        form.PinEdit1->PinGrid->setCurrentCell(row, 1);
        WhenShown(std::move(act), &form);
        ASSERT_TRUE(form.PinEdit1->ConfigBtn->isEnabled());
        form.PinEdit1->ConfigBtn->click();
    };

    auto module = Host("TPMD1008");
    auto &pmd = static_cast<TPMDAnalogModule &>(*module->Driver());
    QStringList ranges;
    bool modeFixed = false;
    WhenShown<TCLabDlg>([&](TCLabDlg &form) {
        // The ranges are those of the differential inputs.
        form.cb_0->click();
        configure(form, 0, 0, testsupport::ActOn<TU12PinConfigDlg>([&](TU12PinConfigDlg &dlg) {
            for (int i = 0; i < dlg.cbRange->count(); ++i)
                ranges << dlg.cbRange->itemText(i);
            modeFixed = !dlg.cbMode->isEnabled() && dlg.cbMode->currentIndex() == 1;
            dlg.cbRange->setCurrentIndex(3);
            dlg.OKBtn->click();
        }));
        form.Button2->click();
    });
    EXPECT_EQ(EditObjectProperties(*module), 1);
    EXPECT_EQ(ranges.size(), 8);
    EXPECT_EQ(ranges.value(3), QStringLiteral("+/- 4.00 V"));
    EXPECT_TRUE(modeFixed);
    const TPin &input = pmd.Ports[0]->Pin(0);
    EXPECT_EQ(double(input.Lower), -4.0);
    EXPECT_EQ(double(input.Upper), 4.0);
    EXPECT_EQ(PinSettings::SpareInt(const_cast<TPin &>(input), 1), 3);

    auto fast = Host("TPMD1608");
    auto &pmd1608 = static_cast<TPMD1608 &>(*fast->Driver());
    bool disableHidden = false;
    QStringList ranges1608;
    WhenShown<TCLabDlg>([&](TCLabDlg &form) {
        configure(form, rowOf(pmd1608, QStringLiteral("Digital")), 0, testsupport::ActOn<TDigitalPinConfigDlg>([&](TDigitalPinConfigDlg &dlg) {
            disableHidden = dlg.cbDisable->isHidden();
            dlg.cbDirection->setCurrentIndex(1);
            dlg.OKBtn->click();
        }));
        configure(form, 0, 0, testsupport::ActOn<TU12PinConfigDlg>([&](TU12PinConfigDlg &dlg) {
            for (int i = 0; i < dlg.cbRange->count(); ++i)
                ranges1608 << dlg.cbRange->itemText(i);
            dlg.cbRange->setCurrentIndex(2);
            dlg.OKBtn->click();
        }));
        form.Button2->click();
    });
    EXPECT_EQ(EditObjectProperties(*fast), 1);
    EXPECT_TRUE(disableHidden);
    EXPECT_EQ(pmd1608.Ports[3]->Pin(0).Direction, 1);
    EXPECT_EQ(ranges1608, (QStringList{QStringLiteral("+/- 10 V"), QStringLiteral("+/- 5 V"), QStringLiteral("+/- 2 V"),
                                       QStringLiteral("+/- 1 V")}));
    EXPECT_EQ(double(pmd1608.Ports[0]->Pin(0).Upper), 2.0);
    EXPECT_EQ(double(pmd1608.Ports[0]->Pin(0).Lower), -2.0);
}

// The Phidgets serial number is a whole-number field: typed by keys, only
// digits get in, a number beyond 65535 shows as 65535, and OK takes what
// the field shows without a message.
TEST_F(CardDevices30Test, APhidgetsSerialNumberTakesOnlyDigits)
{
    const struct {
        const char *typed;
        const char *shown;
        int stored;
    } cases[] = {{"12a", "12", 12}, {"70000", "65535", 65535}, {"-1", "1", 1}, {"4,5", "45", 45}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        auto host = Host("TPhidgets_IFK");
        host->Driver()->BaseAddress = 77;
        QString before, shown;
        WhenShown<TCLabDlg>([&](TCLabDlg &form) {
            before = form.PortSpin->text();
            form.PortSpin->setFocus();
            form.PortSpin->selectAll();
            QTest::keyClicks(form.PortSpin, QString::fromLatin1(c.typed));
            shown = form.PortSpin->text();
            form.Button2->click();
        });
        EXPECT_EQ(EditObjectProperties(*host), 1);
        EXPECT_EQ(before, QStringLiteral("77"));
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        EXPECT_EQ(host->Driver()->BaseAddress, c.stored);
        EXPECT_TRUE(refusals.isEmpty()) << refusals.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(CardDevices30Test, WithoutTheMakersLibraryOrControlNoFormOpensAndNothingChanges)
{
    ScopedMakerFolder empty{dir.path()};
    ftdi.available = false;
    const struct {
        const char *device;
        int result;
        const char *caption; // of the warning; nullptr: the device's name
    } cases[] = {{"TPhidgets_ACCEL", 2, nullptr}, {"TRoboInterface", 2, nullptr}, {"TUAD8", 2, nullptr},
                 {"TME94", 2, nullptr},           {"TME630", 2, "ME630"},         {"TBMCMEMADFO", 0, "BMC meM-ADfo"},
                 {"TBMCMEMADDA", 0, "BMC meM-ADDA"}, {"TPMD1024", 2, nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.device);
        auto host = Host(c.device);
        host->Driver()->BaseAddress = 3;
        const QByteArray before = RecordOf(*host);
        warnings.clear();
        EXPECT_EQ(EditObjectProperties(*host), c.result);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_EQ(warnings.front(), c.caption ? QString::fromLatin1(c.caption) : host->Driver()->Name);
        EXPECT_EQ(RecordOf(*host), before);
    }
}

// Pixels of a grabbed widget at least as dark as `darkest` + 40 in grey.
int DarkPixels(QWidget &widget, const QColor &darkest)
{
    const QImage image = widget.grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) <= qGray(darkest.rgb()) + 40;
    return n;
}

TEST_F(CardDevices30Test, TheUnfoldedFormShowsItsDescriptionInTextColourAndItsPinGridWhole)
{
    for (uint8_t language = 0; language < 3; ++language) {
        SCOPED_TRACE(int(language));
        Sprachen::SetLanguageIndex(language);
        auto host = Host("TMotech_LPS305");
        WhenShown<TCLabDlg>([&](TCLabDlg &form) {
            form.OptionsBtn->click();
            QApplication::processEvents();
            // Its design width, or wider where its column grew for the
            // device's name in the title bar.
            EXPECT_GE(form.width(), 403);
            // The description reads in the form's text colour, not greyed.
            EXPECT_GT(DarkPixels(*form.Memo1, form.palette().color(QPalette::Active, QPalette::WindowText)), 20);
            // The vertical scroll bar shows where the register's pins need
            // it; the two columns share the rest, the first wide enough for
            // its heading.
            QTableWidget &grid = *form.PinEdit1->PinGrid;
            EXPECT_EQ(grid.verticalScrollBar()->isVisible(),
                      grid.rowCount() * grid.rowHeight(0) > grid.viewport()->height());
            EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
            EXPECT_GE(grid.columnWidth(0), grid.horizontalHeader()->sectionSizeHint(0));
            EXPECT_GE(grid.columnWidth(0), 60);
            EXPECT_EQ(grid.columnWidth(0) + grid.columnWidth(1), grid.viewport()->width());
            form.Button1->click();
        });
        EXPECT_EQ(EditObjectProperties(*host), 2);
    }
}

TEST_F(CardDevices30Test, Screenshots)
{
    const char *const languages[] = {"de", "en", "fr"};
    const char *const devices[] = {"TwPort", "TSerai812_USB", "TJoystick", "TPhidgets_IFK", "TMotech_LPS305"};
    for (int language = 0; language < 3; ++language) {
        Sprachen::SetLanguageIndex(uint8_t(language));
        for (const char *device : devices) {
            auto host = Host(device);
            const QString file = QStringLiteral("release30-card-%1-%2.png")
                                     .arg(QString::fromLatin1(device), QString::fromLatin1(languages[language]));
            WhenShown<TCLabDlg>([&](TCLabDlg &form) {
                form.OptionsBtn->click();
                QApplication::processEvents();
                EXPECT_TRUE(form.grab().save(QDir(ScreenshotFolder()).filePath(file)));
                form.Button1->click();
            });
            EditObjectProperties(*host);
        }
    }
}

} // namespace
