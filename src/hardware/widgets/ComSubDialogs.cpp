/*
 * Provides four small modal editors for the COM dialog: sync bytes, prefix and suffix, the
 * numbered byte sequences, and the number format. The three text editors parse their input with
 * Hex_Fkt::ParseByteSequence and show Hex_Fkt::PreviewLine of the result in a read-only memo,
 * refreshed on each edit. The caller fills the public widgets, calls the refresh method, runs exec
 * and reads the widgets back. The format editor keeps a flag byte that its radio buttons and zero
 * box update, and it recomputes the range labels through Hex_Fkt::FormatRange. ByteSyntaxHelp
 * supplies the shared syntax explanation.
 */
#include "hardware/widgets/ComSubDialogs.h"
#include "core/text/Sprachen.h"
#include "hardware/ComDialog.h"
#include "hardware/HexFkt.h"
#include "props/SpinEdit.h"
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// OK is not tied to the box's accepted signal. The dialog accepts only through the callback given
// to TSpinEdit::ConfirmWith. Cancel goes through the box's rejected signal to reject.
QDialogButtonBox *OkCancel(QDialog *dialog)
{
    auto *box = new QDialogButtonBox(dialog);
    QPushButton *ok = box->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    QPushButton *cancel = box->addButton(
        Sprachen::Pick(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")),
        QDialogButtonBox::RejectRole);
    TSpinEdit::ConfirmWith(ok, dialog, [dialog] { dialog->accept(); });
    TSpinEdit::KeepFocusOnClick({cancel});
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

// Read-only memo with a fixed height given by the caller.
QPlainTextEdit *Memo(QWidget *parent, const QString &text, int height)
{
    auto *memo = new QPlainTextEdit(text, parent);
    memo->setReadOnly(true);
    memo->setFixedHeight(height);
    return memo;
}

// Any value other than 0 or 1 gets the byte-sequence caption.
QString PreviewCaption(int which)
{
    // 0: sync bytes, 1: a transmission, 2: a byte sequence
    switch (which) {
    case 0:
        return Sprachen::Pick(QStringLiteral("Synchronzeichen (HEX):"), QStringLiteral("Preview sync. bytes [HEX]"),
                              QStringLiteral("Vue-préliminaire octets sync. [HEX]"));
    case 1:
        return Sprachen::Pick(QStringLiteral("Übertragungsvorschau (HEX):"), QStringLiteral("Preview [HEX]"),
                              QStringLiteral("Vue-péliminaire [HEX]"));
    default:
        return Sprachen::Pick(QStringLiteral("Übertragungsvorschau (HEX)"), QStringLiteral("Preview [HEX]"),
                              QStringLiteral("Pré-visualisation [HEX]"));
    }
}

} // namespace

// With sequences true, the sentence about the 256 sequences comes first; the sequence grid passes
// true. The sync and frame editors pass false and get only the format rules.
QString ByteSyntaxHelp(bool sequences)
{
    const QString de = (sequences ? QStringLiteral("Sie können 256 Bytefolgen definieren. Verwenden Sie\n")
                                  : QStringLiteral("Verwenden Sie\n")) +
                       QStringLiteral("- Textkonstanten in Anführungszeichen: \"HALLO\"\n"
                                      "- Bytewerte dezimal: 127\n"
                                      "- Bytewerte hexadezimal: $0D $10\n"
                                      "Trennen Sie Werte mit Leerzeichen.");
    const QString en = (sequences ? QStringLiteral("You may define 256 byte sequences. Format:\n")
                                  : QStringLiteral("Format:\n")) +
                       QStringLiteral("- Text constants in quotation marks: \"HELLO\"\n"
                                      "- Byte value in decimal format: 127\n"
                                      "- Byte value in hexadecimal format: $0D $10\n"
                                      "Separate values with SPACE.");
    const QString fr = (sequences ? QStringLiteral("Vous pouvez définir 256 séquences d´octets. Format :\n")
                                  : QStringLiteral("Format :\n")) +
                       QStringLiteral("- Constantes de texte entre guillemets : \"BONJOUR\"\n"
                                      "- Valeur d´octet en décimal : 127\n"
                                      "- Valeur d´octet en hexadécimal : $0D $10\n"
                                      "Séparez les valeurs par des espaces.");
    return Sprachen::Pick(de, en, fr);
}

// Input is limited to TComDialogData::kMaxEdit characters. The preview stays empty until the text
// changes or the caller calls SynchronEditChange.
TSync_Dlg::TSync_Dlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Sync_Dlg"));
    setWindowTitle(Sprachen::Pick(QStringLiteral("Synchronzeichen definieren"), QStringLiteral("Define sync. bytes"),
                                  QStringLiteral("Definir octets sync.")));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Memo(this, ByteSyntaxHelp(false), 90));
    SynchronEdit = new QLineEdit(this);
    SynchronEdit->setMaxLength(TComDialogData::kMaxEdit);
    layout->addWidget(SynchronEdit);
    layout->addWidget(new QLabel(PreviewCaption(0), this));
    MonitorMemo = Memo(this, QString(), 44);
    layout->addWidget(MonitorMemo);
    layout->addWidget(OkCancel(this));
    connect(SynchronEdit, &QLineEdit::textChanged, this, [this] { SynchronEditChange(); });
    resize(360, 260);
}

