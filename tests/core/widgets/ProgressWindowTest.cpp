// The progress window of a preparation: drawn as soon as it is shown, its
// caption the progress text, its bar the position.
#include "core/widgets/Fortschritt.h"
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QProgressBar>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

TEST(ProgressWindowTest, ShowingDrawsTheBarBeforeThePreparationGoesOn)
{
    TProgressWindow window;
    PaintCounter painted(window.Progress);
    window.SetPosition(0);
    window.SetCaption(QStringLiteral("Start..."));
    // The preparation runs without the event loop: what Show draws is all
    // the user sees until the first pause.
    window.Show();
    EXPECT_TRUE(window.isVisible());
    EXPECT_GE(painted.paints, 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Start..."));
    EXPECT_EQ(window.size(), QSize(444, 8));
    window.Close();
    EXPECT_FALSE(window.isVisible());
}

// Whether the pixel at `fraction` of the width, half-way down, has the
// bar's colour.
bool FilledAt(TProgressWindow &window, double fraction)
{
    const QImage image = window.grab().toImage();
    const QColor filled = window.Progress->palette().color(QPalette::Highlight);
    const QColor c = image.pixelColor(int(image.width() * fraction), image.height() / 2);
    return std::abs(c.red() - filled.red()) + std::abs(c.green() - filled.green()) +
               std::abs(c.blue() - filled.blue()) <
           120;
}

TEST(ProgressWindowTest, TheBarFillsToThePosition)
{
    TProgressWindow window;
    window.SetPosition(50);
    window.Show();
    EXPECT_TRUE(FilledAt(window, 0.25));
    EXPECT_FALSE(FilledAt(window, 0.75));
    window.SetPosition(100);
    EXPECT_TRUE(FilledAt(window, 0.75));
    window.Close();
}

} // namespace
