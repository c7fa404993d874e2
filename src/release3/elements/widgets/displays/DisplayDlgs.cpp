/*
 * Holds the dialogs for the numeric display, the text terminal and keyboard field, and the
 * seven-segment digit. TNDDialog has a format page and a design page. Format controls edit m_flags
 * and the digit fields, and every change recomputes the range labels through DoBereich; preset,
 * font and background buttons set working look fields that ShowPreview draws on a sample label.
 * TNDMemoDlg reuses that dialog with only the design page and no frame width. TSeg7Dlg picks
 * segment colours by list entry and previews them on a one-digit TLcdDisplay.
 */
#include "release3/elements/widgets/displays/DisplayDlgs.h"
#include "core/program/Release.h"
#include "core/text/Sprachen.h"
#include "props/PropPickers.h"
#include "release3/elements/displays/DisplayRules30.h"
#include "release3/elements/widgets/common/DialogParts30.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace DialogParts30;
using DisplayRules30::kFixed;
using DisplayRules30::kFloat;
using DisplayRules30::kNoLeadingZeros;

// --- Numeric display -----------------------------------------------------------------------

TNDDialog::TNDDialog(QWidget *owner) : TElementDlg30<TNumDisplay>(owner)
{
    setObjectName(QStringLiteral("TNDDialog"));
    setWindowTitle(QStringLiteral("Display"));

    TS_Ausgabeformat = AddPage(QStringLiteral("TS_Ausgabeformat"), QStringLiteral("Ausgabeformat"));
    auto *fg = new QGridLayout(TS_Ausgabeformat);
    auto *kind = Group(QStringLiteral("GroupBox1"), QStringLiteral("Anzeige"), TS_Ausgabeformat);
    auto *kg = new QGridLayout(kind);
    // FixedBtn and FloatBtn share the group box as their parent, so checking one clears the other.
    FixedBtn = new QRadioButton(QStringLiteral("Komma &fest:"), kind);
    FixedBtn->setObjectName(QStringLiteral("FixedBtn"));
    FloatBtn = new QRadioButton(QStringLiteral("&Komma"), kind);
    FloatBtn->setObjectName(QStringLiteral("FloatBtn"));
    kg->addWidget(FixedBtn, 0, 0);
    // Fixed point allows 1 to 12 digits before the point and 0 to 12 after it; floating point
    // allows 2 to 12 digits.
    VK = Spin(QStringLiteral("VK"), 1, 12, kind);
    NK = Spin(QStringLiteral("NK"), 0, 12, kind);
    kg->addWidget(Label(QStringLiteral("Label1"), QStringLiteral("Vorkomma"), kind), 0, 1);
    kg->addWidget(VK, 0, 2);
    kg->addWidget(Label(QStringLiteral("Label2"), QStringLiteral("Nachkomma"), kind), 0, 3);
    kg->addWidget(NK, 0, 4);
    Zero = new QCheckBox(QStringLiteral("führende &Nullen unterdrücken"), kind);
    Zero->setObjectName(QStringLiteral("Zero"));
    kg->addWidget(Zero, 1, 1, 1, 4);
    auto *floatRow = new QHBoxLayout;
    floatRow->addWidget(FloatBtn);
    floatRow->addWidget(Label(QStringLiteral("Label4"), QStringLiteral("fließend:"), kind));
    kg->addLayout(floatRow, 2, 0);
    fStellen = Spin(QStringLiteral("fStellen"), 2, 12, kind);
    kg->addWidget(Label(QStringLiteral("Label3"), QStringLiteral("Stellen"), kind), 2, 1);
    kg->addWidget(fStellen, 2, 2);
    fg->addWidget(kind, 0, 0, 1, 2);
    auto *range = Group(QStringLiteral("GroupBox2"), QStringLiteral("Anzeigebereich"), TS_Ausgabeformat);
    auto *rv = new QVBoxLayout(range);
    // DoBereich fills this label and the next with the from and to texts that
    // DisplayRules30::Range returns.
    von = Label(QStringLiteral("von"), QString(), range);
    bis = Label(QStringLiteral("bis"), QString(), range);
    rv->addWidget(von);
    rv->addWidget(bis);
    fg->addWidget(range, 1, 0);
    auto *unitBox = Group(QStringLiteral("GroupBox4"), QStringLiteral("Einheit"), TS_Ausgabeformat);
    auto *uv = new QVBoxLayout(unitBox);
    // The unit is limited to 10 characters.
    EEinheit = Edit(QStringLiteral("EEinheit"), unitBox, 10);
    Autorange = new QCheckBox(QStringLiteral("&Autorange"), unitBox);
    Autorange->setObjectName(QStringLiteral("Autorange"));
    uv->addWidget(EEinheit);
    uv->addWidget(Autorange);
    fg->addWidget(unitBox, 1, 1);

    TS_Design = AddPage(QStringLiteral("TS_Design"), QStringLiteral("Design"));
    auto *dg = new QGridLayout(TS_Design);
    auto *preview = Group(QStringLiteral("GroupBox3"), QStringLiteral("Vorschau"), TS_Design);
    // Sample text for the preview; only its font and colours ever change.
    Panel1 = Label(QStringLiteral("Panel1"), QStringLiteral("0,001 mV"), preview);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setAutoFillBackground(true);
    Panel1->setMinimumSize(160, 40);
    (new QVBoxLayout(preview))->addWidget(Panel1);
    dg->addWidget(preview, 0, 0, 1, 2);
    auto *presets = Group(QStringLiteral("GroupBox5"), QStringLiteral("Vorgaben"), TS_Design);
    auto *pg = new QGridLayout(presets);
    B_LCD = Button(QStringLiteral("B_LCD"), QStringLiteral("L&CD"), presets);
    B_LEDRot = Button(QStringLiteral("B_LEDRot"), QStringLiteral("LED &rot"), presets);
    B_LEDGruen = Button(QStringLiteral("B_LEDGruen"), QStringLiteral("LED grü&n"), presets);
    B_LCDLight = Button(QStringLiteral("B_LCDLight"), QStringLiteral("LC&D light"), presets);
    pg->addWidget(B_LCD, 0, 0);
    pg->addWidget(B_LCDLight, 0, 1);
    pg->addWidget(B_LEDRot, 1, 0);
    pg->addWidget(B_LEDGruen, 1, 1);
    dg->addWidget(presets, 1, 0);
    auto *own = Group(QStringLiteral("GroupBox6"), QStringLiteral("Frei definiert"), TS_Design);
    auto *ov = new QVBoxLayout(own);
    Schriftart = Button(QStringLiteral("Schriftart"), QStringLiteral("&Schriftart..."), own);
    Hintergrund = Button(QStringLiteral("Hintergrund"), QStringLiteral("&Hintergrundfarbe..."), own);
    ov->addWidget(Schriftart);
    ov->addWidget(Hintergrund);
    dg->addWidget(own, 1, 1);
    auto *frame = Group(QStringLiteral("GroupBox7"), QStringLiteral("Rahmenbreite"), TS_Design);
    seRahmen = Spin(QStringLiteral("seRahmen"), 0, 10, frame);
    (new QVBoxLayout(frame))->addWidget(seRahmen);
    dg->addWidget(frame, 2, 0);
    // The frame width is one of the element's frame fields, which only a
    // program with element frames keeps in its files: elsewhere the width
    // chosen would be gone at the next opening, so it is not offered.
    m_frameShown = Release::Has(Feature::ElementFrames);
    frame->setVisible(m_frameShown);
    auto *hint = new QVBoxLayout;
    PlaceHint(hint);
    dg->addLayout(hint, 3, 0, 1, 2);

    // Only clicks switch the kind; setChecked in Fill does not emit clicked, so Fill calls
    // SetFixed itself.
    connect(FixedBtn, &QRadioButton::clicked, this, [this] { SetFixed(true); });
    connect(FloatBtn, &QRadioButton::clicked, this, [this] { SetFixed(false); });
    connect(Zero, &QCheckBox::clicked, this, [this](bool on) {
        // Sets or clears only the leading-zeros bit; the kind bit is kept.
        m_flags = on ? (m_flags | kNoLeadingZeros) : (m_flags & ~unsigned(kNoLeadingZeros));
        DoBereich();
    });
    for (QSpinBox *s : {VK, NK, fStellen})
        connect(s, &QSpinBox::valueChanged, this, [this] { DoBereich(); });
    connect(EEinheit, &QLineEdit::textChanged, this, [this] { DoBereich(); });
    const auto preset = [this](QPushButton *b, DisplayRules30::Look look) {
        connect(b, &QPushButton::clicked, this, [this, look] {
            // A preset replaces the font colour and background but leaves the font alone.
            std::tie(m_fontColour, m_background) = DisplayRules30::LookColours(look);
            ShowPreview();
        });
    };
    preset(B_LCD, DisplayRules30::Look::LCD);
    preset(B_LCDLight, DisplayRules30::Look::LCDLight);
    preset(B_LEDRot, DisplayRules30::Look::LEDRed);
    preset(B_LEDGruen, DisplayRules30::Look::LEDGreen);
    // This is the default picker; ChooseFont can be replaced, and the font button goes through it.
    ChooseFont = [this](const TPropFont &current) { return PickFont(current, this); };
    connect(Schriftart, &QPushButton::clicked, this, [this] {
        // Cancel leaves both the working font and the preview unchanged.
        if (const auto f = ChooseFont(m_font)) {
            m_font = *f;
            ShowPreview();
        }
    });
    connect(Hintergrund, &QPushButton::clicked, this, [this] {
        // The picker's result is taken as it is and shown at once.
        m_background = PropPickers::PickColor(m_background);
        ShowPreview();
    });

    // What the format fields show for the kind the element does not use.
    VK->setValue(kDigits);
    NK->setValue(kDecimals);
    fStellen->setValue(kFloatDigits);

    ApplyTexts(Texts());
    // Fill switches this to kTextHelpContext for a display in text mode.
    SetHelpContext(kHelpContext);
}

