// The stopwatch, alarm clock and timer elements: records of each version,
// state keys, the week-timer dialog and what the timers paint and switch on
// the test clock.
#include "ElementLink.h"
#include "core/files/IniFile.h"
#include "core/program/Clock.h"
#include "core/program/WallClock.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/timers/ClockArithmetic.h"
#include "frontpanel/widgets/timers/DLG_WochenSchaltuhr.h"
#include "frontpanel/widgets/timers/FP_Clocks.h"
#include "frontpanel/widgets/timers/FP_SwitchTimers.h"
#include "support/PanelTestSupport.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPropertyDialog.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Writes the base element part alone, then the whole record, and returns what follows the base
// part's length; this relies on SaveToStream writing the base part first.
template <class T>
QByteArray ClockOwnBytes(const T &e)
{
    QByteArray base, all;
    ValueWriter wb(base);
    e.TFP_Element::SaveToStream(wb);
    ValueWriter wa(all);
    e.SaveToStream(wa);
    return all.mid(base.size());
}

// Puts a default element's base part in front of the given own bytes, giving a whole record that
// LoadFromStream can read from its start.
template <class T>
QByteArray WithBase(const QByteArray &own)
{
    T fresh;
    QByteArray base;
    ValueWriter w(base);
    fresh.TFP_Element::SaveToStream(w);
    return base + own;
}

// Each test registers the panel classes, builds the translations and starts in language 0. The
// fixed wall clock stands at Monday 12:00 throughout, and the timers' output states and the
// dialog's date preview depend on it.
class ClockElementsGui : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterPanelTestClasses();
        Translator::BuildTranslations();
        Sprachen::SetLanguageIndex(0);
    }
    ManualWallClock wall{QDateTime(QDate(2009, 3, 2), QTime(12, 0))}; // a Monday
    ScopedWallClock scoped{wall};
};

// The stopwatch's own record holds its size and colours. Stopped, the time text shows
// milliseconds; running, it shows tenths padded with zeros. So 62345 ms reads 00:01:02:345 stopped
// and 00:01:02:300 running.
TEST_F(ClockElementsGui, StopwatchRecordTextAndMenu)
{
    TStopUhr e;
    e.resize(128, 32);
    e.TextColor = 0x0000FF;
    EXPECT_EQ(ClockOwnBytes(e).toHex(), QByteArray("8000" "2000" "ff000000" "c0c0c000"));
    // Counts are in Clock::kPerformanceFrequency ticks per second, so multiplying milliseconds by
    // frequency / 1000 converts the 62345 ms.
    e.SetCounts(0, 62345 * (Clock::kPerformanceFrequency / 1000));
    e.UpdateDisplay();
    EXPECT_EQ(e.TimeText(), QStringLiteral("00:01:02:345"));
    e.SetRunning(true);
    e.UpdateDisplay();
    EXPECT_EQ(e.TimeText(), QStringLiteral("00:01:02:300"));
    // The 99-hour limit fires the stop on every update while it stands there.
    int stops = 0;
    // Only the stop event is bound here; start and reset stay empty.
    e.BindEvents({}, [&] { ++stops; }, {});
    // At exactly 99 hours every UpdateDisplay fires stop again, so two updates give two stops.
    e.SetCounts(0, 99LL * 3600 * Clock::kPerformanceFrequency);
    e.UpdateDisplay();
    e.UpdateDisplay();
    EXPECT_EQ(stops, 2);
    // The menu's items run the events.
    int starts = 0, resets = 0;
    e.BindEvents([&] { ++starts; }, [&] { ++stops; }, [&] { ++resets; });
    // There are four items: Start, a second item, a separator, and at index 3 the item bound to
    // reset.
    const QList<QAction *> items = e.PopupMenu()->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Start"));
    EXPECT_TRUE(items[2]->isSeparator());
    items[0]->trigger();
    items[3]->trigger();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(resets, 1);
}

