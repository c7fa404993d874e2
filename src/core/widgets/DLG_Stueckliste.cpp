/*
 * A dialog that holds a parts list as editable text, one list line per memo line, and can load it,
 * save it and print it. Files are Windows-1252 with CRLF line ends. Printing draws each line
 * behind a tab, after a few blank lines, and starts new pages by font height. The two check boxes
 * only emit optionsChanged, and file names come from the replaceable ChooseFileName.
 */
#include "core/widgets/DLG_Stueckliste.h"
#include "props/HelpButton.h"
#include "core/files/SaveFile.h"
#include "core/project/ProjectFile.h"
#include "core/text/Sprachen.h"
#include "core/stream/Win1252.h"
#include "core/widgets/PrinterSetup.h"
#include "props/FileDialogs.h"
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextOption>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kFilter = QStringLiteral("Text (*.txt *.TXT)");

} // namespace

// Every widget exists before ApplyLanguage sets its text and before the connections below use it.
TSList::TSList(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SList"));
    resize(420, 480);
    auto *column = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    // The main window gives the buttons its tool bar's pictures.
    const auto button = [&](QToolButton *&b, const char *name) {
        b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setIconSize(QSize(20, 20));
        row->addWidget(b);
    };
    button(SB_Load, "SB_Load");
    button(SB_Save, "SB_Save");
    button(SB_Print, "SB_Print");
    row->addSpacing(12);
    CB_Makros = new QCheckBox(this);
    CB_Gruppen = new QCheckBox(this);
    row->addWidget(CB_Makros);
    row->addWidget(CB_Gruppen);
    row->addStretch(1);
    HelpBtn = new THelpButton(this, kHelpId);
    row->addWidget(HelpBtn);
    column->addLayout(row);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Sets a tab stop every eight space widths. PrintTo uses the same rule, so tab-aligned columns
    // line up on paper as on screen.
    Memo->setTabStopDistance(Memo->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 8);
    column->addWidget(Memo, 1);
    ApplyLanguage();

    connect(CB_Makros, &QCheckBox::clicked, this, &TSList::optionsChanged);
    connect(CB_Gruppen, &QCheckBox::clicked, this, &TSList::optionsChanged);
    connect(SB_Load, &QToolButton::clicked, this, &TSList::LoadClick);
    connect(SB_Save, &QToolButton::clicked, this, &TSList::SaveClick);
    connect(SB_Print, &QToolButton::clicked, this, &TSList::PrintClick);
    // Only the three tool buttons are filtered, so SetHintsShown(false) hides just their tool
    // tips.
    for (QWidget *w : {static_cast<QWidget *>(SB_Load), static_cast<QWidget *>(SB_Save),
                       static_cast<QWidget *>(SB_Print)})
        w->installEventFilter(this);

    // Kept in a member that can be replaced; `save` picks the save dialog over the open one.
    ChooseFileName = [this](bool save) {
        return save ? FileDialogs::SaveFileName(this, windowTitle(), QString(), kFilter)
                    : FileDialogs::OpenFileName(this, windowTitle(), QString(), kFilter);
    };
}

void TSList::ApplyLanguage()
{
    setWindowTitle(Sprachen::Pick(QStringLiteral("Stückliste"), QStringLiteral("Components list"),
                                  QStringLiteral("Liste de composants")));
    CB_Makros->setText(Sprachen::Pick(QStringLiteral("Makros aufschlüsseln"), QStringLiteral("&Detailed macros"),
                                      QStringLiteral("&Macros détaillées")));
    CB_Gruppen->setText(Sprachen::Pick(QStringLiteral("Gruppenüberschriften"), QStringLiteral("&Group headlines"),
                                       QStringLiteral("&En-têtes groupes")));
    SB_Load->setToolTip(Sprachen::Pick(QStringLiteral("Öffnen"), QStringLiteral("Open"), QStringLiteral("Ouvrir")));
    SB_Save->setToolTip(
        Sprachen::Pick(QStringLiteral("Speichern"), QStringLiteral("Save"), QStringLiteral("Sauvegarder")));
    SB_Print->setToolTip(Sprachen::Pick(QStringLiteral("Drucken"), QStringLiteral("Print"), QStringLiteral("Imprimer")));
}

QStringList TSList::Lines() const
{
    // An empty memo gives one empty line, and a trailing newline adds an empty last line.
    QStringList lines = Memo->toPlainText().split(QLatin1Char('\n'));
    return lines;
}

