// The trust of project folders: asked once with the actors named, a yes
// remembered in the settings file, a no keeping the actors inactive, built
// programs trusting their own folder.
#include "TrustSupport.h"
#include "components/panel_io/jump/BT_Jump.h"
#include "components/panel_io/programstart/BT_EXE.h"
#include "core/files/IniFile.h"
#include "core/program/MainState.h"
#include "core/sheet/Platine.h"
#include "support/SimHarness.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace simharness;

namespace {

struct TrustBench {
    TrustReset reset;
    QTemporaryDir settings;
    QTemporaryDir project;
    QString settingsFile = settings.filePath(QStringLiteral("Trust.ini"));
    int questions = 0;
    bool answer = false;

    TrustBench()
    {
        OutsideTrust::SetSettingsFile(settingsFile);
        OutsideTrust::InstallQuestion([this](const QString &, const QStringList &) {
            ++questions;
            return answer;
        });
    }
};

TEST(OutsideTrust, AYesIsRememberedInTheSettingsAndNotAskedAgain)
{
    TrustBench bench;
    TPlatine root;
    Place<TBTEXE>(root, 100, 100);
    bench.answer = true;
    EXPECT_TRUE(OutsideTrust::ReviewProject(root, bench.project.path() + QStringLiteral("/")));
    EXPECT_EQ(bench.questions, 1);
    EXPECT_TRUE(OutsideTrust::Allows());
    const IniFile ini(bench.settingsFile, false);
    EXPECT_EQ(ini.ReadString(QStringLiteral("TrustedFolders"), QStringLiteral("Folder1"), QString()),
              QDir(bench.project.path()).canonicalPath());

    bench.answer = false;
    EXPECT_TRUE(OutsideTrust::ReviewProject(root, bench.project.path()));
    EXPECT_EQ(bench.questions, 1);
    EXPECT_TRUE(OutsideTrust::IsTrusted(bench.project.path() + QStringLiteral("/./")));
}

TEST(OutsideTrust, ANoKeepsActorsInactiveUntilTheNextProject)
{
    TrustBench bench;
    TPlatine root;
    Place<TBTEXE>(root, 100, 100);
    EXPECT_FALSE(OutsideTrust::ReviewProject(root, bench.project.path()));
    EXPECT_FALSE(OutsideTrust::Allows());
    EXPECT_FALSE(OutsideTrust::IsTrusted(bench.project.path()));
    OutsideTrust::Reset();
    EXPECT_TRUE(OutsideTrust::Allows());
}

TEST(OutsideTrust, NothingIsAskedWithoutActorsOrInABuiltProgram)
{
    TrustBench bench;
    TPlatine plain;
    Place<TBTJump>(plain, 100, 100);
    EXPECT_TRUE(OutsideTrust::ReviewProject(plain, bench.project.path()));
    TPlatine active;
    TMakro *macro = PlaceMacro(active, 100, 100);
    Place<TBTEXE>(*macro->InnerSheet(), 100, 100); // found inside macros too
    EXPECT_EQ(OutsideTrust::ActorDescriptions(active).size(), 1);
    {
        MainState::ScopedFlag standAlone(MainState::StandAloneMode, true);
        EXPECT_TRUE(OutsideTrust::ReviewProject(active, bench.project.path()));
    }
    EXPECT_EQ(bench.questions, 0);
}

TEST(OutsideTrust, WithoutAQuestionNothingIsTrusted)
{
    TrustReset reset;
    QTemporaryDir project;
    TPlatine root;
    Place<TBTEXE>(root, 100, 100);
    EXPECT_FALSE(OutsideTrust::ReviewProject(root, project.path()));
    EXPECT_FALSE(OutsideTrust::Allows());
}

} // namespace
