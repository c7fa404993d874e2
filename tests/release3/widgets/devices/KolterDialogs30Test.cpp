// The release-3.0 forms of the Kolter cards and ELV's ADA 16-2 driven
// offscreen on real drivers as a user does: options that act while the form
// is open, OK writing the form into the card, Cancel leaving the host's
// record byte for byte as it was.
#include "core/model/ComponentDialogs.h"
#include "core/program/Release.h"
#include "core/text/Sprachen.h"
#include "hardware/BTHardware.h"
#include "props/Pin_edit.h"
#include "release3/widgets/Release3Dialogs.h"
#include "release3/widgets/devices/KolterDlgs30.h"
#include "support/ComponentRecord.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include "release3/widgets/devices/CardFormDriver30.h"
#include <gtest/gtest.h>

namespace {

// Fixture that installs the release-3 dialogs, builds one TBTHardware host around a chosen driver
// and opens its form through EditForm30. TearDown unregisters the TBTHardware dialog and sets the
// language back to index 0, so the next test starts in the first language.
class KolterDialogs30Test : public ::testing::Test {
protected:
    void SetUp() override { InstallRelease3Dialogs(); }
    void TearDown() override
    {
        ComponentDialogs().Unregister(QStringLiteral("TBTHardware"));
        Sprachen::SetLanguageIndex(0);
    }

    // Each call replaces host, so only the most recently added device is the one Edit opens. The
    // cast assumes the host's Driver() is the Device just passed in.
    template <class Device>
    Device &Add()
    {
        host = MakeBauteil<TBTHardware>(std::make_unique<Device>());
        return static_cast<Device &>(*host->Driver());
    }

    // Returns whatever EditForm30 reports. In these tests 1 goes with the form's values being
    // stored, and 2 with the host's record left unchanged.
    template <class Form>
    int Edit(const std::function<void(Form &)> &act)
    {
        return EditForm30<Form>(*host, act);
    }

