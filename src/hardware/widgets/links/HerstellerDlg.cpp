#include "hardware/widgets/links/HerstellerDlg.h"
#include "core/text/Sprachen.h"
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

void HerstellerShowNote(QLabel &label, const QString &text)
{
    label.setText(text);
    label.setVisible(!text.isEmpty());
}

} // namespace

THerstellerDlg::THerstellerDlg(QWidget *parent, BrowserSandbox::Refusal refusal) : QDialog(parent)
{
    setObjectName(QStringLiteral("HerstellerInfo"));
    GroupBox1 = new QGroupBox(Sprachen::Pick("Internet aufrufen...", "Retrieve information from...",
                                             "Recherchez l´information de..."),
                              this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *grid = new QGridLayout(GroupBox1);
    const char *buttonNames[] = {"ConnectBtn", "Button2", "Button3"};
    for (int i = 0; i < 3; ++i) {
        LinkEdit[i] = new QLineEdit(GroupBox1);
        LinkEdit[i]->setObjectName(QStringLiteral("LinkEdit%1").arg(i + 1));
        LinkEdit[i]->setFrame(false);
        LinkEdit[i]->setStyleSheet(QStringLiteral("background: #FFFFE1;")); // the info background
        LinkButton[i] = new QPushButton(QStringLiteral("Link %1").arg(i + 1), GroupBox1);
        LinkButton[i]->setObjectName(QString::fromLatin1(buttonNames[i]));
        LinkButton[i]->setAutoDefault(false);
        grid->addWidget(LinkEdit[i], i, 0);
        grid->addWidget(LinkButton[i], i, 1);
        connect(LinkButton[i], &QPushButton::clicked, this, [this, i] { OpenLink(i); });
    }
    grid->setColumnStretch(0, 1);
    Note = new QLabel(this);
    Note->setWordWrap(true);
    Note->hide();
    PageNote = new QLabel(this);
    PageNote->setWordWrap(true);
    PageNote->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(Note);
    layout->addWidget(PageNote);
    if (refusal == BrowserSandbox::Refusal::None) {
        WebBrowser1 = new QWebEngineView(this);
        WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
        // Links in a page that name another program (mail, file managers, ...)
        // are not handed to the desktop from here.
        WebBrowser1->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        QWebEnginePage *page = WebBrowser1->page();
        connect(page, &QWebEnginePage::renderProcessTerminated, this,
                [this](QWebEnginePage::RenderProcessTerminationStatus, int exitCode) { PageProcessEnded(exitCode); });
        connect(page, &QWebEnginePage::loadStarted, this, [this] { HerstellerShowNote(*PageNote, {}); });
        // A link for a new window (target="_blank", window.open) opens here;
        // the window has no other view.
        connect(page, &QWebEnginePage::newWindowRequested, this,
                [this](QWebEngineNewWindowRequest &request) { OpenHere(request.requestedUrl()); });
        connect(page->profile(), &QWebEngineProfile::downloadRequested, this,
                [this](QWebEngineDownloadRequest *download) { RefuseDownload(*download); });
        layout->addWidget(WebBrowser1, 1);
    } else {
        HerstellerShowNote(*PageNote, BrowserSandbox::Reason(refusal));
        layout->addStretch(1);
    }
    resize(900, 650);
    setWindowState(windowState() | Qt::WindowMaximized);
}

THerstellerDlg::~THerstellerDlg()
{
    // The page may report its process's end while the children go.
    if (WebBrowser1) {
        WebBrowser1->page()->profile()->disconnect(this);
        WebBrowser1->page()->disconnect(this);
    }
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
        HerstellerShowNote(*Note, Sprachen::Pick("Nur http- und https-Links werden geöffnet.",
                                                 "Only http and https links are opened.",
                                                 "Seuls les liens http et https sont ouverts."));
        // The page shown before is not this link's answer.
        ShowEmptyPage();
        return false;
    }
    HerstellerShowNote(*Note, {});
    if (!WebBrowser1)
        return false;
    WebBrowser1->load(QUrl(link, QUrl::StrictMode));
    return true;
}

void THerstellerDlg::setVisible(bool visible)
{
    // The first page starts as the window shows, before Qt makes the
    // window: the view's page surface exists then, and the window is made
    // for it at once. A page surface that comes after the window makes Qt
    // make the window anew, which forgets that it is maximised and modal;
    // so without a link to open the view starts on the empty page.
    if (visible && !m_firstLinkOpened) {
        m_firstLinkOpened = true;
        const int first = ManufacturerLinks::FirstLink(Links());
        if (first >= 0)
            OpenLink(first);
        else
            ShowEmptyPage();
    }
    QDialog::setVisible(visible);
}

void THerstellerDlg::ShowEmptyPage()
{
    if (WebBrowser1)
        WebBrowser1->setUrl(QUrl(QStringLiteral("about:blank")));
}

void THerstellerDlg::OpenHere(const QUrl &url)
{
    // Only web pages: a page does not open the computer's files or other
    // programs through the window.
    if (!ManufacturerLinks::Openable(url.toString()))
        return;
    // After the engine is done with its request for the new window.
    QTimer::singleShot(0, this, [this, url] {
        if (WebBrowser1)
            WebBrowser1->load(url);
    });
}

void THerstellerDlg::RefuseDownload(QWebEngineDownloadRequest &download)
{
    if (!WebBrowser1 || download.page() != WebBrowser1->page())
        return;
    download.cancel();
    HerstellerShowNote(*Note, Sprachen::Pick("Downloads werden in diesem Fenster abgelehnt: „%1“ wurde nicht gespeichert.",
                                             "Downloads are refused in this window: \"%1\" was not saved.",
                                             "Les téléchargements sont refusés dans cette fenêtre : « %1 » n'a pas été "
                                             "enregistré.")
                                  .arg(download.suggestedFileName()));
}

void THerstellerDlg::PageProcessEnded(int exitCode)
{
    HerstellerShowNote(*PageNote,
                       Sprachen::Pick("Hier wird keine Seite gezeigt: Der Seitenprozess des eingebauten Browsers ist "
                                      "beendet (Code %1). Ein Link-Knopf versucht es erneut.",
                                      "No page is shown here: the page process of the built-in browser ended (code "
                                      "%1). A link button tries again.",
                                      "Aucune page n'est affichée ici : le processus de page du navigateur intégré "
                                      "s'est arrêté (code %1). Un bouton de lien réessaie.")
                           .arg(exitCode));
}

void THerstellerDlg::Install()
{
    // Whether the browser can start is found in the background from the
    // start, so that the window seldom waits for it.
    QTimer::singleShot(0, qApp, &BrowserSandbox::StartCheck);
    ManufacturerLinks::SetWindow([](const QString &caption, ManufacturerLinks::Links &links) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const BrowserSandbox::Refusal refusal = BrowserSandbox::Here();
        QApplication::restoreOverrideCursor();
        THerstellerDlg dialog(QApplication::activeWindow(), refusal);
        dialog.setWindowTitle(caption);
        dialog.SetLinks(links);
        dialog.exec();
        // Whichever way the window closes, the edits are kept.
        links = dialog.Links();
    });
}
