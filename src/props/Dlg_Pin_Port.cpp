#include "props/Dlg_Pin_Port.h"
#include "core/text/Sprachen.h"
#include <QListWidget>
#include <QPushButton>

TPinPortDlg::TPinPortDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Pins & Ports"));
    PinEdit1 = new TPinEdit(this);
    PinEdit1->setGeometry(7, 8, 210, 293);
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(
        Sprachen::Pick(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")), this);
    CancelBtn->setAutoDefault(false);
    OKBtn->setGeometry(36, 310, 75, 25);
    CancelBtn->setGeometry(119, 310, 75, 25);
    setFixedSize(224, 343);
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        PinEdit1->StoreComments(PinEdit1->SelectedPort());
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TPinPortDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Every showing starts at the first port.
    if (!PinEdit1->Portliste().empty())
        PinEdit1->SetPortliste(PinEdit1->Portliste());
}