const TextTable30 &TNDDialog::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("TNDDialog"), QStringLiteral("Display"), QStringLiteral("Display"), QStringLiteral("Afficheur")},
        {QStringLiteral("TS_Ausgabeformat"), QStringLiteral("Ausgabeformat"), QStringLiteral("Format"), QStringLiteral("Format")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Anzeige"), QStringLiteral("Display format"), QStringLiteral("Format affichage")},
        {QStringLiteral("FixedBtn"), QStringLiteral("Komma &fest:"), QStringLiteral("&Fixed"), QStringLiteral("&Fixe")},
        {QStringLiteral("FloatBtn"), QStringLiteral("&Komma"), QStringLiteral("F&loat"), QStringLiteral("F&lottante")},
        {QStringLiteral("Label4"), QStringLiteral("fließend:"), QString(), QString()},
        {QStringLiteral("Label1"), QStringLiteral("Vorkomma"), QStringLiteral("Digits"), QStringLiteral("Digits")},
        {QStringLiteral("Label2"), QStringLiteral("Nachkomma"), QStringLiteral("Digits"), QStringLiteral("Digits")},
        {QStringLiteral("Zero"), QStringLiteral("führende &Nullen unterdrücken"), QStringLiteral("Suppress leading zero"),
         QStringLiteral("Suppression zéro d´entête")},
        {QStringLiteral("Label3"), QStringLiteral("Stellen"), QStringLiteral("Digits"), QStringLiteral("Digits")},
        {QStringLiteral("GroupBox2"), QStringLiteral("Anzeigebereich"), QStringLiteral("Range"), QStringLiteral("Gamme")},
        {QStringLiteral("GroupBox4"), QStringLiteral("Einheit"), QStringLiteral("Unit"), QStringLiteral("Unité")},
        {QStringLiteral("TS_Design"), QStringLiteral("Design"), QStringLiteral("Style"), QStringLiteral("Style")},
        {QStringLiteral("GroupBox3"), QStringLiteral("Vorschau"), QStringLiteral("Preview"), QStringLiteral("Vue péliminaire")},
        {QStringLiteral("GroupBox5"), QStringLiteral("Vorgaben"), QStringLiteral("Style"), QStringLiteral("Style")},
        {QStringLiteral("B_LEDRot"), QStringLiteral("LED &rot"), QStringLiteral("LED (red)"), QStringLiteral("LED (rouge)")},
        {QStringLiteral("B_LEDGruen"), QStringLiteral("LED grü&n"), QStringLiteral("LED (green)"), QStringLiteral("LED (verte)")},
        {QStringLiteral("GroupBox6"), QStringLiteral("Frei definiert"), QStringLiteral("Font && Colour"),
         QStringLiteral("Fonte && Couleur")},
        {QStringLiteral("Schriftart"), QStringLiteral("&Schriftart..."), QStringLiteral("&Font"), QStringLiteral("&Fonte")},
        {QStringLiteral("Hintergrund"), QStringLiteral("&Hintergrundfarbe..."), QStringLiteral("&Background"), QStringLiteral("&Fond")},
    };
    return table;
}

