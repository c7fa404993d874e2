#include "help/HelpPages.h"
#include "help/HelpTopic.h"
#include <QFont>
#include <QRegularExpression>
#include <QTextDocument>

namespace HelpPages {
namespace {

// The pages look the same whatever the fonts of the machine that builds
// them.
QFont PageFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(10);
    return font;
}

// The page of a document: its HTML in the pages' font, titled.
QString PageOf(QTextDocument &document, const QString &title)
{
    document.setMetaInformation(QTextDocument::DocumentTitle, title);
    return document.toHtml();
}

} // namespace

QString TopicHtml(const HelpTopic &topic)
{
    QString markdown = topic.body;
    static const QRegularExpression topicLink(QStringLiteral("\\]\\(\\s*<?([a-z0-9-]+?)(?:-30)?\\.md(#[A-Za-z0-9_-]+)?>?"));
    markdown.replace(topicLink, QStringLiteral("](\\1.html\\2"));
    QTextDocument document;
    document.setDefaultFont(PageFont());
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    return PageOf(document, topic.title);
}

QString SectionHtml(const QString &title, const QList<Link> &links)
{
    QString body = QStringLiteral("<h1>%1</h1>\n<ul>\n").arg(title.toHtmlEscaped());
    for (const Link &link : links)
        body += QStringLiteral("<li><a href=\"%1.html\">%2</a></li>\n").arg(link.page, link.title.toHtmlEscaped());
    body += QStringLiteral("</ul>\n");
    QTextDocument document;
    document.setDefaultFont(PageFont());
    document.setHtml(body);
    return PageOf(document, title);
}

} // namespace HelpPages
