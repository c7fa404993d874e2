/*
 * Keeps the state of a gradient button face and paints it with a QPainter. SetSwitchState,
 * MouseDown, MouseUp and Click change only FaceIn, the order of the begin and end colours, and a
 * click flag. Paint reads those fields to fill the gradient through FillGradient and Step, draw
 * the 3-D edge, and place the caption from PlainCaption. A Click before the release sets the flag,
 * so the following MouseUp does nothing.
 */
#include "frontpanel/switches/GradientFace.h"
#include <QFontMetrics>
#include <QPainter>

void TGradBtnLook::SetSwitchState(bool on)
{
    // Each change of state exchanges the colours once, and while on, SwapColors exchanges them
    // again on every call. Going from off to on therefore leaves them as they were with SwapColors
    // and exchanged without it. FaceIn ends equal to on.
    if (on != LastSwitchState)
        ExchangeColours();
    LastSwitchState = on;
    if (on) {
        if (SwapColors)
            ExchangeColours();
    } else if (!FaceIn) {
        if (SwapColors)
            ExchangeColours();
        FaceIn = true;
    }
    FaceIn = on;
}

void TGradBtnLook::MouseDown(bool leftButton)
{
    // A passive face, or one already pushed in, changes nothing. A press other than left only
    // exchanges the colours.
    if (BisteKnopf || !FaceIn)
        return;
    if (leftButton)
        FaceIn = false;
    if (SwapColors)
        ExchangeColours();
}

void TGradBtnLook::MouseUp()
{
    if (BisteKnopf)
        return;
    // Click has already exchanged the colours back, so this release only clears the flag instead
    // of exchanging them a second time.
    if (m_clickDone) {
        m_clickDone = false;
        return;
    }
    if (!FaceIn) {
        if (SwapColors)
            ExchangeColours();
        FaceIn = true;
    }
}

void TGradBtnLook::Click()
{
    if (BisteKnopf)
        return;
    m_clickDone = true;
    if (SwapColors)
        ExchangeColours();
    FaceIn = true;
}

namespace GradientFace {

TColor Step(TColor begin, TColor end, int k, int K)
{
    const QColor b = Colors::ToQColor(begin);
    const QColor e = Colors::ToQColor(end);
    if (K == 0)
        return Colors::RGB(b.red(), b.green(), b.blue());
    // Integer division truncates toward zero: halfway from 255 to 0 (k 1, K 2) gives 255 - 127 =
    // 128, and from 0 to 255 gives 127.
    auto channel = [&](int c0, int c1) { return (c0 + k * (c1 - c0) / K) & 0xFF; };
    return Colors::RGB(channel(b.red(), e.red()), channel(b.green(), e.green()), channel(b.blue(), e.blue()));
}

QString PlainCaption(const QString &caption, int *accelerator)
{
    QString plain;
    int acc = -1;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A trailing & has no following character and is kept as it is. Only the first accelerator
        // is recorded: "Save && E&xit" gives "Save & Exit" with accelerator 8.
        if (caption[i] == u'&' && i + 1 < caption.size()) {
            ++i;
            if (caption[i] != u'&' && acc < 0)
                acc = int(plain.size());
        }
        plain += caption[i];
    }
    if (accelerator)
        *accelerator = acc;
    return plain;
}

