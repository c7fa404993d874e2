/*
 * Builds the property dialog for a text label, moves a TTextProperties into its widgets and back,
 * and registers itself as TText's property editor. SetValues pushes each field into its widget.
 * Values collects them again, turning the four style buttons into a bit set and the freely typed
 * size into a bounded number. The colour lives only in m_color and changes only through ShowColor,
 * so the swatch and the value always agree. Edit wraps the modal round trip, and Install hands
 * Edit to TText.
 */
#include "core/widgets/DlgText.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A fixed label height keeps each name row the same height as its editor row.
constexpr int kRowHeight = 25;
// The single upper bound shared by the size validator and by the clamp in Values.
constexpr int kMaxFontSize = 999;

QLabel *NameLabel(const QString &german, QWidget *parent)
{
    auto *label = new QLabel(Translator::Translate(german), parent);
    label->setFixedHeight(kRowHeight);
    return label;
}

// apply is a QFont setter, so each caption is drawn in its own style: &QFont::setBold makes "BOLD"
// bold, and &QFont::setStrikeOut strikes through "STRIKE".
QToolButton *StyleButton(const QString &caption, QWidget *parent, void (QFont::*apply)(bool))
{
    auto *button = new QToolButton(parent);
    button->setText(caption);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setFixedSize(47, 20);
    QFont font = button->font();
    (font.*apply)(true);
    button->setFont(font);
    return button;
}

} // namespace

TDlgText::TDlgText(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(Translator::Translate(QStringLiteral("Text")));
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(0);

    TextEdit = new QLineEdit(this);
    TextEdit->setFixedWidth(190);
    TextEdit->setMaxLength(TText::kMaxTextLength);
    grid->addWidget(NameLabel(QStringLiteral("Text"), this), 0, 0);
    grid->addWidget(TextEdit, 0, 1);

    auto *heading = new QLabel(Translator::Translate(QStringLiteral("Schriftart")), this);
    heading->setFixedHeight(16);
    heading->setStyleSheet(QStringLiteral("font-weight: bold; color: white; background: rgb(128,128,128);"));
    grid->addWidget(heading, 1, 0, 1, 2);

    FontNameBox = new QComboBox(this);
    FontNameBox->setEditable(true);
    // The box is editable, so a font name that is not among the installed families can still be
    // shown by SetValues and returned by Values.
    FontNameBox->addItems(QFontDatabase::families());
    FontNameBox->lineEdit()->setMaxLength(TText::kMaxFontNameLength);
    FontSizeBox = new QComboBox(this);
    FontSizeBox->setEditable(true);
    FontSizeBox->setFixedWidth(48);
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        FontSizeBox->addItem(QString::number(size));
    // The validator only limits what the user types (1 to 999). Text set by SetValues is not
    // checked by it, which is why Values clamps as well.
    FontSizeBox->setValidator(new QIntValidator(1, kMaxFontSize, FontSizeBox));
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(FontNameBox);
    nameRow->addSpacing(5);
    nameRow->addWidget(FontSizeBox);
    grid->addWidget(NameLabel(QStringLiteral("Name"), this), 2, 0);
    grid->addLayout(nameRow, 2, 1);

    BoldBtn = StyleButton(QStringLiteral("BOLD"), this, &QFont::setBold);
    ItalicBtn = StyleButton(QStringLiteral("ITALIC"), this, &QFont::setItalic);
    UnderBtn = StyleButton(QStringLiteral("UNDER"), this, &QFont::setUnderline);
    StrikeBtn = StyleButton(QStringLiteral("STRIKE"), this, &QFont::setStrikeOut);
    auto *styleRow = new QHBoxLayout;
    styleRow->setSpacing(1);
    for (QToolButton *b : {BoldBtn, ItalicBtn, UnderBtn, StrikeBtn})
        styleRow->addWidget(b);
    styleRow->addStretch();
    grid->addWidget(NameLabel(QStringLiteral("Stil"), this), 3, 0);
    grid->addLayout(styleRow, 3, 1);

    ColorBtn = new QPushButton(this);
    ColorBtn->setFixedSize(16, 16);
    ColorBtn->setAutoDefault(false);
    connect(ColorBtn, &QPushButton::clicked, this, &TDlgText::ColorBtnClick);
    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(ColorBtn);
    colorRow->addStretch();
    grid->addWidget(NameLabel(QStringLiteral("Farbe"), this), 4, 0);
    grid->addLayout(colorRow, 4, 1);

    AbbrechenBtn = new QPushButton(
        Sprachen::Pick(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")), this);
    AbbrechenBtn->setAutoDefault(false);
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(AbbrechenBtn);
    buttons->addWidget(OKBtn);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    setSizeGripEnabled(false);
    // Default properties fill the widgets, so the dialog shows sensible values even if no
    // SetValues call follows.
    SetValues(TTextProperties{});
}

void TDlgText::SetValues(const TTextProperties &values)
{
    TextEdit->setText(values.Text);
    FontNameBox->setCurrentText(values.FontName);
    FontSizeBox->setCurrentText(QString::number(values.FontSize));
    // Each button tests its own bit of FontStyle, so any combination of the four styles
    // round-trips through Values.
    BoldBtn->setChecked(values.FontStyle & TText::Bold);
    ItalicBtn->setChecked(values.FontStyle & TText::Italic);
    UnderBtn->setChecked(values.FontStyle & TText::Underline);
    StrikeBtn->setChecked(values.FontStyle & TText::StrikeOut);
    ShowColor(values.FontColor);
}

TTextProperties TDlgText::Values() const
{
    TTextProperties v;
    v.Text = TextEdit->text();
    v.FontName = FontNameBox->currentText();
    bool ok = false;
    // Text that does not parse, such as an empty box, gives size 1. A parsed value is clamped, so
    // a FontSize of 1500 set by SetValues comes back as 999.
    const int size = FontSizeBox->currentText().toInt(&ok);
    v.FontSize = ok ? std::clamp(size, 1, kMaxFontSize) : 1;
    // Each checked button contributes its TText bit. The OR is narrowed to uint8_t to fit
    // FontStyle.
    v.FontStyle = uint8_t((BoldBtn->isChecked() ? TText::Bold : 0) | (ItalicBtn->isChecked() ? TText::Italic : 0)
                          | (UnderBtn->isChecked() ? TText::Underline : 0)
                          | (StrikeBtn->isChecked() ? TText::StrikeOut : 0));
    v.FontColor = m_color;
    return v;
}

void TDlgText::ShowColor(TColor colour)
{
    // The value is stored first, then painted as the button's background with a raised border, so
    // the button works as a colour swatch.
    m_color = colour;
    ColorBtn->setStyleSheet(QStringLiteral("background: %1; border: 2px outset gray;")
                                .arg(Colors::ToQColor(colour).name()));
}

void TDlgText::ColorBtnClick()
{
    // QColorDialog returns an invalid colour on cancel, which leaves m_color and the swatch
    // unchanged.
    const QColor picked = QColorDialog::getColor(Colors::ToQColor(m_color), this);
    if (picked.isValid())
        ShowColor(Colors::FromQColor(picked));
}

bool TDlgText::Edit(TTextProperties &values, QWidget *parent)
{
    // The dialog lives on the stack for one call. On cancel, values is left exactly as it came in.
    TDlgText dialog(parent);
    dialog.SetValues(values);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    values = dialog.Values();
    return true;
}

void TDlgText::Install()
{
    // The registered editor opens the dialog without a parent window.
    TText::SetPropertyDialog([](TTextProperties &values) { return Edit(values); });
}