    // Release 3.0 stays selected for the fixture's lifetime. Members are destroyed in reverse
    // order, so host goes before the edition is reset.
    Release::Scoped edition{Release::Release30()};
    std::unique_ptr<TBTHardware> host;
};

// Both helpers read only the first pin, so the port must have at least one. The limit is converted
// to double to compare with plain literals.
double Upper(const TIOPort &port) { return double(port.Pins.front()->Upper); }
double Lower(const TIOPort &port) { return double(port.Pins.front()->Lower); }

TEST_F(KolterDialogs30Test, AD12LCAppliesItsOptionsAtOnceAndStoresTheControlByte)
{
    TAD12LC &card = Add<TAD12LC>();
    card.BaseAddress = 0x300;
    double upperWhileOpen = 0;
    bool digitalInputWhileOpen = true;
    QString shownAddress;
    // The lambda runs while the form is open. Values are copied out to show that the driver
    // changed before the form was closed.
    EXPECT_EQ(Edit<TAD12LC_Dlg>([&](TAD12LC_Dlg &form) {
                  shownAddress = form.PortEdit->text();
                  EXPECT_EQ(form.FeldTitel->title(), QStringLiteral("Basisadresse [HEX]"));
                  EXPECT_EQ(form.windowTitle(), card.Name);
                  EXPECT_TRUE(form.unipolar->isChecked());
                  EXPECT_TRUE(form.alsEingang->isChecked());
                  form.bipolar->click();
                  form.alsAusgang->click();
                  // The bipolar click already acts on the converter: its upper limit is 2.5 while
                  // the form is still open.
                  upperWhileOpen = Upper(card.Converter());
                  digitalInputWhileOpen = card.Digital().IsInput();
                  // Hex without a prefix; on commit 2a0 becomes BaseAddress 0x2A0.
                  form.PortEdit->setText(QStringLiteral("2a0"));
                  // Edit returns 1 here and the card then holds the typed address, so this press
                  // commits the form.
                  form.findChild<QPushButton *>(QStringLiteral("Button1"))->click(); // OK
              }),
              1);
    // 0x300 was shown as three hex digits with no prefix.
    EXPECT_EQ(shownAddress, QStringLiteral("300"));
    EXPECT_EQ(upperWhileOpen, 2.5);
    EXPECT_FALSE(digitalInputWhileOpen);
    EXPECT_EQ(card.BaseAddress, 0x2A0);
    // Bipolar converter with digital output gives 0x88. The second edit changes only the digital
    // direction to input and gives 0x98, so input sets the 0x10 bit on top.
    EXPECT_EQ(card.ControlByte, 0x88);
    EXPECT_FALSE(card.Converter().Unipolar);
    // Bipolar makes the range symmetric around zero: -2.5 to 2.5.
    EXPECT_EQ(Lower(card.Converter()), -2.5);
    EXPECT_FALSE(card.Digital().IsInput());

    // The second edit opens on the stored state, so only the direction changes before Button2
    // commits.
    EXPECT_EQ(Edit<TAD12LC_Dlg>([](TAD12LC_Dlg &form) {
                  form.alsEingang->click();
                  form.Button2->click();
              }),
              1);
    EXPECT_EQ(card.ControlByte, 0x98);
    EXPECT_TRUE(card.Digital().IsInput());
}

TEST_F(KolterDialogs30Test, AnalogueCardWithoutConverterLocksTheRangeAndTheNextModelTakesItAgain)
{
    TPCIAnalogkarte &card = Add<TPCIAnalogkarte>();
    bool enabledForDac = true;
    bool enabledAgain = false;
    double upperAgain = 0;
    EXPECT_EQ(Edit<TPCIA_Dlg>([&](TPCIA_Dlg &form) {
                  form.Spannungscombo->setCurrentIndex(3); // 0..5 V
                  // Choosing the model without a converter disables the range combo. The 0..5 V
                  // choice made just before must survive this.
                  form.ModellCombo->setCurrentIndex(TPCIAnalogkarte::kDacOnly);
                  enabledForDac = form.Spannungscombo->isEnabled();
                  // Back on model 0, the combo is enabled again and the first port already carries
                  // the 0..5 V range, 5.0 at the top.
                  form.ModellCombo->setCurrentIndex(0);
                  enabledAgain = form.Spannungscombo->isEnabled();
                  upperAgain = Upper(*card.Ports.front());
                  form.Button2->click();
              }),
              1);
    EXPECT_FALSE(enabledForDac);
    EXPECT_TRUE(enabledAgain);
    EXPECT_EQ(upperAgain, 5.0);
    // The stored model is the last one chosen, 0, and range index 3 keeps its lower limit at 0.
    EXPECT_EQ(card.CardType(), 0);
    EXPECT_EQ(card.InputRange(), 3);
    EXPECT_EQ(Lower(*card.Ports.front()), 0.0);
}

TEST_F(KolterDialogs30Test, Counter1ShowsItsAddressInFourDigits)
{
    TCounter1 &card = Add<TCounter1>();
    card.BaseAddress = 0x0300;
    EXPECT_EQ(Edit<TCounter1Dlg>([](TCounter1Dlg &form) {
                  // Counter1 pads the same address to four hex digits, 0300, unlike AD12LC's 300.
                  EXPECT_EQ(form.PortEdit->text(), QStringLiteral("0300"));
                  // The form opens on the driver's default oscillator.
                  EXPECT_EQ(form.CB_OSC->currentIndex(), TCounter1::kDefaultOscillator);
                  form.CB_OSC->setCurrentIndex(0);
                  form.Button2->click();
              }),
              1);
    EXPECT_EQ(card.Oscillator, 0);
}

// Each card once: a change the user makes, what OK stores, and Cancel after
// the same change leaving the record as it was.
struct KolterCardCase {
    // Label streamed into every failure message.
    const char *name;
    // Creates the device in the fixture and returns it as its interface.
    std::function<TIOInterface &(KolterDialogs30Test &)> add;
    // Applied in both edits, the cancelled one and the committed one.
    std::function<void(TCLabDlg &)> change;
    // Checks the device after the committed edit.
    std::function<void(TIOInterface &)> check;
};

class KolterCards30Test : public KolterDialogs30Test {
public:
    template <class Device>
    static std::function<TIOInterface &(KolterDialogs30Test &)> Maker()
    {
        // Add is protected in the base fixture, so the lambda reaches it through
        // KolterCards30Test. Run always passes itself, which makes the cast valid.
        return [](KolterDialogs30Test &t) -> TIOInterface & { return static_cast<KolterCards30Test &>(t).Add<Device>(); };
    }
    void Run(const KolterCardCase &c)
    {
        TIOInterface &device = c.add(*this);
        // Serialized host record before any edit; the cancelled edit must leave it byte for byte
        // equal.
        const QByteArray before = RecordOf(*host);
        EXPECT_EQ(Edit<TCLabDlg>([&](TCLabDlg &form) {
                      EXPECT_EQ(form.windowTitle(), device.Name) << c.name;
                      // The options button is pressed first, as a user does to reach the options.
                      form.OptionsBtn->click();
                      c.change(form);
                      // A pin editor selection is also made, so even that must not reach the
                      // record on Cancel.
                      form.PinEdit1->PortList->setCurrentRow(0);
                      // Result 2 and the unchanged record below show that Button1 cancels this
                      // form.
                      form.Button1->click();
                  }),
                  2)
            << c.name;
        EXPECT_EQ(RecordOf(*host), before) << c.name;
        // Same change, then Button2. A result of 1 and a record that differs from before show the
        // change was stored.
        EXPECT_EQ(Edit<TCLabDlg>([&](TCLabDlg &form) {
                      c.change(form);
                      form.Button2->click();
                  }),
                  1)
            << c.name;
        c.check(device);
        EXPECT_NE(RecordOf(*host), before) << c.name;
    }
};

// Unchecked downcast. Each case's check pairs it with the type its own Maker built.
template <class T>
T &As(TIOInterface &d)
{
    return static_cast<T &>(d);
}

// Finds a combo by object name. ASSERT_NE in a void helper returns only from the helper, so the
// failure is recorded and the case goes on.
template <class Combo>
void Choose(TCLabDlg &form, const char *name, int index)
{
    auto *combo = form.findChild<Combo *>(QString::fromLatin1(name));
    ASSERT_NE(combo, nullptr) << name;
    combo->setCurrentIndex(index);
}

TEST_F(KolterCards30Test, EveryCardAppliesOkAndCancelRestoresItsRecord)
{
    const KolterCardCase cases[] = {
        {"AD12LC", Maker<TAD12LC>(),
         [](TCLabDlg &f) {
             // The same two options as the first test, so the expected control byte is again 0x88.
             f.findChild<QRadioButton *>(QStringLiteral("bipolar"))->click();
             f.findChild<QRadioButton *>(QStringLiteral("alsAusgang"))->click();
         },
         [](TIOInterface &d) { EXPECT_EQ(As<TAD12LC>(d).ControlByte, 0x88); }},
        {"ADGVT", Maker<TADGVT>(), [](TCLabDlg &f) { Choose<QComboBox>(f, "SpannungsCombo", 0); },
         [](TIOInterface &d) { EXPECT_NEAR(Upper(As<TADGVT>(d).Converter()), 10.0 / 3, 1e-3); }},
        {"PCI analogue", Maker<TPCIAnalogkarte>(), [](TCLabDlg &f) { Choose<QComboBox>(f, "ModellCombo", 3); },
         [](TIOInterface &d) { EXPECT_EQ(As<TPCIAnalogkarte>(d).CardType(), 3); }},
        {"PCI digital", Maker<TPCIDigitalkarte>(), [](TCLabDlg &f) { Choose<QComboBox>(f, "ModellCombo", 0); },
         [](TIOInterface &d) { EXPECT_EQ(As<TPCIDigitalkarte>(d).CardType(), 0); }},
        {"COUNTER-1", Maker<TCounter1>(), [](TCLabDlg &f) { Choose<QComboBox>(f, "CB_OSC", 1); },
         [](TIOInterface &d) { EXPECT_EQ(As<TCounter1>(d).Oscillator, 1); }},
        {"VModul A/D", Maker<TVModulAD>(),
         [](TCLabDlg &f) {
             // Range index 3 must give the first port an upper limit of 5.0.
             Choose<QComboBox>(f, "Spannungscombo", 3);
             // Index 4 in the form's COM list is stored as ComNumber 4.
             f.ComListe->setCurrentIndex(4);
         },
         [](TIOInterface &d) {
             EXPECT_EQ(As<TVModulAD>(d).Range(), 3);
             EXPECT_EQ(As<TVModulAD>(d).ComNumber(), 4);
             EXPECT_EQ(Upper(*d.Ports.front()), 5.0);
         }},
        {"PCI-DAC 416", Maker<TDAC416>(),
         [](TCLabDlg &f) {
             // Range index 2 with unipolar gives 0 to 10 on the outputs.
             Choose<QComboBox>(f, "SpannungsCombo", 2);
             f.findChild<QRadioButton *>(QStringLiteral("rb_Unipolar"))->click();
         },
         [](TIOInterface &d) {
             EXPECT_EQ(As<TDAC416>(d).Outputs().Range(), 2);
             EXPECT_TRUE(As<TDAC416>(d).Outputs().Unipolar());
             EXPECT_EQ(Lower(As<TDAC416>(d).Outputs()), 0.0);
             EXPECT_EQ(Upper(As<TDAC416>(d).Outputs()), 10.0);
         }},
        {"ADA 16-2", Maker<TADA162>(),
         [](TCLabDlg &f) {
             // Resolution index 7 gives the first input pin a RawMax of 511.
             Choose<QComboBox>(f, "CB_ADBits", 7);
             // Typed as hex; stored as 0x310.
             f.PortEdit->setText(QStringLiteral("310"));
         },
         [](TIOInterface &d) {
             EXPECT_EQ(As<TADA162>(d).Inputs().Resolution(), 7);
             EXPECT_EQ(As<TADA162>(d).Inputs().Pins.front()->RawMax, 511);
             EXPECT_EQ(d.BaseAddress, 0x310);
         }},
    };
    // All cases share one fixture, and each one's Add replaces the host of the one before.
    for (const KolterCardCase &c : cases)
        Run(c);
}

TEST_F(KolterDialogs30Test, FormsSpeakTheLanguageAndScreenshots)
{
    // The body runs inside InEveryLanguage, which passes a suffix for the screenshot files. Pick
    // chooses the expected text in German, English, French order.
    InEveryLanguage([](const QString &suffix) {
        {
            // Card and form are built without a host and meet only in the screenshot call.
            TAD12LC card;
            TAD12LC_Dlg form;
            EXPECT_EQ(form.alsEingang->text(),
                      Sprachen::Pick(QStringLiteral("als &Eingang"), QStringLiteral("as &input"), QStringLiteral("&entrée")));
            SaveCardScreenshot30(form, card, "release30-kolter-ad12lc", suffix);
            // Checked again after the screenshot, so the title holds while the form is shown with
            // a card.
            EXPECT_EQ(form.FeldTitel->title(), Sprachen::Pick(QStringLiteral("Basisadresse [HEX]"),
                                                              QStringLiteral("Port address [HEX]"),
                                                              QStringLiteral("Adresse port [HEX]")));
        }
        {
            TPCIAnalogkarte card;
            TPCIA_Dlg form;
            EXPECT_EQ(form.ModellCombo->itemText(2), Sprachen::Pick(QStringLiteral("PCI-DA-Karte"), QStringLiteral("PCI-DA card"),
                                                                     QStringLiteral("Carte PCI-NA")));
            SaveCardScreenshot30(form, card, "release30-kolter-pci-analogue", suffix);
        }
        {
            TDAC416 card;
            TDAC416_Dlg form;
            SaveCardScreenshot30(form, card, "release30-kolter-dac416", suffix);
        }
        {
            TADA162 card;
            TADA162DLG form;
            // In the ADA 16-2 form, Button1 carries the Cancel text.
            EXPECT_EQ(form.Button1->text(), Sprachen::Pick(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"),
                                                           QStringLiteral("&Annuler")));
            SaveCardScreenshot30(form, card, "release30-elv-ada162", suffix);
        }
    });
}

} // namespace
