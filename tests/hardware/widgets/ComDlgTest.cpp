// The COM protocol dialog driven offscreen: its controls follow the data,
// the four sub-dialogs take byte sequences in all three notations and give
// them back, Cancel leaves everything as it was; screenshots per language.
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/ComDialog.h"
#include "hardware/widgets/ComDlg.h"
#include "hardware/widgets/ComSubDialogs.h"
#include "platform/SerialPortMap.h"
#include <QTemporaryDir>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include "props/Pin_edit.h"
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Must be called before the click that opens the dialog: the zero timer then fires inside that
// dialog's modal loop, finds it as the active modal widget and fails the test if it is not a D.
template <class D>
void WhenShown(const std::function<void(D &)> &drive)
{
    // `drive` is captured by value because the reference parameter is gone by the time the timer
    // fires.
    QTimer::singleShot(0, [drive] {
        auto *dialog = dynamic_cast<D *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        drive(*dialog);
    });
}

// Typing key by key makes the edit emit its change signals as under a user, which is what lets the
// sub-dialogs' monitors update.
void Type(QLineEdit *edit, const QString &text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
}

class ComDlgTest : public ::testing::Test {
protected:
    // German texts, since the captions and numbers below are compared in German.
    void SetUp() override
    {
        Sprachen::SetLanguageIndex(0);
        Translator::BuildTranslations();
    }
    void TearDown() override { Sprachen::SetLanguageIndex(0); }
};

TEST_F(ComDlgTest, ControlsFollowTheDataAndOkWritesItBack)
{
    TComDialogData data;
    data.Caption = QStringLiteral("Serielle Schnittstelle - Byte senden");
    // The bits of Visible choose which optional widgets appear; here the byte memo, the frame
    // button and the parameter group.
    data.Visible = TComDialogData::ByteMemo | TComDialogData::FrameBtn | TComDialogData::ParameterGroup;
    // Index 0 of the COM list is "KEIN", so index 3 shows "COM3".
    data.ComIndex = 3;
    data.BaudIndex = 12;
    data.ParityIndex = 2;
    data.RuntimeEditVisible = true;
    TComDlg dialog(data);
    EXPECT_EQ(dialog.windowTitle(), data.Caption);
    // "KEIN" plus COM1 to COM30 makes 31 entries.
    EXPECT_EQ(dialog.ComListe->count(), 31);
    EXPECT_EQ(dialog.ComListe->itemText(0), QStringLiteral("KEIN"));
    EXPECT_EQ(dialog.ComListe->itemText(30), QStringLiteral("COM30"));
    EXPECT_EQ(dialog.ComListe->currentText(), QStringLiteral("COM3"));
    EXPECT_EQ(dialog.BaudCombo->currentText(), QStringLiteral("115200"));
    EXPECT_EQ(dialog.BaudCombo->count(), 15);
    // Stop bits are written with the German decimal comma.
    EXPECT_EQ(dialog.StopCombo->itemText(1), QStringLiteral("1,5"));
    EXPECT_EQ(dialog.FeldTitel->title(), QStringLiteral("Anschluß"));
    // isVisible is only true for a shown window, hence show() before the visibility checks.
    dialog.show();
    EXPECT_TRUE(dialog.ByteMemo->isVisible());
    EXPECT_FALSE(dialog.ZahlMemo->isVisible());
    EXPECT_TRUE(dialog.FrameBtn->isVisible());
    EXPECT_FALSE(dialog.SyncBtn->isVisible());
    EXPECT_TRUE(dialog.cb_RuntimeEdit->isVisible());
    // The dialog starts collapsed with the pin editor hidden; OptionsBtn expands it and makes it
    // wider.
    EXPECT_TRUE(dialog.Collapsed());
    EXPECT_FALSE(dialog.PinEdit1->isVisible());
    const int narrow = dialog.width();
    QTest::mouseClick(dialog.OptionsBtn, Qt::LeftButton);
    EXPECT_FALSE(dialog.Collapsed());
    EXPECT_TRUE(dialog.PinEdit1->isVisible());
    EXPECT_GT(dialog.width(), narrow);

    // The device file follows the COM number and an edited one is mapped.
    QTemporaryDir dir;
    // With the map file in a temporary directory, no mapping exists yet, so the default device
    // file shows: COM3 gives /dev/ttyS2 and COM30 gives /dev/ttyS29, one below the COM number.
    SerialPortMap::SetFileName(dir.filePath(QStringLiteral("SERIAL.INI")));
    EXPECT_EQ(dialog.DeviceCombo->currentText(), QStringLiteral("/dev/ttyS2"));
    // Choosing "KEIN" disables the device combo, as there is no port to map.
    dialog.ComListe->setCurrentIndex(0);
    EXPECT_FALSE(dialog.DeviceCombo->isEnabled());
    dialog.ComListe->setCurrentIndex(30);
    EXPECT_EQ(dialog.DeviceCombo->currentText(), QStringLiteral("/dev/ttyS29"));
    // A path unlike the default, so OK has to store a mapping for it.
    dialog.DeviceCombo->setCurrentText(QStringLiteral("/dev/ttyUSB1"));
    dialog.StopCombo->setCurrentIndex(2);
    dialog.cb_RuntimeEdit->setChecked(true);
    // Button1 is the OK button: it writes the controls back into data and the edited device path
    // into the map.
    QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    EXPECT_EQ(data.ComIndex, 30);
    EXPECT_EQ(data.StopIndex, 2);
    EXPECT_TRUE(data.RuntimeEdit);
    EXPECT_EQ(SerialPortMap::DevicePath(30), QStringLiteral("/dev/ttyUSB1"));
    // Detaches the map from the temporary file before the directory is removed.
    SerialPortMap::SetFileName(QString());
}

