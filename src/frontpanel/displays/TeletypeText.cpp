/*
 * Applies one character code to the last line and reports its effect.
 */
#include "frontpanel/displays/TeletypeText.h"
#include "core/stream/Win1252.h"

TeletypeText::Effect TeletypeText::WriteChar(int code)
{
    // An empty list, at the start or after code 18, gets one line so that writing has a target.
    if (m_lines.isEmpty())
        m_lines.append(QString());
    QString &line = m_lines.last();
    switch (code) {
    case 7: return Effect::Bell;
    case 8:
        if (line.isEmpty())
            return Effect::None;
        line.chop(1);
        return Effect::Changed;
    case 10: return Effect::None;
    case 13:
        m_lines.append(QString());
        while (m_lines.size() > kMaxLines)
            m_lines.removeFirst();
        return Effect::NewLine;
    case 18: m_lines.clear(); return Effect::Cleared;
    default:
        // Only the low byte is decoded, so codes above 255 wrap.
        line += Win1252::Decode(QByteArray(1, char(code & 0xFF)));
        return Effect::Changed;
    }
}
