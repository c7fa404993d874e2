// The dialogs of the port-I/O devices opened through their hardware
// component offscreen, as a user does: the address typed into its row and
// OK taken, Cancel leaving the record as it was, and pictures of every
// dialog in German, English and French.
#include "core/model/PinEditModel.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/cards/PortIoDevices.h"
#include "hardware/cards/chip8255/Interface8255.h"
#include "hardware/cards/kolter_analogue/DAC4.h"
#include "hardware/cards/kolter_analogue/DAC416.h"
#include "hardware/cards/kolter_analogue/PCIAnalogkarte.h"
#include "hardware/cards/kolter_digital/PCIDigitalkarte.h"
#include "hardware/widgets/ComDlg.h"
#include "props/Default_Dlg.h"
#include "props/HexEdit.h"
#include "props/PropRows.h"
#include "props/Props.h"
#include "support/ComponentRecord.h"
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QTimer>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Writes everything the device stores through writeToStream into bytes. Two equal results
// therefore mean that nothing the device saves has changed.
QByteArray RecordOf(TIOInterface &device)
{
    QByteArray bytes;
    ValueWriter writer(bytes);
    device.writeToStream(writer);
    return bytes;
}

// Every generic dialog that opens runs `user` on the shown dialog.
class DialogUser {
public:
    // The callback is copied into the factory, so it is fixed for this object's lifetime. A new
    // DialogUser replaces the factory, and the destructor empties it. Where one test needs two,
    // braces end the first before the next is built.
    explicit DialogUser(std::function<void(TDefault_Dlg &)> user)
    {
        PropertyDialog::InstallFactory([user] {
            auto dialog = std::make_unique<TDefault_Dlg>();
            dialog->OnShown = user;
            return std::unique_ptr<PropertyDialog>(std::move(dialog));
        });
    }
    ~DialogUser() { PropertyDialog::InstallFactory({}); }
};

// The row of the address: an edit row captioned "... [hex]", "[LPT]" or "[COM]".
QLineEdit *AddressEdit(TDefault_Dlg &dialog)
{
    // Only edit rows are looked at, so a combo row such as "Bereich [Jumper]" is passed over even
    // though its name also ends in ']'. The first match wins, and nullptr is returned when there
    // is none.
    for (int i = 0; i < dialog.Page->RowCount(); ++i)
        if (auto *edit = dynamic_cast<TEditProp *>(dialog.Page->Prop(i)))
            if (edit->Name.endsWith(QLatin1Char(']')))
                return edit->Row->Edit;
    return nullptr;
}

// Needs an exact name on a combo row. Callers that dereference the result without a check rely on
// the row being there.
QComboBox *ComboNamed(TDefault_Dlg &dialog, const QString &name)
{
    for (int i = 0; i < dialog.Page->RowCount(); ++i)
        if (auto *combo = dynamic_cast<TComboProp *>(dialog.Page->Prop(i)); combo && combo->Name == name)
            return combo->Row->Combo;
    return nullptr;
}

// The user picks item `index` with the arrow keys (a combo box reports a
// user's choice, not a change made in code).
void Pick(QComboBox *combo, int index)
{
    // An ASSERT failing here leaves only Pick, not the test.
    ASSERT_NE(combo, nullptr);
    // Steps one key at a time in the needed direction. For example, from item 0 to index 2 takes
    // two Down presses.
    while (combo->currentIndex() < index)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > index)
        QTest::keyClick(combo, Qt::Key_Up);
}

// The devices with a property dialog (the DAC-4 shows an information box).
QStringList DialogDevices()
{
    // Every registered port-I/O class except TDAC4, which is tested on its own below.
    QStringList names = PortIoDeviceClasses();
    names.removeAll(QStringLiteral("TDAC4"));
    return names;
}

// Clears the field by select-all and Delete, then types key by key. The field's own key handling,
// such as its hex filter and length limit, therefore applies as it would for a user.
void TypeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

