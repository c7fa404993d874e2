// The table's "Word" and "Excel" commands against the real LibreOffice (a
// profile of its own in a temporary home, no screen), chosen from the
// element's menu as a user does: Word with 2 000 rows, Excel with the
// largest table the element holds (29 999 rows of 16 channels, a time and a
// date). The suite runs already (a first export started it), as it does for
// a user who exports again.
//
// Counters: done_s (from the command until the suite's document holds the
// whole table), pause_ms (the longest the interface did not answer
// meanwhile: the largest gap between the ticks of a 5 ms timer on its
// thread), command_ms (the command itself: the copy, the job and its
// hand-over).
#include "platform/OfficeAutomation.h"
#include "recorders/RecorderRecords.h"
#include "recorders/TableText.h"
#include "recorders/widgets/FP_Tabelle.h"
#include "../tests/support/PrivateOfficeSuite.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int kBoundMs = 180000;
constexpr int kWorkMs = 120000;

// The table as the component fills it: every channel in the default
// format, the time and the date in the locale's.
void FillTable(TTabelleView &table, int channels, int rows)
{
    table.SetKanal(channels);
    const QLocale locale;
    const TFormat format = TableRecord::DefaultFormat();
    const QDateTime start(QDate(2026, 12, 12), QTime(8, 0));
    QStringList cells;
    for (int r = 0; r < rows; ++r) {
        cells.clear();
        for (int c = 0; c < channels; ++c)
            cells << format.FormatValue((r * 37 + c * 101) % 100000 / 10.0);
        const QDateTime at = start.addSecs(r);
        table.AddRow(cells, locale.toString(at.time(), TableText::TimeFormat(locale)),
                     locale.toString(at.date(), TableText::DateFormat(locale)));
    }
}

void Choose(TTabelleView &table, const QString &entry)
{
    for (QAction *action : table.ContextMenu()->actions())
        if (QMenu *sub = action->menu())
            for (QAction *item : sub->actions())
                if (item->text() == entry)
                    item->trigger();
}

struct Figures {
    bool ok = false;
    QString message;
    double doneSeconds = 0;
    double longestPauseMs = 0;
    double commandMs = 0;
};

// `entry` chosen while a timer ticks on the interface's thread; waits for
// the suite's answer.
Figures Export(TTabelleView &table, const QString &entry)
{
    Figures figures;
    QElapsedTimer clock, sinceTick;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        figures.longestPauseMs = std::max(figures.longestPauseMs, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    QEventLoop loop;
    const QMetaObject::Connection finished = QObject::connect(
        &OfficeAutomation::Instance(), &OfficeAutomation::Finished, [&](bool ok, const QString &message) {
            figures.ok = ok;
            figures.message = message;
            figures.doneSeconds = clock.nsecsElapsed() / 1e9;
            loop.quit();
        });
    QTimer::singleShot(50, [&] {
        clock.start();
        Choose(table, entry);
        figures.commandMs = clock.nsecsElapsed() / 1e6;
    });
    sinceTick.start();
    tick.start(5);
    loop.exec();
    tick.stop();
    QObject::disconnect(finished);
    return figures;
}

void Report(benchmark::State &state, const Figures &figures)
{
    if (!figures.ok) {
        state.SkipWithError(qPrintable(QStringLiteral("the export failed: ") + figures.message));
        return;
    }
    state.SetIterationTime(figures.doneSeconds);
    state.counters["done_s"] = figures.doneSeconds;
    state.counters["pause_ms"] = figures.longestPauseMs;
    state.counters["command_ms"] = figures.commandMs;
}

void OfficeExport(benchmark::State &state, const QString &entry, int channels, int rows)
{
    // A profile of the bench's own, ended with it.
    testsupport::PrivateOfficeSuite suite(QStringLiteral(ZEN_OFFICE_SCRIPT), QStringLiteral(ZEN_OFFICE_INSPECT),
                                          kBoundMs, kWorkMs);
    if (!testsupport::PrivateOfficeSuite::Installed()) {
        state.SkipWithError(testsupport::PrivateOfficeSuite::MissingReason());
        return;
    }
    suite.MarkUsed();
    TTabelleView table;
    FillTable(table, channels, rows);
    // The suite started by a small export first, as a user's runs already;
    // it stays up while a document is open.
    {
        TTabelleView warm;
        FillTable(warm, 1, 1);
        const Figures started = Export(warm, entry);
        if (!started.ok) {
            state.SkipWithError(qPrintable(QStringLiteral("LibreOffice did not start: ") + started.message));
            return;
        }
    }
    for (auto _ : state)
        Report(state, Export(table, entry));
    state.counters["rows"] = table.RowCount();
}

void BM_WordTwoThousandRows(benchmark::State &state)
{
    OfficeExport(state, QStringLiteral("Word"), 16, 2000);
}

void BM_ExcelLargestTable(benchmark::State &state)
{
    OfficeExport(state, QStringLiteral("Excel"), TableRecord::kMaxChannels, TTabelleView::kMaxRows - 1);
}

void BM_WordLargestTable(benchmark::State &state)
{
    OfficeExport(state, QStringLiteral("Word"), TableRecord::kMaxChannels, TTabelleView::kMaxRows - 1);
}

} // namespace

BENCHMARK(BM_WordTwoThousandRows)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ExcelLargestTable)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
// The Word export of the largest table: it is never given up while the
// suite works on it (not in "./dev speed": it takes minutes).
BENCHMARK(BM_WordLargestTable)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
