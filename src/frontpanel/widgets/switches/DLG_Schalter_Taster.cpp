/*
 * Edits a switch element's look through four look-specific groups, a start-state choice, a hint
 * line and a hotkey button, with a preview switch of its own. Load copies the element into the
 * widgets and into member copies of the colours, the quarter-turn count and the raw user bitmaps.
 * Every widget change rebuilds the preview through UpdatePreview, and a one-second timer flips the
 * preview between off and on for every look but the face look. The gradient button shows the face
 * look live. Apply writes back the hint, the chosen look, only that look's settings and the start
 * state, so Load must come before Run and Apply.
 */
#include "frontpanel/widgets/switches/DLG_Schalter_Taster.h"
#include "props/HelpButton.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/switches/SwitchPictures.h"
#include "frontpanel/widgets/switches/GradBtn.h"
#include "frontpanel/widgets/switches/Schalter.h"
#include "props/PropPickers.h"
#include "props/SpinEdit.h"
#include "props/FileDialogs.h"
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

using Sprachen::Pick;

using Translator::T;

// Fills a 24x16 pixmap with the colour and makes it the icon; the size matches the icon size
// Swatch sets, so the colour fills the whole icon area.
void Paint(QToolButton *swatch, TColor colour)
{
    QPixmap p(24, 16);
    p.fill(Colors::ToQColor(colour));
    swatch->setIcon(QIcon(p));
}

// A colour button of fixed size whose icon size equals the pixmap Paint draws, so Paint alone
// changes what it shows.
QToolButton *Swatch(QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setFixedSize(36, 22);
    b->setIconSize(QSize(24, 16));
    return b;
}

// A checkable button; the constructor's style helper ties its toggled signal to one QFont flag of
// the gradient button.
QToolButton *Toggle(const QString &text, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setText(text);
    b->setCheckable(true);
    return b;
}

// A picture turned a quarter, as a BMP file image again.
QByteArray TurnedBmp(const QByteArray &bmp, bool clockwise)
{
    // Bytes that do not decode as BMP come back unchanged, so turning never loses a picture it
    // cannot read.
    const QImage image = QImage::fromData(bmp, "BMP");
    if (image.isNull())
        return bmp;
    // Clockwise picks Rotate270 and counter-clockwise Rotate90.
    const QImage turned = clockwise ? SwitchPictures::Rotate270(image) : SwitchPictures::Rotate90(image);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    // Encoded as BMP again, so the turned bytes are in the same format LoadUserPicture accepts and
    // SetUserPictures receives.
    turned.save(&buffer, "BMP");
    return out;
}

} // namespace

