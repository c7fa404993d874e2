#include "hardware/widgets/links/HerstellerDlg.h"
#include "core/text/Sprachen.h"
#include "core/widgets/LinkOpener.h"
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

THerstellerDlg::THerstellerDlg(QWidget *parent)
    : QDialog(parent), m_opener([this](const QUrl &u) { return LinkOpener::Open(this, u); })
{
    setObjectName(QStringLiteral("HerstellerInfo"));
    GroupBox1 = new QGroupBox(Sprachen::Pick(QStringLiteral("Internet aufrufen..."), QStringLiteral("Retrieve information from..."),
                                             QStringLiteral("Recherchez l´information de...")),
                              this);
    auto *grid = new QGridLayout(GroupBox1);
    for (int i = 0; i < 3; ++i) {
        LinkEdit[i] = new QLineEdit(GroupBox1);
        LinkEdit[i]->setObjectName(QStringLiteral("LinkEdit%1").arg(i + 1));
        LinkEdit[i]->setFrame(false);
        LinkEdit[i]->setStyleSheet(QStringLiteral("background: #FFFFE1;")); // the info background
        LinkButton[i] = new QPushButton(QStringLiteral("Link %1").arg(i + 1), GroupBox1);
        grid->addWidget(LinkEdit[i], i, 0);
        grid->addWidget(LinkButton[i], i, 1);
        connect(LinkButton[i], &QPushButton::clicked, this, [this, i] { OpenLink(i); });
    }
    grid->setColumnStretch(0, 1);
    Note = new QLabel(this);
    Note->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(Sprachen::Pick(QStringLiteral("&Schließen"), QStringLiteral("&Close"), QStringLiteral("&Fermer")));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(Note);
    layout->addStretch(1);
    layout->addWidget(buttons);
    resize(620, 200);
}

void THerstellerDlg::SetLinks(const ManufacturerLinks::Links &links)
{
    for (int i = 0; i < 3; ++i)
        LinkEdit[i]->setText(links[size_t(i)]);
}

ManufacturerLinks::Links THerstellerDlg::Links() const
{
    ManufacturerLinks::Links links;
    for (int i = 0; i < 3; ++i)
        links[size_t(i)] = LinkEdit[i]->text();
    return links;
}

bool THerstellerDlg::OpenLink(int i)
{
    const QString link = LinkEdit[i]->text().trimmed();
    if (!ManufacturerLinks::Openable(link)) {
        Note->setText(Sprachen::Pick(QStringLiteral("Nur http- und https-Links werden geöffnet."),
                                     QStringLiteral("Only http and https links are opened."),
                                     QStringLiteral("Seuls les liens http et https sont ouverts.")));
        return false;
    }
    Note->clear();
    return m_opener(QUrl(link, QUrl::StrictMode));
}

void THerstellerDlg::Install()
{
    ManufacturerLinks::SetWindow([](const QString &caption, ManufacturerLinks::Links &links) {
        THerstellerDlg dialog;
        dialog.setWindowTitle(caption);
        dialog.SetLinks(links);
        dialog.exec();
        // Whichever way the window closes, the edits are kept.
        links = dialog.Links();
    });
}
