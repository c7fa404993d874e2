// zentrova40's makers' links window as openbox frames it: opened maximised
// and modal, it stays so when its view shows its first page (a page surface
// made after the window made Qt make the window anew, which lost both).
#include "hardware/links/ManufacturerLinks.h"
#include "hardware/tcp/TCP.h"
#include "hardware/widgets/links/HerstellerDlg.h"
#include "support/DesktopSession.h"
#include "support/DialogWatch.h"
#include "support/LocalHttpServer.h"
#include "support/ScopedLinksFile.h"
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

using testsupport::DesktopSession;

// As zentrova40's main() does, before the application exists.
[[maybe_unused]] const bool kLinksDesktopSharesContexts = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

// The browser's first start takes seconds; only a desktop that never
// settles waits this long.
constexpr int kLinksDesktopWaitMs = 30000;

TEST(HerstellerDlgDesktop, StaysMaximisedWhenItsPageShows)
{
    ZEN_NEEDS_DESKTOP();
    testsupport::LocalHttpServer server({{"/product", "<html><body><h1>Maker</h1></body></html>"}},
                                        QByteArrayLiteral("text/html; charset=utf-8"));
    testsupport::ScopedLinksFile file;
    file.File().WriteString(QStringLiteral("TTCP"), QStringLiteral("Link1"), server.Url(QStringLiteral("/product")));
    THerstellerDlg::Install();
    TTCP device;
    bool pageShown = false;
    // A window made anew leaves the modal stack, where the watch looks for
    // it: it is closed after a while, so that the test fails, not hangs.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *dialog = dynamic_cast<THerstellerDlg *>(window); dialog && dialog->isVisible()) {
                ADD_FAILURE() << "the makers' links window is no longer modal";
                dialog->reject();
            }
        }
    });
    guard.start(3 * kLinksDesktopWaitMs);
    testsupport::ScopedDialogWatch watch(
        QStringLiteral("the makers' links window"), testsupport::ActOn<THerstellerDlg>([&](THerstellerDlg &dialog) {
            ASSERT_NE(dialog.WebBrowser1, nullptr) << dialog.PageNote->text().toStdString();
            const WId shownAs = dialog.winId();
            pageShown = QTest::qWaitFor(
                [&] {
                    return dialog.WebBrowser1->url() == QUrl(server.Url(QStringLiteral("/product"))) &&
                           !dialog.WebBrowser1->page()->isLoading();
                },
                kLinksDesktopWaitMs);
            EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
            const QRect screen = dialog.screen()->availableGeometry();
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    const QRect frame = DesktopSession::FrameOnDesktop(dialog);
                    return DesktopSession::Framed(dialog) && dialog.isMaximized() && frame.size() == screen.size();
                },
                kLinksDesktopWaitMs))
                << "framed at " << DesktopSession::FrameOnDesktop(dialog).width() << "x"
                << DesktopSession::FrameOnDesktop(dialog).height() << " on " << screen.width() << "x" << screen.height();
            EXPECT_EQ(dialog.winId(), shownAs);
            dialog.close();
        }));
    ManufacturerLinks::Show(device);
    EXPECT_TRUE(watch.Showed());
    EXPECT_TRUE(pageShown);
    ManufacturerLinks::SetWindow({});
}

} // namespace
