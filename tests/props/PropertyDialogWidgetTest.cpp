/*
 * Widget tests for the property dialog TDefault_Dlg, its scrolling page of property rows and the
 * zooming scroll box. Most tests bind variables to rows, often all at once through
 * BoundProperties::AddAll, and set OnShown to inspect or edit the controls while ShowModal runs.
 * That callback must click OK or Cancel, or ShowModal does not return. Afterwards the test checks
 * the result code and what was written back to the variables. Several tests reuse one dialog
 * across calls to check that nothing carries over. TPropScrollbox and TScrollBoxEx are also driven
 * directly, without a dialog.
 */
#include "core/text/Format.h"
#include "core/text/Hotkey.h"
#include "core/program/MainState.h"
#include "core/text/Sprachen.h"
#include "props/Default_Dlg.h"
#include "props/HelpButton.h"
#include "props/PropPickers.h"
#include "props/PropRows.h"
#include "props/Props.h"
#include "support/BoundProperties.h"
#include "support/CutTexts.h"
#include "support/ScopedLanguage.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QFontComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

template <class Prop>
Prop *PropAt(TDefault_Dlg &dlg, int row)
{
    // A row whose class is not `Prop` is reported with its row number, and the caller gets null.
    auto *prop = dynamic_cast<Prop *>(dlg.Page->Prop(row));
    EXPECT_NE(prop, nullptr) << "row " << row;
    return prop;
}

using Bound = BoundProperties;

// Buttons of a row side by side from `left`, 2 pixels from one's right
// edge to the next one's left: each at least `width` wide and showing its
// caption whole.
void ExpectButtonRow(std::initializer_list<QToolButton *> buttons, int left, int width)
{
    int x = left;
    for (QToolButton *b : buttons) {
        SCOPED_TRACE(b->text().toStdString());
        // Every button sits 2 pixels below the row's top and is 20 high, whatever its caption.
        EXPECT_EQ(b->geometry().topLeft(), QPoint(x, 2));
        EXPECT_EQ(b->height(), 20);
        EXPECT_GE(b->width(), width);
        // No cut means the tool button's caption is shown in full, not shortened to fit its width.
        EXPECT_EQ(cuttexts::ToolButtonCut(*b), std::nullopt);
        // QRect::right() is the last pixel inside the button, so a button at 4 that is 47 wide
        // ends at 50 and the next one is expected at 52.
        x = b->geometry().right() + 2;
    }
}

// The picker hooks and StandAloneMode are global, so they are reset around each test. Otherwise
// the lime picker or the stand-alone case set by one test would reach the next.
class PropertyDialogWidgetTest : public ::testing::Test {
protected:
    void SetUp() override { PropPickers::SetColorPicker({}); }
    void TearDown() override
    {
        PropPickers::SetColorPicker({});
        MainState::StandAloneMode = false;
    }
};

} // namespace

