/*
 * Builds the y(t) recorder's tool bar on a fixed 47-pixel-high frame. Add creates each 22×22
 * button on the speed bar, keeps its tag as a property and emits ButtonClicked with that tag on a
 * click. A time-base combo sits at the top right of the speed bar, and three labels sit beyond it.
 * In the edition's short form, ArrangeShortForm hides five widgets and regrids the rest. It must
 * run after every button and the combo exist. TranslateHints then replaces the German tool tips
 * that Add set.
 */
#include "recorders/widgets/Schreiber_Bedienung_Yt.h"
#include "core/paint/Fonts.h"
#include "core/program/Release.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "recorders/TimeBases.h"
#include "recorders/widgets/DarkCombo.h"
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <initializer_list>
#include <utility>

namespace {

// The button pictures, drawn once.
QIcon Picture(int tag)
{
    // Each picture starts transparent, so only the drawn strokes show on the auto-raised button.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor dark(40, 40, 40);
    // The default pen for the outline pictures; cases that fill set their own brush or pen.
    p.setPen(QPen(dark, 1.5));
    switch (tag) {
    case 1: // record
        p.setBrush(Qt::red);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(3, 3, 10, 10));
        break;
    case 2: // stop
        p.fillRect(QRectF(4, 4, 8, 8), dark);
        break;
    // A filled green triangle pointing right.
    case 13: { // play
        QPainterPath path;
        path.moveTo(4, 3);
        path.lineTo(13, 8);
        path.lineTo(4, 13);
        path.closeSubpath();
        p.fillPath(path, QColor(0, 128, 0));
        break;
    }
    case 6: // print
        p.drawRect(QRectF(3, 7, 10, 5));
        p.drawRect(QRectF(5, 3, 6, 4));
        break;
    case 8: // load
        p.drawRect(QRectF(2, 5, 12, 8));
        p.drawLine(QPointF(2, 5), QPointF(5, 3));
        break;
    case 7: // save
        p.drawRect(QRectF(3, 3, 10, 10));
        p.fillRect(QRectF(5, 3, 6, 4), dark);
        break;
    case 10: // clipboard
        p.drawRect(QRectF(3, 3, 10, 11));
        p.drawLine(QPointF(5, 7), QPointF(11, 7));
        p.drawLine(QPointF(5, 10), QPointF(11, 10));
        break;
    // Tags 11 and 12 draw the same magnifier with a minus bar. Tag 11 adds a vertical bar, turning
    // the minus into a plus.
    case 11:
    case 12:
        p.drawEllipse(QRectF(2, 2, 9, 9));
        p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
        p.drawLine(QPointF(4, 6.5), QPointF(9, 6.5));
        if (tag == 11)
            p.drawLine(QPointF(6.5, 4), QPointF(6.5, 9));
        break;
    case 5: // zoom all
        p.drawRect(QRectF(2, 2, 12, 12));
        p.drawLine(QPointF(4, 12), QPointF(8, 6));
        p.drawLine(QPointF(8, 6), QPointF(12, 9));
        break;
    case 14: // zoom reset
        // Qt angles are in sixteenths of a degree: a 300-degree arc starting at 30 degrees,
        // leaving a gap.
        p.drawArc(QRectF(3, 3, 10, 10), 30 * 16, 300 * 16);
        break;
    case 9: // properties
        p.drawLine(QPointF(3, 5), QPointF(13, 5));
        p.drawLine(QPointF(3, 11), QPointF(13, 11));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(8, 3, 4, 4));
        p.drawEllipse(QRectF(4, 9, 4, 4));
        break;
    // Tags with no case here, such as 15 and 16, get an empty transparent picture. Those two
    // buttons show "<" and ">" text instead.
    default:
        break;
    }
    return QIcon(pm);
}

} // namespace