// Grid rows: 0 holds the look chooser and the start state, 1 the look groups and the preview, 2
// the hint, 3 the buttons.
TSchalterDlg::TSchalterDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(Pick("Schalter / Taster", "Switch / Push button", "Interrupteur / Bouton-poussoir"));
    auto *grid = new QGridLayout(this);

    auto *look = new QGroupBox(Pick("Darstellung", "Representation", "Représentation"), this);
    TypCombo = new QComboBox(look);
    // The item order is the look index that LookChanged, UpdatePreview and Apply compare with
    // TSchalter's look constants, and that Load sets from Darstellung().
    TypCombo->addItems({Pick("Schalter / Taster", "Switch / Push button", "Interrupteur / Bouton-poussoir"),
                        Pick("Schaltfläche", "Active area", "Zone active"),
                        Pick("Benutzerdefinierte Bitmap", "User-defined bitmap", "Avec image personnalisée"),
                        Pick("Plastiklampenschalter", "Plastic lamp switch", "Interrupteur avec lampe plastique")});
    (new QVBoxLayout(look))->addWidget(TypCombo);
    grid->addWidget(look, 0, 0);
    // The start state; Load disables this group for push buttons and checks OFF for them.
    auto *def = new QGroupBox(QStringLiteral("Default"), this);
    RB_DefOn = new QRadioButton(QStringLiteral("O&N"), def);
    RB_DefOff = new QRadioButton(QStringLiteral("O&FF"), def);
    auto *defLayout = new QHBoxLayout(def);
    defLayout->addWidget(RB_DefOn);
    defLayout->addWidget(RB_DefOff);
    grid->addWidget(def, 0, 1);

    // Look 0: type, colour, preview and turning.
    Groups[0] = new QGroupBox(Pick("Eigenschaften", "Properties", "Propriétés"), this);
    auto *g0 = new QGridLayout(Groups[0]);
    Typ = new QComboBox(Groups[0]);
    // An item's index is the type number given to SetTyp, so the list order must follow
    // SwitchPictures' type numbers.
    for (int t = 0; t < SwitchPictures::kTypeCount; ++t)
        Typ->addItem(SwitchPictures::TypeName(t));
    Typ->setMaxVisibleItems(11);
    Farbe = new QComboBox(Groups[0]);
    for (int c = 0; c < SwitchPictures::kColourCount; ++c)
        Farbe->addItem(SwitchPictures::ColourName(c));
    BitBtn1 = new QToolButton(Groups[0]);
    // The two turn buttons change m_winkel by one quarter, kept in 0..3.
    BitBtn1->setText(QStringLiteral("↺"));
    BitBtn2 = new QToolButton(Groups[0]);
    BitBtn2->setText(QStringLiteral("↻"));
    g0->addWidget(Typ, 0, 0, 1, 2);
    g0->addWidget(Farbe, 1, 0, 1, 2);
    g0->addWidget(BitBtn1, 2, 0);
    g0->addWidget(BitBtn2, 2, 1);

    // Look 1: caption, font, text style, gradient, live button.
    Groups[1] = new QGroupBox(Pick("Schaltfläche", "Active area", "Zone active"), this);
    auto *g1 = new QGridLayout(Groups[1]);
    Text = new QLineEdit(Groups[1]);
    cbFontName = new QFontComboBox(Groups[1]);
    cbFontSize = new QComboBox(Groups[1]);
    cbFontSize->setEditable(true);
    // Editable, so any text can be entered; the size handler below only takes 1..300, and Apply
    // reads the text with toInt.
    for (int size : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        cbFontSize->addItem(QString::number(size));
    cbFontFX = new QComboBox(Groups[1]);
    // The index order matches TTextStyle 0..2; the handler and Apply clamp to that range.
    cbFontFX->addItems({T("Kein"), T("Erhöhung"), T("Vertiefung")});
    cbVerlauf = new QComboBox(Groups[1]);
    cbVerlauf->addItems({T("Horizontal"), T("Vertikal")});
    VonColShape = Swatch(Groups[1]);
    bisColShape = Swatch(Groups[1]);
    FontColShape = Swatch(Groups[1]);
    BoldBtn = Toggle(QStringLiteral("B"), Groups[1]);
    ItalicBtn = Toggle(QStringLiteral("I"), Groups[1]);
    UnderlineBtn = Toggle(QStringLiteral("U"), Groups[1]);
    StrikeoutBtn = Toggle(QStringLiteral("S"), Groups[1]);
    GradBtn1 = new TGradBtn(Groups[1]);
    GradBtn1->setFixedSize(109, 41);
    g1->addWidget(new QLabel(Pick("Beschriftung", "Inscription", "Inscription"), Groups[1]), 0, 0);
    g1->addWidget(Text, 0, 1, 1, 4);
    g1->addWidget(cbFontName, 1, 0, 1, 4);
    g1->addWidget(cbFontSize, 1, 4);
    g1->addWidget(BoldBtn, 2, 0);
    g1->addWidget(ItalicBtn, 2, 1);
    g1->addWidget(UnderlineBtn, 2, 2);
    g1->addWidget(StrikeoutBtn, 2, 3);
    g1->addWidget(FontColShape, 2, 4);
    g1->addWidget(cbFontFX, 3, 0, 1, 5);
    g1->addWidget(VonColShape, 4, 0);
    g1->addWidget(cbVerlauf, 4, 1, 1, 3);
    g1->addWidget(bisColShape, 4, 4);
    g1->addWidget(GradBtn1, 5, 0, 1, 5, Qt::AlignCenter);

    // Look 2: the user's pictures.
    Groups[2] = new QGroupBox(Pick("Benutzerdefinierte Bitmap", "User-defined bitmap", "Avec image personnalisée"), this);
    auto *g2 = new QVBoxLayout(Groups[2]);
    BitBtn3 = new QPushButton(Pick("Bitmap für &ausgeschalteten Zustand laden...", "Load bitmap for OFF status",
                                "Charger image pour état OFF"),
                              Groups[2]);
    BitBtn4 = new QPushButton(Pick("Bitmap für &eingeschalteten Zustand laden...", "Load bitmap for ON status",
                                "Charger image pour état ON"),
                              Groups[2]);
    cb_Transparent = new QCheckBox(QStringLiteral("&transparent"), Groups[2]);
    auto *turn2 = new QHBoxLayout;
    // Local buttons: they turn both user pictures together and no other code needs them.
    auto *BitBtn5 = new QToolButton(Groups[2]);
    BitBtn5->setText(QStringLiteral("↺"));
    auto *BitBtn6 = new QToolButton(Groups[2]);
    BitBtn6->setText(QStringLiteral("↻"));
    turn2->addWidget(BitBtn5);
    turn2->addWidget(BitBtn6);
    g2->addWidget(BitBtn3);
    g2->addWidget(BitBtn4);
    g2->addLayout(turn2);
    g2->addWidget(cb_Transparent);

    // Look 3: the plastic lamp.
    Groups[3] = new QGroupBox(QStringLiteral("Design"), this);
    auto *g3 = new QGridLayout(Groups[3]);
    PlastikColShape = Swatch(Groups[3]);
    CB_Form = new QComboBox(Groups[3]);
    CB_Form->addItems({Pick("Rechteck", "Rectangle", "Rectangle"), Pick("Kreis", "Circle", "Cercle"),
                       Pick("Halbkreis", "Semicircle", "Demi-cercle"), Pick("Dreieck", "Triangle", "Triangle"),
                       Pick("Trapez", "Trapezium", "Trapèze"), Pick("Raute", "Rhomb", "Losange")});
    cbWinkel = new QComboBox(Groups[3]);
    cbWinkel->addItems({QStringLiteral("0°"), QStringLiteral("90°"), QStringLiteral("180°"), QStringLiteral("270°")});
    // Border width limited to 0..8.
    SE_Rand = new TSpinEdit(0, 8, Groups[3]);
    g3->addWidget(new QLabel(Pick("Farbe:", "Colour:", "Couleur:"), Groups[3]), 0, 0);
    g3->addWidget(PlastikColShape, 0, 1);
    g3->addWidget(new QLabel(Pick("Form:", "Shape:", "Forme:"), Groups[3]), 1, 0);
    g3->addWidget(CB_Form, 1, 1);
    g3->addWidget(new QLabel(Pick("Winkel:", "Angle:", "Angle:"), Groups[3]), 2, 0);
    g3->addWidget(cbWinkel, 2, 1);
    g3->addWidget(new QLabel(Pick("Randstärke:", "Borderwidth:", "Bordure:"), Groups[3]), 3, 0);
    g3->addWidget(SE_Rand, 3, 1);
    // All four groups share one grid cell; LookChanged hides every group but the chosen one, so
    // only one takes the space.
    for (QGroupBox *g : Groups)
        grid->addWidget(g, 1, 0);

    auto *previewBox = new QGroupBox(Pick("Vorschau", "Preview", "Vue préliminaire"), this);
    Preview = new TSchalter(previewBox);
    Preview->SetEditing(true); // shows only
    auto *pv = new QVBoxLayout(previewBox);
    pv->addWidget(Preview, 0, Qt::AlignCenter);
    previewBox->setMinimumSize(137, 160);
    grid->addWidget(previewBox, 1, 1);

    auto *hint = new QGroupBox(Pick("Hinweistext", "Hint", "Commentaire"), this);
    HintEdit = new QLineEdit(hint);
    (new QVBoxLayout(hint))->addWidget(HintEdit);
    grid->addWidget(hint, 2, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    HotBtn = new QPushButton(Pick("&Hotkeys...", "&Hotkeys...", "&Raccourcis..."), this);
    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setDefault(true);
    auto *cancel = new QPushButton(Pick("A&bbrechen", "&Cancel", "&Annuler"), this);
    buttons->addWidget(HotBtn);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    HelpBtn = THelpButton::Add(*ok, kHelpContext);

    // The default pickers; PickSwatch and LoadUserPicture call only through these members, so
    // replacing them changes where colours and files come from.
    PickColor = [](TColor c) { return PropPickers::PickColor(c); };
    PickBitmapFile = [this] {
        return FileDialogs::OpenFileName(this, QString(), QString(), QStringLiteral("Bitmaps (*.bmp)"));
    };
    // OK ends the dialog with 1 and Cancel with 2, the two values Run reports.
    TSpinEdit::ConfirmWith(ok, this, [this] { done(1); });
    TSpinEdit::KeepFocusOnClick({cancel});
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
    connect(TypCombo, &QComboBox::currentIndexChanged, this, [this](int i) { LookChanged(i); });
    connect(Typ, &QComboBox::currentIndexChanged, this, [this] { UpdatePreview(); });
    connect(Farbe, &QComboBox::currentIndexChanged, this, [this] { UpdatePreview(); });
    connect(BitBtn1, &QToolButton::clicked, this, [this] {
        // Adding 3 modulo 4 steps back a quarter without going negative: 0 becomes 3, 3 becomes 2.
        m_winkel = (m_winkel + 3) % 4;
        UpdatePreview();
    });
    connect(BitBtn2, &QToolButton::clicked, this, [this] {
        m_winkel = (m_winkel + 1) % 4;
        UpdatePreview();
    });
    connect(Text, &QLineEdit::textChanged, this, [this](const QString &t) {
        GradBtn1->Look.Caption = t;
        GradBtn1->update();
    });
    connect(cbFontFX, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The clamp maps an index of -1 (no item) to 0, so the cast never gets a value outside the
        // three styles.
        GradBtn1->Look.TextStyle = TTextStyle(std::clamp(i, 0, 2));
        GradBtn1->update();
    });
    connect(cbVerlauf, &QComboBox::currentIndexChanged, this, [this](int i) {
        GradBtn1->Look.GradientStyle = i == 1 ? gsVertical : gsHorizontal;
        GradBtn1->update();
    });
    connect(VonColShape, &QToolButton::clicked, this, [this] { PickSwatch(VonColShape, m_begin); });
    connect(bisColShape, &QToolButton::clicked, this, [this] { PickSwatch(bisColShape, m_end); });
    connect(FontColShape, &QToolButton::clicked, this, [this] { PickSwatch(FontColShape, m_fontColour); });
    connect(PlastikColShape, &QToolButton::clicked, this, [this] { PickSwatch(PlastikColShape, m_lampColour); });
    // Binds a toggle button to a QFont setter through a member pointer, so one helper serves bold,
    // italic, underline and strikeout; it is applied further down.
    auto style = [this](QToolButton *b, void (QFont::*set)(bool)) {
        connect(b, &QToolButton::toggled, this, [this, set](bool on) {
            (GradBtn1->Look.Font.*set)(on);
            GradBtn1->update();
        });
    };
    connect(cbFontName, &QFontComboBox::currentFontChanged, this, [this](const QFont &f) {
        GradBtn1->Look.Font.setFamily(f.family());
        GradBtn1->update();
    });
    connect(cbFontSize, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        // Text that is not a number gives 0 and is ignored, as are sizes over 300; the gradient
        // button then keeps its last size. "12" sets 12 points, "abc" changes nothing.
        if (const int points = t.toInt(); points > 0 && points <= 300) {
            GradBtn1->Look.Font.setPointSize(points);
            GradBtn1->update();
        }
    });
    style(BoldBtn, &QFont::setBold);
    style(ItalicBtn, &QFont::setItalic);
    style(UnderlineBtn, &QFont::setUnderline);
    style(StrikeoutBtn, &QFont::setStrikeOut);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { LoadUserPicture(false); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { LoadUserPicture(true); });
    connect(BitBtn5, &QToolButton::clicked, this, [this] { TurnUserPictures(false); });
    connect(BitBtn6, &QToolButton::clicked, this, [this] { TurnUserPictures(true); });
    connect(cb_Transparent, &QCheckBox::toggled, this, [this] { UpdatePreview(); });
    for (QComboBox *c : {CB_Form, cbWinkel})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { UpdatePreview(); });
    connect(SE_Rand, &QSpinBox::valueChanged, this, [this] { UpdatePreview(); });
    connect(HotBtn, &QPushButton::clicked, this, [this] {
        // Before Load there is no element, and the button does nothing.
        if (!m_element)
            return;
        auto d = PropertyDialog::Create();
        d->SetCaption(T("Hotkeys"));
        // One row per hotkey of the element, labelled from 1 while indexing from 0, offered the
        // element's own action list.
        for (size_t i = 0; i < m_element->HotkeyList().size(); ++i)
            d->AddHotkey(T("Hotkey") + QLatin1Char(' ') + QString::number(i + 1), *m_element->HotkeyList()[i],
                         m_element->HotkeyActions);
        d->ShowModal();
    });
    // One tick per second; LookChanged starts or stops the timer.
    VorschauTimer.setInterval(1000);
    connect(&VorschauTimer, &QTimer::timeout, this, [this] { Blink(); });
}