class PortIoDialogs : public ::testing::Test {
protected:
    // Language 0 and the translations are set before the devices are registered and created by
    // name. TearDown returns to language 0 for the next test.
    void SetUp() override
    {
        Sprachen::SetLanguageIndex(0);
        Translator::BuildTranslations();
        RegisterPortIoDevices();
    }
    void TearDown() override { Sprachen::SetLanguageIndex(0); }
};

TEST_F(PortIoDialogs, TheAddressTypedAndOkReachTheDeviceAndItsPorts)
{
    for (const QString &name : DialogDevices()) {
        TBTHardware host(DeviceRegistry::Instance().Create(name));
        TIOInterface &device = *host.Driver();
        bool shown = false;
        // TRelaiskarte picks its port from an LPT combo instead of a typed hex address. Its item 2
        // is expected to become base address 2.
        const bool printerPort = name == QStringLiteral("TRelaiskarte");
        DialogUser user([&](TDefault_Dlg &dialog) {
            shown = true;
            EXPECT_EQ(dialog.windowTitle(), device.Name);
            EXPECT_FALSE(dialog.PinBtn->isHidden());
            if (printerPort) {
                QComboBox *combo = ComboNamed(dialog, QStringLiteral("LPT"));
                ASSERT_NE(combo, nullptr);
                combo->setCurrentIndex(2);
            } else {
                QLineEdit *edit = AddressEdit(dialog);
                ASSERT_NE(edit, nullptr) << name.toStdString();
                // "2f8" fits in the four allowed digits and must arrive as 0x2F8.
                EXPECT_EQ(edit->maxLength(), 4);
                EXPECT_TRUE(HexField::IsHexField(*edit));
                TypeInto(edit, QStringLiteral("2f8"));
            }
            QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
        });
        EXPECT_EQ(host.EditProperties(), PropertyDialog::mrOK) << name.toStdString();
        EXPECT_TRUE(shown);
        const uint16_t expected = printerPort ? 2 : 0x2F8;
        EXPECT_EQ(device.BaseAddress, expected) << name.toStdString();
        // The first port's registers begin at the base address.
        EXPECT_EQ(device.Ports.front()->BaseAddress, expected) << name.toStdString();
    }
}

// Types 0300 and moves every combo row to its last item. Cancel must then leave the stored record
// exactly as it was.
TEST_F(PortIoDialogs, CancelLeavesTheRecordByteForByte)
{
    for (const QString &name : DialogDevices()) {
        TBTHardware host(DeviceRegistry::Instance().Create(name));
        TIOInterface &device = *host.Driver();
        const QByteArray before = RecordOf(device);
        DialogUser user([&](TDefault_Dlg &dialog) {
            if (QLineEdit *edit = AddressEdit(dialog))
                TypeInto(edit, QStringLiteral("0300"));
            // count() - 1 is each combo's last item. Pick presses keys, so the dialog sees user
            // choices.
            for (int i = 0; i < dialog.Page->RowCount(); ++i)
                if (auto *combo = dynamic_cast<TComboProp *>(dialog.Page->Prop(i)))
                    Pick(combo->Row->Combo, combo->Row->Combo->count() - 1);
            QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
        });
        EXPECT_EQ(host.EditProperties(), PropertyDialog::mrCancel);
        EXPECT_EQ(RecordOf(device), before) << name.toStdString();
    }
}

// Item 1 on Port B and on Port CH gives control word 0x80 with all 24 lines as inputs. The last
// input, index 23, is C7.
TEST_F(PortIoDialogs, The8255sDirectionsChosenInTheDropDowns)
{
    TBTHardware host(std::make_unique<T8255Interface>());
    DialogUser user([&](TDefault_Dlg &dialog) {
        ComboNamed(dialog, QStringLiteral("Port B"))->setCurrentIndex(1);
        ComboNamed(dialog, QStringLiteral("Port CH"))->setCurrentIndex(1);
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    });
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(static_cast<T8255Interface &>(*host.Driver()).ControlWord, 0x80);
    EXPECT_EQ(host.InputCount, 24);
    EXPECT_EQ(host.OutputCount, 0);
    EXPECT_EQ(host.Input(23).Name, QStringLiteral("C7"));
}

