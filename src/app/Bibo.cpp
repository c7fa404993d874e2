/*
 * Implements the library side of the main window: a paint box that draws one library file's
 * entries and a panel that frames it with group choice, a macros view and a quick search. TBibo
 * owns a TBiboLibrary, lays it out in logical units (device pixels converted through the library's
 * ToLogical/ToDevice), paints entries, rules, names and help/information squares, and maps presses
 * back through the library's HitTest into pick, help and information signals. TBiboPanel places
 * TBibo in a scroll area whose viewport width it follows, loads either a group file (SelectGroup)
 * or a macro folder (ShowMacros, group -1) into it, and forwards its picks. The panel suspends
 * TBibo while the search lists are built, so no layout height or paint happens in between.
 */
#include "app/Bibo.h"
#include "app/HelpClass.h"
#include "core/files/SaveFile.h"
#include "core/sheet/SheetStream.h"
#include "core/library/BiboGroups.h"
#include "core/model/Bauteil.h"
#include "core/paint/Fonts.h"
#include "core/paint/Gradient_Fill.h"
#include "core/text/Sprachen.h"
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

const QColor kGrey(128, 128, 128); // 8421504
constexpr TColor kBackground = 0xFFFAFA; // RGB (250, 250, 255)
const QColor kSilver(192, 192, 192);

// Scales the painter from logical units to device pixels by the factor ViewportExtent /
// kWindowExtent, the same on both axes.
QTransform LogicalToDevice()
{
    const qreal f = qreal(TBiboLibrary::ViewportExtent()) / TBiboLibrary::kWindowExtent;
    return QTransform::fromScale(f, f);
}

QFont SquareFont()
{
    // The font of the "?" and "i" marks in the squares, made with the same 44 as NameFont.
    return Fonts::WinFont(QStringLiteral("Arial"), 44, true, true);
}

} // namespace

// --- TBibo -------------------------------------------------------------------

