// zentrova40's makers' links window driven as a user would, its web view
// browsing pages of a small web server of the test's own, which records the
// paths asked for: the first link at show, a link on its button, only http
// and https links (the view emptied for another), the view's own error
// page, a page's links for a new window, a refused download, the page
// process's end, a window without a browser where its sandbox cannot start
// (as root, and as a user on a system that refuses the sandbox's PID
// namespaces, through a launcher of the tests); opened maximised and storing
// its edits through the device's links; pictures in three languages.
#include "core/text/Sprachen.h"
#include "hardware/links/ManufacturerLinks.h"
#include "hardware/tcp/TCP.h"
#include "hardware/widgets/links/HerstellerDlg.h"
#include "support/DialogWatch.h"
#include "support/LocalHttpServer.h"
#include "support/ScopedLinksFile.h"
#include "support/ScopedLanguage.h"
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace {

// As zentrova40's main() does, before the application exists.
[[maybe_unused]] const bool kLinksTestSharesContexts = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

// The browser's first start in a process takes seconds.
constexpr int kLinksWaitMs = 30000;
const QColor kLinksPageColour(0x20, 0x60, 0xC0);

std::map<QByteArray, QByteArray> LinksTestPages()
{
    std::map<QByteArray, QByteArray> pages;
    for (const char *name : {"one", "two", "three", "stored"})
        pages[QByteArray("/") + name] =
            QByteArray("<html><head><title>") + name + "</title></head><body>" + name + "</body></html>";
    pages["/coloured"] = "<html><head><title>coloured</title></head>"
                         "<body style=\"background: #2060C0; margin: 0\"><h1>Maker</h1></body></html>";
    // A page with a link for a new window, and one that offers a download.
    pages["/opener"] = "<html><body><a id=\"blank\" target=\"_blank\" href=\"/two\">Two</a></body></html>";
    pages["/offer"] = "<html><body><a id=\"file\" download=\"driver.bin\" href=\"/driver.bin\">Driver</a></body></html>";
    pages["/driver.bin"] = "driver";
    return pages;
}

class HerstellerDlgTest : public ::testing::Test {
protected:
    testsupport::LocalHttpServer server{LinksTestPages(), QByteArrayLiteral("text/html; charset=utf-8")};

    QString Link(const char *path) const { return server.Url(QString::fromLatin1(path)); }

    // The pages asked for, without the icon a view asks for after a page.
    QStringList PagesAskedFor() const
    {
        QStringList paths = server.Paths();
        paths.removeAll(QStringLiteral("/favicon.ico"));
        return paths;
    }

    static ::testing::AssertionResult HasView(const THerstellerDlg &dialog)
    {
        if (dialog.WebBrowser1)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the window has no browser: " << dialog.PageNote->text().toStdString()
                                             << " (as root, run with QTWEBENGINE_DISABLE_SANDBOX=1, as ctest does)";
    }

    // Runs `act` and waits until the view has loaded `url` or failed to;
    // whether it did as `expectOk` says.
    static ::testing::AssertionResult Loads(THerstellerDlg &dialog, const QString &url, const std::function<void()> &act,
                                            bool expectOk = true)
    {
        if (!HasView(dialog))
            return HasView(dialog);
        std::optional<bool> loaded;
        // An event loop of its own answers the engine's many hops through
        // this thread at once (a polling wait sleeps between them).
        QEventLoop wait;
        const QMetaObject::Connection watch = QObject::connect(
            dialog.WebBrowser1->page(), &QWebEnginePage::loadingChanged, [&](const QWebEngineLoadingInfo &info) {
                if (info.url() != QUrl(url))
                    return;
                if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
                    loaded = true;
                else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
                    loaded = false;
                if (loaded)
                    wait.quit();
            });
        act();
        if (!loaded) {
            QTimer::singleShot(kLinksWaitMs, &wait, &QEventLoop::quit);
            wait.exec();
        }
        QObject::disconnect(watch);
        if (!loaded)
            return ::testing::AssertionFailure() << "no load of " << url.toStdString() << " ended";
        if (*loaded != expectOk)
            return ::testing::AssertionFailure() << "the load of " << url.toStdString() << (expectOk ? " failed" : " succeeded");
        return ::testing::AssertionSuccess();
    }

    // The view shows no page of its own: nothing, or the empty page it
    // starts on.
    static bool ShowsNoPage(const THerstellerDlg &dialog)
    {
        const QUrl shown = dialog.WebBrowser1->url();
        return shown.isEmpty() || shown == QUrl(QStringLiteral("about:blank"));
    }
};

TEST_F(HerstellerDlgTest, OpensTheFirstLinkThatIsNotBlankAtShow)
{
    const struct {
        const char *links[3];
        const char *asked;
    } cases[] = {
        {{"/one", "/two", "/three"}, "/one"},
        {{"", "/two", "/three"}, "/two"},
        {{"", "", "/three"}, "/three"},
        {{"  ", "", "/three"}, "/three"},
    };
    for (const auto &c : cases) {
        server.ClearPaths();
        THerstellerDlg dialog;
        ManufacturerLinks::Links links;
        for (int i = 0; i < 3; ++i)
            links[size_t(i)] = QString::fromLatin1(c.links[i]).trimmed().isEmpty() ? QString::fromLatin1(c.links[i])
                                                                                    : Link(c.links[i]);
        dialog.SetLinks(links);
        EXPECT_TRUE(Loads(dialog, Link(c.asked), [&] { dialog.show(); })) << c.asked;
        EXPECT_EQ(PagesAskedFor(), QStringList{QString::fromLatin1(c.asked)});
        EXPECT_EQ(dialog.WebBrowser1->url(), QUrl(Link(c.asked)));
        EXPECT_FALSE(dialog.Note->isVisible());
        EXPECT_FALSE(dialog.PageNote->isVisible());
    }
}

TEST_F(HerstellerDlgTest, AllBlankStaysEmptyAndAButtonOpensItsLink)
{
    THerstellerDlg dialog;
    ASSERT_TRUE(HasView(dialog));
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ShowsNoPage(dialog));
    EXPECT_FALSE(dialog.Note->isVisible());

    QTest::keyClicks(dialog.LinkEdit[1], Link("/two"));
    EXPECT_TRUE(Loads(dialog, Link("/two"), [&] { QTest::mouseClick(dialog.LinkButton[1], Qt::LeftButton); }));
    EXPECT_EQ(PagesAskedFor(), QStringList{QStringLiteral("/two")});
    EXPECT_EQ(dialog.LinkButton[1]->objectName(), QStringLiteral("Button2"));
    EXPECT_EQ(dialog.Links()[1], Link("/two"));
}

