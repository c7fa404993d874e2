/*
 * Covers the info dialog. It checks the fixed layout, which stacks the picture panel, the centred
 * address, the link and the OK button. It checks the drawn title picture and its replacement by a
 * valid titel.bmp from the program folder. It also checks the splash mode that shows only the
 * picture panel, the link that underlines on hover and opens its URL on a left click, and OK
 * accepting. UrlCatcher takes over the https scheme so that no browser opens.
 */
#include "core/widgets/InfoDlg.h"
#include <QDesktopServices>
#include <QEnterEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Catches the URLs the dialog asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Routes https URLs to Open. The destructor removes the handler so that later tests do not
    // reach a deleted object.
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> urls;
public slots:
    void Open(const QUrl &url) { urls << url; }
};

void Click(QWidget *widget, Qt::MouseButton button)
{
    const QPointF at(2, 2);
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    // On release the button-state argument is NoButton, because no button is held any more.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Samples every fourth pixel in both directions and counts the distinct RGB values. A 264×144
// image gives 66×36 = 2376 samples.
int DistinctColours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

} // namespace

TEST(InfoDlg, FormCreateLaysOutAddressLinkAndButton)
{
    TInfoDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), "Info");
    EXPECT_EQ(dlg.width(), TInfoDlg::kClientWidth);
    EXPECT_EQ(dlg.P_Image->size(), QSize(270, 150));
    EXPECT_EQ(dlg.OKBtn->size(), QSize(89, 26));
    EXPECT_EQ(dlg.OKBtn->text(), "&OK");

    const QRect address = dlg.L_Adresse->geometry();
    const QRect link = dlg.WebLabel->geometry();
    // Centred by integer division: x = (dialog width − label width) / 2.
    EXPECT_EQ(address.x(), (dlg.width() - address.width()) / 2);
    EXPECT_EQ(link.x(), (dlg.width() - link.width()) / 2);
    // The link sits 10 px below the address, the button top 34 px below the link top, and the
    // dialog ends 65 px below the button top.
    EXPECT_EQ(link.y(), address.y() + address.height() + 10);
    EXPECT_EQ(dlg.OKBtn->y(), link.y() + 34);
    EXPECT_EQ(dlg.height(), dlg.OKBtn->y() + 65);
    // Nothing overlaps: picture, address block, link and button stack downwards.
    EXPECT_LE(dlg.P_Image->geometry().bottom(), address.top());
    EXPECT_LE(link.bottom(), dlg.OKBtn->y());
    EXPECT_TRUE(dlg.L_Adresse->text().contains("Zentrova"));
    EXPECT_EQ(dlg.WebLabel->text(), "https://zentrova.example");
    EXPECT_EQ(dlg.WebLabel->font().pixelSize(), 13);
}

TEST(InfoDlg, DrawnTitlePictureFillsThePanel)
{
    const QImage picture = TInfoDlg::DrawTitlePicture();
    // 264×144 is the 270×150 panel less a 3-pixel border on each side, which matches Titel sitting
    // at (3,3).
    EXPECT_EQ(picture.size(), QSize(264, 144));
    EXPECT_GT(DistinctColours(picture), 10); // a drawing, not a blank

    TInfoDlg dlg;
    EXPECT_EQ(dlg.Titel->size(), picture.size());
    EXPECT_EQ(dlg.Titel->pos(), QPoint(3, 3));
    // This folder holds no title file, so loading fails and the drawn picture stays.
    EXPECT_FALSE(dlg.LoadTitlePicture(QTemporaryDir().path() + "/"));
    EXPECT_EQ(dlg.Titel->pixmap().toImage().convertToFormat(QImage::Format_RGB32), picture);
}

TEST(InfoDlg, TitlePictureFromTheProgramFolderWhateverItsCase)
{
    QTemporaryDir dir;
    QImage own(200, 100, QImage::Format_RGB32);
    own.fill(QColor(10, 200, 30));
    // A lower-case name here and an upper-case one in the broken-file test cover both letter
    // cases.
    ASSERT_TRUE(own.save(dir.filePath("titel.bmp"), "BMP"));

    TInfoDlg dlg;
    ASSERT_TRUE(dlg.LoadTitlePicture(dir.path() + "/"));
    // The label takes the file's own size of 200×100.
    EXPECT_EQ(dlg.Titel->size(), QSize(200, 100));
    EXPECT_EQ(dlg.Titel->pixmap().toImage().pixelColor(50, 50), QColor(10, 200, 30));
}

TEST(InfoDlg, BrokenTitlePictureKeepsTheDrawnOne)
{
    QTemporaryDir dir;
    QFile broken(dir.filePath("TITEL.BMP"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The data starts like a bitmap but cannot be decoded, so loading fails.
    broken.write("BM not a picture");
    broken.close();

    TInfoDlg dlg;
    EXPECT_FALSE(dlg.LoadTitlePicture(dir.path() + "/"));
    EXPECT_EQ(dlg.Titel->size(), QSize(264, 144));
}

TEST(InfoDlg, SplashIsThePicturePanelAlone)
{
    TInfoDlg dlg;
    EXPECT_FALSE(dlg.IsSplash());
    dlg.ShowAsSplash();
    EXPECT_TRUE(dlg.IsSplash());
    EXPECT_TRUE(dlg.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(dlg.P_Image->pos(), QPoint(0, 0));
    // In splash mode the dialog is exactly the 270×150 panel, with the panel moved to the origin.
    EXPECT_EQ(dlg.size(), QSize(270, 150));

    dlg.show();
    QApplication::processEvents();
    const QImage shown = dlg.grab().toImage();
    const QImage picture = TInfoDlg::DrawTitlePicture();
    // The picture sits inside the 3-pixel border.
    for (const QPoint p : {QPoint(20, 20), QPoint(132, 72), QPoint(250, 130)})
        EXPECT_EQ(shown.pixel(p + QPoint(3, 3)), picture.pixel(p)) << p.x() << "," << p.y();
    dlg.close();
}

TEST(InfoDlg, LinkUnderlinesUnderTheMouseAndOpensTheHomepage)
{
    UrlCatcher catcher;
    TInfoDlg dlg;
    dlg.show();
    QApplication::processEvents();
    EXPECT_FALSE(dlg.WebLabel->font().underline());

    // Sending enter and leave events directly drives the hover underline without a real mouse.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(dlg.WebLabel, &enter);
    EXPECT_TRUE(dlg.WebLabel->font().underline());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(dlg.WebLabel, &leave);
    EXPECT_FALSE(dlg.WebLabel->font().underline());

    // A right click must open nothing; only the left button opens the link.
    Click(dlg.WebLabel, Qt::RightButton);
    EXPECT_TRUE(catcher.urls.isEmpty());
    Click(dlg.WebLabel, Qt::LeftButton);
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls.front(), QUrl("https://zentrova.example"));
    // Opening the link leaves the dialog open.
    EXPECT_TRUE(dlg.isVisible());
}

TEST(InfoDlg, OkClosesWithAccept)
{
    TInfoDlg dlg;
    dlg.show();
    int accepted = 0;
    QObject::connect(&dlg, &QDialog::accepted, [&] { ++accepted; });
    dlg.OKBtn->click();
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());
}

#include "InfoDlgTest.moc"
