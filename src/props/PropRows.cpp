/*
 * Builds the controls of each property row and the properties that move a value between those
 * controls and its record. Helper functions in the anonymous namespace create and place tool
 * buttons, drop-down lists and spin boxes at fixed pixel positions on an editor's PropPanel. Each
 * property constructor creates or receives its editor, assigns it to Editor and sizes or fills its
 * controls. Fill copies the record into the controls and Store copies the controls back, so a
 * control's state reaches the record only when Store runs. Colour and format rows open their
 * dialogs through PropPickers, and caption rows have no value and only lay out their title.
 */
#include "props/PropRows.h"
#include "props/PropPickers.h"
#include "core/text/Format.h"
#include "core/text/Hotkey.h"
#include "props/FileDialogs.h"
#include "props/LineStart.h"
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QFontMetrics>
#include <QToolButton>
#include <algorithm>

namespace {

// Controls of one text line are as high as the system's edits.
constexpr int kControlHeight = 21;
// How many entries a drop-down list shows before it scrolls; every list built here and the font
// list use it.
constexpr int kVisibleItems = 20;

// The width a tool button needs to show its caption whole inside its
// frame, a pixel clear of it on either side.
int CaptionWidth(const QToolButton &button)
{
    // The frame is asked of the button's own style, so the margin follows whatever style draws it.
    const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    // TextShowMnemonic measures an '&' as an underline marker rather than as a character. With a
    // frame of 1 the caption gets 2 * (1 + 1) = 4 extra pixels.
    return QFontMetrics(button.font()).size(Qt::TextShowMnemonic, button.text()).width() + 2 * (frame + 1);
}

// A button that stays pressed, at `x` in a row of buttons: `width` wide,
// wider where its caption needs it. `x` moves on past it.
QToolButton *ToggleButton(QWidget *parent, const QString &text, int &x, int width)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setCheckable(true);
    button->setAutoRaise(true);
    // The text is set before this, so CaptionWidth measures the real caption.
    button->setGeometry(x, 2, std::max(width, CaptionWidth(*button)), 20);
    // right() is the last pixel inside the button. With x = 4 and width 25, right() is 28 and x
    // becomes 30, which leaves a one-pixel gap before the next button.
    x = button->geometry().right() + 2;
    return button;
}

QComboBox *ListBox(QWidget *parent, const QRect &geometry, bool editable)
{
    auto *combo = new QComboBox(parent);
    combo->setEditable(editable);
    // Long lists scroll after kVisibleItems entries instead of growing to fill the screen.
    combo->setMaxVisibleItems(kVisibleItems);
    combo->setGeometry(geometry);
    return combo;
}

TSpinEdit *SpinBox(QWidget *parent, const QRect &geometry, int minimum, int maximum, const QString &hint = {})
{
    auto *spin = new TSpinEdit(parent);
    spin->setRange(minimum, maximum);
    spin->setGeometry(geometry);
    // A hint is set only when one is given, so a spin box without a hint gets no empty tool tip.
    if (!hint.isEmpty())
        spin->setToolTip(hint);
    return spin;
}

} // namespace

// ---- controls

TColorButton::TColorButton(QWidget *parent) : QAbstractButton(parent)
{
    // Strong focus lets both Tab and a click focus the button, which paintEvent then marks with a
    // dotted rectangle.
    setFocusPolicy(Qt::StrongFocus);
}

void TColorButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    // Raised: light on top and left, dark on bottom and right.
    p.fillRect(r, Colors::ToQColor(FaceColor));
    // The light and dark edges swap while the button is held down, so the raised face looks
    // pressed in.
    p.setPen(isDown() ? Qt::darkGray : Qt::white);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(isDown() ? Qt::white : Qt::darkGray);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    if (hasFocus()) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // The inset is 3 on the right and bottom, not 2, because a one-pixel outline covers one
        // pixel beyond the rectangle's width and height; that keeps the dotted frame 2 pixels in
        // on every side.
        p.drawRect(r.adjusted(2, 2, -3, -3));
    }
}

