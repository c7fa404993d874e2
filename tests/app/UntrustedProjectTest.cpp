// A project from a folder the user has not trusted, with every kind of
// component that acts outside the program, opened (or imported as a macro,
// or pasted) while the simulation is started before the user answers: until
// the answer is "Yes" nothing acts.
#include "MainWindowSupport.h"
#include "app/Bibo.h"
#include "core/library/BiboLibrary.h"
#include "components/logic/BT_Taktgeber.h"
#include "components/panel_io/email/BT_Email_Senden.h"
#include "components/panel_io/files/BT_FileReadWrite.h"
#include "components/panel_io/messages/Bt_sendmessage.h"
#include "components/panel_io/programstart/BT_EXE.h"
#include "components/panel_io/recorders_data/BT_MesswertRecorder.h"
#include "components/panel_io/recorders_data/BT_Sampler.h"
#include "components/panel_io/trust/OutsideTrust.h"
#include "components/panel_io/widgets/OutsideWidgets.h"
#include "components/panel_io/userdll/BT_DLL.h"
#include "core/project/ProjectFiles.h"
#include "core/simulation/SimulationControl.h"
#include "hardware/BTHardware.h"
#include "hardware/tcp/ClientServer.h"
#include "hardware/tcp/TCP.h"
#include "hardware/tcp/TcpRecord.h"
#include "core/model/Bt_pin.h"
#include "support/FakePartner.h"
#include "support/FileDialogAnswer.h"
#include "support/SimHarness.h"
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

// Counts the connections a listening socket on the loopback address gets.
class CountingServer {
public:
    CountingServer()
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                ++connections;
                s->setParent(&m_server);
            }
        });
    }
    int Port() const { return m_server.serverPort(); }
    int connections = 0;

private:
    QTcpServer m_server;
};

// The outside actors of the design, found again after each reading.
struct Actors {
    TBTEXE *exe = nullptr;
    TBTEmailSenden *mail = nullptr;
    TBTFileWrite *writer = nullptr;
    TBTFileRead *reader = nullptr;
    TBTDLL *dll = nullptr;
    TBTMesswertRecorder *recorder = nullptr;
    std::vector<TBTTaktgeber *> clocks;
};

Actors Find(const TPlatine &sheet)
{
    Actors a;
    for (const auto &o : sheet.Objects()) {
        TBauteil *b = o.get();
        if (auto *x = dynamic_cast<TBTEXE *>(b))
            a.exe = x;
        if (auto *x = dynamic_cast<TBTEmailSenden *>(b))
            a.mail = x;
        if (auto *x = dynamic_cast<TBTFileWrite *>(b))
            a.writer = x;
        if (auto *x = dynamic_cast<TBTFileRead *>(b))
            a.reader = x;
        if (auto *x = dynamic_cast<TBTDLL *>(b))
            a.dll = x;
        if (auto *x = dynamic_cast<TBTMesswertRecorder *>(b))
            a.recorder = x;
        if (auto *x = dynamic_cast<TBTTaktgeber *>(b))
            a.clocks.push_back(x);
        if (auto *m = dynamic_cast<TMakro *>(b); m && m->InnerSheet()) {
            const Actors inner = Find(*m->InnerSheet());
            a.exe = a.exe ? a.exe : inner.exe;
            a.mail = a.mail ? a.mail : inner.mail;
            a.writer = a.writer ? a.writer : inner.writer;
            a.reader = a.reader ? a.reader : inner.reader;
            a.dll = a.dll ? a.dll : inner.dll;
            a.recorder = a.recorder ? a.recorder : inner.recorder;
            a.clocks.insert(a.clocks.end(), inner.clocks.begin(), inner.clocks.end());
        }
    }
    return a;
}

class UntrustedProjectTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Messages of the run (a mail without recipients) and the question
        // whether to save are answered: "No" where it is offered.
        QObject::connect(&boxes, &QTimer::timeout, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                    if (QAbstractButton *no = box->button(QMessageBox::No))
                        no->click();
                    else
                        box->accept();
                }
        });
        boxes.start(20);
    }
    void TearDown() override
    {
        OutsideTrust::InstallQuestion({});
        MainWindowTest::TearDown();
    }

    QString ProjectFolder() const { return elsewhere.path() + QStringLiteral("/untrusted/"); }
    QString Marker() const { return elsewhere.path() + QStringLiteral("/started"); }
    QString Written() const { return ProgramFolder() + QStringLiteral("Data/BYTES.TXT"); }
    QString Recorded() const { return ProgramFolder() + QStringLiteral("Data/REC.TXT"); }

    // A clock in front of `input`, wired straight to it.
    void ClockInto(TPlatine &sheet, const TBauteilPin &input)
    {
        auto clock = MakeBauteil<TBTTaktgeber>();
        clock->MoveBy(input.X - 1500 - clock->X, 0);
        clock->MoveBy(0, input.Y - clock->Output(0).Y);
        auto *placed = sheet.AddComponent(std::move(clock));
        simharness::Connect(sheet, placed->Output(0), input);
    }

    // Every kind of outside actor on `sheet`, the clocked ones clocked.
    void BuildDesign(TPlatine &sheet)
    {
        auto *exe = simharness::Place<TBTEXE>(sheet, 3000, 1000);
        exe->File = QStringLiteral("/usr/bin/touch");
        exe->Parameters = QLatin1Char('"') + Marker() + QLatin1Char('"');
        ClockInto(sheet, exe->Input(0));
        auto *mail = simharness::Place<TBTEmailSenden>(sheet, 3000, 4000);
        mail->SmtpHost = QStringLiteral("127.0.0.1");
        mail->SmtpPort = smtp.Port();
        mail->SenderAddress = QStringLiteral("plant@example.org");
        ClockInto(sheet, mail->Input(0));
        auto *writer = simharness::Place<TBTFileWrite>(sheet, 3000, 7000);
        ClockInto(sheet, writer->Input(TBTFileWrite::kClock));
        auto *reader = simharness::Place<TBTFileRead>(sheet, 3000, 11000);
        reader->FileName = ProjectFolder() + QStringLiteral("secret.txt");
        ClockInto(sheet, reader->Input(TBTFileRead::kClock));
        auto *dll = simharness::Place<TBTDLL>(sheet, 3000, 14000);
        dll->DllPath = QStringLiteral(ZEN_TEST_DLL_DIR "/zen_testdll_ext.so");
        simharness::Place<TBTMesswertRecorder>(sheet, 3000, 17000)->Prefix = QStringLiteral("REC");
        auto tcp = std::make_unique<TTCP>();
        tcp->Host = QStringLiteral("127.0.0.1");
        tcp->Port = link.Port();
        simharness::Place<TBTHardware>(sheet, 3000, 20000, std::move(tcp));
    }

    // Runs "slow" until every clock has toggled a few times.
    void RunAWhile(TForm1 &f)
    {
        if (!f.Simulation().SimulationRunning()) {
            f.Simulation().cbSpeedChange(TSimulationControl::kSpeedSlow);
            f.Simulation().PanelStartRequest();
        }
        ASSERT_TRUE(f.Simulation().SimulationRunning());
        const Actors a = Find(*f.RootSheet);
        ASSERT_FALSE(a.clocks.empty());
        int toggles = 0;
        bool last = a.clocks.front()->State;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                if (a.clocks.front()->State != last) {
                    last = !last;
                    ++toggles;
                }
                return toggles >= 6;
            },
            20000));
    }

    // Nothing outside has happened.
    void ExpectNothingActed(TForm1 &f, const char *when)
    {
        const Actors a = Find(*f.RootSheet);
        ASSERT_TRUE(a.dll && a.reader) << when;
        EXPECT_FALSE(a.dll->Loaded()) << when;
        EXPECT_EQ(a.reader->ReadPosition, 0) << when;
        EXPECT_EQ(smtp.connections, 0) << when;
        EXPECT_EQ(link.connections, 0) << when;
        EXPECT_FALSE(QFileInfo::exists(Marker())) << when;
        EXPECT_FALSE(QFileInfo::exists(Written())) << when;
        EXPECT_FALSE(QFileInfo::exists(Recorded())) << when;
    }

    // The question: the simulation starts while it is open; then `answer`.
    void AnswerAfterARun(TForm1 &f, bool answer, int *asked)
    {
        OutsideTrust::InstallQuestion([this, &f, answer, asked](OutsideTrust::Subject, const QString &folder,
                                                                const QStringList &actors) {
            ++*asked;
            EXPECT_EQ(OutsideTrust::FolderKey(folder), OutsideTrust::FolderKey(ProjectFolder()));
            // The TCP link and the file reader are named beside the others.
            EXPECT_EQ(actors.filter(QStringLiteral("TCP: 127.0.0.1")).size(), 1) << actors.join('\n').toStdString();
            EXPECT_EQ(actors.filter(QStringLiteral("secret.txt")).size(), 1) << actors.join('\n').toStdString();
            EXPECT_EQ(actors.size(), 7) << actors.join('\n').toStdString();
            RunAWhile(f);
            ExpectNothingActed(f, "while the question is open");
            return answer;
        });
    }

    // After a yes the running design acts at once: the library is loaded,
    // the clocked components work, the TCP link connects and the data
    // recorder makes its file.
    void ExpectEverythingActs(TForm1 &f)
    {
        const Actors a = Find(*f.RootSheet);
        ASSERT_TRUE(a.dll && a.reader);
        EXPECT_TRUE(a.dll->Loaded());
        EXPECT_TRUE(QTest::qWaitFor([&] { return link.connections > 0; }, 10000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(Recorded()); }, 10000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(Marker()); }, 10000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(Written()); }, 10000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return a.reader->ReadPosition > 0; }, 10000));
        f.Simulation().SB_StopClick();
    }

    // Answers the next file dialog with `path`, once it shows.
    void AnswerNextFileDialog(const QString &path) { testsupport::AnswerNextFileDialog(&dialogs, path); }

    // The project folder with the file the design's reader reads.
    void MakeProjectFolder()
    {
        QDir().mkpath(ProjectFolder());
        QFile secret(ProjectFolder() + QStringLiteral("secret.txt"));
        EXPECT_TRUE(secret.open(QIODevice::WriteOnly));
        secret.write("top secret");
    }

    TForm1 &OpenWithUntrustedFiles()
    {
        TForm1 &f = Open();
        MakeProjectFolder();
        BuildDesign(*f.RootSheet);
        EXPECT_TRUE(f.Files().SaveProject(ProjectFolder() + QStringLiteral("plant.prj")));
        EXPECT_TRUE(f.Files().SaveProject(ProjectFolder() + QStringLiteral("plant.mak")));
        f.Files().NewProject();
        return f;
    }

    // `import` brings plant.mak in, hanging at the pointer: the question is
    // asked once, and until a copy of it is trusted nothing acts.
    void ImportedMacroAsksForItsFolder(TForm1 &f, const std::function<void()> &import);

    // The program's own trust question, asked by its message box: each one
    // (it names the project folder) is noted in `trustQuestions` and
    // answered "No"; the other boxes are answered "No" where offered.
    void AnswerTrustBoxesNo()
    {
        boxes.stop();
        InstallOutsideWidgets();
        QObject::connect(&trustBoxes, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                    if (box->text().contains(QDir::toNativeSeparators(QDir::cleanPath(ProjectFolder())))) {
                        trustQuestions << box->text();
                        box->button(QMessageBox::No)->click();
                    } else if (QAbstractButton *no = box->button(QMessageBox::No)) {
                        no->click();
                    } else {
                        box->accept(); // a message of the run
                    }
                }
        });
        trustBoxes.start(20);
    }

    QTimer boxes;
    QTimer trustBoxes;
    QStringList trustQuestions;
    QObject dialogs;
    QTemporaryDir elsewhere;
    CountingServer smtp;
    CountingServer link;
};