void TNDDialog::Fill(const TNumDisplay &display)
{
    // The look values go into working members; the element itself changes only in Apply.
    m_font = display.Font;
    m_fontColour = display.FontColor;
    m_background = display.HintergrundFarbe();
    // Text mode decides whether Apply writes the format fields.
    m_textDisplay = display.TextMode;
    EEinheit->setText(display.NDEinheit());
    // The kind (fixed point, else floating point) and the leading-zeros
    // flag, which stays through a change of kind.
    const unsigned kinds = display.NDFormat();
    // For example, a format with kFixed and kNoLeadingZeros set keeps both bits. A format without
    // kFixed gives kFloat, plus kNoLeadingZeros if that was set. Every other bit is dropped here
    // and kept by Apply.
    m_flags = (kinds & kNoLeadingZeros) | ((kinds & kFixed) ? kFixed : kFloat);
    // Filled even when the frame group is hidden; Apply reads it back only when the group is
    // shown.
    seRahmen->setValue(display.BevelWidth);
    // Only the fields of the element's kind take its digits.
    if (m_flags & kFixed) {
        VK->setValue(display.Format.Digits);
        NK->setValue(display.Format.Decimals);
    } else {
        fStellen->setValue(display.Format.Digits);
    }
    Autorange->setChecked(display.AutoRange);
    // The check box shows the flag even in floating mode, where SetFixed disables it.
    Zero->setChecked(m_flags & kNoLeadingZeros);
    (m_flags & kFixed ? FixedBtn : FloatBtn)->setChecked(true);
    // Runs after the fields are filled, so its DoBereich shows the element's own range.
    SetFixed(m_flags & kFixed);
    if (m_textDisplay)
        ShowLookOnly(kTextHelpContext);
    ShowPreview();
}

