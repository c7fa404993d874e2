/*
 * Edits an OPC client's settings: the host, the server, the update rate and the ordered list of
 * items to use. The constructor fills the widgets from m_data and then calls FillServers, which
 * lists the host's server names and reselects the stored server. ServerChanged then connects to
 * that server and lists its browsable item ids on the left, and Add copies the chosen id into the
 * used list on the right. Accept is the only step that writes back to m_data. Install runs the
 * dialog on a copy of the data, so cancelling leaves the caller's data unchanged.
 */
#include "hardware/widgets/opc/OPCclientDlg.h"
#include "props/HelpButton.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "props/SpinEdit.h"
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
using Sprachen::Pick;
} // namespace

TOPCclientDlg::TOPCclientDlg(TOPCDialogData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    setWindowTitle(QStringLiteral("OPC Data Access 2.0 Client"));
    setFixedSize(640, 480);
    // This is a lone "&" only when the language index is 2; the labels below then come from
    // Translator with that accelerator prefixed, in place of Pick's empty third text.
    const QString fr = Sprachen::LanguageIndex() == 2 ? QStringLiteral("&") : QString();
    GroupBox1 = new QGroupBox(Pick("Verbinden mit Host (Name oder IP, leer für lokalen PC)", "Connect to host (Name or IP, empty for local host)",
                                "Connexion hôte (Nom ou IP, vide pour hôte local)"), this);
    HostEdit = new QLineEdit(m_data.Host, GroupBox1);
    BrowseBtn = new QPushButton(Pick("&Computer suchen...", "&Browse", "&Chercher ordinateur..."), GroupBox1);
    // There is no network neighbourhood to browse here; the host is typed.
    BrowseBtn->setEnabled(false);
    auto *g1 = new QHBoxLayout(GroupBox1);
    g1->addWidget(HostEdit, 1);
    g1->addWidget(BrowseBtn);

    GroupBox2 = new QGroupBox(Pick("Verbinden OPC DA2 Server-Anwendung", "Connect to OPC DA2 server (installed on host)",
                                "Connexion serveur OPC DA2 (installé sur hôte)"), this);
    cbServers = new QComboBox(GroupBox2);
    cbServers->setEditable(true);
    (new QHBoxLayout(GroupBox2))->addWidget(cbServers);

    GroupBox3 = new QGroupBox(Pick("Update rate", "Update rate", "Freq. MAJ"), this);
    // A stored update rate outside 10..100000 ms is clamped when it is loaded.
    seUpdateRate = new TSpinEdit(10, 100000, GroupBox3);
    seUpdateRate->setSingleStep(50);
    seUpdateRate->setValue(m_data.UpdateRate);
    auto *g3 = new QHBoxLayout(GroupBox3);
    g3->addWidget(seUpdateRate);
    g3->addWidget(new QLabel(QStringLiteral("ms"), GroupBox3));

    GroupBox4 = new QGroupBox(Pick("Verfügbare Werte vom Server", "Items available at OPC server", "Dispositifs disponibles sur serveur OPC"), this);
    lbItems = new QListWidget(GroupBox4);
    (new QVBoxLayout(GroupBox4))->addWidget(lbItems);
    GroupBox5 = new QGroupBox(Pick("Ausgewählte Werte für Zentrova", "Items selected for Zentrova", "Dispositifs sélectionnés pour Zentrova"), this);
    lbUsedItems = new QListWidget(GroupBox5);
    // The stored items are shown as they are, without being checked against the server's items.
    lbUsedItems->addItems(m_data.Items);
    (new QVBoxLayout(GroupBox5))->addWidget(lbUsedItems);

    const QString add = fr.isEmpty() ? Pick("&Hinzufügen", "&Add", "") : fr + Translator::Translate(QStringLiteral("Hinzufügen"));
    const QString del = fr.isEmpty() ? Pick("&Entfernen", "&Delete", "") : fr + Translator::Translate(QStringLiteral("Löschen"));
    const QString clear = fr.isEmpty() ? Pick("Liste &löschen", "&Clear", "")
                                       : fr + Translator::Translate(QStringLiteral("Löschen")) + QStringLiteral(" liste");
    AddBtn = new QPushButton(add, this);
    DelBtn = new QPushButton(del, this);
    ClearBtn = new QPushButton(clear, this);
    UpBtn = new QPushButton(Pick("A&uf", "&Up", "&Haut"), this);
    DownBtn = new QPushButton(Pick("&Ab", "D&own", "&Bas"), this);
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    CancelBtn = new QPushButton(Pick("Abb&rechen", "&Cancel", "&Annuler"), this);

    auto *layout = new QGridLayout(this);
    layout->addWidget(GroupBox1, 0, 0, 1, 3);
    layout->addWidget(GroupBox2, 1, 0, 1, 2);
    layout->addWidget(GroupBox3, 1, 2);
    layout->addWidget(GroupBox4, 2, 0);
    auto *middle = new QVBoxLayout;
    middle->addStretch(1);
    for (QPushButton *b : {AddBtn, DelBtn, ClearBtn, UpBtn, DownBtn})
        middle->addWidget(b);
    middle->addStretch(1);
    layout->addLayout(middle, 2, 1);
    layout->addWidget(GroupBox5, 2, 2);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(OKBtn);
    bottom->addWidget(CancelBtn);
    layout->addLayout(bottom, 3, 0, 1, 3);
    HelpBtn = THelpButton::Add(*OKBtn, kHelpContext);
    layout->setRowStretch(2, 1);

    connect(AddBtn, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem *item = lbItems->currentItem())
            lbUsedItems->addItem(item->text());
        UpdateButtons();
    });
    // A double-click on an available item runs the same path as the Add button.
    connect(lbItems, &QListWidget::itemDoubleClicked, AddBtn, &QPushButton::click);
    connect(DelBtn, &QPushButton::clicked, this, [this] {
        // With no current row, takeItem(-1) returns nullptr and the delete does nothing.
        delete lbUsedItems->takeItem(lbUsedItems->currentRow());
        UpdateButtons();
    });
    connect(ClearBtn, &QPushButton::clicked, this, [this] {
        lbUsedItems->clear();
        UpdateButtons();
    });
    connect(UpBtn, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(DownBtn, &QPushButton::clicked, this, [this] { Move(1); });
    connect(lbItems, &QListWidget::currentRowChanged, this, &TOPCclientDlg::UpdateButtons);
    connect(lbUsedItems, &QListWidget::currentRowChanged, this, &TOPCclientDlg::UpdateButtons);
    // activated fires only on the user's choice, so that path may clear the used items and show
    // warnings.
    connect(cbServers, &QComboBox::activated, this, [this] { ServerChanged(true); });
    connect(HostEdit, &QLineEdit::editingFinished, this, &TOPCclientDlg::FillServers);
    TSpinEdit::ConfirmWith(OKBtn, this, [this] { Accept(); });
    TSpinEdit::KeepFocusOnClick({CancelBtn});
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    FillServers();
    UpdateButtons();
}

