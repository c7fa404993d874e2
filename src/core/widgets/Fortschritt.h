#pragma once
#include "core/sheet/SimulationServices.h"
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

class QProgressBar;

// The progress window of a long preparation: a tool window without title
// buttons, centred on the screen, whose caption carries the progress text.
class TProgressWindow : public QWidget, public SimulationProgress {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 444;
    static constexpr int kClientHeight = 8;
    // The event loop runs at most this often while the preparation works.
    static constexpr int kResponsiveIntervalMs = 50;
    // What the window lets the event loop do while the preparation works:
    // paint, no input. The preparation runs inside an event, and input
    // taken here would reach a half-prepared design. (A request to end the
    // program can come through; the main window closes once the run it
    // prepares has started.)
    static constexpr QEventLoop::ProcessEventsFlags kPaintOnly = QEventLoop::ExcludeUserInputEvents;
    // Showing waits at most this long for the window system to show the
    // window, which is then drawn before the preparation goes on.
    static constexpr int kShowWaitMs = 500;

    explicit TProgressWindow(QWidget *parent = nullptr);

    void Show() override;
    void SetCaption(const QString &caption) override;
    void SetPosition(int percent) override;
    void KeepResponsive() override;
    void Close() override;

    QProgressBar *Progress = nullptr;

private:
    void DrawNow();
    QElapsedTimer m_sinceEvents;
    QPointer<QWidget> m_previousActive;
};
