/*
 * Links front-panel elements to string pins. The edit component pushes its element's text to its
 * output whenever the element reports a new value, and the display shows its input text on its
 * element. Both find their element through Element<>() and do nothing when there is none. Their
 * circuit symbols share one text helper.
 */
#include "components/panel_io/strings/BT_StrFront.h"
#include "core/paint/CanvasText.h"
#include "frontpanel/faces/IndicatorFaces.h"
#include "frontpanel/faces/InputFaces.h"
#include <QPainter>

namespace {

const TFrontDescription kEdit = {"TBTStrEdit", {"$Eingabe", "$Edit", "$Entrée"}, {"$EDT", "$EDT", "$EDT"}, 0, 1,
                                 "", "$", "TFP_Str_Edit", 18180};
const TFrontDescription kDisplay = {"TBTStrDisplay", {"$Display", "$Display", "$Afficheur"}, {"$DSP", "$DSP", "$DSP"},
                                    1, 0, "$", "", "TTDisplay", 18042};

void Text(QPainter &canvas, int height, const QPoint &at, const QString &text)
{
    // Text is skipped where the font would not be legible at the canvas scale.
    const CanvasFont &font = CanvasFont::Get(QStringLiteral("ARIAL"), height);
    if (font.Legible(canvas))
        font.Out(canvas, at.x(), at.y(), text);
}

} // namespace

// --- TBTStrEdit ----------------------------------------------------------------------------------

TBTStrEdit::TBTStrEdit() : TFrontComponent(kEdit) {}

void TBTStrEdit::SimStart()
{
    if (TextInputFace *e = Element<TextInputFace>()) {
        // The callback looks the element up again rather than keeping the pointer, and writes
        // nothing if the element is gone.
        e->SetOnSetWert([this] {
            if (const TextInputFace *f = Element<TextInputFace>())
                WriteOutputText(0, f->CurrentText());
        });
        // The output holds the edit text from the first step on.
        e->AcceptInput();
    }
}

void TBTStrEdit::DrawSymbol(QPainter &canvas)
{
    Text(canvas, 38, BodyCentre() + QPoint(-35, -24), QStringLiteral("$EDT"));
}

// --- TBTStrDisplay -------------------------------------------------------------------------------

TBTStrDisplay::TBTStrDisplay() : TFrontComponent(kDisplay) {}

void TBTStrDisplay::SimStart()
{
    if (NumDisplayFace *e = Element<NumDisplayFace>())
        e->SetNDUserText(kIdleText);
}

void TBTStrDisplay::Calculate()
{
    // Setting the text redraws the element, so only a changed text is handed over.
    NumDisplayFace *e = Element<NumDisplayFace>();
    if (!e)
        return;
    const QString text = ReadInputText(0);
    // Only a changed text is set, so an unchanged input causes no redraw.
    if (text != e->GetNDUserText())
        e->SetNDUserText(text);
}

void TBTStrDisplay::DrawSymbol(QPainter &canvas)
{
    const QPoint c = BodyCentre();
    canvas.save();
    const QColor ink = canvas.pen().color();
    // The body is filled red when selected and grey otherwise.
    canvas.setBrush(Tone(Selected ? QColor(255, 0, 0) : QColor(128, 128, 128)));
    canvas.drawRect(QRect(QPoint(c.x() - 35, c.y() - 32), QPoint(c.x() + 35, c.y() + 6)));
    canvas.setPen(Tone(QColor(192, 192, 192)));
    Text(canvas, 25, c + QPoint(-23, -26), QStringLiteral("$STR"));
    // The earlier ink colour is put back after the light grey label.
    canvas.setPen(ink);
    canvas.restore();
}
