/*
 * Reads a help topic file: UTF-8 Markdown that opens with a "---" header of "name: value" lines,
 * closed by another "---", followed by the body. Read checks the file name, the decoding, each
 * header entry (through ReadEntry, each key once) and the body's pictures, quotation lines and
 * link targets. It stops at the first fault and records its line in HelpTopicError. The other
 * readers take a topic's body and pull out topic links, code spans, pin order lists and quoted
 * texts. A topic whose id ends in "-30" is a variant that shares the page name of the id without
 * it.
 */
#include "help/HelpTopic.h"
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <limits>

namespace {

const QString kVariantSuffix = QStringLiteral("-30");

// A help number: digits only, within a 32-bit signed number.
std::optional<int> TopicNumber(const QString &text)
{
    // Ten digits is the most a positive 32-bit number has. Longer text is refused before
    // conversion, and a ten-digit text above the maximum, such as "2147483648", is refused after
    // it; leading zeros count toward the length.
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const qint64 value = text.toLongLong();
    if (value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int(value);
}

bool IsClassName(const QString &text)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return name.match(text).hasMatch();
}

// The parts of a list, trimmed; empty parts are a fault (nullopt).
std::optional<QStringList> TopicList(const QString &value, QChar separator)
{
    // An all-blank value is an empty list, not a fault; "a,,b" or a trailing "a," gives an empty
    // part and so nullopt.
    QStringList parts;
    if (value.trimmed().isEmpty())
        return parts;
    for (const QString &part : value.split(separator)) {
        const QString trimmed = part.trimmed();
        if (trimmed.isEmpty())
            return std::nullopt;
        parts << trimmed;
    }
    return parts;
}

// Returns false so that a caller can record the fault and leave in one statement.
bool Fail(HelpTopicError &error, int line, const QString &message)
{
    error.line = line;
    error.message = message;
    return false;
}

// One header entry; false with the fault.
bool ReadEntry(const QString &key, const QString &value, int line, HelpTopic &topic, HelpTopicError &error)
{
    if (key == QLatin1String("title")) {
        if (value.isEmpty())
            return Fail(error, line, QStringLiteral("the title is empty"));
        topic.title = value;
    } else if (key == QLatin1String("help")) {
        const auto parts = TopicList(value, QLatin1Char(','));
        if (!parts)
            return Fail(error, line, QStringLiteral("an empty help number between commas"));
        for (const QString &part : *parts) {
            const auto number = TopicNumber(part);
            if (!number)
                return Fail(error, line, QStringLiteral("\"%1\" is no help number (digits only)").arg(part));
            if (topic.helpNumbers.contains(*number))
                return Fail(error, line, QStringLiteral("help number %1 is named twice").arg(*number));
            topic.helpNumbers << *number;
        }
        topic.helpLine = line;
    } else if (key == QLatin1String("classes")) {
        const auto parts = TopicList(value, QLatin1Char(','));
        if (!parts)
            return Fail(error, line, QStringLiteral("an empty class name between commas"));
        for (const QString &part : *parts)
            if (!IsClassName(part))
                return Fail(error, line, QStringLiteral("\"%1\" is no class name").arg(part));
        topic.classes = *parts;
        topic.classesLine = line;
    } else if (key == QLatin1String("programs")) {
        // Programs may be separated by blanks, commas or both: "40, 30" and "40 30" read alike.
        const QStringList parts = value.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
        if (parts.isEmpty())
            return Fail(error, line, QStringLiteral("no program named (40, 30 or both)"));
        // Both flags are cleared first, so only the programs named here stay set; naming one twice
        // does no harm.
        topic.in40 = topic.in30 = false;
        for (const QString &part : parts) {
            if (part == QLatin1String("40"))
                topic.in40 = true;
            else if (part == QLatin1String("30"))
                topic.in30 = true;
            else
                return Fail(error, line, QStringLiteral("\"%1\" is no program (40 or 30)").arg(part));
        }
    } else if (key == QLatin1String("keywords")) {
        const auto parts = TopicList(value, QLatin1Char(';'));
        if (!parts)
            return Fail(error, line, QStringLiteral("an empty keyword between semicolons"));
        topic.keywords = *parts;
    } else if (key == QLatin1String("section")) {
        // Only the fixed names of Sections() are accepted, compared exactly; the fault lists them
        // all.
        if (!HelpTopicReader::Sections().contains(value))
            return Fail(error, line,
                        QStringLiteral("\"%1\" is no section; known are: %2")
                            .arg(value, HelpTopicReader::Sections().join(QStringLiteral(", "))));
        topic.section = value;
    } else if (key == QLatin1String("order")) {
        bool ok = false;
        const int order = value.toInt(&ok);
        if (!ok)
            return Fail(error, line, QStringLiteral("the order \"%1\" is no whole number").arg(value));
        topic.order = order;
    } else {
        return Fail(error, line,
                    QStringLiteral("unknown header entry \"%1\" (title, help, classes, programs, keywords, section, "
                                   "order)")
                        .arg(key));
    }
    return true;
}

// The line a byte offset of the file stands on.
int LineAt(const QByteArray &bytes, qsizetype offset)
{
    return int(bytes.left(offset).count('\n')) + 1;
}

} // namespace

