/*
 * Builds the about box by fixed positions: a sunken panel holding the title picture, an address
 * block, a link label and an OK button. The constructor places each widget at its designed
 * coordinates, and FormCreate then stacks the address, the link and the button by their measured
 * sizes and fixes the window height. The title picture is painted in code from the release title.
 * A bitmap from the program folder can replace it, and the window can be cut down to the panel
 * alone for the splash. The event filter underlines the link label on hover and opens the homepage
 * on a left-button release.
 */
#include "core/widgets/InfoDlg.h"
#include "core/files/WinPath.h"
#include "core/program/Release.h"
#include "core/text/Sprachen.h"
#include "core/widgets/LinkOpener.h"
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <cmath>
#include <numbers>

namespace {

// Designed positions; FormCreate moves the address block, the link and the
// button from here.
constexpr int kPanelLeft = 9;
constexpr int kPanelTop = 8;
// Only the vertical place is kept; the horizontal one is recomputed after the text is measured.
constexpr int kAddressTop = 172;
constexpr int kOkWidth = 89;
constexpr int kOkHeight = 26;
constexpr int kLinkFontPixels = 13;

// The maker's block; the address itself stays as the post writes it, the
// words around it follow the language.
QString AddressText()
{
    // Sprachen::Pick takes the German, English or French variant for the current language; the
    // German variant adds no country line.
    return QStringLiteral("Zentrova\n") +
           Sprachen::Pick(QStringLiteral("Mess- und Steuerungstechnik"), QStringLiteral("Measurement and control"),
                          QStringLiteral("Mesure et commande")) +
           QStringLiteral("\nMusterstraße 12\nD-12345 Beispielstadt\n") +
           Sprachen::Pick(QString(), QStringLiteral("Germany\n"), QStringLiteral("Allemagne\n")) + QStringLiteral("\n") +
           Sprachen::Pick(QStringLiteral("Tel."), QStringLiteral("Phone"), QStringLiteral("Tél.")) +
           QStringLiteral(" +49 (0)123 45678-0\nFax +49 (0)123 45678-99\n") +
           Sprachen::Pick(QStringLiteral("E-Mail"), QStringLiteral("E-mail"), QStringLiteral("E-mail")) +
           QStringLiteral(": info@zentrova.example");
}

} // namespace

TInfoDlg::TInfoDlg(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Info"));

    P_Image = new QFrame(this);
    P_Image->setObjectName(QStringLiteral("P_Image"));
    P_Image->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The frame's line width equals kPanelBorder, so the picture placed at that offset sits just
    // inside the sunken edge.
    P_Image->setLineWidth(kPanelBorder);
    P_Image->setGeometry(kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight);

    Titel = new QLabel(P_Image);
    Titel->setObjectName(QStringLiteral("Titel"));
    Titel->move(kPanelBorder, kPanelBorder);
    // The drawn picture is 264 by 144 pixels (270 and 150 less two borders of 3), so it fills the
    // panel's inside exactly.
    SetTitlePicture(DrawTitlePicture());

    L_Adresse = new QLabel(AddressText(), this);
    L_Adresse->setObjectName(QStringLiteral("L_Adresse"));
    L_Adresse->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The x of 0 is temporary: FormCreate centres the label once adjustSize has measured the text.
    L_Adresse->move(0, kAddressTop);

    WebLabel = new QLabel(HomepageUrl().toString(), this);
    WebLabel->setObjectName(QStringLiteral("WebLabel"));
    QFont linkFont = WebLabel->font();
    linkFont.setPixelSize(kLinkFontPixels);
    WebLabel->setFont(linkFont);
    QPalette linkPalette = WebLabel->palette();
    linkPalette.setColor(QPalette::WindowText, Qt::blue);
    WebLabel->setPalette(linkPalette);
    WebLabel->setCursor(Qt::PointingHandCursor);
    WebLabel->setAttribute(Qt::WA_Hover);
    // Enter, Leave and button releases on the label reach eventFilter, which drives the underline
    // and the click.
    WebLabel->installEventFilter(this);

    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    // Centred by integer division: (288 - 89) / 2 = 99. The y of 0 is replaced in FormCreate.
    OKBtn->setGeometry((kClientWidth - kOkWidth) / 2, 0, kOkWidth, kOkHeight);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    // The design height holds only until FormCreate fixes the real one.
    resize(kClientWidth, kDesignHeight);
    FormCreate();
}

