#pragma once
#include <QDialog>
#include <QImage>
#include <QString>
#include <QUrl>

class QFrame;
class QLabel;
class QPushButton;

// The about box, which also serves as the start-up splash picture. The maker's
// texts are fixed; the title picture is drawn in code, with the program's own
// title, unless the program folder holds a "TITEL.BMP".
class TInfoDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 288;
    static constexpr int kDesignHeight = 444;
    static constexpr int kPanelWidth = 270;
    static constexpr int kPanelHeight = 150;
    static constexpr int kPanelBorder = 3;

    explicit TInfoDlg(QWidget *parent = nullptr);

    // The title picture used when the program folder has none of its own:
    // it names the running program's release.
    static QImage DrawTitlePicture();
    static QImage DrawTitlePicture(const QString &programTitle);
    // The address the web link opens.
    static QUrl HomepageUrl();

    // Shows "TITEL.BMP" of programFolder (found whatever the case of its name)
    // in place of the drawn picture. False, keeping the picture shown, when
    // there is no such file or it cannot be read.
    bool LoadTitlePicture(const QString &programFolder);

    // Turns the window into the borderless splash: the picture panel alone.
    void ShowAsSplash();
    bool IsSplash() const { return m_splash; }

    QFrame *P_Image;
    QLabel *Titel;
    QLabel *L_Adresse;
    QLabel *WebLabel;
    QPushButton *OKBtn;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void SetTitlePicture(const QImage &picture);
    void WebLabelMouseEnter();
    void WebLabelMouseExit();
    void SB_HomepageClick();

    bool m_splash = false;
};