TBibo::TBibo(QWidget *parent) : QWidget(parent)
{
    // A starting size only; the panel's event filter sets the width and UpdateHeight the height.
    resize(40, 40);
    // paintEvent covers the whole rectangle with the gradient or silver, so Qt need not erase
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Explicit breaks ('\r') win; otherwise a name wider than `width` is split greedily by words into
// two lines. Example: "Big red lamp" where "Big red" fits but the whole does not: "Big" is taken,
// then "Big red", and the loop stops one word short, giving {"Big red", "lamp"}. A single word has
// nothing to split and stays one elided line.
QStringList TBibo::NameLines(const QString &name, const QFontMetrics &metrics, int width)
{
    QStringList lines = name.split(QLatin1Char('\r'));
    // Example: "a\rb\rc" becomes {"a", "b c"}; the drawing never has room for a third line.
    if (lines.size() > 2)
        lines = {lines[0], lines.mid(1).join(QLatin1Char(' '))};
    if (lines.size() == 1 && metrics.horizontalAdvance(name) > width) {
        const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QString first;
        int taken = 0;
        // Stops one word before the end, so the second line is never empty.
        while (taken < words.size() - 1) {
            const QString longer = first.isEmpty() ? words[taken] : first + QLatin1Char(' ') + words[taken];
            // The first word is taken even when it alone is too wide; the elision below cuts it.
            if (!first.isEmpty() && metrics.horizontalAdvance(longer) > width)
                break;
            first = longer;
            ++taken;
        }
        if (taken > 0)
            lines = {first, words.mid(taken).join(QLatin1Char(' '))};
    }
    // Each line is trimmed and then cut with an ellipsis to `width`.
    for (QString &line : lines)
        line = metrics.elidedText(line.trimmed(), Qt::ElideRight, width);
    return lines;
}

QFont TBibo::NameFont()
{
    // Height 44 is the cell height (character and internal leading), so that
    // two lines at 85 and 50 above the line under an entry end clear of it.
    return Fonts::WinFont(QStringLiteral("Arial"), 44);
}

// One line has its top at lineY - 70; two lines at lineY - 85 and lineY - 50. Example: lineY 1000
// gives 930, or 915 and 950.
int TBibo::NameLineTop(int line, int lines, int lineY)
{
    return (lines < 2 ? lineY - 70 : lineY - 85) + 35 * line;
}

QPoint TBibo::ToLogical(const QPoint &device)
{
    return {TBiboLibrary::ToLogical(device.x()), TBiboLibrary::ToLogical(device.y())};
}

// Any earlier macro pick is dropped because entry indices then refer to the new file.
bool TBibo::LoadLibrary(const QString &fileName)
{
    m_lastError.clear();
    m_pickedMacro = -1;
    const bool ok = m_library.LoadFile(fileName, &m_lastError);
    // Laid out even when reading failed, so the panel redraws whatever the library now holds.
    Layout();
    return ok;
}

// The library is laid out even while suspended; only the height update and the repaint wait.
void TBibo::Layout()
{
    m_library.Layout(TBiboLibrary::ToLogical(width()));
    if (!m_suspended) {
        UpdateHeight();
        update();
    }
}

void TBibo::SetNamesOnly(bool flag)
{
    m_library.SetNamesOnly(flag);
    Layout();
}

void TBibo::SetSuspended(bool flag)
{
    m_suspended = flag;
    // Resuming lays out again, so the height and picture catch up with what changed meanwhile.
    if (!flag)
        Layout();
}

// The height is the library's layout bottom (CursorY) in device pixels, but never below the
// parent's height + 10; once placed in the scroll area the parent is its viewport.
void TBibo::UpdateHeight()
{
    // At least a little more than what shows, so the gradient reaches down.
    int h = TBiboLibrary::ToDevice(m_library.CursorY());
    if (parentWidget())
        h = std::max(h, parentWidget()->height() + 10);
    // Resizing only on a change keeps this from feeding resize events back into itself.
    if (h != height())
        resize(width(), h);
}

// Only a width change lays out again; the height changes made by UpdateHeight do not.
void TBibo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int logicalWidth = TBiboLibrary::ToLogical(width());
    if (logicalWidth != m_library.LogicalWidth() && !m_suspended)
        m_library.Layout(logicalWidth);
}