TEST_F(PropertyDialogWidgetTest, RowsHaveTheirHeightsAndControlPositions)
{
    Bound b;
    TDefault_Dlg dlg;
    b.AddAll(dlg);
    bool checked = false;
    // The callback runs while the modal dialog is open, and `checked` proves it ran at all.
    dlg.OnShown = [&](TDefault_Dlg &d) {
        checked = true;
        struct Expect {
            int row;
            int height;
        } heights[] = {{Bound::Caption, 16}, {Bound::Text, 25}, {Bound::Memo, 45}, {Bound::Image, 38},
                       {Bound::Spin, 25},    {Bound::Time, 25}};
        // Rows are stacked without gaps, so each editor's y is the sum of the heights above it,
        // and the page's total height is the final sum.
        int top = 0;
        for (int i = 0; i < d.Page->RowCount(); ++i) {
            EXPECT_EQ(d.Page->Prop(i)->Editor->y(), top) << "row " << i;
            top += d.Page->Prop(i)->Editor->height();
        }
        EXPECT_EQ(d.Page->TotalHeight(), top);
        for (const Expect &e : heights)
            EXPECT_EQ(d.Page->Prop(e.row)->Editor->height(), e.height) << "row " << e.row;

        // A caption row spans the whole row, so its name column is hidden.
        EXPECT_FALSE(d.Page->Prop(Bound::Caption)->Editor->NamePanel->isVisibleTo(d.Page->Prop(0)->Editor));
        EXPECT_EQ(PropAt<TEditProp>(d, Bound::Text)->Row->Edit->geometry(), QRect(4, 1, 120, 21));
        EXPECT_EQ(PropAt<TRangeProp>(d, Bound::Range)->Row->MinEdit->geometry(), QRect(4, 1, 64, 20));
        EXPECT_EQ(PropAt<TRangeProp>(d, Bound::Range)->Row->MaxEdit->geometry(), QRect(80, 1, 64, 20));
        EXPECT_EQ(PropAt<TColorProp>(d, Bound::Color)->Row->ColorBtn->geometry(), QRect(4, 3, 16, 16));
        EXPECT_EQ(PropAt<TMemoProp>(d, Bound::Memo)->Row->Memo->geometry(), QRect(4, 1, 130, 40));
        EXPECT_EQ(PropAt<TCheckProp>(d, Bound::Check)->Row->Check->pos(), QPoint(4, 2));
        // The check box carries a single space as its text rather than an empty one, because the
        // row's name label holds the caption.
        EXPECT_EQ(PropAt<TCheckProp>(d, Bound::Check)->Row->Check->text(), " ");
        auto *time = PropAt<TDayTimeProp>(d, Bound::Time)->Row;
        EXPECT_EQ(time->HourSpin->geometry(), QRect(4, 1, 40, 20));
        // The spins abut: the hour spin spans 4 to 43, so the minute spin starts at 44 and the
        // second spin starts 40 further on, at 84.
        EXPECT_EQ(time->MinuteSpin->x(), 44);
        EXPECT_EQ(time->SecondSpin->x(), 84);
        EXPECT_EQ(time->HourSpin->value(), 12);
        // The style buttons side by side, 47 wide where their captions fit.
        auto *style = PropAt<TFontStyleProp>(d, Bound::FontStyle)->Row;
        ExpectButtonRow({style->BoldBtn, style->ItalicBtn, style->UnderBtn, style->StrikeBtn}, 4, 47);
        EXPECT_TRUE(style->BoldBtn->font().bold());
        EXPECT_TRUE(style->StrikeBtn->font().strikeOut());
        auto *combo = PropAt<TComboProp>(d, Bound::Combo)->Row->Combo;
        EXPECT_EQ(combo->geometry().topLeft(), QPoint(4, 1));
        EXPECT_EQ(combo->width(), 90);
        EXPECT_EQ(combo->maxVisibleItems(), 20);
        EXPECT_FALSE(combo->isEditable());
        // Index 1 is the bound combo value as the row shows it before any edit.
        EXPECT_EQ(combo->currentIndex(), 1);
        EXPECT_TRUE(PropAt<TEditComboProp>(d, Bound::EditCombo)->Row->Combo->isEditable());
        for (int i = 0; i < d.Page->RowCount(); ++i)
            EXPECT_TRUE(d.Page->Prop(i)->Editor->ChangeBtn->isHidden()) << "row " << i;
        d.CancelBtn->click();
    };
    // Clicking Cancel inside OnShown is what ends the modal loop with mrCancel.
    EXPECT_EQ(dlg.ShowModal(), PropertyDialog::mrCancel);
    EXPECT_TRUE(checked);
}

