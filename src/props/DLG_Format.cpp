/*
 * Builds the number-format dialog and the functions that open it and the colour picker. The dialog
 * keeps the format's flags in m_flags. LoadFormat fills m_flags and the controls, and FormShow
 * must follow it to check the kind button and enable the right controls. Each click or edit
 * updates m_flags and redraws the Min./Max. examples through DoBereich, and Result reads the
 * controls back. EditFormat copies into the caller's format only the fields whose value differs
 * from what the dialog showed before the user touched it. PickColor carries the custom colours
 * between their file and Qt's colour dialog.
 */
#include "props/DLG_Format.h"
#include "props/HelpButton.h"
#include "core/files/CustomColors.h"
#include "core/text/Format.h"
#include "core/text/Sprachen.h"
#include "props/PropPickers.h"
#include "props/SpinEdit.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Every kind bit together. SetKind clears all of them before it sets one, so a click leaves only
// the chosen kind.
constexpr uint8_t kKindBits = formats::fkFixed | formats::fkFloat | formats::fkExponential | formats::fkBinary
                              | formats::fkHex | formats::fkUnformatted;
// Only the first ten characters of the prefix go into the example lines; a longer prefix is cut
// there.
constexpr int kPrefixShown = 10;

QString Repeat(char c, int count)
{
    // A negative count gives an empty text instead of failing; a count of 0 is empty too.
    return QString(std::max(count, 0), QLatin1Char(c));
}

// The text with its last character made "1" (the smallest step).
QString LastMadeOne(QString text)
{
    // An empty text stays empty. Example: "0,00" becomes "0,01".
    if (!text.isEmpty())
        text[text.size() - 1] = QLatin1Char('1');
    return text;
}

