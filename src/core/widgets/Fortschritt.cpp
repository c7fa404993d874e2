#include "core/widgets/Fortschritt.h"
#include <QApplication>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

TProgressWindow::TProgressWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowDoesNotAcceptFocus)
{
    // The keys stay with the editor: Esc must still reach it once the run starts.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Progress = new QProgressBar(this);
    Progress->setRange(0, 100);
    Progress->setTextVisible(false);
    layout->addWidget(Progress);
    setFixedSize(kClientWidth, kClientHeight);
}

void TProgressWindow::Show()
{
    m_previousActive = QApplication::activeWindow();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r = rect();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    show();
    DrawNow();
    m_sinceEvents.start();
}

void TProgressWindow::DrawNow()
{
    // The preparation keeps the event loop busy: the window is drawn here,
    // once the window system shows it, or it stays a bare frame.
    QElapsedTimer waited;
    waited.start();
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < kShowWaitMs)
        QCoreApplication::processEvents(kPaintOnly, 10);
    repaint();
    QCoreApplication::processEvents(kPaintOnly);
}

void TProgressWindow::SetCaption(const QString &caption)
{
    setWindowTitle(caption);
    // The window system takes the new caption at the next pass of events.
    if (isVisible())
        KeepResponsive();
}

void TProgressWindow::SetPosition(int percent) { Progress->setValue(std::clamp(percent, 0, 100)); }

void TProgressWindow::KeepResponsive()
{
    if (m_sinceEvents.isValid() && m_sinceEvents.elapsed() < kResponsiveIntervalMs)
        return;
    m_sinceEvents.start();
    QCoreApplication::processEvents(kPaintOnly);
}

void TProgressWindow::Close()
{
    const bool hadKeys = isActiveWindow();
    hide();
    // Window systems that activate every new window would leave the keys
    // (Esc, F9) with nobody once this one is gone. They go back before the
    // run starts, which asks who has them (the front panel takes them
    // otherwise).
    if (m_previousActive && m_previousActive->isVisible()) {
        m_previousActive->activateWindow();
        if (hadKeys)
            QCoreApplication::processEvents(kPaintOnly);
    }
    m_previousActive = nullptr;
}