TEST_F(PropertyDialogWidgetTest, OkWritesEditedRowsAndCancelWritesNothing)
{
    PropPickers::SetColorPicker([](TColor) { return Colors::clLime; });
    // The same edits are made in both halves, so the only difference between them is whether OK or
    // Cancel closes the dialog.
    auto edit = [](TDefault_Dlg &d) {
        PropAt<TEditProp>(d, Bound::Text)->Row->Edit->setText(QStringLiteral("Pumpe 2"));
        PropAt<TCheckProp>(d, Bound::Check)->Row->Check->setChecked(true);
        PropAt<TComboProp>(d, Bound::Combo)->Row->Combo->setCurrentIndex(2);
        PropAt<TSpinProp>(d, Bound::Spin)->Row->Spin->setValue(11);
        PropAt<TRangeProp>(d, Bound::Range)->Row->MaxEdit->setText(QStringLiteral("10"));
        PropAt<TMemoProp>(d, Bound::Memo)->Row->Memo->setPlainText(QStringLiteral("drei\nvier"));
        PropAt<TDayTimeProp>(d, Bound::Time)->Row->MinuteSpin->setValue(30);
        PropAt<TFontStyleProp>(d, Bound::FontStyle)->Row->ItalicBtn->setChecked(true);
        QTest::mouseClick(PropAt<TColorProp>(d, Bound::Color)->Row->ColorBtn, Qt::LeftButton);
    };
    {
        Bound b;
        TDefault_Dlg dlg;
        b.AddAll(dlg);
        dlg.OnShown = [&](TDefault_Dlg &d) {
            edit(d);
            d.CancelBtn->click();
        };
        EXPECT_EQ(dlg.ShowModal(), PropertyDialog::mrCancel);
        // A default-constructed Bound holds the starting values, so equality with it shows that
        // Cancel wrote nothing back.
        const Bound fresh;
        EXPECT_EQ(b.text, fresh.text);
        EXPECT_EQ(b.check, fresh.check);
        EXPECT_EQ(b.combo, fresh.combo);
        EXPECT_EQ(b.spin, fresh.spin);
        EXPECT_EQ(b.upper, fresh.upper);
        EXPECT_EQ(b.lines, fresh.lines);
        EXPECT_EQ(b.dateTime, fresh.dateTime);
        EXPECT_EQ(b.color, fresh.color);
        EXPECT_EQ(b.font, fresh.font);
    }
    Bound b;
    TDefault_Dlg dlg;
    b.AddAll(dlg);
    dlg.OnShown = [&](TDefault_Dlg &d) {
        edit(d);
        d.OKBtn->click();
    };
    EXPECT_EQ(dlg.ShowModal(), PropertyDialog::mrOK);
    EXPECT_EQ(b.text, "Pumpe 2");
    EXPECT_TRUE(b.check);
    EXPECT_EQ(b.combo, 2);
    EXPECT_EQ(b.spin, 11);
    // The lower bound was not edited but is still written as "0" next to the new upper bound.
    EXPECT_EQ(b.lower, "0");
    EXPECT_EQ(b.upper, "10");
    EXPECT_EQ(b.lines, (QStringList{"drei", "vier"}));
    // Only the time of day survives: 12 × 3600 + 30 × 60 = 45000 seconds, and 45000 / 86400 ≈
    // 0.5208 of a day.
    EXPECT_DOUBLE_EQ(b.dateTime, (12 * 3600 + 30 * 60) / 86400.0); // the date is dropped
    EXPECT_EQ(b.color, Colors::clLime);
    EXPECT_TRUE(b.font.Italic);
    EXPECT_FALSE(b.font.Bold);
    // The number row was not touched, so its exact value of 2/3 comes back unchanged rather than
    // rounded through its text.
    EXPECT_EQ(b.number, 2.0L / 3.0L);
    // The dialog emptied itself for the next caller.
    EXPECT_EQ(dlg.Page->RowCount(), 0);
    // The total height returns to zero along with the row count, so the next caller starts from an
    // empty page.
    EXPECT_EQ(dlg.Page->TotalHeight(), 0);
}

TEST_F(PropertyDialogWidgetTest, UnchangedOkLeavesValuesTheControlsCannotShowExactly)
{
    // Each value here is one its control can only show approximately. Pressing OK without edits
    // must leave all of them exactly as they were.
    Extended precise = 1.0L / 3.0L;
    QString longText(40, QLatin1Char('x'));
    int32_t outside = 7; // beyond the list
    int32_t clamped = 99;
    TDefault_Dlg dlg;
    dlg.AddFloatEdit(QStringLiteral("Wert"), precise, 80);
    dlg.AddEdit(QStringLiteral("Text"), longText, 80, 10);
    // Index 7 points past the two items, so the combo cannot show it.
    dlg.AddCombo(QStringLiteral("Art"), outside, 80, {"a", "b"});
    // The spin box cannot display 99 as it is, yet OK must leave it at 99.
    dlg.AddSpin(QStringLiteral("Zahl"), clamped, 50, 10, 0);
    dlg.OnShown = [](TDefault_Dlg &d) {
        EXPECT_EQ(PropAt<TEditProp>(d, 1)->Row->Edit->text().size(), 10);
        d.OKBtn->click();
    };
    ASSERT_EQ(dlg.ShowModal(), PropertyDialog::mrOK);
    EXPECT_EQ(precise, 1.0L / 3.0L);
    EXPECT_EQ(longText, QString(40, QLatin1Char('x')));
    EXPECT_EQ(outside, 7);
    EXPECT_EQ(clamped, 99);
}

TEST_F(PropertyDialogWidgetTest, AnEditedNumberTextIsReadBack)
{
    Extended value = 1.0L / 3.0L;
    TDefault_Dlg dlg;
    dlg.AddFloatEdit(QStringLiteral("Wert"), value, 80);
    dlg.OnShown = [](TDefault_Dlg &d) {
        QLineEdit *edit = PropAt<TEditProp>(d, 0)->Row->Edit;
        EXPECT_EQ(edit->text(), "0,33333333");
        edit->setText(QStringLiteral("12,75"));
        d.OKBtn->click();
    };
    dlg.ShowModal();
    EXPECT_EQ(value, 12.75L);
}