// Paints nothing while suspended. Otherwise it fills the background, lays the library out at the
// current width and, in logical units, draws each entry with a grey rule under it, its centred
// name lines, the help square and, for hardware entries, the information square above it.
void TBibo::paintEvent(QPaintEvent *)
{
    if (m_suspended)
        return;
    QPainter canvas(this);
    const TRect all{0, 0, width(), height()};
    if (isEnabled())
        Gradient_Fill::FillGradient(canvas, all, kBackground, Gradient_Fill::ScaleColor(kBackground, 0.91), false,
                                    true);
    else
        canvas.fillRect(rect(), kSilver);

    TBiboLibrary &lib = m_library;
    const int logicalWidth = TBiboLibrary::ToLogical(width());
    lib.Layout(logicalWidth);
    canvas.setTransform(LogicalToDevice());

    int cursorY = lib.NamesOnly() ? 0 : TBiboLibrary::kTopMargin;
    // In names-only mode entries are stacked 95 units apart, so entry i's rule lies at 95 * (i +
    // 1) + 4 (99 for the first); otherwise it lies 4 below the entry's laid-out bottom.
    for (int i = 0; i < lib.Count(); ++i) {
        TBauteil &entry = *lib.Entry(i);
        QColor textColour = Qt::black;
        if (lib.NamesOnly()) {
            cursorY += 95;
        } else {
            // save/restore keeps pen, brush and transform changes made by the entry's Draw from
            // reaching the rule and names.
            canvas.save();
            entry.Draw(canvas);
            canvas.restore();
            cursorY = lib.EntryBottoms()[size_t(i)];
            // Names are grey under drawn entries and black when only names show.
            textColour = kGrey;
        }
        cursorY += 4;
        canvas.setPen(QPen(kGrey, 3));
        canvas.drawLine(0, cursorY, logicalWidth, cursorY);

        canvas.setFont(NameFont());
        canvas.setPen(textColour);
        const QFontMetrics metrics(canvas.font());
        const int ascent = metrics.ascent();
        // The name area runs from kNameLeft to 5 units short of the right edge; at least 1 is
        // passed so NameLines never gets a width of zero or less.
        const int room = logicalWidth - kNameLeft - kNameRightMargin;
        const QStringList lines = NameLines(lib.DrawnName(i), metrics, std::max(room, 1));
        for (int l = 0; l < lines.size(); ++l) {
            const int x = std::max(kNameLeft, (logicalWidth - metrics.horizontalAdvance(lines[l]) - 40) / 2);
            // drawText takes the baseline, so the font's ascent is added to the line's top.
            canvas.drawText(x, NameLineTop(l, int(lines.size()), cursorY) + ascent, lines[l]);
        }

        canvas.setPen(QPen(kGrey, 1));
        canvas.setBrush(Qt::NoBrush);
        canvas.drawRect(QRect(QPoint(0, cursorY - 45), QPoint(45, cursorY)));
        canvas.setFont(SquareFont());
        // The baseline reuses the name font's ascent taken above.
        canvas.drawText(14, cursorY - 45 + ascent, QStringLiteral("?"));
        if (lib.IsHardware(i)) {
            // The information square sits directly above the help square, from cursorY - 90 to
            // cursorY - 45.
            canvas.drawRect(QRect(QPoint(0, cursorY - 90), QPoint(45, cursorY - 45)));
            canvas.drawText(20, cursorY - 90 + ascent, QStringLiteral("i"));
        }
    }
}

