#include "props/FieldWidth.h"
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace FieldWidth {

int ForText(const QLineEdit &edit, qreal textWidth)
{
    // The edit lays its text out in the contents rectangle of its style,
    // less its text margins and its own margin on either side; the text and
    // a pixel of cursor after it must fit there for nothing to scroll out.
    constexpr int kProbeWidth = 200;
    constexpr int kOwnMargin = 2;
    constexpr int kCursor = 1;
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = QRect(0, 0, kProbeWidth, std::max(edit.height(), 1));
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const int around = kProbeWidth - contents.marginsRemoved(edit.textMargins()).width() +
                       (edit.contentsMargins().left() + edit.contentsMargins().right());
    return qRound(textWidth) + kCursor + 2 * kOwnMargin + around;
}

void AtLeast(QWidget &field, int width)
{
    if (field.maximumWidth() < width)
        field.setMaximumWidth(width);
    if (field.minimumWidth() < width)
        field.setMinimumWidth(width);
}

} // namespace FieldWidth
