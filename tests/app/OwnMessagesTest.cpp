// The one rule for the boxes the program opens on its own, and for the file
// commands' boxes: while the program ends nothing opens and every text goes
// to the log; during a run a box never holds anything (not modal), one
// after the other, a save's note and a command's box once per run;
// otherwise a box the user answers.
#include "app/OwnMessages.h"
#include "support/CapturedLog.h"
#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class OwnMessagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.show();
        // Every box that shows, as the user meets it; a modal box is
        // answered at once, so that no test hangs on one.
        QObject::connect(&watch, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(w);
                if (!box || !box->isVisible())
                    continue;
                qsizetype seen = seenBoxes.indexOf(box);
                if (seen < 0) {
                    seen = seenBoxes.size();
                    seenBoxes << box;
                    shown << Shown{box->text(), box->windowTitle(), box->icon(), false};
                }
                if (QApplication::activeModalWidget() == box) {
                    shown[seen].modal = true;
                    box->button(QMessageBox::Ok)->click();
                }
            }
        });
        watch.start(10);
    }
    void TearDown() override
    {
        watch.stop();
    }
    // Lets the event loop run a while: long enough for every due box.
    static void Settle() { QTest::qWait(150); }
    // The box of the run shown now, answered.
    void AnswerRunBox(OwnMessages &own)
    {
        ASSERT_NE(own.RunBox(), nullptr);
        own.RunBox()->button(QMessageBox::Ok)->click();
        Settle();
    }

    struct Shown {
        QString text;
        QString caption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool modal = false;
    };
    QWidget window;
    // What the program writes to its log while the test runs.
    testsupport::CapturedLog log;
    QList<Shown> shown;
    // Boxes gone are null: a later box at the same address is another.
    QList<QPointer<QMessageBox>> seenBoxes;
    QTimer watch;
};

TEST_F(OwnMessagesTest, OutsideARunABoxTheUserAnswers)
{
    OwnMessages own([this] { return &window; });
    EXPECT_EQ(own.Now(), OwnMessages::Way::Box);
    own.TellNote(QStringLiteral("note"));
    own.Tell(QMessageBox::Warning, QStringLiteral("warning"));
    own.TellCommandBox(QMessageBox::Critical, QStringLiteral("Save project"), QStringLiteral("not saved"));
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0].text, QStringLiteral("note"));
    EXPECT_TRUE(shown[0].modal);
    EXPECT_EQ(shown[1].text, QStringLiteral("warning"));
    EXPECT_TRUE(shown[1].modal);
    EXPECT_EQ(shown[2].text, QStringLiteral("not saved"));
    EXPECT_EQ(shown[2].caption, QStringLiteral("Save project"));
    EXPECT_EQ(shown[2].icon, QMessageBox::Critical);
    EXPECT_TRUE(shown[2].modal);
    // The user is there to read a command's box: it is not logged.
    EXPECT_EQ(log.Texts().count(QStringLiteral("note")), 1);
    EXPECT_EQ(log.Texts().count(QStringLiteral("warning")), 1);
    EXPECT_FALSE(log.Texts().contains(QStringLiteral("not saved")));
}

// A run starts: its notes, failures and commands' boxes (the start's backup
// that cannot be written, at every start) show after the step, one box at a
// time, none modal, each note and command box once per run and again in the
// next run, each in the log once; a start that fails or a stop ends the
// run's way.
TEST_F(OwnMessagesTest, DuringARunNoBoxHoldsIt)
{
    OwnMessages own([this] { return &window; });
    own.RunStarting();
    EXPECT_EQ(own.Now(), OwnMessages::Way::BesideRun);
    own.TellNote(QStringLiteral("note A"));
    own.TellNote(QStringLiteral("note A"));
    own.TellRunMessage(QStringLiteral("failure"));
    own.TellCommandBox(QMessageBox::Critical, QStringLiteral("Backup"), QStringLiteral("backup not saved"));
    own.TellCommandBox(QMessageBox::Critical, QStringLiteral("Backup"), QStringLiteral("backup not saved"));
    own.TellNote(QStringLiteral("note B"));
    EXPECT_TRUE(shown.isEmpty()) << "a box opened inside the step";
    Settle();
    // One box, the first, waiting: nothing holds the event loop meanwhile.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_FALSE(shown[0].modal);
    EXPECT_EQ(shown[0].text, QStringLiteral("note A"));
    ASSERT_NE(own.RunBox(), nullptr);
    EXPECT_EQ(own.RunBox()->icon(), QMessageBox::Information) << "a note is no failure";
    ASSERT_NO_FATAL_FAILURE(AnswerRunBox(own));
    ASSERT_NE(own.RunBox(), nullptr);
    EXPECT_EQ(own.RunBox()->icon(), QMessageBox::Warning);
    for (int i = 0; i < 3; ++i)
        ASSERT_NO_FATAL_FAILURE(AnswerRunBox(own));
    EXPECT_EQ(own.RunBox(), nullptr);
    QStringList texts;
    for (const Shown &s : std::as_const(shown)) {
        texts << s.text;
        EXPECT_FALSE(s.modal) << s.text.toStdString();
    }
    const QStringList told{QStringLiteral("note A"), QStringLiteral("failure"), QStringLiteral("backup not saved"),
                           QStringLiteral("note B")};
    EXPECT_EQ(texts, told);
    for (const QString &text : told)
        EXPECT_EQ(log.Texts().count(text), 1) << text.toStdString();
    EXPECT_EQ(shown[2].caption, QStringLiteral("Backup"));
    EXPECT_EQ(shown[2].icon, QMessageBox::Critical);

    // The next run tells its notes again; a failed start and a stop end
    // the run's way.
    own.RunStopped();
    EXPECT_EQ(own.Now(), OwnMessages::Way::Box);
    own.RunStarting();
    own.TellNote(QStringLiteral("note A"));
    own.TellCommandBox(QMessageBox::Critical, QStringLiteral("Backup"), QStringLiteral("backup not saved"));
    own.RunStartFailed();
    EXPECT_EQ(own.Now(), OwnMessages::Way::Box);
    Settle();
    for (int i = 0; i < 2; ++i)
        ASSERT_NO_FATAL_FAILURE(AnswerRunBox(own));
    ASSERT_EQ(shown.size(), 6);
    EXPECT_EQ(shown[4].text, QStringLiteral("note A"));
    EXPECT_EQ(shown[5].text, QStringLiteral("backup not saved"));
    EXPECT_FALSE(shown[4].modal);
    EXPECT_FALSE(shown[5].modal);
}

