/*
 * One shared dialog edits an element's frame and background. It covers border and bevel widths,
 * outer and inner bevel style, frame and background colour (own or following the front panel), and
 * transparency. EditElement copies the element into the controls, runs the dialog through Runner,
 * and writes back only on result 1. While the dialog is open, the colour choices live in
 * FrameColour and BackgroundColour. Each control change ends in UpdatePreview, which repaints a
 * PreviewPanel that reads the controls directly.
 */
#include "frontpanel/widgets/Dlg_Panel.h"
#include "props/HelpButton.h"
#include "core/text/Sprachen.h"
#include "frontpanel/PanelGlobals.h"
#include "frontpanel/widgets/FP_Element.h"
#include "props/SpinEdit.h"
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The preview: the frame as the element would paint it, the inner area
// outlined by a dotted grey line.
class PreviewPanel : public QWidget {
public:
    // The size is fixed; the painted frame fills rect().
    explicit PreviewPanel(TPanelDlg &dlg, QWidget *parent) : QWidget(parent), m_dlg(dlg) { setFixedSize(121, 49); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const int bevelWidth = m_dlg.se_Bevel->value(), border = m_dlg.se_Border->value();
        const int outer = m_dlg.cb_Outer->currentIndex(), inner = m_dlg.cb_Inner->currentIndex();
        PaintPanelFrame(p, rect(), outer, inner, bevelWidth, border, Colors::ToQColor(m_dlg.FrameColour),
                        Colors::ToQColor(m_dlg.BackgroundColour));
        p.setPen(QPen(Qt::gray, 0, Qt::DotLine));
        // The inset is the border plus one bevel width for each bevel not set to None. For
        // example, border 2 and bevel 3 with both bevels gives 8.
        const int i = border + (outer ? bevelWidth : 0) + (inner ? bevelWidth : 0);
        // The extra -1 allows for a stroked drawRect covering one pixel more than the rectangle's
        // width and height.
        p.drawRect(rect().adjusted(i, i, -i - 1, -i - 1));
    }

private:
    TPanelDlg &m_dlg;
};

void Swatch(QPushButton *b, TColor c)
{
    // A style-sheet background shows the colour on the button, e.g. "background-color: #ff0000;".
    b->setStyleSheet(QStringLiteral("background-color: %1;").arg(Colors::ToQColor(c).name()));
}

} // namespace