TEST_F(PropertyDialogWidgetTest, PasswordRowShowsMaskCharactersAndReadsBack)
{
    QString password = QStringLiteral("s3cret");
    TDefault_Dlg dlg;
    dlg.AddPassword(QStringLiteral("Password"), password, 120);
    dlg.OnShown = [](TDefault_Dlg &d) {
        QLineEdit *edit = PropAt<TEditProp>(d, 0)->Row->Edit;
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        // In Password echo mode the displayed text is mask characters, while text() still holds
        // the value read back at OK.
        EXPECT_NE(edit->displayText(), QStringLiteral("s3cret"));
        edit->setText(QStringLiteral("new"));
        d.OKBtn->click();
    };
    dlg.ShowModal();
    EXPECT_EQ(password, QStringLiteral("new"));
}

TEST_F(PropertyDialogWidgetTest, NameAndEditorColumnsFitTheRows)
{
    TPropScrollbox page;
    page.AddCaption(QStringLiteral("A"));
    page.AddCaption(QStringLiteral("B"));
    page.ArrangeRows();
    page.FitNameColumn();
    page.FitWidth();
    for (int i = 0; i < 2; ++i) {
        // With only captions to fit, the name column stays at 100 and the row at 200, the widths
        // used when no row needs more.
        EXPECT_EQ(page.Prop(i)->Editor->NameWidth(), 100);
        EXPECT_EQ(page.Prop(i)->Editor->width(), 200);
    }

    TPropValue text;
    TPropScrollbox wide;
    const QString longName = QStringLiteral("Ein recht langer Eigenschaftsname");
    // The edit control here is 150 wide, and the text value is shared by both rows since only the
    // layout is checked.
    wide.AddEdit(longName, 150, 0, &text);
    wide.AddEdit(QStringLiteral("x"), 40, 0, &text);
    wide.ArrangeRows();
    wide.FitNameColumn();
    wide.FitWidth();
    const int nameWidth = QFontMetrics(wide.Prop(0)->Editor->NameLabel->font()).horizontalAdvance(longName);
    // The long name must be at least 90 wide, so that its column of nameWidth + 10 is no narrower
    // than the default of 100.
    ASSERT_GE(nameWidth, 90);
    // Every row gets the one widest name column, even the row named "x", so all editors line up.
    EXPECT_EQ(wide.Prop(1)->Editor->NameWidth(), nameWidth + 10);
    // Editor column: the widest control's right edge (4 + 150) plus 4.
    EXPECT_EQ(wide.Prop(1)->Editor->width(), nameWidth + 10 + 158);
    // Each row's property panel starts where the shared name column ends.
    EXPECT_EQ(wide.Prop(0)->Editor->PropPanel->x(), nameWidth + 10);
}

TEST_F(PropertyDialogWidgetTest, DialogFitsItsRowsUpTo400Pixels)
{
    TDefault_Dlg dlg;
    QString a;
    dlg.AddEdit(QStringLiteral("Name"), a, 150);
    dlg.OnShown = [](TDefault_Dlg &d) {
        // With one row the dialog is exactly as wide as that row, and as high as the 25-pixel row
        // plus the button panel.
        EXPECT_EQ(d.width(), d.Page->Prop(0)->Editor->width());
        EXPECT_EQ(d.height(), 25 + TDefault_Dlg::kButtonPanelHeight);
        d.CancelBtn->click();
    };
    dlg.ShowModal();

    // The dialog emptied itself after the first ShowModal, so these 30 rows are all it holds. The
    // vector keeps their bound strings alive until it closes.
    std::vector<QString> texts(30);
    for (QString &t : texts)
        dlg.AddEdit(QStringLiteral("Name"), t, 150);
    dlg.OnShown = [](TDefault_Dlg &d) {
        // The outer height, frame included.
        EXPECT_EQ(d.frameGeometry().height(), TDefault_Dlg::kMaxHeight);
        // At 30 rows of 25 the page is too high for the height limit and must scroll, so the width
        // gains room for the scroll bar.
        EXPECT_EQ(d.width(), d.Page->Prop(0)->Editor->width() + TDefault_Dlg::kScrollBarAllowance);
        d.CancelBtn->click();
    };
    dlg.ShowModal();
}

