/*
 * Tests the number format dialog TFormatDlg and the colour picker reached through DLG_Format. They
 * cover its texts in three languages, its start values and ranges, and the example range it shows
 * for each kind of format. They also cover which controls each kind enables, what EditFormat
 * writes back on OK or cancel, and how custom colours are read from and written to the settings
 * file. Modal dialogs are driven by WhenModal, which must be queued before the blocking call it is
 * meant to act on. PickColorTest points the program folder at a temporary directory for each test
 * and restores it afterwards.
 */
#include "core/files/CustomColors.h"
#include "core/text/Format.h"
#include "core/program/Publics.h"
#include "core/program/Release.h"
#include "props/DLG_Format.h"
#include "props/HelpButton.h"
#include "props/PropPickers.h"
#include "support/QStringPrinter.h"
#include "support/ScopedSettings.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using testsupport::ScopedLanguageIndex;
using testsupport::FileBytes;

namespace {

// Runs `act` on the modal dialog of type T once it shows; waits for it a
// while, since another modal box may come first.
template <typename T>
void WhenModal(std::function<void(T &)> act, int triesLeft = 200)
{
    // The timer fires inside the event loop the modal call runs; each try re-arms itself 5 ms
    // later, so it waits at least a second in all.
    QTimer::singleShot(5, [act, triesLeft] {
        // When a different modal box, or none, is active, the cast yields null and the action is
        // not run on it.
        if (auto *dlg = qobject_cast<T *>(QApplication::activeModalWidget())) {
            act(*dlg);
            return;
        }
        if (triesLeft > 0)
            WhenModal<T>(act, triesLeft - 1);
        else
            ADD_FAILURE() << "dialog not shown";
    });
}

void WriteFile(const QString &path, const QByteArray &content)
{
    // The Settings folder does not exist in a fresh temporary directory, so parent folders are
    // made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Only the kind flags, digit count and decimals are set; all other fields keep what a default
// TFormat holds.
TFormat MakeFormat(uint8_t flags, int32_t digits, int32_t decimals)
{
    TFormat f;
    f.Flags = flags;
    f.Digits = digits;
    f.Decimals = decimals;
    return f;
}

} // namespace

// Index 0 gives the German texts; fixed-point starts at 4 digits and 2 decimals, within ranges of
// 1..12 and 0 upwards.
TEST(FormatDlg, GermanTextsAndStartValues)
{
    ScopedLanguageIndex german(0);
    TFormatDlg dlg;
    EXPECT_EQ(dlg.FixedBtn->text(), "Komma &fest:");
    EXPECT_EQ(dlg.FloatBtn->text(), "&Fliesskomma:");
    EXPECT_EQ(dlg.UnformBtn->text(), "&Unformatiert/$String");
    EXPECT_EQ(dlg.Zero->text(), QString::fromUtf8("führende &Nullen unterdrücken"));
    EXPECT_EQ(dlg.cbPlus->text(), "&Pluszeichen anzeigen");
    EXPECT_EQ(dlg.FrameGroup->title(), "Datenrahmen");
    EXPECT_EQ(dlg.ExampleGroup->title(), "Formatbeispiele");
    EXPECT_EQ(dlg.CancelBtn->text(), "&Abbrechen");
    EXPECT_TRUE(dlg.OKBtn->isDefault());
    EXPECT_EQ(dlg.VK->value(), 4);
    EXPECT_EQ(dlg.NK->value(), 2);
    EXPECT_EQ(dlg.fStellen->value(), 4);
    EXPECT_EQ(dlg.VK->minimum(), 1);
    EXPECT_EQ(dlg.VK->maximum(), 12);
    EXPECT_EQ(dlg.NK->minimum(), 0);
    EXPECT_EQ(dlg.fStellen->minimum(), 2);
    EXPECT_EQ(dlg.fStellen->maximum(), 12);
}

TEST(FormatDlg, EnglishAndFrenchTexts)
{
    {
        ScopedLanguageIndex english(1);
        TFormatDlg dlg;
        EXPECT_EQ(dlg.FixedBtn->text(), "&Fixed:");
        EXPECT_EQ(dlg.FloatBtn->text(), "F&loat:");
        EXPECT_EQ(dlg.VKLabel->text(), "Digits");
        EXPECT_EQ(dlg.StellenLabel->text(), "Digits");
        EXPECT_EQ(dlg.cbPlus->text(), QString::fromUtf8("Add ´+´ to positive values"));
        EXPECT_EQ(dlg.CancelBtn->text(), "&Cancel");
    }
    ScopedLanguageIndex french(2);
    TFormatDlg dlg;
    EXPECT_EQ(dlg.FloatBtn->text(), "F&lottante:");
    EXPECT_EQ(dlg.PrefixLabel->text(), QString::fromUtf8("Préfixe"));
    EXPECT_EQ(dlg.ExampleGroup->title(), "Exemples de format");
    EXPECT_EQ(dlg.CancelBtn->text(), "&Annuler");
}

TEST(FormatDlg, ExamplesFollowKindDigitsAndFrame)
{
    TFormatDlg dlg;
    dlg.LoadFormat(MakeFormat(formats::fkFixed, 4, 2));
    dlg.SuffixEdit->setText(" V");
    // FormShow is called directly so the examples fill in without showing the dialog modally.
    dlg.FormShow();
    EXPECT_TRUE(dlg.FixedBtn->isChecked());
    EXPECT_EQ(dlg.von->text(), "0000,01 V");
    EXPECT_EQ(dlg.bis->text(), "9999,99 V");
    // Dropping leading zeros turns the lowest example from 0000,01 V into 0,01 V; the highest has
    // none to drop.
    dlg.Zero->click();
    EXPECT_EQ(dlg.Flags(), formats::fkFixed | formats::fkNoLeadingZeros);
    EXPECT_EQ(dlg.von->text(), "0,01 V");
    EXPECT_EQ(dlg.bis->text(), "9999,99 V");
    // With no decimals the smallest step is 1, so the range becomes 0 V to 9999 V.
    dlg.NK->setValue(0);
    EXPECT_EQ(dlg.von->text(), "0 V");
    EXPECT_EQ(dlg.bis->text(), "9999 V");
    dlg.Zero->click();
    EXPECT_EQ(dlg.von->text(), "0000 V");

    dlg.SuffixEdit->clear();
    dlg.PrefixEdit->setText("Temperatur: ");
    // The plus box adds a sign to both ends, giving -0000 and +9999 after the prefix.
    dlg.cbPlus->click();
    EXPECT_EQ(dlg.von->text(), "Temperatur-0000"); // prefix cut to 10 characters
    EXPECT_EQ(dlg.bis->text(), "Temperatur+9999");
    dlg.PrefixEdit->clear();

    struct Case {
        QRadioButton *button;
        const char *low;
        const char *high;
    } cases[] = {
        {dlg.ExpBtn, "-0,001E-99", "+9,999E+99"},
        {dlg.FloatBtn, "-0,001", "+9999"},
        {dlg.HexBtn, "0000", "FFFF"}, // no sign for the kinds without a sign position
        {dlg.BinBtn, "0000", "1111"},
        {dlg.UnformBtn, "\"String\"", "\"String\""},
    };
    // Each kind is clicked in turn with four digits and no frame text, and its lowest and highest
    // example are checked.
    for (const Case &c : cases) {
        c.button->click();
        EXPECT_EQ(dlg.von->text(), c.low) << c.button->objectName().toStdString();
        EXPECT_EQ(dlg.bis->text(), c.high) << c.button->objectName().toStdString();
    }
    dlg.FloatBtn->click();
    // Two digits shrink the floating range to -0,1 and +99.
    dlg.fStellen->setValue(2);
    EXPECT_EQ(dlg.von->text(), "-0,1");
    EXPECT_EQ(dlg.bis->text(), "+99");
}

// Every kind keeps the leading-zero flag loaded at the start; only fixed-point enables Zero, VK
// and NK, every kind but fixed and unformatted enables fStellen, and only float, exponential and
// fixed enable the plus box.
TEST(FormatDlg, KindEnablesItsControlsAndKeepsBitTwo)
{
    TFormatDlg dlg;
    dlg.LoadFormat(MakeFormat(formats::fkFixed | formats::fkNoLeadingZeros, 4, 2));
    dlg.FormShow();
    EXPECT_TRUE(dlg.Zero->isChecked());
    struct Case {
        QRadioButton *button;
        uint8_t kind;
        bool fixedControls;
        bool stellen;
        bool plus;
    } cases[] = {
        {dlg.FloatBtn, formats::fkFloat, false, true, true},
        {dlg.HexBtn, formats::fkHex, false, true, false},
        {dlg.BinBtn, formats::fkBinary, false, true, false},
        {dlg.ExpBtn, formats::fkExponential, false, true, true},
        {dlg.UnformBtn, formats::fkUnformatted, false, false, false},
        {dlg.FixedBtn, formats::fkFixed, true, false, true},
    };
    // Fixed comes last, so its check sees the fixed controls re-enabled after the other kinds
    // turned them off.
    for (const Case &c : cases) {
        c.button->click();
        const std::string name = c.button->objectName().toStdString();
        EXPECT_EQ(dlg.Flags(), c.kind | formats::fkNoLeadingZeros) << name;
        EXPECT_EQ(dlg.Zero->isEnabled(), c.fixedControls) << name;
        EXPECT_EQ(dlg.VK->isEnabled(), c.fixedControls) << name;
        EXPECT_EQ(dlg.NK->isEnabled(), c.fixedControls) << name;
        EXPECT_EQ(dlg.fStellen->isEnabled(), c.stellen) << name;
        EXPECT_EQ(dlg.cbPlus->isEnabled(), c.plus) << name;
    }
}

TEST(FormatDlgEdit, OkWritesTheChangedKindAndDigits)
{
    TFormat f = MakeFormat(formats::fkFloat, 3, 2);
    f.Prefix = "U=";
    QString title;
    // Queued before EditFormat, which blocks until the dialog closes.
    WhenModal<TFormatDlg>([&title](TFormatDlg &dlg) {
        title = dlg.windowTitle();
        EXPECT_TRUE(dlg.FloatBtn->isChecked());
        EXPECT_EQ(dlg.fStellen->value(), 3);
        dlg.FixedBtn->click();
        dlg.VK->setValue(6);
        dlg.NK->setValue(1);
        // The loaded flags had no leading-zero bit, so one click sets it.
        dlg.Zero->click();
        dlg.cbPlus->click();
        dlg.SuffixEdit->setText(" V");
        dlg.OKBtn->click();
    });
    EXPECT_TRUE(DLG_Format::EditFormat(f, "Anzeige"));
    EXPECT_EQ(title, "Anzeige");
    EXPECT_EQ(f.Flags, formats::fkFixed | formats::fkNoLeadingZeros);
    EXPECT_EQ(f.Digits, 6);
    EXPECT_EQ(f.Decimals, 1);
    EXPECT_TRUE(f.Plus);
    EXPECT_EQ(f.Prefix, "U=");
    EXPECT_EQ(f.Suffix, " V");
    // The prefix was not edited and is kept; the value gets its plus sign, one decimal and the
    // suffix.
    EXPECT_EQ(f.FormatValue(3.3), "U=     +3,3 V");

    // Back to hexadecimal: digits from the digit box, decimals kept.
    WhenModal<TFormatDlg>([](TFormatDlg &dlg) {
        // The boxes show what the first round stored; hexadecimal takes its digit count from
        // fStellen, and decimals stay as stored because NK is not touched.
        EXPECT_EQ(dlg.VK->value(), 6);
        EXPECT_EQ(dlg.NK->value(), 1);
        dlg.HexBtn->click();
        dlg.fStellen->setValue(8);
        dlg.OKBtn->click();
    });
    EXPECT_TRUE(DLG_Format::EditFormat(f, "Anzeige"));
    EXPECT_EQ(f.Flags, formats::fkHex | formats::fkNoLeadingZeros);
    EXPECT_EQ(f.Digits, 8);
    EXPECT_EQ(f.Decimals, 1);
}

TEST(FormatDlgEdit, CancelKeepsTheFormat)
{
    TFormat f = MakeFormat(formats::fkFixed, 4, 2);
    f.Suffix = " mA";
    const TFormat before = f;
    WhenModal<TFormatDlg>([](TFormatDlg &dlg) {
        dlg.ExpBtn->click();
        dlg.fStellen->setValue(9);
        dlg.SuffixEdit->setText("x");
        dlg.cbPlus->click();
        dlg.CancelBtn->click();
    });
    // Every control is changed, yet after cancel EditFormat returns false and the format compares
    // equal to its copy.
    EXPECT_FALSE(DLG_Format::EditFormat(f, "Anzeige"));
    EXPECT_EQ(f, before);
}

TEST(FormatDlgEdit, UntouchedOkKeepsValuesTheControlsCannotShow)
{
    // Digit counts above 12, negative decimals, an extra high flag bit, two kind bits or none:
    // values the controls cannot show.
    const TFormat stored[] = {
        MakeFormat(formats::fkFloat, 20, 2),
        MakeFormat(formats::fkFixed, 15, 14),
        MakeFormat(formats::fkFixed | formats::fkNoLeadingZeros, 0, -1),
        MakeFormat(formats::fkBinary, 31, 0),
        MakeFormat(formats::fkUnformatted, 99, 77),
        MakeFormat(0x80 | formats::fkHex, 1, 0),
        MakeFormat(formats::fkFixed | formats::fkFloat, 7, 3), // two kind bits
        MakeFormat(0, 5, 5),                                   // no kind at all
    };
    for (const TFormat &kept : stored) {
        TFormat f = kept;
        // Queued anew for each format, since each EditFormat opens a new dialog.
        WhenModal<TFormatDlg>([](TFormatDlg &dlg) { dlg.OKBtn->click(); });
        EXPECT_TRUE(DLG_Format::EditFormat(f, "x"));
        // An OK with nothing touched writes nothing back, so out-of-range values come through
        // unchanged.
        EXPECT_EQ(f, kept) << int(kept.Flags) << " " << kept.Digits;
    }
}

TEST(FormatDlgEdit, OnlyTheEditedFieldIsWritten)
{
    // 15 digits lie above VK's maximum of 12.
    TFormat f = MakeFormat(formats::fkFixed, 15, 14);
    WhenModal<TFormatDlg>([](TFormatDlg &dlg) {
        dlg.SuffixEdit->setText(" s");
        dlg.OKBtn->click();
    });
    EXPECT_TRUE(DLG_Format::EditFormat(f, "x"));
    EXPECT_EQ(f.Suffix, " s");
    EXPECT_EQ(f.Digits, 15);
    EXPECT_EQ(f.Decimals, 14);

    // Editing the decimals leaves the clamped digit count alone.
    WhenModal<TFormatDlg>([](TFormatDlg &dlg) {
        // Only the decimals are written, so the stored 15 digits stay even though VK showed 12.
        dlg.NK->setValue(3);
        dlg.OKBtn->click();
    });
    EXPECT_TRUE(DLG_Format::EditFormat(f, "x"));
    EXPECT_EQ(f.Digits, 15);
    EXPECT_EQ(f.Decimals, 3);

    // A new kind takes the digit count its box shows.
    f = MakeFormat(formats::fkFloat, 20, 2);
    WhenModal<TFormatDlg>([](TFormatDlg &dlg) {
        dlg.HexBtn->click();
        dlg.OKBtn->click();
    });
    EXPECT_TRUE(DLG_Format::EditFormat(f, "x"));
    EXPECT_EQ(f.Flags, formats::fkHex);
    EXPECT_EQ(f.Digits, 12);
}

// The digit fields take typed digits only; a count beyond the limit shows
// as the limit, one on its way in is settled before OK closes the dialog.
TEST(FormatDlgEdit, TypedDigitCountsKeepWhatTheFieldsShow)
{
    TFormat f = MakeFormat(formats::fkFixed, 4, 2);
    QString digitsShown, decimalsShown, decimalsSettled;
    bool held = false;
    WhenModal<TFormatDlg>([&](TFormatDlg &dlg) {
        // The dialog is made the active window and the box gets focus so the key clicks arrive as
        // typing.
        QApplication::setActiveWindow(&dlg);
        dlg.VK->setFocus(Qt::MouseFocusReason);
        dlg.VK->selectAll();
        QTest::keyClicks(dlg.VK, QStringLiteral("50"));
        digitsShown = dlg.VK->text();
        dlg.NK->setFocus(Qt::MouseFocusReason);
        dlg.NK->selectAll();
        // The comma is not taken, so the field gets 15, above the limit, and shows 12.
        QTest::keyClicks(dlg.NK, QStringLiteral("1,5"));
        decimalsShown = dlg.NK->text();
        dlg.NK->selectAll();
        // The field is emptied just before OK: that click settles the empty field back to 12 and
        // leaves the dialog open.
        QTest::keyClick(dlg.NK, Qt::Key_Backspace);
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
        held = dlg.isVisible();
        decimalsSettled = dlg.NK->text();
        // The second click is sent only when the dialog stayed open, so EditFormat returns either
        // way.
        if (held)
            QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    });
    EXPECT_TRUE(DLG_Format::EditFormat(f, "x"));
    EXPECT_EQ(digitsShown, "12");
    EXPECT_EQ(decimalsShown, "12");
    EXPECT_TRUE(held);
    EXPECT_EQ(decimalsSettled, "12");
    EXPECT_EQ(f.Digits, 12);
    EXPECT_EQ(f.Decimals, 12);
}

TEST(FormatDlgEdit, PropertyRowsUseTheDialogOnceInstalled)
{
    // Once installed, PropPickers::EditFormat opens this dialog; picking binary keeps digits at 3
    // because fStellen showed the stored count.
    DLG_Format::InstallPickers();
    TFormat f = MakeFormat(formats::fkFloat, 3, 2);
    WhenModal<TFormatDlg>([](TFormatDlg &dlg) {
        dlg.BinBtn->click();
        dlg.OKBtn->click();
    });
    PropPickers::EditFormat(f, "Zeile");
    EXPECT_EQ(f.Flags, formats::fkBinary);
    EXPECT_EQ(f.Digits, 3);
    // Both pickers are cleared so later tests do not open this dialog.
    PropPickers::SetColorPicker({});
    PropPickers::SetFormatEditor({});
}

namespace {

class PickColorTest : public ::testing::Test {
protected:
    // Points the program folder at the temporary directory, with a trailing slash, and installs a
    // release; TearDown puts both back.
    void SetUp() override
    {
        m_oldFolder = Publics::ProgramFolder();
        Publics::SetProgramFolder(m_dir.path() + "/");
        m_oldRelease = Release::Current();
        Release::Install(Release::Release40());
    }
    void TearDown() override
    {
        Publics::SetProgramFolder(m_oldFolder);
        Release::Install(m_oldRelease);
    }
    QString FilePath() const { return m_dir.filePath("Settings/Colors.dat"); }

