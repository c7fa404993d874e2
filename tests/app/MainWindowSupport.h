#pragma once
// A real main window in a private program folder, without the splash wait.
#include "app/Main.h"
#include "components/AllClasses.h"
#include "components/logic/LogicClasses.h"
#include "hardware/HardwareLibrary.h"
#include "core/library/BiboGenerator.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Iobt.h"
#include "core/program/MainState.h"
#include "core/sheet/Platine.h"
#include "core/text/Sprachen.h"
#include <QApplication>
#include <QDir>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The editor program the build made, beside the test programs.
inline QString BuiltProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/zentrova40");
}

// Runs `act` on the next modal window once it is up (polling, as a modal
// loop is entered after this returns).
inline void WhenModal(std::function<void(QWidget *)> act)
{
    auto step = std::make_shared<std::function<void(int)>>();
    *step = [act = std::move(act), step](int tries) {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            act(modal);
            return;
        }
        if (tries > 0)
            QTimer::singleShot(20, [step, tries] { (*step)(tries - 1); });
    };
    QTimer::singleShot(20, [step] { (*step)(200); });
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QDir(folder.path()).mkpath(QStringLiteral("Settings"));
    }
    void TearDown() override
    {
        pendingAnswers = std::make_unique<QObject>();
        form.reset();
        Sprachen::SetLanguageIndex(0);
        MainState::StandAloneMode = false;
    }

    // Creates and shows the editor under its own name.
    TForm1 &Open(int language = 0, const QStringList &arguments = {})
    {
        if (language != 0)
            Sprachen::WriteLanguage(ProgramFolder(), uint8_t(language));
        TForm1::StartUp startUp;
        startUp.programFolder = ProgramFolder();
        startUp.executablePath = ProgramFolder() + QStringLiteral("zentrova40");
        startUp.arguments = arguments;
        startUp.splashMilliseconds = 0;
        form = std::make_unique<TForm1>(startUp);
        EXPECT_TRUE(form->FormShow());
        form->resize(1000, 700);
        QApplication::setActiveWindow(form.get());
        QApplication::processEvents();
        return *form;
    }

    // Answers the next message box with `button`; returns its text through
    // `text` when given.
    // Answers the next message box with `button`; an answer no box took
    // ends with the test, so it never answers a later test's question.
    void AnswerNextMessageBox(QMessageBox::StandardButton button, QString *text = nullptr)
    {
        QTimer::singleShot(50, pendingAnswers.get(), [button, text] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(w);
                if (!box || !box->isVisible())
                    continue;
                if (text)
                    *text = box->text();
                if (QAbstractButton *b = box->button(button))
                    b->click();
                else
                    box->reject();
                return;
            }
        });
    }

    // Drops the answers no box took: a later box of the same test is not
    // answered by them (nor its text written to a finished block's string).
    void DropUnansweredBoxes() { pendingAnswers = std::make_unique<QObject>(); }

    // Answers every message box that shows from now to the test's end with
    // OK, noting each text in `texts`, so that a test can count them.
    void AnswerEveryMessageBox(QStringList *texts)
    {
        auto *timer = new QTimer(pendingAnswers.get());
        QObject::connect(timer, &QTimer::timeout, [texts] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(w);
                if (!box || !box->isVisible())
                    continue;
                texts->append(box->text());
                if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                    ok->click();
                else
                    box->reject();
            }
        });
        timer->start(20);
    }

    QString ProgramFolder() const { return folder.path() + QLatin1Char('/'); }

    // The library group files of every registered class in the program
    // folder, so that the window shows its library panel.
    void WriteLibraryFiles()
    {
        RegisterCoreClasses();
        RegisterLogicClasses();
        QString error;
        ASSERT_TRUE(BiboGenerator::WriteAll(ProgramFolder() + QStringLiteral("EXP_BIBO"), ClassRegistry::Instance(),
                                            &error))
            << error.toStdString();
    }

    // The library group files of every class and device the program
    // registers.
    void WriteAllLibraryFiles()
    {
        RegisterAllClasses();
        QString error;
        ASSERT_TRUE(BiboGenerator::WriteAll(ProgramFolder() + QStringLiteral("EXP_BIBO"), ClassRegistry::Instance(),
                                            HardwareLibrary::Entries(), &error))
            << error.toStdString();
    }

    // Two inverters in a row: the first one's output drives the second one's
    // input.
    std::pair<TIOBauteil *, TIOBauteil *> PlaceTwoGates(TForm1 &f)
    {
        TIOBauteil *first = f.PlaceComponent(QStringLiteral("TBTInverter"), QPoint(1000, 1000));
        TIOBauteil *second = f.PlaceComponent(QStringLiteral("TBTInverter"), QPoint(1600, 1000));
        EXPECT_TRUE(first && second);
        if (!first || !second)
            return {nullptr, nullptr};
        const TBauteilPin &out = first->Output(0);
        const TBauteilPin &in = second->Input(0);
        const QPoint from(out.X, out.Y), to(in.X, in.Y);
        if (from.y() == to.y()) {
            f.RootSheet->AddSegment(from, to);
        } else {
            const int lane = (from.x() + to.x()) / 2;
            f.RootSheet->AddSegment(from, QPoint(lane, from.y()));
            f.RootSheet->AddSegment(QPoint(lane, from.y()), QPoint(lane, to.y()));
            f.RootSheet->AddSegment(QPoint(lane, to.y()), to);
        }
        f.RootSheet->CleanAll();
        f.RootSheet->DeselectAll();
        f.RootSheet->FitObjects(false);
        f.RootSheet->Repaint();
        return {first, second};
    }

    QTemporaryDir folder;
    std::unique_ptr<QObject> pendingAnswers = std::make_unique<QObject>();
    std::unique_ptr<TForm1> form;
};