TEST_F(PropertyDialogWidgetTest, CaptionRowsCollapseAndExpandTheirGroup)
{
    TPropScrollbox page;
    // The page is 60 pixels high, far less than its rows, so it can scroll at first.
    page.resize(300, 60);
    TPropValue v;
    page.AddCaption(QStringLiteral("Eins"));
    page.AddEdit(QStringLiteral("a"), 50, 0, &v);
    page.AddEdit(QStringLiteral("b"), 50, 0, &v);
    page.AddCaption(QStringLiteral("Zwei"));
    for (int i = 0; i < 6; ++i)
        page.AddEdit(QStringLiteral("c"), 50, 0, &v);
    int toggles = 0;
    page.OnGroupToggle = [&] { ++toggles; };
    page.show();
    // Rows 0 and 3 were added as captions, so their editors are caption editors.
    auto *first = static_cast<TCaptionPropEditor *>(page.Prop(0)->Editor);
    auto *second = static_cast<TCaptionPropEditor *>(page.Prop(3)->Editor);

    // With the view scrolled to 20, the test can check whether collapsing a group moves it.
    page.verticalScrollBar()->setValue(20);
    QTest::mouseClick(first->PropPanel, Qt::LeftButton);
    EXPECT_TRUE(first->Collapsed);
    EXPECT_EQ(first->Title->text(), "Eins...");
    EXPECT_TRUE(page.Prop(1)->Editor->isHidden());
    EXPECT_TRUE(page.Prop(2)->Editor->isHidden());
    EXPECT_FALSE(page.Prop(4)->Editor->isHidden());
    // Row layout is caption 16, edits 25 each. With the first group folded, the second caption
    // moves up to 16 and the total is 16 + 16 + 150 = 182.
    EXPECT_EQ(second->y(), 16);
    EXPECT_EQ(page.TotalHeight(), 16 + 16 + 6 * 25);
    EXPECT_EQ(page.verticalScrollBar()->value(), 20); // not the last group: no jump
    EXPECT_EQ(toggles, 1);

    QTest::mouseClick(second->PropPanel, Qt::LeftButton); // the last group
    EXPECT_EQ(second->Title->text(), "Zwei...");
    // With both groups folded only 32 pixels remain, less than the 60-pixel view, so the scroll
    // position drops to 0.
    EXPECT_EQ(page.verticalScrollBar()->value(), 0);
    EXPECT_EQ(page.TotalHeight(), 32);

    QTest::mouseClick(first->PropPanel, Qt::LeftButton);
    EXPECT_EQ(first->Title->text(), "Eins");
    EXPECT_FALSE(page.Prop(1)->Editor->isHidden());
    // Unfolding the first group brings back its two 25-pixel edits: 16 + 50 + 16 = 82, with the
    // second group still folded.
    EXPECT_EQ(page.TotalHeight(), 16 + 50 + 16);
    // Each of the three clicks fires OnGroupToggle once.
    EXPECT_EQ(toggles, 3);
}

// A title wider than the dialog's rows keeps the dialog at their width: it
// wraps at its spaces within the row, a word wider than a line (a path) is
// cut short in its middle, and the row grows to hold the lines; the whole
// title is the row's tool tip. A title that fits stays one line, folded
// or not.
TEST_F(PropertyDialogWidgetTest, ATitleWiderThanTheRowsWrapsWithinThem)
{
    // The path has no spaces, so it cannot be wrapped and has to be cut in its middle instead.
    const QString path = QStringLiteral("/home/somebody/.config/zentrova/a-folder-of-some-length/mail-accounts.ini");
    const QString note = QStringLiteral("(no desktop password store runs: stored in %1, readable only by you)").arg(path);
    QString login, address;
    TDefault_Dlg dlg;
    dlg.AddCaption(QStringLiteral("SMTP"));
    dlg.AddEdit(QStringLiteral("Login name"), login, 220);
    dlg.AddCaption(note);
    dlg.AddEdit(QStringLiteral("Email address"), address, 220);
    dlg.OnShown = [&](TDefault_Dlg &d) {
        auto *smtp = static_cast<TCaptionProp *>(d.Page->Prop(0));
        auto *wrapped = static_cast<TCaptionProp *>(d.Page->Prop(2));
        const int rowWidth = d.Page->Prop(1)->Editor->width();
        // The rows' width: the name column and the field.
        EXPECT_EQ(rowWidth, d.Page->Prop(1)->Editor->NameWidth() + 4 + 220 + 4);
        EXPECT_EQ(d.width(), rowWidth);
        EXPECT_EQ(wrapped->Row->width(), rowWidth);
        QLabel *title = wrapped->Row->Title;
        const QStringList lines = title->text().split(QLatin1Char('\n'));
        EXPECT_GE(lines.size(), 3) << title->text().toStdString();
        const QFontMetrics metrics(title->font());
        for (const QString &line : lines)
            EXPECT_LE(title->x() + metrics.horizontalAdvance(line), rowWidth - title->x()) << line.toStdString();
        // The full path is gone because of the cut, but its start "/home/" and its end, with the
        // note's following comma, remain.
        EXPECT_FALSE(title->text().contains(path));
        EXPECT_TRUE(title->text().contains(QStringLiteral("/home/")));
        EXPECT_TRUE(title->text().contains(QStringLiteral("accounts.ini,")));
        EXPECT_TRUE(title->text().startsWith(QStringLiteral("(no desktop password store runs:")));
        EXPECT_EQ(wrapped->Row->toolTip(), note);
        EXPECT_GE(wrapped->Row->height(), title->y() + title->height());
        // The row after the wrapped title starts right where the grown row ends, so the page
        // stacks by actual heights.
        EXPECT_EQ(d.Page->Prop(3)->Editor->y(), wrapped->Row->y() + wrapped->Row->height());
        // A title that fits keeps the fixed caption height and gets no tool tip.
        EXPECT_EQ(smtp->Row->height(), TCaptionPropEditor::kCaptionHeight);
        EXPECT_EQ(smtp->Row->Title->text(), QStringLiteral("SMTP"));
        EXPECT_TRUE(smtp->Row->toolTip().isEmpty());
        // Folded, the wrapped title ends in dots and keeps to its row.
        QTest::mouseClick(wrapped->Row->PropPanel, Qt::LeftButton);
        EXPECT_TRUE(title->text().endsWith(QStringLiteral("...")));
        EXPECT_TRUE(d.Page->Prop(3)->Editor->isHidden());
        d.CancelBtn->click();
    };
    dlg.ShowModal();
}

