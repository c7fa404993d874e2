/*
 * A label styled as a pale-yellow boxed tooltip that starts hidden, lets mouse events through and
 * shows plain text only. SetHintText normalises line breaks through Lines, and only a changed text
 * hides and resizes the box. Showing it again is left to the caller.
 */
#include "app/HintBox.h"

THintBox::THintBox(QWidget *parent) : QLabel(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setFrameShape(QFrame::Box);
    setMargin(2);
    // The box never takes a click or hover from the sheet beneath the pointer.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setTextFormat(Qt::PlainText);
    hide();
}

QString THintBox::Lines(const QString &text)
{
    // Hints break their lines with carriage returns; a trailing one adds no
    // empty line.
    QString lines = text;
    // Example: "A\r\nB\r" becomes "A\nB\n", then the chop gives "A\nB".
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (lines.endsWith(QLatin1Char('\n')))
        lines.chop(1);
    return lines;
}

void THintBox::SetHintText(const QString &text)
{
    const QString lines = Lines(text);
    // With the same text nothing happens, so a box already showing it stays shown.
    if (lines == this->text())
        return;
    hide();
    setText(lines);
    adjustSize();
}
