#pragma once
#include "components/panel_io/operating/FrontComponent.h"

class StopwatchFace;

// The stop watch: started, stopped and reset by falling edges of its
// inputs or from its element; "T" the elapsed seconds, "$T" the text. The
// time lives in the element (counts of the 10 MHz performance counter).
// Where the edition counts tenths (release 3.0) it has one unnamed output,
// adds a tenth every 100 ms of display refreshes while running and keeps no
// state between runs.
class TBTStopUhr : public TFrontComponent {
public:
    TBTStopUhr();
    void SimStart() override;
    void Calculate() override;
    void RefreshDisplay() override;
    void SaveState(IniFile &ini, const QString &levelName) override;
    bool LoadState(IniFile &ini, const QString &levelName, bool flag) override;
    void Start();
    void Stop();
    void Reset();

protected:
    void SetUpElement() override;
    void DrawSymbol(QPainter &canvas) override;

private:
    void WriteTime(bool rounded);
    void ShowTenths(StopwatchFace &e);
    bool m_lastRun = false, m_lastStp = false, m_lastRst = false;
    // The edition's way: tenths counted on the display list, no state kept.
    const bool m_countsTenths;
    int64_t m_tenths = 0;
    bool m_refreshPhase = false;
};

// The alarm clock: "Q" goes HIGH, latched, once the wall clock passes the
// element's alarm time (and weekday), checked once a second.
class TBTSchaltUhr : public TFrontComponent {
public:
    TBTSchaltUhr();
    void SimStart() override;
    void Calculate() override;
    void RefreshDisplay() override;
    QString GetHint() const override;
    void SaveState(IniFile &ini, const QString &levelName) override;
    bool LoadState(IniFile &ini, const QString &levelName, bool flag) override;
    bool Triggered() const { return m_triggered; }

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    int m_counter = 0;
    bool m_lastRst = false;
    int m_lastCheck = 0;
    bool m_triggered = false;
};

// The weekly and daily time switches: "Q" follows the element's check,
// once a second from the display refresh.
class TTimeSwitchComponent : public TFrontComponent {
public:
    void SimStart() override;
    void Calculate() override {}
    void RefreshDisplay() override;

protected:
    explicit TTimeSwitchComponent(const TFrontDescription &description);
    void DrawSymbol(QPainter &canvas) override;

private:
    int m_counter = 0;
};

class TBTWochenSchaltuhr : public TTimeSwitchComponent {
public:
    TBTWochenSchaltuhr();
};

class TBTTagesSchaltuhr : public TTimeSwitchComponent {
public:
    TBTTagesSchaltuhr();
};

// The system time: "ms", "S", "M", "H" and "$" in every step.
class TBTSysTime : public TFrontComponent {
public:
    TBTSysTime();
    void Calculate() override;
    QString GetHint() const override;
    static QString TimeText(const QTime &t);

protected:
    void DrawSymbol(QPainter &canvas) override;
};

// The system date: "DOW" (1 = Sunday), "D", "M", "Y" and "$".
class TBTSysDate : public TFrontComponent {
public:
    TBTSysDate();
    void Calculate() override;
    QString GetHint() const override;
    static QString DateText(const QDate &d);

protected:
    void DrawSymbol(QPainter &canvas) override;
};

// A small clock face with hands (and bells when `bells`).
void DrawClockFace(QPainter &canvas, QPoint centre, int diameter, bool bells);
