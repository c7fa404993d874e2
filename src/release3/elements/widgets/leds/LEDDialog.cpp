/*
 * Builds the dialog for single and two-colour LEDs and copies colours, shape and size between it
 * and a TPLED. Shape lives in m_shape, which the three radio buttons set through SetShape. Size is
 * the slider position, which LedRules30 converts to pixels. Both feed UpdatePreview, which places
 * and repaints a drawn preview and its pixel label. Fill adapts the dialog to the element: it
 * hides the second and third colours for a plain LED and picks the title and help context. Apply
 * turns shape and size back into Stil and the element's size.
 */
#include "release3/elements/widgets/leds/LEDDialog.h"
#include "core/text/Sprachen.h"
#include "release3/elements/leds/LedRules30.h"
#include "release3/elements/widgets/common/ColourSwatch30.h"
#include "release3/elements/widgets/common/DialogParts30.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {
// The size preview: the LED's outline in colour 1, round for shape 0.
class LedPreview : public QWidget {
public:
    // Keeps a reference to the dialog rather than copies of its values, so each repaint draws the
    // current first colour and shape. The preview is a child of GroupBox3 and is destroyed with
    // the dialog.
    LedPreview(const TLEDDialog &dialog, QWidget *parent) : QWidget(parent), m_dialog(dialog) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::black);
        p.setBrush(Colors::ToQColor(m_dialog.S_LEDFarbe->Colour()));
        // Shrunk by one pixel on the right and bottom so the one-pixel outline stays inside the
        // widget.
        const QRect r = rect().adjusted(0, 0, -1, -1);
        // Shape 0 is drawn round; shapes 1 and 2 both draw a rectangle and differ only in the
        // geometry UpdatePreview gives the widget.
        if (m_dialog.Shape() == 0)
            p.drawEllipse(r);
        else
            p.drawRect(r);
    }

private:
    const TLEDDialog &m_dialog;
};
} // namespace

TLEDDialog::TLEDDialog(QWidget *owner) : TElementDlg30<TPLED>(owner)
{
    setObjectName(QStringLiteral("TLEDDialog"));
    setWindowTitle(QStringLiteral("Leuchtdiode"));
    auto *row = new QHBoxLayout;
    GroupBox2 = new QGroupBox(QStringLiteral("Farben"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *cg = new QGridLayout(GroupBox2);
    // Creates a colour swatch and its caption row in GroupBox2. It hands the caption back through
    // the reference, so Fill can relabel or hide C1_Label to C3_Label. The preview is redrawn
    // whenever the colour changes.
    const auto swatch = [&](const QString &name, const QString &label, const QString &text, QLabel *&caption) {
        auto *s = new TColourSwatch30(name, GroupBox2);
        caption = DialogParts30::Row(cg, label, text, s);
        connect(s, &TColourSwatch30::ColourChanged, this, [this] { UpdatePreview(); });
        return s;
    };
    S_LEDFarbe = swatch(QStringLiteral("S_LEDFarbe"), QStringLiteral("C1_Label"), QStringLiteral("LED:"), C1_Label);
    S_LED2Farbe = swatch(QStringLiteral("S_LED2Farbe"), QStringLiteral("C2_Label"), QStringLiteral("LED2:"), C2_Label);
    S_LED3Farbe = swatch(QStringLiteral("S_LED3Farbe"), QStringLiteral("C3_Label"), QStringLiteral("LED1+LED2:"), C3_Label);
    cg->setRowStretch(cg->rowCount(), 1);
    row->addWidget(GroupBox2);

    GroupBox4 = new QGroupBox(QStringLiteral("Form"), this);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    auto *fv = new QVBoxLayout(GroupBox4);
    // Each button passes its shape code 0, 1 or 2 to SetShape on a user click; Fill checks the
    // matching button itself.
    const auto shapeButton = [&](const QString &name, const QString &text, int shape) {
        auto *b = new QRadioButton(text, GroupBox4);
        b->setObjectName(name);
        fv->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this, shape] { SetShape(shape); });
        return b;
    };
    RundKnopf = shapeButton(QStringLiteral("RundKnopf"), QStringLiteral("&rund"), 0);
    QuerKnopf = shapeButton(QStringLiteral("QuerKnopf"), QStringLiteral("&quer"), 1);
    HochKnopf = shapeButton(QStringLiteral("HochKnopf"), QStringLiteral("&hochkant"), 2);
    fv->addStretch(1);
    row->addWidget(GroupBox4);

    GroupBox3 = new QGroupBox(QStringLiteral("Groesse"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    // GroupBox3 has no layout. The slider and label sit at fixed positions below the preview,
    // which UpdatePreview moves, so the minimum size keeps room for all three.
    GroupBox3->setMinimumSize(140, 176);
    TrackBar1 = new QSlider(Qt::Horizontal, GroupBox3);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    // Positions run 0 to 90. Size() converts a position to pixels with LedRules30::SizeOfPosition,
    // and Fill converts back with PositionOfSize.
    TrackBar1->setRange(0, 90);
    TrackBar1->setTickInterval(10);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setGeometry(8, 124, 124, 24);
    Shape1 = new LedPreview(*this, GroupBox3);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Label1 = DialogParts30::Label(QStringLiteral("Label1"), QString(), GroupBox3);
    Label1->setGeometry(8, 150, 124, 18);
    Label1->setAlignment(Qt::AlignCenter);
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { UpdatePreview(); });
    row->addWidget(GroupBox3);
    Body()->addLayout(row);

    // There are no combos, so only the text table is applied; the title is set per LED kind in
    // Fill.
    ApplyTexts(Texts());
    SetHelpContext(kHelpContext);
}

const TextTable30 &TLEDDialog::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("GroupBox2"), QStringLiteral("Farben"), QStringLiteral("Colours"), QStringLiteral("Couleurs")},
        {QStringLiteral("GroupBox4"), QStringLiteral("Form"), QStringLiteral("Shape"), QStringLiteral("Forme")},
        {QStringLiteral("RundKnopf"), QStringLiteral("&rund"), QStringLiteral("&Circle"), QStringLiteral("&Cercle")},
        {QStringLiteral("QuerKnopf"), QStringLiteral("&quer"), QStringLiteral("&Horizontal"), QStringLiteral("&Horizontal")},
        {QStringLiteral("HochKnopf"), QStringLiteral("&hochkant"), QStringLiteral("&Vertical"), QStringLiteral("&Vertical")},
        {QStringLiteral("GroupBox3"), QStringLiteral("Groesse"), QStringLiteral("Size"), QStringLiteral("Taille")},
    };
    return table;
}

