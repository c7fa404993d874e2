#include "props/SpinEdit.h"
#include "props/FieldWidth.h"
#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <algorithm>

namespace {

// What a field's text is, read against the field's limits.
enum class SpinTextKind {
    Waiting,    // empty, or a minus sign waiting for its digits
    Within,     // a number within the limits
    OnTheWay,   // outside the limits, yet more digits may bring it in
    BeyondLow,  // below the least, and more digits only go further
    BeyondHigh, // above the most, and more digits only go further
    Refused     // anything but digits after an optional minus sign
};

struct SpinText {
    SpinTextKind Kind = SpinTextKind::Refused;
    qint64 Number = 0;
};

SpinText ReadSpinText(const QString &text, int minimum, int maximum)
{
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative && minimum >= 0)
        return {};
    const QStringView digits = QStringView(text).mid(negative ? 1 : 0);
    if (digits.isEmpty())
        return {SpinTextKind::Waiting, 0};
    // Digits beyond what a 32-bit number holds only make the number larger;
    // stopping early keeps the arithmetic in range.
    constexpr qint64 kBeyondAnyLimit = qint64(1) << 40;
    qint64 number = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
        if (number < kBeyondAnyLimit)
            number = number * 10 + (c.unicode() - u'0');
    }
    if (negative)
        number = -number;
    if (number < minimum)
        return {number < 0 ? SpinTextKind::BeyondLow : SpinTextKind::OnTheWay, number};
    if (number > maximum)
        return {number > 0 ? SpinTextKind::BeyondHigh : SpinTextKind::OnTheWay, number};
    return {SpinTextKind::Within, number};
}

} // namespace

TSpinEdit::TSpinEdit(QWidget *parent) : QSpinBox(parent)
{
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    FitToLimits();
}

TSpinEdit::TSpinEdit(int minimum, int maximum, QWidget *parent) : TSpinEdit(parent)
{
    setRange(minimum, maximum);
}

void TSpinEdit::setRange(int minimum, int maximum)
{
    QSpinBox::setRange(minimum, maximum);
    FitToLimits();
}

void TSpinEdit::setMinimum(int minimum)
{
    QSpinBox::setMinimum(minimum);
    FitToLimits();
}

void TSpinEdit::setMaximum(int maximum)
{
    QSpinBox::setMaximum(maximum);
    FitToLimits();
}

void TSpinEdit::FitToLimits()
{
    const QFontMetricsF metrics(font());
    qreal widest = 0;
    for (const int limit : {minimum(), maximum()})
        widest = std::max(widest, metrics.horizontalAdvance(prefix() + textFromValue(limit) + suffix()));
    // The text line's room, and what the spin box puts around its line (the
    // frame, the buttons), measured on a probe of the field's style.
    constexpr int kProbeWidth = 200;
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    option.rect.setWidth(kProbeWidth);
    const QRect line = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, this);
    FieldWidth::AtLeast(*this, FieldWidth::ForText(*lineEdit(), widest) + kProbeWidth - line.width());
}

void TSpinEdit::showEvent(QShowEvent *event)
{
    // Limits set before through QSpinBox's own setters widen it here.
    FitToLimits();
    QSpinBox::showEvent(event);
}

void TSpinEdit::changeEvent(QEvent *event)
{
    QSpinBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        FitToLimits();
}

QValidator::State TSpinEdit::validate(QString &input, int &pos) const
{
    switch (ReadSpinText(input, minimum(), maximum()).Kind) {
    case SpinTextKind::Within:
        return QValidator::Acceptable;
    case SpinTextKind::Waiting:
    case SpinTextKind::OnTheWay:
        return QValidator::Intermediate;
    case SpinTextKind::BeyondLow:
        input = textFromValue(minimum());
        pos = int(input.size());
        return QValidator::Acceptable;
    case SpinTextKind::BeyondHigh:
        input = textFromValue(maximum());
        pos = int(input.size());
        return QValidator::Acceptable;
    case SpinTextKind::Refused:
        break;
    }
    return QValidator::Invalid;
}

void TSpinEdit::fixup(QString &input) const
{
    const SpinText read = ReadSpinText(input, minimum(), maximum());
    switch (read.Kind) {
    case SpinTextKind::OnTheWay:
    case SpinTextKind::BeyondLow:
    case SpinTextKind::BeyondHigh:
        input = textFromValue(read.Number < minimum() ? minimum() : maximum());
        return;
    case SpinTextKind::Within:
        return;
    case SpinTextKind::Waiting:
    case SpinTextKind::Refused:
        break;
    }
    input = textFromValue(value());
}

int TSpinEdit::valueFromText(const QString &text) const
{
    const SpinText read = ReadSpinText(text, minimum(), maximum());
    return int(std::clamp<qint64>(read.Number, minimum(), maximum()));
}

QString TSpinEdit::textFromValue(int value) const
{
    return QString::number(value);
}

bool TSpinEdit::Settle()
{
    QString text = lineEdit()->text();
    int pos = 0;
    if (validate(text, pos) == QValidator::Acceptable && text == lineEdit()->text())
        return false;
    fixup(text);
    setValue(valueFromText(text));
    // The value may have been the same; the text shows it again all the same.
    lineEdit()->setText(textFromValue(value()));
    return true;
}

bool TSpinEdit::SettleAll(QWidget *window)
{
    TSpinEdit *shown = nullptr;
    for (TSpinEdit *spin : window->findChildren<TSpinEdit *>())
        if (spin->Settle() && !shown && spin->isVisibleTo(window))
            shown = spin;
    if (shown) {
        shown->setFocus(Qt::OtherFocusReason);
        shown->selectAll();
    }
    return shown != nullptr;
}

void TSpinEdit::KeepFocusOnClick(std::initializer_list<QWidget *> buttons)
{
    for (QWidget *button : buttons)
        button->setFocusPolicy(Qt::TabFocus);
}

void TSpinEdit::ConfirmWith(QAbstractButton *ok, QWidget *fields, std::function<void()> confirm)
{
    KeepFocusOnClick({ok});
    QObject::connect(ok, &QAbstractButton::clicked, fields, [fields, confirm = std::move(confirm)] {
        if (!SettleAll(fields))
            confirm();
    });
}

void TSpinEdit::keyPressEvent(QKeyEvent *event)
{
    // Enter confirms the dialog only once the field shows what it holds.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && Settle()) {
        selectAll();
        event->accept();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

void TSpinEdit::focusOutEvent(QFocusEvent *event)
{
    Settle();
    QSpinBox::focusOutEvent(event);
}