void TSList::SetLines(const QStringList &lines)
{
    Memo->setPlainText(lines.join(QLatin1Char('\n')));
    // Scrolls back to the top after new text is set.
    Memo->moveCursor(QTextCursor::Start);
}

void TSList::SetHintsShown(bool shown) { m_hintsShown = shown; }

bool TSList::eventFilter(QObject *watched, QEvent *event)
{
    // Swallowing the ToolTip event keeps Qt from showing the tip while hints are off; every other
    // event goes on as usual.
    if (event->type() == QEvent::ToolTip && !m_hintsShown)
        return true;
    return QDialog::eventFilter(watched, event);
}

bool TSList::LoadFile(const QString &fileName, QString *error)
{
    QByteArray bytes;
    if (!ProjectFile::LoadBytes(fileName, &bytes, error))
        return false;
    QString text = Win1252::Decode(bytes);
    // CRLF and lone CR both become LF, and one trailing newline is dropped. So a file written by
    // SaveFile loads back to the same lines: ["a","b"] is saved as "a\r\nb\r\n", read as "a\nb"
    // and split back into ["a","b"].
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    SetLines(text.split(QLatin1Char('\n')));
    return true;
}

bool TSList::SaveFile(const QString &fileName, QString *error) const
{
    QByteArray bytes;
    // Every line, the last included, ends in CRLF, so an empty memo saves a lone CRLF.
    for (const QString &line : Lines())
        bytes += Win1252::Encode(line) + QByteArrayLiteral("\r\n");
    return SaveFile::Write(fileName, bytes, error);
}

QStringList TSList::PrintLines(const QStringList &lines)
{
    QStringList printed;
    // First kPrintLeadingEmptyLines blank lines, then each line behind a tab, which indents the
    // text by one eight-space stop.
    for (int i = 0; i < kPrintLeadingEmptyLines; ++i)
        printed << QString();
    for (const QString &line : lines)
        printed << QLatin1Char('\t') + line;
    return printed;
}

bool TSList::PrintTo(QPrinter &printer) const
{
    QPainter painter(&printer);
    if (!painter.isActive())
        return false;
    QFont font = Memo->font();
    // The font's pixel size is the printer resolution divided by kPrintFontDivisor, with a floor
    // of 1. So the letters keep the same size on paper at any resolution.
    font.setPixelSize(std::max(1, printer.resolution() / kPrintFontDivisor));
    painter.setFont(font);
    const QFontMetrics metrics(font, &printer);
    const QRect page = painter.viewport();
    QTextOption option;
    option.setTabStopDistance(metrics.horizontalAdvance(QLatin1Char(' ')) * 8);
    option.setWrapMode(QTextOption::NoWrap);
    int y = 0;
    for (const QString &line : PrintLines(Lines())) {
        // A new page starts when the next line's height would overrun the viewport. The first line
        // of a page is drawn at its top even when it is taller than the page.
        if (y + metrics.height() > page.height()) {
            printer.newPage();
            y = 0;
        }
        painter.drawText(QRectF(0, y, page.width(), metrics.height()), line, option);
        // lineSpacing (height plus leading) advances y, while each line's box uses height alone.
        y += metrics.lineSpacing();
    }
    // The result of end() tells the caller whether the print job finished.
    return painter.end();
}

void TSList::LoadClick()
{
    const QString name = ChooseFileName(false);
    QString error;
    // An empty name does nothing; a failed load shows its error in a warning.
    if (!name.isEmpty() && !LoadFile(name, &error))
        QMessageBox::warning(this, windowTitle(), error);
}

void TSList::SaveClick()
{
    QString name = ChooseFileName(true);
    if (name.isEmpty())
        return;
    // Adds ".txt" only when the name has no suffix: "parts" becomes "parts.txt", while "parts.csv"
    // stays as it is.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".txt");
    QString error;
    if (!SaveFile(name, &error))
        QMessageBox::warning(this, windowTitle(), error);
}

void TSList::PrintClick()
{
    QPrinter printer;
    printer.setDocName(windowTitle());
    QString error;
    // A failure whose error text is empty shows no message.
    if (!PrinterSetup::ChooseAndPrint(printer, this, [this](QPrinter &into) { return PrintTo(into); }, &error) &&
        !error.isEmpty())
        QMessageBox::warning(this, windowTitle(), error);
}
