#pragma once
#include "frontpanel/switches/GradientFace.h"
#include <QWidget>
#include <functional>

// The gradient button control: a face with a colour gradient, a 3-D edge
// and a caption, active (a button that pushes in under the mouse) or
// passive (BisteKnopf: it only shows what its owner sets).
class TGradBtn : public QWidget {
public:
    explicit TGradBtn(QWidget *parent = nullptr);

    TGradBtnLook Look;
    std::function<void()> OnClick;
    std::function<void(Qt::MouseButton)> OnMouseDown;
    std::function<void(Qt::MouseButton)> OnMouseUp;

    void SetSwitchState(bool on);
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