// Drawn names may be elided, so the tool tip shows the entry's full name; off any entry it hides.
// The event is always consumed, so the widget's own tool tip never shows.
bool TBibo::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QPoint p = ToLogical(help->pos());
        const int entry = m_library.HitTest(p.x(), p.y()).entry;
        if (entry >= 0)
            QToolTip::showText(help->globalPos(), m_library.EntryName(entry), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void TBibo::mousePressEvent(QMouseEvent *event)
{
    PressAt(event->button(), event->position().toPoint());
}

// The help and information squares act on any button and end the press. Any other hit records a
// macro for any button (a right press then opens the menu with its delete item), but only a left
// press emits a pick.
void TBibo::PressAt(Qt::MouseButton button, const QPoint &pos)
{
    const QPoint p = ToLogical(pos);
    const TBiboLibrary::Hit hit = m_library.HitTest(p.x(), p.y());
    if (hit.entry < 0)
        return;
    switch (hit.part) {
    case TBiboLibrary::HitPart::Help:
        emit helpRequested(HelpClassOf(*m_library.Entry(hit.entry)), m_library.Entry(hit.entry)->HelpId);
        return;
    case TBiboLibrary::HitPart::Information:
        emit informationRequested(hit.entry);
        return;
    default:
        break;
    }
    // Cleared first, so a press on an ordinary entry hides the delete item in the next menu.
    m_pickedMacro = -1;
    const QByteArray stream = m_library.PickStream(hit.entry);
    if (m_library.IsMacro(hit.entry)) {
        m_pickedMacro = hit.entry;
        if (button == Qt::LeftButton)
            emit macroPicked(m_library.MacroFile(hit.entry));
    } else if (button == Qt::LeftButton) {
        emit componentPicked(stream);
    }
}

// --- TBiboPanel ----------------------------------------------------------------

TBiboPanel::TBiboPanel(QWidget *parent)
    : QWidget(parent), m_bibo(new TBibo), m_scroll(new QScrollArea(this)), m_groupButton(new QToolButton(this)),
      m_minus(new QToolButton(this)), m_plus(new QToolButton(this)), m_searchButton(new QToolButton(this)),
      m_menu(new QMenu(this)), m_namesOnly(new QCheckBox(this)), m_searchEdit(new QLineEdit(this)),
      m_results(new QListWidget(this)), m_pathEdit(new QLineEdit(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto *top = new QHBoxLayout;
    QToolButton *minus = m_minus;
    minus->setText(QStringLiteral("-"));
    minus->setFixedWidth(18);
    QToolButton *plus = m_plus;
    plus->setText(QStringLiteral("+"));
    plus->setFixedWidth(18);
    // The group menu opens on a plain click rather than after a hold.
    m_groupButton->setPopupMode(QToolButton::InstantPopup);
    m_groupButton->setMenu(m_menu);
    m_groupButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_groupButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_groupButton->setIconSize(QSize(16, 16));
    top->addWidget(minus);
    top->addWidget(m_groupButton);
    top->addWidget(plus);
    layout->addLayout(top);

    // The path box shows only in the macros view; ShowMacros shows it and SelectGroup hides it.
    m_pathEdit->hide();
    layout->addWidget(m_pathEdit);
    auto *options = new QHBoxLayout;
    options->addWidget(m_namesOnly, 1);
    // The quick search shows and hides with this button.
    m_searchButton->setIcon(m_pictures.IL_Bibo[ImageLists::Search]);
    m_searchButton->setCheckable(true);
    // Checked from the start, so the search is visible; the toggled handler only runs on later
    // changes.
    m_searchButton->setChecked(true);
    m_searchButton->setAutoRaise(true);
    options->addWidget(m_searchButton);
    layout->addLayout(options);

    m_scroll->setWidget(m_bibo);
    // Not resizable: the event filter sets the paint box's width and UpdateHeight its height, so
    // the scroll area scrolls that height.
    m_scroll->setWidgetResizable(false);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The library takes most of the height; the search results a quarter.
    layout->addWidget(m_scroll, 3);

    layout->addWidget(m_searchEdit);
    // An Ignored vertical policy leaves the list's height to its stretch share, but never below
    // three text lines.
    m_results->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    m_results->setMinimumHeight(3 * m_results->fontMetrics().height());
    layout->addWidget(m_results, 1);
    // A right click on the results shows the widget's actions, here only the add action.
    m_results->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_addToProject = new QAction(m_results);
    QAction *add = m_addToProject;
    m_results->addAction(add);
    // Long names wrap in the narrow list instead of being cut.
    m_results->setWordWrap(true);
    m_results->setTextElideMode(Qt::ElideNone);
    m_results->setResizeMode(QListView::Adjust);
    m_results->setAlternatingRowColors(true);
    QPalette shades = m_results->palette();
    shades.setColor(QPalette::AlternateBase, QColor(234, 238, 246));
    m_results->setPalette(shades);

    m_scroll->viewport()->installEventFilter(this);
    // Needs m_addToProject, made above, because it sets that action's text; it also builds the
    // menu.
    ApplyLanguage();
    m_bibo->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right press reaches PressAt first, so MenuAboutToShow can see a macro it just picked.
    connect(m_bibo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_menu->popup(m_bibo->mapToGlobal(pos)); });
    connect(m_searchButton, &QToolButton::toggled, this, [this](bool shown) {
        m_searchEdit->setVisible(shown);
        m_results->setVisible(shown);
        if (shown)
            m_searchEdit->setFocus(Qt::OtherFocusReason);
    });
    connect(plus, &QToolButton::clicked, this, &TBiboPanel::SelectNext);
    connect(minus, &QToolButton::clicked, this, &TBiboPanel::SelectPrevious);
    connect(m_namesOnly, &QCheckBox::toggled, m_bibo, &TBibo::SetNamesOnly);
    connect(m_bibo, &TBibo::componentPicked, this, &TBiboPanel::componentPicked);
    connect(m_bibo, &TBibo::macroPicked, this, &TBiboPanel::macroPicked);
    connect(m_searchEdit, &QLineEdit::textChanged, this, &TBiboPanel::SearchChanged);
    connect(m_menu, &QMenu::aboutToShow, this, &TBiboPanel::MenuAboutToShow);
    connect(m_pathEdit, &QLineEdit::textChanged, this, [this](const QString &text) {
        // A folder that does not exist (yet, while typing) is ignored; one
        // that does becomes the macro folder of the whole program.
        if (m_pathEdit->isVisible() && !text.isEmpty() && QFileInfo(text).isDir()) {
            ShowMacros(text);
            emit macroFolderChosen(m_macroFolder);
        }
    });
    AskDelete = [this](const QString &caption, const QString &text) {
        return QMessageBox::question(this, caption, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    };
    ShowDeleteError = [this](const QString &caption, const QString &text) {
        QMessageBox::warning(this, caption, text);
    };
    connect(add, &QAction::triggered, this, &TBiboPanel::AddSelectedResult);
    // A double click adds the result once its button is up again: the part
    // then hangs at the pointer, and the release does not drop it at once.
    connect(m_results, &QListWidget::itemDoubleClicked, this, [this] { m_addOnRelease = true; });
    m_results->viewport()->installEventFilter(this);
    // The add action is enabled only while the current result maps to a class entry.
    connect(m_results, &QListWidget::currentRowChanged, add, [this, add] { add->setEnabled(!SelectedClassEntry().isEmpty()); });
    add->setEnabled(false);
}

void TBiboPanel::AddSelectedResult()
{
    const QString entry = SelectedClassEntry();
    if (!entry.isEmpty())
        emit searchAddRequested(entry);
}

// Never consumes an event. A release after a double click queues the add. A resize of the scroll
// viewport sets the paint box to the viewport's width and keeps its height; Layout then corrects
// the height.
bool TBiboPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_results->viewport() && event->type() == QEvent::MouseButtonRelease && m_addOnRelease) {
        m_addOnRelease = false;
        // After the list has taken the release.
        QMetaObject::invokeMethod(this, &TBiboPanel::AddSelectedResult, Qt::QueuedConnection);
    }
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        m_bibo->resize(m_scroll->viewport()->width(), m_bibo->height());
        m_bibo->Layout();
    }
    return QWidget::eventFilter(watched, event);
}

