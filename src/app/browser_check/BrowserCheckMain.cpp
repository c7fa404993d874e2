// zentrova-browser-check: starts the embedded browser's engine with its
// sandbox as zentrova40 would, on the empty page, and answers by its exit
// code (platform/BrowserCheckCodes.h) whether the page process lived. The
// engine ends its whole process where its sandbox cannot start; that is why
// zentrova40 asks this program, before its makers' links window makes a
// web view, instead of finding out itself.
#include "platform/BrowserCheckCodes.h"
#include <QGuiApplication>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <cstdio>

int main(int argc, char **argv)
{
    // As zentrova40 does, before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    // A profile that keeps nothing on disk.
    QWebEngineProfile profile;
    QWebEnginePage page(&profile);
    const auto answer = [](int code, const char *what) {
        std::fprintf(stderr, "zentrova-browser-check: %s\n", what);
        QCoreApplication::exit(code);
    };
    QObject::connect(&page, &QWebEnginePage::renderProcessTerminated, &app,
                     [&](QWebEnginePage::RenderProcessTerminationStatus, int exitCode) {
                         std::fprintf(stderr, "zentrova-browser-check: the page process ended (code %d)\n", exitCode);
                         QCoreApplication::exit(BrowserCheckCodes::kPageEnded);
                     });
    QObject::connect(&page, &QWebEnginePage::loadFinished, &app, [&](bool ok) {
        if (!ok) {
            answer(BrowserCheckCodes::kPageNotLoaded, "the empty page did not load");
            return;
        }
        // A script's answer comes from the page process itself.
        page.runJavaScript(QStringLiteral("6 * 7"), [&](const QVariant &result) {
            if (result.toInt() == 42)
                answer(BrowserCheckCodes::kPageLived, "the page process lives");
            else
                answer(BrowserCheckCodes::kPageEnded, "the page process gave no answer");
        });
    });
    QTimer::singleShot(BrowserCheckCodes::kCheckBoundMs, &app,
                       [&] { answer(BrowserCheckCodes::kNoAnswer, "no answer from the engine in time"); });
    page.load(QUrl(QStringLiteral("about:blank")));
    return app.exec();
}