// Parses the whole text and shows the resulting bytes as a hex line.
void TSync_Dlg::SynchronEditChange()
{
    MonitorMemo->setPlainText(Hex_Fkt::PreviewLine(Hex_Fkt::ParseByteSequence(SynchronEdit->text())));
}

// The labels use English only for language index 1; every other index gets the German labels. Both
// edits drive one shared preview.
TFrame_Dlg::TFrame_Dlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frame_Dlg"));
    setWindowTitle(Sprachen::Pick(QStringLiteral("Übertragung einrahmen"), QStringLiteral("Frame parameters"),
                                  QStringLiteral("Paramètres trame")));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Memo(this, ByteSyntaxHelp(false), 90));
    const bool english = Sprachen::LanguageIndex() == 1;
    layout->addWidget(new QLabel(english ? QStringLiteral("Prefix (send before data)")
                                         : QStringLiteral("Präfix (wird vor dem Wert gesendet)"), this));
    PrefixEdit = new QLineEdit(this);
    PrefixEdit->setMaxLength(TComDialogData::kMaxEdit);
    layout->addWidget(PrefixEdit);
    layout->addWidget(new QLabel(english ? QStringLiteral("Suffix (send after data)")
                                         : QStringLiteral("Suffix (wird nach dem Wert gesendet)"), this));
    SuffixEdit = new QLineEdit(this);
    SuffixEdit->setMaxLength(TComDialogData::kMaxEdit);
    layout->addWidget(SuffixEdit);
    layout->addWidget(new QLabel(PreviewCaption(1), this));
    MonitorMemo = Memo(this, QString(), 44);
    layout->addWidget(MonitorMemo);
    layout->addWidget(OkCancel(this));
    connect(PrefixEdit, &QLineEdit::textChanged, this, [this] { PrefixEditChange(); });
    connect(SuffixEdit, &QLineEdit::textChanged, this, [this] { PrefixEditChange(); });
    // Fills the preview once, so the data placeholder shows before anything is typed.
    PrefixEditChange();
    resize(380, 320);
}

// Prefix bytes, then the data placeholder in the current language, then the suffix bytes, all on
// one line.
void TFrame_Dlg::PrefixEditChange()
{
    MonitorMemo->setPlainText(
        Hex_Fkt::PreviewLine(Hex_Fkt::ParseByteSequence(PrefixEdit->text())) +
        Sprachen::Pick(QStringLiteral(" <Wert>"), QStringLiteral(" <Data>"), QStringLiteral(" <Donnée>")) +
        Hex_Fkt::PreviewLine(Hex_Fkt::ParseByteSequence(SuffixEdit->text())));
}

