// The dialog drivers catch what they claim: a dialog that never opens, or
// another one in its place, fails the test, and a watch that saw nothing
// takes no later dialog.
#include "DialogDriver30.h"
#include "frontpanel/widgets/lamps/IAgaloLED.h"
#include "release3/elements/widgets/leds/LEDDialog.h"
#include "release3/elements/widgets/leds/LampeDlg.h"
#include "support/ReportedFailures.h"
#include <QMessageBox>

using namespace driver30;

namespace {

using testsupport::FailuresReportedBy;

// Shows a modal dialog captioned `title` and returns once it closed; one
// that nothing closes within 10 s is closed with a failure.
void ShowDialogCaptioned(const QString &title)
{
    QDialog d;
    d.setWindowTitle(title);
    QTimer deadline;
    deadline.setSingleShot(true);
    // If no watch closes the dialog, this timer reports the failure and rejects it, so exec
    // returns and the test cannot hang.
    QObject::connect(&deadline, &QTimer::timeout, &d, [&d, title] {
        ADD_FAILURE() << "no watch closed the dialog \"" << title.toStdString() << "\" within 10 s";
        d.reject();
    });
    deadline.start(10'000);
    // exec runs a local event loop; the watches act on the dialog from inside it.
    d.exec();
}

class DialogDriver30Test : public ElementDialog30Test {
protected:
    void SetUp() override
    {
        ElementDialog30Test::SetUp();
        led.userEdit = true;
    }
    TPLED led;
};

TEST_F(DialogDriver30Test, ShootingFailsInEachLanguageWhereNoDialogOpens)
{
    // The open function shows nothing, so each of the three languages reports one failure.
    const QStringList failures = FailuresReportedBy([] { ShootInEachLanguage<TLEDDialog>(QStringLiteral("nothing"), [] {}); });
    // An assertion, so indexing failures by language below stays in range.
    ASSERT_EQ(failures.size(), 3) << failures.join(QLatin1Char('\n')).toStdString();
    for (int lang = 0; lang < 3; ++lang) {
        EXPECT_TRUE(failures[lang].contains(QStringLiteral("no dialog showed"))) << failures[lang].toStdString();
        // The watch's description comes from ShootInEachLanguage: name "nothing", class TLEDDialog
        // and "de" give the nothing dialog (TLEDDialog) in "de".
        EXPECT_TRUE(failures[lang].contains(QStringLiteral("the nothing dialog (TLEDDialog) in \"%1\"")
                                                .arg(QLatin1String(kLanguages[lang]))))
            << failures[lang].toStdString();
    }
}

TEST_F(DialogDriver30Test, ShootingFailsWhereAnotherDialogOpensAndClosesIt)
{
    const QStringList failures = FailuresReportedBy([this] {
        // The LED opens a TLEDDialog, not the TLampeDlg asked for, so each language fails naming
        // both classes, and each wrongly shown dialog is still closed.
        ShootInEachLanguage<TLampeDlg>(QStringLiteral("led-as-lamp"), [this] { EditElementProperties(led); });
    });
    ASSERT_EQ(failures.size(), 3) << failures.join(QLatin1Char('\n')).toStdString();
    for (const QString &failure : failures)
        EXPECT_TRUE(failure.contains(QStringLiteral("expected a TLampeDlg, TLEDDialog"))) << failure.toStdString();
}

TEST_F(DialogDriver30Test, ShootingPassesOnItsOwnDialogInEachLanguage)
{
    // An empty list: the right dialog showed in all three languages.
    EXPECT_EQ(FailuresReportedBy([this] {
                  ShootInEachLanguage<TLEDDialog>(QStringLiteral("led"), [this] { EditElementProperties(led); });
              }),
              QStringList());
}

TEST_F(DialogDriver30Test, AWhenShownWhoseDialogNeverOpensFailsAtItsEndAndTakesNoLaterDialog)
{
    int earlierActs = 0;
    // An earlier test: it arms a watch for a dialog that never opens.
    const QStringList failures = FailuresReportedBy([&earlierActs] {
        // Its own ScopedDialogWatches ends with the lambda, so its unmet watch fails inside
        // FailuresReportedBy and not at this test's end.
        const testsupport::ScopedDialogWatches earlierTest;
        WhenShown([&earlierActs](QDialog &d) {
            ++earlierActs;
            d.reject();
        }, QStringLiteral("the dialog that never opens"));
    });
    const QString reported = failures.join(QLatin1Char('\n'));
    EXPECT_EQ(failures.size(), 1) << reported.toStdString();
    EXPECT_TRUE(reported.contains(QStringLiteral("waited for the dialog that never opens: no dialog showed")))
        << reported.toStdString();

    // A later test's dialog goes to its own watch, however long it is open.
    QString seen;
    WhenShown([&seen](QDialog &d) {
        // Waiting several poll periods while the dialog is open checks that no other watch takes
        // it in the meantime.
        QTest::qWait(4 * testsupport::ScopedDialogWatch::kPollMs);
        seen = d.windowTitle();
        d.accept();
    });
    ShowDialogCaptioned(QStringLiteral("later"));
    EXPECT_EQ(seen, QStringLiteral("later"));
    // The expired watch never acted, although a dialog showed later.
    EXPECT_EQ(earlierActs, 0);
}

TEST_F(DialogDriver30Test, AScopedWatchStopsAtItsScopesEnd)
{
    int acts = 0;
    {
        const testsupport::ScopedDialogWatch watch(QStringLiteral("a dialog"), [&acts](QDialog &d) {
            ++acts;
            d.reject();
        });
        // Four poll periods without a dialog leave the watch still waiting.
        QTest::qWait(4 * testsupport::ScopedDialogWatch::kPollMs);
        EXPECT_TRUE(watch.Waiting());
        EXPECT_FALSE(watch.Showed());
    }
    // Made after the earlier watch's scope ended, so only this watch can take the dialog.
    testsupport::ScopedDialogWatch next(QStringLiteral("the next dialog"), [](QDialog &d) { d.accept(); });
    ShowDialogCaptioned(QStringLiteral("next"));
    EXPECT_TRUE(next.Showed());
    EXPECT_FALSE(next.Waiting());
    // The destroyed watch did not act on the later dialog.
    EXPECT_EQ(acts, 0);
}

TEST_F(DialogDriver30Test, WhenShownOfAClassFailsOnAnotherDialogAndClosesIt)
{
    const QStringList failures = FailuresReportedBy([] {
        WhenShown<TLEDDialog>([](TLEDDialog &d) { d.accept(); });
        // information blocks until the box closes; the TLEDDialog watch fails on it and closes it,
        // which lets the call return.
        QMessageBox::information(nullptr, QStringLiteral("Zentrova"), QStringLiteral("a message"));
    });
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("expected a TLEDDialog, QMessageBox \"Zentrova\" showed")))
        << failures[0].toStdString();
}

TEST(DialogDriver30WithoutWatches, WhenShownOutsideAScopeOfWatchesFails)
{
    // A plain TEST has no fixture, hence no ScopedDialogWatches, so WhenShown must fail fatally
    // with this message.
    EXPECT_FATAL_FAILURE(WhenShown([](QDialog &) {}), "WhenShown needs a ScopedDialogWatches alive in the test");
}

} // namespace