TEST_F(ComDlgTest, SubDialogsTakeAllThreeNotationsAndCancelKeepsTheData)
{
    TComDialogData data;
    // All bits set, so every optional button and memo is present.
    data.Visible = ~0u;
    data.SyncText = QStringLiteral("$0D");
    data.ByteSequences[1] = QStringLiteral("\"A\"");
    // A copy to prove at the end that cancelling left data untouched.
    TComDialogData before = data;
    TComDlg dialog(data);

    WhenShown<TFrame_Dlg>([](TFrame_Dlg &d) {
        // Three notations in one field: "AB" gives 41 42, decimal 13 gives 0D, $0a gives 0A; the
        // monitor shows each byte with a leading space and <Wert> between prefix and suffix.
        Type(d.PrefixEdit, QStringLiteral("\"AB\" 13 $0a"));
        Type(d.SuffixEdit, QStringLiteral("$03"));
        EXPECT_EQ(d.MonitorMemo->toPlainText(), QStringLiteral(" 41 42 0D 0A <Wert> 03"));
        d.accept();
    });
    QTest::mouseClick(dialog.FrameBtn, Qt::LeftButton);
    // Accepted sub-dialogs write to the dialog's Working copy, not to data, until the main
    // dialog's OK.
    EXPECT_EQ(dialog.Working.PrefixText, QStringLiteral("\"AB\" 13 $0a"));
    EXPECT_EQ(dialog.Working.SuffixText, QStringLiteral("$03"));

    WhenShown<TSync_Dlg>([](TSync_Dlg &d) {
        EXPECT_EQ(d.SynchronEdit->text(), QStringLiteral("$0D"));
        EXPECT_EQ(d.MonitorMemo->toPlainText(), QStringLiteral(" 0D"));
        // Decimal 10 becomes 0A and the quoted x becomes 78.
        Type(d.SynchronEdit, QStringLiteral("10 \"x\""));
        EXPECT_EQ(d.MonitorMemo->toPlainText(), QStringLiteral(" 0A 78"));
        EXPECT_EQ(d.SynchronEdit->maxLength(), 200);
        d.accept();
    });
    QTest::mouseClick(dialog.SyncBtn, Qt::LeftButton);
    EXPECT_EQ(dialog.Working.SyncText, QStringLiteral("10 \"x\""));

    WhenShown<TByte_Dlg>([](TByte_Dlg &d) {
        // A heading row plus one row per byte value $00 to $FF; the sequence index equals the grid
        // row, so row 1 belongs to byte $00.
        EXPECT_EQ(d.Grid->rowCount(), 257);
        EXPECT_EQ(d.Grid->item(0, 0)->text(), QStringLiteral(" Nr."));
        EXPECT_EQ(d.Grid->item(1, 0)->text(), QStringLiteral(" $00"));
        EXPECT_EQ(d.Grid->item(256, 0)->text(), QStringLiteral(" $FF"));
        EXPECT_EQ(d.Grid->item(1, 1)->text(), QStringLiteral("\"A\""));
        // Setting the current cell makes the monitor show that cell's bytes; the unclosed quote
        // before z still yields 7A.
        d.Grid->item(256, 1)->setText(QStringLiteral("$FF 0 \"z"));
        d.Grid->setCurrentCell(256, 1);
        EXPECT_EQ(d.MonitorMemo->toPlainText(), QStringLiteral(" FF 00 7A"));
        d.accept();
    });
    QTest::mouseClick(dialog.BytefolgeBtn, Qt::LeftButton);
    // The list keeps 257 entries so each index matches its grid row.
    ASSERT_EQ(dialog.Working.ByteSequences.size(), 257);
    EXPECT_EQ(dialog.Working.ByteSequences[256], QStringLiteral("$FF 0 \"z"));
    EXPECT_EQ(dialog.Working.ByteSequences[1], QStringLiteral("\"A\""));

    WhenShown<TFormat_Dlg>([](TFormat_Dlg &d) {
        EXPECT_TRUE(d.FixedBtn->isChecked());
        EXPECT_EQ(d.von->text(), QStringLiteral("von  +/- 0000,01"));
        QTest::mouseClick(d.FloatBtn, Qt::LeftButton);
        // Choosing FloatBtn disables VK and enables the fStellen spin box.
        EXPECT_FALSE(d.VK->isEnabled());
        EXPECT_TRUE(d.fStellen->isEnabled());
        d.fStellen->setValue(3);
        EXPECT_EQ(d.von->text(), QStringLiteral("von  +/- 0,01"));
        EXPECT_EQ(d.bis->text(), QStringLiteral("bis    +/- 999"));
        d.accept();
    });
    QTest::mouseClick(dialog.FormatBtn, Qt::LeftButton);
    EXPECT_EQ(dialog.Working.FormatFlags, 4);
    EXPECT_EQ(dialog.Working.FormatDigits, 3);

    // A cancelled sub-dialog changes nothing; a cancelled dialog neither.
    WhenShown<TByte_Dlg>([](TByte_Dlg &d) {
        // Row 5 is edited and then rejected, so it must stay empty.
        d.Grid->item(5, 1)->setText(QStringLiteral("99"));
        d.reject();
    });
    QTest::mouseClick(dialog.BytefolgeBtn, Qt::LeftButton);
    EXPECT_TRUE(dialog.Working.ByteSequences[5].isEmpty());
    // Rejecting the main dialog leaves data as before even though Working took accepted sub-dialog
    // edits.
    dialog.reject();
    EXPECT_EQ(data.PrefixText, before.PrefixText);
    EXPECT_EQ(data.ByteSequences, before.ByteSequences);

    // Through the model's dialog: OK hands the edited copy back.
    TComKonfigDialog::InstallExecutor([](TComDialogData &d) {
        TComDlg dlg(d);
        dlg.Working.PrefixText = QStringLiteral("$02");
        dlg.accept();
        return 1;
    });
    TComKonfigDialog konfig;
    EXPECT_EQ(konfig.ShowModal(), 1);
    // Accept handed the edited Working copy back into konfig.Data.
    EXPECT_EQ(konfig.Data.PrefixText, QStringLiteral("$02"));
    TComKonfigDialog::InstallExecutor({});
    // With the executor removed, ShowModal returns 2.
    EXPECT_EQ(konfig.ShowModal(), 2);
}

