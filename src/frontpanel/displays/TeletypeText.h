#pragma once
#include <QStringList>

// The lines of the ASCII display, written one character code at a time
// like a teletype: 7 bell, 8 backspace, 10 ignored, 13 new line (at most
// kMaxLines lines, the oldest goes), 18 clear, anything else appended.
class TeletypeText {
public:
    static constexpr int kMaxLines = 500;
    enum class Effect { Changed, Bell, NewLine, Cleared, None };

    // Codes above 127 are Windows-1252 characters.
    Effect WriteChar(int code);
    void Clear() { m_lines.clear(); }
    const QStringList &Lines() const { return m_lines; }
    QString Text() const { return m_lines.join(QLatin1Char('\n')); }

private:
    QStringList m_lines;
};