// Breaks at a blank (which is dropped) or after a hyphen or comma; the first break always counts,
// and later ones replace it only while the text before them fits, so the longest fitting first
// part wins. Example: "Lamps and switches" with "Lamps and" fitting gives "Lamps and\nswitches".
// With no break, or only a blank at index 0, the caption stays one elided line.
QString TBiboPanel::FitCaption(const QString &caption, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(caption) <= width)
        return caption;
    // Two lines, broken after the longest first part that fits (at a blank,
    // after a hyphen or a comma); what still does not fit ends in an ellipsis.
    qsizetype cut = -1;
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        const QChar c = caption[i];
        if (c != QLatin1Char(' ') && c != QLatin1Char('-') && c != QLatin1Char(','))
            continue;
        const qsizetype end = c == QLatin1Char(' ') ? i : i + 1;
        if (cut < 0 || metrics.horizontalAdvance(caption.left(end)) <= width)
            cut = end;
    }
    if (cut <= 0)
        return metrics.elidedText(caption, Qt::ElideRight, width);
    const QString first = caption.left(cut).trimmed();
    const QString second = caption.mid(cut).trimmed();
    return metrics.elidedText(first, Qt::ElideRight, width) + QLatin1Char('\n') +
           metrics.elidedText(second, Qt::ElideRight, width);
}

