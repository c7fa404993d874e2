// The counter's, HEX selector's and display's, numeric input's and selection
// list's dialogs on real elements.
#include "DialogDriver30.h"
#include "release3/elements/widgets/common/ColourSwatch30.h"
#include "release3/elements/widgets/inputs/InputDlgs.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace driver30;

namespace {

// Fixture with one real element for each dialog in this file; the base SetUp runs first, then
// every element is put into edit mode.
class InputDlgTest : public ElementDialog30Test {
protected:
    void SetUp() override
    {
        ElementDialog30Test::SetUp();
        // The elements start with userEdit true; a test that needs run mode sets it to false on
        // its own element.
        for (TFP_Element *e : std::initializer_list<TFP_Element *>{&counter, &hex, &hexDisplay, &input, &list})
            e->userEdit = true;
    }
    TCounter counter;
    THexInput hex;
    THexDisplay hexDisplay;
    TNumEingabe input;
    TAuswahlliste list;
};

// The start value is an integer field read on OK: a text that is not an
// integer leaves the start value as it was, without a message; leading
// zeros read as the number. OK keeps the digit count changed in the same
// dialog; in edit mode the reading takes the start value wrapped into its
// six digits, in run mode it stays.
TEST_F(InputDlgTest, CounterStartValue)
{
    // Each case holds the text typed into the start field, the start value expected after OK,
    // whether the counter is in edit mode, and the reading expected after OK. For example,
    // "99999999999" does not fit an int, so like "12a" it leaves the start value at 3. In run mode
    // the reading stays 4 in every case.
    const struct {
        const char *typed;
        int start;
        bool editMode;
        int reading;
    } cases[] = {{"007", 7, true, 7},
                 {"12a", 3, true, 3},
                 {"12a", 3, false, 4},
                 {"-5", -5, true, 999999},
                 {"0,5", 3, true, 3},
                 {"", 3, true, 3},
                 {"25", 25, false, 4},
                 {"1234567", 1234567, true, 0},
                 {"2147483647", 2147483647, false, 4},
                 {"99999999999", 3, false, 4},
                 {"-2147483648", -2147483647 - 1, true, 999999}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.typed << (c.editMode ? "\" in edit mode" : "\" in run mode"));
        // Start value 3 and reading 4 are restored before each case. Because they differ, each
        // case shows whether OK changed the start value, the reading, or both.
        counter.SetPreset(3);
        counter.SetCZaehlerstand(4);
        counter.userEdit = c.editMode;
        WhenShown<TCountDlg>([&](TCountDlg &d) {
            EXPECT_EQ(d.Stand->text(), QStringLiteral("3"));
            // The digit count is changed to 6 in the same dialog, so OK has to apply it together
            // with the start value. The expected edit-mode readings assume six digits.
            d.Stellen->setValue(6);
            // The dialog is made the active window and the field is focused, so the key clicks
            // arrive as typed input. The selected "3" is deleted before the case's text is typed.
            QApplication::setActiveWindow(&d);
            d.Stand->setFocus(Qt::MouseFocusReason);
            d.Stand->selectAll();
            QTest::keyClick(d.Stand, Qt::Key_Delete);
            QTest::keyClicks(d.Stand, QString::fromLatin1(c.typed));
            EXPECT_EQ(d.Stand->text(), QString::fromLatin1(c.typed));
            ClickOk(d);
        });
        // A return of 1 is the OK result; the tests that leave without OK expect 2.
        EXPECT_EQ(EditElementProperties(counter), 1);
        EXPECT_EQ(counter.CStellen(), 6);
        EXPECT_EQ(counter.Preset(), c.start);
        EXPECT_EQ(counter.GetCZaehlerstand(), c.reading);
    }
}