TEST_F(ClockElementsGui, AlarmRecordVersionsAndState)
{
    TSchaltUhr e;
    e.AlarmTimeValue = ClockArithmetic::DayFraction(7, 30, 0);
    e.AlarmWeekdayValue = 2;
    const QByteArray own = ClockOwnBytes(e);
    // Size, time colour, background, alarm colour, the double, Integer 2.
    EXPECT_EQ(own.left(16).toHex(), QByteArray("8000" "3000" "00000000" "c0c0c000" "80000000").left(32));
    // The record ends in the two bytes 02 02 of the weekday.
    EXPECT_EQ(own.right(2).toHex(), QByteArray("0202"));
    {
        ValueReader r(WithBase<TSchaltUhr>(own));
        TSchaltUhr back;
        // Version 41 reads exactly the bytes written, leaving the reader at its end.
        back.LoadFromStream(r, 41);
        EXPECT_TRUE(r.AtEnd());
        EXPECT_EQ(back.AlarmWeekdayValue, 2);
        EXPECT_EQ(ClockArithmetic::SecondsOfDay(back.AlarmTimeValue), 7 * 3600 + 30 * 60);
    }
    {
        // Old files: the base record is ZOrder and transparent; version 1
        // has no weekday (it stays 0, every day), version 2 reads it.
        const QByteArray oldBase = QByteArray::fromHex("0200" "08");
        ValueReader r2(oldBase + own);
        TSchaltUhr v2;
        v2.LoadFromStream(r2, 2);
        EXPECT_TRUE(r2.AtEnd());
        EXPECT_EQ(v2.AlarmWeekdayValue, 2);
        ValueReader r1(oldBase + own.left(own.size() - 2));
        TSchaltUhr v1;
        v1.LoadFromStream(r1, 1);
        EXPECT_TRUE(r1.AtEnd());
        EXPECT_EQ(v1.AlarmWeekdayValue, 0);
        EXPECT_EQ(v1.size(), QSize(128, 48));
    }
    QTemporaryDir dir;
    // The state goes to section "MainModul.Ti1" with the minute stored as 30. A load with true
    // only checks that the keys are present and returns true.
    IniFile ini(dir.filePath(QStringLiteral("s.set")), false);
    e.SetElementName(QStringLiteral("Ti1"));
    e.SaveState(ini, QStringLiteral("MainModul"));
    const QString sec = QStringLiteral("MainModul.Ti1");
    EXPECT_EQ(ini.ReadInteger(sec, QStringLiteral("Minute"), 0), 30);
    TSchaltUhr other;
    other.SetElementName(QStringLiteral("Ti1"));
    EXPECT_TRUE(other.LoadState(ini, QStringLiteral("MainModul"), true));
    // An hour of 25 makes the loader skip the time, so other keeps 0.0, which it still has because
    // the asking load changed nothing. The weekday 2 is read all the same.
    ini.WriteInteger(sec, QStringLiteral("Hour"), 25); // edited: skipped
    other.LoadState(ini, QStringLiteral("MainModul"), false);
    EXPECT_EQ(other.AlarmTimeValue, 0.0);
    EXPECT_EQ(other.AlarmWeekdayValue, 2);
    // A file that has hour, minute and second but no Day key answers false.
    IniFile partial(dir.filePath(QStringLiteral("p.set")), false);
    partial.WriteInteger(sec, QStringLiteral("Hour"), 1);
    partial.WriteInteger(sec, QStringLiteral("Minute"), 1);
    partial.WriteInteger(sec, QStringLiteral("Second"), 1);
    EXPECT_FALSE(other.LoadState(partial, QStringLiteral("MainModul"), true)); // no "Day"
}

// The record lists the entries ordered by day, the on entry of day 2 before the off entry of day
// 6, although they were given the other way round.
TEST_F(ClockElementsGui, TimerRecordAndStateRoundTrip)
{
    TWochenSchaltuhr e;
    TSchaltZeit on;
    on.Day = 2;
    on.Hour = 8;
    on.Action = true;
    TSchaltZeit off;
    off.Day = 6;
    off.Hour = 17;
    e.SetEntries({off, on});
    e.Tag = 5;
    EXPECT_EQ(ClockOwnBytes(e).toHex(),
              QByteArray("8000" "3000" "00000000" "c0c0c000" "0205" "0202" "080000000000020001" "110000000000060000"));
    EXPECT_TRUE(e.OutputState()); // Monday 12:00 lies between
    QByteArray bytes;
    ValueWriter w(bytes);
    // A whole record written and read back at version 41 keeps both entries, Tag and the on state.
    e.SaveToStream(w);
    TWochenSchaltuhr back;
    ValueReader r(bytes);
    back.LoadFromStream(r, 41);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(back.Entries().size(), 2u);
    EXPECT_EQ(back.Tag, 5);
    EXPECT_TRUE(back.OutputState());

    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("s.set")), false);
    e.SetElementName(QStringLiteral("WTi1"));
    e.SaveState(ini, QStringLiteral("MainModul"));
    TWochenSchaltuhr loaded;
    loaded.SetElementName(QStringLiteral("WTi1"));
    EXPECT_TRUE(loaded.LoadState(ini, QStringLiteral("MainModul"), true));
    EXPECT_TRUE(loaded.Entries().empty()); // asking changes nothing
    loaded.LoadState(ini, QStringLiteral("MainModul"), false);
    EXPECT_EQ(loaded.Entries().size(), 2u);
    EXPECT_TRUE(loaded.OutputState());
}

