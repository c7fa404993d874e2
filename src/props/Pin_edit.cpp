/*
 * TPinEdit is an editor of ports and their pins, laid out by hand: a port list on top, a
 * two-column grid of pin names and comments below it, and a group box for the current pin at the
 * bottom, all placed by LayoutParts on every resize. SetPortliste fills the list and shows the
 * first port; ShowPort fills the grid and selects the first pin; ShowPin updates the box and calls
 * OnPinChange. Comments typed into the grid are written back to the pins by StoreComments whenever
 * the cell or the port changes, with m_pinRow keeping a freshly filled grid from being stored.
 * OnConfigure and OnMessage let the host replace the range dialog and its messages.
 */
#include "props/Pin_edit.h"
#include "core/model/PinEditModel.h"
#include "core/model/PinRangeEditor.h"
#include "core/text/Sprachen.h"
#include <algorithm>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

TPinEdit::TPinEdit(QWidget *parent) : QWidget(parent)
{
    // A starting size only; LayoutParts fits the parts to whatever size follows.
    resize(210, 274);
    PortList = new QListWidget(this);
    PinGrid = new QTableWidget(0, 2, this);
    PinGrid->setHorizontalHeaderLabels(
        {Sprachen::Pick(QStringLiteral("Anschluss"), QStringLiteral("Connection"), QStringLiteral("Connexion")),
         Sprachen::Pick(QStringLiteral("Beschreibung"), QStringLiteral("Comment"), QStringLiteral("Commentaire"))});
    PinGrid->verticalHeader()->hide();
    // The minimum is lowered first so that the default size of kRowHeight is not held up by a
    // larger minimum.
    PinGrid->verticalHeader()->setMinimumSectionSize(kRowHeight);
    PinGrid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    PinGrid->horizontalHeader()->setFixedHeight(kRowHeight + 2);
    // The pin names 60 pixels, or as wide as their heading needs; the
    // comments take the rest of the editor's width, so that nothing is cut
    // and the grid never scrolls sideways.
    PinGrid->setColumnWidth(0, std::max(60, PinGrid->horizontalHeader()->sectionSizeHint(0)));
    PinGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    PinGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PinGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    PinGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    PinBox = new QGroupBox(this);
    ConfigBtn = new QPushButton(
        Sprachen::Pick(QStringLiteral("&Konfigurieren..."), QStringLiteral("&Configuration..."),
                       QStringLiteral("&Configuration...")),
        PinBox);
    // A fixed place inside the box; only the box, the list, the grid and the label follow the
    // editor's size.
    ConfigBtn->setGeometry(40, 20, 120, 25);
    RangeLabel = new QLabel(PinBox);
    RangeLabel->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    QPalette pal = RangeLabel->palette();
    pal.setColor(QPalette::WindowText, QColor(128, 128, 128));
    RangeLabel->setPalette(pal);

    // Only the new row counts; the new column and the previous cell are ignored.
    connect(PinGrid, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { CellSelected(row); });
    connect(PortList, &QListWidget::currentRowChanged, this, [this](int index) { PortSelected(index); });
    connect(ConfigBtn, &QPushButton::clicked, this, [this] { ConfigBtnClick(); });
    // Starts with the pin box hidden and the button disabled until a port with pins is shown.
    ShowPin(nullptr);
    LayoutParts();
}

void TPinEdit::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayoutParts();
}

void TPinEdit::LayoutParts()
{
    PortList->setGeometry(0, 0, width(), kPortListHeight);
    // The grid takes what remains between list and box, clamped at 0 when the editor is lower than
    // both together.
    PinGrid->setGeometry(0, kPortListHeight, width(), std::max(0, height() - kPortListHeight - kPinBoxHeight));
    PinBox->setGeometry(0, height() - kPinBoxHeight, width(), kPinBoxHeight);
    // The label sits in the box's last 18 pixels, 2 pixels in from each side, bottom-aligned.
    RangeLabel->setGeometry(2, kPinBoxHeight - 18, width() - 4, 16);
}

IPinEditPort *TPinEdit::SelectedPort() const
{
    // Out of range, including -1 for no selection, gives nullptr.
    return m_portIndex >= 0 && size_t(m_portIndex) < m_ports.size() ? m_ports[size_t(m_portIndex)] : nullptr;
}

void TPinEdit::SetPortliste(const std::vector<IPinEditPort *> &ports)
{
    m_ports = ports;
    m_portIndex = -1;
    // Blocked so that clearing and refilling does not run PortSelected for each change; the first
    // port is shown once below instead.
    const QSignalBlocker block(PortList);
    PortList->clear();
    for (IPinEditPort *port : m_ports)
        PortList->addItem(port ? port->Name() : QString());
    if (m_ports.empty()) {
        ShowPort(nullptr);
        return;
    }
    // The row is set while signals are blocked, so the index and ShowPort are set by hand.
    PortList->setCurrentRow(0);
    m_portIndex = 0;
    ShowPort(m_ports.front());
}

