/*
 * Builds ELV's M232 form: a COM port list and a grid of sixteen radio buttons, two per digital
 * line, for input or output. Fill takes a snapshot of the device and shows its line directions.
 * Each click that changes a direction applies it to the device at once and refreshes the pin
 * editor. RestoreKonfig puts the snapshot back, and ReadBack writes the COM choice and any
 * direction that still differs. The column headers are sized after the texts are applied, so their
 * positions suit the language shown.
 */
#include "release3/widgets/devices/M232Dlg.h"
#include "props/Pin_edit.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

constexpr int kBitRowHeight = 18;
constexpr int kHeaderHeight = 44;
// The x positions of the input and output columns and their headers; each radio button sits 10 px
// to the right of its column.
constexpr int kLeftColumn = 54;
constexpr int kRightColumn = 106;

// Placed with move only; the constructor sets each label's size after translation.
QLabel *HeaderLabel(QWidget *parent, const char *name, const QString &text, int left, int top)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top);
    return label;
}

} // namespace

const TextTable30 &TM232Dlg::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("FeldTitel"), QStringLiteral("Anschluß"), QStringLiteral("COM port"), QStringLiteral("Port COM")},
        {QStringLiteral("OptionsBtn"), QStringLiteral("&erweitert >>>"), QStringLiteral("&Pin information"),
         QStringLiteral("&Information broche")},
        {QStringLiteral("AlsLabel1"), QStringLiteral("als"), QStringLiteral("as"), QStringLiteral("comme")},
        {QStringLiteral("AlsLabel2"), QStringLiteral("als"), QStringLiteral("as"), QStringLiteral("comme")},
        {QStringLiteral("EingangLabel"), QStringLiteral("Eingang"), QStringLiteral("  input"), QStringLiteral(" entrée")},
        {QStringLiteral("AusgangLabel"), QStringLiteral("Ausgang"), QStringLiteral("output"), QStringLiteral("sortie")},
        {QStringLiteral("Button1"), QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")},
    };
    return table;
}

TM232Dlg::TM232Dlg()
{
    setObjectName(QStringLiteral("M232Dlg"));
    SetHeightFactor(1.8);
    FeldTitel->setTitle(QStringLiteral("Anschluß"));
    {
        // The list is cleared and refilled with a "KEIN" entry and kShortComEntries - 1 ports
        // under a blocker, so no currentIndexChanged is emitted meanwhile.
        const QSignalBlocker quiet(ComListe);
        ComListe->clear();
        ComListe->addItems(ComItems(NoneItem(QStringLiteral("KEIN")), TCLabDlg::kShortComEntries - 1));
    }
    const int top = FeldTitel->geometry().bottom() + 5;
    Konfiguration = new QGroupBox(QStringLiteral("I/O-Pins"), this);
    Konfiguration->setObjectName(QStringLiteral("Konfiguration"));
    // The height is the header area, eight rows and a margin: 44 + 8·18 + 6 = 194 px.
    Konfiguration->setGeometry(kFieldLeft, top, kFieldWidth, kHeaderHeight + 8 * kBitRowHeight + 6);
    const std::array<QLabel *, 4> headers{
        HeaderLabel(Konfiguration, "AlsLabel1", QStringLiteral("als"), kLeftColumn, 16),
        HeaderLabel(Konfiguration, "EingangLabel", QStringLiteral("Eingang"), kLeftColumn, 16),
        HeaderLabel(Konfiguration, "AlsLabel2", QStringLiteral("als"), kRightColumn, 16),
        HeaderLabel(Konfiguration, "AusgangLabel", QStringLiteral("Ausgang"), kRightColumn, 16),
    };
    for (int bit = 0; bit < 8; ++bit) {
        // Each line's pair shares its own panel, so radio-button auto-exclusivity acts within one
        // line and not across all sixteen buttons.
        auto *panel = new QWidget(Konfiguration);
        panel->setObjectName(QStringLiteral("Panel%1").arg(bit + 1));
        panel->setGeometry(4, kHeaderHeight + bit * kBitRowHeight, kFieldWidth - 8, kBitRowHeight);
        auto *caption = new QLabel(QString::number(bit), panel);
        caption->setGeometry(8, 0, 30, kBitRowHeight);
        for (int side = 0; side < 2; ++side) {
            // For example, bit 3 gives tag 7 (input, array index 6) for side 0 and tag 8 (output,
            // index 7) for side 1.
            const int tag = 2 * bit + 1 + side;
            QRadioButton *&radio = RadioButton[size_t(tag - 1)];
            radio = new QRadioButton(panel);
            radio->setObjectName(QStringLiteral("RadioButton%1").arg(tag));
            radio->setGeometry((side == 0 ? kLeftColumn : kRightColumn) + 10, 0, 24, kBitRowHeight);
            connect(radio, &QRadioButton::clicked, this, [this, tag] { DirectionClicked(tag); });
        }
    }
    Memo1->hide();
    // The rest of the form starts 5 px below the grid.
    LayoutColumn(Konfiguration->geometry().bottom() + 5);
    ApplyTexts(Texts());
    // Each column's title in two lines, as large as its words in the
    // language shown.
    for (QLabel *label : headers)
        label->resize(label->sizeHint());
    // Headers 0 and 1 form the left column and 2 and 3 the right. The second label of each pair
    // moves 1 px below the first, so "als" sits over "Eingang" or "Ausgang".
    for (size_t column = 0; column < 2; ++column) {
        QLabel *first = headers[2 * column];
        headers[2 * column + 1]->move(first->x(), first->geometry().bottom() + 1);
    }
}

