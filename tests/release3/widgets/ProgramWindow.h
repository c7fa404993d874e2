#pragma once
// The main window of either program, as its program makes it: under its own
// name in a private program folder, with the library files of its edition.
#include "app/Bibo.h"
#include "app/Main.h"
#include "app/PlatineView.h"
#include "app/ProgramStart.h"
#include "frontpanel/ElementGeometry.h"
#include "frontpanel/widgets/Frontpl.h"
#include "core/library/BiboLibrary.h"
#include "core/model/Iobt.h"
#include "core/model/Textlabel.h"
#include "core/program/MainState.h"
#include "release3/widgets/ComponentDialog30.h"
#include "release3/widgets/Release3Dialogs.h"
#include "release3/elements/widgets/ElementDialogs30.h"
#include "props/DLG_Format.h"
#include "props/Default_Dlg.h"
#include "core/model/PropertyDialog.h"
#include "core/sheet/Platine.h"
#include "components/AllClasses.h"
#include "core/library/BiboGenerator.h"
#include "core/model/ClassRegistry.h"
#include "core/text/Sprachen.h"
#include "hardware/HardwareLibrary.h"
#include "recorders/widgets/Logikanalyser.h"
#include "core/project/ProjectFiles.h"
#include "frontpanel/widgets/FP_Element.h"
#include "support/FileDialogAnswer.h"
#include "support/ReleaseEdition.h"
#include <QAbstractButton>
#include <QFile>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

// `programFolder` ends with a slash. With `devices` the library holds the
// devices too, as the build writes it; a splash shows for the time given.
inline std::unique_ptr<TForm1> MakeProgramWindow(const ReleaseInfo &info, const QString &programFolder, int language = 0,
                                                 bool devices = false, int splashMilliseconds = 0)
{
    Release::Install(info);
    RegisterAllClasses();
    QString error;
    EXPECT_TRUE(BiboGenerator::WriteAll(programFolder + QStringLiteral("EXP_BIBO"), ClassRegistry::Instance(),
                                        devices ? HardwareLibrary::Entries() : BiboGenerator::HostedEntries{}, &error))
        << error.toStdString();
    Sprachen::WriteLanguage(programFolder, uint8_t(language));
    TForm1::StartUp startUp;
    startUp.programFolder = programFolder;
    startUp.executablePath = programFolder + info.executableName;
    startUp.splashMilliseconds = splashMilliseconds;
    return std::make_unique<TForm1>(startUp);
}

// Places `className` as a user does: its entry in the library panel is
// pressed, then the component that hangs at the pointer is dropped with a
// click on the shown sheet at `at` (a point of the view). The placed
// component, or null with the failure noted.
inline TIOBauteil *PlaceWithTheMouse(TForm1 &f, const QString &className, const QPoint &at)
{
    f.BiboPanel->SelectGroup(BiboGenerator::GroupOf(className));
    TBibo *bibo = f.BiboPanel->Bibo();
    const TBiboLibrary &library = bibo->Library();
    int entry = -1;
    for (int i = 0; i < library.Count() && entry < 0; ++i)
        if (library.Entry(i)->ClassName() == className)
            entry = i;
    if (entry < 0) {
        ADD_FAILURE() << className.toStdString() << " is not in its library group";
        return nullptr;
    }
    const int bottom = library.EntryBottoms()[size_t(entry)];
    QTest::mouseClick(bibo, Qt::LeftButton, {}, QPoint(bibo->width() / 2, TBiboLibrary::ToDevice(bottom - 60)));
    if (f.CurrentSheet->Mode != TPlatine::ModePlace) {
        ADD_FAILURE() << className.toStdString() << " does not hang at the pointer";
        return nullptr;
    }
    QWidget *view = f.PlatineScrollbox->viewport();
    EXPECT_TRUE(view->rect().contains(at)) << className.toStdString();
    QTest::mouseMove(view, at);
    QTest::mouseClick(view, Qt::LeftButton, {}, at);
    EXPECT_NE(f.CurrentSheet->Mode, TPlatine::ModePlace) << className.toStdString();
    for (const auto &o : f.CurrentSheet->Objects())
        if (o->IsSelected() && o->ClassName() == className)
            return dynamic_cast<TIOBauteil *>(o.get());
    ADD_FAILURE() << className.toStdString() << " was not placed";
    return nullptr;
}

// Answers every message box from now on with `button`, noting its text in
// `texts`, for as long as `owner` lives.
inline void AnswerMessageBoxesWith(QObject *owner, QMessageBox::StandardButton button, QStringList *texts)
{
    auto *poll = new QTimer(owner);
    QObject::connect(poll, &QTimer::timeout, [button, texts] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                texts->append(box->text());
                if (QAbstractButton *b = box->button(button))
                    b->click();
                else
                    box->reject();
            }
    });
    poll->start(20);
}