TEST_F(PropertyDialogWidgetTest, HelpButtonOnlyWithAHelpNumberInTheEditor)
{
    TDefault_Dlg dlg;
    struct Case {
        int32_t help;
        bool standAlone;
        bool shown;
    } cases[] = {{0, false, false}, {18000, false, true}, {18000, true, false}};
    for (const Case &c : cases) {
        MainState::StandAloneMode = c.standAlone;
        dlg.SetHelpContext(c.help);
        // `shown` starts opposite to the expected value, so a callback that never ran fails the
        // check.
        bool shown = !c.shown;
        dlg.OnShown = [&](TDefault_Dlg &d) {
            shown = d.HelpBtn->isVisible();
            // Help is offered only through the button, never through the title bar's context-help
            // hint.
            EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
            d.CancelBtn->click();
        };
        dlg.ShowModal();
        EXPECT_EQ(shown, c.shown) << c.help << " " << c.standAlone;
        // HelpButtonShown still reports the state of the last showing after the dialog has closed.
        EXPECT_EQ(dlg.HelpButtonShown(), c.shown);
    }
}

// The help button stands at the left of the OK and Cancel row, beside the
// pin button where that shows, whole and clear of both, in each language:
// a dialog of one narrow row grows for it. A use without a help number
// after one with leaves the shared dialog without it.
TEST_F(PropertyDialogWidgetTest, TheHelpButtonStandsLeftOfOkBesideThePinButton)
{
    // The button's caption differs by language, so position and fit are checked in each of the
    // three.
    for (const uint8_t language : {0, 1, 2}) {
        Sprachen::SetLanguageIndex(language);
        TDefault_Dlg dlg;
        for (const bool pins : {false, true}) {
            SCOPED_TRACE(std::to_string(language) + (pins ? " with pins" : ""));
            int32_t count = 2;
            dlg.AddSpin(QStringLiteral("n"), count, 40, 16, 2);
            dlg.SetHelpContext(18500);
            if (pins)
                dlg.SetPinPorts({});
            bool checked = false;
            dlg.OnShown = [&](TDefault_Dlg &d) {
                checked = true;
                const QRect help = d.HelpBtn->geometry();
                ASSERT_TRUE(d.HelpBtn->isVisible());
                EXPECT_EQ(d.HelpBtn->text(), THelpButton::Caption());
                EXPECT_EQ(help.top(), d.OKBtn->geometry().top());
                // The help button must end at least 6 pixels before the OK button starts.
                EXPECT_LE(help.right() + 6, d.OKBtn->geometry().left());
                EXPECT_GE(help.width(), d.HelpBtn->sizeHint().width());
                EXPECT_TRUE(d.ButtonPanel->rect().contains(help));
                if (pins) {
                    EXPECT_TRUE(d.PinBtn->isVisible());
                    EXPECT_GT(help.left(), d.PinBtn->geometry().right());
                } else {
                    // Without the pin button, the help button takes the left edge of the button
                    // panel at x 8.
                    EXPECT_EQ(help.left(), 8);
                }
                d.CancelBtn->click();
            };
            dlg.ShowModal();
            EXPECT_TRUE(checked);
        }
        // The next caller has no topic: no help button.
        int32_t count = 2;
        // The same dialog is used again without a help number, to check that the previous number
        // does not carry over.
        dlg.AddSpin(QStringLiteral("n"), count, 40, 16, 2);
        dlg.SetHelpContext(0);
        bool shown = true;
        dlg.OnShown = [&](TDefault_Dlg &d) {
            shown = d.HelpBtn->isVisible();
            d.CancelBtn->click();
        };
        dlg.ShowModal();
        EXPECT_FALSE(shown);
    }
    // The language index is global, so it is reset to 0 for the tests that follow.
    Sprachen::SetLanguageIndex(0);
}

