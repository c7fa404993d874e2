#pragma once
#include <QList>
#include <QString>

struct HelpTopic;

// The HTML of the help's pages.
namespace HelpPages {

// A topic's page: its Markdown (GitHub tables included) as HTML, titled
// with its title; links to topics ("x.md") go to their pages ("x.html").
QString TopicHtml(const HelpTopic &topic);

// A section's page: its title and a list of links to what it holds.
struct Link {
    QString title;
    QString page;
};
QString SectionHtml(const QString &title, const QList<Link> &links);

} // namespace HelpPages