void TNDDialog::ShowLookOnly(int helpContext)
{
    // Switches to the design page, then hides the format tab, leaving only the look editable.
    ShowPageAt(Rubrik->indexOf(TS_Design));
    Rubrik->setTabVisible(Rubrik->indexOf(TS_Ausgabeformat), false);
    SetHelpContext(helpContext);
}

void TNDDialog::SetFixed(bool fixed)
{
    Zero->setEnabled(fixed);
    VK->setEnabled(fixed);
    NK->setEnabled(fixed);
    fStellen->setEnabled(!fixed);
    // Rebuilds the flags from the kind plus the kept leading-zeros bit. Fixed with the bit set
    // gives kFixed | kNoLeadingZeros; float gives kFloat, plus the bit if it was set.
    m_flags = fixed ? (kFixed | (m_flags & kNoLeadingZeros)) : ((m_flags & kNoLeadingZeros) | kFloat);
    DoBereich();
}

void TNDDialog::DoBereich()
{
    // Passes m_flags, all three digit fields, the unit and the current language index, then shows
    // the two texts that come back.
    const auto r = DisplayRules30::Range(m_flags, VK->value(), NK->value(), fStellen->value(), EEinheit->text(),
                                         Sprachen::LanguageIndex());
    von->setText(r.from);
    bis->setText(r.to);
}