TEST_F(PropertyDialogWidgetTest, CaptionTextsAndPinButton)
{
    TDefault_Dlg dlg;
    dlg.SetCaption(QStringLiteral("Zeile 1\rZeile 2"));
    dlg.SetPinPorts({});
    QString title;
    bool pinVisible = false;
    dlg.OnShown = [&](TDefault_Dlg &d) {
        title = d.windowTitle();
        pinVisible = d.PinBtn->isVisible();
        EXPECT_EQ(d.PinBtn->geometry(), QRect(5, 19, 24, 24));
        d.CancelBtn->click();
    };
    dlg.ShowModal();
    EXPECT_EQ(title, "Zeile 1 Zeile 2");
    EXPECT_TRUE(pinVisible);
    // The pin button is hidden again once the dialog closes, even though SetPinPorts was called
    // before.
    EXPECT_TRUE(dlg.PinBtn->isHidden()); // hidden again for the next caller
}

TEST_F(PropertyDialogWidgetTest, InstalledFactoryMakesWidgetDialogs)
{
    // After installation PropertyDialog::Create builds the widget dialog. InstallFactory({}) then
    // clears the factory so later tests do not inherit it.
    InstallWidgetPropertyDialog();
    auto dlg = PropertyDialog::Create();
    EXPECT_NE(dynamic_cast<TDefault_Dlg *>(dlg.get()), nullptr);
    PropertyDialog::InstallFactory({});
}

