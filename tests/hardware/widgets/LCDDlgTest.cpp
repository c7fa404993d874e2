// The LCD dialog and the insert format dialog driven as a user would, with
// the device taking the edits on OK only; pictures in three languages.
#include "core/text/Sprachen.h"
#include "hardware/lcd/LCD.h"
#include "hardware/widgets/lcd/LCDDlg.h"
#include "hardware/widgets/lcd/LCDFormatDLG.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Creates the LCD's configuration dialog and fills its Data from the device; the cast assumes
// CreateKonfigDialog made a TLCDKonfigDialog. Each caller resets KonfigDialog before the device
// goes away.
TLCDKonfigDialog &Open(TLCD &lcd)
{
    lcd.KonfigDialog = lcd.CreateKonfigDialog();
    lcd.getKonfigData();
    return static_cast<TLCDKonfigDialog &>(*lcd.KonfigDialog);
}

TEST(LCDDlg, AddressTypeInsertsAndOk)
{
    TLCD lcd;
    // 0x3BC is not the LPT1 address, so "Andere" is checked and the edit shows it in hex.
    lcd.BaseAddress = 0x3BC;
    TLCDKonfigDialog &konfig = Open(lcd);
    TLCDDlg dialog(konfig.Data);
    dialog.show();
    EXPECT_TRUE(dialog.AndereBtn->isChecked());
    EXPECT_EQ(dialog.PortEdit->text(), QStringLiteral("3BC"));
    // LPT1 fills in 378 and locks the edit.
    QTest::mouseClick(dialog.LPT1Btn, Qt::LeftButton);
    EXPECT_EQ(dialog.PortEdit->text(), QStringLiteral("378"));
    EXPECT_FALSE(dialog.PortEdit->isEnabled());

    // The preview widget is resized to the chosen display type; for type 10 the test expects 328
    // by 36 pixels.
    dialog.TypeCombo->setCurrentIndex(10); // 2x40
    EXPECT_EQ(dialog.Display->size(), QSize(328, 36));

    // An INT insert with three digits, set through the format dialog.
    dialog.cbScreen->setCurrentIndex(3);
    // Add appends the new insert after screen 3's existing one and selects it, so the list holds
    // two rows and shows INT on channel 0 until the channel is changed.
    dialog.lbInsertType->setCurrentRow(TInsert::Int);
    QTest::mouseClick(dialog.AddBtn, Qt::LeftButton);
    ASSERT_EQ(dialog.lbProgramm->count(), 2);
    EXPECT_EQ(dialog.lbProgramm->currentItem()->text(), QStringLiteral("INT(IN0)"));
    dialog.cbKanal->setCurrentIndex(4);
    dialog.seZeile->setValue(2);
    EXPECT_EQ(dialog.lbProgramm->currentItem()->text(), QStringLiteral("INT(IN4)"));
    int maxDigits = 0;
    // RunFormatDialog replaces the modal run: the lambda records the digit limit (8 for INT),
    // checks that decimals are off for INT, sets 3 digits and returns true to accept.
    dialog.RunFormatDialog = [&](TLCDFormatDLG &f) {
        maxDigits = f.StellenEdit->maximum();
        EXPECT_FALSE(f.NachkommaEdit->isEnabled());
        f.StellenEdit->setValue(3);
        return true;
    };
    QTest::mouseClick(dialog.FormatBtn, Qt::LeftButton);
    EXPECT_EQ(maxDigits, 8);
    // The edit lands in the dialog's copy of the screens, while the device's own screen 3 keeps
    // its single insert.
    EXPECT_EQ(konfig.Data.Screens[3].Inserts[1].Digits, 3);
    // Until OK the device's screens are untouched.
    EXPECT_EQ(lcd.Screens[3].Inserts.size(), 1u);
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // ApplyKonfig copies the accepted Data into the device: base address, display type, the screen
    // last shown, and the new insert's row and channel.
    lcd.ApplyKonfig();
    EXPECT_EQ(lcd.BaseAddress, 0x378);
    EXPECT_EQ(lcd.ControlPort().DisplayType, 10);
    EXPECT_EQ(lcd.DialogScreen, 3);
    ASSERT_EQ(lcd.Screens[3].Inserts.size(), 2u);
    EXPECT_EQ(lcd.Screens[3].Inserts[1].Row, 2);
    EXPECT_EQ(lcd.Screens[3].Inserts[1].Channel, 4);
    // Released while the device still exists, since the dialog was made from it.
    lcd.KonfigDialog.reset();
}

TEST(LCDDlg, BarDigitsFollowTheDisplayAndDeleteKeepsOrder)
{
    TLCD lcd;
    // On a 4x20 display a bar insert may use up to 20 digits, the width of a line.
    lcd.ControlPort().DisplayType = 12; // 4x20
    TLCDKonfigDialog &konfig = Open(lcd);
    TLCDDlg dialog(konfig.Data);
    dialog.lbInsertType->setCurrentRow(TInsert::Bar);
    dialog.AddBtnClick();
    int maxDigits = 0;
    // Returning false cancels the format dialog, so only the limit it offered is checked.
    dialog.RunFormatDialog = [&](TLCDFormatDLG &f) {
        maxDigits = f.StellenEdit->maximum();
        return false;
    };
    dialog.FormatBtnClick();
    EXPECT_EQ(maxDigits, 20);
    // Deleting the added bar leaves the original insert and moves the selection back to row 0, not
    // to an empty row.
    dialog.DelBtnClick();
    EXPECT_EQ(dialog.lbProgramm->count(), 1);
    EXPECT_EQ(dialog.lbProgramm->currentRow(), 0);
    lcd.KonfigDialog.reset();
}

