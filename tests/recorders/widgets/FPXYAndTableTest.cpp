#include "ChartTestSupport.h"
#include "core/text/Sprachen.h"
#include "recorders/DocumentExport.h"
#include "recorders/widgets/FP_Tabelle.h"
#include "recorders/widgets/FP_XY_Schreiber.h"
#include "recorders/widgets/Schreiber_Graf.h"
#include "recorders/widgets/Schreiber_Raster.h"
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using charttest::CountColour;

namespace {

TEST(FPXYView, KeepsOnePointPerColumnAndFollowsTheMarker)
{
    TFPXYView view;
    view.resize(400, 250);
    view.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(view.Plot().SlotCount(), 0); // slots come with the first point
    for (int i = 0; i <= 200; ++i)
        view.SetPoint(8 * std::sin(i * 0.05), -10 + i * 0.1);
    EXPECT_EQ(view.Plot().SlotCount(), view.SlotCount());
    EXPECT_GT(view.Graf()->Curves()[0]->Points.size(), 150u);
    const int repaints = view.Repaints();
    view.SetPoint(8 * std::sin(100 * 0.05), -10 + 100 * 0.1); // the same point again
    EXPECT_EQ(view.Repaints(), repaints);
    view.SetPoint(1, 10); // x high itself: dropped
    EXPECT_EQ(view.Repaints(), repaints);

    view.MoveMarker(0, 0);
    const TRaster *g = view.Graf()->Raster();
    EXPECT_EQ(view.Marker()->pos(), QPoint(g->XToPixel(0) - 4 + 2, g->YToPixel(0) - 4 + 2));
    QCoreApplication::processEvents();
    const QImage shot = view.grab().toImage();
    EXPECT_GT(CountColour(shot, Qt::red, shot.rect()), 200);
    EXPECT_GT(CountColour(shot, QColor(255, 255, 0), shot.rect()), 10);

    // Reset empties the plot; the ADD hotkey asks the component.
    view.HotkeyAction(1);
    EXPECT_TRUE(view.Graf()->Curves()[0]->Points.empty());
    int adds = 0;
    view.OnAdd = [&] { ++adds; };
    view.HotkeyAction(2);
    EXPECT_EQ(adds, 1);
    // The rubber band is off; comments still work.
    EXPECT_TRUE(view.Graf()->Raster()->RubberBandOff);

    const XyRecorderRecord r = view.ToRecord();
    TFPXYView other;
    other.ApplyRecord(r);
    EXPECT_EQ(other.ToRecord(), r);
}

TEST(TTabelleView, RowsHeadingsAndExports)
{
    Sprachen::SetLanguageIndex(0);
    TTabelleView table;
    table.resize(300, 200);
    table.SetKanal(3);
    // Raising the channels: the new time and date columns get their headings.
    EXPECT_EQ(table.Grid()->horizontalHeaderItem(3)->text(), QStringLiteral("Zeit"));
    EXPECT_EQ(table.Grid()->horizontalHeaderItem(4)->text(), QStringLiteral("Datum"));
    // The old date column keeps its heading until it is edited.
    EXPECT_EQ(table.Heading(2), QStringLiteral("Datum"));
    table.SetHeading(0, QStringLiteral("U"));
    EXPECT_EQ(table.RowCount(), 1);
    ASSERT_TRUE(table.AddRow({QStringLiteral("1.25"), QStringLiteral("3.5"), QStringLiteral("7")},
                             QStringLiteral("12:00:01"), QStringLiteral("12.12.2026")));
    EXPECT_EQ(table.RowCount(), 1); // the emptied first row is used
    table.AddRow({QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("8")}, QStringLiteral("12:00:02"),
                 QStringLiteral("12.12.2026"));
    EXPECT_EQ(table.RowCount(), 2);

    // A first cell that formats to an empty text lets the next row overwrite row 1.
    TTabelleView emptyFirst;
    emptyFirst.SetKanal(2);
    emptyFirst.AddRow({QString(), QStringLiteral("1")}, QStringLiteral("t1"), QStringLiteral("d"));
    emptyFirst.AddRow({QStringLiteral("a"), QStringLiteral("2")}, QStringLiteral("t2"), QStringLiteral("d"));
    EXPECT_EQ(emptyFirst.RowCount(), 1);
    EXPECT_EQ(emptyFirst.Cell(0, 0), QStringLiteral("a"));

    table.CopyToClipboard();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("U\t")));

    QTemporaryDir dir;
    table.AskFileName = [&] { return dir.filePath(QStringLiteral("t.txt")); };
    table.ShowMenuCommand(1);
    QFile f(dir.filePath(QStringLiteral("t.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("U;;Datum;Zeit;Datum\r\n"));

    QStringList opened;
    DocumentExport::SetOpener([&](const QString &path) {
        opened.append(path);
        return true;
    });
    table.HotkeyRelease(4); // XLS
    table.HotkeyRelease(5); // DOC
    table.HotkeyRelease(6); // TXT
    DocumentExport::SetOpener({});
    ASSERT_EQ(opened.size(), 3);
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral(".csv")));
    EXPECT_TRUE(opened[1].endsWith(QStringLiteral(".html")));
    QFile html(opened[1]);
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    EXPECT_TRUE(html.readAll().contains("<td>12:00:02</td>"));

    // "= ADD" before the first start does nothing; RST clears.
    table.HotkeyAction(1);
    EXPECT_EQ(table.RowCount(), 2);
    table.HotkeyAction(2);
    EXPECT_EQ(table.RowCount(), 1);
    EXPECT_TRUE(table.Cell(0, 0).isEmpty());

    const TableRecord r = table.ToRecord();
    TTabelleView other;
    other.ApplyRecord(r);
    EXPECT_EQ(other.Kanal(), 3);
    EXPECT_EQ(other.Heading(0), QStringLiteral("U"));
    EXPECT_EQ(other.ToRecord(), r);
}

} // namespace