// RunDialog is replaced by a script that works the dialog's controls as a user would and returns
// Accepted. EditProperties then returns 1 and the element takes the edited entries and hint.
TEST_F(ClockElementsGui, WeekTimerDialogAsTheUserEditsIt)
{
    TWochenSchaltuhr e;
    e.userEdit = true;
    int shown = 0;
    TSwitchTimerElement::RunDialog = [&](TWochenUhr_Dlg &d) {
        ++shown;
        d.show();
        EXPECT_TRUE(d.TagCombo->isVisible());
        EXPECT_FALSE(d.DeleteAllBtn->isEnabled());
        // An off and an on entry for Monday 07:30: the off entry lists first.
        d.TagCombo->setCurrentIndex(1);
        d.STD->setValue(7);
        d.MIN->setValue(30);
        d.NeuBtn->click();
        d.RB_Aus->setChecked(true);
        // ListClick(-1) drops the selection, so the second NeuBtn adds a new off entry instead of
        // changing the first one; at the same time the off entry sorts first.
        d.ListClick(-1);
        d.NeuBtn->click();
        EXPECT_EQ(d.ZeitenListbox->count(), 2);
        EXPECT_TRUE(d.ZeitenListbox->item(0)->text().startsWith(QStringLiteral("Mo. ")));
        EXPECT_TRUE(d.ZeitenListbox->item(0)->text().endsWith(QStringLiteral("ausschalten")));
        EXPECT_TRUE(d.ZeitenListbox->item(1)->text().endsWith(QStringLiteral("einschalten")));
        EXPECT_EQ(d.ZeitenListbox->currentRow(), 0); // the new entry is selected
        // Editing the editors changes the selected entry at once.
        d.ListClick(1);
        d.STD->setValue(6);
        EXPECT_TRUE(d.ZeitenListbox->item(0)->text().contains(QStringLiteral("06:30:00")));
        // "Delete all" answered with No keeps the list.
        d.AskYesNo = [](const QString &) { return false; };
        d.DeleteAllBtn->click();
        EXPECT_EQ(d.Zeiten.size(), 2u);
        d.HintEdit->setText(QStringLiteral("Pumpe"));
        return int(QDialog::Accepted);
    };
    EXPECT_EQ(e.EditProperties(), 1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(e.Hint, QStringLiteral("Pumpe"));
    ASSERT_EQ(e.Entries().size(), 2u);
    EXPECT_EQ(e.Entries()[0].Hour, 6);
    EXPECT_TRUE(e.Entries()[0].Action);

    // The daily timer hides the weekday; its entries have day 0.
    TTagesSchaltuhr daily;
    // For the daily timer the weekday combo is hidden and list texts begin with the time.
    // DeleteBtn removes the selected entry, leaving Zeiten empty, and the last NeuBtn adds the one
    // entry that is kept, with day 0.
    TSwitchTimerElement::RunDialog = [&](TWochenUhr_Dlg &d) {
        d.show();
        EXPECT_FALSE(d.TagCombo->isVisible());
        d.STD->setValue(7);
        d.NeuBtn->click();
        EXPECT_TRUE(d.ZeitenListbox->item(0)->text().startsWith(QStringLiteral("07:00:00")));
        d.DeleteBtn->click();
        EXPECT_TRUE(d.Zeiten.empty());
        d.NeuBtn->click();
        return int(QDialog::Accepted);
    };
    daily.EditProperties();
    ASSERT_EQ(daily.Entries().size(), 1u);
    EXPECT_EQ(daily.Entries()[0].Day, 0);
    // Restores the hook that runs the real dialog, so later tests get no scripted behaviour.
    TSwitchTimerElement::RunDialog = [](TWochenUhr_Dlg &d) { return d.exec(); };
}

// The week timer's dialog shows today's date in the program's language,
// whatever the locale of the system, and the time with its seconds; an
// element's hotkey rows stand under the dictionary's caption.
TEST_F(ClockElementsGui, DatesAndHotkeyCaptionsInTheProgramsLanguage)
{
    const ScopedLanguage american; // the system's locale, as far as Qt knows
    struct Case {
        const char *date;
        const char *hotkeys;
    };
    // Languages 0 to 2 in order. Language 0 shows a dotted date with a two-digit year, and
    // languages 1 and 2 a slashed date with a four-digit year. Language 2 has its own hotkeys
    // caption.
    const Case cases[] = {{"02.03.09", "Hotkeys"}, {"02/03/2009", "Hotkeys"}, {"02/03/2009", "Raccourci"}};
    for (uint8_t language = 0; language < 3; ++language) {
        const Case &c = cases[language];
        SCOPED_TRACE(c.date);
        Sprachen::SetLanguageIndex(language);
        TWochenSchaltuhr week;
        int shown = 0;
        TSwitchTimerElement::RunDialog = [&](TWochenUhr_Dlg &d) {
            ++shown;
            d.show();
            EXPECT_EQ(d.L_Vorschau->text(), QString::fromLatin1(c.date));
            EXPECT_EQ(d.L_Vorschau2->text(), QStringLiteral("12:00:00"));
            return int(QDialog::Rejected);
        };
        week.EditProperties();
        EXPECT_EQ(shown, 1);

        // The scripted property dialog keeps the rows of the next property dialog in LastRows. The
        // stopwatch's rows must include the hotkey caption as a Caption row.
        ScopedScriptedPropertyDialog user;
        TStopUhr watch;
        watch.EditProperties();
        const QString caption = QString::fromUtf8(c.hotkeys);
        const auto row = std::find_if(user.LastRows.begin(), user.LastRows.end(),
                                      [&](const TPropRow &r) { return r.Name == caption; });
        ASSERT_NE(row, user.LastRows.end());
        EXPECT_EQ(row->Kind, TPropKind::Caption);
    }
    // Restores the real dialog hook after the loop has replaced it three times.
    TSwitchTimerElement::RunDialog = [](TWochenUhr_Dlg &d) { return d.exec(); };
}

} // namespace