// An insert added over screen 0's "[#0]" (both at row 1, column 1) shows
// as the display shows it: each place one character, the new insert's over
// the old one's, the rest of "[#0]" beside it. The preview paints what a
// screen of the same characters laid side by side paints.
TEST(LCDDlg, APreviewPlaceShowsOneInsertsCharacter)
{
    // Builds a 2x16 LCD with the given inserts on screen 0, selects row chosen (-1 selects none)
    // and returns only the grabbed preview widget.
    const auto preview = [](const std::vector<TInsert> &inserts, int chosen) {
        TLCD lcd;
        lcd.ControlPort().DisplayType = 7; // 2x16
        lcd.Screens[0].Inserts = inserts;
        TLCDKonfigDialog &konfig = Open(lcd);
        TLCDDlg dialog(konfig.Data);
        dialog.show();
        dialog.lbProgramm->setCurrentRow(chosen);
        const QImage painted = dialog.Display->grab().toImage();
        lcd.KonfigDialog.reset();
        return painted;
    };
    // Builds a text insert at the given column; its row stays at the default.
    const auto text = [](const char *value, int column) {
        TInsert insert;
        insert.TextValue = QString::fromLatin1(value);
        insert.Column = column;
        return insert;
    };

    TLCD fresh;
    fresh.ControlPort().DisplayType = 7;
    // A new LCD has one insert on screen 0, the text "[#0]", which the new insert is laid over.
    ASSERT_EQ(fresh.Screens[0].Inserts.size(), 1u);
    ASSERT_EQ(fresh.Screens[0].Inserts[0].TextValue, QStringLiteral("[#0]"));
    TLCDKonfigDialog &konfig = Open(fresh);
    TLCDDlg dialog(konfig.Data);
    dialog.show();
    dialog.lbInsertType->setCurrentRow(TInsert::Text);
    QTest::mouseClick(dialog.AddBtn, Qt::LeftButton);
    ASSERT_EQ(dialog.lbProgramm->count(), 2);
    ASSERT_EQ(dialog.lbProgramm->currentRow(), 1);
    const QImage over = dialog.Display->grab().toImage();
    QDir().mkpath(QStringLiteral(ZEN_SCREENSHOT_DIR));
    EXPECT_TRUE(dialog.grab().toImage().save(QStringLiteral(ZEN_SCREENSHOT_DIR "/lcd_dialog_insert_over_another.png")));
    fresh.KonfigDialog.reset();

    // "ABC" (the new insert, chosen: bold) and what is left of "[#0]".
    const QImage sideBySide = preview({text("ABC", 1), text("]", 4)}, 0);
    ASSERT_FALSE(sideBySide.isNull());
    EXPECT_EQ(over, sideBySide);
    // And the preview is not blank: an empty screen paints otherwise.
    EXPECT_NE(over, preview({}, -1));
}

// Each picture shows a 4x20 display with a 3-digit value at row 2, column 3 and a 20-digit bar on
// row 3.
TEST(LCDDlg, PicturesInThreeLanguages)
{
    QDir().mkpath(QStringLiteral(ZEN_SCREENSHOT_DIR));
    const char *suffix[] = {"de", "en", "fr"};
    const uint8_t before = Sprachen::LanguageIndex();
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        TLCD lcd;
        lcd.BaseAddress = 0x378;
        lcd.ControlPort().DisplayType = 12;
        TInsert value;
        value.Kind = TInsert::Fixed;
        value.Row = 2;
        value.Column = 3;
        value.Digits = 3;
        TInsert bar;
        bar.Kind = TInsert::Bar;
        bar.Row = 3;
        bar.Digits = 20;
        lcd.Screens[0].Inserts.push_back(value);
        lcd.Screens[0].Inserts.push_back(bar);
        TLCDKonfigDialog &konfig = Open(lcd);
        konfig.Data.Caption = lcd.Name;
        TLCDDlg dialog(konfig.Data);
        dialog.show();
        // Row 1 is the value insert, the first one pushed after the default one, so it is the
        // selected row in each picture.
        dialog.lbProgramm->setCurrentRow(1);
        EXPECT_TRUE(dialog.grab().toImage().save(QStringLiteral(ZEN_SCREENSHOT_DIR "/lcd_dialog_%1.png").arg(QLatin1String(suffix[lang]))));
        // The format dialog is shown on its own, built from the value insert.
        TLCDFormatDLG format(value, 8);
        format.show();
        EXPECT_TRUE(format.grab().toImage().save(QStringLiteral(ZEN_SCREENSHOT_DIR "/lcd_format_%1.png").arg(QLatin1String(suffix[lang]))));
        lcd.KonfigDialog.reset();
    }
    Sprachen::SetLanguageIndex(before);
}

} // namespace