TEST_F(HerstellerDlgTest, OnlyWebLinksOpen)
{
    ScopedLanguage language;
    Sprachen::SetLanguageIndex(1);
    const char *refused[] = {"file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/driver", "Treiber",
                             "mailto:info@example.org"};
    for (const char *text : refused) {
        THerstellerDlg dialog;
        ASSERT_TRUE(HasView(dialog));
        dialog.SetLinks({QString::fromLatin1(text), QString(), QString()});
        dialog.show();
        EXPECT_TRUE(dialog.Note->isVisible()) << text;
        EXPECT_EQ(dialog.Note->text(), QStringLiteral("Only http and https links are opened.")) << text;
        QTest::mouseClick(dialog.LinkButton[0], Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_TRUE(ShowsNoPage(dialog)) << text;
        // A web link clears the note.
        dialog.LinkEdit[2]->setText(Link("/three"));
        EXPECT_TRUE(Loads(dialog, Link("/three"), [&] { QTest::mouseClick(dialog.LinkButton[2], Qt::LeftButton); })) << text;
        EXPECT_FALSE(dialog.Note->isVisible()) << text;
        // Refused after a page: the note, and the page shown before goes.
        dialog.LinkEdit[1]->setText(QString::fromLatin1(text));
        EXPECT_TRUE(Loads(dialog, QStringLiteral("about:blank"),
                          [&] { QTest::mouseClick(dialog.LinkButton[1], Qt::LeftButton); }))
            << text;
        EXPECT_TRUE(dialog.Note->isVisible()) << text;
        EXPECT_TRUE(ShowsNoPage(dialog)) << text;
    }
    EXPECT_EQ(PagesAskedFor(), QStringList(qsizetype(std::size(refused)), QStringLiteral("/three")));
}

TEST_F(HerstellerDlgTest, ALinkTheViewCannotOpenShowsItsOwnErrorPage)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QString link = QStringLiteral("http://127.0.0.1:%1/gone").arg(closed.serverPort());
    closed.close();
    THerstellerDlg dialog;
    dialog.SetLinks({link, QString(), QString()});
    EXPECT_TRUE(Loads(dialog, link, [&] { dialog.show(); }, false));
    // The window itself reports nothing.
    EXPECT_FALSE(dialog.Note->isVisible());
    EXPECT_FALSE(dialog.PageNote->isVisible());
    // A link the window refuses next does not leave that error page
    // standing as if it were its answer.
    dialog.LinkEdit[1]->setText(QStringLiteral("ftp://127.0.0.1/driver"));
    EXPECT_TRUE(Loads(dialog, QStringLiteral("about:blank"), [&] { QTest::mouseClick(dialog.LinkButton[1], Qt::LeftButton); }));
    EXPECT_TRUE(dialog.Note->isVisible());
    EXPECT_TRUE(ShowsNoPage(dialog));
}

