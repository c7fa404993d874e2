// The text information component reads the panel's caption and shown page
// through what the main window installs.
#include "MainWindowSupport.h"
#include "components/panel_io/textinfo/ProgramInfo.h"
#include "frontpanel/widgets/Frontpl.h"
#include <QTabBar>

namespace {

using PanelProgramInfoTest = MainWindowTest;

TEST_F(PanelProgramInfoTest, CaptionAndShownPageComeFromThePanel)
{
    TForm1 &f = Open();
    const ProgramInfo *info = ProgramInfo::Installed();
    ASSERT_NE(info, nullptr);
    f.FrontPanel()->setWindowTitle(QStringLiteral("Kesselsteuerung"));
    EXPECT_EQ(info->PanelCaption(), QStringLiteral("Kesselsteuerung"));
    EXPECT_EQ(info->ActivePanelPage(), 0);
    f.FrontPanel()->NeueFrontplatte1Click();
    f.FrontPanel()->TabControl1->setCurrentIndex(1);
    EXPECT_EQ(info->ActivePanelPage(), 1);
    form.reset();
    EXPECT_EQ(ProgramInfo::Installed(), nullptr);
}

} // namespace