TSchalterDlg::~TSchalterDlg() = default;

// colour refers to one of the four colour members, so the picked colour is stored there; all
// gradient colours are then copied again from the members, whichever swatch changed. The begin
// colour also serves as text highlight and the end colour as text shadow, as in Load and Apply.
void TSchalterDlg::PickSwatch(QToolButton *swatch, TColor &colour)
{
    colour = PickColor(colour);
    Paint(swatch, colour);
    GradBtn1->Look.BeginColor = m_begin;
    GradBtn1->Look.TxtHiliteClr = m_begin;
    GradBtn1->Look.EndColor = m_end;
    GradBtn1->Look.TxtShadowClr = m_end;
    GradBtn1->Look.FontColor = m_fontColour;
    GradBtn1->update();
    UpdatePreview();
}

// Sets the lamp colour the way its swatch does, but without the picker.
void TSchalterDlg::SetLampColour(TColor colour)
{
    m_lampColour = colour;
    Paint(PlastikColShape, colour);
    UpdatePreview();
}

void TSchalterDlg::LoadUserPicture(bool on)
{
    // An empty name means no file was chosen and nothing changes; an unreadable or non-BMP file
    // also leaves the old picture.
    const QString file = PickBitmapFile();
    if (file.isEmpty())
        return;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = f.readAll();
    if (QImage::fromData(bytes, "BMP").isNull())
        return; // not a picture this dialog can show: the old one stays
    (on ? m_userOn : m_userOff) = bytes;
    UpdatePreview();
}

