/*
 * Wraps a TGradBtnLook in a widget: mouse and key events change the look's pressed state and ask
 * for a repaint, and paintEvent hands the look to GradientFace::Paint. A left release inside the
 * widget, Enter, or the caption's accelerator key all go through Click. Click ignores a passive
 * face, lets the look react, repaints at once and then calls OnClick. OnMouseDown runs before the
 * look is pressed, and OnMouseUp runs after any click.
 */
#include "frontpanel/widgets/switches/GradBtn.h"
#include "frontpanel/widgets/FP_Element.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TGradBtn::TGradBtn(QWidget *parent) : QWidget(parent)
{
    resize(75, 25);
    setFocusPolicy(Qt::TabFocus);
    // With this attribute Qt does not erase the background first, so GradientFace::Paint must
    // cover the full width and height it is given.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGradBtn::SetSwitchState(bool on)
{
    Look.SetSwitchState(on);
    update();
}

void TGradBtn::Click()
{
    if (Look.BisteKnopf)
        return;
    Look.Click();
    repaint(); // the face shows released before the handler runs
    if (OnClick)
        OnClick();
}

void TGradBtn::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    GradientFace::Paint(p, width(), height(), Look);
    // The mark shows the focus of the parent, not of this button, which only takes focus by Tab.
    if (parentWidget() && parentWidget()->hasFocus())
        TFP_Element::DrawFocusMark(p);
}

void TGradBtn::mousePressEvent(QMouseEvent *event)
{
    if (OnMouseDown)
        OnMouseDown(event->button());
    Look.MouseDown(event->button() == Qt::LeftButton);
    update();
}

void TGradBtn::mouseReleaseEvent(QMouseEvent *event)
{
    // A left release over the control is a click, before the release.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Click();
    if (OnMouseUp)
        OnMouseUp(event->button());
    Look.MouseUp();
    update();
}

void TGradBtn::keyPressEvent(QKeyEvent *event)
{
    int accelerator = -1;
    const QString plain = GradientFace::PlainCaption(Look.Caption, &accelerator);
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The accelerator is the caption character after its marker; the typed text must equal that
    // one character, ignoring case, so "&Start" answers to s or S.
    const bool matches = accelerator >= 0 && !event->text().isEmpty() &&
                         event->text().compare(plain.mid(accelerator, 1), Qt::CaseInsensitive) == 0;
    if ((enter || matches) && isEnabled()) {
        Click();
        return;
    }
    QWidget::keyPressEvent(event);
}
