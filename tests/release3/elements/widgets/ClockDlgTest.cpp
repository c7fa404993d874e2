// The stop watch's and the alarm clock's dialogs on real clocks.
#include "DialogDriver30.h"
#include "release3/elements/clocks/ClockRules30.h"
#include "release3/elements/widgets/clocks/ClockDlgs.h"
#include "release3/elements/widgets/common/ColourSwatch30.h"
#include "release3/elements/widgets/inputs/InputDlgs.h"
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

using namespace driver30;

namespace {

class ClockDlgTest : public ElementDialog30Test {
protected:
    void SetUp() override
    {
        ElementDialog30Test::SetUp();
        watch.userEdit = clock.userEdit = true;
    }
    TStopUhr watch;
    TSchaltUhr clock;
};

TEST_F(ClockDlgTest, StopWatchColours)
{
    pickedColour = 0x0000C0;
    WhenShownAs<TUhr_Dlg>([&](TUhr_Dlg &d) {
        EXPECT_EQ(d.Colours->L_Vorschau->text(), QStringLiteral("00:00:00:0"));
        QTest::mouseClick(d.Colours->S_Zeichen, Qt::LeftButton);
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(watch), 1);
    EXPECT_EQ(watch.TextColor, 0x0000C0u);
}

TEST_F(ClockDlgTest, AlarmTimeAndDay)
{
    Sprachen::SetLanguageIndex(2);
    clock.AlarmTimeValue = ClockRules30::Join({7, 15, 0});
    pickedColour = 0x00C000;
    WhenShownAs<TSltUhr_Dlg>([&](TSltUhr_Dlg &d) {
        EXPECT_EQ(d.STD->value(), 7);
        EXPECT_EQ(d.MIN->value(), 15);
        EXPECT_TRUE(d.Days[0]->isChecked());
        EXPECT_EQ(d.Days[2]->text(), QStringLiteral("Lu"));
        d.Days[2]->click();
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
        const QByteArray before[] = {RecordOf(watch), RecordOf(clock)};
        WhenShownAs<TUhr_Dlg>([&](TUhr_Dlg &d) {
            QTest::mouseClick(d.Colours->S_BK, Qt::LeftButton);
            LeaveWithout(d, how);
        });
        EditElementProperties(watch);
        WhenShownAs<TSltUhr_Dlg>([&](TSltUhr_Dlg &d) {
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

TEST_F(ClockDlgTest, Screenshots)
{
    ShootInEachLanguage(QStringLiteral("stop-watch"), [&] { EditElementProperties(watch); });
    ShootInEachLanguage(QStringLiteral("alarm-clock"), [&] { EditElementProperties(clock); });
}

} // namespace