TPanelDlg::TPanelDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PanelDlg"));
    auto *grid = new QGridLayout(this);
    // Groups get no title here. ApplyLanguage titles them by index, where 2 is the preview and 3
    // the background colour.
    m_groups[0] = new QGroupBox(this); // Rand
    auto *frameLayout = new QGridLayout(m_groups[0]);
    se_Border = new TSpinEdit(0, 100, m_groups[0]);
    se_Bevel = new TSpinEdit(0, 100, m_groups[0]);
    cb_Outer = new QComboBox(m_groups[0]);
    cb_Inner = new QComboBox(m_groups[0]);
    for (int i = 0; i < 4; ++i)
        m_labels[i] = new QLabel(m_groups[0]);
    // Label 2 (frame width) heads the grid. Labels 0, 1 and 3 follow by row, matching the texts in
    // ApplyLanguage.
    frameLayout->addWidget(m_labels[2], 0, 0);
    frameLayout->addWidget(se_Border, 0, 1);
    frameLayout->addWidget(m_labels[0], 1, 0);
    frameLayout->addWidget(cb_Outer, 1, 1);
    frameLayout->addWidget(m_labels[1], 2, 0);
    frameLayout->addWidget(cb_Inner, 2, 1);
    frameLayout->addWidget(m_labels[3], 3, 0);
    frameLayout->addWidget(se_Bevel, 3, 1);

    m_groups[1] = new QGroupBox(this); // Randfarbe
    auto *fc = new QGridLayout(m_groups[1]);
    rb_Individuell = new QRadioButton(m_groups[1]);
    rb_Anpassen = new QRadioButton(m_groups[1]);
    ColorShape = new QPushButton(m_groups[1]);
    ColorShape->setFixedSize(40, 20);
    fc->addWidget(rb_Individuell, 0, 0);
    fc->addWidget(ColorShape, 0, 1);
    fc->addWidget(rb_Anpassen, 1, 0, 1, 2);

    m_groups[3] = new QGroupBox(this); // Hintergrundfarbe
    auto *bc = new QGridLayout(m_groups[3]);
    rb_BK_Individuell = new QRadioButton(m_groups[3]);
    rb_BK_Anpassen = new QRadioButton(m_groups[3]);
    BK_Shape = new QPushButton(m_groups[3]);
    BK_Shape->setFixedSize(40, 20);
    bc->addWidget(rb_BK_Individuell, 0, 0);
    bc->addWidget(BK_Shape, 0, 1);
    bc->addWidget(rb_BK_Anpassen, 1, 0, 1, 2);

    m_groups[2] = new QGroupBox(this); // Vorschau
    auto *pv = new QVBoxLayout(m_groups[2]);
    VorschauPanel = new PreviewPanel(*this, m_groups[2]);
    pv->addWidget(VorschauPanel);

    cb_Transparent = new QCheckBox(this);
    OKBtn = new QPushButton(this);
    CancelBtn = new QPushButton(this);
    // As the default button, OK is pressed by Enter.
    OKBtn->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);

    grid->addWidget(m_groups[0], 0, 0, 2, 1);
    grid->addWidget(m_groups[1], 0, 1);
    grid->addWidget(m_groups[3], 1, 1);
    grid->addWidget(m_groups[2], 2, 0);
    grid->addWidget(cb_Transparent, 2, 1);
    grid->addLayout(buttons, 3, 0, 1, 2);
    HelpBtn = THelpButton::Add(*OKBtn, kHelpContext);

    // EditElement tests the result of Runner; only result 1 from OK writes back, while Cancel
    // gives 2.
    TSpinEdit::ConfirmWith(OKBtn, this, [this] { done(1); });
    TSpinEdit::KeepFocusOnClick({CancelBtn});
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
    const auto preview = [this] { UpdatePreview(); };
    connect(se_Border, &QSpinBox::valueChanged, this, preview);
    connect(se_Bevel, &QSpinBox::valueChanged, this, preview);
    connect(cb_Outer, &QComboBox::currentIndexChanged, this, preview);
    connect(cb_Inner, &QComboBox::currentIndexChanged, this, preview);
    connect(ColorShape, &QPushButton::clicked, this, [this] { SwatchClicked(true); });
    connect(BK_Shape, &QPushButton::clicked, this, [this] { SwatchClicked(false); });
    // Both buttons of a pair pass the same flag, and FollowChoiceChanged reads which one is
    // checked.
    connect(rb_Individuell, &QRadioButton::clicked, this, [this] { FollowChoiceChanged(true); });
    connect(rb_Anpassen, &QRadioButton::clicked, this, [this] { FollowChoiceChanged(true); });
    connect(rb_BK_Individuell, &QRadioButton::clicked, this, [this] { FollowChoiceChanged(false); });
    connect(rb_BK_Anpassen, &QRadioButton::clicked, this, [this] { FollowChoiceChanged(false); });
    connect(cb_Transparent, &QCheckBox::clicked, this, [this] { TransparentChanged(); });
    // A cancelled colour dialog returns an invalid colour, so the old colour is kept.
    PickColor = [this](TColor c) {
        const QColor chosen = QColorDialog::getColor(Colors::ToQColor(c), this);
        return chosen.isValid() ? Colors::FromQColor(chosen) : c;
    };
    // The default run is a modal exec, whose return value is the code passed to done().
    Runner = [](TPanelDlg &d) { return d.exec(); };
    ApplyLanguage();
}

TPanelDlg &TPanelDlg::Shared()
{
    // Created on first use and never deleted.
    static TPanelDlg *dialog = new TPanelDlg;
    return *dialog;
}

void TPanelDlg::ApplyLanguage()
{
    const auto pick = [](const char *de, const char *en, const char *fr) {
        return Sprachen::Pick(QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(fr));
    };
    setWindowTitle(pick("Rahmen & Hintergrund", "Frame & Background", "Cadre & Fond"));
    m_groups[0]->setTitle(pick("Rand", "Frame", "Bordure"));
    m_groups[1]->setTitle(pick("Randfarbe", "Frame colour", "Couleur bordure"));
    m_groups[2]->setTitle(pick("Vorschau", "Preview", "Prévision"));
    m_groups[3]->setTitle(pick("Hintergrundfarbe", "Background colour", "Couleur fond"));
    m_labels[2]->setText(pick("Randbreite:", "Frame width:", "Largeur bordure:"));
    m_labels[0]->setText(pick("Äusserer Rand:", "Outer frame:", "Bordure externe:"));
    m_labels[1]->setText(pick("Innerer Rand:", "Inner frame:", "Bordure intérieur:"));
    m_labels[3]->setText(pick("Höhe/Tiefe:", "Pen width:", "Pen width:"));
    cb_Transparent->setText(pick("&transparent (Rahmen unsichtbar)", "transparent (invisible frame)", "&transparent"));
    rb_Individuell->setText(pick("&individuelle Farbe:", "&individual colour:", "&couleur individuellement:"));
    rb_Anpassen->setText(pick("an &Frontplatte anpassen", "&match with frontpanel", "a&dapter avant panneau de contrôle"));
    rb_BK_Individuell->setText(pick("i&ndividuelle Farbe:", "&individual colour:", "c&ouleur individuellement:"));
    rb_BK_Anpassen->setText(pick("an F&rontplatte anpassen", "&match with frontpanel", "ada&pter avant panneau de contrôle"));
    OKBtn->setText(QStringLiteral("&OK"));
    CancelBtn->setText(pick("&Abbrechen", "&Cancel", "&Annuler"));
    const QStringList bevels{pick("Kein", "None", "Aucun"), pick("Vertiefung", "Lowered", "Enfoncé"),
                             pick("Erhöhung", "Raised", "Surélevé")};
    // Refilling the combos keeps their index. On the first call the empty combo reports -1, which
    // is taken as 0 (None).
    for (QComboBox *c : {cb_Outer, cb_Inner}) {
        const int i = c->currentIndex();
        c->clear();
        c->addItems(bevels);
        c->setCurrentIndex(std::max(0, i));
    }
}

