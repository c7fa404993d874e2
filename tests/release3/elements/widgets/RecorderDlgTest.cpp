// The y(t) recorder's settings, the x-y recorder's ranges and the table's
// dialog on real recorders.
#include "DialogDriver30.h"
#include "recorders/widgets/Schreiber_Graf.h"
#include "release3/elements/widgets/common/ColourSwatch30.h"
#include "release3/elements/widgets/recorders/RecorderDlgs.h"
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

using namespace driver30;

namespace {

// Each test gets three recorders, all in edit mode. The y(t) view counts its time-base
// notifications so tests can check when the feeding component is told.
class RecorderDlgTest : public ElementDialog30Test {
protected:
    void SetUp() override
    {
        ElementDialog30Test::SetUp();
        yt.userEdit = xy.userEdit = table.userEdit = true;
        yt.Panel().OnTimebaseChanged = [this] { ++timebaseChanges; };
    }
    // Types into an edit as a user does, over what it holds.
    static void Type(QLineEdit *edit, const QString &text)
    {
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    TFPGraf yt;
    TFPXY xy;
    TTabelle table;
    int timebaseChanges = 0;
};

TEST_F(RecorderDlgTest, YtSettingsWithTheRecordingTimeOfTheTimebase)
{
    // Time base 3 gives a recording time of 12 minutes, and index 10 gives 1 day 16 hours. The
    // label follows the combo while the dialog is still open.
    yt.Panel().TimebaseIndex = 3;
    WhenShown<TYRangeDlg>([&](TYRangeDlg &d) {
        EXPECT_FALSE(d.cb_Editierbar->isVisible());
        EXPECT_FALSE(d.GB_Hint->isVisible());
        EXPECT_FALSE(d.HasHelpButton());
        EXPECT_EQ(d.CB_Timebase->count(), 20);
        EXPECT_EQ(d.CB_Timebase->currentIndex(), 3);
        EXPECT_EQ(d.von->text(), QStringLiteral("-10"));
        EXPECT_EQ(d.TimeLabel->text(), QStringLiteral("0 Tage, 0 Std., 12 Min."));
        d.CB_Timebase->setCurrentIndex(10);
        EXPECT_EQ(d.TimeLabel->text(), QStringLiteral("1 Tage, 16 Std., 0 Min."));
        // Both a comma decimal ("-2,5") and an exponent ("7.5e1") are accepted, giving -2.5 and
        // 75.
        Type(d.von, QStringLiteral("-2,5"));
        Type(d.bis, QStringLiteral("7.5e1"));
        Type(d.Einheit, QStringLiteral("Millivolt/cm2"));
        EXPECT_EQ(d.Einheit->text(), QStringLiteral("Millivolt/"));
        d.CB_SoftScroll->setChecked(false);
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(yt), 1);
    const TFPGrafView &v = yt.Panel();
    EXPECT_EQ(v.TimebaseIndex, 10);
    EXPECT_EQ(v.SamplePeriod(), 2.0);
    // Changing the time base and pressing OK notifies exactly once.
    EXPECT_EQ(timebaseChanges, 1);
    EXPECT_DOUBLE_EQ(v.Low, -2.5);
    EXPECT_DOUBLE_EQ(v.High, 75);
    EXPECT_EQ(v.Unit, QStringLiteral("Millivolt/"));
    EXPECT_FALSE(v.Graf()->SoftScrolling);
    EXPECT_EQ(v.Graf()->YUnitLabel()->text(), QStringLiteral("Millivolt/"));
    EXPECT_DOUBLE_EQ(double(v.Graf()->Range().yMin), -2.5);
    EXPECT_DOUBLE_EQ(double(v.Graf()->Range().yMax), 75);

    // The same time base again: the feeding component is not told.
    Sprachen::SetLanguageIndex(1);
    WhenShown<TYRangeDlg>([&](TYRangeDlg &d) {
        EXPECT_EQ(d.TimeLabel->text(), QStringLiteral("1 days, 16 h, 0 m"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Settings"));
        ClickOk(d);
    });
    EditElementProperties(yt);
    EXPECT_EQ(timebaseChanges, 1);
}

TEST_F(RecorderDlgTest, XyRangesAndUnits)
{
    // A point on the plot, so the plot has something to redraw.
    xy.Panel().SetPoint(1, 1);
    WhenShown<TXYDlg>([&](TXYDlg &d) {
        EXPECT_FALSE(d.cb_Editierbar->isVisible());
        EXPECT_FALSE(d.GB_Hint->isVisible());
        EXPECT_EQ(d.yEinheit->text(), QStringLiteral("mA"));
        EXPECT_EQ(d.xEinheit->text(), QStringLiteral("mV"));
        Type(d.yvon, QStringLiteral("0"));
        Type(d.ybis, QStringLiteral("1,5"));
        Type(d.yEinheit, QStringLiteral("A"));
        Type(d.xVon, QStringLiteral("-100"));
        Type(d.XBis, QStringLiteral("100"));
        // The unit is cut to ten characters, so "Grad Celsius" becomes "Grad Celsi" in both the
        // view and the axis label.
        Type(d.xEinheit, QStringLiteral("Grad Celsius"));
        ClickOk(d);
    });
    // The repaint count taken before the dialog, to show the plot is redrawn after OK.
    const int repaints = xy.Panel().Repaints();
    EXPECT_EQ(EditElementProperties(xy), 1);
    const TFPXYView &v = xy.Panel();
    EXPECT_DOUBLE_EQ(v.Low, 0);
    EXPECT_DOUBLE_EQ(v.High, 1.5);
    EXPECT_EQ(v.Unit, QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(v.XLow(), -100);
    EXPECT_DOUBLE_EQ(v.XHigh(), 100);
    EXPECT_EQ(v.XUnit, QStringLiteral("Grad Celsi"));
    EXPECT_EQ(v.Graf()->XUnitLabel()->text(), QStringLiteral("Grad Celsi"));
    EXPECT_EQ(v.Graf()->YUnitLabel()->text(), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(double(v.Graf()->Range().xMax), 100);
    EXPECT_DOUBLE_EQ(double(v.Graf()->Range().yMax), 1.5);
    // The plot was dropped and drawn afresh.
    EXPECT_GT(v.Repaints(), repaints);
}

TEST_F(RecorderDlgTest, TableHeadingsPerChannelAndColours)
{
    // Three channels give three heading rows. The channel column is read-only, and only the
    // heading column can be edited.
    table.SetKanal(3);
    const QStringList headings = table.Panel().ToRecord().headings;
    pickedColour = 0x0000FF;
    // Language 2 gives the texts "Canal 3" and "Valeur".
    Sprachen::SetLanguageIndex(2);
    WhenShown<TTabDlg>([&](TTabDlg &d) {
        EXPECT_EQ(d.HelpContext(), TTabDlg::kHelpContext);
        ASSERT_EQ(d.SG_Einheiten->rowCount(), 3);
        EXPECT_EQ(d.SG_Einheiten->item(2, 0)->text(), QStringLiteral("Canal 3"));
        EXPECT_FALSE(d.SG_Einheiten->item(2, 0)->flags() & Qt::ItemIsEditable);
        EXPECT_EQ(d.SG_Einheiten->item(1, 1)->text(), headings[1]);
        EXPECT_EQ(d.Tab->horizontalHeaderItem(0)->text(), QStringLiteral("Valeur"));
        EXPECT_EQ(d.Tab->item(1, 1)->text(), QStringLiteral("10:17:38"));
        d.SG_Einheiten->item(1, 1)->setText(QStringLiteral("Druck"));
        // pickedColour 0x0000FF is shown as the text colour QColor(0xFF, 0, 0), that is, red. The
        // record afterwards stores the value 0x0000FF unchanged.
        QTest::mouseClick(d.S_Zeichen, Qt::LeftButton);
        EXPECT_EQ(d.Tab->palette().color(QPalette::Text), QColor(0xFF, 0, 0));
        // The next swatch click picks this colour as the background.
        pickedColour = 0xEEEEEE;
        QTest::mouseClick(d.S_BK, Qt::LeftButton);
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(table), 1);
    const TableRecord r = table.Panel().ToRecord();
    EXPECT_EQ(r.headings, (QStringList{headings[0], QStringLiteral("Druck"), headings[2]}));
    EXPECT_EQ(r.textColour, 0x0000FF);
    EXPECT_EQ(table.HintergrundFarbe(), 0xEEEEEEu);
}

TEST_F(RecorderDlgTest, WithoutOkTheRecordsStayByteForByte)
{
    pickedColour = 0x00FF00;
    table.SetKanal(2);
    for (Leave how : kLeaveWays) {
        // All three records are taken before each round and compared after it, byte for byte.
        const QByteArray before[] = {RecordOf(yt), RecordOf(xy), RecordOf(table)};
        WhenShown<TYRangeDlg>([&](TYRangeDlg &d) {
            d.CB_Timebase->setCurrentIndex(12);
            Type(d.von, QStringLiteral("3"));
            Type(d.Einheit, QStringLiteral("V"));
            d.CB_SoftScroll->click();
            LeaveWithout(d, how);
        });
        EXPECT_EQ(EditElementProperties(yt), 2);
        WhenShown<TXYDlg>([&](TXYDlg &d) {
            Type(d.XBis, QStringLiteral("3"));
            Type(d.yEinheit, QStringLiteral("V"));
            LeaveWithout(d, how);
        });
        EXPECT_EQ(EditElementProperties(xy), 2);
        WhenShown<TTabDlg>([&](TTabDlg &d) {
            d.SG_Einheiten->item(0, 1)->setText(QStringLiteral("x"));
            QTest::mouseClick(d.S_BK, Qt::LeftButton);
            d.cb_Editierbar->click();
            LeaveWithout(d, how);
        });
        EXPECT_EQ(EditElementProperties(table), 2);
        EXPECT_EQ(RecordOf(yt), before[0]) << int(how);
        EXPECT_EQ(RecordOf(xy), before[1]) << int(how);
        EXPECT_EQ(RecordOf(table), before[2]) << int(how);
    }
    // Even though the time base was changed in every round, leaving without OK never notifies.
    EXPECT_EQ(timebaseChanges, 0);
}

TEST_F(RecorderDlgTest, Screenshots)
{
    // Three channels, so the table dialog in the screenshot shows three heading rows.
    table.SetKanal(3);
    ShootInEachLanguage<TYRangeDlg>(QStringLiteral("yt-settings"), [&] { EditElementProperties(yt); });
    ShootInEachLanguage<TXYDlg>(QStringLiteral("xy-range"), [&] { EditElementProperties(xy); });
    ShootInEachLanguage<TTabDlg>(QStringLiteral("table"), [&] { EditElementProperties(table); });
}

} // namespace
