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
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void THintBox::SetHintText(const QString &text)
{
    if (text == this->text())
        return;
    hide();
    setText(text);
    adjustSize();
}