TSpinEdit *NewSpin(QWidget *parent, const char *name, int minimum, int maximum, int value)
{
    auto *spin = new TSpinEdit(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    return spin;
}

template <typename W>
W *Named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TFormatDlg::TFormatDlg(QWidget *parent) : QDialog(parent)
{
    FormatGroup = Named(new QGroupBox(this), "FormatGroup");
    FixedBtn = Named(new QRadioButton(FormatGroup), "FixedBtn");
    FloatBtn = Named(new QRadioButton(FormatGroup), "FloatBtn");
    HexBtn = Named(new QRadioButton(FormatGroup), "HexBtn");
    BinBtn = Named(new QRadioButton(FormatGroup), "BinBtn");
    ExpBtn = Named(new QRadioButton(FormatGroup), "ExpBtn");
    UnformBtn = Named(new QRadioButton(FormatGroup), "UnformBtn");
    auto *kinds = new QButtonGroup(this);
    // The six kind buttons are exclusive within this one group; FormShow reaches the group through
    // FixedBtn.
    for (QRadioButton *b : {FixedBtn, FloatBtn, HexBtn, BinBtn, ExpBtn, UnformBtn})
        kinds->addButton(b);
    VKLabel = new QLabel(FormatGroup);
    // Starting values only. LoadFormat replaces them for the format's kind, and a stored count
    // outside a range (VK 1..12, NK 0..12, fStellen 2..12) is clamped by the spin box.
    VK = NewSpin(FormatGroup, "VK", 1, 12, 4);
    NKLabel = new QLabel(FormatGroup);
    NK = NewSpin(FormatGroup, "NK", 0, 12, 2);
    Zero = Named(new QCheckBox(FormatGroup), "Zero");
    StellenLabel = new QLabel(FormatGroup);
    fStellen = NewSpin(FormatGroup, "fStellen", 2, 12, 4);
    VKLabel->setBuddy(VK);
    NKLabel->setBuddy(NK);
    StellenLabel->setBuddy(fStellen);

    auto *grid = new QGridLayout(FormatGroup);
    grid->addWidget(FixedBtn, 0, 0);
    grid->addWidget(VKLabel, 0, 1);
    grid->addWidget(VK, 0, 2);
    grid->addWidget(NKLabel, 0, 3);
    grid->addWidget(NK, 0, 4);
    // The leading-zero box spans the four columns under the fixed digit fields, the only kind that
    // enables it.
    grid->addWidget(Zero, 1, 1, 1, 4);
    grid->addWidget(FloatBtn, 2, 0);
    grid->addWidget(HexBtn, 3, 0);
    grid->addWidget(StellenLabel, 3, 1);
    grid->addWidget(fStellen, 3, 2);
    grid->addWidget(BinBtn, 4, 0);
    grid->addWidget(ExpBtn, 5, 0);
    grid->addWidget(UnformBtn, 6, 0, 1, 5);

    cbPlus = Named(new QCheckBox(this), "cbPlus");

    FrameGroup = Named(new QGroupBox(this), "FrameGroup");
    PrefixLabel = new QLabel(FrameGroup);
    PrefixEdit = Named(new QLineEdit(FrameGroup), "PrefixEdit");
    SuffixLabel = new QLabel(FrameGroup);
    SuffixEdit = Named(new QLineEdit(FrameGroup), "SuffixEdit");
    PrefixLabel->setBuddy(PrefixEdit);
    SuffixLabel->setBuddy(SuffixEdit);
    auto *frame = new QGridLayout(FrameGroup);
    frame->addWidget(PrefixLabel, 0, 0);
    frame->addWidget(PrefixEdit, 0, 1);
    frame->addWidget(SuffixLabel, 1, 0);
    frame->addWidget(SuffixEdit, 1, 1);

    ExampleGroup = Named(new QGroupBox(this), "ExampleGroup");
    // Fixed pitch and plain text, so the two example lines line up digit for digit and a prefix is
    // shown exactly as typed.
    von = Named(new QLabel(QStringLiteral("Min."), ExampleGroup), "von");
    bis = Named(new QLabel(QStringLiteral("Max."), ExampleGroup), "bis");
    const QFont fixedPitch = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    von->setFont(fixedPitch);
    bis->setFont(fixedPitch);
    von->setTextFormat(Qt::PlainText);
    bis->setTextFormat(Qt::PlainText);
    auto *examples = new QVBoxLayout(ExampleGroup);
    examples->addWidget(von);
    examples->addWidget(bis);

    OKBtn = Named(new QPushButton(this), "OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = Named(new QPushButton(this), "CancelBtn");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FormatGroup);
    layout->addWidget(cbPlus);
    layout->addWidget(FrameGroup);
    layout->addWidget(ExampleGroup);
    layout->addLayout(buttons);
    // Its number is the numeric display's as well: the topic naming the
    // dialog comes first.
    HelpBtn = THelpButton::Add(*OKBtn, kHelpContext, QStringLiteral("TFormatDlg"));

    // Runs once every widget exists; it only sets texts and titles.
    Translate();

    connect(FixedBtn, &QRadioButton::clicked, this, &TFormatDlg::FixedBtnClick);
    connect(FloatBtn, &QRadioButton::clicked, this, &TFormatDlg::FloatBtnClick);
    connect(HexBtn, &QRadioButton::clicked, this, &TFormatDlg::HexBtnClick);
    connect(BinBtn, &QRadioButton::clicked, this, &TFormatDlg::BinBtnClick);
    connect(ExpBtn, &QRadioButton::clicked, this, &TFormatDlg::ExpBtnClick);
    connect(UnformBtn, &QRadioButton::clicked, this, &TFormatDlg::UnformBtnClick);
    connect(Zero, &QCheckBox::clicked, this, &TFormatDlg::ZeroClick);
    // The plus box shares ZeroClick. Zero's state is read back unchanged, so m_flags stays the
    // same, and the call only redraws the examples.
    connect(cbPlus, &QCheckBox::clicked, this, &TFormatDlg::ZeroClick);
    for (QSpinBox *spin : {VK, NK, fStellen})
        connect(spin, &QSpinBox::valueChanged, this, &TFormatDlg::DoBereich);
    for (QLineEdit *edit : {PrefixEdit, SuffixEdit})
        connect(edit, &QLineEdit::textChanged, this, &TFormatDlg::DoBereich);
    TSpinEdit::KeepFocusOnClick({CancelBtn});
    TSpinEdit::ConfirmWith(OKBtn, this, [this] { accept(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    // Sized first, so that without a parent the centring on the primary screen's available area
    // uses the final frame size.
    adjustSize();
    if (!parent) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frameRect = geometry();
            frameRect.moveCenter(screen->availableGeometry().center());
            move(frameRect.topLeft());
        }
    }
}

void TFormatDlg::Translate()
{
    // Sprachen::Pick receives all three languages; fromUtf8 keeps the umlauts and accents in the
    // literals.
    const auto pick = [](const char *german, const char *english, const char *french) {
        return Sprachen::Pick(QString::fromUtf8(german), QString::fromUtf8(english), QString::fromUtf8(french));
    };
    FormatGroup->setTitle(QStringLiteral("Format"));
    FixedBtn->setText(pick("Komma &fest:", "&Fixed:", "&Fixe:"));
    FloatBtn->setText(pick("&Fliesskomma:", "F&loat:", "F&lottante:"));
    HexBtn->setText(QStringLiteral("&Hex:"));
    BinBtn->setText(QStringLiteral("&Bin:"));
    ExpBtn->setText(QStringLiteral("&Exp:"));
    UnformBtn->setText(pick("&Unformatiert/$String", "&Unformated/$String", "&Unformated/$String"));
    VKLabel->setText(pick("Vorkomma", "Digits", "Digits"));
    NKLabel->setText(pick("Nachkomma", "Digits", "Digits"));
    StellenLabel->setText(pick("Stellen", "Digits", "Digits"));
    Zero->setText(pick("führende &Nullen unterdrücken", "Suppress leading zero", "Suppression zéro d´entête"));
    cbPlus->setText(pick("&Pluszeichen anzeigen", "Add ´+´ to positive values", "Ajouter ´+´ aux valeurs positives"));
    FrameGroup->setTitle(pick("Datenrahmen", "Data frame", "Trame"));
    PrefixLabel->setText(pick("Prefix:", "Prefix:", "Préfixe"));
    SuffixLabel->setText(pick("Suffix:", "Suffix:", "Suffixe"));
    ExampleGroup->setTitle(pick("Formatbeispiele", "Format examples", "Exemples de format"));
    OKBtn->setText(QStringLiteral("&OK"));
    CancelBtn->setText(pick("&Abbrechen", "&Cancel", "&Annuler"));
}

void TFormatDlg::LoadFormat(const TFormat &format)
{
    // The flags are kept whole, including bits that no control shows; later only the kind bits and
    // fkNoLeadingZeros change.
    m_flags = format.Flags;
    // Only the spin boxes of the deciding kind are loaded. For Unformatted or an unknown kind,
    // every box keeps its starting value.
    switch (formats::DecidingKind(format.Flags)) {
    case formats::fkFixed:
        VK->setValue(format.Digits);
        NK->setValue(format.Decimals);
        break;
    case formats::fkFloat:
    case formats::fkHex:
    case formats::fkBinary:
    case formats::fkExponential:
        fStellen->setValue(format.Digits);
        break;
    default:
        break;
    }
    PrefixEdit->setText(format.Prefix);
    SuffixEdit->setText(format.Suffix);
    cbPlus->setChecked(format.Plus);
}

TFormat TFormatDlg::Result(const TFormat &before) const
{
    // Starting from before keeps every field the dialog does not show.
    TFormat r = before;
    r.Flags = m_flags;
    // Digit counts come only from the controls of the current kind; the counted kinds leave
    // Decimals as it was before.
    switch (formats::DecidingKind(m_flags)) {
    case formats::fkFixed:
        r.Digits = VK->value();
        r.Decimals = NK->value();
        break;
    case formats::fkFloat:
    case formats::fkHex:
    case formats::fkBinary:
    case formats::fkExponential:
        r.Digits = fStellen->value();
        break;
    default:
        break;
    }
    r.Prefix = PrefixEdit->text();
    r.Suffix = SuffixEdit->text();
    r.Plus = cbPlus->isChecked();
    return r;
}

void TFormatDlg::FormShow()
{
    QRadioButton *button = nullptr;
    switch (formats::DecidingKind(m_flags)) {
    case formats::fkFixed: button = FixedBtn; break;
    case formats::fkFloat: button = FloatBtn; break;
    case formats::fkHex: button = HexBtn; break;
    case formats::fkBinary: button = BinBtn; break;
    case formats::fkExponential: button = ExpBtn; break;
    case formats::fkUnformatted: button = UnformBtn; break;
    default: break;
    }
    // An exclusive group will not uncheck its checked button, so exclusivity is lifted just long
    // enough to clear it.
    if (button) {
        button->setChecked(true);
    } else if (QAbstractButton *checked = FixedBtn->group()->checkedButton()) {
        // A format without a kind shows no kind chosen.
        FixedBtn->group()->setExclusive(false);
        checked->setChecked(false);
        FixedBtn->group()->setExclusive(true);
    }
    // setChecked emits no clicked signal, so ZeroClick does not run here.
    Zero->setChecked(m_flags & formats::fkNoLeadingZeros);
    EnableForKind();
    // Last, once the controls reflect m_flags.
    DoBereich();
}

void TFormatDlg::SetKind(uint8_t kind)
{
    // Example: flags holding the hex bit and fkNoLeadingZeros, then a Fixed click. The hex bit
    // goes, fixed is set, and fkNoLeadingZeros stays.
    m_flags = uint8_t((m_flags & ~kKindBits) | kind);
    EnableForKind();
    DoBereich();
}

void TFormatDlg::EnableForKind()
{
    const uint8_t kind = formats::DecidingKind(m_flags);
    const bool fixed = kind == formats::fkFixed;
    const bool counted = kind == formats::fkFloat || kind == formats::fkHex || kind == formats::fkBinary
                         || kind == formats::fkExponential;
    Zero->setEnabled(fixed);
    VK->setEnabled(fixed);
    NK->setEnabled(fixed);
    // The counted kinds use fStellen alone; Unformatted and an unknown kind enable no digit
    // control at all.
    fStellen->setEnabled(counted);
    cbPlus->setEnabled(formats::HasSignPosition(m_flags));
}

void TFormatDlg::FixedBtnClick() { SetKind(formats::fkFixed); }
void TFormatDlg::FloatBtnClick() { SetKind(formats::fkFloat); }
void TFormatDlg::HexBtnClick() { SetKind(formats::fkHex); }
void TFormatDlg::BinBtnClick() { SetKind(formats::fkBinary); }
void TFormatDlg::ExpBtnClick() { SetKind(formats::fkExponential); }
void TFormatDlg::UnformBtnClick() { SetKind(formats::fkUnformatted); }

void TFormatDlg::ZeroClick()
{
    if (Zero->isChecked())
        m_flags |= formats::fkNoLeadingZeros;
    else
        m_flags &= uint8_t(~formats::fkNoLeadingZeros);
    DoBereich();
}

void TFormatDlg::DoBereich()
{
    // Each example is built left to right: prefix, optional sign, number, suffix.
    QString low = PrefixEdit->text().left(kPrefixShown);
    QString high = low;
    // The sign appears only when the box is checked and the flags have a sign position, so a
    // disabled box that is still checked adds nothing.
    if (cbPlus->isChecked() && formats::HasSignPosition(m_flags)) {
        low += QLatin1Char('-');
        high += QLatin1Char('+');
    }
    const int s = fStellen->value();
    const int v = VK->value();
    const int n = NK->value();
    switch (formats::DecidingKind(m_flags)) {
    case formats::fkUnformatted:
        low += QStringLiteral("\"String\"");
        high += QStringLiteral("\"String\"");
        break;
    case formats::fkExponential:
        // With s = 4: low "0,001E-99", high "9,999E+99". The comma is the decimal mark here
        // whatever the language.
        low += LastMadeOne(QStringLiteral("0,") + Repeat('0', s - 1)) + QStringLiteral("E-99");
        high += QStringLiteral("9,") + Repeat('9', s - 1) + QStringLiteral("E+99");
        break;
    case formats::fkFloat:
        // With s = 4: low "0,001", high "9999".
        low += LastMadeOne(QStringLiteral("0,") + Repeat('0', s - 1));
        high += Repeat('9', s);
        break;
    case formats::fkFixed: {
        // With v = 4 and n = 2: low "0000,01", or "0,01" with leading zeros suppressed, and high
        // "9999,99". With n = 0 the low number stays "0000" or "0".
        QString lowNumber = (m_flags & formats::fkNoLeadingZeros) ? QStringLiteral("0") : Repeat('0', v);
        if (n > 0)
            lowNumber = LastMadeOne(lowNumber + QLatin1Char(',') + Repeat('0', n));
        low += lowNumber;
        high += Repeat('9', v);
        if (n > 0)
            high += QLatin1Char(',') + Repeat('9', n);
        break;
    }
    case formats::fkHex:
        // The lowest and highest digit repeated s times: s = 4 gives 0000 to FFFF for hex and 0000
        // to 1111 for binary.
        low += Repeat('0', s);
        high += Repeat('F', s);
        break;
    case formats::fkBinary:
        low += Repeat('0', s);
        high += Repeat('1', s);
        break;
    default:
        break;
    }
    // The suffix is added in full, unlike the prefix.
    von->setText(low + SuffixEdit->text());
    bis->setText(high + SuffixEdit->text());
}

namespace DLG_Format {
namespace {

// The colour dialog shows its custom colours in two rows of eight, filled
// column by column; the file's order is row by row, as on Windows.
int DialogIndex(int fileIndex)
{
    // With a kCount of 16, kColumns is 8. File index 9 (row 1, column 1) becomes dialog index 9 /
    // 8 + (9 % 8) * 2 = 3.
    constexpr int kRows = 2;
    constexpr int kColumns = CustomColors::kCount / kRows;
    return fileIndex / kColumns + (fileIndex % kColumns) * kRows;
}

QString ColorCaption()
{
    return Sprachen::Pick(QStringLiteral("Farbe"), QStringLiteral("Colour"), QStringLiteral("Couleur"));
}

} // namespace

bool EditFormat(TFormat &format, const QString &caption, QWidget *parent)
{
    TFormatDlg dlg(parent);
    dlg.setWindowTitle(caption);
    dlg.LoadFormat(format);
    dlg.FormShow();
    // The state the controls show before the user touches them; only what
    // differs from it was changed by the user. A spin box clamps a stored
    // digit count it cannot show, and that must not reach the format.
    const TFormat untouched = dlg.Result(format);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    const TFormat chosen = dlg.Result(format);
    // A new kind takes the digit counts its controls show.
    const bool kindChanged = formats::DecidingKind(chosen.Flags) != formats::DecidingKind(format.Flags);
    if (chosen.Flags != untouched.Flags)
        format.Flags = chosen.Flags;
    // Example: a stored Digits of 20 shows as 12 in fStellen. If the user changes only the suffix,
    // chosen and untouched both hold 12, so the format keeps 20.
    if (kindChanged || chosen.Digits != untouched.Digits)
        format.Digits = chosen.Digits;
    if (kindChanged || chosen.Decimals != untouched.Decimals)
        format.Decimals = chosen.Decimals;
    if (chosen.Prefix != untouched.Prefix)
        format.Prefix = chosen.Prefix;
    if (chosen.Suffix != untouched.Suffix)
        format.Suffix = chosen.Suffix;
    if (chosen.Plus != untouched.Plus)
        format.Plus = chosen.Plus;
    return true;
}

TColor PickColor(TColor color, QWidget *parent)
{
    // A read failure is shown as a warning, but the dialog still opens; slots without a value
    // appear as white.
    const QString path = CustomColors::FilePath();
    CustomColors::TCustomColors custom;
    QString error;
    if (!CustomColors::Read(path, custom, &error))
        QMessageBox::warning(parent, ColorCaption(), error);
    for (int i = 0; i < CustomColors::kCount; ++i)
        QColorDialog::setCustomColor(DialogIndex(i), Colors::ToQColor(custom[i].value_or(Colors::clWhite)));

    // Qt's own dialog, so the custom colours are the ones loaded here.
    QColorDialog dlg(Colors::ToQColor(color), parent);
    dlg.setOption(QColorDialog::DontUseNativeDialog);
    // Cancel returns the colour passed in and leaves the file untouched.
    if (dlg.exec() != QDialog::Accepted)
        return color;

    // Every slot is taken back from the dialog, unchanged ones included, so a white placeholder
    // becomes a stored colour.
    for (int i = 0; i < CustomColors::kCount; ++i)
        custom[i] = Colors::FromQColor(QColorDialog::customColor(DialogIndex(i)));
    if (!CustomColors::Write(path, custom, &error))
        QMessageBox::warning(parent, ColorCaption(), error);
    // A failed write is reported, yet the chosen colour is still returned.
    return Colors::FromQColor(dlg.selectedColor());
}

void InstallPickers()
{
    // Each picker opens over the window that is active when it is called; with none, the dialog
    // has no parent and the format dialog centres itself.
    PropPickers::SetColorPicker([](TColor current) { return PickColor(current, QApplication::activeWindow()); });
    PropPickers::SetFormatEditor([](TFormat &format, const QString &caption) {
        // EditFormat's result is dropped; on cancel the format is simply left as it was.
        EditFormat(format, caption, QApplication::activeWindow());
    });
}

} // namespace DLG_Format