TEST_F(UntrustedProjectTest, NothingActsUntilTheProjectIsTrusted)
{
    TForm1 &f = OpenWithUntrustedFiles();
    int asked = 0;
    AnswerAfterARun(f, false, &asked);
    ASSERT_TRUE(f.Files().OpenProject(ProjectFolder() + QStringLiteral("plant.prj")));
    EXPECT_EQ(asked, 1);
    RunAWhile(f);
    ExpectNothingActed(f, "after the answer No");
    f.Simulation().SB_StopClick();

    AnswerAfterARun(f, true, &asked);
    ASSERT_TRUE(f.Files().OpenProject(ProjectFolder() + QStringLiteral("plant.prj")));
    EXPECT_EQ(asked, 2);
    ExpectEverythingActs(f);

    // The next run acts from its start.
    ASSERT_TRUE(QFile::remove(Recorded()));
    const int connections = link.connections;
    RunAWhile(f);
    EXPECT_TRUE(QFileInfo::exists(Recorded()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return link.connections > connections; }, 10000));
    f.Simulation().SB_StopClick();
    EXPECT_EQ(asked, 2);
}

// The trust question, asked by its message box and answered there, changes
// nothing in the project: after a run and a stop it is as it was opened,
// whatever the held or released components left in their records, and
// quitting asks nothing. (The user library is left out: the values it
// keeps in the project are its own to change in a run.)
TEST_F(UntrustedProjectTest, AnsweringTheQuestionLeavesTheProjectUnchanged)
{
    TForm1 &f = Open();
    MakeProjectFolder();
    BuildDesign(*f.RootSheet);
    f.RootSheet->DeselectAll();
    f.RootSheet->SetObjectSelected(Find(*f.RootSheet).dll, true);
    f.RootSheet->DeleteSelection();
    ASSERT_EQ(Find(*f.RootSheet).dll, nullptr);
    ASSERT_TRUE(f.Files().SaveProject(ProjectFolder() + QStringLiteral("plant.prj")));
    f.Files().NewProject();
    boxes.stop();
    InstallOutsideWidgets();
    int questions = 0;
    QMessageBox::StandardButton answer = QMessageBox::No;
    QTimer trustBox;
    QObject::connect(&trustBox, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                if (box->text().contains(QDir::toNativeSeparators(QDir::cleanPath(ProjectFolder())))) {
                    ++questions;
                    box->button(answer)->click();
                } else if (QAbstractButton *no = box->button(QMessageBox::No)) {
                    ADD_FAILURE() << box->text().toStdString();
                    no->click();
                } else {
                    box->accept(); // a message of the run
                }
            }
    });
    trustBox.start(20);
    for (const QMessageBox::StandardButton given : {QMessageBox::No, QMessageBox::Yes, QMessageBox::Yes}) {
        SCOPED_TRACE(given == QMessageBox::Yes ? "yes" : "no");
        answer = given;
        const int before = questions;
        ASSERT_TRUE(f.Files().OpenProject(ProjectFolder() + QStringLiteral("plant.prj")));
        // After a yes the folder is trusted: the third opening asks nothing.
        EXPECT_EQ(questions, before + (before < 2 ? 1 : 0));
        EXPECT_FALSE(f.Files().IsModified()) << "after the answer";
        RunAWhile(f);
        f.Simulation().SB_StopClick();
        EXPECT_FALSE(f.Files().IsModified()) << "after a run";
        EXPECT_TRUE(f.Files().AskSaveChanges());
    }
    OutsideTrust::InstallQuestion({});
}

// The question names what its components do, in each language, and holds
// exactly those: a message to a partner program that listens for it on this
// machine (the audio generator's remote control) is neither named nor held;
// it goes out while the held components wait.
TEST_F(UntrustedProjectTest, TheQuestionSaysWhatTheComponentsItHoldsDo)
{
    TForm1 &f = Open();
    MakeProjectFolder();
    BuildDesign(*f.RootSheet);
    auto *sender = simharness::Place<TBtSendMessage>(*f.RootSheet, 3000, 23000);
    ClockInto(*f.RootSheet, sender->Input(0));
    const QString senderLabel = sender->Label;
    ASSERT_FALSE(senderLabel.isEmpty());
    ASSERT_TRUE(f.Files().SaveProject(ProjectFolder() + QStringLiteral("plant.prj")));
    f.Files().NewProject();
    FakePartner partner(QStringLiteral("TSirvanode"));
    ASSERT_TRUE(partner.Listening);

    AnswerTrustBoxesNo();
    const QStringList &questions = trustQuestions;

    // What each held kind does, as the question says it.
    struct Language {
        int index;
        std::vector<const char *> says;
    };
    const Language languages[] = {
        {0, {"Programme starten", "Bibliotheken laden", "E-Mails senden", "Dateien lesen oder schreiben",
             "Netzverbindungen"}},
        {1, {"start programs", "load libraries", "send e-mail", "read or write files", "network"}},
        {2, {"lancent des programmes", "chargent des bibliothèques", "envoient des e-mails",
             "lisent ou écrivent des fichiers", "réseau"}},
    };
    const uint8_t language = Sprachen::LanguageIndex();
    for (const Language &l : languages) {
        SCOPED_TRACE(l.index);
        Sprachen::SetLanguageIndex(uint8_t(l.index));
        ASSERT_TRUE(f.Files().OpenProject(ProjectFolder() + QStringLiteral("plant.prj")));
        ASSERT_EQ(questions.size(), l.index + 1);
        const QString &question = questions.last();
        for (const char *words : l.says)
            EXPECT_TRUE(question.contains(QString::fromUtf8(words))) << words << "\n" << question.toStdString();
        // The held ones are listed, one line each; the message sender is not.
        EXPECT_TRUE(question.contains(QStringLiteral("TCP: 127.0.0.1"))) << question.toStdString();
        EXPECT_FALSE(question.contains(senderLabel)) << question.toStdString();
    }
    Sprachen::SetLanguageIndex(language);

    // Answered No: the held components do nothing; the message goes out.
    RunAWhile(f);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !partner.Messages().empty(); }, 10000));
    f.Simulation().SB_StopClick();
    ExpectNothingActed(f, "after the answer No");
    OutsideTrust::InstallQuestion({});
}