// Row 0 is a header made of " Nr." and an empty cell. Each sequence number n gets row n + 1, so
// kRows is one more than the number of sequences.
TByte_Dlg::TByte_Dlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Byte_Dlg"));
    setWindowTitle(Sprachen::Pick(QStringLiteral("Bytefolgen definieren"), QStringLiteral("Byte sequences"),
                                  QStringLiteral("Séquence d´octets")));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Memo(this, ByteSyntaxHelp(true), 100));
    Grid = new QTableWidget(kRows, 2, this);
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->setColumnWidth(0, 50);
    Grid->horizontalHeader()->setStretchLastSection(true);
    auto *header = new QTableWidgetItem(QStringLiteral(" Nr."));
    // Enabled but not editable, so the header and number cells cannot be typed into.
    header->setFlags(Qt::ItemIsEnabled);
    Grid->setItem(0, 0, header);
    auto *empty = new QTableWidgetItem();
    empty->setFlags(Qt::ItemIsEnabled);
    Grid->setItem(0, 1, empty);
    for (int n = 0; n < TComDialogData::kSequenceCount; ++n) {
        // Two-digit uppercase hex: n = 10 gives "a", then "A", then "0A", shown as " $0A".
        auto *number = new QTableWidgetItem(QStringLiteral(" $") +
                                            QString::number(n, 16).toUpper().rightJustified(2, QLatin1Char('0')));
        number->setFlags(Qt::ItemIsEnabled);
        Grid->setItem(n + 1, 0, number);
        // Default flags, so the text cells are editable.
        Grid->setItem(n + 1, 1, new QTableWidgetItem());
    }
    layout->addWidget(Grid, 1);
    layout->addWidget(new QLabel(PreviewCaption(2), this));
    MonitorMemo = Memo(this, QString(), 44);
    layout->addWidget(MonitorMemo);
    layout->addWidget(OkCancel(this));
    // Refreshes the preview both when the current cell moves and when a cell's text changes.
    connect(Grid, &QTableWidget::currentCellChanged, this, [this] { setMonitor(); });
    connect(Grid, &QTableWidget::cellChanged, this, [this] { setMonitor(); });
    // Connected before this call, so selecting the first sequence row also fills the preview.
    Grid->setCurrentCell(1, 1);
    resize(380, 460);
}

// Previews column 1 of the current row. With no current row, item returns null and the preview is
// built from an empty text. On row 0 it is built from the empty header cell.
void TByte_Dlg::setMonitor()
{
    const QTableWidgetItem *item = Grid->item(Grid->currentRow(), 1);
    MonitorMemo->setPlainText(Hex_Fkt::PreviewLine(Hex_Fkt::ParseByteSequence(item ? item->text() : QString())));
}

// The labels are German unless the language index is 1 or 2. No radio button is checked until the
// caller calls SetFlags.
TFormat_Dlg::TFormat_Dlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Format_Dlg"));
    const bool german = Sprachen::LanguageIndex() != 1 && Sprachen::LanguageIndex() != 2;
    setWindowTitle(Sprachen::Pick(QStringLiteral("Zahlenwert formatieren"), QStringLiteral("Format value"),
                                  QStringLiteral("Valeur format")));
    auto *layout = new QVBoxLayout(this);
    auto *format = new QGroupBox(Sprachen::Pick(QStringLiteral("Ausgabeformat"), QStringLiteral("Output format"),
                                                QStringLiteral("Format sortie")), this);
    auto *grid = new QGridLayout(format);
    FixedBtn = new QRadioButton(Sprachen::Pick(QStringLiteral("Komma &fest:"), QStringLiteral("&Fixed"),
                                               QStringLiteral("&Fixe")), format);
    FloatBtn = new QRadioButton(Sprachen::Pick(QStringLiteral("&Komma"), QStringLiteral("&Float"),
                                               QStringLiteral("&Flottante")), format);
    ExpBtn = new QRadioButton(Sprachen::Pick(QStringLiteral("&wissenschaftliche Exponentialdarstellung"),
                                             QStringLiteral("&Scientific format"), QStringLiteral("&Format scientifique")),
                              format);
    Zero = new QCheckBox(Sprachen::Pick(QStringLiteral("führende &Nullen unterdrücken"),
                                        QStringLiteral("Suppress leading zero"), QStringLiteral("Supprimer zéro d´entête")),
                         format);
    const auto spin = [format](int lo, int hi, int value) {
        auto *s = new TSpinEdit(lo, hi, format);
        s->setValue(value);
        return s;
    };
    // Defaults of 4, 2 and 4 digits, with ranges 1 to 12, 0 to 12 and 2 to 12. Callers overwrite
    // them with the stored values.
    VK = spin(1, 12, 4);
    NK = spin(0, 12, 2);
    fStellen = spin(2, 12, 4);
    const QString digits = QStringLiteral("Digits");
    grid->addWidget(FixedBtn, 0, 0);
    grid->addWidget(VK, 0, 1);
    grid->addWidget(new QLabel(german ? QStringLiteral("Vorkomma") : digits, format), 0, 2);
    grid->addWidget(NK, 0, 3);
    grid->addWidget(new QLabel(german ? QStringLiteral("Nachkomma") : digits, format), 0, 4);
    grid->addWidget(Zero, 1, 0, 1, 5);
    grid->addWidget(FloatBtn, 2, 0);
    grid->addWidget(new QLabel(german ? QStringLiteral("fließend:") : QString(), format), 2, 1);
    grid->addWidget(fStellen, 2, 2);
    grid->addWidget(new QLabel(german ? QStringLiteral("Stellen") : digits, format), 2, 3);
    grid->addWidget(ExpBtn, 3, 0, 1, 5);
    layout->addWidget(format);
    auto *range = new QGroupBox(Sprachen::Pick(QStringLiteral("Bereich"), QStringLiteral("Range"), QStringLiteral("Gamme")),
                                this);
    auto *rangeLayout = new QVBoxLayout(range);
    von = new QLabel(range);
    bis = new QLabel(range);
    for (QLabel *l : {von, bis}) {
        l->setFont(QFont(QStringLiteral("Courier New"), 10));
        rangeLayout->addWidget(l);
    }
    layout->addWidget(range);
    layout->addWidget(OkCancel(this));
    connect(FixedBtn, &QRadioButton::clicked, this, [this] { FixedBtnClick(); });
    connect(FloatBtn, &QRadioButton::clicked, this, [this] { FloatBtnClick(); });
    connect(ExpBtn, &QRadioButton::clicked, this, [this] { ExpBtnClick(); });
    connect(Zero, &QCheckBox::clicked, this, [this] { ZeroClick(); });
    // Any digit change recomputes the range with the current flags.
    for (QSpinBox *s : {VK, NK, fStellen})
        connect(s, &QSpinBox::valueChanged, this, [this] { UpdateRange(); });
}