// A test of the main windows of both programs, one after the other, in one
// private program folder; message boxes and file dialogs are answered
// through `answers`, which lives as long as the window opened last.
class BothProgramsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    void TearDown() override
    {
        answers.reset();
        form.reset();
        // The release-3.0 forms hook into the sheet text and the analyser's
        // labels for every edition: tests after this one (in the same test
        // program) find neither form installed.
        UninstallRelease3Dialogs();
        Sprachen::SetLanguageIndex(0);
        MainState::StandAloneMode = false;
    }

    QString ProgramFolder() const { return folder.path() + QLatin1Char('/'); }

    TForm1 &Open(const ReleaseInfo &info)
    {
        answers = std::make_unique<QObject>();
        form.reset();
        // A program starts its new elements' cascade at (32, 32), whatever
        // the tests before this one placed.
        ElementPlacement::Reset();
        form = MakeProgramWindow(info, ProgramFolder());
        if (testsupport::EditionOf(info) == Edition::Release30)
            InstallRelease3Dialogs();
        EXPECT_TRUE(form->FormShow());
        form->resize(1200, 800);
        QApplication::setActiveWindow(form.get());
        QApplication::processEvents();
        return *form;
    }

    void AnswerMessageBoxes(QMessageBox::StandardButton button, QStringList *texts)
    {
        AnswerMessageBoxesWith(answers.get(), button, texts);
    }

    Release::Scoped restore{Release::Current()};
    QTemporaryDir folder;
    std::unique_ptr<QObject> answers;
    std::unique_ptr<TForm1> form;
};

// A test of both programs' main windows as each program's main() makes
// them: with the dialogs its start installs (ProgramStart), the front
// panel window shown. Walks over every class of a program open it so, so a
// dialog added to a program is walked.
class ProgramDialogsTest : public BothProgramsTest {
protected:
    void TearDown() override
    {
        form.reset();
        RemoveDialogs();
        BothProgramsTest::TearDown();
    }

    // The program's window with its dialogs, its front panel window shown.
    TForm1 &Open(const ProgramStart &program)
    {
        Make(program, program.release(), 0);
        form->resize(1000, 700);
        form->show();
        form->ShowFrontPanelWindow();
        QApplication::processEvents();
        EXPECT_TRUE(form->FrontPanel() && form->FrontPanel()->isVisible());
        return *form;
    }

    // The window of the program of `info` with its dialogs, in `language`.
    TForm1 &OpenWithDialogs(const ReleaseInfo &info, int language = 0)
    {
        answers = std::make_unique<QObject>();
        return Make(testsupport::IsRelease30(info) ? Program30() : Program40(), info, language);
    }

    void RemoveDialogs()
    {
        if (installed)
            installed->removeDialogs();
        installed = nullptr;
    }

    const ProgramStart *installed = nullptr;

private:
    TForm1 &Make(const ProgramStart &program, const ReleaseInfo &info, int language)
    {
        form.reset();
        RemoveDialogs();
        form = MakeProgramWindow(info, ProgramFolder(), language);
        program.installDialogs();
        installed = &program;
        EXPECT_TRUE(form->FormShow());
        return *form;
    }
};

// "Save as macro" of the sheet shown into `file` (the file dialog answered
// through `answers`); the project is new again afterwards.
inline QString SaveAsMacro(TForm1 &f, QObject *answers, const QString &file)
{
    QFile::remove(file);
    testsupport::AnswerNextFileDialog(answers, file);
    f.SaveAsMacroCommand();
    EXPECT_TRUE(QFile::exists(file));
    f.Files().NewProject();
    return file;
}

// A macro file of a switch and an LED between two macro pins, their
// elements away from the page's corner (the LED at 64, 64, the switch at
// 150, 40), made with "Save as macro"; the project is new again afterwards.
inline QString WriteMacroWithPanel(TForm1 &f, QObject *answers, const QString &file)
{
    f.Files().NewProject();
    f.PlaceComponent(QStringLiteral("TBTPin"), QPoint(1000, 1000));
    TIOBauteil *onOff = f.PlaceComponent(QStringLiteral("TBTSchalter"), QPoint(2000, 1000));
    TIOBauteil *led = f.PlaceComponent(QStringLiteral("TBTLed"), QPoint(3000, 1000));
    f.PlaceComponent(QStringLiteral("TBTPin"), QPoint(4000, 1000));
    EXPECT_TRUE(onOff && onOff->FrontElement && led && led->FrontElement);
    if (!onOff || !onOff->FrontElement || !led || !led->FrontElement)
        return {};
    onOff->FrontElement->move(150, 40);
    led->FrontElement->move(64, 64);
    return SaveAsMacro(f, answers, file);
}

