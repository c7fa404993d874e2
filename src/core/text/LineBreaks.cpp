#include "core/text/LineBreaks.h"

namespace LineBreaks {

QString OneLine(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue; // the "\n" that follows gives the one space
        shown += c.category() == QChar::Other_Control ? QChar(u' ') : c;
    }
    return shown;
}

} // namespace LineBreaks
