#pragma once
#include "core/sheet/Selector.h"
#include <QCursor>
#include <QObject>
#include <QPoint>
#include <QTimer>
#include <memory>
#include <vector>

class QPainter;
class QWidget;
class TPlatine;
class TBauteil;

// The mouse editing of one circuit sheet in the view that shows it: the five
// modes (zoom, select, wire drawing, placing, text), dragging with grid snap
// and stretching wires, the rubber band, the temporary wire line, the
// crosshair and auto-scrolling near the view's edges. Points handed in are
// pixels of `surface`, the widget whose pixels are the sheet's device
// pixels.
class PlatineEditor : public QObject {
    Q_OBJECT
public:
    static constexpr int kScrollInterval = 20; // ms
    static constexpr int kScrollMargin = 20;   // pixels from the view's edge
    static constexpr int kDragInvalidateMargin = 50; // sheet units
    static constexpr int kTempLineWidth = 5;   // sheet units
    static constexpr int kRubberLineWidth = 3; // sheet units

    enum ScrollDirection : int { ScrollNone = 0, ScrollUp = 1, ScrollDown = 2, ScrollLeft = 3, ScrollRight = 4 };

    explicit PlatineEditor(QWidget *surface, QObject *parent = nullptr);
    ~PlatineEditor() override;

    // Ends whatever was under way on the old sheet.
    void SetSheet(TPlatine *sheet);
    // The sheet is being destroyed: drops it and the aids without touching it.
    void ForgetSheet();

    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &at);
    void MouseMove(Qt::KeyboardModifiers modifiers, const QPoint &at);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &at);
    void DblClick(const QPoint &at);

    // Paints the aids over the sheet's picture.
    void PaintAids(QPainter &canvas) const;

    // Drops what hangs at the pointer for placing, as a right click does.
    void CancelPlacing();

    // While the sheet confines the mouse: the point kept inside the view.
    QPoint Confine(const QPoint &at) const;

    // --- State, for the view and for tests -------------------------------------
    const TSelector *SelectionBand() const { return m_band.get(); }
    const TTempline *TempLine() const { return m_tempLine.get(); }
    const TFadenKreuz *CrossHair() const { return m_crossHair.get(); }
    const std::vector<TGummibandPoint> &RubberBandPoints() const { return m_rubberPoints; }
    bool RubberBandWiresOn() const { return m_rubberWires; }
    int Direction() const { return m_direction; }
    // The cursor the sheet asked for last (ScreenCursors ids), or
    // kHostCursor after placing gave the host's cursor back.
    static constexpr int kHostCursor = -2;
    int CursorId() const { return m_cursorId; }
    bool PointerConfined() const { return m_confined; }

private:
    void OnSheetModeChange();
    void SelectClick(const QPoint &at, Qt::KeyboardModifiers modifiers, Qt::MouseButton button);
    void WireClick(const QPoint &at, Qt::MouseButton button);
    void CreateText(const QPoint &sheetPoint);
    bool ToggleInversionAt(const QPoint &sheetPoint);
    bool OverConnectPoint(const QPoint &sheetPoint) const;
    bool OverPinEdge(const QPoint &sheetPoint) const;
    void SetModeBySheet(int mode);

    void StartDrag(const QPoint &at);
    void DragStep(const QPoint &at);
    void EndDrag(Qt::MouseButton button);
    void StartRubberBandWires();
    void FinishRubberBandWires();
    void InvalidateRubberLines();
    TRect SelectedBounds(bool *found) const;

    void EndBand(bool selectObjects, Qt::KeyboardModifiers modifiers);
    void EndWire();
    void ShowTempLine(bool shown);
    void ShowCrossHair(bool shown);
    // Drops a wire or band left over from a mode the host switched away from.
    void DropStaleActivity();

    void UpdateDirection(const QPoint &at);
    void AutoScroll();
    void SyncConfinement();
    void RequestCursor(int id);
    void Invalidate(const QRect &device);
    void InvalidateSheetArea(const TRect &sheet);

    QWidget *m_surface;
    TPlatine *m_sheet = nullptr;
    std::unique_ptr<TSelector> m_band;
    std::unique_ptr<TTempline> m_tempLine;
    std::unique_ptr<TFadenKreuz> m_crossHair;
    std::vector<TGummibandPoint> m_rubberPoints;
    bool m_rubberWires = false;
    // The drag's origin in sheet units: the sheet keeps it in view pixels,
    // which the view's scrolling would shift under a running drag.
    QPoint m_dragFrom;
    bool m_dragFromValid = false;
    int m_direction = ScrollNone;
    QTimer m_scrollTimer;
    QPoint m_lastAt;
    Qt::KeyboardModifiers m_lastModifiers;
    int m_cursorId = 0;
    bool m_confined = false;
    // Placing shows the hand; the cursor before it comes back afterwards.
    bool m_placing = false;
    QCursor m_savedCursor;
};