// The question names what it asks about, in each language: a project
// opened, a macro imported through the menu or pressed in the library's
// macros view, and a part pasted from a refused project. It writes the
// folder the same way for each, and ends with what a "No" leaves of it.
TEST_F(UntrustedProjectTest, TheQuestionNamesWhatItAsksAbout)
{
    TForm1 &f = OpenWithUntrustedFiles();
    AnswerTrustBoxesNo();
    struct Way {
        const char *what;
        const char *says[3]; // de, en, fr
        const char *ends[3];
        std::function<void()> ask;
    };
    const char *const macroEnds[] = {
        "Ohne Ihre Zustimmung wird das Makro eingefügt, aber diese Bauteile bleiben inaktiv; der Rest des Makros "
        "läuft mit dem Projekt.",
        "Without your consent the macro is placed, but these components stay inactive; the rest of the macro runs "
        "with the project.",
        "Sans votre accord la macro est placée, mais ces composants restent inactifs ; le reste de la macro "
        "fonctionne avec le projet."};
    const Way ways[] = {
        {"a project",
         {"Das Projekt aus dem Ordner", "The project from the folder", "Le projet du dossier"},
         {"Ohne Ihre Zustimmung bleiben diese Bauteile inaktiv; der Rest des Projekts läuft.",
          "Without your consent these components stay inactive; the rest of the project runs.",
          "Sans votre accord ces composants restent inactifs ; le reste du projet fonctionne."},
         [&] { ASSERT_TRUE(f.Files().OpenProject(ProjectFolder() + QStringLiteral("plant.prj"))); }},
        {"a macro imported",
         {"Das Makro aus dem Ordner", "The macro from the folder", "La macro du dossier"},
         {macroEnds[0], macroEnds[1], macroEnds[2]},
         [&] {
             AnswerNextFileDialog(ProjectFolder() + QStringLiteral("plant.mak"));
             f.ImportMacroCommand();
             f.RootSheet->EndPlacing(true);
         }},
        {"a macro from the macros view",
         {"Das Makro aus dem Ordner", "The macro from the folder", "La macro du dossier"},
         {macroEnds[0], macroEnds[1], macroEnds[2]},
         [&] {
             f.BiboPanel->ShowMacros(ProjectFolder());
             TBibo *bibo = f.BiboPanel->Bibo();
             ASSERT_EQ(bibo->Library().Count(), 1);
             const int bottom = bibo->Library().EntryBottoms()[0];
             QTest::mouseClick(bibo, Qt::LeftButton, {},
                               QPoint(bibo->width() / 2, TBiboLibrary::ToDevice(bottom - 60)));
             f.RootSheet->EndPlacing(true);
         }},
        {"a pasted part",
         {"Der eingefügte Teil aus dem Ordner", "The pasted part from the folder", "La partie collée du dossier"},
         {"Ohne Ihre Zustimmung wird der Teil eingefügt, aber diese Bauteile bleiben inaktiv; der Rest des Teils "
          "läuft mit dem Projekt.",
          "Without your consent the part is pasted, but these components stay inactive; the rest of the part runs "
          "with the project.",
          "Sans votre accord la partie est collée, mais ces composants restent inactifs ; le reste de la partie "
          "fonctionne avec le projet."},
         [&] {
             ASSERT_TRUE(f.Files().OpenProject(ProjectFolder() + QStringLiteral("plant.prj")));
             f.SelectAll();
             f.CopyCommand();
             f.Files().NewProject();
             f.PasteCommand();
             f.RootSheet->EndPlacing(true);
         }},
    };
    const uint8_t language = Sprachen::LanguageIndex();
    for (const Way &way : ways) {
        for (uint8_t l = 0; l < 3; ++l) {
            SCOPED_TRACE(std::string(way.what) + " in language " + std::to_string(l));
            Sprachen::SetLanguageIndex(l);
            f.Files().NewProject();
            trustQuestions.clear();
            way.ask();
            ASSERT_FALSE(trustQuestions.isEmpty());
            const QString &question = trustQuestions.last();
            EXPECT_TRUE(question.startsWith(QString::fromUtf8(way.says[l]))) << question.toStdString();
            EXPECT_TRUE(question.endsWith(QString::fromUtf8(way.ends[l]))) << question.toStdString();
            // The folder on a line of its own, as the trust list keeps it:
            // without a closing separator.
            EXPECT_EQ(question.split(QLatin1Char('\n')).value(1),
                      QDir::toNativeSeparators(QDir(ProjectFolder()).canonicalPath()))
                << question.toStdString();
        }
    }
    Sprachen::SetLanguageIndex(language);
}