// The selector runs in run mode at value 12. Switching it to decimal caps the default spin box at
// 9. After OK the shown value is brought down to 9, while the start value becomes the 5 set here.
// The red LED button sets the character and background colours checked below.
TEST_F(InputDlgTest, HexSelectorSwitchedToDecimalStopsAtNine)
{
    hex.userEdit = false;
    hex.SetStand(12);
    WhenShown<THexInputDlg>([&](THexInputDlg &d) {
        EXPECT_TRUE(d.RB15->isChecked());
        EXPECT_EQ(d.HelpContext(), THexInputDlg::kHelpContext);
        d.RB09->click();
        EXPECT_EQ(d.Default->maximum(), 9);
        d.Default->setValue(5);
        d.B_LEDRot->click();
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(hex), 1);
    EXPECT_TRUE(hex.DecimalMode);
    EXPECT_EQ(hex.StartValue, 5);
    EXPECT_EQ(hex.Stand(), 9);
    EXPECT_EQ(hex.ZeichenFarbe(), 0x0000FFu);
    EXPECT_EQ(hex.HintergrundFarbe(), 0x000040u);
}

// The display uses the selector's dialog class but hides both group boxes and has its own help
// context. The character swatch takes the colour placed in pickedColour, as the ZeichenFarbe check
// shows.
TEST_F(InputDlgTest, HexDisplayHasOnlyItsColours)
{
    pickedColour = 0x00AAFF;
    WhenShown<THexInputDlg>([&](THexInputDlg &d) {
        EXPECT_FALSE(d.GroupBox3->isVisible());
        EXPECT_FALSE(d.GroupBox4->isVisible());
        EXPECT_EQ(d.HelpContext(), THexInputDlg::kDisplayHelpContext);
        QTest::mouseClick(d.Colours->S_Zeichen, Qt::LeftButton);
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(hexDisplay), 1);
    EXPECT_EQ(hexDisplay.ZeichenFarbe(), 0x00AAFFu);
}

// The default is typed with a comma and reads as 2.75. After OK the element's edit field shows it
// in TNumEingabe::NumberText's format. The background button supplies pickedColour.
TEST_F(InputDlgTest, NumericInputDefaultAndColours)
{
    pickedColour = 0x101010;
    WhenShown<TNumEingabe_Dlg>([&](TNumEingabe_Dlg &d) {
        d.E_Default->setText(QStringLiteral("2,75"));
        QTest::mouseClick(d.P_BK, Qt::LeftButton);
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(input), 1);
    EXPECT_DOUBLE_EQ(input.Vorgabe, 2.75);
    EXPECT_EQ(input.HintergrundFarbe(), 0x101010u);
    EXPECT_EQ(input.Edit()->text(), TNumEingabe::NumberText(2.75));
}

TEST_F(InputDlgTest, SelectionListKeepsEmptyRowsBetweenTexts)
{
    WhenShown<TAuswahlListDlg>([&](TAuswahlListDlg &d) {
        EXPECT_FALSE(d.cb_Editierbar->isVisible());
        // Every text is cleared first so only the three set below remain. Rows 2 and 3 stay empty
        // between "Langsam" and "Schnell" and come back as empty entries. No rows after row 4
        // appear in Entries.
        for (int r = 0; r < TAuswahlListDlg::kRows; ++r)
            d.Grid->item(r, 1)->setText(QString());
        d.Grid->item(0, 1)->setText(QStringLiteral("Aus"));
        d.Grid->item(1, 1)->setText(QStringLiteral("Langsam"));
        d.Grid->item(4, 1)->setText(QStringLiteral("Schnell"));
        // Default 1 selects the second entry, "Langsam".
        d.Default->setValue(1);
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(list), 1);
    EXPECT_EQ(list.Entries(), (QStringList{"Aus", "Langsam", "", "", "Schnell"}));
    EXPECT_EQ(list.CurrentIndex(), 1);

    // A default beyond the entries selects nothing.
    WhenShown<TAuswahlListDlg>([&](TAuswahlListDlg &d) {
        d.Default->setValue(7);
        ClickOk(d);
    });
    EditElementProperties(list);
    EXPECT_EQ(list.CurrentIndex(), -1);
}

// For each way of leaving in kLeaveWays, every dialog has several fields changed and is then left
// without OK. The saved records of all four elements must then match, byte for byte, the records
// taken at the start of that round.
TEST_F(InputDlgTest, WithoutOkTheRecordsStayByteForByte)
{
    pickedColour = 0x00FF00;
    for (Leave how : kLeaveWays) {
        const QByteArray before[] = {RecordOf(counter), RecordOf(hex), RecordOf(input), RecordOf(list)};
        WhenShown<TCountDlg>([&](TCountDlg &d) {
            d.Stellen->setValue(2);
            d.Stand->setText(QStringLiteral("9"));
            LeaveWithout(d, how);
        });
        EditElementProperties(counter);
        WhenShown<THexInputDlg>([&](THexInputDlg &d) {
            d.RB09->click();
            d.B_LCD->click();
            LeaveWithout(d, how);
        });
        EditElementProperties(hex);
        WhenShown<TNumEingabe_Dlg>([&](TNumEingabe_Dlg &d) {
            d.E_Default->setText(QStringLiteral("9"));
            QTest::mouseClick(d.P_Font, Qt::LeftButton);
            LeaveWithout(d, how);
        });
        EditElementProperties(input);
        WhenShown<TAuswahlListDlg>([&](TAuswahlListDlg &d) {
            d.Grid->item(3, 1)->setText(QStringLiteral("x"));
            d.Default->setValue(3);
            LeaveWithout(d, how);
        });
        EditElementProperties(list);
        const QByteArray after[] = {RecordOf(counter), RecordOf(hex), RecordOf(input), RecordOf(list)};
        // Index i follows the order counter, hex, input, list. The message names that index and
        // the leave way.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(after[i], before[i]) << i << " " << int(how);
    }
}

// Each dialog is captured once per language under the given name, opened through its element's
// property command.
TEST_F(InputDlgTest, Screenshots)
{
    ShootInEachLanguage<TCountDlg>(QStringLiteral("counter"), [&] { EditElementProperties(counter); });
    ShootInEachLanguage<THexInputDlg>(QStringLiteral("hex-selector"), [&] { EditElementProperties(hex); });
    ShootInEachLanguage<THexInputDlg>(QStringLiteral("hex-display"), [&] { EditElementProperties(hexDisplay); });
    ShootInEachLanguage<TNumEingabe_Dlg>(QStringLiteral("numeric-input"), [&] { EditElementProperties(input); });
    ShootInEachLanguage<TAuswahlListDlg>(QStringLiteral("selection-list"), [&] { EditElementProperties(list); });
}

} // namespace
