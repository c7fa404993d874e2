#pragma once
#include "components/panel_io/RunMessages.h"
#include "components/panel_io/operating/FrontComponent.h"

// The slide projector: shows the picture whose number arrives at its input
// (0..1000, cut to a whole number), handing over only changes.
class TBTProjektor : public TFrontComponent {
public:
    TBTProjektor();
    void SimStart() override;
    void Calculate() override;

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    Extended m_last = -1;
};

// The media player: plays, stops and positions its element's medium on
// falling edges of "|RUN", "|STP", "|RST"; "POS" in per cent of the length
// in and out. Without a medium (length 0) "POS" keeps its value and no seek
// is made. A medium that no media back end can play is reported once per
// run.
class TBTMediaPlayer : public TFrontComponent {
public:
    TBTMediaPlayer();
    void SimStart() override;
    void SimStop() override;
    void Calculate() override;
    // The element's "= RST": stop, then seek to the unclamped "POS" input.
    void Reset();
    // The media file the stand-alone builder copies.
    QString GetMediaFile() const;

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    void Seek(Extended pos);
    bool m_lastRun = false, m_lastStp = false, m_lastRst = false;
    Extended m_lastPos = 0;
    TRunReport m_report;
};