TFileEdit::TFileEdit(QWidget *parent, bool save, const QString &defaultExt, const QString &filter)
    : QWidget(parent), m_save(save), m_defaultExt(defaultExt), m_filter(filter)
{
    // Neither child is placed here; TFileProp sets the geometry of the edit and the button.
    Edit = new QLineEdit(this);
    BrowseBtn = new QToolButton(this);
    BrowseBtn->setText(QStringLiteral("..."));
    connect(BrowseBtn, &QToolButton::clicked, this, &TFileEdit::Browse);
}

QString TFileEdit::QtFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts are read in name/pattern pairs, and an odd last part without a pattern is dropped.
    // "Text|*.txt;*.log|All|*.*" becomes "Text (*.txt *.log);;All (*.*)". The pattern is copied
    // first because replace changes the string in place.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return out.join(QStringLiteral(";;"));
}

void TFileEdit::Browse()
{
    QFileDialog dialog(this);
    FileDialogs::Prepare(dialog);
    // A save dialog accepts a name that does not yet exist; an open dialog accepts only an
    // existing file.
    dialog.setAcceptMode(m_save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(m_save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(QtFilter(m_filter));
    // The stored extension may carry its dot, which the dialog's suffix must not have: ".txt"
    // becomes "txt".
    dialog.setDefaultSuffix(QString(m_defaultExt).remove(QLatin1Char('.')));
    // The dialog starts on the current name, if there is one.
    if (!Edit->text().isEmpty())
        dialog.selectFile(Edit->text());
    // On cancel, or when no file is selected, the edit keeps its old text.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        Edit->setText(QDir::toNativeSeparators(dialog.selectedFiles().first()));
        LineStart::Show(*Edit);
    }
}

// ---- editors

TColorPropEditor::TColorPropEditor(QWidget *parent) : TPropEditor(parent)
{
    ColorBtn = new TColorButton(PropPanel);
    // A 16-pixel square at the row's left edge.
    ColorBtn->setGeometry(4, 3, 16, 16);
}

TFontNamePropEditor::TFontNamePropEditor(QWidget *parent) : TPropEditor(parent)
{
    FontList = new QFontComboBox(PropPanel);
    FontList->setMaxVisibleItems(kVisibleItems);
    FontList->setGeometry(4, 1, 150, kControlHeight);
    // The list shows each family in a sample of size 20.
    QFont sample = FontList->view()->font();
    sample.setPointSize(20);
    FontList->view()->setFont(sample);
    // right() + 1 is the first pixel past the font list, and 5 more leave a gap. With the font
    // list at 4 and 150 wide, right() is 153 and the size list starts at 159. The list is
    // editable, so a size the font does not offer can still be typed.
    SizeList = ListBox(PropPanel, QRect(FontList->geometry().right() + 1 + 5, 1, 40, kControlHeight), true);
}

TFontStylePropEditor::TFontStylePropEditor(QWidget *parent) : TPropEditor(parent)
{
    // Each caption in its own style, each button as wide as that needs.
    constexpr int w = 47;
    int x = 4;
    // ToggleButton sizes each button with the plain font. Once the style is applied, the caption
    // is measured again, because bold text in particular is wider. x is then moved past the new
    // width, so the next button does not overlap.
    const auto styled = [&](const QString &text, void (QFont::*style)(bool)) {
        QToolButton *button = ToggleButton(PropPanel, text, x, w);
        QFont f = button->font();
        (f.*style)(true);
        button->setFont(f);
        button->resize(std::max(w, CaptionWidth(*button)), button->height());
        x = button->geometry().right() + 2;
        return button;
    };
    BoldBtn = styled(QStringLiteral("BOLD"), &QFont::setBold);
    ItalicBtn = styled(QStringLiteral("ITALIC"), &QFont::setItalic);
    UnderBtn = styled(QStringLiteral("UNDER"), &QFont::setUnderline);
    StrikeBtn = styled(QStringLiteral("STRIKE"), &QFont::setStrikeOut);
}

THotkeyPropEditor::THotkeyPropEditor(QWidget *parent) : TPropEditor(parent)
{
    // The key list spans x 4 to 63, so the first modifier starts at 65.
    KeyList = ListBox(PropPanel, QRect(4, 2, 60, 20), false);
    // The modifiers side by side, each as wide as its caption needs.
    int x = KeyList->geometry().right() + 2;
    CtrlBtn = ToggleButton(PropPanel, QStringLiteral("Ctrl"), x, 25);
    AltBtn = ToggleButton(PropPanel, QStringLiteral("Alt"), x, 25);
    ShiftBtn = ToggleButton(PropPanel, QStringLiteral("Shift"), x, 25);
    // The action list takes the x left behind the last modifier. THotkeyProp decides whether it is
    // visible.
    ActionList = ListBox(PropPanel, QRect(x, 2, 60, 20), false);
}

TComboPropEditor::TComboPropEditor(QWidget *parent, bool editable) : TPropEditor(parent)
{
    Combo = ListBox(PropPanel, QRect(4, 1, 100, kControlHeight), editable);
}

TCaptionPropEditor::TCaptionPropEditor(QWidget *parent) : TPropEditor(parent)
{
    SetNameVisible(false);
    // The panel fills its background only when autoFillBackground is on; without it the Window
    // colour set below would not be painted.
    PropPanel->setAutoFillBackground(true);
    QPalette pal = PropPanel->palette();
    pal.setColor(QPalette::Window, Colors::ToQColor(0x80000010)); // button shadow
    PropPanel->setPalette(pal);
    Title = new QLabel(PropPanel);
    QFont f = Title->font();
    f.setBold(true);
    Title->setFont(f);
    QPalette tp = Title->palette();
    tp.setColor(QPalette::WindowText, Qt::white);
    Title->setPalette(tp);
    // The title's x also sets the margin that ShowTitle keeps free on both sides.
    Title->move(2, 1);
}

TEditPropEditor::TEditPropEditor(QWidget *parent) : TPropEditor(parent)
{
    Edit = new QLineEdit(PropPanel);
    Edit->setGeometry(4, 1, 100, kControlHeight);
}

TMemoPropEditor::TMemoPropEditor(QWidget *parent) : TPropEditor(parent)
{
    Memo = new QPlainTextEdit(PropPanel);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Without wrapping or scroll bars, the memo shows only what fits in the size that TMemoProp
    // gives it.
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->move(4, 1);
}

TCheckPropEditor::TCheckPropEditor(QWidget *parent) : TPropEditor(parent)
{
    Check = new QCheckBox(QStringLiteral(" "), PropPanel);
    Check->move(4, 2);
    Check->resize(Check->sizeHint());
}

TFilePropEditor::TFilePropEditor(QWidget *parent, bool save, const QString &defaultExt, const QString &filter)
    : TPropEditor(parent)
{
    FileEdit = new TFileEdit(PropPanel, save, defaultExt, filter);
    // TFileProp sizes the file edit and places its two children.
    FileEdit->move(4, 1);
}

TSpinPropEditor::TSpinPropEditor(QWidget *parent) : TPropEditor(parent)
{
    // The range 0..0 holds only until TSpinProp sets the real limits.
    Spin = SpinBox(PropPanel, QRect(4, 1, 100, kControlHeight), 0, 0);
}

TRangePropEditor::TRangePropEditor(QWidget *parent) : TPropEditor(parent)
{
    MinEdit = new QLineEdit(PropPanel);
    MinEdit->setGeometry(4, 1, 64, 20);
    MaxEdit = new QLineEdit(PropPanel);
    MaxEdit->setGeometry(80, 1, 64, 20);
}

TDayTimePropEditor::TDayTimePropEditor(QWidget *parent) : TPropEditor(parent)
{
    // The three spin boxes sit side by side, 40 pixels each, with hours limited to 0..23 and
    // minutes and seconds to 0..59.
    HourSpin = SpinBox(PropPanel, QRect(4, 1, 40, 20), 0, 23, QStringLiteral("H"));
    MinuteSpin = SpinBox(PropPanel, QRect(44, 1, 40, 20), 0, 59, QStringLiteral("M"));
    SecondSpin = SpinBox(PropPanel, QRect(84, 1, 40, 20), 0, 59, QStringLiteral("S"));
}

TFormatPropEditor::TFormatPropEditor(QWidget *parent) : TPropEditor(parent)
{
    KindLabel = new QLabel(PropPanel);
    KindLabel->move(4, 4);
    // ChangeBtn belongs to the base editor; this row shows it so the format dialog can be opened
    // from it.
    ChangeBtn->show();
}

// ---- properties

TColorProp::TColorProp(const QString &name, TPropValue *value, QWidget *content)
    : TProp(name, value), Row(new TColorPropEditor(content))
{
    Editor = Row;
    // A click on the colour button and a click on the panel both open the picker.
    QObject::connect(Row->ColorBtn, &QAbstractButton::clicked, [this] { EditValue(); });
    Row->PropPanel->OnClick = [this] { EditValue(); };
}

void TColorProp::EditValue()
{
    const TColor picked = PropPickers::PickColor(Row->ColorBtn->FaceColor);
    // The picker returns the current colour on cancel, so an equal colour means nothing changed
    // and no change is reported.
    if (picked == Row->ColorBtn->FaceColor)
        return;
    Row->ColorBtn->FaceColor = picked;
    // FaceColor is a plain field, so the button repaints only when asked to.
    Row->ColorBtn->update();
    // The record is not written here; the new colour reaches it when Store runs.
    NotifyUserChange();
}

void TColorProp::Fill()
{
    Row->ColorBtn->FaceColor = Value->Color;
}

void TColorProp::Store()
{
    Value->Color = Row->ColorBtn->FaceColor;
}

TFontNameProp::TFontNameProp(const QString &name, TPropValue *value, QWidget *content)
    : TProp(name, value), Row(new TFontNamePropEditor(content))
{
    Editor = Row;
    // The size list follows the font list: the sizes the chosen font offers.
    QObject::connect(Row->FontList, &QFontComboBox::currentFontChanged, [this](const QFont &font) {
        // The text is saved before clear() and restored after it, so a size the new font does not
        // list, or a typed one, survives the change of font.
        const QString size = Row->SizeList->currentText();
        QList<int> sizes = QFontDatabase::pointSizes(font.family());
        if (sizes.isEmpty())
            sizes = QFontDatabase::standardSizes();
        Row->SizeList->clear();
        for (int s : sizes)
            Row->SizeList->addItem(QString::number(s));
        Row->SizeList->setCurrentText(size);
    });
}

void TFontNameProp::Fill()
{
    Row->FontList->setCurrentFont(QFont(Value->Font.Name));
    Row->SizeList->setCurrentText(QString::number(Value->Font.Size));
}

void TFontNameProp::Store()
{
    Value->Font.Name = Row->FontList->currentFont().family();
    bool ok = false;
    // Spaces are trimmed, so " 12 " gives 12.
    const int size = Row->SizeList->currentText().trimmed().toInt(&ok);
    // Text that is not a positive whole number, such as "abc" or "0", keeps the size stored
    // before.
    if (ok && size > 0)
        Value->Font.Size = size;
}

TFontStyleProp::TFontStyleProp(const QString &name, TPropValue *value, QWidget *content)
    : TProp(name, value), Row(new TFontStylePropEditor(content))
{
    Editor = Row;
}

void TFontStyleProp::Fill()
{
    Row->BoldBtn->setChecked(Value->Font.Bold);
    Row->ItalicBtn->setChecked(Value->Font.Italic);
    Row->UnderBtn->setChecked(Value->Font.Underline);
    Row->StrikeBtn->setChecked(Value->Font.StrikeOut);
}

void TFontStyleProp::Store()
{
    Value->Font.Bold = Row->BoldBtn->isChecked();
    Value->Font.Italic = Row->ItalicBtn->isChecked();
    Value->Font.Underline = Row->UnderBtn->isChecked();
    Value->Font.StrikeOut = Row->StrikeBtn->isChecked();
}

THotkeyProp::THotkeyProp(const QString &name, TPropValue *value, QWidget *content, const QStringList &actions,
                         bool hasActions)
    : TProp(name, value), Row(new THotkeyPropEditor(content)), m_actions(actions), m_hasActions(hasActions)
{
    Editor = Row;
    // Without actions the action list is hidden and stays empty.
    Row->ActionList->setVisible(hasActions);
}

void THotkeyProp::Fill()
{
    Row->KeyList->clear();
    // The key names are loaded again on every Fill, and the key is selected by its index among
    // them.
    Row->KeyList->addItems(Hotkeys::KeyNames());
    Row->KeyList->setCurrentIndex(Hotkeys::KeyToIndex(Value->HotkeyKey));
    // Modifier bits: 1 is Shift, 2 is Alt and 4 is Ctrl, so a stored 5 checks Shift and Ctrl.
    Row->ShiftBtn->setChecked(Value->HotkeyModifiers & 1);
    Row->AltBtn->setChecked(Value->HotkeyModifiers & 2);
    Row->CtrlBtn->setChecked(Value->HotkeyModifiers & 4);
    // The list is cleared even without actions, so no stale entries remain.
    Row->ActionList->clear();
    if (m_hasActions) {
        Row->ActionList->addItems(m_actions);
        Row->ActionList->setCurrentIndex(Value->HotkeyAction);
    }
}

void THotkeyProp::Store()
{
    Value->HotkeyKey = Hotkeys::IndexToKey(Row->KeyList->currentIndex());
    // Ctrl and Shift give 4 | 1 = 5, the same bits that Fill reads.
    Value->HotkeyModifiers = uint8_t((Row->CtrlBtn->isChecked() ? 4 : 0) | (Row->AltBtn->isChecked() ? 2 : 0) |
                                     (Row->ShiftBtn->isChecked() ? 1 : 0));
    // Without an action list the user cannot have chosen an action.
    if (m_hasActions)
        Value->HotkeyAction = Row->ActionList->currentIndex();
}

TComboProp::TComboProp(const QString &name, TPropValue *value, TComboPropEditor *row, int width,
                       const QStringList &items)
    : TProp(name, value), Row(row)
{
    Editor = Row;
    // The items are added only here, once; Fill only selects among them.
    Row->Combo->addItems(items);
    // The width is set by the caller and the combo keeps its own height.
    Row->Combo->resize(width, Row->Combo->height());
}

void TComboProp::Fill()
{
    // A number outside the list selects nothing: 7 with five items gives index -1.
    Row->Combo->setCurrentIndex(Value->Number >= 0 && Value->Number < Row->Combo->count() ? Value->Number : -1);
}

void TComboProp::Store()
{
    // With nothing selected, -1 is stored.
    Value->Number = Row->Combo->currentIndex();
}

TImageComboProp::TImageComboProp(const QString &name, TPropValue *value, QWidget *content,
                                 const QList<QImage> &images, int width, const QStringList &items)
    : TComboProp(name, value, new TImageComboPropEditor(content), width, items)
{
    QSize size;
    for (const QImage &image : images)
        size = size.expandedTo(image.size());
    Row->Combo->setIconSize(size);
    // Icons go to as many items as both the item list and the image list cover; extra items get no
    // icon.
    for (int i = 0; i < Row->Combo->count() && i < images.size(); ++i)
        Row->Combo->setItemIcon(i, QIcon(QPixmap::fromImage(images[i])));
    // The height is kept for RowHeight, picture height + 8.
    m_rowHeight = size.height() + 8;
    // The combo grows to at least the picture height + 6, so the icons are not clipped.
    Row->Combo->resize(width, std::max(Row->Combo->height(), size.height() + 6));
}

TEditComboProp::TEditComboProp(const QString &name, TPropValue *value, QWidget *content, int width,
                               const QStringList &items)
    : TProp(name, value), Row(new TEditComboPropEditor(content))
{
    Editor = Row;
    Row->Combo->addItems(items);
    Row->Combo->resize(width, Row->Combo->height());
}

void TEditComboProp::Fill()
{
    // setEditText shows the text even if no list item matches it.
    Row->Combo->setEditText(Value->Text);
}

void TEditComboProp::Store()
{
    Value->Text = Row->Combo->currentText();
}

TCaptionProp::TCaptionProp(const QString &name, QWidget *content)
    : TProp(name, nullptr), Row(new TCaptionPropEditor(content))
{
    Editor = Row;
    // m_width is still 0 here, so the title first shows on a single line.
    ShowTitle();
}

void TCaptionProp::Rename(const QString &name)
{
    Name = name;
    ShowTitle();
}

void TCaptionProp::FitTitle(int width)
{
    m_width = width;
    ShowTitle();
}

void TCaptionProp::ShowTitle()
{
    // The "..." of a folded group is added before measuring, so the dots count toward the width.
    const QString title = Row->Collapsed ? Name + QStringLiteral("...") : Name;
    const QFontMetrics metrics(Row->Title->font());
    // The room right of the title's left edge, as much kept free on the right.
    const int room = m_width - 2 * Row->Title->x();
    QStringList lines;
    bool cut = false;
    if (m_width <= 0 || metrics.horizontalAdvance(title) <= room) {
        lines << title;
    } else {
        QString line;
        // Splitting drops empty parts, so runs of spaces act as a single break.
        for (QString word : title.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (metrics.horizontalAdvance(word) > room) {
                // A word wider than a whole line is shortened in its middle to fit the room, and
                // cut makes the full title the tool tip.
                word = metrics.elidedText(word, Qt::ElideMiddle, room);
                cut = true;
            }
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // A word always starts an empty line; otherwise the line takes the word only while the
            // joined text still fits, and the word moves on to a new line when it does not.
            if (line.isEmpty() || metrics.horizontalAdvance(longer) <= room) {
                line = longer;
            } else {
                lines << line;
                line = word;
            }
        }
        if (!line.isEmpty())
            lines << line;
    }
    Row->Title->setText(lines.join(QLatin1Char('\n')));
    Row->Title->adjustSize();
    // The tool tip is cleared when the title fits whole on one line, so no tip stays behind from
    // an earlier, longer title.
    Row->Title->setToolTip(lines.size() > 1 || cut ? title : QString());
    Row->setToolTip(Row->Title->toolTip());
    // Several lines size the row to the label's bottom + 1, while one line keeps the fixed caption
    // height, and the row never drops below that height.
    const int height = lines.size() > 1 ? Row->Title->y() + Row->Title->height() + 1
                                        : TCaptionPropEditor::kCaptionHeight;
    Row->resize(Row->width(), std::max(height, int(TCaptionPropEditor::kCaptionHeight)));
}

TEditProp::TEditProp(const QString &name, TPropValue *value, QWidget *content, int width, int maxLength)
    : TProp(name, value), Row(new TEditPropEditor(content))
{
    Editor = Row;
    Row->Edit->resize(width, Row->Edit->height());
    // With 0 or less, the edit keeps its default length limit.
    if (maxLength > 0)
        Row->Edit->setMaxLength(maxLength);
}

void TEditProp::Fill()
{
    Row->Edit->setText(Value->Text);
}

void TEditProp::Store()
{
    Value->Text = Row->Edit->text();
}

TMemoProp::TMemoProp(const QString &name, TPropValue *value, QWidget *content, int height, int width)
    : TProp(name, value), Row(new TMemoPropEditor(content))
{
    Editor = Row;
    Row->Memo->resize(width, height);
}

void TMemoProp::Fill()
{
    // The stored lines are joined with newlines for the memo, and Store splits them back the same
    // way.
    Row->Memo->setPlainText(Value->Lines.join(QLatin1Char('\n')));
}

void TMemoProp::Store()
{
    const QString text = Row->Memo->toPlainText();
    // Empty text gives an empty list rather than one empty line; "a\nb" gives "a" and "b".
    Value->Lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

TCheckProp::TCheckProp(const QString &name, TPropValue *value, QWidget *content)
    : TProp(name, value), Row(new TCheckPropEditor(content))
{
    Editor = Row;
}

void TCheckProp::Fill()
{
    Row->Check->setChecked(Value->Checked);
}

void TCheckProp::Store()
{
    Value->Checked = Row->Check->isChecked();
}

TFileProp::TFileProp(const QString &name, TPropValue *value, TFilePropEditor *row, int width, int maxLength)
    : TProp(name, value), Row(row)
{
    Editor = Row;
    const int h = kControlHeight;
    Row->FileEdit->resize(width, h);
    // The edit takes the width minus a square button of control height at its right end. With
    // width 200 and h 21, the edit is 179 wide and the button starts at 179. std::max keeps narrow
    // widths from going negative.
    Row->FileEdit->Edit->setGeometry(0, 0, std::max(0, width - h), h);
    Row->FileEdit->BrowseBtn->setGeometry(std::max(0, width - h), 0, h, h);
    if (maxLength > 0)
        Row->FileEdit->Edit->setMaxLength(maxLength);
}

void TFileProp::Fill()
{
    Row->FileEdit->Edit->setText(Value->Text);
}

void TFileProp::Store()
{
    Value->Text = Row->FileEdit->Edit->text();
}

TSpinProp::TSpinProp(const QString &name, TPropValue *value, QWidget *content, int width, int maximum,
                     int minimum)
    : TProp(name, value), Row(new TSpinPropEditor(content))
{
    Editor = Row;
    // The constructor takes the maximum before the minimum, and setRange wants them the other way
    // round.
    Row->Spin->setRange(minimum, maximum);
    Row->Spin->resize(width, Row->Spin->height());
}

void TSpinProp::Fill()
{
    Row->Spin->setValue(Value->Number);
}

void TSpinProp::Store()
{
    Value->Number = Row->Spin->value();
}

TRangeProp::TRangeProp(const QString &name, TPropValue *value, QWidget *content)
    : TProp(name, value), Row(new TRangePropEditor(content))
{
    Editor = Row;
}

void TRangeProp::Fill()
{
    // The minimum and maximum are kept as plain text in Text and Text2.
    Row->MinEdit->setText(Value->Text);
    Row->MaxEdit->setText(Value->Text2);
}

void TRangeProp::Store()
{
    Value->Text = Row->MinEdit->text();
    Value->Text2 = Row->MaxEdit->text();
}

TDayTimeProp::TDayTimeProp(const QString &name, TPropValue *value, QWidget *content)
    : TProp(name, value), Row(new TDayTimePropEditor(content))
{
    Editor = Row;
}

void TDayTimeProp::Fill()
{
    Row->HourSpin->setValue(Value->Hours);
    Row->MinuteSpin->setValue(Value->Minutes);
    Row->SecondSpin->setValue(Value->Seconds);
}

void TDayTimeProp::Store()
{
    // The spin ranges keep hours at 0..23 and minutes and seconds at 0..59.
    Value->Hours = Row->HourSpin->value();
    Value->Minutes = Row->MinuteSpin->value();
    Value->Seconds = Row->SecondSpin->value();
}

TFormatProp::TFormatProp(const QString &name, TFormat *format, QWidget *content)
    : TProp(name, nullptr), Row(new TFormatPropEditor(content)), m_format(format)
{
    Editor = Row;
    QObject::connect(Row->ChangeBtn, &QPushButton::clicked, [this] { EditValue(); });
    Row->PropPanel->OnClick = [this] { EditValue(); };
}

void TFormatProp::EditValue()
{
    // Without a format there is nothing to edit, and the click is ignored.
    if (!m_format)
        return;
    PropPickers::EditFormat(*m_format, Name);
    // Confirmed or not, the row names the format's kind as it now is.
    Fill();
}

void TFormatProp::Fill()
{
    // A row without a format shows an empty label.
    Row->KindLabel->setText(m_format ? formats::FormatKindName(m_format->Flags) : QString());
    // adjustSize lets the label fit the new kind name.
    Row->KindLabel->adjustSize();
}
