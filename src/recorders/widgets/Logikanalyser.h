#pragma once
#include "recorders/widgets/RecordedWindowBounds.h"
#include "core/paint/Colors.h"
#include "frontpanel/widgets/PanelRefresh.h"
#include "recorders/analyser/AnalyserRecording.h"
#include "recorders/widgets/ScopePrinting.h"
#include <QLabel>
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QRadioButton;
class QToolButton;

// One trace of the logic analyser: 100 one-bit samples as a square wave,
// HIGH stretches filled white on request. It paints no background.
class TKanalDisplay : public QWidget {
    Q_OBJECT
public:
    explicit TKanalDisplay(QWidget *parent = nullptr);
    std::array<bool, 100> Samples{};
    TColor Colour = 0x00FF00;
    bool Fill = false;
    // Mouse press, move and release at a column of the display (not the left button).
    std::function<void(int x, Qt::MouseButton button)> OnPress, OnMove, OnRelease;
    // The trace for the printed page, at the painter's origin.
    void PrintTrace(QPainter &p, bool blackWhite) const;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
};

// The eight-channel logic analyser window: eight traces with their name
// labels, a measuring cursor laid over them as a line, the tool panel for
// trigger, slope, clock and printing.
class TMyAnalyser : public QWidget, public TRefreshedPicture {
    Q_OBJECT
public:
    explicit TMyAnalyser(QWidget *parent = nullptr);
    void ApplyLanguage();

    bool Aufnahme() const { return m_aufnahme; }
    void SetAufnahme(bool on);
    bool TriggerPositiv() const { return m_triggerPositiv; }
    void SetTriggerPositiv(bool on);
    bool ToolsVisible() const { return m_toolsVisible; }
    void SetToolsVisible(bool on);
    int TriggerIndex() const;
    void SetTriggerIndex(int index);
    bool TakeManualStart() { return std::exchange(m_manualStart, false); }
    int ClockMode() const;
    // Checks a clock's radio button and runs its click handler (ends a recording).
    void ChooseClock(int mode);
    int SysClockDivisor() const;
    int TimeClockTicks() const;

    void PutSample(int slot, uint8_t bits);
    void RepaintChannels();
    void FillTriggerList();
    void SetFill(bool on);
    void LayoutChannels();
    int Progress() const { return m_progress; }

    TKanalDisplay *Trace(int k) const { return m_traces[size_t(k)]; }
    QLabel *Label(int k) const { return m_labels[size_t(k)]; }
    void SetChannelColour(int k, TColor c);
    // The measuring cursor: visible, and its column on the display.
    bool CursorShown() const;
    int CursorColumn() const;

    TAnalyserSettings Settings() const;
    void ApplySettings(const TAnalyserSettings &s, bool rising);
    TPrintSettings &Print() { return m_print; }
    void DrawPrintPage(QPainter &canvas, QSize page, bool blackWhite, bool background, bool preview);
    void PrintBtnClick();
    void PrintDirect();
    // Shows the window's messages (a print that failed); tests replace it.
    std::function<void(const QString &)> ShowError;
    // A double click on the display or a label (the element opens its dialog).
    std::function<void()> OnDoubleClick;
    // Where a double click on a channel name goes instead, when a program
    // installs it (the release-3.0 program edits the name and its font
    // there). Afterwards, OK or not, the trigger list takes the names again
    // and the label's change event runs.
    using LabelEditor = std::function<void(QLabel &label, bool fontChangeable, QWidget *parent)>;
    static void InstallLabelEditor(LabelEditor editor);
    // The channel names are stored without their font, so none is offered.
    bool LabelFontChangeable = false;
    std::function<void(int channel)> OnLabelChange;

    // The host's docking: the tool panel's menu toggles it, closing a
    // floating window docks it again.
    std::function<void()> OnToggleDock, OnCloseRequest;
    // Before it docks: its record keeps the bounds it floated at.
    void KeepFloatingBounds() { m_bounds.KeepFloating(*this); }

    QWidget *P_Display;
    QFrame *Panel2, *P_Color, *P_Fortschritt;
    QToolButton *ToolBtn, *PrintBtn, *SB_Start, *TriggerBtn;
    QGroupBox *TriggerGroup, *TimebaseGroup;
    QComboBox *TriggerCombo, *CB_Systemtakt, *CB_TimeBase;
    QRadioButton *RB_System, *RB_Time, *RB_Ext;
    QCheckBox *cb_Fill;

    void SB_StartClick() { m_manualStart = true; }
    void TriggerBtnClick() { SetTriggerPositiv(!m_triggerPositiv); }
    void ToolBtnClick() { SetToolsVisible(!m_toolsVisible); }
    void TriggerComboChange();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The progress bar follows the samples at the panel's refresh.
    void RefreshPicture() override;

private:
    void ClockClicked();
    void CursorPress(int x, Qt::MouseButton b);
    void CursorMove(int x);
    void CursorRelease(Qt::MouseButton b);
    // Where the edition lets the display itself move the cursor: its mouse
    // events at their own columns; presses on a channel name stop there.
    bool DisplayMouse(QObject *watched, QEvent *event);

    // The edition's: the display between and beside the traces moves the cursor too.
    const bool m_cursorOnDisplay;
    std::array<TKanalDisplay *, 8> m_traces{};
    std::array<QLabel *, 8> m_labels{};
    QWidget *m_cursor;
    QWidget *m_bar;
    bool m_dragging = false;
    bool m_aufnahme = false, m_triggerPositiv = true, m_toolsVisible = true, m_manualStart = false;
    int m_progress = 0;
    TRecordedWindowBounds m_bounds;
    TPrintSettings m_print = TAnalyserSettings::Defaults();
    double m_zoom = 0.5;
};