void TNDDialog::ShowPreview()
{
    QFont f(m_font.Name);
    // A fixed size of 19 pixels is used whatever the element's font size; only the name, bold and
    // italic reach the preview.
    f.setPixelSize(19);
    f.setBold(m_font.Bold);
    f.setItalic(m_font.Italic);
    Panel1->setFont(f);
    QPalette pal = Panel1->palette();
    // Panel1 fills its own background, so the Window colour appears as the display background.
    pal.setColor(QPalette::Window, Colors::ToQColor(m_background));
    pal.setColor(QPalette::WindowText, Colors::ToQColor(m_fontColour));
    Panel1->setPalette(pal);
}

void TNDDialog::Apply(TNumDisplay &display)
{
    // The bevel width is written only when the frame group was offered.
    if (m_frameShown)
        display.BevelWidth = seRahmen->value();
    display.Font = m_font;
    display.FontColor = m_fontColour;
    display.SetHintergrundFarbe(m_background);
    // Displays in text mode keep their format, digits, unit and autorange; only the look fields
    // change.
    if (!m_textDisplay) {
        display.AutoRange = Autorange->isChecked();
        // The kind bits the dialog edits; the format's other bits stay.
        const uint8_t others = display.NDFormat() & ~uint8_t(kFixed | kNoLeadingZeros | kFloat | 8 | 16 | 32);
        const bool fixed = m_flags & kFixed;
        display.Format.Digits = fixed ? VK->value() : fStellen->value();
        // In floating mode, Decimals keeps its previous value.
        if (fixed)
            display.Format.Decimals = NK->value();
        // The display's digit count is set from the same value as Format.Digits.
        display.SetNDVorKomma(display.Format.Digits);
        if (fixed)
            display.SetNDNachKomma(NK->value());
        // The stored format is the kept bits combined with the dialog's kind and leading-zeros
        // bits.
        display.SetNDFormat(uint8_t(others | m_flags));
        display.SetNDEinheit(EEinheit->text());
    }
    // Runs after the font and format have been written, so it works from the new values.
    display.MeasureCells();
    display.update();
}

// --- Text terminal and keyboard field ------------------------------------------------------

TNDMemoDlg::TNDMemoDlg(QWidget *owner) : TNDDialog(owner)
{
    // The frame width is not the text area's to set.
    seRahmen->parentWidget()->hide();
}

void TNDMemoDlg::Fill(const TMemoElement &memo)
{
    m_font = memo.Font;
    m_fontColour = memo.FontColor;
    m_background = memo.MemoColor();
    // Leaves only the design page; Apply here never reads the format fields.
    ShowLookOnly(kHelpContext);
    ShowPreview();
}

void TNDMemoDlg::Apply(TMemoElement &memo)
{
    memo.Font = m_font;
    memo.FontColor = m_fontColour;
    memo.SetMemoColor(m_background);
    // ApplyLook runs once all three look fields are set.
    memo.ApplyLook();
    memo.update();
}

// --- Seven-segment digit -------------------------------------------------------------------