// Both pictures turn the same way, so off and on stay aligned; a picture not yet set stays empty.
void TSchalterDlg::TurnUserPictures(bool clockwise)
{
    if (!m_userOn.isEmpty())
        m_userOn = TurnedBmp(m_userOn, clockwise);
    if (!m_userOff.isEmpty())
        m_userOff = TurnedBmp(m_userOff, clockwise);
    UpdatePreview();
}

void TSchalterDlg::LookChanged(int look)
{
    // Only the group whose index equals look shows; -1 hides all four.
    for (int i = 0; i < 4; ++i)
        Groups[i]->setVisible(i == look);
    // The face look hides the preview in UpdatePreview, so blinking stops there; the other looks
    // blink.
    if (look == TSchalter::FaceLook)
        VorschauTimer.stop();
    else
        VorschauTimer.start();
    UpdatePreview();
}

void TSchalterDlg::Blink()
{
    // Only the preview switches; the element's state is untouched.
    m_previewOn = !m_previewOn;
    Preview->SetEingeschaltet(m_previewOn);
}

void TSchalterDlg::UpdatePreview()
{
    // The preview takes the size its look gives it; the preview box then
    // centres it at that size.
    Preview->setMinimumSize(0, 0);
    // The minimum size is reset first so the resizes below may also shrink the preview.
    const int look = TypCombo->currentIndex();
    Preview->setVisible(look != TSchalter::FaceLook);
    Preview->SetDarstellung(look);
    switch (look) {
    case TSchalter::PictureLook: {
        Preview->SetWinkel(m_winkel);
        Preview->SetTyp(Typ->currentIndex());
        Preview->SetFarbe(Farbe->currentIndex());
        // The large rockers at half their size.
        const QImage &p = Preview->BitmapOn();
        // The rocker types from Wippe1 to Wippe4 show at half their bitmap plus the frame inset on
        // each side: a 200x100 bitmap with inset 3 gives 106x56. Other types are not resized here.
        if (Typ->currentIndex() >= SwitchPictures::Wippe1 && Typ->currentIndex() <= SwitchPictures::Wippe4)
            Preview->resize(p.width() / 2 + 2 * Preview->FrameInset(), p.height() / 2 + 2 * Preview->FrameInset());
        break;
    }
    case TSchalter::UserLook:
        Preview->SetUserPictures(m_userOn, m_userOff);
        Preview->SetBisteTransparent(cb_Transparent->isChecked());
        // User pictures preview at a fixed 64x64.
        Preview->resize(64, 64);
        break;
    case TSchalter::LampLook:
        Preview->LampColor = m_lampColour;
        Preview->LedClass = CB_Form->currentIndex();
        // The combo index picks the element's angle value: "90°" (1) gives 900, "270°" (3) gives
        // -900; the clamp turns -1 into 0.
        Preview->Angle = std::array<int, 4>{0, 900, 1800, -900}[size_t(std::clamp(cbWinkel->currentIndex(), 0, 3))];
        Preview->OuterBorderDepth = SE_Rand->value();
        Preview->resize(95, 60);
        break;
    default: break;
    }
    // Fixing the minimum at the new size lets the preview box centre the preview at exactly that
    // size.
    Preview->setMinimumSize(Preview->size());
    Preview->update();
}

