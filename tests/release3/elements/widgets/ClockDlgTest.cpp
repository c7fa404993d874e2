// The stop watch's and the alarm clock's dialogs on real clocks.
#include "DialogDriver30.h"
#include "release3/elements/clocks/ClockRules30.h"
#include "release3/elements/widgets/clocks/ClockDlgs.h"
#include "release3/elements/widgets/common/ColourSwatch30.h"
#include "release3/elements/widgets/inputs/InputDlgs.h"
#include "core/program/WallClock.h"
#include "core/text/Sprachen.h"
#include "support/ScopedLanguage.h"
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace driver30;

namespace {

class ClockDlgTest : public ElementDialog30Test {
protected:
    void SetUp() override
    {
        // Both clocks get userEdit set before each test.
        ElementDialog30Test::SetUp();
        watch.userEdit = clock.userEdit = true;
    }
    TStopUhr watch;
    TSchaltUhr clock;
};

TEST_F(ClockDlgTest, StopWatchColours)
{
    pickedColour = 0x0000C0;
    WhenShown<TUhr_Dlg>([&](TUhr_Dlg &d) {
        // Before any change, the swatch preview shows a zeroed stop-watch time.
        EXPECT_EQ(d.Colours->L_Vorschau->text(), QStringLiteral("00:00:00:0"));
        // Clicking S_Zeichen takes pickedColour, and OK stores that as TextColor.
        QTest::mouseClick(d.Colours->S_Zeichen, Qt::LeftButton);
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(watch), 1);
    EXPECT_EQ(watch.TextColor, 0x0000C0u);
}

TEST_F(ClockDlgTest, AlarmTimeAndDay)
{
    // Language index 2 makes the third day button read "Lu".
    Sprachen::SetLanguageIndex(2);
    // The alarm is set through Join, so the dialog reads 7 and 15 back into its spin boxes, with
    // Days[0] checked.
    clock.AlarmTimeValue = ClockRules30::Join({7, 15, 0});
    pickedColour = 0x00C000;
    WhenShown<TSltUhr_Dlg>([&](TSltUhr_Dlg &d) {
        EXPECT_EQ(d.STD->value(), 7);
        EXPECT_EQ(d.MIN->value(), 15);
        EXPECT_TRUE(d.Days[0]->isChecked());
        EXPECT_EQ(d.Days[2]->text(), QStringLiteral("Lu"));
        d.Days[2]->click();
        // Only the hours and seconds change, so the stored time becomes 21:15:30. Clicking Days[2]
        // stores weekday 2.
        d.STD->setValue(21);
        d.SEK->setValue(30);
        QTest::mouseClick(d.S_Alarm, Qt::LeftButton);
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(clock), 1);
    EXPECT_EQ(clock.AlarmWeekdayValue, 2);
    EXPECT_EQ(ClockRules30::Split(clock.AlarmTimeValue), (ClockRules30::TimeOfDay{21, 15, 30}));
    EXPECT_EQ(clock.AlarmColor, 0x00C000u);
}

TEST_F(ClockDlgTest, WithoutOkTheRecordsStayByteForByte)
{
    pickedColour = 0x00FF00;
    for (Leave how : kLeaveWays) {
        // For each way of leaving, the records taken before are compared after edits to colour,
        // weekday and minutes.
        const QByteArray before[] = {RecordOf(watch), RecordOf(clock)};
        WhenShown<TUhr_Dlg>([&](TUhr_Dlg &d) {
            QTest::mouseClick(d.Colours->S_BK, Qt::LeftButton);
            LeaveWithout(d, how);
        });
        EditElementProperties(watch);
        WhenShown<TSltUhr_Dlg>([&](TSltUhr_Dlg &d) {
            d.Days[5]->click();
            d.MIN->setValue(44);
            QTest::mouseClick(d.S_Alarm, Qt::LeftButton);
            LeaveWithout(d, how);
        });
        EditElementProperties(clock);
        EXPECT_EQ(RecordOf(watch), before[0]) << int(how);
        EXPECT_EQ(RecordOf(clock), before[1]) << int(how);
    }
}

// The daily timer's dialog edits copies of the switching times.
class DailyTimerDlgTest : public ElementDialog30Test {
protected:
    void SetUp() override
    {
        ElementDialog30Test::SetUp();
        // The manual clock is installed before any dialog opens, so the preview and the output
        // state read its fixed 10:00.
        WallClock::Install(&clock);
        timer.userEdit = true;
    }
    void TearDown() override
    {
        // The clock is uninstalled before the base teardown, so the installed pointer does not
        // outlive the fixture's clock member.
        WallClock::Install(nullptr);
        ElementDialog30Test::TearDown();
    }
    static QStringList Lines(const QListWidget &list)
    {
        QStringList lines;
        // Item texts are collected in display order, which is the sorted order the tests check.
        for (int i = 0; i < list.count(); ++i)
            lines << list.item(i)->text();
        return lines;
    }
    static void ClickLine(QListWidget &list, int row)
    {
        // Clicks the centre of the row's visual rect on the viewport, so the list selects the row
        // through its own mouse handling.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
    }
    // A new line, then its time and action: the editors change the
    // selected line, which the new one is.
    static void Add(TTagesUhr_Dlg &d, int h, int m, int s, bool on)
    {
        d.NeuBtn->click();
        d.STD->setValue(h);
        d.MIN->setValue(m);
        d.SEK->setValue(s);
        (on ? d.RB_Ein : d.RB_Aus)->click();
    }
    // Clicks "delete all" and answers the question.
    static QString DeleteAllAnswering(TTagesUhr_Dlg &d, QMessageBox::StandardButton answer)
    {
        // The callback captures the shared_ptr by value, so the text it writes when the message
        // box appears can still be read here after the click.
        auto text = std::make_shared<QString>();
        WhenShown([text, answer](QDialog &box) {
            // Dialogs other than a QMessageBox are left alone. The chosen button answers the
            // question.
            if (auto *m = qobject_cast<QMessageBox *>(&box)) {
                *text = m->text();
                m->button(answer)->click();
            }
        });
        d.DeleteAllBtn->click();
        return *text;
    }
    // A fixed time keeps the preview text and the resynchronised output state the same on every
    // run.
    ManualWallClock clock{QDateTime(QDate(2009, 3, 1), QTime(10, 0))};
    TTagesSchaltuhr timer;
};

TEST_F(DailyTimerDlgTest, NewTimesAreSortedAndTheNewOneStaysSelected)
{
    pickedColour = 0x0000C0;
    WhenShown<TTagesUhr_Dlg>([&](TTagesUhr_Dlg &d) {
        EXPECT_EQ(d.Colours->L_Vorschau->text(), QStringLiteral("01.03.09"));
        // With no lines, both delete buttons start disabled.
        EXPECT_FALSE(d.DeleteBtn->isEnabled());
        EXPECT_FALSE(d.DeleteAllBtn->isEnabled());
        Add(d, 12, 0, 0, true);
        // 08:30 is added after 12:00 but sorts first, and being new it stays selected in row 0.
        Add(d, 8, 30, 0, false);
        EXPECT_EQ(Lines(*d.ZeitenListbox), (QStringList{QStringLiteral("08:30:00 ausschalten"), QStringLiteral("12:00:00 einschalten")}));
        EXPECT_EQ(d.ZeitenListbox->currentRow(), 0);
        EXPECT_TRUE(d.DeleteBtn->isEnabled());
        EXPECT_TRUE(d.DeleteAllBtn->isEnabled());
        // Editing the selected line moves it to its place.
        d.STD->setValue(13);
        EXPECT_EQ(Lines(*d.ZeitenListbox), (QStringList{QStringLiteral("12:00:00 einschalten"), QStringLiteral("13:30:00 ausschalten")}));
        // 08:30 raised to 13:30 sorts after 12:00, and the selection follows it to row 1.
        EXPECT_EQ(d.ZeitenListbox->currentRow(), 1);
        // A click shows the line's time and action.
        ClickLine(*d.ZeitenListbox, 0);
        EXPECT_EQ(d.STD->value(), 12);
        EXPECT_EQ(d.MIN->value(), 0);
        EXPECT_TRUE(d.RB_Ein->isChecked());
        // Changing the action of the selected line rewrites its text in place.
        d.RB_Aus->click();
        EXPECT_EQ(Lines(*d.ZeitenListbox).first(), QStringLiteral("12:00:00 ausschalten"));
        QTest::mouseClick(d.Colours->S_Zeichen, Qt::LeftButton);
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(timer), 1);
    // OK stores the lines in their sorted order, and each stored entry has Day 0 and Selected
    // false.
    ASSERT_EQ(timer.Entries().size(), 2u);
    EXPECT_EQ(timer.Entries()[0].Hour, 12);
    EXPECT_FALSE(timer.Entries()[0].Action);
    EXPECT_EQ(timer.Entries()[1].Hour, 13);
    EXPECT_EQ(timer.Entries()[1].Minute, 30);
    for (const TSchaltZeit &z : timer.Entries()) {
        EXPECT_EQ(z.Day, 0);
        EXPECT_FALSE(z.Selected);
    }
    EXPECT_EQ(timer.TextColor, 0x0000C0u);
    // Resynchronised for 10:00: the last entry before now is yesterday's 13:30 off.
    EXPECT_FALSE(timer.OutputState());
}

// The preview shows today's date in the program's language, whatever the
// locale of the system, and the time with its seconds.
TEST_F(DailyTimerDlgTest, ThePreviewShowsNowInTheProgramsLanguage)
{
    const ScopedLanguage american; // the system's locale, as far as Qt knows
    const char *const dates[] = {"01.03.09", "01/03/2009", "01/03/2009"};
    // Language 0 expects a dotted date with a two-digit year, and 1 and 2 expect slashes with a
    // four-digit year, under the locale set by ScopedLanguage.
    for (uint8_t language = 0; language < 3; ++language) {
        SCOPED_TRACE(dates[language]);
        Sprachen::SetLanguageIndex(language);
        WhenShown<TTagesUhr_Dlg>([&](TTagesUhr_Dlg &d) {
            EXPECT_EQ(d.Colours->L_Vorschau->text(), QString::fromLatin1(dates[language]));
            // The second preview shows the manual clock's time with its seconds.
            EXPECT_EQ(d.L_Vorschau2->text(), QStringLiteral("10:00:00"));
            LeaveWithout(d, Leave::CancelButton);
        });
        EditElementProperties(timer);
    }
}

TEST_F(DailyTimerDlgTest, EditorsWithoutASelectedLineAndDeleting)
{
    // The two preloaded times are 6:00 with Action true and 22:00 with Action false, the default.
    TSchaltZeit a, b;
    a.Hour = 6;
    a.Action = true;
    b.Hour = 22;
    timer.SetEntries({a, b});
    WhenShown<TTagesUhr_Dlg>([&](TTagesUhr_Dlg &d) {
        EXPECT_EQ(Lines(*d.ZeitenListbox), (QStringList{QStringLiteral("06:00:00 einschalten"), QStringLiteral("22:00:00 ausschalten")}));
        // No line is selected on opening, so the editors change no line and the first stays
        // "06:00:00 einschalten".
        EXPECT_EQ(d.ZeitenListbox->currentRow(), -1);
        d.STD->setValue(9);
        d.RB_Aus->click();
        EXPECT_EQ(Lines(*d.ZeitenListbox).first(), QStringLiteral("06:00:00 einschalten"));
        // Answering No keeps both lines, and the question equals DeleteAllQuestion for the current
        // language.
        EXPECT_EQ(DeleteAllAnswering(d, QMessageBox::No), TTagesUhr_Dlg::DeleteAllQuestion());
        EXPECT_EQ(d.ZeitenListbox->count(), 2);
        ClickLine(*d.ZeitenListbox, 1);
        // Deleting the selected row 1 leaves one line, and with no line selected DeleteBtn is
        // disabled again.
        d.DeleteBtn->click();
        EXPECT_EQ(Lines(*d.ZeitenListbox), QStringList{QStringLiteral("06:00:00 einschalten")});
        EXPECT_FALSE(d.DeleteBtn->isEnabled());
        ClickOk(d);
    });
    EditElementProperties(timer);
    ASSERT_EQ(timer.Entries().size(), 1u);
    EXPECT_EQ(timer.Entries()[0].Hour, 6);

    WhenShown<TTagesUhr_Dlg>([&](TTagesUhr_Dlg &d) {
        // Switching to language index 1 while the dialog is open gives the English question. Yes
        // empties the list and disables DeleteAllBtn.
        Sprachen::SetLanguageIndex(1);
        EXPECT_EQ(DeleteAllAnswering(d, QMessageBox::Yes), QStringLiteral("Delete all times from list?"));
        EXPECT_EQ(d.ZeitenListbox->count(), 0);
        EXPECT_FALSE(d.DeleteAllBtn->isEnabled());
        ClickOk(d);
    });
    EditElementProperties(timer);
    EXPECT_TRUE(timer.Entries().empty());
}

TEST_F(DailyTimerDlgTest, WithoutOkTheEntriesStayByteForByte)
{
    TSchaltZeit a;
    a.Hour = 7;
    a.Action = true;
    timer.SetEntries({a});
    pickedColour = 0x00FF00;
    for (Leave how : kLeaveWays) {
        const QByteArray before = RecordOf(timer);
        WhenShown<TTagesUhr_Dlg>([&](TTagesUhr_Dlg &d) {
            Add(d, 18, 0, 0, false);
            ClickLine(*d.ZeitenListbox, 0);
            d.MIN->setValue(45);
            QTest::mouseClick(d.Colours->S_BK, Qt::LeftButton);
            LeaveWithout(d, how);
        });
        // Leaving without OK makes EditElementProperties return 2, and the record must match the
        // one taken before the added line, the changed minutes and the picked colour.
        EXPECT_EQ(EditElementProperties(timer), 2);
        EXPECT_EQ(RecordOf(timer), before) << int(how);
    }
}

TEST_F(ClockDlgTest, Screenshots)
{
    ShootInEachLanguage<TUhr_Dlg>(QStringLiteral("stop-watch"), [&] { EditElementProperties(watch); });
    ShootInEachLanguage<TSltUhr_Dlg>(QStringLiteral("alarm-clock"), [&] { EditElementProperties(clock); });
    // A timer of its own with one on time at 7:30 and one off time at 18:00, so the screenshot
    // shows a filled list.
    TTagesSchaltuhr timer;
    TSchaltZeit on, off;
    on.Hour = 7;
    on.Minute = 30;
    on.Action = true;
    off.Hour = 18;
    timer.SetEntries({on, off});
    ShootInEachLanguage<TTagesUhr_Dlg>(QStringLiteral("daily-timer"), [&] { EditElementProperties(timer); });
}

} // namespace