QString HelpTopic::PageName() const
{
    // For "relay-30" the page is "relay", so the variant and the plain topic share one page name.
    return IsVariant30() ? id.chopped(kVariantSuffix.size()) : id;
}

bool HelpTopic::IsVariant30() const
{
    // The size check keeps an id of just "-30" from counting as a variant with an empty page name.
    return id.endsWith(kVariantSuffix) && id.size() > kVariantSuffix.size();
}

namespace HelpTopicReader {

const QStringList &Sections()
{
    static const QStringList sections{
        QStringLiteral("intro"),
        QStringLiteral("components/logic"),
        QStringLiteral("components/arithmetic"),
        QStringLiteral("components/control"),
        QStringLiteral("components/operating"),
        QStringLiteral("components/sources"),
        QStringLiteral("components/strings"),
        QStringLiteral("components/outside"),
        QStringLiteral("elements"),
        QStringLiteral("recorders"),
        QStringLiteral("hardware/framework"),
        QStringLiteral("hardware/links"),
        QStringLiteral("hardware/cards"),
        QStringLiteral("hardware/serial-usb"),
        QStringLiteral("hardware/multimeters"),
        QStringLiteral("dialogs"),
    };
    return sections;
}

bool IsTopicFileName(const QString &fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9-]+\\.md$"));
    return pattern.match(fileName).hasMatch();
}