// Fixed enables the zero box and both digit spins. Floating enables only the digit count.
// Scientific passes false twice and disables all four.
void TFormat_Dlg::EnableFields(bool fixed, bool floating)
{
    Zero->setEnabled(fixed);
    VK->setEnabled(fixed);
    NK->setEnabled(fixed);
    fStellen->setEnabled(floating);
}

// Stores all bits unchanged. Bit 1 wins over 4, and 4 over 8: flags 5 checks Fixed. If none of the
// three is set, no radio is checked and the fields keep their enabled state. Bit 2 sets the zero
// box on its own.
void TFormat_Dlg::SetFlags(uint8_t flags)
{
    m_flags = flags;
    if (flags & 1) {
        FixedBtn->setChecked(true);
        EnableFields(true, false);
    } else if (flags & 4) {
        FloatBtn->setChecked(true);
        EnableFields(false, true);
    } else if (flags & 8) {
        ExpBtn->setChecked(true);
        EnableFields(false, false);
    }
    Zero->setChecked(flags & 2);
    UpdateRange();
}

void TFormat_Dlg::FixedBtnClick()
{
    EnableFields(true, false);
    // Clears the other mode bits and keeps bit 2: m_flags 10 (8|2) becomes (10 & ~12) | 1 = 3.
    m_flags = uint8_t((m_flags & ~(4 | 8)) | 1);
    UpdateRange();
}

void TFormat_Dlg::FloatBtnClick()
{
    EnableFields(false, true);
    // Flags 3 become (3 & ~9) | 4 = 6; the zero bit survives.
    m_flags = uint8_t((m_flags & ~(1 | 8)) | 4);
    UpdateRange();
}

void TFormat_Dlg::ExpBtnClick()
{
    EnableFields(false, false);
    // Sets scientific and clears fixed and floating, keeping bit 2.
    m_flags = uint8_t((m_flags & ~(1 | 4)) | 8);
    UpdateRange();
}

void TFormat_Dlg::ZeroClick()
{
    // Changes only bit 2 and leaves the chosen mode as it was.
    m_flags = uint8_t(Zero->isChecked() ? (m_flags | 2) : (m_flags & ~2));
    UpdateRange();
}

void TFormat_Dlg::UpdateRange()
{
    // The labels change only when FormatRange returns a value; otherwise they keep their previous
    // text.
    if (const auto range = Hex_Fkt::FormatRange(m_flags, VK->value(), NK->value(), fStellen->value())) {
        von->setText(range->first);
        bis->setText(range->second);
    }
}