// A page's link for a new window, and its script's window.open, open in the
// view itself; a page does not take the view to the computer's files so.
TEST_F(HerstellerDlgTest, LinksForANewWindowOpenInTheView)
{
    THerstellerDlg dialog;
    dialog.SetLinks({Link("/opener"), QString(), QString()});
    ASSERT_TRUE(Loads(dialog, Link("/opener"), [&] { dialog.show(); }));
    QWebEnginePage *page = dialog.WebBrowser1->page();
    EXPECT_TRUE(Loads(dialog, Link("/two"), [&] { page->runJavaScript(QStringLiteral("document.getElementById('blank').click()")); }));
    EXPECT_EQ(dialog.WebBrowser1->url(), QUrl(Link("/two")));
    EXPECT_TRUE(Loads(dialog, Link("/three"), [&] { page->runJavaScript(QStringLiteral("window.open('/three')")); }));
    EXPECT_EQ(dialog.WebBrowser1->url(), QUrl(Link("/three")));
    // A file's address for a new window: nothing opens, the page stays; the
    // web address asked for after it shows that its request came through.
    EXPECT_TRUE(Loads(dialog, Link("/one"), [&] {
        page->runJavaScript(QStringLiteral("window.open('file:///etc/hostname'); window.open('/one')"));
    }));
    EXPECT_EQ(PagesAskedFor(), (QStringList{QStringLiteral("/opener"), QStringLiteral("/two"), QStringLiteral("/three"),
                                            QStringLiteral("/one")}));
    // The window is the only one.
    int windows = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        windows += widget->isVisible() ? 1 : 0;
    EXPECT_EQ(windows, 1);
}

// A download the page offers is refused, and the window says so.
TEST_F(HerstellerDlgTest, ADownloadIsRefusedAndTold)
{
    ScopedLanguage language;
    const char *suffix[] = {"de", "en", "fr"};
    const char *told[] = {"Downloads werden in diesem Fenster abgelehnt: „driver.bin“ wurde nicht gespeichert.",
                          "Downloads are refused in this window: \"driver.bin\" was not saved.",
                          "Les téléchargements sont refusés dans cette fenêtre : « driver.bin » n'a pas été enregistré."};
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        THerstellerDlg dialog;
        dialog.SetLinks({Link("/offer"), QString(), QString()});
        ASSERT_TRUE(Loads(dialog, Link("/offer"), [&] { dialog.show(); }));
        std::optional<QWebEngineDownloadRequest::DownloadState> state;
        QEventLoop wait;
        // After the window's own answer to the request.
        const QMetaObject::Connection watch =
            QObject::connect(dialog.WebBrowser1->page()->profile(), &QWebEngineProfile::downloadRequested,
                             [&](QWebEngineDownloadRequest *download) {
                                 state = download->state();
                                 wait.quit();
                             });
        dialog.WebBrowser1->page()->runJavaScript(QStringLiteral("document.getElementById('file').click()"));
        QTimer::singleShot(kLinksWaitMs, &wait, &QEventLoop::quit);
        wait.exec();
        QObject::disconnect(watch);
        ASSERT_TRUE(state.has_value()) << "no download was offered";
        EXPECT_EQ(*state, QWebEngineDownloadRequest::DownloadCancelled);
        EXPECT_TRUE(dialog.Note->isVisible());
        EXPECT_EQ(dialog.Note->text(), QString::fromUtf8(told[lang]));
        EXPECT_EQ(dialog.WebBrowser1->url(), QUrl(Link("/offer")));
        QDir().mkpath(QStringLiteral(ZEN_SCREENSHOT_DIR));
        EXPECT_TRUE(dialog.grab().toImage().save(
            QStringLiteral(ZEN_SCREENSHOT_DIR "/manufacturer_links_download_%1.png").arg(QLatin1String(suffix[lang]))));
    }
}