bool Read(const QByteArray &bytes, const QString &fileName, HelpTopic &topic, HelpTopicError &error)
{
    // The topic is reset first, so nothing of an earlier read survives, whether or not this one
    // succeeds.
    topic = HelpTopic();
    if (!IsTopicFileName(fileName))
        return Fail(error, 0,
                    QStringLiteral("the file name must be lower-case letters, digits and \"-\", ending in \".md\""));
    topic.id = fileName.chopped(3);

    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        // The first line whose bytes are no UTF-8.
        qsizetype good = 0;
        for (qsizetype end = 0; end <= bytes.size(); ++end) {
            if (end < bytes.size() && bytes[end] != '\n')
                continue;
            QStringDecoder line(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString decoded = line.decode(bytes.mid(good, end - good));
            if (line.hasError())
                return Fail(error, LineAt(bytes, good), QStringLiteral("the text is not UTF-8"));
            good = end + 1;
        }
        return Fail(error, 0, QStringLiteral("the text is not UTF-8"));
    }
    // A leading byte order mark is dropped so that the first line can be compared with "---".
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // The line is found from the zero byte in the raw bytes, since in UTF-8 a NUL character is
    // that single byte.
    if (text.contains(QChar(0)))
        return Fail(error, LineAt(bytes, bytes.indexOf('\0')), QStringLiteral("the text holds a NUL character"));
    // Windows line ends become "\n" before splitting, so no line keeps a trailing "\r"; a line's
    // number is its index plus one.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = text.split(QLatin1Char('\n'));

    if (lines.isEmpty() || lines[0].trimmed() != QLatin1String("---"))
        return Fail(error, 1, QStringLiteral("a topic begins with a header: \"---\" on its first line"));
    QSet<QString> seen;
    int end = -1;
    // Header lines are trimmed and blank ones skipped. A key needs at least one character before
    // its colon, and a key seen before is refused before ReadEntry reads it.
    for (int i = 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        const int lineNumber = i + 1;
        if (line == QLatin1String("---")) {
            end = i;
            break;
        }
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            return Fail(error, lineNumber, QStringLiteral("a header line is \"name: value\""));
        const QString key = line.left(colon).trimmed();
        const QString value = line.mid(colon + 1).trimmed();
        if (seen.contains(key))
            return Fail(error, lineNumber, QStringLiteral("header entry \"%1\" is given twice").arg(key));
        seen.insert(key);
        if (!ReadEntry(key, value, lineNumber, topic, error))
            return false;
    }
    if (end < 0) {
        int last = int(lines.size());
        while (last > 1 && lines[last - 1].trimmed().isEmpty())
            --last;
        return Fail(error, last, QStringLiteral("the header does not end with a \"---\" line"));
    }
    // Only the title and the section are required. These faults point at the closing "---" line,
    // end + 1.
    if (topic.title.isEmpty())
        return Fail(error, end + 1, QStringLiteral("the header names no title"));
    if (topic.section.isEmpty())
        return Fail(error, end + 1, QStringLiteral("the header names no section"));
    if (topic.IsVariant30() && (topic.in40 || !topic.in30))
        return Fail(error, end + 1, QStringLiteral("a \"-30\" topic belongs to release 3.0 alone: \"programs: 30\""));

    topic.bodyLine = end + 2;
    topic.body = lines.mid(end + 1).join(QLatin1Char('\n'));
    if (topic.body.trimmed().isEmpty())
        return Fail(error, end + 1, QStringLiteral("the topic has no text after its header"));
    // Every body line is scanned, code blocks included; i + 1 is the file line.
    for (int i = end + 1; i < lines.size(); ++i) {
        static const QRegularExpression picture(QStringLiteral("!\\["));
        if (picture.match(lines[i]).hasMatch())
            return Fail(error, i + 1, QStringLiteral("pictures are not supported in topics"));
    }
    // A wrapped line that begins with ">" would cut its paragraph and show
    // the rest as a quotation: a quotation follows an empty line.
    bool inCode = false;
    static const QRegularExpression quote(QStringLiteral("^ {0,6}>"));
    // Starting at end + 2 keeps lines[i - 1] within the body, so the first body line is never
    // checked. A "```" line toggles the fence, so lines inside code pass. Up to six leading blanks
    // still make a quote here, and a quote line is accepted after a blank line or after another
    // quote line.
    for (int i = end + 2; i < lines.size(); ++i) {
        if (lines[i].trimmed().startsWith(QLatin1String("```")))
            inCode = !inCode;
        if (inCode || !quote.match(lines[i]).hasMatch())
            continue;
        const QString before = lines[i - 1].trimmed();
        if (!before.isEmpty() && !before.startsWith(QLatin1Char('>')))
            return Fail(error, i + 1,
                        QStringLiteral("a line of a paragraph begins with \">\" and would start a quotation: "
                                       "wrap the line elsewhere"));
    }
    // Every link goes to a topic or to the web.
    static const QRegularExpression link(QStringLiteral("\\]\\(\\s*<?([^)\\s>]*)"));
    // A target is a topic file with an optional anchor, or an http, https or mailto address.
    // Anything else is refused, an anchor alone such as "#pins" included.
    static const QRegularExpression allowed(
        QStringLiteral("^(?:[a-z0-9-]+\\.md(?:#[A-Za-z0-9_-]+)?|https?://\\S+|mailto:\\S+)$"));
    for (int i = end + 1; i < lines.size(); ++i) {
        auto matches = link.globalMatch(lines[i]);
        while (matches.hasNext()) {
            const QString target = matches.next().captured(1);
            if (!allowed.match(target).hasMatch())
                return Fail(error, i + 1,
                            QStringLiteral("the link \"%1\" goes neither to a topic (\"name.md\") nor to a web "
                                           "address")
                                .arg(target));
        }
    }
    return true;
}