void TInfoDlg::FormCreate()
{
    // The size must be measured before centring, or the default label width would be used.
    L_Adresse->adjustSize();
    L_Adresse->move((kClientWidth - L_Adresse->width()) / 2, L_Adresse->y());
    WebLabel->adjustSize();
    WebLabel->move((kClientWidth - WebLabel->width()) / 2, L_Adresse->y() + L_Adresse->height() + 10);
    // The button sits 34 px below the link's top and the window ends 65 px below the button's top,
    // so the height follows the address text of the current language.
    OKBtn->move(OKBtn->x(), WebLabel->y() + 34);
    setFixedSize(kClientWidth, OKBtn->y() + 65);
}

QImage TInfoDlg::DrawTitlePicture()
{
    return DrawTitlePicture(Release::Current().title);
}

QImage TInfoDlg::DrawTitlePicture(const QString &programTitle)
{
    const int w = kPanelWidth - 2 * kPanelBorder;
    const int h = kPanelHeight - 2 * kPanelBorder;
    QImage picture(w, h, QImage::Format_RGB32);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(0x10, 0x2a, 0x5c));
    sky.setColorAt(1, QColor(0x2f, 0x6f, 0xb5));
    p.fillRect(picture.rect(), sky);

    // Emblem: a measuring dial with a sine trace through it.
    const QRectF dial(16, (h - 72) / 2.0, 72, 72);
    p.setPen(QPen(QColor(0xf0, 0xc0, 0x30), 4));
    p.setBrush(QColor(0x0b, 0x1c, 0x3d));
    p.drawEllipse(dial);
    QPainterPath trace;
    const int steps = 48;
    for (int i = 0; i <= steps; ++i) {
        // x runs from 10 px inside the dial's left edge to 10 px inside its right edge in 48
        // steps, one full sine period; y is subtracted because screen y grows downward.
        const double x = dial.left() + 10 + (dial.width() - 20) * i / steps;
        const double y = dial.center().y() - 18 * std::sin(2 * std::numbers::pi * i / steps);
        if (i == 0)
            trace.moveTo(x, y);
        else
            trace.lineTo(x, y);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x60, 0xe0, 0x90), 3));
    p.drawPath(trace);

    QFont font = p.font();
    font.setPixelSize(26);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    // The dial's right edge is at 88, so the text area starts at 98 and is 264 - 88 - 16 = 160
    // wide, ending 6 px before the picture's edge.
    const QRectF textArea(dial.right() + 10, 0, w - dial.right() - 16, h);
    p.drawText(textArea, Qt::AlignCenter | Qt::TextWordWrap, programTitle);
    return picture;
}

QUrl TInfoDlg::HomepageUrl()
{
    return QUrl(QStringLiteral("https://zentrova.example"));
}

bool TInfoDlg::LoadTitlePicture(const QString &programFolder)
{
    // WinPath::FindExisting resolves the name whatever its case and gives an empty path when no
    // file matches.
    const QString path = WinPath::FindExisting(WinPath::Join(programFolder, QStringLiteral("TITEL.BMP")));
    if (path.isEmpty())
        return false;
    const QImage picture(path);
    // A file that is present but cannot be decoded leaves the drawn picture in place.
    if (picture.isNull())
        return false;
    SetTitlePicture(picture);
    return true;
}

void TInfoDlg::SetTitlePicture(const QImage &picture)
{
    Titel->setPixmap(QPixmap::fromImage(picture));
    // A bitmap larger than the panel is clipped by its parent frame.
    Titel->resize(picture.size());
}

void TInfoDlg::ShowAsSplash()
{
    // Setting window flags on a shown widget hides it, so this belongs before the window is shown.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    P_Image->move(0, 0);
    // The address, link and button lie outside the panel's rectangle and so stay out of view.
    setFixedSize(P_Image->size());
    m_splash = true;
}

bool TInfoDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == WebLabel) {
        switch (event->type()) {
        case QEvent::Enter:
            WebLabelMouseEnter();
            break;
        case QEvent::Leave:
            WebLabelMouseExit();
            break;
        case QEvent::MouseButtonRelease:
            // Only a left-button release opens the address; other buttons do nothing.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                SB_HomepageClick();
            break;
        default:
            break;
        }
    }
    // The event is never swallowed, so the label still handles it itself.
    return QDialog::eventFilter(watched, event);
}

void TInfoDlg::WebLabelMouseEnter()
{
    QFont font = WebLabel->font();
    // The label's font is copied, changed and set back, since QLabel offers no direct underline
    // setting.
    font.setUnderline(true);
    WebLabel->setFont(font);
}

void TInfoDlg::WebLabelMouseExit()
{
    QFont font = WebLabel->font();
    font.setUnderline(false);
    WebLabel->setFont(font);
}

void TInfoDlg::SB_HomepageClick()
{
    // LinkOpener shows the user a message itself when no program takes the address.
    LinkOpener::Open(this, HomepageUrl());
}