TEST_F(HerstellerDlgTest, AnEndedPageProcessIsToldAndAButtonTriesAgain)
{
    ScopedLanguage language;
    Sprachen::SetLanguageIndex(0);
    THerstellerDlg dialog;
    dialog.SetLinks({Link("/one"), QString(), QString()});
    ASSERT_TRUE(Loads(dialog, Link("/one"), [&] { dialog.show(); }));
    QSignalSpy ended(dialog.WebBrowser1->page(), &QWebEnginePage::renderProcessTerminated);
    // The engine's own address that ends the page's process.
    dialog.WebBrowser1->load(QUrl(QStringLiteral("chrome://kill")));
    ASSERT_TRUE(ended.wait(kLinksWaitMs));
    EXPECT_TRUE(dialog.PageNote->isVisible());
    EXPECT_TRUE(dialog.PageNote->text().startsWith(QStringLiteral("Hier wird keine Seite gezeigt"))) << dialog.PageNote->text().toStdString();
    EXPECT_TRUE(dialog.isVisible());

    server.ClearPaths();
    EXPECT_TRUE(Loads(dialog, Link("/one"), [&] { QTest::mouseClick(dialog.LinkButton[0], Qt::LeftButton); }));
    EXPECT_EQ(PagesAskedFor(), QStringList{QStringLiteral("/one")});
    EXPECT_FALSE(dialog.PageNote->isVisible());
}

TEST_F(HerstellerDlgTest, OpensMaximisedAndStoresItsEditsWhenClosed)
{
    testsupport::ScopedLinksFile file;
    file.File().WriteString(QStringLiteral("TTCP"), QStringLiteral("Link1"), Link("/stored"));
    THerstellerDlg::Install();
    TTCP device;
    device.Name = QStringLiteral("TCP\rlink");
    testsupport::ScopedDialogWatch watch(QStringLiteral("the makers' links window"), testsupport::ActOn<THerstellerDlg>([&](THerstellerDlg &dialog) {
        EXPECT_TRUE(dialog.isMaximized());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("TCP link"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return PagesAskedFor().contains(QStringLiteral("/stored")); }, kLinksWaitMs));
        dialog.LinkEdit[2]->setFocus();
        QTest::keyClicks(dialog.LinkEdit[2], QStringLiteral("https://example.org/manual"));
        // Closed by its frame.
        dialog.close();
    }));
    ManufacturerLinks::Show(device);
    EXPECT_TRUE(watch.Showed());
    ManufacturerLinks::SetWindow({});
    EXPECT_EQ(file.Stored(QStringLiteral("TTCP"), 1), Link("/stored"));
    EXPECT_EQ(file.Stored(QStringLiteral("TTCP"), 3), QStringLiteral("https://example.org/manual"));
}