// Each line of the question says what its component acts on, or that it
// names nothing yet: a component set up to act on nothing is never an
// empty line after its name.
TEST_F(UntrustedProjectTest, EveryLineOfTheQuestionSaysWhatItsComponentActsOn)
{
    TForm1 &f = Open();
    MakeProjectFolder();
    TPlatine &sheet = *f.RootSheet;
    simharness::Place<TBTEXE>(sheet, 3000, 1000)->File.clear();
    simharness::Place<TBTDLL>(sheet, 3000, 3000)->DllPath.clear();
    simharness::Place<TBTEmailSenden>(sheet, 3000, 5000)->SmtpHost.clear();
    simharness::Place<TBTFileWrite>(sheet, 3000, 7000)->FileName.clear();
    simharness::Place<TBTFileRead>(sheet, 3000, 9000)->FileName.clear();
    simharness::Place<TBTMesswertRecorder>(sheet, 3000, 11000)->Prefix.clear();
    auto *sampler = simharness::Place<TBTSampler>(sheet, 3000, 13000);
    sampler->UseSampleFile = true;
    sampler->SampleFileName.clear();
    auto client = std::make_unique<TTCP>();
    client->Host.clear();
    simharness::Place<TBTHardware>(sheet, 3000, 15000, std::move(client));
    auto server = std::make_unique<TTCP>();
    server->ModeValue = TTCP::Server;
    server->Port = 30123;
    simharness::Place<TBTHardware>(sheet, 3000, 17000, std::move(server));
    // A program started to print its file says so.
    auto *printer = simharness::Place<TBTEXE>(sheet, 3000, 19000);
    printer->File = ProjectFolder() + QStringLiteral("secret.txt");
    printer->Action = QStringLiteral("print");
    ASSERT_TRUE(f.Files().SaveProject(ProjectFolder() + QStringLiteral("plant.prj")));
    f.Files().NewProject();
    AnswerTrustBoxesNo();

    struct Language {
        const char *program, *library, *file, *mailServer, *host, *server;
    };
    const Language languages[] = {
        {"kein Programm eingestellt", "keine Bibliothek eingestellt", "keine Datei eingestellt",
         "kein Mail-Server eingestellt", "TCP: kein Host eingestellt", "TCP: Server an Port 30123"},
        {"no program set", "no library set", "no file set", "no mail server set", "TCP: no host set",
         "TCP: server on port 30123"},
        {"aucun programme indiqué", "aucune bibliothèque indiquée", "aucun fichier indiqué",
         "aucun serveur de courriel indiqué", "TCP: aucun hôte indiqué", "TCP: serveur sur le port 30123"},
    };
    const uint8_t language = Sprachen::LanguageIndex();
    for (uint8_t l = 0; l < 3; ++l) {
        SCOPED_TRACE(int(l));
        Sprachen::SetLanguageIndex(l);
        trustQuestions.clear();
        ASSERT_TRUE(f.Files().OpenProject(ProjectFolder() + QStringLiteral("plant.prj")));
        ASSERT_EQ(trustQuestions.size(), 1);
        // The components' lines stand between the two blank lines.
        const QStringList lines = trustQuestions.last().split(QStringLiteral("\n\n")).value(1).split(u'\n');
        ASSERT_EQ(lines.size(), 10) << trustQuestions.last().toStdString();
        for (const QString &line : lines) {
            const qsizetype colon = line.indexOf(QStringLiteral(": "));
            EXPECT_TRUE(colon > 0 && !line.mid(colon + 2).trimmed().isEmpty()) << line.toStdString();
        }
        const Language &says = languages[l];
        const auto count = [&lines](const char *words) { return lines.filter(QString::fromUtf8(words)).size(); };
        EXPECT_EQ(count(says.program), 1) << lines.join(u'|').toStdString();
        EXPECT_EQ(count(says.library), 1) << lines.join(u'|').toStdString();
        EXPECT_EQ(count(says.file), 4) << lines.join(u'|').toStdString();
        EXPECT_EQ(count(says.mailServer), 1) << lines.join(u'|').toStdString();
        EXPECT_EQ(count(says.host), 1) << lines.join(u'|').toStdString();
        EXPECT_EQ(count(says.server), 1) << lines.join(u'|').toStdString();
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^EXE2: PRINT /.*/secret\\.txt$"))).size(), 1)
            << lines.join(u'|').toStdString();
    }
    Sprachen::SetLanguageIndex(language);
    OutsideTrust::InstallQuestion({});
}

// A component inside a macro is named with its macro in the question's
// box, for a macro imported, for an opened project and for a pasted part,
// in each language: it does not read as one of the project's own.
TEST_F(UntrustedProjectTest, TheQuestionNamesTheMacroAComponentLiesIn)
{
    TForm1 &f = Open();
    MakeProjectFolder();
    simharness::Place<TBTEXE>(*f.RootSheet, 3000, 1000)->File = QStringLiteral("/usr/bin/gnuplot");
    ASSERT_TRUE(f.Files().SaveProject(ProjectFolder() + QStringLiteral("Pumpe.mak")));
    f.Files().NewProject();
    AnswerTrustBoxesNo();
    const auto linesOf = [](const QString &question) {
        return question.split(QStringLiteral("\n\n")).value(1).split(u'\n');
    };
    const char *const inMacro[] = {" (im Makro \"%1\")", " (in the macro \"%1\")", " (dans la macro \"%1\")"};
    const auto inPump = [&inMacro](int l, const QString &macro) {
        return QRegularExpression(QStringLiteral("^EXE\\d+: \\S*gnuplot") +
                                  QRegularExpression::escape(QString::fromUtf8(inMacro[l]).arg(macro)) + QLatin1Char('$'));
    };
    // The macro imported: its question names it.
    AnswerNextFileDialog(ProjectFolder() + QStringLiteral("Pumpe.mak"));
    f.ImportMacroCommand();
    f.RootSheet->EndPlacing(true);
    ASSERT_EQ(trustQuestions.size(), 1);
    QString macro;
    for (const auto &o : f.RootSheet->Objects())
        if (auto *m = dynamic_cast<TMakro *>(o.get()))
            macro = m->MacroName;
    ASSERT_FALSE(macro.isEmpty());
    EXPECT_EQ(linesOf(trustQuestions.last()).filter(inPump(Sprachen::LanguageIndex(), macro)).size(), 1)
        << trustQuestions.last().toStdString();
    simharness::Place<TBTEXE>(*f.RootSheet, 3000, 9000)->File = QStringLiteral("/bin/true");
    ASSERT_TRUE(f.Files().SaveProject(ProjectFolder() + QStringLiteral("plant.prj")));
    f.Files().NewProject();

    const uint8_t language = Sprachen::LanguageIndex();
    for (uint8_t l = 0; l < 3; ++l) {
        SCOPED_TRACE(int(l));
        Sprachen::SetLanguageIndex(l);
        // Each component once: the one in the macro with its name, the
        // project's own without.
        const auto expectNamed = [&](const QString &question) {
            const QStringList lines = linesOf(question);
            EXPECT_EQ(lines.size(), 2) << question.toStdString();
            EXPECT_EQ(lines.filter(inPump(l, macro)).size(), 1) << question.toStdString();
            EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^EXE\\d+: /bin/true$"))).size(), 1)
                << question.toStdString();
        };
        trustQuestions.clear();
        ASSERT_TRUE(f.Files().OpenProject(ProjectFolder() + QStringLiteral("plant.prj")));
        ASSERT_EQ(trustQuestions.size(), 1);
        expectNamed(trustQuestions.last());
        // The design copied and pasted: the pasted part's question names it too.
        f.SelectAll();
        f.CopyCommand();
        f.Files().NewProject();
        trustQuestions.clear();
        f.PasteCommand();
        f.RootSheet->EndPlacing(true);
        ASSERT_EQ(trustQuestions.size(), 1);
        EXPECT_TRUE(trustQuestions.last().startsWith(
            QString::fromUtf8(l == 0 ? "Der eingefügte Teil" : l == 1 ? "The pasted part" : "La partie collée")));
        expectNamed(trustQuestions.last());
        f.Files().NewProject();
    }
    Sprachen::SetLanguageIndex(language);
    OutsideTrust::InstallQuestion({});
}

