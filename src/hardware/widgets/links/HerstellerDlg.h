#pragma once
#include "hardware/links/ManufacturerLinks.h"
#include "platform/BrowserSandbox.h"
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWebEngineView;

// zentrova40's device makers' links: three editable links at the top, each
// with its button, above a web view of the window's own. The view opens the
// first link that is not blank when the window shows, and a link when its
// button is pressed; only http and https links open, another text gets the
// window's note. A link the view cannot open shows the view's own error
// page. Where the browser cannot start here (BrowserSandbox) the window has
// no view and says why, as it does when the view's page process ends.
// Closing the window, whichever way, keeps the edits. Only zentrova40 links
// this window: it brings Qt WebEngine along.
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
    // the edits stored when it closes.
    static void Install();

    QGroupBox *GroupBox1;
    QLineEdit *LinkEdit[3];
    // ConnectBtn "Link 1", Button2 "Link 2", Button3 "Link 3".
    QPushButton *LinkButton[3];
    // Why a link was not opened (empty and hidden otherwise).
    QLabel *Note;
    // Why no page shows (empty and hidden while the view works).
    QLabel *PageNote;
    // nullptr where the browser cannot start.
    QWebEngineView *WebBrowser1 = nullptr;

private:
    void PageProcessEnded(int exitCode);

    bool m_firstLinkOpened = false;
};
