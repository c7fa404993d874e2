// The oscilloscope element's dialog on a real oscilloscope.
#include "DialogDriver30.h"
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include "props/HelpButton.h"
#include "release3/elements/widgets/analysers/OSC_Dlg.h"
#include "release3/widgets/components/SharedDlgs30.h"
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QPushButton>

using namespace driver30;

namespace {

// Fixture with a real oscilloscope in edit mode. The help viewer is replaced so that each help
// request records its context number in help.
class OSC_DlgTest : public ElementDialog30Test {
protected:
    void SetUp() override
    {
        ElementDialog30Test::SetUp();
        scope.userEdit = true;
        Publics::SetHelpViewer([this](const QString &, int32_t context) { help.push_back(context); });
    }
    void TearDown() override
    {
        // The help viewer is cleared before the base teardown so no later test records into this
        // fixture's vector.
        Publics::SetHelpViewer({});
        ElementDialog30Test::TearDown();
    }
    TFP_Scope scope;
    std::vector<int32_t> help;
};

// Clicking Help records the single context 18075. Colour entry 2 sets the window's colour style to
// 2.
TEST_F(OSC_DlgTest, YellowGivesTheYellowScreenAtOnce)
{
    WhenShown<TOSC_Dlg>([&](TOSC_Dlg &d) {
        // Its own help button beside the colour is its only one.
        EXPECT_TRUE(d.HasHelpButton());
        EXPECT_EQ(d.HelpBtn, d.HelpButton());
        EXPECT_TRUE(d.HelpBtn->isVisible());
        // The button's text follows the current language, chosen by Sprachen::Pick.
        EXPECT_EQ(d.HelpBtn->text(), Sprachen::Pick("&Hilfe", "&Help", "&Aide"));
        d.HelpBtn->click();
        d.ColorCombo->setCurrentIndex(2);
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(scope), 1);
    EXPECT_EQ(scope.Window().FarbStil(), 2);
    EXPECT_EQ(help, std::vector<int32_t>{18075});
}

TEST_F(OSC_DlgTest, WithoutOkTheRecordStaysByteForByte)
{
    for (Leave how : kLeaveWays) {
        const QByteArray before = RecordOf(scope);
        const int style = scope.Window().FarbStil();
        WhenShown<TOSC_Dlg>([&](TOSC_Dlg &d) {
            // Taking (style + 1) % 3 always selects a different one of the three entries; for
            // example, 2 becomes 0.
            d.ColorCombo->setCurrentIndex((style + 1) % 3);
            LeaveWithout(d, how);
        });
        EXPECT_EQ(EditElementProperties(scope), 2);
        EXPECT_EQ(RecordOf(scope), before) << int(how);
        EXPECT_EQ(scope.Window().FarbStil(), style);
    }
}

// The window's threshold button asks with the fixed-value dialog.
class ThresholdDlgTest : public OSC_DlgTest {
protected:
    // The scope is shown and awaited until exposed, so the window's threshold button is visible
    // and can take a real mouse click.
    void SetUp() override
    {
        OSC_DlgTest::SetUp();
        scope.resize(400, 300);
        scope.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&scope));
        ASSERT_TRUE(scope.Window().SchwelleBtn->isVisible());
    }
    void TearDown() override
    {
        // The default locale goes back to C so a German locale set in a test does not carry into
        // the next one.
        QLocale::setDefault(QLocale::c());
        OSC_DlgTest::TearDown();
    }
    // Clicks the button as a user does; `act` answers the dialog.
    void ClickThreshold(std::function<void(TFestwertDlg &)> act)
    {
        // The answer is registered before the click that opens the dialog.
        WhenShown<TFestwertDlg>(std::move(act));
        QTest::mouseClick(scope.Window().SchwelleBtn, Qt::LeftButton);
    }
};

TEST_F(ThresholdDlgTest, ACommaTypedIsTheDecimalPoint)
{
    // In the German locale the threshold 1234.5 shows as "1234,5", and the typed "0,25" reads as
    // 0.25.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    scope.Window().SetThreshold(1234.5);
    ClickThreshold([](TFestwertDlg &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Triggerschwelle"));
        // The system's format, without a thousands separator.
        EXPECT_EQ(d.Wert->text(), QStringLiteral("1234,5"));
        d.Wert->selectAll();
        QTest::keyClicks(d.Wert, QStringLiteral("0,25"));
        ClickOk(d);
    });
    EXPECT_DOUBLE_EQ(scope.Window().Threshold(), 0.25);

    QLocale::setDefault(QLocale::c());
    // Language index 2 gives the French title. Under the C locale the field shows "0.25" and
    // accepts the exponent form "-1.5e-3".
    Sprachen::SetLanguageIndex(2);
    ClickThreshold([](TFestwertDlg &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Tension de seuil"));
        EXPECT_EQ(d.Wert->text(), QStringLiteral("0.25"));
        d.Wert->selectAll();
        QTest::keyClicks(d.Wert, QStringLiteral("-1.5e-3"));
        ClickOk(d);
    });
    EXPECT_DOUBLE_EQ(scope.Window().Threshold(), -0.0015);
}

// Left any way without OK, the threshold must stay exactly 0.5 and the record unchanged.
TEST_F(ThresholdDlgTest, WithoutOkTheThresholdStays)
{
    scope.Window().SetThreshold(0.5);
    for (Leave how : kLeaveWays) {
        const QByteArray before = RecordOf(scope);
        ClickThreshold([how](TFestwertDlg &d) {
            d.Wert->setText(QStringLiteral("7"));
            LeaveWithout(d, how);
        });
        EXPECT_EQ(scope.Window().Threshold(), 0.5) << int(how);
        EXPECT_EQ(RecordOf(scope), before) << int(how);
    }
}

TEST_F(OSC_DlgTest, Screenshots)
{
    ShootInEachLanguage<TOSC_Dlg>(QStringLiteral("oscilloscope"), [&] { EditElementProperties(scope); });
    // The threshold is set before the second capture so the dialog shows a known value.
    // SchwelleBtnClick opens the dialog without a mouse click.
    scope.Window().SetThreshold(0.001);
    ShootInEachLanguage<TFestwertDlg>(QStringLiteral("trigger-threshold"), [&] { scope.Window().SchwelleBtnClick(); });
}

} // namespace