int TLEDDialog::Size() const
{
    // Read from the slider on every call, so it always matches the position the preview was drawn
    // for.
    return LedRules30::SizeOfPosition(TrackBar1->value());
}

void TLEDDialog::Fill(const TPLED &led)
{
    // ShapeOf derives shape and size from Stil and the widget's current size, since Apply stores
    // in Stil only whether the LED is round.
    const LedRules30::Shape s = LedRules30::ShapeOf(led.Stil, led.size());
    S_LEDFarbe->SetColour(led.Farbe1);
    S_LED2Farbe->SetColour(led.Farbe2);
    S_LED3Farbe->SetColour(led.Farbe3);
    // Setting the slider runs UpdatePreview with the previous shape. SetShape right after corrects
    // this, and it also covers the case where the position did not change and no signal came.
    TrackBar1->setValue(LedRules30::PositionOfSize(s.size));
    SetShape(s.shape);
    (s.shape == 0 ? RundKnopf : s.shape == 1 ? QuerKnopf : HochKnopf)->setChecked(true);
    // A plain LED shows only the first colour. The other rows are hidden, but Apply still writes
    // Farbe2 and Farbe3 from their swatches.
    for (QWidget *w : std::initializer_list<QWidget *>{C2_Label, C3_Label, S_LED2Farbe, S_LED3Farbe})
        w->setVisible(led.IsDuo);
    C1_Label->setText(led.IsDuo ? QStringLiteral("LED1:") : QStringLiteral("LED:"));
    setWindowTitle(led.IsDuo ? Sprachen::Pick(QStringLiteral("Duo-LED"), QStringLiteral("Duo-LED"), QStringLiteral("Led double"))
                             : Sprachen::Pick(QStringLiteral("LED"), QStringLiteral("LED"), QStringLiteral("Led")));
    SetHelpContext(led.IsDuo ? kDuoHelpContext : kHelpContext);
}

void TLEDDialog::Apply(TPLED &led)
{
    led.Farbe1 = S_LEDFarbe->Colour();
    led.Farbe2 = S_LED2Farbe->Colour();
    led.Farbe3 = S_LED3Farbe->Colour();
    // Only round or not round is stored here; horizontal versus vertical is carried by the element
    // size chosen below.
    led.Stil = m_shape == 0 ? 0 : 1;
    const QSize size = LedRules30::ElementSize(m_shape, Size());
    // An empty size from ElementSize leaves the element's size unchanged.
    if (!size.isEmpty())
        led.resize(size);
    led.update();
}

void TLEDDialog::SetShape(int shape)
{
    // Every shape change redraws the preview, which is why both the buttons and Fill go through
    // here.
    m_shape = shape;
    UpdatePreview();
}

void TLEDDialog::UpdatePreview()
{
    // PreviewRect sizes and places the preview for the shape and pixel size. Its width is the
    // number shown; for example, a rectangle 20 pixels wide reads "20 Pixel".
    const QRect r = LedRules30::PreviewRect(m_shape, Size());
    Shape1->setGeometry(r);
    Shape1->update();
    Label1->setText(QStringLiteral("%1 Pixel").arg(r.width()));
}
