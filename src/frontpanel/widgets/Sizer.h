#pragma once
#include "frontpanel/ElementGeometry.h"
#include <QPoint>
#include <QWidget>
#include <functional>

class QRubberBand;
class TFP_Element;
class TSizer;

// What a selection frame asks of its page.
class SizerHost {
public:
    virtual ~SizerHost() = default;
    // A press on the frame: true when the topmost element under the pointer
    // is another, unselected one, which the page then selects instead.
    virtual bool FramePressed(TSizer &frame, QPoint pagePos) = 0;
    // A press with Shift: the page takes the element out of the selection.
    virtual void FrameShiftPressed(TSizer &frame) = 0;
    // The pointer moved over the frame (page coordinates).
    virtual void FrameMouseMoved(QPoint pagePos) = 0;
};

// The frame the designer puts around each selected element: the element
// lies in it at (6, 6), the frame is 6 pixels larger on every side and shows
// eight handles. Pressing the body moves the whole selection (the page
// carries the move out through OnChange), a handle resizes this element
// with the grid, a fixed aspect ratio and Shift for grid edges; Ctrl moves
// and resizes by the exact pointer distance.
class TSizer : public QWidget {
    Q_OBJECT
public:
    TSizer(QWidget *page, SizerHost &host);
    ~TSizer() override;

    // Takes the element as its child at (6, 6) and wraps it.
    void Hold(TFP_Element *element);
    // Gives the element back to `page` at the frame's position + 6.
    TFP_Element *Release(QWidget *page);
    TFP_Element *Element() const { return m_element; }

    bool Sizeable() const { return m_sizeable; }
    void SetSizeable(bool sizeable);
    bool Moving = false;
    int ResizeHandle = 0;
    // The pending displacement of a move step, set before OnChange.
    QPoint Pending;

    std::function<void(TSizer &)> OnChange;
    std::function<void(TSizer &)> OnSetMoving;
    std::function<void(TSizer &)> OnResetMoving;
    std::function<void(TSizer &)> MachTransparent;

    // Fits the frame around its element (element size + 12).
    void FitToElement();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void StartMove(QPoint at);
    void UpdateBand(QPoint at, Qt::KeyboardModifiers mods);
    void ShowBand(const ElementGeometry::Band &b);

    SizerHost &m_host;
    TFP_Element *m_element = nullptr;
    bool m_sizeable = true;
    QPoint m_press;
    QPoint m_resizeStart;
    ElementGeometry::Band m_band;
    QRubberBand *m_rubber = nullptr;
};
