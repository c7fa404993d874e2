// The main window's updater: the help menu's command with the automatic
// check box, and the check after start that shows the window only when an
// update is newer.
#include "MainWindowSupport.h"
#include "core/files/IniFile.h"
#include "core/widgets/InternetUpdater.h"
#include "support/FakeUpdateServer.h"
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

using testsupport::FakeUpdateServer;

class MainUpdateTest : public MainWindowTest {
protected:
    // Every updater the window makes talks to `server` (shared), and is
    // closed as soon as it shows, its box set to `tick`.
    void Serve(TForm1 &f, bool tick)
    {
        f.UpdateDownloaderFactory = [this] {
            struct Forward : UpdateDownloader {
                FakeUpdateServer *server;
                Outcome Fetch(const QString &url, const Login &login, QByteArray *bytes, const Progress &progress,
                              QString *error) override
                {
                    return server->Fetch(url, login, bytes, progress, error);
                }
            };
            auto forward = std::make_unique<Forward>();
            forward->server = &server;
            return forward;
        };
        f.OnUpdaterCreated = [this, tick](TIUpdater &updater) {
            ++created;
            QTimer::singleShot(0, &updater, [this, &updater, tick] {
                shown += updater.isVisible();
                autoVisible = updater.cb_Auto->isVisible();
                autoTicked = updater.cb_Auto->isChecked();
                status = updater.L_Status->text();
                updater.cb_Auto->setChecked(tick);
                updater.B_Beenden->click();
            });
        };
        // The server in the settings.
        f.OptionsIni()->WriteString(QStringLiteral("UPDATE"), QStringLiteral("Server"),
                                    QStringLiteral("ftp://example.test/"));
    }

    FakeUpdateServer server;
    int created = 0;
    int shown = 0;
    bool autoVisible = false;
    bool autoTicked = false;
    QString status;
};

TEST_F(MainUpdateTest, MenuCommandShowsTheUpdaterWithTheAutomaticBox)
{
    TForm1 &f = Open();
    Serve(f, true);
    ASSERT_TRUE(f.Act.Update->isEnabled());
    f.UpdateInfoOption = false;
    f.Act.Update->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(autoVisible);
    EXPECT_FALSE(autoTicked);
    EXPECT_TRUE(f.UpdateInfoOption) << "the option takes the box's state";
    EXPECT_TRUE(server.requests.empty()) << "nothing is fetched before the search";
}

TEST_F(MainUpdateTest, CheckAfterStartShowsTheWindowOnlyForANewerUpdate)
{
    TForm1 &f = Open();
    Serve(f, false);
    f.UpdateInfoOption = true;
    // Nothing newer: the window stays hidden and the option stays.
    server.Publish(QStringLiteral("ftp://example.test/UPDATE_DE/"), QByteArray(100, 'u'), QDate(2000, 1, 1));
    f.CheckForUpdate();
    EXPECT_EQ(created, 1);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(f.UpdateInfoOption);

    // A newer one: searched at once and shown.
    server.Publish(QStringLiteral("ftp://example.test/UPDATE_DE/"), QByteArray(100, 'u'),
                   QDate::currentDate().addYears(1));
    f.CheckForUpdate();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(status, QStringLiteral("Aktualisierung empfohlen!"));
    EXPECT_FALSE(f.UpdateInfoOption);

    // An unreachable server says nothing at start.
    server.unreachable = true;
    f.UpdateInfoOption = true;
    f.CheckForUpdate();
    EXPECT_EQ(shown, 1);
}

} // namespace