void TOPCclientDlg::FillServers()
{
    cbServers->clear();
    cbServers->addItems(OpcBackend::Current().ServerNames(HostEdit->text().trimmed()));
    // If the stored server is not in the list, the index becomes -1 and the stored name is put
    // back as edit text, so it stays selected as typed.
    const int i = cbServers->findText(m_data.Server);
    cbServers->setCurrentIndex(i);
    if (i < 0)
        cbServers->setEditText(m_data.Server);
    // Passing false at startup and on a host change keeps the used items and suppresses the
    // warning box.
    ServerChanged(false);
}

void TOPCclientDlg::ServerChanged(bool userChange)
{
    UpdateButtons();
    // With no server name, only the buttons are updated and the available list keeps its old
    // entries.
    if (cbServers->currentText().isEmpty())
        return;
    // The comparison is with the stored server, not the previous choice: choosing another server
    // drops the selected items, and choosing the stored one again keeps them.
    if (userChange && cbServers->currentText() != m_data.Server)
        lbUsedItems->clear();
    lbItems->clear();
    QString error;
    // On failure the available list stays empty; error is shown only when the user picked the
    // server.
    if (auto server = OpcBackend::Current().Connect(HostEdit->text().trimmed(), cbServers->currentText(), error))
        lbItems->addItems(server->BrowseItemIds());
    else if (userChange)
        QMessageBox::warning(this, windowTitle(), error);
    // Called again because the lists changed after the first call.
    UpdateButtons();
}

void TOPCclientDlg::UpdateButtons()
{
    const int used = lbUsedItems->currentRow();
    AddBtn->setEnabled(lbItems->currentRow() >= 0);
    DelBtn->setEnabled(used >= 0);
    ClearBtn->setEnabled(lbUsedItems->count() > 0);
    UpBtn->setEnabled(used > 0);
    // Down needs a row below: with 3 items, row 2 disables it.
    DownBtn->setEnabled(used >= 0 && used < lbUsedItems->count() - 1);
}

void TOPCclientDlg::Move(int by)
{
    const int row = lbUsedItems->currentRow();
    const int to = row + by;
    // This also covers a click while no row is current (row -1).
    if (row < 0 || to < 0 || to >= lbUsedItems->count())
        return;
    QListWidgetItem *item = lbUsedItems->takeItem(row);
    lbUsedItems->insertItem(to, item);
    lbUsedItems->setCurrentRow(to);
    UpdateButtons();
}

void TOPCclientDlg::Accept()
{
    m_data.Host = HostEdit->text().trimmed();
    m_data.Server = cbServers->currentText().trimmed();
    m_data.UpdateRate = seUpdateRate->value();
    m_data.Items.clear();
    for (int i = 0; i < lbUsedItems->count(); ++i)
        m_data.Items << lbUsedItems->item(i)->text();
    accept();
}

void TOPCclientDlg::Install()
{
    // Returns 1 after copying the accepted edits back, and 2 otherwise, leaving data untouched.
    TOPCKonfigDialog::InstallExecutor([](TOPCDialogData &data) {
        TOPCDialogData copy = data;
        TOPCclientDlg dialog(copy, QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted)
            return 2;
        data = copy;
        return 1;
    });
}
