// A topic source of the help, as the build reads it: its header, its
// links and the page made from its Markdown.
#include "FuzzApp.h"
#include "FuzzTarget.h"
#include "help/HelpPages.h"
#include "help/HelpTopic.h"
#include <QByteArray>

void FuzzInit()
{
    // The page is laid out in the help's font.
    fuzzapp::Start();
}

void FuzzRun(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // An odd first byte reads it as a release-3.0 variant.
    const QString name = size > 0 && (data[0] & 1) ? QStringLiteral("topic-30.md") : QStringLiteral("topic.md");
    HelpTopic topic;
    HelpTopicError error;
    if (!HelpTopicReader::Read(bytes, name, topic, error)) {
        // A refusal says why and where.
        if (error.message.isEmpty() || error.line < 0)
            __builtin_trap();
        return;
    }
    // What is read is whole: a title, a known section, a body below the
    // header, links within the body.
    if (topic.title.isEmpty() || !HelpTopicReader::Sections().contains(topic.section) || topic.bodyLine < 3 ||
        topic.body.trimmed().isEmpty())
        __builtin_trap();
    for (const HelpTopicReader::TopicLink &link : HelpTopicReader::TopicLinks(topic))
        if (link.line < topic.bodyLine || link.target.isEmpty())
            __builtin_trap();
    (void)HelpTopicReader::CodeNames(topic.body);
    if (HelpPages::TopicHtml(topic).isEmpty())
        __builtin_trap();
}
