#pragma once
#include <QAbstractScrollArea>

class TPlatine;

// Shows one circuit sheet: paints it at its zoom and view offset, scrolls
// over the whole sheet and zooms with the wheel at the cursor. The view
// keeps the sheet's ParentSize and view offset in step with its own size
// and scroll bars.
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

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void UpdateScrollRanges();
    void OnUpdateRequested(const QRect &rect);

    TPlatine *m_sheet = nullptr; // cleared when the sheet goes
    bool m_following = false;
};