void TPinEdit::ShowPort(IPinEditPort *port)
{
    // Filling the grid selects cells; nothing may be stored from them.
    m_pinRow = -1;
    const int pins = port ? port->PinCount() : 0;
    {
        // No CellSelected runs while refilling; the first pin is taken over below.
        const QSignalBlocker block(PinGrid);
        PinGrid->clearContents();
        PinGrid->setRowCount(pins);
        for (int i = 0; i < pins; ++i) {
            IPinEditPin *pin = port->Pin(i);
            auto *name = new QTableWidgetItem(pin ? pin->PinName() : QString());
            PinGrid->setItem(i, 0, name);
            PinGrid->setItem(i, 1, new QTableWidgetItem(pin ? pin->Comment() : QString()));
        }
        PinGrid->setEnabled(pins > 0);
        // Selects the first pin's comment cell, ready for typing.
        if (pins > 0)
            PinGrid->setCurrentCell(0, 1);
    }
    if (pins == 0) {
        m_pin = nullptr;
        ShowPin(nullptr);
        return;
    }
    // Only now, with the grid full, may comments of this port be stored.
    m_pinRow = 0;
    m_pin = port->Pin(0);
    ShowPin(m_pin);
}

void TPinEdit::ShowPin(IPinEditPin *pin)
{
    if (pin) {
        PinBox->setVisible(true);
        // The title reads as the comment followed by the pin name in brackets.
        PinBox->setTitle(pin->Comment() + QStringLiteral(" [") + pin->PinName() + QStringLiteral("]"));
        ConfigBtn->setEnabled(pin->UserScalable());
        if (pin->UserScalable()) {
            const QString direction =
                pin->Direction() == 0
                    ? Sprachen::Pick(QStringLiteral("(Eingang)"), QStringLiteral("(input)"), QStringLiteral("(Entrée)"))
                    : Sprachen::Pick(QStringLiteral("(Ausgang)"), QStringLiteral("(output)"), QStringLiteral("(Sortie)"));
            RangeLabel->setText(PinRangeEditor::LimitToText(pin->LowerValue()) + QStringLiteral(" ... ") +
                                PinRangeEditor::LimitToText(pin->UpperValue()) + QLatin1Char(' ') + direction);
        } else {
            RangeLabel->clear();
        }
    } else {
        PinBox->setVisible(false);
        PinBox->setTitle(QString());
        RangeLabel->clear();
        ConfigBtn->setEnabled(false);
    }
    // Called for every pin shown, including none.
    if (OnPinChange)
        OnPinChange(*this);
}

void TPinEdit::StoreComments(IPinEditPort *port)
{
    if (!port)
        return;
    // Stops at the smaller count: a grid of 8 rows and a port of 6 pins write 6 comments.
    const int rows = std::min(PinGrid->rowCount(), port->PinCount());
    for (int i = 0; i < rows; ++i) {
        IPinEditPin *pin = port->Pin(i);
        const QTableWidgetItem *item = PinGrid->item(i, 1);
        if (pin && item)
            pin->SetComment(item->text());
    }
}

void TPinEdit::CellSelected(int row)
{
    // -1 means the grid was just refilled, so nothing from it is stored.
    if (m_pinRow != -1)
        StoreComments(SelectedPort());
    IPinEditPort *port = SelectedPort();
    // Row -1, no current cell, clears the pin.
    m_pin = port && row >= 0 ? port->Pin(row) : nullptr;
    m_pinRow = m_pin ? row : -1;
    ShowPin(m_pin);
}

void TPinEdit::PortSelected(int index)
{
    // The port being left keeps what was typed for it before the grid shows the next one.
    StoreComments(SelectedPort());
    m_portIndex = index;
    ShowPort(SelectedPort());
}

void TPinEdit::ConfigBtnClick()
{
    // A host callback replaces the built-in range dialog and is followed by OnPinChange; the pin
    // box is not refreshed in that case.
    if (OnConfigure) {
        OnConfigure(*this);
        if (OnPinChange)
            OnPinChange(*this);
        return;
    }
    if (!m_pin)
        return;
    const PinRangeEditor::TRangeResult result = PinRangeEditor::Edit(*m_pin);
    // Only a refused edit is reported, to OnMessage if set, otherwise in a warning box titled with
    // the editor's window title.
    if (result.Outcome == PinRangeEditor::TRangeOutcome::Refused) {
        if (OnMessage)
            OnMessage(result.Message);
        else
            QMessageBox::warning(this, windowTitle(), result.Message);
    }
    // Refreshes the box after any outcome, so a changed range shows at once.
    ShowPin(m_pin);
}
