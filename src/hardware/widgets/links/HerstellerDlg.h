#pragma once
#include "hardware/links/ManufacturerLinks.h"
#include <QDialog>
#include <functional>

class QGroupBox;
class QLineEdit;
class QLabel;
class QPushButton;

// The device makers' links: three editable links, each with a button that
// opens it in the desktop's web browser. Closing the window keeps the edits.
class THerstellerDlg : public QDialog {
public:
    using Opener = std::function<bool(const QUrl &)>;

    explicit THerstellerDlg(QWidget *parent = nullptr);

    void SetLinks(const ManufacturerLinks::Links &links);
    ManufacturerLinks::Links Links() const;
    // Opens link i (0 .. 2) when it is an http or https link; false and a
    // note in the window otherwise.
    bool OpenLink(int i);
    // The desktop's browser (with a message when there is none) unless a
    // test sets another.
    void SetOpener(Opener opener) { m_opener = std::move(opener); }

    // Installs the window for ManufacturerLinks::Show.
    static void Install();

    QGroupBox *GroupBox1;
    QLineEdit *LinkEdit[3];
    QPushButton *LinkButton[3];
    QLabel *Note;

private:
    Opener m_opener;
};
