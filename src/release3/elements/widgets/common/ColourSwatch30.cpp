/*
 * Shows one colour as a filled, boxed frame. A left click released inside it, or a call to Pick,
 * opens the colour picker at the current colour, and a different choice is stored and signalled.
 */
#include "release3/elements/widgets/common/ColourSwatch30.h"
#include "props/PropPickers.h"
#include <QMouseEvent>
#include <QPainter>

TColourSwatch30::TColourSwatch30(const QString &objectName, QWidget *parent) : QFrame(parent)
{
    setObjectName(objectName);
    setFrameShape(QFrame::Box);
    setMinimumSize(32, 20);
    setCursor(Qt::PointingHandCursor);
}

void TColourSwatch30::SetColour(TColor colour)
{
    m_colour = colour;
    update();
}

void TColourSwatch30::Pick()
{
    const TColor chosen = PropPickers::PickColor(m_colour);
    if (chosen == m_colour)
        return;
    SetColour(chosen);
    emit ColourChanged(chosen);
}

void TColourSwatch30::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(contentsRect(), Colors::ToQColor(m_colour));
    // The painter is ended here so that QFrame::paintEvent can open its own painter and draw the
    // box over the fill.
    p.end();
    QFrame::paintEvent(event);
}

void TColourSwatch30::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Pick();
}
