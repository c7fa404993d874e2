// The release-3.0 forms of the Meilhaus, LabJack and BMC cards driven
// offscreen on real drivers as a user does. The makers' libraries are the
// test fakes (or an empty folder for the missing path); BMC's controls
// stand on the fake of its library; the AD-USB boxes' control is never
// there on this system, so their form is filled and read back directly
// after the warning.
#include "core/model/ComponentDialogs.h"
#include "core/program/Release.h"
#include "core/text/Sprachen.h"
#include "hardware/BTHardware.h"
#include "hardware/IoPorts.h"
#include "hardware/cards/bmc/BMCControls.h"
#include "hardware/cards/bmc/MemModules.h"
#include "hardware/cards/bmc/MemPIO.h"
#include "components/panel_io/RunMessages.h"
#include "release3/devices/MissingControl30.h"
#include "release3/widgets/devices/Dlg8255.h"
#include "hardware/makers/PinSettings.h"
#include "hardware/serial_usb/voltcraft/Voltcraft_AD_USB.h"
#include "props/Pin_edit.h"
#include "release3/widgets/Release3Dialogs.h"
#include "release3/widgets/devices/LabJackDlgs30.h"
#include "release3/widgets/devices/MeilhausDlgs30.h"
#include "support/ComponentRecord.h"
#include "support/FakeMakerLibrary.h"
#include "props/SpinEdit.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTableWidget>
#include <QTemporaryDir>
#include "release3/widgets/devices/CardFormDriver30.h"
#include <gtest/gtest.h>

namespace {

using PinSettings::SpareByte;
using PinSettings::SpareInt;

// One warning caught from IoPorts' sink: its caption and its text.
struct Warning {
    QString caption;
    QString text;
};

// Fixture like the Kolter one. Maker libraries come from the fake folder, and each warning IoPorts
// raises is collected in warnings instead of being shown.
class MakerCardDialogs30Test : public ::testing::Test {
public:
    // The test's WhenShown watches: they end with it, each having seen its dialog.
    testsupport::ScopedDialogWatches watches;
    // The sink captures this, so TearDown must remove it before the fixture goes away.
    void SetUp() override
    {
        InstallRelease3Dialogs();
        IoPorts::InstallWarningSink([this](const QString &c, const QString &t) { warnings.push_back({c, t}); });
    }
    void TearDown() override
    {
        IoPorts::InstallWarningSink({});
        ComponentDialogs().Unregister(QStringLiteral("TBTHardware"));
        Sprachen::SetLanguageIndex(0);
    }

    // Takes an already built device, so a derived driver such as TVoltcraft_AD_USB4 can be hosted
    // as its base type.
    template <class Device>
    Device &Add(std::unique_ptr<Device> device = std::make_unique<Device>())
    {
        host = MakeBauteil<TBTHardware>(std::move(device));
        return static_cast<Device &>(*host->Driver());
    }

    template <class Form>
    int Edit(const std::function<void(Form &)> &act)
    {
        return EditForm30<Form>(*host, act);
    }

    // Shows the pin `row` of the pin editor's port `port`, then presses
    // its configure button; `act` gets the pin dialog, a `Dialog`.
    template <class Dialog>
    static void ConfigurePin(TCLabDlg &form, int port, int row, std::type_identity_t<std::function<void(Dialog &)>> act)
    {
        // type_identity_t keeps Dialog from being deduced from the lambda, so callers name the
        // dialog type. The port row is chosen first, then column 1 of the pin's row in the grid.
        form.PinEdit1->PortList->setCurrentRow(port);
        form.PinEdit1->PinGrid->setCurrentCell(row, 1);
        // The watch has to be set before the click that opens the pin dialog.
        WhenShown<Dialog>(std::move(act), &form);
        form.PinEdit1->ConfigBtn->click();
    }

