// The numeric display's and the seven-segment digit's dialogs on real
// elements.
#include "DialogDriver30.h"
#include "core/text/Format.h"
#include "release3/elements/widgets/displays/DisplayDlgs.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace driver30;

namespace {

class DisplayDlgTest : public ElementDialog30Test {
protected:
    void SetUp() override
    {
        // The base SetUp runs first: it installs the dialogs and the scripted colour picker.
        ElementDialog30Test::SetUp();
        display.userEdit = digit.userEdit = true;
    }
    TNumDisplay display;
    T7Segment digit;
};

TEST_F(DisplayDlgTest, FixedPointWithItsRangeLabelsAndTheLook)
{
    pickedColour = 0x203040;
    WhenShown<TNDDialog>([&](TNDDialog &d) {
        d.FixedBtn->click();
        // Fixed point enables the integer-digit box and disables the floating-point digit box.
        EXPECT_TRUE(d.VK->isEnabled());
        EXPECT_FALSE(d.fStellen->isEnabled());
        d.VK->setValue(3);
        d.NK->setValue(0);
        d.EEinheit->setText(QStringLiteral("A"));
        // The range labels follow the spin boxes and the unit at once, before OK; the Zero box
        // changes the lower label.
        EXPECT_EQ(d.von->text(), QStringLiteral("von  +/- 0001 A"));
        EXPECT_EQ(d.bis->text(), QStringLiteral("bis    +/- 999, A"));
        d.Zero->click();
        EXPECT_EQ(d.von->text(), QStringLiteral("von  +/- 01 A"));
        d.Autorange->setChecked(true);
        d.Rubrik->setCurrentWidget(d.TS_Design);
        d.B_LEDRot->click();
        d.ChooseFont = [](const TPropFont &) { return TPropFont{QStringLiteral("Courier"), 14}; };
        // The scripted ChooseFont replaces the font dialog the button would open.
        d.Schriftart->click();
        // Release 3.0's files keep no frame width: it is not offered.
        EXPECT_FALSE(d.seRahmen->isVisibleTo(&d));
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(display), 1);
    // Of the low three format bits, 1 is fixed point, 4 floating point and 2 the flag the Zero box
    // stands for, so fixed point with the box ticked reads 1 | 2 = 3.
    EXPECT_EQ(display.NDFormat() & 7, 1 | 2);
    EXPECT_EQ(display.Format.Digits, 3);
    EXPECT_EQ(display.Format.Decimals, 0);
    EXPECT_EQ(display.NDEinheit(), QStringLiteral("A"));
    EXPECT_TRUE(display.AutoRange);
    // The red LED preset sets both the font colour and the background.
    EXPECT_EQ(display.FontColor, 0x0000FFu);
    EXPECT_EQ(display.HintergrundFarbe(), 0x000040u);
    EXPECT_EQ(display.Font.Name, QStringLiteral("Courier"));
    // The frame width is not offered, so OK leaves it at a new display's default.
    EXPECT_EQ(display.BevelWidth, TNumDisplay(nullptr).BevelWidth);
}

TEST_F(DisplayDlgTest, OnlyTheModeChosenLastIsWritten)
{
    display.Format.Digits = 5;
    display.Format.Decimals = 3;
    display.SetNDEinheit(QStringLiteral("mV"));
    WhenShown<TNDDialog>([&](TNDDialog &d) {
        d.FixedBtn->click();
        d.VK->setValue(7);
        d.FloatBtn->click();
        // Switching kinds keeps the fixed-point digits in the dialog, but OK writes only the kind
        // chosen last.
        EXPECT_EQ(d.VK->value(), 7); // kept in the dialog
        d.fStellen->setValue(4);
        EXPECT_EQ(d.von->text(), QStringLiteral("von  +/- 0,001 mV"));
        EXPECT_EQ(d.bis->text(), QStringLiteral("bis    +/- 9999 mV"));
        ClickOk(d);
    });
    EditElementProperties(display);
    EXPECT_EQ(display.NDFormat() & 7, 4);
    EXPECT_EQ(display.Format.Digits, 4);
    // Floating point writes its 4 digits and leaves the decimals at their earlier 3; the 7
    // fixed-point digits are dropped.
    EXPECT_EQ(display.Format.Decimals, 3);
}

// The leading-zeros flag stays through floating point: the float button
// only swaps the kind bits, and OK writes the flags as they stand, so the
// box is still ticked when the user comes back to fixed point.
TEST_F(DisplayDlgTest, LeadingZerosSuppressedStayThroughFloatingPoint)
{
    display.SetNDFormat(1 | 2);
    WhenShown<TNDDialog>([&](TNDDialog &d) {
        EXPECT_TRUE(d.Zero->isChecked());
        d.FloatBtn->click();
        // Under floating point the Zero box is disabled but keeps its tick.
        EXPECT_FALSE(d.Zero->isEnabled());
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(display), 1);
    // The kind bits change from 1 to 4 while the flag 2 stays: 1 | 2 becomes 4 | 2.
    EXPECT_EQ(display.NDFormat() & 7, 4 | 2);
    // The element still shows floating point.
    EXPECT_EQ(formats::DecidingKind(display.NDFormat()), formats::fkFloat);
    WhenShown<TNDDialog>([&](TNDDialog &d) {
        EXPECT_TRUE(d.FloatBtn->isChecked());
        d.FixedBtn->click();
        EXPECT_TRUE(d.Zero->isEnabled());
        EXPECT_TRUE(d.Zero->isChecked());
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(display), 1);
    EXPECT_EQ(display.NDFormat() & 7, 1 | 2);
}

// Only the fields of the display's own kind show its digits; switching to
// the other kind shows that kind's 4 digits (and 2 decimals).
TEST_F(DisplayDlgTest, TheOtherKindShowsFourDigits)
{
    const struct {
        bool fixed;
        int digits, decimals;
        int shownVK, shownNK, shownFloat;
    } rows[] = {{true, 7, 3, 7, 3, 4}, {false, 9, 5, 4, 2, 9}, {true, 1, 0, 1, 0, 4}, {false, 12, 0, 4, 2, 12}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << (r.fixed ? "fixed " : "floating ") << r.digits);
        TNumDisplay shown;
        shown.userEdit = true;
        shown.SetNDFormat(r.fixed ? 1 : 4);
        shown.Format.Digits = r.digits;
        shown.Format.Decimals = r.decimals;
        WhenShown<TNDDialog>([&](TNDDialog &d) {
            (r.fixed ? d.FloatBtn : d.FixedBtn)->click();
            (r.fixed ? d.FixedBtn : d.FloatBtn)->click();
            // Switching away and back before reading checks that the fields survive a round trip
            // between kinds.
            EXPECT_EQ(d.VK->value(), r.shownVK);
            EXPECT_EQ(d.NK->value(), r.shownNK);
            EXPECT_EQ(d.fStellen->value(), r.shownFloat);
            LeaveWithout(d, Leave::CancelButton);
        });
        EditElementProperties(shown);
    }
}

TEST_F(DisplayDlgTest, ATextDisplayShowsOnlyItsLook)
{
    display.TextMode = true;
    display.SetNDEinheit(QStringLiteral("V"));
    // The format is saved to check that OK on a text display leaves it exactly as it was.
    const uint8_t format = display.NDFormat();
    WhenShown<TNDDialog>([&](TNDDialog &d) {
        EXPECT_FALSE(d.Rubrik->isTabVisible(d.Rubrik->indexOf(d.TS_Ausgabeformat)));
        EXPECT_EQ(d.Rubrik->currentWidget(), d.TS_Design);
        // A text display's dialog uses its own help context.
        EXPECT_EQ(d.HelpContext(), TNDDialog::kTextHelpContext);
        d.EEinheit->setText(QStringLiteral("x"));
        d.B_LCD->click();
        ClickOk(d);
    });
    EditElementProperties(display);
    EXPECT_EQ(display.NDEinheit(), QStringLiteral("V"));
    EXPECT_EQ(display.NDFormat(), format);
    // The unit typed in is ignored (V stays), while the LCD preset still sets the background.
    EXPECT_EQ(display.HintergrundFarbe(), 0xC0C0C0u);
}

TEST_F(DisplayDlgTest, SevenSegmentColours)
{
    WhenShown<TSeg7Dlg>([&](TSeg7Dlg &d) {
        d.CB_Farbe->setCurrentIndex(1);
        // Choosing a list entry updates the preview segment at once.
        EXPECT_EQ(d.Segment->LightOnColor, 0x0000FFu);
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(digit), 1);
    EXPECT_EQ(digit.Display().LightOnColor, 0x0000FFu);
    // One list entry sets both colours: on 0x0000FF, off 0x000080.
    EXPECT_EQ(digit.Display().LightOffColor, 0x000080u);

    // A colour none of the list's: no item, and OK keeps both.
    digit.Display().LightOnColor = 0x123456;
    digit.Display().LightOffColor = 0x654321;
    WhenShown<TSeg7Dlg>([&](TSeg7Dlg &d) {
        // No entry matches these colours, so the combo box shows nothing; OK then writes neither
        // colour.
        EXPECT_EQ(d.CB_Farbe->currentIndex(), -1);
        ClickOk(d);
    });
    EditElementProperties(digit);
    EXPECT_EQ(digit.Display().LightOnColor, 0x123456u);
    EXPECT_EQ(digit.Display().LightOffColor, 0x654321u);
}

TEST_F(DisplayDlgTest, WithoutOkTheRecordsStayByteForByte)
{
    pickedColour = 0x00FF00;
    for (Leave how : kLeaveWays) {
        const QByteArray before = RecordOf(display);
        WhenShown<TNDDialog>([&](TNDDialog &d) {
            d.FixedBtn->click();
            d.VK->setValue(9);
            d.EEinheit->setText(QStringLiteral("kW"));
            d.B_LEDGruen->click();
            d.Hintergrund->click();
            // The frame-width box is changed though hidden, to check that its value is not written
            // either.
            d.seRahmen->setValue(9);
            LeaveWithout(d, how);
        });
        // 2: the dialog was left without OK.
        EXPECT_EQ(EditElementProperties(display), 2);
        EXPECT_EQ(RecordOf(display), before) << int(how);
        const QByteArray digitBefore = RecordOf(digit);
        WhenShown<TSeg7Dlg>([&](TSeg7Dlg &d) {
            // A list entry changes the preview's colours; leaving without OK must not carry them
            // over.
            d.CB_Farbe->setCurrentIndex(5);
            LeaveWithout(d, how);
        });
        EXPECT_EQ(EditElementProperties(digit), 2);
        EXPECT_EQ(RecordOf(digit), digitBefore) << int(how);
    }
}

// The text terminal and the keyboard field: the look page alone, on the
// element's text area.
class MemoDlgTest : public ElementDialog30Test {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, installing the dialogs and the scripted colour picker.
        ElementDialog30Test::SetUp();
        terminal.userEdit = keyboard.userEdit = true;
    }
    TASCII_Display terminal;
    TTastatur keyboard;
};

TEST_F(MemoDlgTest, OkSetsTheTextAreasFontAndColours)
{
    // Both elements share the TMemoElement base and the same dialog class, so one loop checks
    // both.
    for (TMemoElement *memo : {static_cast<TMemoElement *>(&terminal), static_cast<TMemoElement *>(&keyboard)}) {
        SCOPED_TRACE(memo->ClassName().toStdString());
        // The bevel is saved to check that OK leaves it alone, the frame width being hidden.
        const int bevel = memo->BevelWidth;
        pickedColour = 0x102030;
        WhenShown<TNDMemoDlg>([&](TNDMemoDlg &d) {
            EXPECT_FALSE(d.Rubrik->isTabVisible(d.Rubrik->indexOf(d.TS_Ausgabeformat)));
            EXPECT_EQ(d.Rubrik->currentWidget(), d.TS_Design);
            // Unlike a text display, the memo dialog uses the plain help context and has a help
            // button.
            EXPECT_EQ(d.HelpContext(), TNDDialog::kHelpContext);
            EXPECT_TRUE(d.HasHelpButton());
            // The frame width is not the text area's to set.
            EXPECT_FALSE(d.seRahmen->isVisibleTo(&d));
            d.B_LEDGruen->click();
            // The green LED preset colours the preview panel's text at once.
            EXPECT_EQ(d.Panel1->palette().color(QPalette::WindowText), QColor(0, 0xFF, 0));
            d.Hintergrund->click();
            d.ChooseFont = [](const TPropFont &) { return TPropFont{QStringLiteral("Courier"), 11, true}; };
            d.Schriftart->click();
            d.HintEdit->setText(QStringLiteral("Terminal"));
            ClickOk(d);
        });
        EXPECT_EQ(EditElementProperties(*memo), 1);
        EXPECT_EQ(memo->FontColor, 0x00FF00u);
        EXPECT_EQ(memo->MemoColor(), 0x102030u);
        EXPECT_EQ(memo->Font.Name, QStringLiteral("Courier"));
        EXPECT_TRUE(memo->Font.Bold);
        EXPECT_EQ(memo->Hint, QStringLiteral("Terminal"));
        EXPECT_EQ(memo->BevelWidth, bevel);
        // The text area shows the new look at once, and keeps it when the
        // element paints itself again (its inner area takes the panel's
        // colour, the text area keeps its own).
        EXPECT_EQ(memo->Memo().palette().color(QPalette::Base), QColor(0x30, 0x20, 0x10));
        EXPECT_EQ(memo->Memo().palette().color(QPalette::Text), QColor(0, 0xFF, 0));
        memo->resize(120, 60);
        // Resizing and grabbing make the element repaint, which must not reset the memo colour or
        // the text area's palette.
        memo->grab();
        EXPECT_EQ(memo->MemoColor(), 0x102030u);
        EXPECT_EQ(memo->Memo().palette().color(QPalette::Base), QColor(0x30, 0x20, 0x10));
    }
}

TEST_F(MemoDlgTest, WithoutOkTheRecordsStayByteForByte)
{
    pickedColour = 0x00FF00;
    for (Leave how : kLeaveWays)
        for (TMemoElement *memo : {static_cast<TMemoElement *>(&terminal), static_cast<TMemoElement *>(&keyboard)}) {
            const QByteArray before = RecordOf(*memo);
            WhenShown<TNDMemoDlg>([&](TNDMemoDlg &d) {
                d.B_LCDLight->click();
                d.Hintergrund->click();
                d.HintEdit->setText(QStringLiteral("x"));
                // Toggling the editable box must also leave the record unchanged.
                d.cb_Editierbar->click();
                LeaveWithout(d, how);
            });
            // 2: left without OK.
            EXPECT_EQ(EditElementProperties(*memo), 2);
            EXPECT_EQ(RecordOf(*memo), before) << int(how);
        }
}

TEST_F(MemoDlgTest, Screenshots)
{
    // Both elements open a TNDMemoDlg, so the name alone tells their pictures apart.
    ShootInEachLanguage<TNDMemoDlg>(QStringLiteral("text-terminal"), [&] { EditElementProperties(terminal); });
    ShootInEachLanguage<TNDMemoDlg>(QStringLiteral("keyboard"), [&] { EditElementProperties(keyboard); });
}

TEST_F(DisplayDlgTest, Screenshots)
{
    // Writes release30-numeric-display-de.png and its en and fr pictures, plus one picture for
    // each further page of the dialog's notebook.
    ShootInEachLanguage<TNDDialog>(QStringLiteral("numeric-display"), [&] { EditElementProperties(display); });
    ShootInEachLanguage<TSeg7Dlg>(QStringLiteral("seven-segment"), [&] { EditElementProperties(digit); });
}

} // namespace
