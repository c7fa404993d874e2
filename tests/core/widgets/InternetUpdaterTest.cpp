// The updater window against a server in memory: the search's read-outs
// and status colours, the download with its progress, a cancel, the
// question before the update starts, a checksum that does not match, an
// unreachable server, and screenshots in the three languages.
#include "core/text/Sprachen.h"
#include "core/widgets/InternetUpdater.h"
#include "support/FakeUpdateServer.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::FakeUpdateServer;

// The German server folder. SetUp selects language 0, so the updater searches here.
const QString kFolder = QStringLiteral("ftp://example.test/UPDATE_DE/");

class InternetUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Sprachen::SetLanguageIndex(0);
        settings.server = QStringLiteral("ftp://example.test/");
    }
    void TearDown() override { Sprachen::SetLanguageIndex(0); }

    // Builds an updater whose program date is noon of programDay. Its error, information, question
    // and start hooks are replaced by recorders, so nothing blocks. `answer` decides what the
    // OK/Cancel question returns.
    std::unique_ptr<TIUpdater> Window(const QDate &programDay)
    {
        auto window = std::make_unique<TIUpdater>(server, settings, QDateTime(programDay, QTime(12, 0)));
        // Downloads land in the temporary folder.
        window->DownloadFolder = folder.path();
        window->ShowError = [this](const QString &caption, const QString &text) {
            errors << caption + QStringLiteral(": ") + text;
        };
        window->ShowInformation = [this](const QString &, const QString &text) { informations << text; };
        window->AskOkCancel = [this](const QString &, const QString &text) {
            questions << text;
            return answer;
        };
        window->StartUpdate = [this](const QString &file) { started << file; };
        return window;
    }

    FakeUpdateServer server;
    UpdateSettings settings;
    QTemporaryDir folder;
    QStringList errors, informations, questions, started;
    bool answer = true;
};