// Keeps the element for the hotkey button and fills every look's widgets, not only the current
// look's, so switching looks in the dialog shows the element's values.
void TSchalterDlg::Load(TSchalter &e)
{
    m_element = &e;
    const TSchalterRecord r = e.Record(); // the face colours as shown when off
    m_begin = r.BeginColor;
    m_end = r.EndColor;
    m_fontColour = e.Face.FontColor;
    m_lampColour = e.LampColor;
    m_winkel = e.Winkel();
    m_userOn = r.BitmapOn;
    m_userOff = r.BitmapOff;
    HintEdit->setText(e.Hint);
    Text->setText(e.Face.Caption);
    cbFontName->setCurrentFont(QFont(e.FaceFontName()));
    cbFontSize->setCurrentText(QString::number(e.FaceFontSize()));
    // The family the font box shows after loading, possibly a substitute; Apply compares against
    // it to keep the recorded name.
    m_shownFamily = cbFontName->currentText();
    // Any gradient style other than horizontal shows as vertical.
    cbVerlauf->setCurrentIndex(e.Face.GradientStyle != gsHorizontal ? 1 : 0);
    cbFontFX->setCurrentIndex(e.Face.TextStyle);
    GradBtn1->Look = e.Face;
    // These flags change only the gradient button's copy; the element's Face stays as it was.
    GradBtn1->Look.BisteKnopf = false;
    GradBtn1->Look.SwapColors = true;
    GradBtn1->Look.FaceIn = true;
    GradBtn1->Look.BeginColor = m_begin;
    GradBtn1->Look.EndColor = m_end;
    GradBtn1->Look.TxtHiliteClr = m_begin;
    GradBtn1->Look.TxtShadowClr = m_end;
    BoldBtn->setChecked(e.Face.Font.bold());
    ItalicBtn->setChecked(e.Face.Font.italic());
    UnderlineBtn->setChecked(e.Face.Font.underline());
    StrikeoutBtn->setChecked(e.Face.Font.strikeOut());
    for (auto [swatch, colour] : {std::pair{VonColShape, m_begin}, std::pair{bisColShape, m_end},
                                  std::pair{FontColShape, m_fontColour}, std::pair{PlastikColShape, m_lampColour}})
        Paint(swatch, colour);
    Typ->setCurrentIndex(std::clamp(e.Typ(), 0, SwitchPictures::kTypeCount - 1));
    Farbe->setCurrentIndex(std::clamp(e.Farbe(), 0, SwitchPictures::kColourCount - 1));
    cb_Transparent->setChecked(e.GetBisteTransparent());
    CB_Form->setCurrentIndex(std::clamp(e.LedClass, 0, 5));
    // An angle not in the four choices gives -1 and leaves the angle combo as it was: 450 changes
    // nothing.
    const int angle = e.Angle == 900 ? 1 : e.Angle == 1800 ? 2 : e.Angle == -900 ? 3 : e.Angle == 0 ? 0 : -1;
    if (angle >= 0)
        cbWinkel->setCurrentIndex(angle);
    SE_Rand->setValue(e.OuterBorderDepth);
    const bool push = e.IsTaster();
    // Push buttons have no choosable start state: the group is disabled and OFF is checked.
    RB_DefOn->parentWidget()->setEnabled(!push);
    (push || !e.StartState ? RB_DefOff : RB_DefOn)->setChecked(true);
    // setCurrentIndex emits no signal when the index is unchanged, so LookChanged is called
    // directly to bring the groups, the timer and the preview in line.
    TypCombo->setCurrentIndex(e.Darstellung());
    LookChanged(e.Darstellung());
}