// A direction chosen in the open dialog renames the port at once for the
// "Pins & Ports" button; Cancel gives the ports back as they were.
TEST_F(PortIoDialogs, The8255sPortsFollowTheDropDownsWhileTheDialogIsOpen)
{
    // The default device has port A as an output, as the checks after Cancel show.
    TBTHardware host(std::make_unique<T8255Interface>());
    auto &device = static_cast<T8255Interface &>(*host.Driver());
    QStringList shown;
    DialogUser user([&](TDefault_Dlg &dialog) {
        // Port A item 0 and Port CH item 1 rename the ports at once. The pin ports listed while
        // the dialog is open are the ones the pins button would show.
        Pick(ComboNamed(dialog, QStringLiteral("Port A")), 0);
        Pick(ComboNamed(dialog, QStringLiteral("Port CH")), 1);
        for (IPinEditPort *port : dialog.PinPorts())
            shown << port->Name();
        QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
    });
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("8255 Port A als Eingang"), QStringLiteral("8255 Port B als Eingang"),
                                  QStringLiteral("8255 Port C als Ausgang (Bit 0..3)"),
                                  QStringLiteral("8255 Port C als Ausgang (Bit 4..7)")}));
    // After Cancel, port A, the fourth port, index 3, and the control word are all as they were
    // before.
    EXPECT_EQ(device.Port(0).Name, QStringLiteral("8255 Port A als Ausgang"));
    EXPECT_FALSE(device.Port(0).IsInput());
    EXPECT_TRUE(device.Port(3).IsInput());
    EXPECT_EQ(device.ControlWord, T8255Interface::kDefaultControlWord);
}