TEST_F(HerstellerDlgTest, PicturesInThreeLanguages)
{
    QDir().mkpath(QStringLiteral(ZEN_SCREENSHOT_DIR));
    ScopedLanguage language;
    const char *suffix[] = {"de", "en", "fr"};
    const char *group[] = {"Internet aufrufen...", "Retrieve information from...", "Recherchez l´information de..."};
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        THerstellerDlg dialog;
        dialog.setWindowTitle(QStringLiteral("TCP"));
        dialog.SetLinks({Link("/coloured"), QStringLiteral("https://example.org/driver"), QString()});
        EXPECT_EQ(dialog.GroupBox1->title(), QString::fromUtf8(group[lang]));
        ASSERT_TRUE(Loads(dialog, Link("/coloured"), [&] { dialog.show(); }));
        // The view fills the window below the links and shows the page.
        EXPECT_GT(dialog.WebBrowser1->height(), dialog.height() / 2);
        const QPoint middle = dialog.WebBrowser1->rect().center();
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.WebBrowser1->grab().toImage().pixelColor(middle) == kLinksPageColour; },
                                    kLinksWaitMs));
        EXPECT_TRUE(dialog.grab().toImage().save(
            QStringLiteral(ZEN_SCREENSHOT_DIR "/manufacturer_links_%1.png").arg(QLatin1String(suffix[lang]))));
    }
}

// Where the browser cannot start, the window has no view, says why, and
// still edits its links.
TEST(HerstellerDlgWithoutBrowser, SaysWhyAndKeepsItsLinks)
{
    ScopedLanguage language;
    Sprachen::SetLanguageIndex(1);
    for (const auto refusal :
         {BrowserSandbox::Refusal::Root, BrowserSandbox::Refusal::NoSandbox, BrowserSandbox::Refusal::NoAnswer}) {
        THerstellerDlg dialog(nullptr, refusal);
        EXPECT_EQ(dialog.WebBrowser1, nullptr);
        dialog.SetLinks({QStringLiteral("https://example.org/product"), QString(), QString()});
        dialog.show();
        EXPECT_TRUE(dialog.PageNote->isVisible());
        EXPECT_EQ(dialog.PageNote->text(), BrowserSandbox::Reason(refusal));
        QTest::keyClicks(dialog.LinkEdit[1], QStringLiteral("https://example.org/driver"));
        QTest::mouseClick(dialog.LinkButton[1], Qt::LeftButton);
        EXPECT_FALSE(dialog.Note->isVisible());
        EXPECT_TRUE(dialog.PageNote->isVisible());
        EXPECT_EQ(dialog.Links()[1], QStringLiteral("https://example.org/driver"));
    }
}

TEST(HerstellerDlgWithoutBrowser, PicturesInThreeLanguages)
{
    QDir().mkpath(QStringLiteral(ZEN_SCREENSHOT_DIR));
    ScopedLanguage language;
    const char *suffix[] = {"de", "en", "fr"};
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        THerstellerDlg dialog(nullptr, BrowserSandbox::Refusal::NoSandbox);
        dialog.setWindowTitle(QStringLiteral("TCP"));
        dialog.SetLinks({QStringLiteral("https://example.org/product"), QStringLiteral("https://example.org/driver"),
                         QString()});
        dialog.show();
        QCoreApplication::processEvents();
        // The note stands under the links, whole.
        EXPECT_GT(dialog.PageNote->geometry().top(), dialog.GroupBox1->geometry().bottom());
        EXPECT_GE(dialog.PageNote->height(), dialog.PageNote->heightForWidth(dialog.PageNote->width()));
        EXPECT_TRUE(dialog.grab().toImage().save(
            QStringLiteral(ZEN_SCREENSHOT_DIR "/manufacturer_links_no_sandbox_%1.png").arg(QLatin1String(suffix[lang]))));
    }
}

// A run of this test program through the tests' launcher
// (launcher/zen_links_launcher.c): as the unprivileged user 65534 where the
// test runs as root, with a home of its own, the browser's sandbox on, and
// in the mode `mode` ("refuse-pid": no new PID namespaces). `test` names the
// test the child runs; it browses `url`.
struct LaunchedRun {
    QString cannotSetUp; // why the launcher could not run it here
    QProcess::ExitStatus status = QProcess::NormalExit;
    int exitCode = -1;
    QByteArray output;
};