// Settings of the looks not chosen stay on the element as they were.
void TSchalterDlg::Apply(TSchalter &e) const
{
    e.Hint = HintEdit->text();
    const int look = TypCombo->currentIndex();
    e.SetDarstellung(look);
    switch (look) {
    case TSchalter::PictureLook:
        e.SetWinkel(m_winkel);
        e.SetTyp(Typ->currentIndex());
        e.SetFarbe(Farbe->currentIndex());
        break;
    case TSchalter::FaceLook: {
        // The dialog's colours are those shown when off; when the switch is on, begin and end
        // swap: off stores BeginColor = m_begin, on stores BeginColor = m_end.
        const bool on = e.GetEingeschaltet();
        e.Face.Caption = Text->text();
        // A name the list shows in place of the recorded one (a substitute)
        // stays the recorded one unless the user chose another.
        const QString family = cbFontName->currentText() == m_shownFamily ? e.FaceFontName() : cbFontName->currentText();
        e.SetFaceFont(family, cbFontSize->currentText().toInt());
        e.Face.BeginColor = on ? m_end : m_begin;
        e.Face.EndColor = on ? m_begin : m_end;
        e.Face.TxtHiliteClr = m_begin;
        e.Face.TxtShadowClr = m_end;
        e.Face.GradientStyle = cbVerlauf->currentIndex() == 1 ? gsVertical : gsHorizontal;
        e.Face.TextStyle = TTextStyle(std::clamp(cbFontFX->currentIndex(), 0, 2));
        e.Face.FontColor = m_fontColour;
        e.Face.Font.setBold(BoldBtn->isChecked());
        e.Face.Font.setItalic(ItalicBtn->isChecked());
        e.Face.Font.setUnderline(UnderlineBtn->isChecked());
        e.Face.Font.setStrikeOut(StrikeoutBtn->isChecked());
        break;
    }
    case TSchalter::UserLook:
        e.SetUserPictures(m_userOn, m_userOff);
        e.SetBisteTransparent(cb_Transparent->isChecked());
        break;
    case TSchalter::LampLook:
        e.LampColor = m_lampColour;
        e.LedClass = CB_Form->currentIndex();
        e.Angle = std::array<int, 4>{0, 900, 1800, -900}[size_t(std::clamp(cbWinkel->currentIndex(), 0, 3))];
        e.OuterBorderDepth = SE_Rand->value();
        break;
    default: break;
    }
    // Push buttons keep their StartState; switches take it from the radio buttons.
    if (!e.IsTaster())
        e.StartState = RB_DefOn->isChecked();
    // The element is shown in its start state after the change.
    e.SetEingeschaltet(e.StartState);
    e.update();
}

// A set Runner takes over from exec; otherwise a result of 1 reports 1 and any other result, such
// as closing the window, reports 2.
int TSchalterDlg::Run()
{
    if (Runner)
        return Runner(*this);
    return exec() == 1 ? 1 : 2;
}