// The window the boxes belong to is not up yet as a run starts (a built
// program's front panel comes up with its run, after its project told its
// note): the run's boxes wait for it and then show over it, in their
// order; the run goes on meanwhile. A start already under way begins no
// new run: what it told is not told again.
TEST_F(OwnMessagesTest, ARunsBoxesWaitForTheirWindowAndARunIsAnnouncedOnce)
{
    window.hide();
    OwnMessages own([this] { return &window; });
    own.RunStarting();
    own.TellNote(QStringLiteral("note A"));
    own.TellRunMessage(QStringLiteral("failure"));
    Settle();
    EXPECT_TRUE(shown.isEmpty()) << "a box showed before its window";
    EXPECT_EQ(own.RunBox(), nullptr);
    // The same start goes on (the run itself starts once the project is
    // read): note A stays told.
    own.RunStarting();
    own.TellNote(QStringLiteral("note A"));
    window.show();
    Settle();
    ASSERT_EQ(shown.size(), 1);
    ASSERT_NE(own.RunBox(), nullptr);
    EXPECT_EQ(own.RunBox()->parentWidget(), &window);
    EXPECT_EQ(shown[0].text, QStringLiteral("note A"));
    EXPECT_FALSE(shown[0].modal);
    ASSERT_NO_FATAL_FAILURE(AnswerRunBox(own));
    ASSERT_NO_FATAL_FAILURE(AnswerRunBox(own));
    EXPECT_EQ(own.RunBox(), nullptr);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].text, QStringLiteral("failure"));
    EXPECT_EQ(log.Texts().count(QStringLiteral("note A")), 1);
}

// The program ends (a termination signal, the window destroyed): nothing
// opens any more, whatever way a text comes, also not the run's messages
// queued before; every text is in the log. A run box open then is the
// last: answering it opens no other.
TEST_F(OwnMessagesTest, WhileTheProgramEndsNothingOpensAndEveryTextIsLogged)
{
    for (const bool inRun : {false, true}) {
        SCOPED_TRACE(inRun ? "in a run" : "no run");
        shown.clear();
        log.Clear();
        OwnMessages own([this] { return &window; });
        if (inRun)
            own.RunStarting();
        own.TellRunMessage(QStringLiteral("shown first"));
        Settle();
        own.TellRunMessage(QStringLiteral("queued 1"));
        own.TellRunMessage(QStringLiteral("queued 2"));
        own.Ending();
        EXPECT_EQ(own.Now(), OwnMessages::Way::LogOnly);
        own.TellNote(QStringLiteral("note"));
        own.Tell(QMessageBox::Warning, QStringLiteral("not saved"));
        own.TellRunMessage(QStringLiteral("late failure"));
        own.TellCommandBox(QMessageBox::Critical, QStringLiteral("Zentrova"), QStringLiteral("a command's box"));
        ASSERT_NO_FATAL_FAILURE(AnswerRunBox(own));
        Settle();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].text, QStringLiteral("shown first"));
        EXPECT_EQ(own.RunBox(), nullptr);
        for (const char *text : {"shown first", "queued 1", "queued 2", "note", "not saved", "late failure",
                                 "a command's box"})
            EXPECT_EQ(log.Texts().count(QString::fromLatin1(text)), 1) << text;
    }
}

} // namespace