// A macro imported through the menu and one pressed in the library's macros
// view come from the same file: both ask for its folder.
TEST_F(UntrustedProjectTest, AnImportedMacroAsksForItsFolder)
{
    TForm1 &f = OpenWithUntrustedFiles();
    ImportedMacroAsksForItsFolder(f, [&] {
        AnswerNextFileDialog(ProjectFolder() + QStringLiteral("plant.mak"));
        f.ImportMacroCommand();
    });
}

TEST_F(UntrustedProjectTest, AMacroFromTheMacrosViewAsksForItsFolder)
{
    TForm1 &f = OpenWithUntrustedFiles();
    ImportedMacroAsksForItsFolder(f, [&] {
        f.BiboPanel->ShowMacros(ProjectFolder());
        TBibo *bibo = f.BiboPanel->Bibo();
        ASSERT_EQ(bibo->Library().Count(), 1);
        const int bottom = bibo->Library().EntryBottoms()[0];
        QTest::mouseClick(bibo, Qt::LeftButton, {}, QPoint(bibo->width() / 2, TBiboLibrary::ToDevice(bottom - 60)));
        EXPECT_EQ(f.RootSheet->Mode, TPlatine::ModePlace);
    });
}

void UntrustedProjectTest::ImportedMacroAsksForItsFolder(TForm1 &f, const std::function<void()> &import)
{
    int asked = 0;
    AnswerAfterARun(f, false, &asked);
    import();
    EXPECT_EQ(asked, 1);
    f.RootSheet->EndPlacing(true);
    RunAWhile(f);
    ExpectNothingActed(f, "after the answer No");
    f.Simulation().SB_StopClick();

    // A copy of the refused macro asks again when it is pasted.
    f.SelectAll();
    f.CutCommand();
    AnswerAfterARun(f, true, &asked);
    f.PasteCommand();
    EXPECT_EQ(asked, 2);
    f.RootSheet->EndPlacing(true);
    ExpectEverythingActs(f);
}

TEST_F(UntrustedProjectTest, APasteFromARefusedProjectAsksAgain)
{
    TForm1 &f = OpenWithUntrustedFiles();
    OutsideTrust::InstallQuestion([](OutsideTrust::Subject, const QString &, const QStringList &) { return false; });
    ASSERT_TRUE(f.Files().OpenProject(ProjectFolder() + QStringLiteral("plant.prj")));
    f.SelectAll();
    f.CopyCommand();
    f.Files().NewProject();

    int asked = 0;
    AnswerAfterARun(f, false, &asked);
    f.PasteCommand();
    EXPECT_EQ(asked, 1);
    f.RootSheet->EndPlacing(true);
    RunAWhile(f);
    ExpectNothingActed(f, "after the answer No");
    f.Simulation().SB_StopClick();

    // The user's own components, copied and pasted, ask nothing.
    f.Files().NewProject();
    f.PlaceComponent(QStringLiteral("TBTEXE"), QPoint(1000, 1000));
    f.SelectAll();
    f.CopyCommand();
    f.PasteCommand();
    EXPECT_EQ(asked, 1);
}

// The fault runs of a project with every kind of outside actor: a run and a
// stop change nothing the user made, however the project came to be as it
// is, and quitting asks nothing.
//
// Made in this window, saved, saved again as a macro file, then run and
// stopped: by "Save as" with a macro file's name after a save (the project
// is then named after the macro file, which holds the whole project), by
// "Save as macro" after a save (the project keeps its name), and by "Save
// as" a macro file first, then "Save" into it again. A project saved into a
// macro file of its root sheet is as saved.
TEST_F(UntrustedProjectTest, AProjectSavedAgainAsAMacroFileIsUnchangedByARun)
{
    const QString project = ProjectFolder() + QStringLiteral("plant.prj");
    const QString macro = ProjectFolder() + QStringLiteral("plant.mak");
    const auto saveAs = [this](TForm1 &f, const QString &file) {
        AnswerNextFileDialog(file);
        f.Speichernals1Click();
    };
    const std::pair<const char *, std::function<void(TForm1 &)>> ways[] = {
        {"saved, then Save as a macro file",
         [&](TForm1 &f) {
             f.Files().SetProjectTitle(project);
             ASSERT_TRUE(f.Speichern1Click());
             saveAs(f, macro);
             EXPECT_EQ(f.Files().ProjectFileName(), macro);
         }},
        {"saved, then Save as macro",
         [&](TForm1 &f) {
             f.Files().SetProjectTitle(project);
             ASSERT_TRUE(f.Speichern1Click());
             AnswerNextFileDialog(macro);
             f.SaveAsMacroCommand();
             EXPECT_EQ(f.Files().ProjectFileName(), project);
         }},
        {"Save as a macro file, then Save",
         [&](TForm1 &f) {
             saveAs(f, macro);
             EXPECT_EQ(f.Files().ProjectFileName(), macro);
             EXPECT_FALSE(f.Files().IsModified()) << "after the first save";
             ASSERT_TRUE(f.Speichern1Click());
         }},
    };
    for (const auto &[way, save] : ways) {
        SCOPED_TRACE(way);
        TForm1 &f = Open();
        MakeProjectFolder();
        BuildDesign(*f.RootSheet);
        simharness::Place<TBTPin>(*f.RootSheet, 9000, 1000);
        f.RootSheet->DeselectAll();
        QFile::remove(macro);
        save(f);
        ASSERT_TRUE(QFileInfo::exists(macro));
        EXPECT_FALSE(f.Files().IsModified()) << "after the macro file was written";
        RunAWhile(f);
        f.Simulation().SB_StopClick();
        EXPECT_FALSE(f.Files().IsModified()) << "after the run";
        // An edit still counts.
        simharness::Place<TBTTaktgeber>(*f.RootSheet, 9000, 5000);
        EXPECT_TRUE(f.Files().IsModified()) << "after an edit";
        f.Files().NewProject();
    }
}

