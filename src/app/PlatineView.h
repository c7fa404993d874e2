#pragma once
#include <QAbstractScrollArea>

class TPlatine;
class PlatineEditor;

// Shows one circuit sheet: paints it at its zoom and view offset, scrolls
// over the whole sheet and zooms with the wheel at the cursor. The view
// keeps the sheet's ParentSize and view offset in step with its own size
// and scroll bars. The mouse over the view edits the sheet (PlatineEditor).
class PlatineView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PlatineView(QWidget *parent = nullptr);
    ~PlatineView() override;

    // The sheet stays owned by the caller.
    void SetSheet(TPlatine *sheet);
    TPlatine *Sheet() const { return m_sheet; }

    // The scroll bars take the sheet's view offset, and the sheet takes back
    // what the scroll bars allow.
    void FollowSheetView();

    // The mouse editing of the shown sheet.
    PlatineEditor *Editor() const { return m_editor; }

signals:
    // The sheet changed its editing mode by itself (0 zoom, 1 select, 2 wire
    // drawing, 3 placing, 4 text); the host presses the matching button.
    void ModeChanged(int mode);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void UpdateScrollRanges();
    void OnUpdateRequested(const QRect &rect);

    TPlatine *m_sheet = nullptr; // cleared when the sheet goes
    PlatineEditor *m_editor = nullptr; // a child of the view
    bool m_following = false;
};
