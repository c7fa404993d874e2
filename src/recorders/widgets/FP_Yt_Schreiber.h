#pragma once
#include "core/paint/Colors.h"
#include "recorders/GraphFile.h"
#include "recorders/RecorderRecords.h"
#include "recorders/YtRecording.h"
#include <QTimer>
#include <QWidget>
#include <functional>

class IniFile;
class QAction;
class QMenu;
class QToolButton;
class TGraf;
class TYT_Control;

// The y(t) recorder as a panel: four channels of samples in a recorder
// chart with its tool bar. It keeps every sample of a recording, zooms,
// pages, prints, copies, saves and loads graph files and plays a recording
// back; its component samples on the view's timer and asks it to record,
// play or stop through the four events.
class TFPGrafView : public QWidget {
    Q_OBJECT
public:
    explicit TFPGrafView(QWidget *parent = nullptr);
    ~TFPGrafView() override;

    TGraf *Graf() const { return m_graf; }
    TYT_Control *Controls() const { return m_controls; }
    YtRecording &Recording() { return m_rec; }
    QTimer &Timer() { return m_timer; }

    // --- Settings ---------------------------------------------------------------
    double TimeWindow = 0; // seconds; 0: no window
    double Low = -10, High = 10;
    QString Unit = QStringLiteral("mV");
    int TimebaseIndex = 0;
    QString ExportPrefix, ImportFile;
    bool Overwrite = false;
    bool SkipNextStateLoad = false;
    bool Running() const { return m_running; }
    bool PlayingBack = false;
    bool BedienteilSichtbar() const { return m_controlsVisible; }
    void SetBedienteilSichtbar(bool v);

    // --- Events the component sets ---------------------------------------------
    std::function<void()> OnTimebaseChanged, OnRecord, OnPlay, OnStop;
    // The properties button and menu entry (the element opens its dialog).
    std::function<void()> OnProperties;

    // --- Operations -------------------------------------------------------------
    void AddPoint(int channel, double time, double value);
    void FollowData(int n);
    void Clear();
    void ZoomAll();
    void ZoomReset();
    void PageForward();
    void PageBack();
    void RebuildDisplay();
    int FirstVisibleSample() const;
    int LastVisibleSample() const;
    void ApplyTimebase();
    void SetSamplePeriod(double seconds);
    double SamplePeriod() const { return m_rec.SamplePeriod; }
    void TimebaseSelected();
    void SetRunning(bool on);
    void ShowCursorValues();
    void ButtonAction(int tag);
    void HotkeyAction(int action);
    void HotkeyRelease(int action);
    QMenu *ContextMenu() const { return m_menu; }
    // The menu's entry of a tool-bar action, or none.
    QAction *MenuEntry(int tag) const;
    void MenuPopup();
    void ToggleControls() { SetBedienteilSichtbar(!m_controlsVisible); }
    static QStringList HotkeyActions();

    // --- Files ------------------------------------------------------------------
    GraphFile::Data ToGraphData() const;
    bool SaveToFile(const QString &path, SaveFile::Links links, QString *error);
    // Replaces the recording only when the whole file was read; else the
    // error is given and the current data stays.
    bool LoadFromFile(const QString &path, QString *error);
    // Asks for a file name (tests answer instead of a file dialog).
    std::function<QString(bool save)> AskFileName;
    // Shows an error to the user (tests record it).
    std::function<void(const QString &)> ShowError;

    // --- Record and state ------------------------------------------------------
    YtRecorderRecord ToRecord() const;
    void ApplyRecord(const YtRecorderRecord &r);
    void SetBackground(TColor c);
    void SaveState(IniFile &ini, const QString &section) const;
    bool LoadState(IniFile &ini, const QString &section, bool checkOnly);

protected:
    void resizeEvent(QResizeEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    void BuildMenu();
    void Repaint();
    int GridWidth() const;
    void SaveDialog();
    void LoadDialog();

    YtRecording m_rec;
    TGraf *m_graf;
    TYT_Control *m_controls;
    QToolButton *m_toggle;
    QMenu *m_menu;
    QTimer m_timer;
    bool m_running = false;
    bool m_controlsVisible = true;
    int64_t m_lastRedraw = 0;
};