// A project made in this window as a user makes it, with every kind of
// outside actor, each clocked by a clock of its own: a program start that
// runs a script, a user library with one input and one output whose
// simulation start writes a file, an e-mail to a local SMTP port, a file
// writer into "Data", a data recorder "REC", a file reader of a text file,
// and a TCP link client to a local listener. Saved as a project and again
// as a macro file, run for three seconds at "Slow" and stopped: closing the
// window asks nothing. Every actor did its work in the run.
TEST_F(UntrustedProjectTest, ClosingAfterARunOfEveryOutsideActorAsksNothing)
{
    const QString dllStarted = elsewhere.path() + QStringLiteral("/dll-started");
    qputenv("ZEN_TESTDLL_START_FILE", QFile::encodeName(dllStarted));
    const auto unsetStartFile = qScopeGuard([] { qunsetenv("ZEN_TESTDLL_START_FILE"); });
    const QString scriptRan = elsewhere.path() + QStringLiteral("/script-ran");
    TForm1 &f = Open();
    MakeProjectFolder();
    const QString script = ProjectFolder() + QStringLiteral("start.sh");
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\necho ran >> \"" + QFile::encodeName(scriptRan) + "\"\n");
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    TPlatine &sheet = *f.RootSheet;
    auto *exe = simharness::Place<TBTEXE>(sheet, 3000, 1000);
    exe->File = script;
    ClockInto(sheet, exe->Input(0));
    auto *dll = simharness::Place<TBTDLL>(sheet, 3000, 4000);
    // Chosen in its dialog: the project holds the pins the library gives.
    dll->LoadUserDll(QStringLiteral(ZEN_TEST_DLL_DIR "/zen_testdll_file.so"), true);
    ASSERT_TRUE(dll->Loaded());
    ASSERT_EQ(dll->InputCount, 1);
    ASSERT_EQ(dll->OutputCount, 1);
    ClockInto(sheet, dll->Input(0));
    auto *mail = simharness::Place<TBTEmailSenden>(sheet, 3000, 7000);
    mail->SmtpHost = QStringLiteral("127.0.0.1");
    mail->SmtpPort = smtp.Port();
    mail->SenderAddress = QStringLiteral("plant@example.org");
    mail->Recipients = QStringList{QStringLiteral("operator@example.org")};
    ClockInto(sheet, mail->Input(0));
    auto *writer = simharness::Place<TBTFileWrite>(sheet, 3000, 10000);
    ClockInto(sheet, writer->Input(TBTFileWrite::kClock));
    auto *recorder = simharness::Place<TBTMesswertRecorder>(sheet, 3000, 14000);
    recorder->Prefix = QStringLiteral("REC");
    ClockInto(sheet, recorder->Input(recorder->InputCount - 2));
    auto *reader = simharness::Place<TBTFileRead>(sheet, 3000, 18000);
    reader->FileName = ProjectFolder() + QStringLiteral("secret.txt");
    ClockInto(sheet, reader->Input(TBTFileRead::kClock));
    auto tcp = std::make_unique<TTCP>();
    tcp->Host = QStringLiteral("127.0.0.1");
    tcp->Port = link.Port();
    simharness::Place<TBTHardware>(sheet, 3000, 22000, std::move(tcp));
    sheet.CleanAll();
    sheet.DeselectAll();

    f.Files().SetProjectTitle(ProjectFolder() + QStringLiteral("plant.prj"));
    ASSERT_TRUE(f.Speichern1Click());
    AnswerNextFileDialog(ProjectFolder() + QStringLiteral("plant.mak"));
    f.Speichernals1Click();
    ASSERT_TRUE(QFileInfo::exists(ProjectFolder() + QStringLiteral("plant.mak")));

    f.Simulation().cbSpeedChange(TSimulationControl::kSpeedSlow);
    f.Simulation().PanelStartRequest();
    ASSERT_TRUE(f.Simulation().SimulationRunning());
    QTest::qWait(3000);
    f.Simulation().SB_StopClick();
    QApplication::processEvents();
    ASSERT_FALSE(f.Simulation().SimulationRunning());
    EXPECT_TRUE(QFileInfo::exists(scriptRan)) << "the script did not run";
    EXPECT_TRUE(QFileInfo::exists(dllStarted)) << "the user library's start wrote nothing";
    EXPECT_GT(smtp.connections, 0);
    EXPECT_GT(link.connections, 0);
    EXPECT_TRUE(QFileInfo::exists(Written()));
    EXPECT_TRUE(QFileInfo::exists(Recorded()));
    EXPECT_GT(reader->ReadPosition, 0);

    EXPECT_FALSE(f.Files().IsModified()) << "after the run";
    // Closing: a question is noted and answered No.
    boxes.stop();
    QStringList asked;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&asked] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                asked << box->text();
                if (QAbstractButton *no = box->button(QMessageBox::No))
                    no->click();
                else
                    box->accept();
            }
    });
    answer.start(20);
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
}

