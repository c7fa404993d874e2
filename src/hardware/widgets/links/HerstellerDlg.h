#pragma once
#include "hardware/links/ManufacturerLinks.h"
#include "platform/BrowserSandbox.h"
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QUrl;
class QWebEngineDownloadRequest;
class QWebEngineView;

// zentrova40's device makers' links: three editable links at the top, each
// with its button, above a web view of the window's own. The view opens the
// first link that is not blank when the window shows, and a link when its
// button is pressed; only http and https links open, another text gets the
// window's note and an empty view. A link the view cannot open shows the
// view's own error page. A page's link for a new window opens in the view;
// a download the page offers is refused, and the note says so. Where the
// browser cannot start here (BrowserSandbox) the window has no view and
// says why, as it does when the view's page process ends. Closing the
// window, whichever way, keeps the edits. Only zentrova40 links this
// window: it brings Qt WebEngine along.
class THerstellerDlg : public QDialog {
public:
    explicit THerstellerDlg(QWidget *parent = nullptr, BrowserSandbox::Refusal refusal = BrowserSandbox::Here());
    ~THerstellerDlg() override;
    THerstellerDlg(const THerstellerDlg &) = delete;
    THerstellerDlg &operator=(const THerstellerDlg &) = delete;

    void SetLinks(const ManufacturerLinks::Links &links);
    ManufacturerLinks::Links Links() const;
    // Takes the view to link i (0 .. 2) when it is an http or https link;
    // false and the window's note otherwise, or when there is no view.
    bool OpenLink(int i);
    // The first show opens the first link that is not blank.
    void setVisible(bool visible) override;

    // Installs the window for ManufacturerLinks::Show: opened maximised,
    // the edits stored when it closes. Starts the run's check of whether
    // the browser can start (BrowserSandbox::StartCheck) once the event
    // loop runs.
    static void Install();

    QGroupBox *GroupBox1;
    QLineEdit *LinkEdit[3];
    // ConnectBtn "Link 1", Button2 "Link 2", Button3 "Link 3".
    QPushButton *LinkButton[3];
    // Why a link was not opened or a download refused (empty and hidden
    // otherwise).
    QLabel *Note;
    // Why no page shows (empty and hidden while the view works).
    QLabel *PageNote;
    // nullptr where the browser cannot start.
    QWebEngineView *WebBrowser1 = nullptr;

private:
    void PageProcessEnded(int exitCode);
    void ShowEmptyPage();
    // A page's request for a new window: its web link opens in the view.
    void OpenHere(const QUrl &url);
    void RefuseDownload(QWebEngineDownloadRequest &download);

    bool m_firstLinkOpened = false;
};
