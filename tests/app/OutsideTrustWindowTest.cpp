// The main window asks about the outside actors of a project it opens from
// an untrusted folder, once, and remembers a yes in its settings.
#include "MainWindowSupport.h"
#include "components/panel_io/programstart/BT_EXE.h"
#include "components/panel_io/trust/OutsideTrust.h"
#include "core/files/IniFile.h"
#include "core/project/ProjectFiles.h"
#include <stdexcept>

namespace {

TEST_F(MainWindowTest, OpeningAProjectFromAnUntrustedFolderAsksOnce)
{
    TForm1 &f = Open();
    // The program start component gives the saved project an outside actor, so opening it has
    // something to ask about.
    auto *exe = dynamic_cast<TBTEXE *>(f.PlaceComponent(QStringLiteral("TBTEXE"), QPoint(1000, 1000)));
    ASSERT_TRUE(exe);
    exe->File = QStringLiteral("/bin/true");
    // The temporary folder starts out unlisted as trusted and is removed when the test ends.
    QTemporaryDir projects;
    const QString project = projects.filePath(QStringLiteral("pump.prj"));
    ASSERT_TRUE(f.Files().SaveProject(project));

    QList<QStringList> asked;
    bool answer = false;
    // The question records each list of actors it is shown and returns the current value of
    // answer, so the reply can change between opens.
    OutsideTrust::InstallQuestion([&](OutsideTrust::Subject, const QString &, const QStringList &actors) {
        asked.append(actors);
        return answer;
    });
    // Opening asks whether to save the current design first: no.
    const auto open = [&] {
        AnswerNextMessageBox(QMessageBox::No);
        return f.Files().OpenProject(project);
    };
    // Searches the current root sheet after each open instead of reusing exe; throwing makes a
    // missing component fail the test rather than return nothing.
    const auto openedExe = [&f]() -> TBTEXE & {
        for (const auto &o : f.RootSheet->Objects())
            if (auto *e = dynamic_cast<TBTEXE *>(o.get()))
                return *e;
        throw std::runtime_error("no program start");
    };
    ASSERT_TRUE(open());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QStringList{QStringLiteral("EXE1: /bin/true")});
    // A no still opens the project but leaves its actor disallowed.
    EXPECT_FALSE(OutsideTrust::Allows(openedExe()));

    answer = true;
    ASSERT_TRUE(open());
    EXPECT_EQ(asked.size(), 2);
    EXPECT_TRUE(OutsideTrust::Allows(openedExe()));
    // A yes stored the project folder's canonical path as Folder1 under TrustedFolders.
    const IniFile trust(ProgramFolder() + QStringLiteral("Settings/Trust.ini"), false);
    EXPECT_EQ(trust.ReadString(QStringLiteral("TrustedFolders"), QStringLiteral("Folder1"), QString()),
              QDir(projects.path()).canonicalPath());

    ASSERT_TRUE(open());
    EXPECT_EQ(asked.size(), 2); // remembered
    // Resets the hook and the settings file so later tests do not run with this test's question.
    OutsideTrust::InstallQuestion({});
    OutsideTrust::SetSettingsFile(QString());
}

} // namespace