TEST_F(ComDlgTest, ScreenshotsInThreeLanguages)
{
    QDir().mkpath(QStringLiteral(ZEN_SCREENSHOT_DIR));
    const char *const suffix[] = {"de", "en", "fr"};
    const char *const captions[] = {"Anschluß", "COM port", "Port COM"};
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        TComDialogData data;
        // Pick returns the text for the current language index.
        data.Caption = Sprachen::Pick(QStringLiteral("Serielle Schnittstelle - Wert senden"),
                                      QStringLiteral("Serial interface - Send value"),
                                      QStringLiteral("Interface série - Envoyer valeur"));
        data.Visible = TComDialogData::ZahlMemo | TComDialogData::FormatBtn | TComDialogData::FrameBtn |
                       TComDialogData::ParameterGroup;
        data.RuntimeEditVisible = true;
        TComDlg dialog(data);
        // The connection group's title follows the language: German, English, French.
        EXPECT_EQ(dialog.FeldTitel->title(), QString::fromUtf8(captions[lang]));
        dialog.show();
        const QImage shot = dialog.grab().toImage();
        EXPECT_TRUE(shot.save(QStringLiteral(ZEN_SCREENSHOT_DIR "/com_dialog_%1.png").arg(QLatin1String(suffix[lang]))));
        TFormat_Dlg format;
        // The format dialog is also pictured on its own, built standalone with flags set to 1.
        format.SetFlags(1);
        format.show();
        EXPECT_TRUE(format.grab().toImage().save(
            QStringLiteral(ZEN_SCREENSHOT_DIR "/com_format_%1.png").arg(QLatin1String(suffix[lang]))));
    }
}

} // namespace
