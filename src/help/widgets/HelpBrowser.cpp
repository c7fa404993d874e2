/*
 * Shows help pages and decides itself where each clicked link goes, since automatic link opening
 * is off. A help link loads in this view, or scrolls when it points to an anchor on the shown
 * page. A web or mail link goes to the external opener. Every other scheme is dropped. Resources
 * load only from the help engine.
 */
#include "help/widgets/HelpBrowser.h"
#include "core/widgets/LinkOpener.h"
#include <QHelpEngineCore>

THelpBrowser::THelpBrowser(QHelpEngineCore &engine, QWidget *parent) : QTextBrowser(parent), m_engine(engine)
{
    setObjectName(QStringLiteral("HelpBrowser"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    m_external = [this](const QUrl &url) { LinkOpener::Open(window(), url); };
    // With link opening off, this signal is the only path a click takes.
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) { Follow(link); });
}

bool THelpBrowser::IsHelpUrl(const QUrl &url)
{
    return url.scheme() == QLatin1String("qthelp");
}

void THelpBrowser::Follow(const QUrl &link)
{
    const QUrl resolved = link.isRelative() ? source().resolved(link) : link;
    if (IsHelpUrl(resolved)) {
        if (resolved.path() == source().path() && resolved.hasFragment())
            scrollToAnchor(resolved.fragment());
        else
            setSource(resolved);
        return;
    }
    const QString scheme = resolved.scheme();
    // Any other scheme, such as file, does nothing.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
        m_external(resolved);
}

QVariant THelpBrowser::loadResource(int type, const QUrl &name)
{
    // A relative name, such as an image on a qthelp page, resolves against the shown page. A
    // non-help URL gives an empty QVariant, so nothing loads.
    const QUrl resolved = name.isRelative() ? source().resolved(name) : name;
    if (!IsHelpUrl(resolved))
        return {};
    const QByteArray data = m_engine.fileData(resolved);
    // HTML and style sheets are returned as UTF-8 text; images are returned as raw bytes.
    if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
        return QString::fromUtf8(data);
    return data;
}
