// The trust of project folders: asked once with the actors named, a yes
// remembered in the settings file, a no keeping the actors inactive, built
// programs trusting their own folder.
#include "TrustSupport.h"
#include "components/panel_io/jump/BT_Jump.h"
#include "components/panel_io/email/BT_Email_Senden.h"
#include "components/panel_io/files/BT_FileReadWrite.h"
#include "components/panel_io/programstart/BT_EXE.h"
#include "components/panel_io/recorders_data/BT_MesswertRecorder.h"
#include "components/panel_io/recorders_data/BT_Sampler.h"
#include "components/panel_io/userdll/BT_DLL.h"
#include "core/files/IniFile.h"
#include "core/program/MainState.h"
#include "core/sheet/Platine.h"
#include "core/text/Sprachen.h"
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
        OutsideTrust::InstallQuestion([this](OutsideTrust::Subject, const QString &, const QStringList &) {
            ++questions;
            return answer;
        });
    }
};

TEST(OutsideTrust, AYesIsRememberedInTheSettingsAndNotAskedAgain)
{
    TrustBench bench;
    TPlatine root;
    auto *exe = Place<TBTEXE>(root, 100, 100);
    bench.answer = true;
    EXPECT_TRUE(OutsideTrust::ReviewProject(root, bench.project.path() + QStringLiteral("/")));
    EXPECT_EQ(bench.questions, 1);
    EXPECT_TRUE(OutsideTrust::Allows(*exe));
    const IniFile ini(bench.settingsFile, false);
    EXPECT_EQ(ini.ReadString(QStringLiteral("TrustedFolders"), QStringLiteral("Folder1"), QString()),
              QDir(bench.project.path()).canonicalPath());

    bench.answer = false;
    EXPECT_TRUE(OutsideTrust::ReviewProject(root, bench.project.path()));
    EXPECT_EQ(bench.questions, 1);
    EXPECT_TRUE(OutsideTrust::IsTrusted(bench.project.path() + QStringLiteral("/./")));
}

// A program start whose binding changes the sheet, as a user library does
// when it gives its component new pins and wires.
class SheetChangingExe : public TBTEXE {
public:
    void OutsideTrusted() override
    {
        for (int i = 0; i < 64; ++i)
            sheet->AddSegment(QPoint(5000, 100 * i), QPoint(6000, 100 * i));
    }
    TPlatine *sheet = nullptr;
};

TEST(OutsideTrust, AYesReleasesEveryActorAlthoughBindingOneChangesTheSheet)
{
    TrustBench bench;
    bench.answer = true;
    TPlatine root;
    Place<SheetChangingExe>(root, 100, 100)->sheet = &root;
    std::vector<TBTEXE *> others;
    for (int i = 1; i <= 4; ++i)
        others.push_back(Place<TBTEXE>(root, 1000 * i, 100));
    auto *recorder = Place<TBTMesswertRecorder>(root, 100, 3000);
    EXPECT_TRUE(OutsideTrust::ReviewProject(root, bench.project.path()));
    for (const TBTEXE *exe : others)
        EXPECT_TRUE(OutsideTrust::Allows(*exe));
    EXPECT_TRUE(OutsideTrust::Allows(*recorder));
}

TEST(OutsideTrust, ANoKeepsActorsInactiveUntilTheNextProject)
{
    TrustBench bench;
    TPlatine root;
    auto *exe = Place<TBTEXE>(root, 100, 100);
    EXPECT_FALSE(OutsideTrust::ReviewProject(root, bench.project.path()));
    EXPECT_FALSE(OutsideTrust::Allows(*exe));
    EXPECT_FALSE(OutsideTrust::IsTrusted(bench.project.path()));
    // The user's own component placed beside them acts.
    auto *own = Place<TBTEXE>(root, 1000, 100);
    EXPECT_TRUE(OutsideTrust::Allows(*own));
    OutsideTrust::Reset();
    EXPECT_TRUE(OutsideTrust::Allows(*exe));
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
    auto *exe = Place<TBTEXE>(root, 100, 100);
    EXPECT_FALSE(OutsideTrust::ReviewProject(root, project.path()));
    EXPECT_FALSE(OutsideTrust::Allows(*exe));
}

