#include "props/Dlg_Pin_Port.h"
#include "core/text/Sprachen.h"
#include "props/TitleBar.h"
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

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
    FitToTitle();
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        PinEdit1->StoreComments(PinEdit1->SelectedPort());
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TPinPortDlg::FitToTitle()
{
    // 224 pixels wide, or as wide as the title bar needs to show the
    // device's name whole; the pins fill it, the buttons stay in its middle.
    const int width = std::max(224, TitleBar::Needs(*this));
    const int middle = width / 2;
    PinEdit1->setGeometry(7, 8, width - 14, 293);
    OKBtn->setGeometry(middle - 76, 310, 75, 25);
    CancelBtn->setGeometry(middle + 7, 310, 75, 25);
    setFixedSize(width, 343);
}

void TPinPortDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FitToTitle();
    // Every showing starts at the first port.
    if (!PinEdit1->Portliste().empty())
        PinEdit1->SetPortliste(PinEdit1->Portliste());
}
