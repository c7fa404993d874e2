/*
 * Builds the COM protocol dialog. The left column holds the COM number, the device path, the
 * serial parameters, six read-only explanations, four buttons that open sub-dialogs and the
 * runtime check box. The bits of the caller's Visible mask decide which explanations, buttons and
 * parameter group show. A pin editor sits on the right and the Options button shows or hides it.
 * The sub-dialogs edit only Working, a copy made in the constructor. accept copies the combos and
 * the check box into Working, may update the serial port map, and then assigns Working to the
 * caller's data, so Cancel leaves that data as it was. InstallHardwareWidgets sends driver
 * warnings and information to message boxes.
 */
#include "hardware/widgets/ComDlg.h"
#include "props/TitleBar.h"
#include "props/HelpButton.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "props/Pin_edit.h"
#include "hardware/Comm.h"
#include "hardware/IoPorts.h"
#include "hardware/widgets/ComSubDialogs.h"
#include "hardware/widgets/HardwareDialogs.h"
#include "platform/SerialPortMap.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Help topic number handed to THelpButton::Add for the button placed next to OK.
constexpr int kHelpTopic = 41000;

// Read-only memo holding the text for the current language. Its height is fixed at 64, so a longer
// text scrolls instead of growing the column.
QPlainTextEdit *Explanation(QWidget *parent, const QString &de, const QString &en, const QString &fr)
{
    auto *memo = new QPlainTextEdit(Sprachen::Pick(de, en, fr), parent);
    memo->setReadOnly(true);
    memo->setFixedHeight(64);
    return memo;
}

// A stored index inside the list selects that item. Any other index, such as 5 for the five parity
// names or -1, leaves no item selected. accept then reads -1 back into the data.
QComboBox *Combo(QWidget *parent, const QStringList &items, int index)
{
    auto *combo = new QComboBox(parent);
    combo->addItems(items);
    combo->setCurrentIndex(index >= 0 && index < items.size() ? index : -1);
    return combo;
}

} // namespace

