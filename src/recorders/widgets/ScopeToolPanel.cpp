/*
 * Builds the tool column placed beside a display. Build adds a fixed-width framed panel at the end
 * of the given row, with a top row of buttons and a trigger group holding a lamp. It returns
 * pointers to all of these in Parts, so the window can connect them and add its own controls.
 * Every widget is parented to the panel or the trigger group, so it goes when the panel does.
 * InstallDockMenu attaches a right-click menu whose single entry reads dock or undock according to
 * whether the window has a parent at that moment, and calls the given function.
 */
#include "recorders/widgets/ScopeToolPanel.h"
#include "core/text/Sprachen.h"
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace ScopeToolPanel {

namespace {

// The print button's glyph: a small printer.
QIcon PrinterGlyph()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 7, 6);
    p.setBrush(QColor(0x80, 0x80, 0x80));
    // Later rectangles overlap earlier ones: the white paper on top, the grey body across it, then
    // the white sheet in front.
    p.drawRect(1, 6, 13, 6);
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 7, 4);
    return QIcon(pm);
}

} // namespace

Parts Build(QWidget *owner, QHBoxLayout *row, int width)
{
    // Value-initialised, so every pointer starts as null.
    Parts parts{};
    parts.panel = new QFrame(owner);
    parts.panel->setFrameShape(QFrame::Panel);
    parts.panel->setFixedWidth(width);
    // The panel keeps the system's colours whatever background the host
    // element has.
    parts.panel->setPalette(QApplication::palette());
    parts.panel->setAutoFillBackground(true);
    row->addWidget(parts.panel);

    parts.tools = new QVBoxLayout(parts.panel);
    parts.tools->setContentsMargins(2, 2, 2, 2);
    parts.tools->setSpacing(2);
    // Created without a parent; the panel's column takes it over in addLayout below.
    auto *top = new QHBoxLayout;
    parts.toolButton = Button(parts.panel, QStringLiteral("»"), QString());
    parts.printButton = Button(parts.panel, QString(), QStringLiteral("Print"));
    parts.printButton->setIcon(PrinterGlyph());
    parts.startButton = Button(parts.panel, QStringLiteral("▶"), QStringLiteral("Trigger"));
    top->addWidget(parts.printButton);
    top->addWidget(parts.startButton);
    // The stretch keeps print and start at the left and pushes the fold button to the right end.
    top->addStretch();
    top->addWidget(parts.toolButton);
    parts.tools->addLayout(top);

    parts.triggerGroup = new QGroupBox(QStringLiteral("Trigger"), parts.panel);
    parts.triggerLayout = new QVBoxLayout(parts.triggerGroup);
    parts.triggerLayout->setContentsMargins(3, 3, 3, 3);
    parts.triggerRow = new QHBoxLayout;
    parts.recordingLamp = new QFrame(parts.triggerGroup);
    parts.recordingLamp->setFixedSize(14, 14);
    // Auto-fill lets a Window colour set in the lamp's palette, for instance through SetColour,
    // fill the lamp.
    parts.recordingLamp->setAutoFillBackground(true);
    parts.triggerRow->addWidget(parts.recordingLamp);
    parts.triggerLayout->addLayout(parts.triggerRow);
    parts.tools->addWidget(parts.triggerGroup);
    return parts;
}

void InstallDockMenu(QWidget *window, QFrame *panel, const std::function<void()> &toggleDock)
{
    panel->setContextMenuPolicy(Qt::CustomContextMenu);
    // The lambda keeps copies of the pointers and the function. Using window as the context object
    // ends the connection when the window is destroyed.
    QObject::connect(panel, &QWidget::customContextMenuRequested, window, [window, panel, toggleDock](const QPoint &at) {
        QMenu menu(window);
        // Decided each time the menu opens, so the entry follows the window's current state.
        const bool docked = window->parentWidget() != nullptr;
        menu.addAction(docked ? Sprachen::Pick(QStringLiteral("Abdocken"), QStringLiteral("Undock"), QStringLiteral("Détacher"))
                              : Sprachen::Pick(QStringLiteral("Andocken"), QStringLiteral("Dock"), QStringLiteral("Ancrer")),
                       window, toggleDock);
        // Blocks until an entry is chosen or the menu is dismissed.
        menu.exec(panel->mapToGlobal(at));
    });
}

QToolButton *Button(QWidget *parent, const QString &text, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

void SetColour(QWidget *w, QPalette::ColorRole role, const QColor &c)
{
    // palette() returns a const reference, so the role is changed on a copy and set back.
    QPalette pal = w->palette();
    pal.setColor(role, c);
    w->setPalette(pal);
}

} // namespace ScopeToolPanel
