#pragma once
#include "core/files/SaveFile.h"
#include "frontpanel/widgets/FP_Element.h"
#include "frontpanel/widgets/PanelRefresh.h"
#include "recorders/plotter/PlotterPen.h"
#include <QImage>
#include <QRegion>
#include <functional>
#include <optional>

// The pen plotter element: a 32-bit picture on which the pen draws straight
// lines between successive positions inside the ranges, under or over a
// cartesian or polar grid with centre lines and range labels; afterglow
// fades the drawing into the background. The picture is copied, saved as
// JPEG or BMP (also time-stamped into the data folder) and printed.
class TStiftplotter : public TFP_Element, public PlotterFace, public TRefreshedPicture {
    Q_OBJECT
public:
    explicit TStiftplotter(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TStiftplotter"); }
    static QStringList HotkeyNames();

    TPlotterRecord &Settings() { return m_settings; }
    const TPlotterRecord &Settings() const { return m_settings; }
    const QImage &Picture() const { return m_buffer; }
    QPoint LastPixel() const { return m_lastPixel; }
    bool MarkerShown() const { return m_pen.marker; }

    // PlotterFace
    void SetPen(const TPlotterPen &pen) override { m_pen = pen; }
    void MovePen() override;
    void ClearDrawing() override;
    void FadeDrawing() override;
    void StartRun() override { m_failureReported = false; }

    void DrawGrid(QPainter &p);
    void CopyPicture();
    bool SavePicture(const QString &path, QString *error, SaveFile::Links links = SaveFile::Links::Follow);
    // Into the program's data folder under the hint, date and time; the
    // path written, or empty after a failure (reported once per run).
    QString SaveToDataFolder();
    void MenuCommand(int tag);
    void DrawPrintPage(QPainter &canvas, QSize page, bool preview);
    void PrintDirect();
    // A failed save's message (tests replace the message box).
    std::function<void(const QString &)> ShowError;

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    void SetHintergrundFarbe(TColor colour) override;

protected:
    void Paint(QPainter &p) override;
    void resizeEvent(QResizeEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void HotkeyAction(int action, bool down) override;
    // The parts the pen drew on since the last refresh.
    void RefreshPicture() override;

private:
    QRect Surface() const;
    void Drawn(const QRect &part);
    void ClearBackground();
    void Report(const QString &error);

    TPlotterRecord m_settings;
    TPlotterPen m_pen;
    QRegion m_drawn;
    QImage m_buffer;
    QPoint m_lastPixel{-1, -1};
    QPoint m_marker{1, 1};
    bool m_continuing = false;
    QStringList m_labels;
    // The range labels as they were before a run first renamed them: the
    // labels name the run's ranges, so the change check compares these.
    std::optional<QStringList> m_designLabels;
    bool m_failureReported = false;
    double m_zoom = 0.5;
};