    // Lives as long as the fixture, so the settings file is removed after each test.
    QTemporaryDir m_dir;
    QString m_oldFolder;
    ReleaseInfo m_oldRelease;
};

} // namespace

TEST_F(PickColorTest, OkReturnsTheColourAndWritesTheCustomColours)
{
    // Colours are stored as blue, green and red bytes: 0000ff reads as pure red.
    WriteFile(FilePath(), "ColorA=0000ff\r\nColorB=00ff00\r\nColorI=ff0000\r\n");
    QColor shown;
    QColor customA, customB, customI, customC;
    WhenModal<QColorDialog>([&](QColorDialog &dlg) {
        shown = dlg.currentColor();
        // The dialog fills its two rows column by column.
        customA = QColorDialog::customColor(0);
        customB = QColorDialog::customColor(2);
        customI = QColorDialog::customColor(1);
        customC = QColorDialog::customColor(4);
        QColorDialog::setCustomColor(15, QColor(0x12, 0x34, 0x56)); // last slot: ColorP
        dlg.setCurrentColor(QColor(0x10, 0x20, 0x30));
        dlg.accept();
    });
    // The given colour is shown as the dialog's current one, and the accepted colour is returned.
    EXPECT_EQ(DLG_Format::PickColor(Colors::RGB(1, 2, 3)), Colors::RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(shown, QColor(1, 2, 3));
    EXPECT_EQ(customA, QColor(255, 0, 0));
    EXPECT_EQ(customB, QColor(0, 255, 0));
    EXPECT_EQ(customI, QColor(0, 0, 255));
    EXPECT_EQ(customC, QColor(Qt::white)); // missing line: empty slot
    const QByteArray written = FileBytes(FilePath());
    // The file is written in letter order A to P, with the missing C filled in as white.
    EXPECT_TRUE(written.startsWith("ColorA=0000ff\r\nColorB=00ff00\r\nColorC=ffffff\r\n")) << written.constData();
    EXPECT_TRUE(written.contains("ColorI=ff0000\r\n"));
    EXPECT_TRUE(written.endsWith("ColorP=563412\r\n")) << written.constData();
}

TEST_F(PickColorTest, CancelReturnsTheGivenColourAndLeavesTheFile)
{
    const QByteArray content = "ColorA=0000ff\r\n";
    WriteFile(FilePath(), content);
    // Both the current colour and a custom slot change before the reject.
    WhenModal<QColorDialog>([](QColorDialog &dlg) {
        dlg.setCurrentColor(Qt::green);
        QColorDialog::setCustomColor(3, Qt::green);
        dlg.reject();
    });
    // Cancel returns the given colour and leaves the file's bytes as they were.
    EXPECT_EQ(DLG_Format::PickColor(Colors::clBtnFace), Colors::clBtnFace);
    EXPECT_EQ(FileBytes(FilePath()), content);
}

// Without a file every slot starts white, and OK writes the composition of an empty set.
TEST_F(PickColorTest, MissingFileIsCreatedOnOk)
{
    WhenModal<QColorDialog>([](QColorDialog &dlg) {
        EXPECT_EQ(QColorDialog::customColor(0), QColor(Qt::white));
        dlg.accept();
    });
    EXPECT_EQ(DLG_Format::PickColor(Colors::clRed), Colors::clRed);
    EXPECT_EQ(FileBytes(FilePath()), CustomColors::Compose({}));
}

TEST_F(PickColorTest, BrokenFileWarnsAndStillPicks)
{
    ScopedLanguageIndex english(1);
    // A is valid; B and the trailing bytes cannot be read.
    WriteFile(FilePath(), "ColorA=00ff00\r\nColorB=??\r\n\x01\x02garbage");
    QString warning;
    // The warning box comes before the colour dialog, so the colour dialog's wait is queued from
    // inside the box's action.
    WhenModal<QMessageBox>([&warning](QMessageBox &box) {
        warning = box.text();
        box.accept();
        WhenModal<QColorDialog>([](QColorDialog &dlg) {
            EXPECT_EQ(QColorDialog::customColor(0), QColor(0, 255, 0));
            // The unreadable B falls back to white, while the valid A is kept.
            EXPECT_EQ(QColorDialog::customColor(2), QColor(Qt::white));
            dlg.accept();
        });
    });
    EXPECT_EQ(DLG_Format::PickColor(Colors::clNavy), Colors::clNavy);
    EXPECT_TRUE(warning.contains("damaged")) << warning.toStdString();
    // OK rewrote the file in good order.
    CustomColors::TCustomColors back;
    EXPECT_TRUE(CustomColors::Read(FilePath(), back));
    EXPECT_EQ(back[0], Colors::RGB(0, 255, 0));
    EXPECT_EQ(back[1], Colors::clWhite);
}

TEST(FormatDlg, HelpButtonShowsItsHelpPage)
{
    int32_t shown = 0;
    QString shownClass;
    Publics::SetClassHelpViewer([&](const QString &, int32_t context, const QString &className) {
        shown = context;
        shownClass = className;
    });
    TFormatDlg dlg;
    // There is no title-bar help button; help is reached through HelpBtn only.
    EXPECT_FALSE(dlg.windowFlags() & Qt::WindowContextHelpButtonHint);
    ASSERT_TRUE(dlg.HelpBtn->isVisibleTo(&dlg));
    dlg.HelpBtn->click();
    Publics::SetHelpViewer({});
    // Its number is the numeric display's too: the dialog's own topic first.
    EXPECT_EQ(shown, 18030);
    // The help viewer receives the dialog's class name together with its context number.
    EXPECT_EQ(shownClass, QStringLiteral("TFormatDlg"));
}