// While the question is open (its message box runs an event loop in which
// the simulation may be started) every actor counts as refused; a yes
// releases them, those added meanwhile too, and a sampler without its
// sample file is no actor.
TEST(OutsideTrust, APendingQuestionCountsAsNo)
{
    TrustBench bench;
    TPlatine root;
    std::vector<TOutsideActor *> actors = {
        Place<TBTEXE>(root, 100, 100),         Place<TBTDLL>(root, 100, 1000),
        Place<TBTEmailSenden>(root, 100, 2000), Place<TBTFileWrite>(root, 100, 3000),
        Place<TBTFileRead>(root, 100, 4000),   Place<TBTMesswertRecorder>(root, 100, 5000),
    };
    auto *sampler = Place<TBTSampler>(root, 100, 6000);
    Place<TBTSampler>(root, 100, 7000); // without a sample file
    sampler->UseSampleFile = true;
    actors.push_back(sampler);
    TMakro *macro = PlaceMacro(root, 100, 8000);
    actors.push_back(Place<TBTFileRead>(*macro->InnerSheet(), 100, 100));

    int heldWhileAsked = 0;
    QStringList named;
    OutsideTrust::InstallQuestion([&](OutsideTrust::Subject, const QString &, const QStringList &list) {
        named = list;
        for (TOutsideActor *a : actors)
            heldWhileAsked += OutsideTrust::Allows(*a) ? 0 : 1;
        return true;
    });
    EXPECT_TRUE(OutsideTrust::ReviewProject(root, bench.project.path()));
    EXPECT_EQ(heldWhileAsked, int(actors.size()));
    EXPECT_EQ(named.size(), int(actors.size())) << named.join('\n').toStdString();
    for (TOutsideActor *a : actors)
        EXPECT_TRUE(OutsideTrust::Allows(*a)) << a->OutsideDescription().toStdString();

    // Objects added later from another untrusted folder ask for it; the
    // rest stays as it was.
    QTemporaryDir other;
    auto *pasted = Place<TBTEXE>(root, 3000, 100);
    bench.answer = false;
    OutsideTrust::InstallQuestion([&](OutsideTrust::Subject what, const QString &folder, const QStringList &list) {
        EXPECT_EQ(what, OutsideTrust::Subject::PastedPart); // named as it was added
        EXPECT_EQ(OutsideTrust::FolderKey(folder), OutsideTrust::FolderKey(other.path()));
        EXPECT_EQ(list.size(), 1);
        return false;
    });
    EXPECT_FALSE(OutsideTrust::ReviewAdded(root, {pasted}, other.path(), OutsideTrust::Subject::PastedPart));
    EXPECT_FALSE(OutsideTrust::Allows(*pasted));
    EXPECT_TRUE(OutsideTrust::Allows(*actors.front()));
    // A copy of a held actor is held again when pasted.
    root.SetObjectSelected(pasted, true);
    EXPECT_TRUE(OutsideTrust::SelectionHeld(root));
    root.SetObjectSelected(pasted, false);
    root.SetObjectSelected(dynamic_cast<TBauteil *>(actors.front()), true);
    EXPECT_FALSE(OutsideTrust::SelectionHeld(root));
}

// A component inside a macro is named with the macros it lies in, so that
// it does not read as the project's own: in a project, in a pasted macro,
// and pasted onto a macro's sheet, in each language.
TEST(OutsideTrust, TheQuestionNamesTheMacrosAComponentLiesIn)
{
    TrustBench bench;
    const struct {
        int language;
        const char *in;
        const char *unnamed;
    } cases[] = {
        {0, " (im Makro %1)", "Makro"},
        {1, " (in the macro %1)", "Macro"},
        {2, " (dans la macro %1)", "Macro"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        Sprachen::SetLanguageIndex(c.language);
        const auto in = [&c](const char *macros) { return QString::fromUtf8(c.in).arg(QString::fromUtf8(macros)); };
        TPlatine root;
        auto *own = Place<TBTEXE>(root, 100, 100);
        own->File = QStringLiteral("/bin/true");
        TMakro *pump = PlaceMacro(root, 100, 2000, QStringLiteral("Pumpe"));
        auto *inPump = Place<TBTEXE>(*pump->InnerSheet(), 100, 100);
        TMakro *valve = PlaceMacro(*pump->InnerSheet(), 100, 2000, QStringLiteral("Ventil"));
        auto *inValve = Place<TBTFileRead>(*valve->InnerSheet(), 100, 100);
        TMakro *unnamed = PlaceMacro(root, 100, 4000);
        auto *inUnnamed = Place<TBTFileWrite>(*unnamed->InnerSheet(), 100, 100);
        QStringList asked;
        OutsideTrust::InstallQuestion([&asked](OutsideTrust::Subject, const QString &, const QStringList &list) {
            asked = list;
            return false;
        });
        const QStringList expected = {
            own->OutsideDescription(),
            inPump->OutsideDescription() + in("\"Pumpe\""),
            inValve->OutsideDescription() + in("\"Pumpe\" > \"Ventil\""),
            inUnnamed->OutsideDescription() + in(QByteArray("\"").append(c.unnamed).append("\"").constData()),
        };
        QTemporaryDir project;
        EXPECT_FALSE(OutsideTrust::ReviewProject(root, project.path()));
        EXPECT_EQ(asked, expected);
        EXPECT_EQ(OutsideTrust::ActorDescriptions(root), expected);
        EXPECT_TRUE(expected[1].startsWith(QStringLiteral("EXE"))) << expected[1].toStdString();

        // A pasted macro, and a part pasted onto a macro's sheet.
        QTemporaryDir other;
        EXPECT_FALSE(OutsideTrust::ReviewAdded(root, {pump}, other.path(), OutsideTrust::Subject::PastedPart));
        EXPECT_EQ(asked, (QStringList{expected[1], expected[2]}));
        EXPECT_FALSE(OutsideTrust::ReviewAdded(root, {valve}, other.path(), OutsideTrust::Subject::Macro));
        EXPECT_EQ(asked, QStringList{expected[2]});
        EXPECT_FALSE(OutsideTrust::ReviewAdded(root, {inPump}, other.path(), OutsideTrust::Subject::PastedPart));
        EXPECT_EQ(asked, QStringList{expected[1]});
        EXPECT_FALSE(OutsideTrust::ReviewAdded(root, {own}, other.path(), OutsideTrust::Subject::PastedPart));
        EXPECT_EQ(asked, QStringList{expected[0]});
        OutsideTrust::Reset();
    }
    Sprachen::SetLanguageIndex(0);
}

} // namespace