TEST_F(InternetUpdaterTest, SearchShowsDateSizeAndStatus)
{
    // 4718592 bytes is 4608 × 1024, which the window shows as "4608 kB".
    server.Publish(kFolder, QByteArray(4718592, 'u'), QDate(2009, 6, 30));
    struct Case {
        QDate programDay;
        const char *status;
        QColor colour;
    };
    // A program one day older than the update gets "recommended"; the same day counts as up to
    // date.
    const Case cases[] = {
        {QDate(2009, 6, 29), "Aktualisierung empfohlen!", TIUpdater::kRecommended},
        {QDate(2009, 6, 30), "+++ aktuell +++", TIUpdater::kUpToDate},
    };
    for (const Case &c : cases) {
        auto w = Window(c.programDay);
        EXPECT_EQ(w->L_UpdateDatum->text(), QStringLiteral("???"));
        EXPECT_FALSE(w->B_Download->isEnabled());
        w->B_SucheUpdates->click();
        // For example, day 29 gives "29.06.09".
        EXPECT_EQ(w->L_PrgDatum->text(), QStringLiteral("%1.06.09").arg(c.programDay.day()));
        EXPECT_EQ(w->L_UpdateDatum->text(), QStringLiteral("30.06.09"));
        EXPECT_EQ(w->L_UpdateSize->text(), QStringLiteral("4608 kB"));
        EXPECT_EQ(w->L_Status->text(), QString::fromUtf8(c.status));
        // The status colour is checked by its name, as it appears in the label's style sheet.
        EXPECT_TRUE(w->L_Status->styleSheet().contains(c.colour.name()));
        EXPECT_TRUE(w->B_Download->isEnabled());
        EXPECT_TRUE(w->B_SucheUpdates->isEnabled());
    }

    // Nothing on the server: "???" and no download.
    server.files.clear();
    server.files[kFolder] = "05-01-09  09:00AM       <DIR>          Alt\r\n";
    auto w = Window(QDate(2009, 1, 1));
    w->B_SucheUpdates->click();
    EXPECT_EQ(w->L_UpdateDatum->text(), QStringLiteral("???"));
    EXPECT_EQ(w->L_UpdateSize->text(), QStringLiteral("???"));
    EXPECT_FALSE(w->B_Download->isEnabled());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(InternetUpdaterTest, AnUnreachableServerSaysSo)
{
    // The search must report the failed connection once, under the "Update" caption.
    server.unreachable = true;
    auto w = Window(QDate(2009, 1, 1));
    w->B_SucheUpdates->click();
    EXPECT_EQ(errors, QStringList{QStringLiteral("Update: Es kann keine Verbindung zum Server aufgebaut werden.")});
    EXPECT_EQ(w->L_UpdateDatum->text(), QStringLiteral("???"));
}

TEST_F(InternetUpdaterTest, DownloadWithProgressThenTheQuestion)
{
    const QByteArray program(10 * 1024, 'p');
    server.Publish(kFolder, program, QDate(2030, 1, 1));
    auto w = Window(QDate(2020, 1, 1));
    w->B_SucheUpdates->click();
    std::vector<int> bar;
    std::vector<bool> cancelEnabled;
    // Called while data arrives. It records the bar value and whether only Cancel is enabled, with
    // the close button disabled.
    server.onChunk = [&](qint64) {
        bar.push_back(w->ProgressBar->value());
        cancelEnabled.push_back(w->B_DownloadAbbruch->isEnabled() && !w->B_Beenden->isEnabled());
    };
    // Declining the question means the first download saves the file but starts nothing.
    answer = false;
    w->B_Download->click();
    // The bar ends at 10 for the 10 × 1024-byte program.
    EXPECT_EQ(w->ProgressBar->value(), 10);
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    // Counting the true entries against the size shows that every chunk saw Cancel enabled and the
    // close button disabled.
    EXPECT_EQ(std::count(cancelEnabled.begin(), cancelEnabled.end(), true), qsizetype(cancelEnabled.size()));
    EXPECT_EQ(questions, QStringList{TIUpdater::AskStartText()});
    EXPECT_TRUE(started.isEmpty());
    const QString file = QDir(folder.path()).filePath(QStringLiteral("Zentrova-Studio40(Update).exe"));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_FALSE(w->B_DownloadAbbruch->isEnabled());
    EXPECT_TRUE(w->B_Beenden->isEnabled());

    answer = true;
    // A second download, answered with yes, starts the downloaded file.
    w->B_Download->click();
    EXPECT_EQ(started, QStringList{file});
}

TEST_F(InternetUpdaterTest, CancelLeavesNoFileAndAMismatchIsNotStarted)
{
    const QByteArray program(10 * 1024, 'p');
    server.Publish(kFolder, program, QDate(2030, 1, 1));
    auto w = Window(QDate(2020, 1, 1));
    w->B_SucheUpdates->click();
    // Cancels once 3000 bytes have arrived. The test then expects an empty folder, no question and
    // no error.
    server.onChunk = [&](qint64 received) {
        if (received >= 3000)
            w->B_DownloadAbbruch->click();
    };
    w->B_Download->click();
    EXPECT_EQ(w->ProgressBar->value(), 0);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(errors.isEmpty());

    // A download that does not match its sum replaces no file: an update
    // program from before stays as it was.
    server.onChunk = {};
    // Publishes a checksum file that the test expects the downloaded program not to match. The
    // parentheses in the name are percent-encoded in the URL.
    server.files[kFolder + QStringLiteral("Zentrova-Studio40%28Update%29.exe.sha256")] = QByteArray(64, '0');
    const QString file = QDir(folder.path()).filePath(QStringLiteral("Zentrova-Studio40(Update).exe"));
    {
        QFile before(file);
        ASSERT_TRUE(before.open(QIODevice::WriteOnly));
        // An earlier file at the target path, which must survive the mismatch unchanged.
        before.write("checked before");
    }
    w->B_Download->click();
    EXPECT_EQ(informations, QStringList{TIUpdater::MismatchText()});
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(testsupport::FileBytes(file), QByteArray("checked before"));

    // A transfer that fails shows its reason and asks nothing.
    server.files.erase(kFolder + QStringLiteral("Zentrova-Studio40%28Update%29.exe"));
    w->B_Download->click();
    EXPECT_EQ(errors, QStringList{QStringLiteral("Update: not found")});
    EXPECT_TRUE(questions.isEmpty());
}

// Saves build-dir/screenshots/updater-<lang>.png.
TEST_F(InternetUpdaterTest, TextsAndScreenshotsInEveryLanguage)
{
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    ASSERT_TRUE(QDir().mkpath(shots));
    struct Case {
        uint8_t language;
        const char *tag, *folder, *search, *caption, *status;
    };
    // Each language searches its own server folder and shows its own texts.
    const Case cases[] = {
        {0, "de", "UPDATE_DE", "&Suche nach verfügbarem Update...", "Internet Update", "Aktualisierung empfohlen!"},
        {1, "en", "UPDATE_UK", "&Search for update...", "Internet Update", "Update recommended!"},
        {2, "fr", "UPDATE_FR", "&Recherche d´une mise à jour...", "Mise à jour Internet", "Mise à jour recommandé!"},
    };
    for (const Case &c : cases) {
        Sprachen::SetLanguageIndex(c.language);
        server.Publish(QStringLiteral("ftp://example.test/%1/").arg(QLatin1String(c.folder)), QByteArray(4718592, 'u'),
                       QDate(2009, 6, 30));
        auto w = Window(QDate(2009, 6, 1));
        // Makes cb_Auto visible so that it appears in the screenshot.
        w->cb_Auto->setVisible(true);
        EXPECT_EQ(w->B_SucheUpdates->text(), QString::fromUtf8(c.search));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        w->B_SucheUpdates->click();
        EXPECT_EQ(w->L_Status->text(), QString::fromUtf8(c.status));
        w->show();
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().toImage().save(shots + QStringLiteral("/updater-%1.png").arg(QLatin1String(c.tag))));
    }
}

// The dates follow the program's language whatever the system's locale
// is; a machine left at the C locale wrote "30 Jun 2009" in every window.
TEST_F(InternetUpdaterTest, DatesAreWrittenInTheProgramsLanguage)
{
    // Keeps the system locale and forces the C default, so the dates cannot borrow it. The system
    // locale is put back at the end.
    const QLocale system;
    QLocale::setDefault(QLocale::c());
    const struct {
        uint8_t language;
        const char *date;
    } cases[] = {{0, "30.06.09"}, {1, "30/06/2009"}, {2, "30/06/2009"}};
    for (const auto &c : cases) {
        Sprachen::SetLanguageIndex(c.language);
        // FolderUrl gives each language's own server folder, so each window finds the update.
        server.Publish(settings.FolderUrl(c.language), QByteArray(100, 'u'), QDate(2009, 6, 30));
        auto w = Window(QDate(2009, 6, 30));
        w->B_SucheUpdates->click();
        EXPECT_EQ(w->L_UpdateDatum->text(), QString::fromLatin1(c.date));
        EXPECT_EQ(w->L_PrgDatum->text(), QString::fromLatin1(c.date));
        EXPECT_FALSE(w->L_UpdateDatum->text().contains(QStringLiteral("Jun")));
    }
    QLocale::setDefault(system);
}

} // namespace
