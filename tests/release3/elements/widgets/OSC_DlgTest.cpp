// The oscilloscope element's dialog on a real oscilloscope.
#include "DialogDriver30.h"
#include "core/program/Publics.h"
#include "release3/elements/widgets/analysers/OSC_Dlg.h"
#include <QComboBox>
#include <QPushButton>

using namespace driver30;

namespace {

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
        Publics::SetHelpViewer({});
        ElementDialog30Test::TearDown();
    }
    TFP_Scope scope;
    std::vector<int32_t> help;
};

TEST_F(OSC_DlgTest, YellowGivesTheYellowScreenAtOnce)
{
    WhenShownAs<TOSC_Dlg>([&](TOSC_Dlg &d) {
        EXPECT_FALSE(d.HasHelpButton());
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
        WhenShownAs<TOSC_Dlg>([&](TOSC_Dlg &d) {
            d.ColorCombo->setCurrentIndex((style + 1) % 3);
            LeaveWithout(d, how);
        });
        EXPECT_EQ(EditElementProperties(scope), 2);
        EXPECT_EQ(RecordOf(scope), before) << int(how);
        EXPECT_EQ(scope.Window().FarbStil(), style);
    }
}

TEST_F(OSC_DlgTest, Screenshots)
{
    ShootInEachLanguage(QStringLiteral("oscilloscope"), [&] { EditElementProperties(scope); });
}

} // namespace
