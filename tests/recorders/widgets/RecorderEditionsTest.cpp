// Both programs side by side: what the y(t) recorder's tool bar and menu,
// the table and the logic analyser's display show, offer and do in each
// edition, so that a change to one program cannot slip into the other.
#include "core/paint/Fonts.h"
#include "core/program/Release.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "recorders/widgets/FP_RecorderElements.h"
#include "recorders/widgets/Logikanalyser.h"
#include "recorders/widgets/Schreiber_Bedienung_Yt.h"
#include "support/ComponentRecord.h"
#include "support/ScopedLanguage.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The buttons a user sees on the y(t) tool bar, row by row from the left:
// "name: hint".
QStringList ShownYtButtons(const TYT_Control &bar)
{
    // Hidden buttons are dropped so that only what the edition shows is compared. The sort orders
    // by row first (y), then by x within a row. For example, two buttons at y 0 with x 40 and x 10
    // come out as the one at 10, then the one at 40, which matches the order the cases list.
    std::vector<QToolButton *> shown;
    for (QToolButton *b : bar.Buttons())
        if (!b->isHidden())
            shown.push_back(b);
    std::sort(shown.begin(), shown.end(), [](const QToolButton *a, const QToolButton *b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    QStringList out;
    // Each entry has the form "objectName: toolTip", for example "SB_Stop: Stop". The expected
    // lists below are written in this form.
    for (const QToolButton *b : shown)
        out.append(b->objectName() + QStringLiteral(": ") + b->toolTip());
    return out;
}

// The menu's entries, "-" for a separator; and those a user cannot choose.
QStringList YtMenuTexts(const QMenu &menu)
{
    QStringList out;
    // Invisible actions are skipped, so an entry the view hides leaves no trace in the list.
    // Separators become "-" so that their positions between the entries are compared as well.
    for (const QAction *a : menu.actions())
        if (a->isVisible())
            out.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

QStringList YtDisabledEntries(TFPGrafView &view)
{
    // The enabling is read only after MenuPopup, so the result reflects the state set just before:
    // idle or running. The triggers further down also call MenuPopup before picking an entry.
    view.MenuPopup();
    QStringList out;
    for (const QAction *a : view.ContextMenu()->actions())
        if (!a->isSeparator() && !a->isEnabled())
            out.append(a->text());
    return out;
}

QStringList Headings(const QTableWidget &grid)
{
    QStringList out;
    for (int c = 0; c < grid.columnCount(); ++c)
        out.append(grid.horizontalHeaderItem(c) ? grid.horizontalHeaderItem(c)->text() : QString());
    return out;
}

std::vector<int> Widths(const QTableWidget &grid)
{
    std::vector<int> out;
    for (int c = 0; c < grid.columnCount(); ++c)
        out.push_back(grid.columnWidth(c));
    return out;
}

class RecorderEditionsTest : public ::testing::Test {
protected:
    ScopedLanguage language;
    // Each test starts at language index 0. The cases below switch to index 1 for their English
    // checks and set index 0 again at the top of every iteration.
    void SetUp() override { Sprachen::SetLanguageIndex(0); }
};

TEST_F(RecorderEditionsTest, YtToolBarButtonsAndHints)
{
    struct Case {
        const char *name;
        ReleaseInfo info;
        QStringList german;
        bool timebaseList;
        QString englishStart, englishZoomPlus, englishRange;
    };
    // Each case pairs an edition with its German buttons in on-screen order, whether the time-base
    // list shows, and three English hints. Release 4.0 shows fourteen buttons and release 3.0
    // shows ten, in a different order. In release 3.0 the hint "Y-Achse-Dialog" is expected
    // unchanged in English.
    const Case cases[] = {
        {"release 4.0",
         Release::Release40(),
         {"SB_Start: Aufnahme", "SB_Stop: Stop", "SB_Print: Drucken", "SB_Load: Laden", "SB_Save: Speichern",
          "SB_Clipboard: Zwischenablage", "SB_ZoomPlus: Zoom Y+", "SB_ZoomMinus: Zoom Y-", "SB_ZoomAll: Zoom alles",
          "sb_ZoomReset: Zoom Reset", "sb_PageMinus: Vorherige Seite", "sb_PagePlus: Nächste Seite",
          "SB_YRange: Eigenschaften", "SB_Play: Wiedergabe"},
         true,
         "Record",
         "Zoom +",
         "Properties"},
        {"release 3.0",
         Release::Release30(),
         {"SB_Start: Start", "SB_Stop: Stop", "SB_ZoomPlus: Zoom +", "SB_ZoomMinus: Zoom -",
          "SB_YRange: Y-Achse-Dialog", "SB_ZoomAll: Zoom alles", "SB_Clipboard: Zwischenablage", "SB_Print: Drucken",
          "SB_Load: Laden", "SB_Save: Speichern"},
         false,
         "Start",
         "Zoom +",
         "Y-Achse-Dialog"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The edition holds only for this iteration's scope. The language is reset because the
        // previous iteration ended at index 1.
        const Release::Scoped edition(c.info);
        Sprachen::SetLanguageIndex(0);
        TFPGrafView view;
        // The view is sized, shown and given a chance to process events before any geometry is
        // read. Both the ordering by position and the check against the status label depend on a
        // laid-out bar.
        view.resize(320, 192);
        view.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(ShownYtButtons(*view.Controls()), c.german);
        // The time-base list is expected visible only in release 4.0.
        EXPECT_EQ(!view.Controls()->TB_Combo->isHidden(), c.timebaseList);
        // Every shown button lies on the bar, clear of the status labels.
        for (QToolButton *b : view.Controls()->Buttons())
            if (!b->isHidden()) {
                // A shown button's right edge may reach, but not pass, the x where the status
                // label starts.
                EXPECT_LE(b->geometry().right(), view.Controls()->StatusLabel->x());
            }

        Sprachen::SetLanguageIndex(1);
        // The hints are retranslated explicitly after the language switch, and the English
        // tooltips are read only after this call.
        view.Controls()->TranslateHints();
        EXPECT_EQ(view.Controls()->SB_Start->toolTip(), c.englishStart);
        EXPECT_EQ(view.Controls()->SB_ZoomPlus->toolTip(), c.englishZoomPlus);
        EXPECT_EQ(view.Controls()->SB_YRange->toolTip(), c.englishRange);

        // The properties button opens the element's settings in both.
        int opened = 0;
        // The callback counts its calls, so one click on the properties button must fire it
        // exactly once in either edition.
        view.OnProperties = [&] { ++opened; };
        view.Controls()->SB_YRange->click();
        EXPECT_EQ(opened, 1);
    }
}

TEST_F(RecorderEditionsTest, YtMenuEntriesAndTheirEnabling)
{
    struct Case {
        const char *name;
        ReleaseInfo info;
        QStringList german, english;
        QStringList disabledIdle, disabledRunning;
        int hotkeys;
    };
    // Release 4.0 has thirteen entries including separators, none disabled while idle, four
    // disabled while running, and ten hot keys. Release 3.0 disables "Stop" while idle and "Start"
    // while running, has no hot keys, and in English changes only "Messbereich..." to "Range...".
    const Case cases[] = {
        {"release 4.0",
         Release::Release40(),
         {"Aufnahme", "Wiedergabe", "Stop", "-", "Einstellungen...", "-", "Zoom alles", "Zoom reset", "-", "Laden...",
          "Speichern...", "Drucken...", "Zwischenablage"},
         {"Record", "Play", "Stop", "-", "Settings...", "-", "Zoom all", "Zoom reset", "-", "Load...", "Save...",
          "Print...", "Clipboard"},
         {},
         {"Zoom alles", "Laden...", "Speichern...", "Drucken..."},
         10},
        {"release 3.0",
         Release::Release30(),
         {"Start", "Stop", "-", "Messbereich...", "-", "Zoom alles", "-", "Laden...", "Speichern...", "Drucken...",
          "Zwischenablage"},
         {"Start", "Stop", "-", "Range...", "-", "Zoom alles", "-", "Laden...", "Speichern...", "Drucken...",
          "Zwischenablage"},
         {"Stop"},
         {"Start", "Zoom alles", "Laden...", "Speichern...", "Drucken..."},
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Release::Scoped edition(c.info);
        Sprachen::SetLanguageIndex(0);
        TFPGraf element;
        // The view is a reference into the element, so it is valid only as long as the element
        // exists in this iteration.
        TFPGrafView &view = element.Panel();
        EXPECT_EQ(YtMenuTexts(*view.ContextMenu()), c.german);
        EXPECT_EQ(YtDisabledEntries(view), c.disabledIdle);
        view.SetRunning(true);
        EXPECT_EQ(YtDisabledEntries(view), c.disabledRunning);
        // The view returns to idle so that the trigger checks below, and the hot-key count, start
        // from the idle state.
        view.SetRunning(false);
        EXPECT_EQ(int(element.HotkeyList().size()), c.hotkeys);

        // The entries act as their buttons: the first records while idle,
        // "Stop" stops while running.
        int records = 0, stops = 0;
        view.OnRecord = [&] { ++records; };
        view.OnStop = [&] { ++stops; };
        // The menu is popped up again before each trigger, so the chosen entry carries the
        // enabling of the state just set.
        view.MenuPopup();
        view.MenuEntry(1)->trigger();
        EXPECT_EQ(records, 1);
        view.SetRunning(true);
        view.MenuPopup();
        view.MenuEntry(2)->trigger();
        EXPECT_EQ(stops, 1);
        view.SetRunning(false);

        // A component without playback hides only the playback.
        element.SetPlaybackOffered(false);
        // The expected list is the German one without "Wiedergabe". Release 3.0 has no such entry,
        // so for it the check only confirms that no other entry disappears.
        QStringList withoutPlay = c.german;
        withoutPlay.removeAll(QStringLiteral("Wiedergabe"));
        EXPECT_EQ(YtMenuTexts(*view.ContextMenu()), withoutPlay);
        EXPECT_TRUE(view.Controls()->SB_Play->isHidden());
        element.SetPlaybackOffered(true);
        EXPECT_EQ(YtMenuTexts(*view.ContextMenu()), c.german);
        // Once playback is offered again, the play button is expected hidden exactly when the bar
        // is in its short form, even though the menu entry is back.
        EXPECT_EQ(view.Controls()->SB_Play->isHidden(), view.Controls()->ShortForm());

        Sprachen::SetLanguageIndex(1);
        // A new element is built after the switch to English, so the English texts come from a
        // freshly built menu rather than from the first element's menu.
        TFPGraf english;
        EXPECT_EQ(YtMenuTexts(*english.Panel().ContextMenu()), c.english);
    }
}

TEST_F(RecorderEditionsTest, TableColumnsLookMenuAndExports)
{
    struct Case {
        const char *name;
        ReleaseInfo info;
        QSize created;
        int fontHeight;
        QStringList headings;        // after raising the channels from 1 to 3
        std::vector<int> widths;
        bool menu;
        int hotkeys;
        QStringList row;             // a row added with its time and date
    };
    // Release 4.0 creates the table at 160 by 192 with five equal columns of 64, a menu and ten
    // hot keys, and shows the date in the added row. Release 3.0 creates it at 208 by 134 with
    // columns of 60, 60, 60 and 70, and has no menu, no hot keys and no date column.
    const Case cases[] = {
        {"release 4.0", Release::Release40(), QSize(160, 192), -11, {"", "", "Datum", "Zeit", "Datum"},
         {64, 64, 64, 64, 64}, true, 10, {"1", "2", "3", "12:00:01", "24.12.2026"}},
        {"release 3.0", Release::Release30(), QSize(208, 134), 14, {"", "", "", "Zeit"}, {60, 60, 60, 70}, false, 0,
         {"1", "2", "3", "12:00:01"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Release::Scoped edition(c.info);
        Sprachen::SetLanguageIndex(0);
        TTabelle element;
        TTabelleView &table = element.Panel();
        EXPECT_EQ(element.size(), c.created);
        EXPECT_EQ(table.ToRecord().fontName, QStringLiteral("Arial"));
        EXPECT_EQ(table.ToRecord().fontHeight, c.fontHeight);
        EXPECT_EQ(table.Grid()->font(), Fonts::WinFont(QStringLiteral("Arial"), c.fontHeight));
        EXPECT_EQ(table.ContextMenu() != nullptr, c.menu);
        EXPECT_EQ(int(element.HotkeyList().size()), c.hotkeys);

        element.SetKanal(3);
        EXPECT_EQ(Headings(*table.Grid()), c.headings);
        EXPECT_EQ(Widths(*table.Grid()), c.widths);
        // An assert is used because the loop below reads row 0, which must exist.
        ASSERT_TRUE(element.AddRow({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                                   QStringLiteral("12:00:01"), QStringLiteral("24.12.2026")));
        QStringList row;
        for (int col = 0; col < table.Grid()->columnCount(); ++col)
            row.append(table.Cell(0, col));
        EXPECT_EQ(row, c.row);

        // The copy command hands the rows on only where there are exports.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        table.ShowMenuCommand(2);
        EXPECT_EQ(QApplication::clipboard()->text() != QStringLiteral("before"), c.menu);
        // Without a menu the right button offers nothing here.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), table.mapToGlobal(QPoint(5, 5)));
        // The event is marked accepted before sending, so a false result can come only from the
        // table ignoring it.
        click.accept();
        QApplication::sendEvent(&table, &click);
        EXPECT_EQ(click.isAccepted(), c.menu);
        // The menu opened by the event is hidden so it does not stay open into the next case.
        if (table.ContextMenu())
            table.ContextMenu()->hide();
    }
}

TEST_F(RecorderEditionsTest, ReadingTheChannelCountLaysOutTheColumnsOnlyInRelease30)
{
    // A release-3.0 table of two channels, read by each program.
    QByteArray record;
    {
        // The record is written by a release-3.0 table with two channels and the heading "U1". It
        // is written inside its own block so that the 3.0 edition ends before the reading cases
        // begin.
        const Release::Scoped release30(Release::Release30());
        TTabelle written;
        written.SetKanal(2);
        written.Panel().SetHeading(0, QStringLiteral("U1"));
        record = RecordOf(written);
    }
    struct Case {
        const char *name;
        ReleaseInfo info;
        std::vector<int> widths;
        QStringList headings;
    };
    // Read in release 4.0, the record gives four columns of 64: two channels, "Zeit" and "Datum".
    // Read in release 3.0, it gives three columns of 60, 60 and 70, with no date column.
    const Case cases[] = {
        {"release 4.0", Release::Release40(), {64, 64, 64, 64}, {"U1", "", "Zeit", "Datum"}},
        {"release 3.0", Release::Release30(), {60, 60, 70}, {"U1", "", "Zeit"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Release::Scoped edition(c.info);
        TTabelle read;
        ValueReader reader(record);
        read.LoadFromStream(reader, 3);
        // The reader must stand at the end, so the edition doing the reading consumes exactly what
        // the release-3.0 table wrote.
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(read.Kanal(), 2);
        EXPECT_EQ(Widths(*read.Panel().Grid()), c.widths);
        EXPECT_EQ(Headings(*read.Panel().Grid()), c.headings);
    }
}

TEST_F(RecorderEditionsTest, AnalyserCursorBesideTheTraces)
{
    struct Case {
        const char *name;
        ReleaseInfo info;
        bool onDisplay;
    };
    // Only release 3.0 draws a cursor when the right button is pressed on the display between
    // traces.
    const Case cases[] = {{"release 4.0", Release::Release40(), false}, {"release 3.0", Release::Release30(), true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Release::Scoped edition(c.info);
        TMyAnalyser w;
        w.show();
        QCoreApplication::processEvents();
        // Between the first two traces, right of the names.
        const QPoint between(120, w.Trace(0)->geometry().bottom() + 2);
        ASSERT_FALSE(w.Trace(0)->geometry().contains(between));
        ASSERT_FALSE(w.Trace(1)->geometry().contains(between));
        QTest::mousePress(w.P_Display, Qt::RightButton, {}, between);
        EXPECT_EQ(w.CursorShown(), c.onDisplay);
        if (c.onDisplay) {
            EXPECT_EQ(w.CursorColumn(), 120);
        }
        // The move is built by hand so that it carries the held right button, as a drag does.
        QMouseEvent move(QEvent::MouseMove, QPointF(150, between.y()), w.P_Display->mapToGlobal(QPointF(150, between.y())),
                         Qt::NoButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(w.P_Display, &move);
        if (c.onDisplay) {
            EXPECT_EQ(w.CursorColumn(), 150);
        }
        QTest::mouseRelease(w.P_Display, Qt::RightButton, {}, QPoint(150, between.y()));
        // Releasing the right button hides the cursor in both editions, whether or not one was
        // shown.
        EXPECT_FALSE(w.CursorShown());
        // The left button draws no cursor in either; nor does a press on a channel name.
        QTest::mousePress(w.P_Display, Qt::LeftButton, {}, between);
        EXPECT_FALSE(w.CursorShown());
        QTest::mouseRelease(w.P_Display, Qt::LeftButton, {}, between);
        QTest::mousePress(w.Label(0), Qt::RightButton, {}, QPoint(5, 5));
        EXPECT_FALSE(w.CursorShown());
        QTest::mouseRelease(w.Label(0), Qt::RightButton, {}, QPoint(5, 5));
        // On a trace the cursor follows in both.
        QTest::mousePress(w.Trace(2), Qt::RightButton, {}, QPoint(30, 5));
        EXPECT_TRUE(w.CursorShown());
        // The press is at x 30 inside the trace, and the expected column adds the trace's own x.
        // For example, a trace at x 80 gives column 110.
        EXPECT_EQ(w.CursorColumn(), 30 + w.Trace(2)->x());
        QTest::mouseRelease(w.Trace(2), Qt::RightButton, {}, QPoint(30, 5));
        EXPECT_FALSE(w.CursorShown());
    }
}

} // namespace