TYT_Control::TYT_Control(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("YT_Control"));
    setFixedHeight(47);
    P_Speedbar = new QWidget(this);
    // Width 200 covers the long form's widest row. The play button at x 157 ends at 179, and the
    // combo runs from x 134 to 199.
    P_Speedbar->setGeometry(0, 0, 200, 47);
    // Arguments are name, picture tag, x, y and German hint. The top row is at y 1 and the bottom
    // row at y 23, with 22-pixel steps.
    SB_Start = Add("SB_Start", 1, 1, 1, QStringLiteral("Aufnahme"));
    SB_Stop = Add("SB_Stop", 2, 23, 1, QStringLiteral("Stop"));
    SB_Print = Add("SB_Print", 6, 45, 1, QStringLiteral("Drucken"));
    SB_Load = Add("SB_Load", 8, 67, 1, QStringLiteral("Laden"));
    SB_Save = Add("SB_Save", 7, 89, 1, QStringLiteral("Speichern"));
    SB_Clipboard = Add("SB_Clipboard", 10, 111, 1, QStringLiteral("Zwischenablage"));
    SB_ZoomPlus = Add("SB_ZoomPlus", 11, 1, 23, QStringLiteral("Zoom Y+"));
    SB_ZoomMinus = Add("SB_ZoomMinus", 12, 23, 23, QStringLiteral("Zoom Y-"));
    SB_ZoomAll = Add("SB_ZoomAll", 5, 45, 23, QStringLiteral("Zoom alles"));
    sb_ZoomReset = Add("sb_ZoomReset", 14, 67, 23, QStringLiteral("Zoom Reset"));
    sb_PageMinus = Add("sb_PageMinus", 15, 89, 23, QStringLiteral("Vorherige Seite"));
    sb_PagePlus = Add("sb_PagePlus", 16, 111, 23, QStringLiteral("Nächste Seite"));
    SB_YRange = Add("SB_YRange", 9, 133, 23, QStringLiteral("Eigenschaften"));
    SB_Play = Add("SB_Play", 13, 157, 23, QStringLiteral("Wiedergabe"));
    // The paging buttons have no picture; text-only style makes their letters the whole face.
    sb_PageMinus->setText(QStringLiteral("<"));
    sb_PagePlus->setText(QStringLiteral(">"));
    sb_PageMinus->setToolButtonStyle(Qt::ToolButtonTextOnly);
    sb_PagePlus->setToolButtonStyle(Qt::ToolButtonTextOnly);
    TB_Combo = DarkCombo::Make(P_Speedbar);
    TB_Combo->setObjectName(QStringLiteral("TB_Combo"));
    TB_Combo->setGeometry(134, 1, 65, 21);
    // Lets the list show up to 32 entries before it scrolls.
    TB_Combo->setMaxVisibleItems(32);
    for (int i = 0; i < TimeBases::kCount; ++i)
        TB_Combo->addItem(TimeBases::Text(i));
    // The three labels share font and size. Their x is set again on every resize.
    auto label = [this](const char *name, int y) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setFont(Fonts::WinFont(QStringLiteral("Arial"), 11));
        l->setGeometry(0, y, 110, 14);
        return l;
    };
    StatusLabel = label("StatusLabel", 1);
    StatusLabel->setAlignment(Qt::AlignRight);
    xPosLabel = label("xPosLabel", 16);
    yPosLabel = label("yPosLabel", 31);
    // Must follow creation of all buttons and the combo, since it hides and moves them.
    if (ShortForm())
        ArrangeShortForm();
    // Called last, so every button gets the tip for the current language instead of the German one
    // from Add.
    TranslateHints();
}

void TYT_Control::ArrangeShortForm()
{
    // Two rows of five: recording and the value axis, then the whole view
    // and the files.
    for (QWidget *w : std::initializer_list<QWidget *>{SB_Play, sb_ZoomReset, sb_PageMinus, sb_PagePlus, TB_Combo})
        w->hide();
    // Button (r, c) goes to x = 1 + 22c and y = 1 + 22r. For example, SB_YRange at c 4 goes to x
    // 89, and the bar narrows to 111.
    QToolButton *const rows[2][5] = {{SB_Start, SB_Stop, SB_ZoomPlus, SB_ZoomMinus, SB_YRange},
                                           {SB_ZoomAll, SB_Clipboard, SB_Print, SB_Load, SB_Save}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 5; ++c)
            rows[r][c]->move(1 + 22 * c, 1 + 22 * r);
    P_Speedbar->setGeometry(0, 0, 1 + 22 * 5, 47);
}