// The raw caption is kept so a resize or a language change can fit it again.
void TBiboPanel::ShowGroupCaption(const QString &caption)
{
    m_groupCaption = caption;
    // A button shows "&&" as one ampersand, as the captions expect; a caption
    // wider than the button takes two lines, the whole one is its hint.
    QString whole = caption;
    whole.replace(QStringLiteral("&&"), QStringLiteral("&"));
    m_groupButton->setToolTip(whole);
    // Two lines in the panel's font; a word still too wide tries a font up
    // to two points smaller before it is cut.
    const QFont base = font();
    QString shown;
    // Tries the panel's font, then one and two points smaller, and stops at the first that fits
    // without an ellipsis. A font sized in pixels has no point size, so all three tries are the
    // same. The last try's font and text stay even if still cut.
    for (int smaller = 0; smaller <= 2; ++smaller) {
        QFont f = base;
        if (smaller > 0 && base.pointSizeF() > 0)
            f.setPointSizeF(base.pointSizeF() - smaller);
        m_groupButton->setFont(f);
        const QFontMetrics metrics(f);
        // The whole text is set first so that sizeHint minus its width leaves the button's room
        // for everything but the text (icon, arrow, margins).
        m_groupButton->setText(QString(whole).replace(QLatin1Char('&'), QStringLiteral("&&")));
        const int around = m_groupButton->sizeHint().width() - metrics.horizontalAdvance(whole);
        // The room for text, less 2, but never under 20 pixels.
        shown = FitCaption(whole, metrics, std::max(m_groupButton->width() - around - 2, 20));
        if (!shown.contains(QChar(0x2026)))
            break;
    }
    m_groupButton->setText(shown.replace(QLatin1Char('&'), QStringLiteral("&&")));
}

// A wider or narrower panel fits the caption again; before any group or macros caption was shown
// there is none.
void TBiboPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_groupCaption.isEmpty())
        ShowGroupCaption(m_groupCaption);
}

void TBiboPanel::ApplyLanguage()
{
    m_namesOnly->setText(Sprachen::Pick(QStringLiteral("Nur Text"), QStringLiteral("Text only"),
                                        QStringLiteral("Texte seul")));
    // The hints; the German program has none on the names box and the
    // group steps.
    m_namesOnly->setToolTip(Sprachen::Pick(QString(), QStringLiteral("Text only"), QStringLiteral("Texte seul")));
    m_plus->setToolTip(Sprachen::Pick(QString(), QStringLiteral("Next page"), QStringLiteral("Page suivante")));
    m_minus->setToolTip(Sprachen::Pick(QString(), QStringLiteral("Previous page"), QStringLiteral("Page précédente")));
    m_searchButton->setToolTip(Sprachen::Pick(QStringLiteral("Schnell finden..."), QStringLiteral("Quick find..."),
                                              QStringLiteral("Trouvaille rapide...")));
    m_searchEdit->setPlaceholderText(Sprachen::Pick(QStringLiteral("Suchen"), QStringLiteral("Search"),
                                                    QStringLiteral("Chercher")));
    m_addToProject->setText(Sprachen::Pick(QStringLiteral("Zum Projekt hinzufügen"), QStringLiteral("Add to project"),
                                           QStringLiteral("Ajoutez au projet")));
    // The menu holds captions only; it is built again in the new language.
    BuildMenu();
    // Re-captions a valid group only once a caption has been shown, and the macros view when the
    // group is negative.
    if (m_group >= 0 && m_group < BiboGroups::kCount && !m_groupCaption.isEmpty())
        ShowGroupCaption(BiboGroups::Caption(m_group));
    else if (m_group < 0)
        ShowGroupCaption(MacrosCaption());
}

QString TBiboPanel::MacrosCaption()
{
    return Sprachen::LanguageIndex() == 0 ? QStringLiteral("Makros") : QStringLiteral("Macros");
}

