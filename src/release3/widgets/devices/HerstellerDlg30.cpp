/*
 * Builds the makers' links window: three editable links, each beside a button that closes the
 * window with its own modal result, plus OK and Cancel. Finish turns that result into the links to
 * store and at most one link to open. Install registers a callback with ManufacturerLinks. The
 * callback shows the window modally with the given caption and links, then hands the result and
 * the edited links to Finish.
 */
#include "release3/widgets/devices/HerstellerDlg30.h"
#include "core/widgets/LinkOpener.h"
#include "release3/devices/DeviceRules30.h"
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

const TextTable30 &THerstellerDlg30::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("GroupBox1"), QStringLiteral("Informationen aufrufen von..."),
         QStringLiteral("Retrieve information from..."), QStringLiteral("Recherchez l´information de...")},
        {QStringLiteral("cancelBtn"), QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")},
    };
    return table;
}

THerstellerDlg30::THerstellerDlg30(QWidget *parent) : TDialog30(parent)
{
    setObjectName(QStringLiteral("HerstellerInfo"));
    setWindowTitle(QStringLiteral("HerstellerInfo"));
    auto *layout = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *grid = new QGridLayout(GroupBox1);
    // The references let the loop assign the member pointers themselves, not copies of them.
    struct Line {
        QLineEdit *&edit;
        QPushButton *&button;
        const char *editName;
        const char *buttonName;
        const char *caption;
        int result;
    };
    const Line lines[] = {{LinkEdit1, ConnectBtn, "LinkEdit1", "ConnectBtn", "Link &1", mrLink1},
                          {LinkEdit2, Button2, "LinkEdit2", "Button2", "Link &2", mrLink2},
                          {LinkEdit3, Button3, "LinkEdit3", "Button3", "Link &3", mrLink3}};
    int row = 0;
    for (const Line &line : lines) {
        line.edit = new QLineEdit(GroupBox1);
        line.edit->setObjectName(QString::fromLatin1(line.editName));
        line.button = new QPushButton(QString::fromLatin1(line.caption), GroupBox1);
        line.button->setObjectName(QString::fromLatin1(line.buttonName));
        grid->addWidget(line.edit, row, 0);
        grid->addWidget(line.button, row, 1);
        // The click of each link button ends the window with mrLink1, mrLink2 or mrLink3, in the
        // row's order.
        EndsWith(line.button, line.result);
        ++row;
    }
    grid->setColumnStretch(0, 1);
    layout->addWidget(GroupBox1);
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    cancelBtn = new QPushButton(QStringLiteral("&Abbrechen"), this);
    cancelBtn->setObjectName(QStringLiteral("cancelBtn"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(cancelBtn);
    layout->addLayout(buttons);
    // OK and Cancel end the window with the standard results, which Finish tells apart from the
    // link results.
    EndsWith(OKBtn, mrOK);
    EndsWith(cancelBtn, mrCancel);
    // The texts are applied after the controls they name exist; the link buttons keep their
    // captions, since they have no rows.
    ApplyTexts(Texts());
    resize(480, 170);
}

void THerstellerDlg30::SetLinks(const ManufacturerLinks::Links &links)
{
    LinkEdit1->setText(links[0]);
    LinkEdit2->setText(links[1]);
    LinkEdit3->setText(links[2]);
}

ManufacturerLinks::Links THerstellerDlg30::Links() const
{
    return {LinkEdit1->text(), LinkEdit2->text(), LinkEdit3->text()};
}

bool THerstellerDlg30::Finish(int result, const ManufacturerLinks::Links &edited, ManufacturerLinks::Links &links,
                              const Opener &opener)
{
    if (result == mrCancel)
        return false;
    // Every result except mrCancel replaces the caller's links with the edited ones, before any
    // link is opened.
    links = edited;
    // mrLink1 (6) gives index 0, mrLink2 (5) gives 1 and mrLink3 (4) gives 2; OK and any other
    // result give -1.
    const int index = result == mrLink1 ? 0 : result == mrLink2 ? 1 : result == mrLink3 ? 2 : -1;
    // For OK and other results the links stay stored, but nothing is opened.
    if (index < 0)
        return false;
    // Only web and file-transfer addresses go to the desktop: a typed path
    // or program is never started from here.
    const QString link = links[size_t(index)].trimmed();
    // An empty or non-web link ends here with false, and the opener is not called.
    if (!DeviceRules30::LinkOpenable(link))
        return false;
    // The text is parsed in strict mode, and the opener's own result is what Finish returns.
    return opener(QUrl(link, QUrl::StrictMode));
}

void THerstellerDlg30::Install(Opener opener)
{
    // Where the desktop has no program for the link, the user is told so.
    if (!opener)
        opener = [](const QUrl &url) { return LinkOpener::Open(QApplication::activeWindow(), url); };
    // The callback copies the opener, so it lives on after Install returns.
    ManufacturerLinks::SetWindow([opener](const QString &caption, ManufacturerLinks::Links &links) {
        // A new window is built for each call and destroyed when the callback returns.
        THerstellerDlg30 dialog;
        dialog.setWindowTitle(caption);
        dialog.SetLinks(links);
        const int result = dialog.exec();
        // The links are passed by reference, so the stored links reach the caller; whether a link
        // opened is not used here.
        Finish(result, dialog.Links(), links, opener);
    });
}
