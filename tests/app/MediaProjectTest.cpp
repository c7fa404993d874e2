// A project with a media player element: reading it makes no player (on a
// machine whose media back end crashes when it starts, that crashed the
// editor); at the start of a run a back end that cannot start is reported
// once, in the current language, and the element stays inert.
#include "MainWindowSupport.h"
#include "frontpanel/media/MediaBackend.h"
#include "frontpanel/widgets/media/FP_MediaPlayer.h"
#include "core/project/ProjectFiles.h"
#include "core/simulation/SimulationControl.h"
#include <QFile>
#include <QTest>

namespace {

// Accepts every message box that shows and keeps its text.
class MessageBoxes {
public:
    MessageBoxes()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                    texts << box->text();
                    box->accept();
                }
        });
        m_timer.start(20);
    }
    QStringList texts;

private:
    QTimer m_timer;
};

class MediaProjectTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        QtMediaCheck::SetProbe({});
        QtMediaCheck::SetProbeProgram(QString());
        MainWindowTest::TearDown();
    }

    // Saves a project whose media player names an existing file.
    QString SaveMediaProject(TForm1 &f)
    {
        TIOBauteil *c = f.PlaceComponent(QStringLiteral("TBTMediaPlayer"), QPoint(1000, 1000));
        EXPECT_NE(c, nullptr);
        auto *element = c ? dynamic_cast<TMediPlayer *>(c->FrontElement) : nullptr;
        EXPECT_NE(element, nullptr);
        const QString medium = ProgramFolder() + QStringLiteral("tone.wav");
        QFile file(medium);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
        file.close();
        if (element)
            element->FileName = QStringLiteral("tone.wav");
        const QString project = ProgramFolder() + QStringLiteral("media.prj");
        EXPECT_TRUE(f.Files().SaveProject(project));
        if (qEnvironmentVariableIsSet("ZEN_WRITE_MEDIA_FIXTURE"))
            QFile::copy(project, qEnvironmentVariable("ZEN_WRITE_MEDIA_FIXTURE"));
        f.Files().NewProject();
        return project;
    }

    TMediPlayer *Element(TForm1 &f)
    {
        for (const auto &o : f.RootSheet->Objects())
            if (auto *c = dynamic_cast<TIOBauteil *>(o.get()))
                if (auto *e = dynamic_cast<TMediPlayer *>(c->FrontElement))
                    return e;
        return nullptr;
    }

    void RunFor(TForm1 &f, int steps)
    {
        f.Simulation().cbSpeedChange(TSimulationControl::kSpeedSlow);
        f.Simulation().PanelStartRequest();
        ASSERT_TRUE(f.Simulation().SimulationRunning());
        // The counter starts again every second, when the rate is measured.
        int64_t total = 0;
        int64_t last = f.RootSheet->StepCount;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const int64_t now = f.RootSheet->StepCount;
                total += now >= last ? now - last : now;
                last = now;
                return total >= steps;
            },
            20000));
        f.Simulation().SB_StopClick();
    }
};

TEST_F(MediaProjectTest, OpensWithoutAPlayerAndReportsAMissingBackEndOncePerRun)
{
    TForm1 &f = Open();
    const QString project = SaveMediaProject(f);
    int made = 0;
    MediaBackend::InstallFactory([&made]() -> std::unique_ptr<MediaBackend> {
        ++made;
        return nullptr; // no back end can start here
    });
    ASSERT_TRUE(f.Files().OpenProject(project));
    TMediPlayer *element = Element(f);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(element->Backend(), nullptr);

    MessageBoxes boxes;
    RunFor(f, 200);
    ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join('\n').toStdString();
    EXPECT_TRUE(boxes.texts.first().contains(QStringLiteral("Medienwiedergabe"))) << boxes.texts.first().toStdString();
    EXPECT_EQ(element->Length(), 0);
    element->Play(); // inert, no crash
    RunFor(f, 50);
    EXPECT_EQ(boxes.texts.size(), 2); // once more in the next run
    MediaBackend::InstallFactory({});
}

// Qt's own back end, with its check answered "cannot start" and asked of
// the built editor in a child process.
TEST_F(MediaProjectTest, QtBackEndIsCheckedBeforeAPlayerIsMade)
{
    TForm1 &f = Open();
    const QString project = SaveMediaProject(f);
    InstallQtMediaBackend();
    QtMediaCheck::SetProbe([] { return false; });
    ASSERT_TRUE(f.Files().OpenProject(project));
    MessageBoxes boxes;
    RunFor(f, 50);
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(Element(f)->Backend(), nullptr);

    const QString editor = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/zentrova40");
    if (!QFileInfo::exists(editor))
        GTEST_SKIP() << "the editor is not built: its media check was not tried";
    QtMediaCheck::SetProbeProgram(editor);
    const bool usable = QtMediaCheck::Usable(); // a crash in the back end stays in the child
    boxes.texts.clear();
    RunFor(f, 50);
    EXPECT_EQ(boxes.texts.size(), usable ? 0 : 1) << boxes.texts.join('\n').toStdString();
    EXPECT_EQ(Element(f)->Backend() != nullptr, usable);
}

// The project the start-and-close tests open holds a media player.
TEST_F(MediaProjectTest, TheStartTestsProjectHoldsAMediaPlayer)
{
    TForm1 &f = Open();
    MediaBackend::InstallFactory({});
    ASSERT_TRUE(f.Files().OpenProject(QStringLiteral(ZEN_START_DATA_DIR "/media.prj")));
    TMediPlayer *element = Element(f);
    ASSERT_NE(element, nullptr);
    EXPECT_TRUE(element->FileName.endsWith(QStringLiteral("tone.wav"))) << element->FileName.toStdString();
    EXPECT_EQ(element->Backend(), nullptr);
}

} // namespace