QToolButton *TYT_Control::Add(const char *name, int tag, int x, int y, const QString &germanHint)
{
    auto *b = new QToolButton(P_Speedbar);
    b->setObjectName(QLatin1String(name));
    // The stored tag is what ButtonWithTag and Tag read back; the lambda captures it so the signal
    // carries it.
    b->setAutoRaise(true);
    b->setGeometry(x, y, 22, 22);
    b->setIcon(Picture(tag));
    b->setToolTip(germanHint);
    b->setProperty("tag", tag);
    connect(b, &QToolButton::clicked, this, [this, tag] { emit ButtonClicked(tag); });
    // Keeps creation order, so ButtonWithTag returns the first button with a tag.
    m_buttons.push_back(b);
    return b;
}

QToolButton *TYT_Control::ButtonWithTag(int tag) const
{
    // A linear search; it returns nullptr when no button carries the tag.
    for (QToolButton *b : m_buttons)
        if (Tag(b) == tag)
            return b;
    return nullptr;
}

int TYT_Control::Tag(const QToolButton *b)
{
    // A button without the property reads as 0, because an invalid QVariant converts to 0.
    return b->property("tag").toInt();
}

void TYT_Control::TranslateHints()
{
    // Returns early, so the combo and SB_YRange keep the tips they had; both are hidden in the
    // short form.
    if (ShortForm()) {
        // The short form's hints are the same in every language.
        const std::pair<QToolButton *, const char *> hints[] = {
            {SB_Start, "Start"},          {SB_Stop, "Stop"},           {SB_ZoomPlus, "Zoom +"},
            {SB_ZoomMinus, "Zoom -"},     {SB_YRange, "Y-Achse-Dialog"}, {SB_ZoomAll, "Zoom alles"},
            {SB_Clipboard, "Zwischenablage"}, {SB_Print, "Drucken"},   {SB_Load, "Laden"},
            {SB_Save, "Speichern"},
        };
        for (const auto &[button, hint] : hints)
            button->setToolTip(QString::fromUtf8(hint));
        return;
    }
    struct Hint {
        QToolButton *button;
        const char *de, *en, *fr;
    };
    const Hint hints[] = {
        {SB_Start, "Aufnahme", "Record", "Rec"},
        {SB_Stop, "Stop", "Stop", "Stop"},
        {SB_Play, "Wiedergabe", "Play", "Play"},
        {SB_Load, "Laden", "Load", "Charger"},
        {SB_Save, "Speichern", "Save", "Sauver"},
        {SB_Print, "Drucken", "Print", "Imprimer"},
        {SB_Clipboard, "Zwischenablage", "Clipboard", "Presse-papiers"},
        {SB_ZoomAll, "Zoom alles", "Zoom all", "Zoomer tout"},
        {SB_ZoomPlus, "Zoom Y+", "Zoom +", "Zoomer +"},
        {SB_ZoomMinus, "Zoom Y-", "Zoom -", "Zoomer -"},
        {sb_ZoomReset, "Zoom Reset", "Zoom Reset", "Zoomer reset"},
        {sb_PagePlus, "Nächste Seite", "Next page", "Prochaine suivante"},
        {sb_PageMinus, "Vorherige Seite", "Previous page", "Prochaine précédente"},
    };
    // Sprachen::Pick chooses one of the three texts for each button.
    for (const Hint &h : hints)
        h.button->setToolTip(Sprachen::Pick(QString::fromUtf8(h.de), QString::fromUtf8(h.en), QString::fromUtf8(h.fr)));
    // These two go through the translator rather than the three-text table.
    TB_Combo->setToolTip(Translator::Translate(QStringLiteral("Abtastrate")));
    SB_YRange->setToolTip(Translator::Translate(QStringLiteral("Eigenschaften")));
}

void TYT_Control::resizeEvent(QResizeEvent *e)
{
    QFrame::resizeEvent(e);
    // Panel1: the status and cursor labels at the right edge.
    for (QLabel *l : {StatusLabel, xPosLabel, yPosLabel})
        l->move(qMax(width() - 115, P_Speedbar->width()), l->y());
}