void FillGradient(QPainter &p, int w, int h, TGradientStyle style, TColor begin, TColor end)
{
    auto colour = [&](int k, int K) { return Colors::ToQColor(Step(begin, end, k, K)); };
    p.save();
    p.setPen(Qt::NoPen);
    p.setRenderHint(QPainter::Antialiasing, false);
    switch (style) {
    case gsHorizontal:
        // Draws 256 bands. On a face narrower than 256 pixels, some bands end before they start
        // and fill nothing; with w 100, bands 0 and 1 are empty.
        for (int i = 0; i < 256; ++i)
            p.fillRect(QRect(QPoint(i * w / 256, 0), QPoint((i + 1) * w / 256 - 1, h - 1)), colour(i, 255));
        break;
    case gsVertical:
        for (int i = 0; i < 256; ++i)
            p.fillRect(QRect(QPoint(0, i * h / 256), QPoint(w - 1, (i + 1) * h / 256 - 1)), colour(i, 255));
        break;
    case gsElliptic:
        for (int i = 0; i <= 50; ++i) {
            // Draws 51 ellipses that shrink from the rectangle widened by a third on each side
            // down to the centre: with w 60, i 50 gives left 30 and right 29.
            const int r = (w + w / 3 + w / 3) * i / 100;
            const int t = (h + h / 3 + h / 3) * i / 100;
            p.setBrush(colour(i, 50));
            p.drawEllipse(QRect(QPoint(-w / 3 + r, -h / 3 + t), QPoint(w + w / 3 - r - 1, h + h / 3 - t - 1)));
        }
        break;
    case gsRectangle: {
        // Each of the 256 rectangles sits w / 510 and h / 510 further in on every side, ending
        // about two pixels wide at the centre.
        double x1 = 0, y1 = 0, x2 = w + 2, y2 = h + 2;
        for (int i = 0; i <= 255; ++i) {
            x1 += w / 2.0 / 255;
            y1 += h / 2.0 / 255;
            x2 -= w / 2.0 / 255;
            y2 -= h / 2.0 / 255;
            p.fillRect(QRect(QPoint(int(x1), int(y1)), QPoint(int(x2) - 1, int(y2) - 1)), colour(i, 255));
        }
        break;
    }
    case gsVertCenter: {
        const int half = h / 2;
        // Rows i and h - 1 - i share step i of half, so the begin colour is at both edges and the
        // end colour is in the middle.
        for (int i = 0; i <= half; ++i) {
            const QColor c = colour(i, half);
            p.fillRect(QRect(0, i, w, 1), c);
            p.fillRect(QRect(0, h - 1 - i, w, 1), c);
        }
        break;
    }
    case gsHorizCenter: {
        const int half = w / 2;
        for (int i = 0; i <= half; ++i) {
            const QColor c = colour(i, half);
            p.fillRect(QRect(i, 0, 1, h), c);
            p.fillRect(QRect(w - 1 - i, 0, 1, h), c);
        }
        break;
    }
    }
    p.restore();
}

void Paint(QPainter &p, int w, int h, const TGradBtnLook &look)
{
    FillGradient(p, w, h, look.GradientStyle, look.BeginColor, look.EndColor);
    const QColor hilite = Colors::ToQColor(look.BtnHiliteClr);
    const QColor shadow = Colors::ToQColor(look.BtnShadowClr);
    const QColor &topLeft = look.FaceIn ? shadow : hilite;
    const QColor &bottomRight = look.FaceIn ? hilite : shadow;
    // The rings stop at half the width or height. FaceIn puts the shadow on the top and left edges
    // and the highlight on the bottom and right; otherwise the opposite.
    for (int i = 0; i < look.BtnFrameSize && i < w / 2 && i < h / 2; ++i) {
        p.fillRect(QRect(i, i, w - 2 * i, 1), topLeft);
        p.fillRect(QRect(i, i, 1, h - 2 * i), topLeft);
        p.fillRect(QRect(i, h - 1 - i, w - 2 * i, 1), bottomRight);
        p.fillRect(QRect(w - 1 - i, i, 1, h - 2 * i), bottomRight);
    }
    const int o = look.FaceIn ? 0 : -1;
    int acc = -1;
    const QString plain = PlainCaption(look.Caption, &acc);
    if (plain.isEmpty())
        return;
    p.save();
    p.setFont(look.Font);
    const QFontMetrics fm(look.Font);
    const int x0 = (w - fm.horizontalAdvance(plain)) / 2;
    const int y0 = (h - fm.height()) / 2;
    // Each copy puts its baseline at the font ascent, moved one pixel up and left when not FaceIn.
    // It underlines the accelerator one pixel below the baseline, across that character's advance.
    auto copy = [&](int dx, int dy, TColor colour) {
        const int x = x0 + dx + o;
        const int y = y0 + dy + o;
        p.setPen(Colors::ToQColor(colour));
        p.drawText(x, y + fm.ascent(), plain);
        if (acc >= 0) {
            const int ux = x + fm.horizontalAdvance(plain.left(acc));
            const int uw = fm.horizontalAdvance(plain.mid(acc, 1));
            p.drawLine(ux, y + fm.ascent() + 1, ux + uw - 1, y + fm.ascent() + 1);
        }
    };
    // A raised style puts a highlight copy one pixel up and left under the main text, and an inset
    // style puts it one pixel down and right.
    if (look.TextStyle == tsRaised)
        copy(-1, -1, look.TxtHiliteClr);
    else if (look.TextStyle == tsInset)
        copy(1, 1, look.TxtHiliteClr);
    copy(0, 0, look.FontColor);
    p.restore();
}

} // namespace GradientFace