// Clears and rebuilds the whole menu: one submenu per branch with its branch picture, holding only
// the groups ShownGroup lets through, then the macros entry and a hidden delete entry.
void TBiboPanel::BuildMenu()
{
    m_menu->clear();
    const auto items = BiboGroups::MenuItems(ShownGroup());
    for (int b = 0; b < BiboGroups::kBranchCount; ++b) {
        QMenu *branch = m_menu->addMenu(m_pictures.IL_Bibo[size_t(b)], BiboGroups::BranchCaption(b));
        for (int g : items[size_t(b)]) {
            if (g == BiboGroups::kSeparator) {
                branch->addSeparator();
                continue;
            }
            // "&&" shows one ampersand in a menu, as in the captions.
            QAction *a = branch->addAction(m_pictures.IL_Bibo[ImageLists::BiboAll], BiboGroups::Caption(g));
            a->setData(g);
            connect(a, &QAction::triggered, this, [this, g] { SelectGroup(g); });
        }
    }
    m_menu->addSeparator();
    QAction *macros = m_menu->addAction(m_pictures.IL_Bibo[ImageLists::Makro], MacrosCaption());
    macros->setData(1000);
    connect(macros, &QAction::triggered, this, [this] {
        // Opens the macros view on the folder last used and lets the main window build it.
        ShowMacros(m_macroFolder);
        emit macrosRequested();
    });
    m_menu->addSeparator();
    const QString deleteMacro = Sprachen::Pick(QStringLiteral("Makro löschen"), QStringLiteral("Delete macro"),
                                               QStringLiteral("Effacer macro"));
    m_deleteMacro = m_menu->addAction(deleteMacro);
    // The tool tip keeps the "Delete macro: " prefix, which MenuAboutToShow puts before the
    // macro's name.
    m_deleteMacro->setToolTip(deleteMacro + QStringLiteral(": "));
    m_deleteMacro->setVisible(false);
    connect(m_deleteMacro, &QAction::triggered, this, &TBiboPanel::DeletePickedMacro);
}

// Sets the macros view (group -1) and adds a trailing '/' to a folder that is not empty; example:
// "C:/Macros" becomes "C:/Macros/".
void TBiboPanel::ShowMacros(const QString &folder)
{
    m_group = -1;
    ShowGroupCaption(MacrosCaption());
    m_groupButton->setIcon(m_pictures.IL_Bibo[ImageLists::Makro]);
    m_macroFolder = folder;
    if (!m_macroFolder.isEmpty() && !m_macroFolder.endsWith(QLatin1Char('/')))
        m_macroFolder += QLatin1Char('/');
    {
        // Blocked so setting the text does not run the textChanged handler, which would call
        // ShowMacros again.
        const QSignalBlocker blocker(m_pathEdit);
        // Compared with the folder as passed, so text the user typed without a '/' is left as
        // typed.
        if (m_pathEdit->text() != folder)
            m_pathEdit->setText(m_macroFolder);
    }
    m_pathEdit->setToolTip(m_macroFolder);
    m_pathEdit->show();
    // The services exist only while the folder loads and are destroyed when this function returns.
    const std::unique_ptr<SheetStreamServices> panel = m_macroPanel ? m_macroPanel() : nullptr;
    m_bibo->Library().LoadMacroFolder(m_macroFolder, m_importer, {}, panel.get());
    m_bibo->Layout();
    m_scroll->verticalScrollBar()->setValue(0);
}

// Captures the picked macro's name and file now, so what is deleted is what the menu names. The
// pick is then cleared, so a later menu without a new press hides the item.
void TBiboPanel::MenuAboutToShow()
{
    const int picked = m_bibo->PickedMacro();
    if (picked >= 0 && picked < m_bibo->Library().Count()) {
        m_macroNameToDelete = m_bibo->Library().EntryName(picked);
        m_macroToDelete = m_bibo->Library().MacroFile(picked);
        m_deleteMacro->setText(m_deleteMacro->toolTip() + m_macroNameToDelete);
        m_deleteMacro->setVisible(true);
        m_bibo->ClearPickedMacro();
    } else {
        m_deleteMacro->setVisible(false);
    }
}