TEST_F(PropertyDialogWidgetTest, ScrollBoxTurnsScrollingIntoZoomInZoomMode)
{
    TScrollBoxEx box;
    auto *content = new QWidget;
    // Content 2000 high in a 100-high box leaves plenty of room to scroll.
    content->resize(100, 2000);
    box.setWidget(content);
    box.resize(100, 100);
    box.show();
    int ups = 0, downs = 0;
    std::vector<std::pair<uint16_t, bool>> scrolls;
    box.OnZoomUp = [&](TScrollBoxEx *) { ++ups; };
    box.OnZoomDown = [&](TScrollBoxEx *) { ++downs; };
    box.OnScroll = [&](TScrollBoxEx *, uint16_t code, bool horz) { scrolls.emplace_back(code, horz); };

    // In zoom mode a line-down followed by end-scroll fires OnZoomDown once, and a page-up
    // followed by end-scroll fires OnZoomUp once. Nothing scrolls, and OnScroll is never called.
    box.WillsteZoom = true;
    box.ScrollMessage(TScrollBoxEx::SB_LINEDOWN, false);
    box.ScrollMessage(TScrollBoxEx::SB_ENDSCROLL, false);
    box.ScrollMessage(TScrollBoxEx::SB_PAGEUP, true);
    box.ScrollMessage(TScrollBoxEx::SB_ENDSCROLL, true);
    box.ScrollMessage(TScrollBoxEx::SB_ENDSCROLL, true); // no gesture pending
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(box.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(scrolls.empty());

    // With zoom mode off, each scroll message moves the bar and is reported to OnScroll, so the
    // two messages give two entries.
    box.WillsteZoom = false;
    box.ScrollMessage(TScrollBoxEx::SB_PAGEDOWN, false);
    EXPECT_GT(box.verticalScrollBar()->value(), 0);
    // A thumb-track message carries its own position, here 500, which the bar takes directly.
    box.ScrollMessage(TScrollBoxEx::SB_THUMBTRACK, false, 500);
    EXPECT_EQ(box.verticalScrollBar()->value(), 500);
    ASSERT_EQ(scrolls.size(), 2u);
    EXPECT_EQ(scrolls[0], std::make_pair(uint16_t(TScrollBoxEx::SB_PAGEDOWN), false));

    const uint16_t vkDown = 40, vkTab = 9;
    // Without an OnWantSpecialKey handler no key is wanted. With one, the handler's answer decides
    // for each key.
    EXPECT_FALSE(box.WantsSpecialKey(vkDown));
    box.OnWantSpecialKey = [](TScrollBoxEx *, uint16_t key, bool &wanted) { wanted = key == 40; };
    EXPECT_TRUE(box.WantsSpecialKey(vkDown));
    EXPECT_FALSE(box.WantsSpecialKey(vkTab));
}

TEST_F(PropertyDialogWidgetTest, HotkeyRowShowsAndWritesTheBinding)
{
    // ScopedLanguage restores the language afterwards, since the format kind labels and key names
    // here depend on it.
    ScopedLanguage language;
    THotkey withActions;
    withActions.Key = 'B';
    withActions.Modifiers = Hotkeys::ssCtrl;
    withActions.Action = 1;
    THotkey without;
    without.Action = 5;
    TDefault_Dlg dlg;
    dlg.AddHotkey(QStringLiteral("Taste"), withActions, {QStringLiteral("Ein"), QStringLiteral("Aus")});
    dlg.AddHotkey(QStringLiteral("Andere"), without);
    dlg.OnShown = [](TDefault_Dlg &d) {
        auto *row = PropAt<THotkeyProp>(d, 0)->Row;
        EXPECT_EQ(row->KeyList->geometry(), QRect(4, 2, 60, 20));
        // Each modifier 25 wide, or as wide as its caption needs, then the
        // actions.
        ExpectButtonRow({row->CtrlBtn, row->AltBtn, row->ShiftBtn}, 65, 25);
        EXPECT_EQ(row->ActionList->geometry(), QRect(row->ShiftBtn->geometry().right() + 2, 2, 60, 20));
        EXPECT_EQ(row->KeyList->count(), Hotkeys::kKeyNameCount);
        EXPECT_EQ(row->KeyList->currentIndex(), Hotkeys::KeyToIndex('B'));
        EXPECT_TRUE(row->CtrlBtn->isChecked());
        EXPECT_FALSE(row->ShiftBtn->isChecked());
        // Index 1 is the bound action, shown in the list of the two actions passed in.
        EXPECT_EQ(row->ActionList->currentIndex(), 1);
        row->KeyList->setCurrentIndex(Hotkeys::KeyToIndex('7'));
        row->CtrlBtn->setChecked(false);
        row->ShiftBtn->setChecked(true);
        row->ActionList->setCurrentIndex(0);

        auto *other = PropAt<THotkeyProp>(d, 1)->Row;
        EXPECT_TRUE(other->ActionList->isHidden());
        // A binding with no key set shows the first entry of the key list.
        EXPECT_EQ(other->KeyList->currentIndex(), 0);
        other->KeyList->setCurrentIndex(Hotkeys::KeyToIndex('Z'));
        other->AltBtn->setChecked(true);
        d.OKBtn->click();
    };
    ASSERT_EQ(dlg.ShowModal(), PropertyDialog::mrOK);
    EXPECT_EQ(withActions.Key, '7');
    // The modifiers are replaced rather than merged: Ctrl was cleared and Shift set, so only Shift
    // remains.
    EXPECT_EQ(withActions.Modifiers, Hotkeys::ssShift);
    EXPECT_EQ(withActions.Action, 0);
    EXPECT_EQ(without.Key, 'Z');
    EXPECT_EQ(without.Modifiers, Hotkeys::ssAlt);
    // The row without actions hides its action list, so the bound action 5 is left as it was.
    EXPECT_EQ(without.Action, 5); // no action list: nothing chosen
}

TEST_F(PropertyDialogWidgetTest, FormatRowEditsThroughTheFormatDialog)
{
    ScopedLanguage language;
    TFormat format;
    QString editorCaption;
    // The stub stands in for the format dialog. It records the caption it was given and sets the
    // fixed kind.
    PropPickers::SetFormatEditor([&](TFormat &f, const QString &caption) {
        editorCaption = caption;
        f.Flags = formats::fkFixed;
    });
    TDefault_Dlg dlg;
    dlg.AddFormat(QStringLiteral("Anzeige"), format);
    QString before, after;
    dlg.OnShown = [&](TDefault_Dlg &d) {
        auto *row = PropAt<TFormatProp>(d, 0)->Row;
        EXPECT_FALSE(row->ChangeBtn->isHidden());
        // This is the one row kind whose change button is visible: 20 wide, showing "...".
        EXPECT_EQ(row->ChangeBtn->width(), 20);
        EXPECT_EQ(row->ChangeBtn->text(), "...");
        // The change button is not the default button, so pressing Enter in the dialog does not
        // trigger it.
        EXPECT_FALSE(row->ChangeBtn->isDefault());
        EXPECT_EQ(row->KindLabel->pos(), QPoint(4, 4));
        before = row->KindLabel->text();
        row->ChangeBtn->click();
        after = row->KindLabel->text();
        d.CancelBtn->click();
    };
    dlg.ShowModal();
    // The editor hook is cleared right after the dialog closes, so it does not reach later tests.
    PropPickers::SetFormatEditor({});
    // The kind label text follows the format's kind, so it changes as soon as the format editor
    // returns.
    EXPECT_EQ(before, "Fliesskomma");
    EXPECT_EQ(after, "Fest");
    EXPECT_EQ(editorCaption, "Anzeige");
    // The format dialog confirmed on its own; the property dialog's cancel
    // does not undo it.
    EXPECT_EQ(format.Flags, formats::fkFixed);
}