// The PCI cards' ports follow the type and range rows at once; the analogue
// card's range row is greyed for the type without a converter. Cancel
// gives the card back as it was, OK keeps the type chosen.
TEST_F(PortIoDialogs, ThePciCardsFollowTypeAndRangeWhileTheDialogIsOpen)
{
    TBTHardware analogue(std::make_unique<TPCIAnalogkarte>());
    auto &card = static_cast<TPCIAnalogkarte &>(*analogue.Driver());
    {
        DialogUser user([&](TDefault_Dlg &dialog) {
            QComboBox *type = ComboNamed(dialog, QStringLiteral("Typ"));
            QComboBox *range = ComboNamed(dialog, QStringLiteral("Bereich [Jumper]"));
            // The test stops here if either row is missing.
            ASSERT_TRUE(type && range);
            EXPECT_TRUE(range->isEnabled());
            // Each pick acts at once. Type 3 gives one pin port and range 2 reaches the card.
            // kDacOnly greys the range row and gives three ports. Type 0 enables the row again.
            Pick(type, 3);
            EXPECT_EQ(dialog.PinPorts().size(), 1u);
            Pick(range, 2);
            EXPECT_EQ(card.InputRange(), 2);
            Pick(type, TPCIAnalogkarte::kDacOnly);
            EXPECT_FALSE(range->isEnabled());
            EXPECT_EQ(dialog.PinPorts().size(), 3u);
            Pick(type, 0);
            EXPECT_TRUE(range->isEnabled());
            QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
        });
        EXPECT_EQ(analogue.EditProperties(), PropertyDialog::mrCancel);
    }
    // Cancel restores the default type, range 0 and all four ports.
    EXPECT_EQ(card.CardType(), TPCIAnalogkarte::kDefaultType);
    EXPECT_EQ(card.InputRange(), 0);
    EXPECT_EQ(card.Ports.size(), 4u);
    {
        // The dialog of a card without a converter opens with the range greyed.
        card.SetCardType(TPCIAnalogkarte::kDacOnly);
        DialogUser user([&](TDefault_Dlg &dialog) {
            EXPECT_FALSE(ComboNamed(dialog, QStringLiteral("Bereich [Jumper]"))->isEnabled());
            QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
        });
        // Only the greyed row is checked, so the result of this run is ignored.
        analogue.EditProperties();
    }

    TBTHardware digital(std::make_unique<TPCIDigitalkarte>());
    auto &relays = static_cast<TPCIDigitalkarte &>(*digital.Driver());
    // The digital card starts with two ports. Type 0 leaves one, and OK keeps that.
    DialogUser user([&](TDefault_Dlg &dialog) {
        EXPECT_EQ(dialog.PinPorts().size(), 2u);
        Pick(ComboNamed(dialog, QStringLiteral("Typ")), 0);
        EXPECT_EQ(dialog.PinPorts().size(), 1u);
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    });
    EXPECT_EQ(digital.EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(relays.CardType(), 0);
    EXPECT_EQ(relays.Ports.size(), 1u);
}

// Range and mode of the PCI-DAC 416 reach its outputs at once.
TEST_F(PortIoDialogs, TheDac416sRangeAndModeActWhileTheDialogIsOpen)
{
    TBTHardware host(std::make_unique<TDAC416>());
    auto &dac = static_cast<TDAC416 &>(*host.Driver());
    // The starting range and mode are kept so that the ones picked differ and Cancel can be
    // checked against them.
    const int range = dac.Outputs().Range();
    const bool unipolar = dac.Outputs().Unipolar();
    DialogUser user([&](TDefault_Dlg &dialog) {
        // (range + 1) % 3 is always another of the three ranges, for example 2 becomes 0. The mode
        // item is chosen so that Unipolar() turns over.
        Pick(ComboNamed(dialog, QStringLiteral("Bereich")), (range + 1) % 3);
        Pick(ComboNamed(dialog, QStringLiteral("Modus")), unipolar ? 1 : 0);
        EXPECT_EQ(dac.Outputs().Range(), (range + 1) % 3);
        EXPECT_EQ(dac.Outputs().Unipolar(), !unipolar);
        QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
    });
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(dac.Outputs().Range(), range);
    EXPECT_EQ(dac.Outputs().Unipolar(), unipolar);
}

TEST_F(PortIoDialogs, TheDac4ShowsItsInformationBoxInThreeLanguages)
{
    // No DialogUser is installed here, so the device's own information box shows.
    InstallHardwareWidgets();
    QDir().mkpath(QStringLiteral(ZEN_SCREENSHOT_DIR));
    const char *const suffix[] = {"de", "en", "fr"};
    for (uint8_t language = 0; language < 3; ++language) {
        Sprachen::SetLanguageIndex(language);
        TBTHardware host(std::make_unique<TDAC4>());
        QString caption, text;
        // The box is modal: a user reads it and presses OK.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            text = box->text();
            EXPECT_TRUE(box->grab().toImage().save(
                QStringLiteral(ZEN_SCREENSHOT_DIR "/portio_TDAC4_%1.png").arg(QLatin1String(suffix[language]))));
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(host.EditProperties(), PropertyDialog::mrOK);
        // The caption is the same in all three languages.
        EXPECT_EQ(caption, QStringLiteral("Kolter DAC-4"));
        EXPECT_EQ(text, TDAC4::InformationText());
        // The box changes nothing, so the base address stays 0x300.
        EXPECT_EQ(host.Driver()->BaseAddress, 0x300);
    }
}

TEST_F(PortIoDialogs, PicturesInThreeLanguages)
{
    QDir().mkpath(QStringLiteral(ZEN_SCREENSHOT_DIR));
    const char *const suffix[] = {"de", "en", "fr"};
    for (uint8_t language = 0; language < 3; ++language) {
        Sprachen::SetLanguageIndex(language);
        for (const QString &name : DialogDevices()) {
            TBTHardware host(DeviceRegistry::Instance().Create(name));
            // A base address is set before opening so the picture shows one. The relay card takes
            // LPT item 1, and the others take 0x378.
            host.Driver()->BaseAddress = name == QStringLiteral("TRelaiskarte") ? 1 : 0x378;
            const QString file = QStringLiteral(ZEN_SCREENSHOT_DIR "/portio_%1_%2.png").arg(name, QLatin1String(suffix[language]));
            DialogUser user([&](TDefault_Dlg &dialog) {
                EXPECT_TRUE(dialog.grab().toImage().save(file));
                // reject ends the dialog as Cancel would.
                dialog.reject();
            });
            host.EditProperties();
            EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
        }
    }
}

} // namespace
