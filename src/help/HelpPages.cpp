/*
 * Renders help pages as HTML through QTextDocument. A topic's Markdown first has its topic links
 * rewritten to page links, then is read in GitHub dialect with a fixed default font and given
 * heading and table spacing by SpaceOut. A section page is built as a heading over a list of links
 * and read as HTML with the same font. PageOf then sets the document's title and exports it, so
 * both kinds of page leave through the same step.
 */
#include "help/HelpPages.h"
#include "help/HelpTopic.h"
#include <QFont>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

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

// Room above headings and inside table cells, which the Markdown reader
// leaves at nothing.
void SpaceOut(QTextDocument &document)
{
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 0)
            continue;
        QTextBlockFormat format = block.blockFormat();
        // Level 1 headings get 4 points above them and every deeper level 14; every heading gets 6
        // below.
        format.setTopMargin(level == 1 ? 4 : 14);
        format.setBottomMargin(6);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
    // Only tables directly in the root frame are reached; a table nested in another frame keeps
    // the format the reader gave it.
    for (QTextFrame *frame : document.rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame)) {
            QTextTableFormat format = table->format();
            format.setCellPadding(3);
            format.setCellSpacing(0);
            format.setBorderCollapse(true);
            format.setBorder(1);
            table->setFormat(format);
        }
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
    // The name before ".md" is matched lazily, so a trailing "-30" falls away:
    // "](relay-30.md#pins)" becomes "](relay.html#pins)", and angle brackets around the target are
    // dropped.
    static const QRegularExpression topicLink(QStringLiteral("\\]\\(\\s*<?([a-z0-9-]+?)(?:-30)?\\.md(#[A-Za-z0-9_-]+)?>?"));
    markdown.replace(topicLink, QStringLiteral("](\\1.html\\2"));
    QTextDocument document;
    document.setDefaultFont(PageFont());
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    SpaceOut(document);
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
