#pragma once
#include "core/paint/Colors.h"
#include "recorders/RecorderRecords.h"
#include "recorders/XYPlot.h"
#include <QWidget>
#include <functional>

class IniFile;
class QMenu;
class TGraf;

// The x-y recorder as a panel: a chart with a numeric x axis that keeps one
// point per pixel column (a new point replaces its column's), and a yellow
// marker on the current input point.
class TFPXYView : public QWidget {
    Q_OBJECT
public:
    explicit TFPXYView(QWidget *parent = nullptr);

    TGraf *Graf() const { return m_graf; }
    QWidget *Marker() const { return m_marker; }
    const XYPlot &Plot() const { return m_plot; }

    double Low = -10, High = 10;
    QString Unit = QStringLiteral("mA");
    double XLow() const { return m_plot.XLow; }
    double XHigh() const { return m_plot.XHigh; }
    void SetXRange(double low, double high);
    QString XUnit = QStringLiteral("mV");

    std::function<void()> OnAdd;
    // The properties menu entry (the element opens its dialog).
    std::function<void()> OnProperties;

    int SlotCount() const;
    void SetPoint(double value, double x);
    void MoveMarker(double value, double x);
    void ResetPlot();
    void RebuildCurve();
    void MenuAction(int tag);
    void HotkeyAction(int action);
    void HotkeyRelease(int action);
    QMenu *ContextMenu() const { return m_menu; }
    static QStringList HotkeyActions();
    // Repaints of the plot since creation (tests check that a repeated point paints once).
    int Repaints() const { return m_repaints; }

    XyRecorderRecord ToRecord() const;
    void ApplyRecord(const XyRecorderRecord &r);
    void SetBackground(TColor c);
    void SaveState(IniFile &ini, const QString &section) const;
    bool LoadState(IniFile &ini, const QString &section, bool checkOnly);

protected:
    void resizeEvent(QResizeEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    void ApplyRanges();
    XYPlot m_plot;
    TGraf *m_graf;
    QWidget *m_marker;
    QMenu *m_menu;
    int m_repaints = 0;
};