QList<TopicLink> TopicLinks(const HelpTopic &topic)
{
    static const QRegularExpression link(QStringLiteral("\\]\\(\\s*<?([a-z0-9-]+)\\.md(?:#[A-Za-z0-9_-]+)?>?\\s*\\)"));
    QList<TopicLink> links;
    const QStringList lines = topic.body.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        auto matches = link.globalMatch(lines[i]);
        while (matches.hasNext())
            links.append({topic.bodyLine + i, matches.next().captured(1)});
    }
    return links;
}

QStringList CodeNames(const QString &body)
{
    // Backtick spans within one line, in order of appearance; repeats are kept.
    static const QRegularExpression code(QStringLiteral("`([^`\\n]+)`"));
    QStringList names;
    auto matches = code.globalMatch(body);
    while (matches.hasNext())
        names << matches.next().captured(1);
    return names;
}

QList<PinOrder> PinOrders(const QString &body)
{
    // Lines wrap anywhere in a paragraph: a line break reads as a blank.
    QString text = body;
    // Newlines become blanks one for one, so offsets in text equal those in body and a phrase's
    // line can be counted in body. That line is 1-based within the body, not the file.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    static const QRegularExpression phrase(
        QStringLiteral("\\b(?:from\\s+top\\s+to\\s+bottom|von\\s+oben\\s+nach\\s+unten|de\\s+haut\\s+en\\s+bas)"
                       "[\\s\\x{00A0}\\x{202F}]*:"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression name(QStringLiteral("[\\s\\x{00A0}]*`([^`]+)`"));
    // Between names, blanks, commas, an ellipsis or the words "to", "and", "bis", "und", "à" and
    // "et" may stand in any mix; the lookahead ends the match right before the next backtick.
    static const QRegularExpression joint(
        QStringLiteral("(?:[\\s\\x{00A0},]|…|\\.\\.\\.|\\b(?:to|and|bis|und|à|et)\\b)*(?=`)"),
        QRegularExpression::UseUnicodePropertiesOption);
    QList<PinOrder> orders;
    auto phrases = phrase.globalMatch(text);
    while (phrases.hasNext()) {
        const QRegularExpressionMatch found = phrases.next();
        PinOrder order;
        order.line = int(body.left(found.capturedStart()).count(QLatin1Char('\n'))) + 1;
        qsizetype at = found.capturedEnd();
        // The first name must follow the colon directly, blanks aside; each later one needs a
        // non-empty joint. "From top to bottom: `A`, `B` and `C`" gives A, B, C, while "`A``B`"
        // stops after A. An order is recorded even when no name follows.
        for (bool first = true;; first = false) {
            if (!first) {
                const QRegularExpressionMatch j = joint.match(text, at, QRegularExpression::NormalMatch,
                                                              QRegularExpression::AnchorAtOffsetMatchOption);
                if (!j.hasMatch() || j.capturedLength() == 0)
                    break;
                at = j.capturedEnd();
            }
            const QRegularExpressionMatch n =
                name.match(text, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (!n.hasMatch())
                break;
            order.names << n.captured(1);
            at = n.capturedEnd();
        }
        orders << order;
    }
    return orders;
}

QStringList QuotedTexts(const QString &body)
{
    // Straight double quotes, German „…“ and French «…» are accepted, the last with inner blanks
    // trimmed, no-break and narrow no-break spaces included; no quote spans lines.
    static const QRegularExpression quoted(
        QStringLiteral("\"([^\"\\n]+)\"|„([^“\\n]+)“|«[\\s\\x{00A0}\\x{202F}]*([^»\\n]+?)[\\s\\x{00A0}\\x{202F}]*»"),
        QRegularExpression::UseUnicodePropertiesOption);
    QStringList texts;
    auto matches = quoted.globalMatch(body);
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        for (int i = 1; i <= 3; ++i)
            if (m.capturedLength(i) > 0)
                texts << m.captured(i);
    }
    return texts;
}

} // namespace HelpTopicReader