void TBiboPanel::DeletePickedMacro()
{
    if (m_macroToDelete.isEmpty())
        return;
    const QChar q = QLatin1Char('"');
    const QString name = q + m_macroNameToDelete + q;
    const QString caption = Sprachen::Pick(QStringLiteral("Makro löschen"), QStringLiteral("Delete macro"),
                                           QStringLiteral("Effacer macro"));
    const QString text = Sprachen::Pick(QStringLiteral("Möchten Sie das Makro ") + name + QStringLiteral(" wirklich löschen?"),
                                        QStringLiteral("OK to delete macro ") + name + QStringLiteral(" ?"),
                                        QStringLiteral("OK pour effacer la macro ") + name + QStringLiteral(" ?"));
    // Without an AskDelete function nothing is deleted.
    if (!AskDelete || !AskDelete(caption, text))
        return;
    // A macro read-only for this user stays, as a save over it would be
    // refused; the entry goes only with its file.
    QString error;
    const bool deleted = SaveFile::Delete(m_macroToDelete, &error);
    // Cleared whatever the result, so a second trigger does nothing until a new pick.
    m_macroToDelete.clear();
    if (deleted)
        ShowMacros(m_macroFolder);
    else if (ShowDeleteError)
        ShowDeleteError(caption, error);
}

void TBiboPanel::SetLibraryFolder(const QString &folder)
{
    m_folder = folder;
    // Which groups the menu shows depends on the files in the folder, so it is built again; the
    // group on show is not reloaded.
    BuildMenu();
}

BiboGroups::ShownGroup TBiboPanel::ShownGroup() const
{
    // The build leaves out the file of a group with nothing of the program's
    // edition; a file of at most one byte holds no entry either.
    return [folder = QDir(m_folder)](int number) {
        const QFileInfo file(folder.filePath(BiboGroups::FileName(number)));
        return file.isFile() && file.size() > 1;
    };
}

void TBiboPanel::SelectGroup(int number)
{
    // Out-of-range numbers, -1 included, are ignored and leave the current view on show.
    if (number < 0 || number >= BiboGroups::kCount)
        return;
    m_group = number;
    m_pathEdit->hide();
    ShowGroupCaption(BiboGroups::Caption(number));
    // The kind's picture (kinds and the first pictures share their order).
    m_groupButton->setIcon(m_pictures.IL_Bibo[size_t(BiboGroups::KindOf(number))]);
    // A file that cannot be read leaves the panel empty, and its reason stays in the paint box's
    // LastError.
    m_bibo->LoadLibrary(QDir(m_folder).filePath(BiboGroups::FileName(number)));
    m_scroll->verticalScrollBar()->setValue(0);
}

void TBiboPanel::SelectNext()
{
    // Steps with the same filter as the menu, so only groups with entries are reached.
    SelectGroup(BiboGroups::Next(m_group, ShownGroup()));
}

void TBiboPanel::SelectPrevious()
{
    SelectGroup(BiboGroups::Previous(m_group, ShownGroup()));
}

void TBiboPanel::BuildSearchLists()
{
    // Suspended while the search lists are built; resuming lays out again, and the results are
    // refreshed for the text already typed.
    m_bibo->SetSuspended(true);
    m_search.Build(m_folder);
    m_bibo->SetSuspended(false);
    SearchChanged(m_searchEdit->text());
}

void TBiboPanel::SearchChanged(const QString &text)
{
    // The list is cleared and refilled for every change of the search text.
    m_results->clear();
    m_results->addItems(m_search.Search(text));
}

QString TBiboPanel::SelectedClassEntry() const
{
    const QListWidgetItem *item = m_results->currentItem();
    // No current item gives an empty string, which also disables the add action.
    return item ? m_search.ClassEntryOf(item->text()) : QString();
}