    Release::Scoped edition{Release::Release30()};
    // Maker libraries come from the fake folder for the whole test. Tests that need a missing
    // library nest a second ScopedMakerFolder on an empty temporary folder.
    ScopedMakerFolder makers{QStringLiteral(ZEN_FAKE_MAKER_DIR)};
    std::unique_ptr<TBTHardware> host;
    // Declared after host, so it is destroyed first, and only the sink installed in SetUp writes
    // to it.
    std::vector<Warning> warnings;
};

TEST_F(MakerCardDialogs30Test, ME4600ChannelsAndPortsActAtOnceAndCancelPutsThemBack)
{
    TME4600 &card = Add<TME4600>();
    const QByteArray before = RecordOf(*host);
    int pinsWhileOpen = 0;
    // Result 2 after Button1 means Cancel. The channel count opens at 4.
    EXPECT_EQ(Edit<TME4600DLG>([&](TME4600DLG &form) {
                  EXPECT_EQ(form.FeldTitel->title(), QStringLiteral("Gerät-Nr. [HEX]"));
                  EXPECT_EQ(form.KanalAnzEdit->value(), 4);
                  form.OptionsBtn->click();
                  // Six channels reshape the inputs at once, as pinsWhileOpen shows.
                  form.KanalAnzEdit->setValue(6);
                  form.cb_PortB->setCurrentIndex(1);
                  pinsWhileOpen = card.Inputs().PinCount();
                  form.Button1->click();
              }),
              2);
    EXPECT_EQ(pinsWhileOpen, 6);
    // Cancel undid both the channel count and port B's setting in the record.
    EXPECT_EQ(RecordOf(*host), before);

    EXPECT_EQ(Edit<TME4600DLG>([](TME4600DLG &form) {
                  form.KanalAnzEdit->setValue(6);
                  form.cb_PortB->setCurrentIndex(1);
                  // Hex 1f is stored as BaseAddress 31.
                  form.PortEdit->setText(QStringLiteral("1f"));
                  form.Button2->click();
              }),
              1);
    EXPECT_EQ(card.Inputs().PinCount(), 6);
    EXPECT_EQ(card.DigitalPort(1).PortDirection(), 1);
    EXPECT_EQ(card.BaseAddress, 31);
    // After the commit, the host's input count follows the driver's.
    EXPECT_EQ(host->InputCount, card.InputCount);
}

TEST_F(MakerCardDialogs30Test, ME4600ChannelDialogSetsTheChannelAndTheEditorShowsItsLine)
{
    TME4600 &card = Add<TME4600>();
    QString line;
    QString caption;
    EXPECT_EQ(Edit<TME4600DLG>([&](TME4600DLG &form) {
                  form.OptionsBtn->click();
                  // Port 0, row 1: the second input pin, whose description titles the dialog.
                  ConfigurePin<TKanalME4000AnalogDlg>(form, 0, 1, [&](TKanalME4000AnalogDlg &dlg) {
                      caption = dlg.windowTitle();
                      dlg.CB_VoltageRange->setCurrentIndex(1);
                      dlg.CB_Polarity->setCurrentIndex(1);
                      dlg.cb_InputMode->setCurrentIndex(0);
                      dlg.OKBtn->click();
                  });
                  // The editor's range line is read after the channel dialog closes and already
                  // shows its three choices.
                  line = form.PinEdit1->RangeLabel->text();
                  form.Button2->click();
              }),
              1);
    const TPin &pin = card.Inputs().Pin(1);
    EXPECT_EQ(caption, pin.Beschreibung);
    EXPECT_EQ(line, QStringLiteral("10 Volt, bipolar, single-ended"));
    // Voltage range index 1 lands in spare int 0, polarity 1 in spare byte 2, and input mode 0 in
    // spare byte 1.
    EXPECT_EQ(SpareInt(pin, 0), 1);
    EXPECT_EQ(SpareByte(pin, 2), 1);
    EXPECT_EQ(SpareByte(pin, 1), 0);

    // Cancel in the channel dialog leaves the channel.
    EXPECT_EQ(Edit<TME4600DLG>([&](TME4600DLG &form) {
                  // The range is set to 0 and then cancelled, so spare int 0 must still hold 1.
                  ConfigurePin<TKanalME4000AnalogDlg>(form, 0, 1, [](TKanalME4000AnalogDlg &dlg) {
                      dlg.CB_VoltageRange->setCurrentIndex(0);
                      dlg.CancelBtn->click();
                  });
                  form.Button2->click();
              }),
              1);
    EXPECT_EQ(SpareInt(card.Inputs().Pin(1), 0), 1);
}

TEST_F(MakerCardDialogs30Test, MeilhausDigitalCardsChooseTheirPortAndDirection)
{
    TME1400 &card = Add<TME1400>();
    const QByteArray before = RecordOf(*host);
    QString nameWhileOpen;
    EXPECT_EQ(Edit<TME1400DLG>([&](TME1400DLG &form) {
                  // The ME-1400 form lists six ports.
                  EXPECT_EQ(form.cb_Port->count(), 6);
                  form.cb_Port->setCurrentIndex(2);
                  // Choosing port C renames the driver's port while the form is open.
                  nameWhileOpen = card.Port().Name;
                  form.Button1->click();
              }),
              2);
    EXPECT_EQ(nameWhileOpen, QStringLiteral("ME-1400 Port C"));
    // After Cancel the port is A again.
    EXPECT_EQ(card.Port().Letter(), 'A');
    EXPECT_EQ(RecordOf(*host), before);
    EXPECT_EQ(Edit<TME1400DLG>([](TME1400DLG &form) {
                  form.cb_Port->setCurrentIndex(2);
                  form.cb_PortDir->setCurrentIndex(1);
                  form.Button2->click();
              }),
              1);
    // Committed with port C and direction index 1, the port is no longer an input.
    EXPECT_EQ(card.Port().Letter(), 'C');
    EXPECT_FALSE(card.Port().IsInput());
    EXPECT_EQ(host->InputCount, 8);

    // Replaces host with an ME-8100; card is not used after this.
    TME8100 &me8100 = Add<TME8100>();
    bool modeForInput = true;
    bool modeForOutput = false;
    EXPECT_EQ(Edit<TME8100DLG>([&](TME8100DLG &form) {
                  EXPECT_EQ(form.cb_Port->count(), 2);
                  // The card list holds at least 32 entries, numbered from 1.
                  EXPECT_EQ(form.cb_Karte->itemText(31), QStringLiteral("Karte #32"));
                  form.cb_PortDir->setCurrentIndex(0);
                  // isVisibleTo checks against the form, so it works whether or not the form is on
                  // screen. The mode combo appears only for the second direction.
                  modeForInput = form.cb_PortMode->isVisibleTo(&form);
                  form.cb_PortDir->setCurrentIndex(1);
                  modeForOutput = form.cb_PortMode->isVisibleTo(&form);
                  form.cb_PortMode->setCurrentIndex(1);
                  // Card index 3 is stored as BaseAddress 3.
                  form.cb_Karte->setCurrentIndex(3);
                  form.Button2->click();
              }),
              1);
    EXPECT_FALSE(modeForInput);
    EXPECT_TRUE(modeForOutput);
    EXPECT_EQ(me8100.BaseAddress, 3);
    EXPECT_EQ(static_cast<TME8100DIOPort &>(me8100.Port()).Mode, 1);
    EXPECT_FALSE(me8100.Port().IsInput());

    // The ME-1000 opens in the same TME8100DLG form, but with four ports and no mode combo even
    // for the second direction.
    Add<TME1000>();
    bool modeShown = true;
    int ports = 0;
    EXPECT_EQ(Edit<TME8100DLG>([&](TME8100DLG &form) {
                  ports = form.cb_Port->count();
                  form.cb_PortDir->setCurrentIndex(1);
                  modeShown = form.cb_PortMode->isVisibleTo(&form);
                  form.Button2->click();
              }),
              1);
    EXPECT_EQ(ports, 4);
    EXPECT_FALSE(modeShown);
}

TEST_F(MakerCardDialogs30Test, CounterFormHidesTheSourceBesideTheME1400AndOpensWithoutLibrary)
{
    // With the library folder empty, this form still opens, and no warning may come.
    QTemporaryDir empty;
    ScopedMakerFolder none(empty.path());
    TME8254 &counter = Add<TME8254>();
    bool sourceForME4600 = true;
    EXPECT_EQ(Edit<TME8254DLG>([&](TME8254DLG &form) {
                  EXPECT_TRUE(form.cb_CounterSource->isVisibleTo(&form));
                  // Counter items are numbered from 0: item 29 reads counter 29.
                  EXPECT_EQ(form.cb_CntNo->itemText(29), QStringLiteral("Zähler 29"));
                  // Board type 1 is stored as ME4600 and hides the counter source.
                  form.cb_BoardType->setCurrentIndex(1);
                  sourceForME4600 = form.cb_CounterSource->isVisibleTo(&form);
                  form.cb_CntNo->setCurrentIndex(7);
                  form.cb_CounterMode->setCurrentIndex(3);
                  form.PortEdit->setText(QStringLiteral("2"));
                  form.Button2->click();
              }),
              1);
    EXPECT_FALSE(sourceForME4600);
    EXPECT_EQ(counter.Type, TME8254::ME4600);
    EXPECT_EQ(counter.Counter, 7);
    EXPECT_EQ(counter.Mode, 3);
    EXPECT_EQ(counter.BaseAddress, 2);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(MakerCardDialogs30Test, FormsWhoseLibraryOrControlIsMissingWarnAndLeaveTheRecord)
{
    QTemporaryDir empty;
    ScopedMakerFolder none(empty.path());
    const struct {
        const char *name;
        std::function<void(MakerCardDialogs30Test &)> add;
        QString caption;
        // If set, the warning text must contain this.
        QString names = {}; // what the warning names as missing
    } cases[] = {
        {"ME-4600", [](MakerCardDialogs30Test &t) { t.Add<TME4600>(); }, QStringLiteral("ME4600")},
        {"ME-1400", [](MakerCardDialogs30Test &t) { t.Add<TME1400>(); }, QString()},
        {"UE9", [](MakerCardDialogs30Test &t) { t.Add<TLabJack_UE9>(); }, QString()},
        {"U12", [](MakerCardDialogs30Test &t) { t.Add<TLabJack_U12>(); }, QStringLiteral("LabJack U12"),
         QStringLiteral("libljacklm.so")},
        {"AD-USB", [](MakerCardDialogs30Test &t) { t.Add<TVoltcraft_AD_USB>(std::make_unique<TVoltcraft_AD_USB4>()); },
         QStringLiteral("Voltcraft AD-USB")},
        {"PC20", [](MakerCardDialogs30Test &t) { t.Add<TBMC_PC20>(); }, QStringLiteral("BMC PC20TR"),
         QStringLiteral("\"libad4.so\"")},
    };
    for (const auto &c : cases) {
        warnings.clear();
        c.add(*this);
        // The record is taken per case after Add, because each case replaces the host.
        const QByteArray before = RecordOf(*host);
        int result = 0;
        // No dialog may open. EditObjectProperties returns 2, the same result as a cancelled form.
        EXPECT_FALSE(DialogOpenedDuring([&] { result = EditObjectProperties(*host); })) << c.name;
        EXPECT_EQ(result, 2) << c.name;
        // Exactly one warning per device. ASSERT stops the test here, because front() needs it.
        ASSERT_EQ(warnings.size(), 1u) << c.name;
        // A case with no caption does not check it.
        if (!c.caption.isEmpty()) {
            EXPECT_EQ(warnings.front().caption, c.caption) << c.name;
        }
        EXPECT_TRUE(warnings.front().text.contains(c.names)) << c.name << ": " << warnings.front().text.toStdString();
        EXPECT_EQ(RecordOf(*host), before) << c.name;
    }
}

TEST_F(MakerCardDialogs30Test, U12FormOpensOnItsLibrary)
{
    TLabJack_U12 &u12 = Add<TLabJack_U12>();
    QString shown;
    EXPECT_EQ(Edit<TU12Dlg>([&](TU12Dlg &form) {
                  shown = form.PortEdit->text();
                  form.PortEdit->setText(QStringLiteral("001f"));
                  form.Button2->click();
              }),
              1);
    // The U12's local ID shows as four hex digits. Hex 001f is stored as 31.
    EXPECT_EQ(shown, QStringLiteral("0000"));
    EXPECT_EQ(u12.BaseAddress, 31);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(MakerCardDialogs30Test, U12PinDialogLocksSingleEndedInputsToTenVolts)
{
    TLabJack_U12 &u12 = Add<TLabJack_U12>();
    // The form is used directly, without Edit: GetKonfigData fills it, and ApplyKonfig writes it
    // back further down.
    TU12Dlg form;
    form.GetKonfigData(u12);
    EXPECT_EQ(form.FeldTitel->title(), QStringLiteral("Lokale ID [HEX]"));
    EXPECT_EQ(form.PortEdit->text(), QStringLiteral("0000"));
    bool rangeFreeWhenDifferential = false;
    bool lockedWhenSingleEnded = false;
    ConfigurePin<TU12PinConfigDlg>(form, 0, 2, [&](TU12PinConfigDlg &dlg) {
        // Mode 1 leaves the range list enabled. Back on mode 0, it is locked and moved to index 1,
        // whatever was picked before.
        dlg.cbMode->setCurrentIndex(1);
        rangeFreeWhenDifferential = dlg.cbRange->isEnabled();
        dlg.cbRange->setCurrentIndex(0);
        dlg.cbMode->setCurrentIndex(0);
        lockedWhenSingleEnded = !dlg.cbRange->isEnabled() && dlg.cbRange->currentIndex() == 1;
        dlg.OKBtn->click();
    });
    TPin &pin = u12.Ports[TLabJack_U12::AIn]->Pin(2);
    EXPECT_TRUE(rangeFreeWhenDifferential);
    EXPECT_TRUE(lockedWhenSingleEnded);
    // The locked choice gives ±10 V and sets spare int 2 to 1.
    EXPECT_EQ(double(pin.Lower), -10.0);
    EXPECT_EQ(double(pin.Upper), 10.0);
    EXPECT_EQ(SpareInt(pin, 2), 1);

    // Mode 1 with range index 4 gives ±2.5 V and spare byte 1 set to 1.
    ConfigurePin<TU12PinConfigDlg>(form, 0, 2, [](TU12PinConfigDlg &dlg) {
        dlg.cbMode->setCurrentIndex(1);
        dlg.cbRange->setCurrentIndex(4);
        dlg.OKBtn->click();
    });
    EXPECT_EQ(double(pin.Upper), 2.5);
    EXPECT_EQ(double(pin.Lower), -2.5);
    EXPECT_EQ(SpareByte(pin, 1), 1);

    // Hex 00a gives BaseAddress 10 once ApplyKonfig runs.
    form.PortEdit->setText(QStringLiteral("00a"));
    form.ApplyKonfig(u12);
    EXPECT_EQ(u12.BaseAddress, 10);

    // The same form on an AD-USB box gets another field title, and its description holds just the
    // box's name.
    TVoltcraft_AD_USB4 adusb;
    TU12Dlg box;
    box.GetKonfigData(adusb);
    EXPECT_EQ(box.FeldTitel->title(), QStringLiteral("Gerät [HEX]"));
    EXPECT_EQ(box.MemoLines(), QStringList{QStringLiteral("Voltcraft AD-USB")});
}

TEST_F(MakerCardDialogs30Test, UE9PinDialogsFollowPolarityAndDisabling)
{
    TLabJack_UE9 &ue9 = Add<TLabJack_UE9>();
    const QByteArray before = RecordOf(*host);
    bool rangeLockedForBipolar = false;
    bool listsLockedWhenDisabled = false;
    bool directionLocked = false;
    int digitalPort = -1;
    EXPECT_EQ(Edit<TUE9Dlg>([&](TUE9Dlg &form) {
                  form.OptionsBtn->click();
                  ConfigurePin<TUE9PinConfigDlg>(form, 0, 0, [&](TUE9PinConfigDlg &dlg) {
                      // Polarity 1 after range 2 disables the range list and resets it to index 0.
                      dlg.cbRange->setCurrentIndex(2);
                      dlg.cbPolarity->setCurrentIndex(1);
                      rangeLockedForBipolar = !dlg.cbRange->isEnabled() && dlg.cbRange->currentIndex() == 0;
                      dlg.OKBtn->click();
                  });
                  ConfigurePin<TUE9PinConfigDlg>(form, 0, 1, [&](TUE9PinConfigDlg &dlg) {
                      // Disabling a channel locks both its lists.
                      dlg.cbDisable->click();
                      listsLockedWhenDisabled = !dlg.cbRange->isEnabled() && !dlg.cbPolarity->isEnabled();
                      dlg.OKBtn->click();
                  });
                  // The first port whose lines are digital.
                  for (int p = 0; p < int(ue9.Ports.size()) && digitalPort < 0; ++p)
                      if (!ue9.Ports[size_t(p)]->Pins.empty() && PinSettings::IsDigital(ue9.Ports[size_t(p)]->Pin(0)))
                          digitalPort = p;
                  // digitalPort is the first port whose first pin is digital; the loop above
                  // leaves it at -1 if there is none.
                  ConfigurePin<TDigitalPinConfigDlg>(form, digitalPort, 0, [&](TDigitalPinConfigDlg &dlg) {
                      dlg.cbDirection->setCurrentIndex(1);
                      dlg.cbDisable->click();
                      directionLocked = !dlg.cbDirection->isEnabled();
                      dlg.OKBtn->click();
                  });
                  // Cancel after three committed pin dialogs still leaves the host's record as it
                  // was.
                  form.Button1->click();
              }),
              2);
    EXPECT_TRUE(rangeLockedForBipolar);
    EXPECT_TRUE(listsLockedWhenDisabled);
    EXPECT_TRUE(directionLocked);
    EXPECT_EQ(RecordOf(*host), before);

    EXPECT_EQ(Edit<TUE9Dlg>([&](TUE9Dlg &form) {
                  ConfigurePin<TUE9PinConfigDlg>(form, 0, 0, [](TUE9PinConfigDlg &dlg) {
                      dlg.cbPolarity->setCurrentIndex(1);
                      dlg.OKBtn->click();
                  });
                  ConfigurePin<TUE9PinConfigDlg>(form, 0, 1, [](TUE9PinConfigDlg &dlg) {
                      dlg.cbRange->setCurrentIndex(3);
                      dlg.cbDisable->click();
                      dlg.OKBtn->click();
                  });
                  ConfigurePin<TDigitalPinConfigDlg>(form, digitalPort, 0, [](TDigitalPinConfigDlg &dlg) {
                      dlg.cbDirection->setCurrentIndex(1);
                      dlg.OKBtn->click();
                  });
                  form.Button2->click();
              }),
              1);
    const TIOPort &ain = *ue9.Ports[0];
    // Polarity 1 on the first channel gives ±5 V and sets spare byte 2 to 1.
    EXPECT_EQ(double(ain.Pin(0).Lower), -5.0);
    EXPECT_EQ(double(ain.Pin(0).Upper), 5.0);
    EXPECT_EQ(SpareByte(ain.Pin(0), 2), 1);
    // Range index 3 on the disabled channel gives 0 to 0.625, and the disabled mark is spare int
    // 4.
    EXPECT_EQ(double(ain.Pin(1).Upper), 0.625);
    EXPECT_EQ(double(ain.Pin(1).Lower), 0.0);
    EXPECT_EQ(SpareInt(ain.Pin(1), 4), 1);
    // Direction index 1 is stored as Direction 1 on the digital pin.
    EXPECT_EQ(ue9.Ports[size_t(digitalPort)]->Pin(0).Direction, 1);
}

TEST_F(MakerCardDialogs30Test, PC20FormReadsTheDeviceIdAndTheGroupDirections)
{
    TBMC_PC20 &card = Add<TBMC_PC20>();
    TDlg_PC20 form;
    // Filled directly and shown, so that visibility and key input work.
    form.GetKonfigData(card);
    form.show();
    // The device ID is a whole-number field: typed by keys, only digits get in.
    EXPECT_FALSE(form.PortEdit->isVisible());
    // The PC20 form shows a spin box in place of the text field.
    ASSERT_TRUE(form.PortSpin->isVisible());
    EXPECT_EQ(form.PortSpin->text(), QStringLiteral("0"));
    EXPECT_EQ(form.cb_EA[1]->itemText(1), QStringLiteral("Digital 09..16 : AUSGANG"));
    // The window is activated and the spin box focused, so keyClicks reaches it.
    QApplication::setActiveWindow(&form);
    form.PortSpin->setFocus(Qt::MouseFocusReason);
    form.PortSpin->selectAll();
    // The minus, the letters and the comma are rejected; only 12 gets in.
    QTest::keyClicks(form.PortSpin, QStringLiteral("-12abc,"));
    EXPECT_EQ(form.PortSpin->text(), QStringLiteral("12"));
    form.cb_ADSpannung->setCurrentIndex(2);
    form.cb_EA[1]->setCurrentIndex(1);
    // Writes the ID, range index 2 and group 1's output choice into the card.
    form.ApplyKonfig(card);
    EXPECT_EQ(card.BaseAddress, 12);
    EXPECT_EQ(card.RangeIndex, 2);
    EXPECT_TRUE(card.Group(0).IsInput());
    EXPECT_FALSE(card.Group(1).IsInput());
}

TEST_F(MakerCardDialogs30Test, ADescriptionWithoutRoomForALineIsLeftOutNotCut)
{
    // The ME-4600's lists leave less than a line above its buttons.
    TME4600DLG squeezed;
    // A height of 0 means the description was left out, not clipped.
    EXPECT_EQ(squeezed.Memo1->height(), 0);
    TME8100DLG roomy;
    // The ME-8100 form has room for at least one whole line.
    EXPECT_GE(roomy.Memo1->height(), roomy.Memo1->fontMetrics().lineSpacing());
}

// The Meilhaus, UE9 and PC20 forms carry no description: their columns
// end with the fold-out button above OK and Cancel.
TEST_F(MakerCardDialogs30Test, TheMeilhausUe9AndPc20FormsShowNoDescription)
{
    const struct {
        const char *name;
        std::function<std::unique_ptr<TCLabDlg>()> make;
    } forms[] = {
        {"ME-4600", [] { return std::make_unique<TME4600DLG>(); }},
        {"ME-1400", [] { return std::make_unique<TME1400DLG>(); }},
        {"ME-8100", [] { return std::make_unique<TME8100DLG>(false); }},
        {"ME-1000", [] { return std::make_unique<TME8100DLG>(true); }},
        {"8254", [] { return std::make_unique<TME8254DLG>(); }},
        {"UE9", [] { return std::make_unique<TUE9Dlg>(); }},
        {"PC20", [] { return std::make_unique<TDlg_PC20>(); }},
    };
    for (const auto &f : forms) {
        SCOPED_TRACE(f.name);
        std::unique_ptr<TCLabDlg> form = f.make();
        // Shown and folded out, so isVisible reflects the real layout.
        form->show();
        form->OptionsBtn->click();
        EXPECT_FALSE(form->Memo1->isVisible());
        EXPECT_TRUE(form->MemoLines().isEmpty());
        form->hide();
    }
}

// With BMC's library the forms open, titled with the device's name on one
// line, and a run of the device as the form left it reaches the library:
// it opens the device by its name with the directions chosen.
TEST_F(MakerCardDialogs30Test, BmcFormsOpenOnTheMakersLibraryAndARunReachesIt)
{
    // An empty control set is installed, then BMC's controls, which stand on the fake library.
    DispatchControls::Install({});
    BMCControls::Install();
    // The fake lists each library call as text in Calls(); Clear empties the list.
    FakeMakerLibrary fake(QStringLiteral(ZEN_FAKE_MAKER_DIR "/libad4.so"));
    QStringList told;
    // Run messages are gathered; the test fails at the end if any came.
    RunMessages::SetReporter([&told](const QString &m) { told << m; });
    const struct {
        const char *name;
        const char *title;
        std::function<void(MakerCardDialogs30Test &)> add;
        std::function<void(TCLabDlg &)> fill;
        QStringList atStart;
    } cases[] = {
        {"PC16/PC20", "BMC-PC20", [](MakerCardDialogs30Test &t) { t.Add<TBMC_PC20>(); },
         [](TCLabDlg &form) {
             form.PortSpin->setValue(1);
             dynamic_cast<TDlg_PC20 &>(form).cb_EA[1]->setCurrentIndex(1);
         },
         {"ad_open(\"pc20:1\")", "ad_set_line_direction(1, 0x03000001, 0xff)",
          "ad_set_line_direction(1, 0x03000002, 0x0)", "ad_set_line_direction(1, 0x03000003, 0xff)",
          "ad_set_line_direction(1, 0x03000004, 0xff)"}},
        {"meM-ADDA", "BMC meM-ADDA", [](MakerCardDialogs30Test &t) { t.Add<TBMCMEMADDA>(); },
         [](TCLabDlg &form) { form.PortEdit->setText(QStringLiteral("00A")); }, {"ad_open(\"memadda:10\")"}},
        {"meM-ADfo", "BMC meM-ADfo", [](MakerCardDialogs30Test &t) { t.Add<TBMCMEMADFO>(); },
         [](TCLabDlg &form) { form.PortEdit->setText(QStringLiteral("011")); }, {"ad_open(\"memadfo:17\")"}},
        {"meM-PIO", "BMC meM-PIO", [](MakerCardDialogs30Test &t) { t.Add<TBMCMEMPIO>(); },
         [](TCLabDlg &form) {
             form.PortEdit->setText(QStringLiteral("002"));
             auto *aInput = form.findChild<QRadioButton *>(QStringLiteral("A_alsEingang"));
             ASSERT_NE(aInput, nullptr);
             aInput->click();
         },
         {"ad_open(\"mempio:2\")", "ad_set_line_direction(1, 0x03000001, 0xff)",
          "ad_set_line_direction(1, 0x03000002, 0xff)", "ad_set_line_direction(1, 0x03000003, 0xf0)"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.add(*this);
        warnings.clear();
        QString title;
        EXPECT_EQ(Edit<TCLabDlg>([&](TCLabDlg &form) {
                      title = form.windowTitle();
                      c.fill(form);
                      form.Button2->click();
                  }),
                  1);
        EXPECT_EQ(title, QString::fromLatin1(c.title));
        EXPECT_TRUE(warnings.empty());
        // Cleared after the edit, so only the calls made by SimStart are compared.
        fake.Clear();
        // SimStart opens the device by name and the number from the form: hex 00A gives 10 and 011
        // gives 17. PC20 group 1 chosen as output gets direction 0x0, while its other groups get
        // 0xff.
        host->SimStart();
        EXPECT_EQ(fake.Calls(), c.atStart);
        host->Calculate();
        // Calculate must call the library beyond what the start made.
        EXPECT_GT(fake.Calls().size(), c.atStart.size());
        fake.Clear();
        host->SimStop();
        // SimStop closes handle 1 and makes no other call.
        EXPECT_EQ(fake.Calls(), QStringList{"ad_close(1)"});
    }
    RunMessages::SetReporter({});
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
}

// The PC16/PC20 and meM-PIO forms as they open on BMC's library, and the
// warning without it, in the three languages.
TEST_F(MakerCardDialogs30Test, BmcScreenshots)
{
    DispatchControls::Install({});
    BMCControls::Install();
    const QString folder = QStringLiteral(ZEN_SCREENSHOT_DIR);
    // Creates the screenshot folder if it is not there.
    QDir().mkpath(folder);
    InEveryLanguage([&](const QString &suffix) {
        // pc20 then mempio, each Add replacing the host.
        for (const char *name : {"pc20", "mempio"}) {
            if (QLatin1String(name) == QLatin1String("pc20"))
                Add<TBMC_PC20>();
            else
                Add<TBMCMEMPIO>();
            EXPECT_EQ(Edit<TCLabDlg>([&](TCLabDlg &form) {
                          form.OptionsBtn->click();
                          // Events are processed so the folded-out layout settles before the grab.
                          QApplication::processEvents();
                          EXPECT_TRUE(form.grab().save(
                              QDir(folder).filePath(QStringLiteral("release30-bmc-%1-libad4").arg(QLatin1String(name)) + suffix)));
                          form.Button1->click();
                      }),
                      2);
        }
        QTemporaryDir empty;
        // For the rest of this language pass the library is missing; the scope ends with the
        // lambda body.
        ScopedMakerFolder none(empty.path());
        for (const char *name : {"pc20", "mempio"}) {
            if (QLatin1String(name) == QLatin1String("pc20"))
                Add<TBMC_PC20>();
            else
                Add<TBMCMEMPIO>();
            warnings.clear();
            // Any result but 1: the form is not committed.
            EXPECT_NE(EditObjectProperties(*host), 1);
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_TRUE(warnings.front().text.contains(QStringLiteral("libad4.so")));
            // The captured warning is rebuilt in a QMessageBox only to take its screenshot.
            QMessageBox box(QMessageBox::Warning, warnings.front().caption, warnings.front().text);
            box.show();
            QApplication::processEvents();
            EXPECT_TRUE(box.grab().save(
                QDir(folder).filePath(QStringLiteral("release30-bmc-%1-missing").arg(QLatin1String(name)) + suffix)));
        }
    });
}

TEST_F(MakerCardDialogs30Test, Screenshots)
{
    InEveryLanguage([](const QString &suffix) {
        {
            TME4600 device;
            TME4600DLG form;
            // Item 1 of port A's list is the output choice.
            EXPECT_EQ(form.cb_PortA->itemText(1), Sprachen::Pick(QStringLiteral("Port A: Ausgang"), QStringLiteral("Port A: Output"),
                                                                  QStringLiteral("Port A: Sortie")));
            SaveCardScreenshot30(form, device, "release30-meilhaus-me4600", suffix);
        }
        {
            TME8100 device;
            TME8100DLG form;
            SaveCardScreenshot30(form, device, "release30-meilhaus-me8100", suffix);
        }
        {
            TME8254 device;
            TME8254DLG form;
            SaveCardScreenshot30(form, device, "release30-meilhaus-8254", suffix);
        }
        {
            TBMC_PC20 device;
            TDlg_PC20 form;
            SaveCardScreenshot30(form, device, "release30-bmc-pc20", suffix);
        }
        {
            // Pin dialogs are shot alone, with a pin's name set as their title.
            TU12PinConfigDlg dlg;
            dlg.setWindowTitle(QStringLiteral("AI0"));
            dlg.ApplyRule();
            SaveScreenshot30(dlg, "release30-labjack-u12-pin", suffix);
        }
        {
            TUE9PinConfigDlg dlg;
            dlg.setWindowTitle(QStringLiteral("AIN0"));
            // The disable check box's text is checked in each language before the shot.
            EXPECT_EQ(dlg.cbDisable->text(), Sprachen::Pick(QStringLiteral("Kanal &deaktivieren"), QStringLiteral("&Disable channel"),
                                                            QStringLiteral("&Désactiver")));
            SaveScreenshot30(dlg, "release30-labjack-ue9-pin", suffix);
        }
    });
}

} // namespace