void TPanelDlg::UpdatePreview()
{
    // While transparent, the preview is hidden rather than greyed.
    VorschauPanel->setVisible(!cb_Transparent->isChecked());
    Swatch(ColorShape, FrameColour);
    Swatch(BK_Shape, BackgroundColour);
    VorschauPanel->update();
}

void TPanelDlg::SwatchClicked(bool frame)
{
    (frame ? rb_Individuell : rb_BK_Individuell)->setChecked(true);
    TColor &c = frame ? FrameColour : BackgroundColour;
    c = PickColor(c);
    UpdatePreview();
}

void TPanelDlg::FollowChoiceChanged(bool frame)
{
    // Choosing "match" replaces the working colour with the front panel colour. Choosing the own
    // colour keeps the current one until a swatch is clicked.
    if (!(frame ? rb_Individuell : rb_BK_Individuell)->isChecked())
        (frame ? FrameColour : BackgroundColour) = PanelGlobals::FrontPanelColor;
    UpdatePreview();
}

void TPanelDlg::TransparentChanged()
{
    const bool on = !cb_Transparent->isChecked();
    // The frame and both colour groups are disabled while transparent; the preview group stays
    // enabled.
    for (QWidget *w : {static_cast<QWidget *>(m_groups[0]), static_cast<QWidget *>(m_groups[1]),
                       static_cast<QWidget *>(m_groups[3])})
        w->setEnabled(on);
    UpdatePreview();
}

void TPanelDlg::EditElement(TFP_Element &e)
{
    // The caption is saved here and restored at the end, so the element suffix does not pile up
    // over repeated calls.
    const QString caption = windowTitle();
    setWindowTitle(caption + QStringLiteral(" - ") + e.Hint + QLatin1Char(' ') + e.ElementName());
    cb_Transparent->setChecked(e.GetBisteTransparent());
    // Clamped to the three combo entries: None, Lowered, Raised.
    cb_Inner->setCurrentIndex(std::clamp(e.BevelInner, 0, 2));
    cb_Outer->setCurrentIndex(std::clamp(e.BevelOuter, 0, 2));
    se_Border->setValue(e.BorderWidth);
    se_Bevel->setValue(e.BevelWidth);
    FrameColour = e.Color;
    BackgroundColour = e.HintergrundFarbe();
    (e.FrameFollowsPanel ? rb_Anpassen : rb_Individuell)->setChecked(true);
    (e.BackgroundFollowsPanel ? rb_BK_Anpassen : rb_BK_Individuell)->setChecked(true);
    // Brings the enabled groups and the preview in line with the loaded values.
    TransparentChanged();
    // Any other result leaves the element unchanged, such as 2 from Cancel or 0 from a rejected
    // close.
    if (Runner(*this) == 1) {
        e.SetBisteTransparent(cb_Transparent->isChecked());
        e.BevelInner = cb_Inner->currentIndex();
        e.BevelOuter = cb_Outer->currentIndex();
        e.BorderWidth = se_Border->value();
        e.BevelWidth = se_Bevel->value();
        e.BackgroundFollowsPanel = rb_BK_Anpassen->isChecked();
        e.SetHintergrundFarbe(BackgroundColour);
        e.FrameFollowsPanel = rb_Anpassen->isChecked();
        e.Color = FrameColour;
    }
    setWindowTitle(caption);
    // The element is repainted whether or not anything was written back.
    e.update();
}