// Opened from a folder not trusted yet, run while the question is still
// open, then answered "No" (and, the next time, "Yes"), run on and stopped.
// (The user library was chosen in its dialog, so the project holds the pins
// it gives.)
TEST_F(UntrustedProjectTest, ARunWhileTheQuestionIsOpenIsNoEdit)
{
    TForm1 &f = Open();
    MakeProjectFolder();
    BuildDesign(*f.RootSheet);
    TBTDLL *dll = Find(*f.RootSheet).dll;
    dll->LoadUserDll(dll->DllPath, true);
    ASSERT_TRUE(dll->Loaded());
    f.RootSheet->DeselectAll();
    ASSERT_TRUE(f.Files().SaveProject(ProjectFolder() + QStringLiteral("plant.prj")));
    f.Files().NewProject();
    int asked = 0;
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "yes" : "no");
        AnswerAfterARun(f, answer, &asked);
        ASSERT_TRUE(f.Files().OpenProject(ProjectFolder() + QStringLiteral("plant.prj")));
        ASSERT_TRUE(f.Simulation().SimulationRunning()) << "the run started while the question was open";
        EXPECT_FALSE(f.Files().IsModified()) << "after the answer, running";
        RunAWhile(f);
        f.Simulation().SB_StopClick();
        EXPECT_FALSE(f.Files().IsModified()) << "after the stop";
        // A save writes what the run left; the project is unchanged again.
        ASSERT_TRUE(f.Speichern1Click());
        EXPECT_FALSE(f.Files().IsModified()) << "after a save";
    }
    EXPECT_EQ(asked, 2);
}

// A TCP link serving a port, fed raw bytes by a peer while it runs (whole
// records, a request, records of an unknown kind, a value that is no number,
// bytes out of step and a cut record), then stopped with the peer still
// connected: what it received is no edit, in a project as saved in this
// window and as opened, with either signal. A save writes what the run
// left; the project is then unchanged again, also opened and run again.
TEST_F(UntrustedProjectTest, ATcpServerFedRawBytesIsNoEdit)
{
    TForm1 &f = Open();
    OutsideTrust::InstallQuestion([](OutsideTrust::Subject, const QString &, const QStringList &) { return true; });
    TcpNetwork::Instance().Servers.SetListenAddress(QHostAddress::LocalHost);
    int port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    QByteArray raw;
    raw += TcpRecord{Extended(7), TcpRecord::kValue, 3}.Encode();
    raw += TcpRecord{Extended(1), TcpRecord::kRequest, 3}.Encode();
    QByteArray unknown = TcpRecord{Extended(2), TcpRecord::kValue, 3}.Encode();
    unknown[10] = char(0x7f);
    raw += unknown;
    QByteArray notANumber(TcpRecord::kSize, char(0xff));
    notANumber[10] = char(TcpRecord::kValue);
    notANumber[11] = 3;
    raw += notANumber;
    for (int i = 0; i < 61; ++i)
        raw += char(i * 37);
    raw += TcpRecord{Extended(11), TcpRecord::kValue, 3}.Encode().left(9);

    const auto serverOf = [&f]() -> TTCP * {
        for (const auto &o : f.RootSheet->Objects())
            if (auto *host = dynamic_cast<TBTHardware *>(o.get()))
                return dynamic_cast<TTCP *>(host->Driver());
        return nullptr;
    };
    // Runs, feeds the bytes, stops with the peer connected.
    const auto runFed = [&] {
        TTCP *server = serverOf();
        ASSERT_NE(server, nullptr);
        f.Simulation().cbSpeedChange(TSimulationControl::kSpeedSlow);
        f.Simulation().PanelStartRequest();
        ASSERT_TRUE(f.Simulation().SimulationRunning());
        QTcpSocket peer;
        peer.connectToHost(QHostAddress::LocalHost, quint16(port));
        ASSERT_TRUE(peer.waitForConnected(5000));
        peer.write(raw);
        ASSERT_TRUE(peer.waitForBytesWritten(5000));
        // The link shows the peer connected and what it sent.
        const int connectedPin = server->In().PinCount() - 1;
        EXPECT_TRUE(QTest::qWaitFor([&] { return server->In().Pin(connectedPin).IsHigh(); }, 10000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return server->In().Pin(0).Value != 0; }, 10000));
        f.Simulation().SB_StopClick();
    };
    const QString path = ProgramFolder() + QStringLiteral("server.prj");
    for (const bool opened : {false, true})
        for (const int signal : {int(TTCP::Analogue), int(TTCP::Digital)}) {
            SCOPED_TRACE(signal == TTCP::Digital ? "digital" : "analogue");
            SCOPED_TRACE(opened ? "as opened" : "as saved in this window");
            f.Files().NewProject();
            auto link = std::make_unique<TTCP>();
            link->ModeValue = TTCP::Server;
            link->Port = port;
            link->Channel = 3;
            link->SetSignal(signal);
            simharness::Place<TBTHardware>(*f.RootSheet, 3000, 3000, std::move(link));
            f.RootSheet->DeselectAll();
            f.Files().SetProjectTitle(path);
            ASSERT_TRUE(f.Speichern1Click());
            if (opened) {
                ASSERT_TRUE(f.Files().OpenProject(path)) << f.Files().LastError().toStdString();
            }
            runFed();
            EXPECT_FALSE(f.Files().IsModified()) << "after the run";
            ASSERT_TRUE(f.Speichern1Click());
            EXPECT_FALSE(f.Files().IsModified()) << "after a save";
            ASSERT_TRUE(f.Files().OpenProject(path));
            EXPECT_FALSE(f.Files().IsModified()) << "opened after the save";
            runFed();
            EXPECT_FALSE(f.Files().IsModified()) << "opened after the save and run";
        }
}

} // namespace