// Reads only the left (input) button of each line, so a line with neither button checked counts as
// output.
std::array<bool, 8> TM232Dlg::ChosenInputs() const
{
    std::array<bool, 8> inputs{};
    for (size_t bit = 0; bit < 8; ++bit)
        inputs[bit] = RadioButton[2 * bit]->isChecked();
    return inputs;
}

void TM232Dlg::DirectionClicked(int tag)
{
    if (!m_device)
        return;
    // For example, tag 8 gives bit 3 and output, since even tags mean output.
    const size_t bit = size_t((tag - 1) / 2);
    const bool input = tag % 2 == 1;
    std::array<bool, 8> inputs = m_device->LineInputs();
    // A click that matches the device's current direction, or one before Fill has set m_device,
    // changes nothing.
    if (inputs[bit] == input)
        return;
    // The selected port's comments are stored before the port list is replaced.
    PinEdit1->StoreComments(PinEdit1->SelectedPort());
    inputs[bit] = input;
    m_device->SetLineInputs(inputs);
    PinEdit1->SetPortliste(m_device->PinEditPorts());
}

void TM232Dlg::Fill(TM232 &device)
{
    m_device = &device;
    // Taken before any click changes the device, so RestoreKonfig can undo every direction applied
    // since Fill.
    m_snapshot.Keep(device);
    PinEdit1->SetPortliste(device.PinEditPorts());
    ComListe->setCurrentIndex(DeviceFormSteps30::ComListIndex(device.ComNumber, ComListe->count()));
    for (size_t bit = 0; bit < 8; ++bit) {
        const bool input = device.LineInputs()[bit];
        RadioButton[2 * bit]->setChecked(input);
        RadioButton[2 * bit + 1]->setChecked(!input);
    }
}

void TM232Dlg::ReadBack(TM232 &device)
{
    DeviceFormSteps30::SerialReadBack(device, ComListe->currentIndex());
    // Directions applied by clicks already match here, so SetLineInputs runs only when a
    // difference remains.
    if (ChosenInputs() != device.LineInputs())
        device.SetLineInputs(ChosenInputs());
}

// Reverts all changes applied by clicks since the last Fill.
void TM232Dlg::RestoreKonfig(TIOInterface &device) { m_snapshot.PutBack(device); }