TSeg7Dlg::TSeg7Dlg(QWidget *owner) : TElementDlg30<T7Segment>(owner)
{
    setObjectName(QStringLiteral("TSeg7Dlg"));
    setWindowTitle(QStringLiteral("7-Segement-Anzeige"));
    // Renamed so that the OKBtn and CancelBtn rows of the text table reach the base dialog's
    // buttons.
    Button1->setObjectName(QStringLiteral("OKBtn"));
    Button2->setObjectName(QStringLiteral("CancelBtn"));
    auto *row = new QHBoxLayout;
    auto *colour = Group(QStringLiteral("GroupBox1"), QStringLiteral("Farbe"), this);
    CB_Farbe = DropDown(QStringLiteral("CB_Farbe"), ColourItemsDe(), colour);
    auto *cv = new QVBoxLayout(colour);
    cv->addWidget(CB_Farbe);
    cv->addStretch(1);
    row->addWidget(colour);
    auto *preview = Group(QStringLiteral("GroupBox2"), QStringLiteral("Vorschau"), this);
    preview->setMinimumSize(80, 100);
    Segment = new TLcdDisplay(preview);
    Segment->setObjectName(QStringLiteral("Segment"));
    // The preview is a single digit showing 2, with its segment colours set from the list.
    Segment->NumDigits = 1;
    Segment->Value = 2;
    Segment->BisteSeg7 = false;
    Segment->setGeometry(20, 25, 40, 60);
    row->addWidget(preview);
    Body()->addLayout(row);
    connect(CB_Farbe, &QComboBox::currentIndexChanged, this, [this](int item) {
        // An index of -1, as when the list is cleared, changes nothing.
        if (item < 0)
            return;
        // The entry's index selects the on and off colours, so the list order has to match
        // SegmentColours.
        std::tie(Segment->LightOnColor, Segment->LightOffColor) = DisplayRules30::SegmentColours(item);
        Segment->DrawSegments();
    });
    ApplyTexts(Texts(), Items());
    SetHelpContext(kHelpContext);
}

const TextTable30 &TSeg7Dlg::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("TSeg7Dlg"), QStringLiteral("7-Segement-Anzeige"), QStringLiteral("7-segment display"),
         QStringLiteral("Afficheur 7 segments")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Farbe"), QStringLiteral("Colour"), QStringLiteral("Couleur")},
        {QStringLiteral("GroupBox2"), QStringLiteral("Vorschau"), QStringLiteral("Preview"), QStringLiteral("Vue préliminaire")},
        {QStringLiteral("OKBtn"), QStringLiteral("&OK"), QStringLiteral("&OK"), QStringLiteral("&OK")},
        {QStringLiteral("CancelBtn"), QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")},
    };
    return table;
}

const std::vector<ItemsRow30> &TSeg7Dlg::Items()
{
    static const std::vector<ItemsRow30> items{
        {QStringLiteral("CB_Farbe"), ColourItemsDe(),
         {QStringLiteral("grey"), QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("yellow"), QStringLiteral("blue"),
          QStringLiteral("pink"), QStringLiteral("turquoise"), QStringLiteral("white")},
         {QStringLiteral("gris"), QStringLiteral("rouge"), QStringLiteral("vert"), QStringLiteral("jaune"), QStringLiteral("bleu"),
          QStringLiteral("rose"), QStringLiteral("turquoise"), QStringLiteral("blanc")}},
    };
    return items;
}

void TSeg7Dlg::Fill(const T7Segment &digit)
{
    // The element's colours are copied first because, if setCurrentIndex below leaves the index
    // unchanged, no signal fires and the preview would not show the element's colours.
    Segment->LightOnColor = digit.Display().LightOnColor;
    Segment->LightOffColor = digit.Display().LightOffColor;
    Segment->BackgroundColor = digit.Display().BackgroundColor;
    Segment->DrawSegments();
    // If the index does change, the handler overwrites the on and off colours with those of the
    // entry that SegmentItem picked.
    CB_Farbe->setCurrentIndex(DisplayRules30::SegmentItem(digit.Display().LightOnColor));
}

void TSeg7Dlg::Apply(T7Segment &digit)
{
    TLcdDisplay &d = digit.Display();
    // Only the on and off colours go back; the background stays as the element had it.
    d.LightOnColor = Segment->LightOnColor;
    d.LightOffColor = Segment->LightOffColor;
    d.DrawSegments();
    digit.update();
}
