#pragma once
#include <QTextBrowser>
#include <functional>

class QHelpEngineCore;

// The page view of the help window: shows the pages of the help file and
// nothing else. A link to another page opens it here (with back and
// forward); a link to the web goes to the desktop's browser and is never
// loaded here; a page's pictures and styles come from the help file only.
class THelpBrowser : public QTextBrowser {
public:
    using ExternalOpener = std::function<void(const QUrl &url)>;

    THelpBrowser(QHelpEngineCore &engine, QWidget *parent = nullptr);

    // Where a link to the web goes (the desktop's browser unless a test
    // installs another).
    void SetExternalOpener(ExternalOpener opener) { m_external = std::move(opener); }

    static bool IsHelpUrl(const QUrl &url);

    QVariant loadResource(int type, const QUrl &name) override;

private:
    void Follow(const QUrl &link);

    QHelpEngineCore &m_engine;
    ExternalOpener m_external;
};
