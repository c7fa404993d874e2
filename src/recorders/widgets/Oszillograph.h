#pragma once
#include "recorders/widgets/RecordedWindowBounds.h"
#include "core/paint/Colors.h"
#include "frontpanel/widgets/PanelRefresh.h"
#include "recorders/scope/ScopeScales.h"
#include "recorders/scope/ScopeSweep.h"
#include "recorders/widgets/ScopePrinting.h"
#include <QImage>
#include <QWidget>
#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QToolButton;
class QFrame;

// The screen of the oscilloscope: 10 x 10 divisions kept in an image, so a
// sample at a slow time base erases and draws only its own segment (with
// the grid over the same columns) and the widget copies just those columns.
class TScopeDisplay : public QWidget {
    Q_OBJECT
public:
    explicit TScopeDisplay(QWidget *parent = nullptr);
    const QImage &Image() const { return m_image; }
    // Columns copied to the screen since the last call (tests and benchmarks).
    int TakeUpdatedColumns();
    std::function<void()> OnDoubleClick;

signals:
    void Resized();

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    friend class TOscillograph;
    QImage m_image;
    int m_updatedColumns = 0;
};

// The two-channel oscilloscope window: the display and the tool panel
// (trigger, time per division, volts per division, print). It holds the
// sample buffer; the component's sweep fills it. Each sample is drawn into
// the screen picture at once; during a run the display repaints the columns
// drawn since at the panel's refresh.
class TOscillograph : public QWidget, public TRefreshedPicture {
    Q_OBJECT
public:
    explicit TOscillograph(QWidget *parent = nullptr);
    void ApplyLanguage();

    bool Aufnahme() const { return m_aufnahme; }
    void SetAufnahme(bool on);
    bool TriggerPositiv() const { return m_triggerPositiv; }
    void SetTriggerPositiv(bool on);
    bool ToolsVisible() const { return m_toolsVisible; }
    void SetToolsVisible(bool on);
    int TriggerIndex() const;
    void SetTriggerIndex(int index);
    double RangeA() const { return m_range[0]; }
    double RangeB() const { return m_range[1]; }
    void SetRangeA(double v);
    void SetRangeB(double v);
    int FarbStil() const { return m_farbStil; }
    void SetFarbStil(int style);
    double Threshold() const { return m_threshold; }
    void SetThreshold(double v) { m_threshold = v; }
    bool TakeManualStart();
    void SetShown(int channel, bool shown);
    bool Shown(int channel) const { return m_shown[size_t(channel & 1)]; }

    int TimebaseFactor() const;
    int WritePos() const { return m_writePos; }
    float Sample(int channel, int slot) const { return m_samples[size_t(channel & 1)][size_t(slot)]; }
    void PutSample(int slot, int channel, bool draw, float value);
    void PaintTo(QPainter &canvas, const QRect &r, bool withGrid) const;
    void RepaintDisplay();

    TScopeSettings Settings() const;
    void ApplySettings(const TScopeSettings &s);
    TPrintSettings &Print() { return m_print; }
    // The page as printed: settings line, headline, comments, the traces.
    void DrawPrintPage(QPainter &canvas, QSize page, bool blackWhite, bool background, bool preview);
    void PrintBtnClick();
    void PrintDirect();
    // Shows the window's messages (a print that failed); tests replace it.
    std::function<void(const QString &)> ShowError;

    // The host's docking: the tool panel's menu toggles it, closing a
    // floating window docks it again.
    std::function<void()> OnToggleDock, OnCloseRequest;
    // Before it docks: its record keeps the bounds it floated at.
    void KeepFloatingBounds() { m_bounds.KeepFloating(*this); }

    // The controls, by their names.
    TScopeDisplay *PB_Display;
    QFrame *Panel2;
    QToolButton *ToolBtn, *PrintBtn, *SB_Start, *SchwelleBtn, *TriggerBtn;
    QFrame *P_Color;
    QGroupBox *TriggerGroup, *TimebaseGroup, *RangeGroup;
    QComboBox *TriggerCombo, *CB_TimeBase, *RangeACombo, *RangeBCombo;

    void ToolBtnClick() { SetToolsVisible(!m_toolsVisible); }
    void TriggerBtnClick() { SetTriggerPositiv(!m_triggerPositiv); }
    void SB_StartClick() { m_manualStart = true; }
    void CB_TimeBaseChange();
    void RangeAComboChange();
    void RangeBComboChange();
    void TriggerComboChange();
    void SchwelleBtnClick();
    // An edition's own threshold dialog (release 3.0): it asks for the
    // threshold and sets it; without one the generic rows ask.
    using ThresholdDialog = std::function<void(TOscillograph &)>;
    static void InstallEditionThresholdDialog(ThresholdDialog dialog);

protected:
    void closeEvent(QCloseEvent *e) override;
    void RefreshPicture() override;

private:
    int RowOf(int channel, float value, int height) const;
    int XOf(int slot, int width) const;
    void DrawGridSegment(QPainter &p, int a, int b, int width, int height) const;
    void RedrawImage();
    ScopePrinting::Paint PagePainter();
    // Each shown channel through its first `points` slots, with a gap after
    // the newest sample.
    void DrawTraces(QPainter &canvas, int W, int H, int points) const;

    std::array<std::array<float, ScopeScales::kSlots>, 2> m_samples{};
    // The columns drawn since the last refresh.
    QRect m_drawn;
    int m_writePos = 0;
    std::array<bool, 2> m_shown{true, true};
    bool m_manualStart = false;
    double m_threshold = 0.0001;
    bool m_aufnahme = false, m_triggerPositiv = true, m_toolsVisible = true;
    std::array<double, 2> m_range{10, 10};
    int m_farbStil = ScopeScales::fsBlue;
    TRecordedWindowBounds m_bounds;
    TPrintSettings m_print = TScopeSettings::Defaults();
    double m_zoom = 1.0;
};