LaunchedRun RunLaunched(const char *mode, const char *test, const QString &url)
{
    LaunchedRun run;
    QTemporaryDir home;
    const char *folders[] = {"", "/.config", "/.cache", "/.local", "/.local/share", "/run", "/tmp"};
    for (const char *folder : folders) {
        const QString path = home.path() + QLatin1String(folder);
        QDir().mkpath(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (geteuid() == 0 && chown(QFile::encodeName(path).constData(), 65534, 65534) != 0) {
            run.cannotSetUp = QStringLiteral("cannot give %1 to user 65534").arg(path);
            return run;
        }
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    environment.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/run"));
    environment.insert(QStringLiteral("TMPDIR"), home.path() + QStringLiteral("/tmp"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ZEN_LINKS_LAUNCHED"), QString::fromLatin1(mode));
    environment.insert(QStringLiteral("ZEN_LINKS_LAUNCHED_URL"), url);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral(ZEN_LINKS_LAUNCHER),
                {QString::fromLatin1(mode), QCoreApplication::applicationFilePath(),
                 QStringLiteral("--gtest_filter=") + QLatin1String(test)});
    // The child's own waits end long before this.
    if (!child.waitForFinished(4 * kLinksWaitMs)) {
        child.kill();
        child.waitForFinished();
    }
    run.output = child.readAll();
    run.status = child.exitStatus();
    run.exitCode = child.exitCode();
    // The launcher's own word that it could not set this up (exit status
    // 77), or the child's skip.
    if (run.status == QProcess::NormalExit && run.exitCode == 77 && run.output.startsWith("zen_links_launcher:"))
        run.cannotSetUp = QString::fromLocal8Bit(run.output).trimmed();
    else if (const qsizetype skipped = run.output.indexOf("Skipped: "); skipped >= 0)
        run.cannotSetUp = QString::fromLocal8Bit(run.output.mid(skipped)).section(QLatin1Char('\n'), 0, 0);
    return run;
}

::testing::AssertionResult RanAndPassed(const LaunchedRun &run)
{
    if (run.status == QProcess::NormalExit && run.exitCode == 0 && run.output.contains("[  PASSED  ] 1 test"))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << (run.status == QProcess::CrashExit ? "the program ended by signal "
                                                                                : "the program ended with ")
                                         << run.exitCode << ":\n"
                                         << run.output.right(4000).toStdString();
}

// On a system that refuses the sandbox its PID namespaces (as Ubuntu's
// AppArmor refuses a user's namespace its capabilities), a user opens the
// links window: the engine would end the whole program there; the program
// lives instead, fetches no page and says why.
TEST(HerstellerDlgWithoutBrowser, WhereTheSandboxCannotStartTheProgramLives)
{
    testsupport::LocalHttpServer server(LinksTestPages(), QByteArrayLiteral("text/html; charset=utf-8"));
    const LaunchedRun run =
        RunLaunched("refuse-pid", "HerstellerDlgLaunched.WithoutPidNamespaces", server.Url(QStringLiteral("/one")));
    if (!run.cannotSetUp.isEmpty())
        GTEST_SKIP() << run.cannotSetUp.toStdString();
    EXPECT_TRUE(RanAndPassed(run));
    EXPECT_EQ(server.Paths(), QStringList());
}

// The same user where the system gives the sandbox what it needs: the
// checks let the browser start, with its sandbox, and the page shows.
TEST(HerstellerDlgWithoutBrowser, WhereTheSandboxStartsThePageShows)
{
    testsupport::LocalHttpServer server(LinksTestPages(), QByteArrayLiteral("text/html; charset=utf-8"));
    const LaunchedRun run =
        RunLaunched("allow-pid", "HerstellerDlgLaunched.WithPidNamespaces", server.Url(QStringLiteral("/one")));
    if (!run.cannotSetUp.isEmpty())
        GTEST_SKIP() << run.cannotSetUp.toStdString();
    EXPECT_TRUE(RanAndPassed(run));
    EXPECT_TRUE(server.Paths().contains(QStringLiteral("/one"))) << server.Paths().join(QLatin1Char(' ')).toStdString();
}

// The children of the two tests above.
class HerstellerDlgLaunched : public HerstellerDlgTest {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariable("ZEN_LINKS_LAUNCHED") != QLatin1String(Mode()))
            GTEST_SKIP() << "runs under the tests' launcher, from HerstellerDlgWithoutBrowser";
        BrowserSandbox::SetCheckProgram(QStringLiteral(ZEN_BROWSER_CHECK));
    }
    void TearDown() override { BrowserSandbox::SetCheckProgram({}); }
    static const char *Mode()
    {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        return name == "WithoutPidNamespaces" ? "refuse-pid" : "allow-pid";
    }
    static QString LaunchedLink() { return qEnvironmentVariable("ZEN_LINKS_LAUNCHED_URL"); }
};

TEST_F(HerstellerDlgLaunched, WithoutPidNamespaces)
{
    EXPECT_FALSE(BrowserSandbox::NamespacesUsable());
    // The engine's own check meets what the program would: the engine ends
    // itself, here in the check program.
    EXPECT_EQ(BrowserSandbox::RunEngineCheck(QStringLiteral(ZEN_BROWSER_CHECK)), BrowserSandbox::Refusal::NoSandbox);
    // The window as the program opens it.
    testsupport::ScopedLinksFile file;
    file.File().WriteString(QStringLiteral("TTCP"), QStringLiteral("Link1"), LaunchedLink());
    THerstellerDlg::Install();
    TTCP device;
    testsupport::ScopedDialogWatch watch(
        QStringLiteral("the makers' links window"), testsupport::ActOn<THerstellerDlg>([&](THerstellerDlg &dialog) {
            EXPECT_EQ(dialog.WebBrowser1, nullptr);
            EXPECT_TRUE(dialog.PageNote->isVisible());
            EXPECT_EQ(dialog.PageNote->text(), BrowserSandbox::Reason(BrowserSandbox::Refusal::NoSandbox));
            EXPECT_EQ(dialog.LinkEdit[0]->text(), LaunchedLink());
            QTest::mouseClick(dialog.LinkButton[0], Qt::LeftButton);
            dialog.LinkEdit[1]->setText(QStringLiteral("https://example.org/driver"));
            dialog.close();
        }));
    ManufacturerLinks::Show(device);
    EXPECT_TRUE(watch.Showed());
    ManufacturerLinks::SetWindow({});
    EXPECT_EQ(file.Stored(QStringLiteral("TTCP"), 2), QStringLiteral("https://example.org/driver"));
}

TEST_F(HerstellerDlgLaunched, WithPidNamespaces)
{
    if (!BrowserSandbox::NamespacesUsable())
        GTEST_SKIP() << "Skipped: this system gives an unprivileged user no namespaces for the browser's sandbox";
    BrowserSandbox::StartCheck();
    EXPECT_EQ(BrowserSandbox::Here(), BrowserSandbox::Refusal::None);
    THerstellerDlg dialog;
    dialog.SetLinks({LaunchedLink(), QString(), QString()});
    EXPECT_TRUE(Loads(dialog, LaunchedLink(), [&] { dialog.show(); }));
}

// The window as a program run as root with the browser's sandbox on meets it
// (in a run of this test program of its own, without the test's switch):
// the engine would end the whole program, the window says why instead.
TEST(HerstellerDlgWithoutBrowser, AsRootWithTheSandboxTheProgramLives)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the sandbox refuses only a program run as root";
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    environment.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
    environment.insert(QStringLiteral("ZEN_LINKS_SANDBOX_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=HerstellerDlgSandboxChild.*")});
    ASSERT_TRUE(child.waitForFinished(kLinksWaitMs));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

TEST(HerstellerDlgSandboxChild, WindowOpensWithoutItsBrowser)
{
    if (!qEnvironmentVariableIsSet("ZEN_LINKS_SANDBOX_CHILD"))
        GTEST_SKIP() << "runs in the child of AsRootWithTheSandboxTheProgramLives";
    THerstellerDlg dialog;
    dialog.SetLinks({QStringLiteral("https://example.org/product"), QString(), QString()});
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.WebBrowser1, nullptr);
    EXPECT_EQ(dialog.PageNote->text(), BrowserSandbox::Reason(BrowserSandbox::Refusal::Root));
}

} // namespace
