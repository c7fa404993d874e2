#include "props/TitleBar.h"
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QLayout>
#include <QWidget>

namespace {

// Widens the window it watches when the window shows or its title changes.
class TitleBarKeeper : public QObject {
public:
    explicit TitleBarKeeper(QWidget &window) : QObject(&window), m_window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window &&
            (event->type() == QEvent::Show || (event->type() == QEvent::WindowTitleChange && m_window.isVisible())))
            Widen();
        return false;
    }

private:
    void Widen()
    {
        const int needs = TitleBar::Needs(m_window);
        // A window of a fixed size keeps it, at the width its title needs.
        if (m_window.maximumWidth() < needs)
            m_window.setMaximumWidth(needs);
        if (m_window.minimumWidth() < needs) {
            // A layout that fixes the window's size to its contents sets
            // the minimum anew: it lets the window grow instead.
            if (QLayout *layout = m_window.layout(); layout && layout->sizeConstraint() == QLayout::SetFixedSize)
                layout->setSizeConstraint(QLayout::SetMinimumSize);
            m_window.setMinimumWidth(needs);
        }
        if (m_window.width() < needs)
            m_window.resize(needs, m_window.height());
    }

    QWidget &m_window;
};

} // namespace

namespace TitleBar {

int Needs(const QWidget &window)
{
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int button = metrics.height() + 8;
    return metrics.horizontalAdvance(window.windowTitle()) + 5 * button;
}

void KeepWhole(QWidget &window)
{
    if (!window.findChild<TitleBarKeeper *>(QString(), Qt::FindDirectChildrenOnly))
        window.installEventFilter(new TitleBarKeeper(window));
}

} // namespace TitleBar
