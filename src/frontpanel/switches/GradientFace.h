#pragma once
#include "core/paint/Colors.h"
#include <QFont>
#include <QString>

class QPainter;

// The gradient button face (TGradBtn) without its window: the colours and
// styles it keeps, the state changes a switch and the mouse make, and its
// painting onto any canvas.
enum TGradientStyle : uint8_t { gsHorizontal, gsVertical, gsElliptic, gsRectangle, gsVertCenter, gsHorizCenter };
enum TTextStyle : uint8_t { tsNormal, tsRaised, tsInset };

struct TGradBtnLook {
    QString Caption;
    QFont Font;
    TColor FontColor = Colors::clBlack;
    TColor BeginColor = 0x800000;
    TColor EndColor = 0xFFFF00;
    TGradientStyle GradientStyle = gsVertCenter;
    TTextStyle TextStyle = tsRaised;
    TColor TxtHiliteClr = 0x80000014;
    TColor TxtShadowClr = 0x80000010;
    TColor BtnHiliteClr = 0x80000014;
    TColor BtnShadowClr = 0x80000010;
    int BtnFrameSize = 1;
    bool SwapColors = true;
    bool BisteKnopf = false;
    // True at rest; false while pressed (edge colours swap, caption moves up
    // and left by one pixel).
    bool FaceIn = true;
    bool LastSwitchState = false;

    void ExchangeColours() { std::swap(BeginColor, EndColor); }
    // Shows a switch state on a passive face.
    void SetSwitchState(bool on);
    // An active face under the mouse: a left press pushes it in until the
    // release or the click; any press exchanges the colours (SwapColors); a
    // passive face (BisteKnopf) changes nothing.
    void MouseDown(bool leftButton);
    void MouseUp();
    void Click();

private:
    // A click restored the face before the release.
    bool m_clickDone = false;
};

namespace GradientFace {
// Step k of K from `begin` to `end`, per channel begin + k * (end - begin)
// div K (truncating toward zero), each channel kept to its low 8 bits.
// System colours resolve first.
TColor Step(TColor begin, TColor end, int k, int K);
// The caption without accelerator marks ("&&" is "&"), and the index of
// the accelerator character in it (-1 for none).
QString PlainCaption(const QString &caption, int *accelerator = nullptr);
// Fills w x h with the gradient of the style.
void FillGradient(QPainter &p, int w, int h, TGradientStyle style, TColor begin, TColor end);
// The whole face: gradient, 3-D edge, caption.
void Paint(QPainter &p, int w, int h, const TGradBtnLook &look);
} // namespace GradientFace