// Working is copied from data, and m_data keeps a reference that is written only in accept. The
// widgets are created in layout order, and the pin editor is hidden at the end.
TComDlg::TComDlg(TComDialogData &data, QWidget *parent) : QDialog(parent), Working(data), m_data(data)
{
    setObjectName(QStringLiteral("Com_Dlg"));
    setWindowTitle(data.Caption);
    // The component's name whole in the title bar.
    TitleBar::KeepWhole(*this);

    // Horizontal outer layout: the left column first, the pin editor added last on the right.
    auto *outer = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    outer->addLayout(left);

    FeldTitel = new QGroupBox(Sprachen::Pick(QStringLiteral("Anschluß"), QStringLiteral("COM port"),
                                             QStringLiteral("Port COM")), this);
    auto *portLayout = new QVBoxLayout(FeldTitel);
    // The combo index is the COM number. Index 0, or no selection, disables and clears the device
    // field.
    ComListe = Combo(FeldTitel, ComDialogPortChoices(), data.ComIndex);
    portLayout->addWidget(ComListe);
    DeviceCombo = new QComboBox(FeldTitel);
    DeviceCombo->setEditable(true);
    // Editable, so a path that is not among the detected devices can be typed in.
    DeviceCombo->addItems(SerialPortMap::AvailableDevices());
    portLayout->addWidget(DeviceCombo);
    // Shows the map's current device path for the chosen COM number. Each index change replaces
    // whatever the user typed.
    const auto showDevice = [this](int com) {
        DeviceCombo->setEnabled(com > 0);
        DeviceCombo->setCurrentText(com > 0 ? SerialPortMap::DevicePath(com) : QString());
    };
    // The signal fires only on later changes, so the starting port is shown by calling the lambda
    // once here.
    showDevice(ComListe->currentIndex());
    connect(ComListe, &QComboBox::currentIndexChanged, this, showDevice);
    left->addWidget(FeldTitel);

    GroupBox1 = new QGroupBox(QStringLiteral("Parameter"), this);
    auto *params = new QFormLayout(GroupBox1);
    // Entries follow TCustomComm::kBaudRates in order, so BaudIndex is a position in that array.
    QStringList rates;
    for (int rate : TCustomComm::kBaudRates)
        rates << QString::number(rate);
    BaudCombo = Combo(GroupBox1, rates, data.BaudIndex);
    // DataIndex counts from 4 data bits: index 0 is "4" and index 4 is "8".
    DataCombo = Combo(GroupBox1, {QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                                  QStringLiteral("8")},
                      data.DataIndex);
    ParityCombo = Combo(GroupBox1, {QStringLiteral("None"), QStringLiteral("Odd"), QStringLiteral("Even"),
                                    QStringLiteral("Mark"), QStringLiteral("Space")},
                        data.ParityIndex);
    StopCombo = Combo(GroupBox1, {QStringLiteral("1"), QStringLiteral("1,5"), QStringLiteral("2")}, data.StopIndex);
    params->addRow(QStringLiteral("Baud"), BaudCombo);
    params->addRow(QStringLiteral("Data"), DataCombo);
    params->addRow(QStringLiteral("Parity"), ParityCombo);
    params->addRow(QStringLiteral("Stop"), StopCombo);
    left->addWidget(GroupBox1);

    // Appended to the first five explanations only; the control-line text stays without it.
    const QString enterParams = Sprachen::Pick(QStringLiteral("Geben Sie die COM-Parameter ein."),
                                               QStringLiteral("Enter the COM parameters."),
                                               QStringLiteral("Entrez les paramètres COM."));
    ByteMemo = Explanation(this, QStringLiteral("Das Byte an den Dateneingängen D0..7\nwird über die COM-Schnittstelle gesendet.\n") + enterParams,
                           QStringLiteral("The byte from the data inputs D0..7\nis send via the COM port.\n") + enterParams,
                           QStringLiteral("L´octet des entrées D0..7\nest envoyé par le port COM.\n") + enterParams);
    BytefolgeMemo = Explanation(this, QStringLiteral("Die Bytefolge mit der Nummer an D0..7\nwird über die COM-Schnittstelle gesendet.\n") + enterParams,
                                QStringLiteral("The byte sequence numbered by D0..7\nis send via the COM port.\n") + enterParams,
                                QStringLiteral("La séquence d´octets numérotée par D0..7\nest envoyée par le port COM.\n") + enterParams);
    ZahlMemo = Explanation(this, QStringLiteral("Der Wert am Eingang wird als Text\nüber die COM-Schnittstelle gesendet.\n") + enterParams,
                           QStringLiteral("The value at the input is send\nas text via the COM port.\n") + enterParams,
                           QStringLiteral("La valeur de l´entrée est envoyée\nen texte par le port COM.\n") + enterParams);
    ByteRecMemo = Explanation(this, QStringLiteral("Ein empfangenes Byte erscheint\nan den Ausgängen D0..7.\n") + enterParams,
                              QStringLiteral("A received byte appears\nat the outputs D0..7.\n") + enterParams,
                              QStringLiteral("Un octet reçu apparaît\naux sorties D0..7.\n") + enterParams);
    ZahlRecMemo = Explanation(this, QStringLiteral("Ein empfangener Zahlenwert\nerscheint am Ausgang.\n") + enterParams,
                              QStringLiteral("A received number\nappears at the output.\n") + enterParams,
                              QStringLiteral("Une valeur reçue\napparaît à la sortie.\n") + enterParams);
    ControlMemo = Explanation(this, QStringLiteral("Die Eingänge schalten die\nSteuerleitungen RTS und DTR."),
                              QStringLiteral("The inputs switch the\ncontrol lines RTS and DTR."),
                              QStringLiteral("Les entrées commutent les\nlignes de contrôle RTS et DTR."));
    // Pairs each explanation with its bit in TComDialogData::Visible. All six are added in this
    // order, but only those whose bit is set show.
    const struct {
        QWidget *widget;
        uint32_t part;
    } parts[] = {
        {ByteMemo, TComDialogData::ByteMemo},       {BytefolgeMemo, TComDialogData::BytefolgeMemo},
        {ZahlMemo, TComDialogData::ZahlMemo},       {ByteRecMemo, TComDialogData::ByteRecMemo},
        {ZahlRecMemo, TComDialogData::ZahlRecMemo}, {ControlMemo, TComDialogData::ControlMemo},
    };
    for (const auto &p : parts) {
        left->addWidget(p.widget);
        p.widget->setVisible(data.Visible & p.part);
    }
    // The whole parameter group hides when its bit is clear.
    GroupBox1->setVisible(data.Visible & TComDialogData::ParameterGroup);

    FrameBtn = new QPushButton(Sprachen::Pick(QStringLiteral("&Übertragung einrahmen..."), QStringLiteral("&Frame parameters..."),
                                              QStringLiteral("&Paramètres trame...")), this);
    BytefolgeBtn = new QPushButton(Sprachen::Pick(QStringLiteral("Bytefolgen definieren..."), QStringLiteral("&Byte sequences..."),
                                                  QStringLiteral("&Séquence octets...")), this);
    FormatBtn = new QPushButton(Sprachen::Pick(QStringLiteral("Zahlenwert formatieren..."), QStringLiteral("&Format value..."),
                                               QStringLiteral("&Format valeur...")), this);
    SyncBtn = new QPushButton(Sprachen::Pick(QStringLiteral("&Synchronzeichen definieren..."), QStringLiteral("&Define sync. bytes..."),
                                             QStringLiteral("&Définir octet sync...")), this);
    // Same scheme as the explanations, plus the member function each visible or hidden button
    // calls when clicked.
    const struct {
        QPushButton *button;
        uint32_t part;
        void (TComDlg::*click)();
    } buttons[] = {
        {FrameBtn, TComDialogData::FrameBtn, &TComDlg::FrameBtnClick},
        {BytefolgeBtn, TComDialogData::BytefolgeBtn, &TComDlg::BytefolgeBtnClick},
        {FormatBtn, TComDialogData::FormatBtn, &TComDlg::FormatBtnClick},
        {SyncBtn, TComDialogData::SyncBtn, &TComDlg::SyncBtnClick},
    };
    for (const auto &b : buttons) {
        left->addWidget(b.button);
        b.button->setVisible(data.Visible & b.part);
        connect(b.button, &QPushButton::clicked, this, b.click);
    }

    // The label goes through Translator rather than Sprachen::Pick. Whether the box shows is a
    // separate data field, not a Visible bit.
    cb_RuntimeEdit = new QCheckBox(Translator::Translate(QStringLiteral("Zur Laufzeit einstellbar")), this);
    cb_RuntimeEdit->setVisible(data.RuntimeEditVisible);
    cb_RuntimeEdit->setChecked(data.RuntimeEdit);
    left->addWidget(cb_RuntimeEdit);
    left->addStretch(1);

    auto *row = new QHBoxLayout;
    // Toggles the pin editor on the right, see SetCollapsed.
    OptionsBtn = new QPushButton(Sprachen::Pick(QStringLiteral("&erweitert >>>"), QStringLiteral("&Pin information >>>"),
                                                QStringLiteral("&Information broche >>>")), this);
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(Sprachen::Pick(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")),
                              this);
    row->addWidget(OptionsBtn);
    row->addStretch(1);
    row->addWidget(Button1);
    row->addWidget(Button2);
    left->addLayout(row);
    HelpBtn = THelpButton::Add(*Button1, kHelpTopic);
    connect(OptionsBtn, &QPushButton::clicked, this, &TComDlg::OptionsBtnClick);
    // Connected to the overriding accept, so OK copies the values back before closing.
    connect(Button1, &QPushButton::clicked, this, &TComDlg::accept);
    connect(Button2, &QPushButton::clicked, this, &TComDlg::reject);

    // Gets the device's port list. It is created last and collapsed at once, so the dialog opens
    // showing only the left column.
    PinEdit1 = new TPinEdit(this);
    PinEdit1->SetPortliste(data.Ports);
    PinEdit1->setMinimumWidth(260);
    outer->addWidget(PinEdit1);
    SetCollapsed(true);
}

// adjustSize after the visibility change makes the window shrink or grow to match the pin editor
// being hidden or shown.
void TComDlg::SetCollapsed(bool collapsed)
{
    m_collapsed = collapsed;
    PinEdit1->setVisible(!collapsed);
    adjustSize();
}

void TComDlg::OptionsBtnClick() { SetCollapsed(!m_collapsed); }

// Loads Working's prefix and suffix. On Cancel Working stays unchanged. On OK each text is cut to
// TComDialogData::kMaxText characters.
void TComDlg::FrameBtnClick()
{
    TFrame_Dlg dialog(this);
    dialog.PrefixEdit->setText(Working.PrefixText);
    dialog.SuffixEdit->setText(Working.SuffixText);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Working.PrefixText = dialog.PrefixEdit->text().left(TComDialogData::kMaxText);
    Working.SuffixText = dialog.SuffixEdit->text().left(TComDialogData::kMaxText);
}

// Working.ByteSequences is indexed by grid row. Entry 0 matches the header row, and entry r holds
// sequence number r - 1. Only rows that exist in both are loaded: a list of 3 entries fills rows 1
// and 2 and leaves the rest empty.
void TComDlg::BytefolgeBtnClick()
{
    TByte_Dlg dialog(this);
    for (int row = 1; row < TByte_Dlg::kRows && row < Working.ByteSequences.size(); ++row)
        dialog.Grid->item(row, 1)->setText(Working.ByteSequences[row]);
    // Called after loading so the preview matches the current row's restored text.
    dialog.setMonitor();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // On OK all kRows entries are rebuilt. Entry 0 is always an empty string, so the row indices
    // stay aligned with the grid.
    QStringList sequences;
    for (int row = 0; row < TByte_Dlg::kRows; ++row)
        sequences << (row == 0 ? QString() : dialog.Grid->item(row, 1)->text());
    Working.ByteSequences = sequences;
}

// The spin values are set before SetFlags. Each setValue already recomputes the range while
// m_flags is still 0, and SetFlags then recomputes it with the loaded flags.
void TComDlg::FormatBtnClick()
{
    TFormat_Dlg dialog(this);
    dialog.VK->setValue(Working.FormatIntegerDigits);
    dialog.NK->setValue(Working.FormatDecimals);
    dialog.fStellen->setValue(Working.FormatDigits);
    dialog.SetFlags(Working.FormatFlags);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Working.FormatFlags = dialog.Flags();
    Working.FormatIntegerDigits = dialog.VK->value();
    Working.FormatDecimals = dialog.NK->value();
    Working.FormatDigits = dialog.fStellen->value();
}

// setText emits no change signal when the text is equal (an empty SyncText, for example). The
// explicit call below fills the preview in that case too.
void TComDlg::SyncBtnClick()
{
    TSync_Dlg dialog(this);
    dialog.SynchronEdit->setText(Working.SyncText);
    dialog.SynchronEditChange();
    if (dialog.exec() != QDialog::Accepted)
        return;
    Working.SyncText = dialog.SynchronEdit->text().left(TComDialogData::kMaxText);
}

// The pin editor's comments for the selected port are stored first, before the dialog closes.
// Combo indices are copied as they are, including -1 for no selection.
void TComDlg::accept()
{
    PinEdit1->StoreComments(PinEdit1->SelectedPort());
    Working.ComIndex = ComListe->currentIndex();
    Working.BaudIndex = BaudCombo->currentIndex();
    Working.DataIndex = DataCombo->currentIndex();
    Working.ParityIndex = ParityCombo->currentIndex();
    Working.StopIndex = StopCombo->currentIndex();
    Working.RuntimeEdit = cb_RuntimeEdit->isChecked();
    // Stored only for a COM number above 0 and a trimmed, non-empty path that differs from the
    // current map entry. Clearing the field therefore keeps the old mapping.
    const QString device = DeviceCombo->currentText().trimmed();
    if (Working.ComIndex > 0 && !device.isEmpty() && device != SerialPortMap::DevicePath(Working.ComIndex))
        SerialPortMap::SetDevicePath(Working.ComIndex, device);
    // The only write to the caller's data, so edits from the sub-dialogs are lost on Cancel.
    m_data = Working;
    QDialog::accept();
}

// Installs the devices' dialogs and gives the drivers their message boxes. Each box is parented to
// whichever window is active when the driver reports.
void InstallHardwareWidgets()
{
    HardwareDialogs::Install();
    IoPorts::InstallWarningSink([](const QString &caption, const QString &text) {
        QMessageBox::warning(QApplication::activeWindow(), caption, text);
    });
    IoPorts::InstallInformationSink([](const QString &caption, const QString &text) {
        QMessageBox::information(QApplication::activeWindow(), caption, text);
    });
}
