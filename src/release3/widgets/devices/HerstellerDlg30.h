#pragma once
#include "hardware/links/ManufacturerLinks.h"
#include "release3/widgets/Dialog30.h"
#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QUrl;

// The device makers' links of release 3.0: three links, each with a button
// that stores the links and opens its own in the desktop's browser (a
// message tells the user when the desktop has no program for it). OK stores
// them too; Cancel keeps the file as it was. Only http, https and ftp links
// are opened.
class THerstellerDlg30 : public TDialog30 {
public:
    // The modal results of "Link 1" .. "Link 3".
    static constexpr int mrLink1 = 6;
    static constexpr int mrLink2 = 5;
    static constexpr int mrLink3 = 4;

    using Opener = std::function<bool(const QUrl &)>;

    explicit THerstellerDlg30(QWidget *parent = nullptr);

    void SetLinks(const ManufacturerLinks::Links &links);
    ManufacturerLinks::Links Links() const;

    // What the window's modal result does: the links to keep (OK and the
    // link buttons store the edits, anything else the links shown), and the
    // link it opens. Returns whether a link was opened.
    static bool Finish(int result, const ManufacturerLinks::Links &edited, ManufacturerLinks::Links &links,
                       const Opener &opener);

    // Installs the window for ManufacturerLinks::Show; `opener` replaces
    // LinkOpener::Open, the desktop's with its message (tests).
    static void Install(Opener opener = {});

    QGroupBox *GroupBox1;
    QLineEdit *LinkEdit1;
    QLineEdit *LinkEdit2;
    QLineEdit *LinkEdit3;
    QPushButton *ConnectBtn;
    QPushButton *Button2;
    QPushButton *Button3;
    QPushButton *OKBtn;
    QPushButton *cancelBtn;

    static const TextTable30 &Texts();
};
