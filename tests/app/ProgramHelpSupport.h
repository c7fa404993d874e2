#pragma once
// Either program's main window in a language, as its main() makes it (its
// dialogs and its help viewer installed), in a program folder holding the
// help the build's own tool makes from the small set of topics in
// tests/help/data/topics.
#include "app/Main.h"
#include "core/program/Publics.h"
#include "help/widgets/HelpViewer.h"
#include "help/widgets/HelpWindow.h"
#include "release3/widgets/ProgramWindow.h"
#include "support/HelpWalk.h"
#include "support/MakeHelp.h"
#include <memory>

class ProgramHelpTest : public BothProgramsTest {
protected:
    void TearDown() override
    {
        HelpViewer::Close();
        Publics::SetHelpViewer({});
        BothProgramsTest::TearDown();
        dialogs.reset();
    }

    // The fixture's help of both programs in the program folder.
    void MakeHelp()
    {
        for (const int program : {40, 30}) {
            const testsupport::MadeHelp help =
                testsupport::MakeHelp(QStringLiteral(ZEN_HELP_FIXTURE_DIR), ProgramFolder(), program);
            ASSERT_EQ(help.exitCode, 0) << help.output.toStdString();
        }
    }

    // The program's window in a language.
    TForm1 &OpenIn(const ReleaseInfo &info, int language)
    {
        answers = std::make_unique<QObject>();
        form.reset();
        dialogs.reset();
        dialogs = std::make_unique<helpwalk::ProgramScope>(testsupport::IsRelease30(info) ? 30 : 40);
        form = MakeProgramWindow(info, ProgramFolder(), language, true); // the library as the build writes it
        EXPECT_TRUE(form->FormShow());
        form->resize(1200, 800);
        QApplication::setActiveWindow(form.get());
        QApplication::processEvents();
        HelpViewer::Install([](const QString &, const QString &text) { ADD_FAILURE() << text.toStdString(); });
        return *form;
    }

    // The dialogs the program's main() installs.
    std::unique_ptr<helpwalk::ProgramScope> dialogs;

    // The title of the topic the help window shows, or what went wrong.
    static QString Shown()
    {
        THelpWindow *w = HelpViewer::Window();
        if (!w || !w->isVisible())
            return QStringLiteral("(no help window)");
        return w->PageTitle();
    }
};

