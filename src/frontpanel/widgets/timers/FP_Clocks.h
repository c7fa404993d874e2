/*
 * Declares the stopwatch and alarm-clock front-panel elements. Each is both an element and a face
 * through which its component drives it. The stopwatch keeps start and current counts, a running
 * flag, and the last text built and the last text shown. The component sets these and then calls
 * UpdateDisplay. The alarm clock exposes its time and weekday through the face and lets the
 * component bind a reset event.
 */
#pragma once
#include "frontpanel/faces/InputFaces.h"
#include "frontpanel/widgets/FP_Element.h"

class QMenu;

// The stopwatch display: hours:minutes:seconds:milliseconds of the counts
// its component moves; start, stop and reset from its menu and hotkeys.
class TStopUhr : public TFP_Element, public StopwatchFace {
    Q_OBJECT
public:
    explicit TStopUhr(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TStopUhr"); }

    TColor TextColor = Colors::clBlack;

    // StopwatchFace
    bool Running() const override { return m_running; }
    // Sets only the flag; nothing is redrawn here.
    void SetRunning(bool running) override { m_running = running; }
    int64_t StartCount() const override { return m_start; }
    int64_t CurrentCount() const override { return m_current; }
    void SetCounts(int64_t start, int64_t current) override;
    void UpdateDisplay() override;
    QString TimeText() const override { return m_text; }
    void BindEvents(ElementEvent onStart, ElementEvent onStop, ElementEvent onReset) override;

    QString BuildTimeText();
    QMenu *PopupMenu() const { return m_menu; }

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;

protected:
    void Paint(QPainter &p) override;
    void HotkeyAction(int action, bool down) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Calls the event only when one is bound; an unbound event is ignored.
    void Fire(const ElementEvent &e) const
    {
        if (e)
            e();
    }
    bool m_running = false;
    // The latest text built; UpdateDisplay compares it with m_shown to decide whether to repaint.
    QString m_text = QStringLiteral("00:00:00:000");
    // The text at the last repaint request.
    QString m_shown = QStringLiteral("00:00:00:000");
    int64_t m_start = 0;
    int64_t m_current = 0;
    ElementEvent m_onStart, m_onStop, m_onReset;
    QMenu *m_menu = nullptr;
};

// The alarm clock: today's weekday and time over the alarm's.
class TSchaltUhr : public TFP_Element, public AlarmClockFace {
    Q_OBJECT
public:
    explicit TSchaltUhr(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TSchaltUhr"); }

    TColor TimeColor = Colors::clBlack;
    TColor AlarmColor = 0x000080;
    double AlarmTimeValue = 0; // time of day in days
    int AlarmWeekdayValue = 0; // 0 every day, 1..7 Sunday .. Saturday

    static QString WeekdayName(int day);

    // AlarmClockFace
    double AlarmTime() const override { return AlarmTimeValue; }
    int AlarmWeekday() const override { return AlarmWeekdayValue; }
    void InvalidateTime() override;
    // The event fired by hotkey action 1.
    void SetOnReset(ElementEvent onReset) override { m_onReset = std::move(onReset); }

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    void SaveState(IniFile &ini, const QString &prefix) override;
    bool LoadState(IniFile &ini, const QString &prefix, bool checkOnly) override;

protected:
    void Paint(QPainter &p) override;
    void HotkeyAction(int action, bool down) override;

private:
    ElementEvent m_onReset;
};
