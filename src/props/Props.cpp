/*
 * Builds and runs the property page: a scroll box that stacks one TPropEditor row per TProp on a
 * content widget, with a name column and an editor column in each row. Each Add method builds a
 * property with its row parented to the content widget, and Append hands it on. Append places the
 * row at the running height m_total, fills it from its value and passes the wheel of its lists and
 * spin boxes to the page. Caption rows open groups: ApplyVisibility hides the rows of collapsed
 * groups, and ArrangeRows restacks the shown rows and recomputes m_total. ShowRows, WatchRows and
 * FollowRowState tie the rows to a dialog's model rows while it is open.
 */
#include "props/Props.h"
#include "props/HexEdit.h"
#include "props/LineStart.h"
#include "props/PropRows.h"
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

namespace {

constexpr TColor kInfoBackground = 0x80000018; // tool-tip background
constexpr int kNameLabelLeft = 2;
constexpr int kNameLabelTop = 4;
// Floors for FitNameColumn and FitWidth: a widest name under 90 pixels, or controls ending before
// 96, fall back to these instead of the measured width plus padding.
constexpr int kMinNameColumn = 100;
constexpr int kMinEditorColumn = 100;

} // namespace

// A left click is consumed only when the row has a click handler; otherwise the base class lets
// the press travel on to the parent.
void TPropPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && OnClick) {
        OnClick();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

// The release is accepted exactly when the press was, so without a handler it also reaches the
// parent.
void TPropPanel::mouseReleaseEvent(QMouseEvent *event)
{
    event->setAccepted(bool(OnClick));
}

TPropEditor::TPropEditor(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setMinimumWidth(kMinWidth);
    NamePanel = new QFrame(this);
    NamePanel->setFrameShape(QFrame::NoFrame);
    NamePanel->setAutoFillBackground(true);
    QPalette pal = NamePanel->palette();
    pal.setColor(QPalette::Window, Colors::ToQColor(kInfoBackground));
    NamePanel->setPalette(pal);
    NameLabel = new QLabel(NamePanel);
    NameLabel->move(kNameLabelLeft, kNameLabelTop);
    PropPanel = new TPropPanel(this);
    ChangeBtn = new QPushButton(QStringLiteral("..."), PropPanel);
    ChangeBtn->setAutoDefault(false);
    ChangeBtn->setDefault(false);
    ChangeBtn->hide();
    // The row gets its initial size before the first layout, so the panels start at kMinWidth by
    // kRowHeight.
    resize(kMinWidth, kRowHeight);
    LayoutPanels();
}

void TPropEditor::SetNameWidth(int width)
{
    m_nameWidth = width;
    LayoutPanels();
}

void TPropEditor::SetNameVisible(bool visible)
{
    NamePanel->setVisible(visible);
    LayoutPanels();
}

void TPropEditor::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    LayoutPanels();
}

void TPropEditor::LayoutPanels()
{
    // A hidden name panel keeps its geometry but gives its width to the editor column. Example,
    // width 250 and name width 150: PropPanel spans 150..249 and ChangeBtn sits at x 80 inside it;
    // with the name hidden PropPanel spans 0..249 and the button sits at x 230.
    const int nameWidth = NamePanel->isHidden() ? 0 : m_nameWidth;
    NamePanel->setGeometry(0, 0, m_nameWidth, height());
    PropPanel->setGeometry(nameWidth, 0, std::max(0, width() - nameWidth), height());
    ChangeBtn->setGeometry(std::max(0, PropPanel->width() - kChangeBtnWidth), 0, kChangeBtnWidth,
                           PropPanel->height());
}

// ---- property

void TProp::WatchUserChanges(std::function<void()> changed)
{
    // Kept for NotifyUserChange, which pickers call; each connection uses the control as its
    // context, so it ends when the control is destroyed.
    m_userChanged = changed;
    // Only the signals a user's action raises; filling the controls stays
    // quiet (a spin box's own line and a combo box's list are watched
    // through their owners).
    for (QWidget *w : Editor->PropPanel->findChildren<QWidget *>()) {
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            QObject::connect(combo, &QComboBox::activated, combo, [changed] { changed(); });
        } else if (auto *spin = qobject_cast<QSpinBox *>(w)) {
            QObject::connect(spin, &QSpinBox::valueChanged, spin, [changed] { changed(); });
        } else if (auto *line = qobject_cast<QLineEdit *>(w)) {
            // The line edit inside a spin box is skipped, so one typed digit is reported once,
            // through the spin box's valueChanged, not twice.
            if (!qobject_cast<QAbstractSpinBox *>(line->parentWidget()))
                QObject::connect(line, &QLineEdit::textEdited, line, [changed] { changed(); });
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            // Only checkable buttons count here, so a plain push button such as ChangeBtn never
            // reports a change by its click.
            if (button->isCheckable())
                QObject::connect(button, &QAbstractButton::clicked, button, [changed] { changed(); });
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
            QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [changed] { changed(); });
        }
    }
}

void TProp::Rename(const QString &name)
{
    Name = name;
    Editor->NameLabel->setText(name);
    // adjustSize widens the label to the new text; callers refit the name column afterwards, as
    // FollowRowState does.
    Editor->NameLabel->adjustSize();
}

// ---- page

TPropScrollbox::TPropScrollbox(QWidget *parent) : TScrollBoxEx(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The content widget is not sized by the scroll area; UpdateContentSize sets its size from the
    // rows.
    setWidgetResizable(false);
    m_content = new QWidget;
    m_content->resize(0, 0);
    setWidget(m_content);
}

TPropScrollbox::~TPropScrollbox() = default;

int TPropScrollbox::Append(std::unique_ptr<TProp> prop, int height)
{
    TPropEditor *row = prop->Editor;
    // Each row goes below the rows stacked so far, at least kMinWidth wide, or the viewport's
    // width when that is wider.
    row->setGeometry(0, m_total, std::max(viewport()->width(), int(TPropEditor::kMinWidth)), height);
    row->NameLabel->setText(prop->Name);
    row->NameLabel->adjustSize();
    // Caption rows carry no value, so only bound rows are filled from their values.
    if (prop->Value)
        prop->Fill();
    // A wheel turned to scroll the page changes no list or number it passes
    // over; the one the user focused takes it.
    for (QWidget *control : row->findChildren<QWidget *>())
        if (qobject_cast<QComboBox *>(control) || qobject_cast<QAbstractSpinBox *>(control))
            ScrollUnlessFocused(control);
    LineStart::ShowIn(*row);
    row->show();
    m_total += height;
    m_props.push_back(std::move(prop));
    UpdateContentSize();
    // The index of the new row, since it is always appended last.
    return RowCount() - 1;
}

int TPropScrollbox::AddColor(const QString &name, TPropValue *value)
{
    return Append(std::make_unique<TColorProp>(name, value, m_content), TPropEditor::kRowHeight);
}

int TPropScrollbox::AddFontName(const QString &name, TPropValue *value)
{
    return Append(std::make_unique<TFontNameProp>(name, value, m_content), TPropEditor::kRowHeight);
}

int TPropScrollbox::AddFontStyle(const QString &name, TPropValue *value)
{
    return Append(std::make_unique<TFontStyleProp>(name, value, m_content), TPropEditor::kRowHeight);
}

int TPropScrollbox::AddHotkey(const QString &name, TPropValue *value, const QStringList &actions, bool hasActions)
{
    return Append(std::make_unique<THotkeyProp>(name, value, m_content, actions, hasActions),
                  TPropEditor::kRowHeight);
}

int TPropScrollbox::AddCombo(const QString &name, int width, const QStringList &items, TPropValue *value)
{
    return Append(std::make_unique<TComboProp>(name, value, new TComboPropEditor(m_content, false), width, items),
                  TPropEditor::kRowHeight);
}

int TPropScrollbox::AddImageCombo(const QString &name, const QList<QImage> &images, int width,
                                  const QStringList &items, TPropValue *value)
{
    auto prop = std::make_unique<TImageComboProp>(name, value, m_content, images, width, items);
    // The height is read before the property is moved into Append, because the row height depends
    // on the images.
    const int height = prop->RowHeight();
    return Append(std::move(prop), height);
}

int TPropScrollbox::AddEditCombo(const QString &name, int width, const QStringList &items, TPropValue *value)
{
    return Append(std::make_unique<TEditComboProp>(name, value, m_content, width, items), TPropEditor::kRowHeight);
}

int TPropScrollbox::AddCaption(const QString &name)
{
    auto prop = std::make_unique<TCaptionProp>(name, m_content);
    TCaptionPropEditor *row = prop->Row;
    // The handler holds the row pointer, which ToggleGroup looks up again among the properties.
    row->PropPanel->OnClick = [this, row] { ToggleGroup(row); };
    return Append(std::move(prop), TCaptionPropEditor::kCaptionHeight);
}

int TPropScrollbox::AddEdit(const QString &name, int width, int maxLength, TPropValue *value)
{
    return Append(std::make_unique<TEditProp>(name, value, m_content, width, maxLength), TPropEditor::kRowHeight);
}

int TPropScrollbox::AddMemo(const QString &name, int height, int width, TPropValue *value)
{
    // A memo row is 5 pixels taller than the memo it holds.
    return Append(std::make_unique<TMemoProp>(name, value, m_content, height, width), height + 5);
}

int TPropScrollbox::AddCheck(const QString &name, TPropValue *value)
{
    return Append(std::make_unique<TCheckProp>(name, value, m_content), TPropEditor::kRowHeight);
}

int TPropScrollbox::AddFile(const QString &name, const QString &defaultExt, const QString &filter, int width,
                            int maxLength, TPropValue *value)
{
    auto *row = new TFilePropEditor(m_content, false, defaultExt, filter);
    return Append(std::make_unique<TFileProp>(name, value, row, width, maxLength), TPropEditor::kRowHeight);
}

int TPropScrollbox::AddSaveFile(const QString &name, const QString &defaultExt, const QString &filter, int width,
                                int maxLength, TPropValue *value)
{
    auto *row = new TSaveFilePropEditor(m_content, defaultExt, filter);
    return Append(std::make_unique<TSaveFileProp>(name, value, row, width, maxLength), TPropEditor::kRowHeight);
}

int TPropScrollbox::AddSpin(const QString &name, int width, int maximum, int minimum, TPropValue *value)
{
    return Append(std::make_unique<TSpinProp>(name, value, m_content, width, maximum, minimum),
                  TPropEditor::kRowHeight);
}

int TPropScrollbox::AddRange(const QString &name, TPropValue *value)
{
    return Append(std::make_unique<TRangeProp>(name, value, m_content), TPropEditor::kRowHeight);
}

int TPropScrollbox::AddDayTime(const QString &name, TPropValue *value)
{
    return Append(std::make_unique<TDayTimeProp>(name, value, m_content), TPropEditor::kRowHeight);
}

int TPropScrollbox::AddFormat(const QString &name, TFormat *format)
{
    auto prop = std::make_unique<TFormatProp>(name, format, m_content);
    // Filled explicitly, since Append fills only properties whose Value is set.
    prop->Fill();
    return Append(std::move(prop), TPropEditor::kRowHeight);
}

int TPropScrollbox::AddRow(TPropRow &row)
{
    // Each property keeps a pointer to the model row's value, so `rows` must outlive the page's
    // rows; StoreAll and the watchers write through it.
    TPropValue *v = &row.Value;
    switch (row.Kind) {
    case TPropKind::Color: return AddColor(row.Name, v);
    case TPropKind::FontName: return AddFontName(row.Name, v);
    case TPropKind::FontStyle: return AddFontStyle(row.Name, v);
    case TPropKind::Hotkey: return AddHotkey(row.Name, v, row.Actions, row.HasActions);
    case TPropKind::Combo: return AddCombo(row.Name, row.Width, row.Items, v);
    case TPropKind::ImageCombo: return AddImageCombo(row.Name, row.Images, row.Width, row.Items, v);
    case TPropKind::EditCombo: return AddEditCombo(row.Name, row.Width, row.Items, v);
    case TPropKind::Caption: return AddCaption(row.Name);
    case TPropKind::Edit: {
        const int index = AddEdit(row.Name, row.Width, row.MaxLength, v);
        // The property just appended is the TEditProp that AddEdit built, so the cast is tied to
        // AddEdit appending exactly that type.
        QLineEdit &edit = *static_cast<TEditProp &>(*m_props.back()).Row->Edit;
        if (row.Masked)
            edit.setEchoMode(QLineEdit::Password);
        if (row.Hex)
            HexField::Restrict(edit, row.MaxLength);
        return index;
    }
    case TPropKind::Memo: return AddMemo(row.Name, row.Height, row.Width, v);
    case TPropKind::Check: return AddCheck(row.Name, v);
    case TPropKind::File: return AddFile(row.Name, row.DefaultExt, row.Filter, row.Width, row.MaxLength, v);
    case TPropKind::SaveFile:
        return AddSaveFile(row.Name, row.DefaultExt, row.Filter, row.Width, row.MaxLength, v);
    case TPropKind::Spin: return AddSpin(row.Name, row.Width, row.Maximum, row.Minimum, v);
    case TPropKind::Range: {
        const int index = AddRange(row.Name, v);
        if (row.Hex) {
            const TRangePropEditor &range = *static_cast<TRangeProp &>(*m_props.back()).Row;
            HexField::Restrict(*range.MinEdit, row.MaxLength);
            HexField::Restrict(*range.MaxEdit, row.MaxLength);
        }
        return index;
    }
    case TPropKind::DayTime: return AddDayTime(row.Name, v);
    case TPropKind::Format: return AddFormat(row.Name, row.Format);
    }
    // -1 and no row added when the kind matches no case.
    return -1;
}

void TPropScrollbox::UpdateContentSize()
{
    int width = 0;
    // geometry().right() is the last pixel column, so adding 1 gives the row's full right edge.
    for (const auto &prop : m_props)
        width = std::max(width, prop->Editor->geometry().right() + 1);
    m_content->resize(width, m_total);
}

// Hidden rows keep their place in the list but add no height. Example: heights 25, 25 (hidden), 25
// give y 0, 25, 25 and a total of 50.
void TPropScrollbox::ArrangeRows()
{
    m_total = 0;
    for (const auto &prop : m_props) {
        TPropEditor *row = prop->Editor;
        row->move(row->x(), m_total);
        if (!row->isHidden())
            m_total += row->height();
    }
    UpdateContentSize();
}

void TPropScrollbox::FitNameColumn()
{
    int w = 0;
    for (const auto &prop : m_props) {
        // Group titles span the whole row; they do not widen the name column.
        if (prop->IsCaption())
            continue;
        const QLabel *label = prop->Editor->NameLabel;
        w = std::max(w, QFontMetrics(label->font()).horizontalAdvance(prop->Name));
    }
    // Example: a widest name of 120 gives a column of 130; one of 80 gives 100. Widths from 90 to
    // 99 give 100 to 109.
    w = w >= 90 ? w + 10 : kMinNameColumn;
    for (const auto &prop : m_props) {
        TPropEditor *row = prop->Editor;
        row->SetNameWidth(w);
        QLabel *label = row->NameLabel;
        if (label->alignment() & Qt::AlignRight)
            label->move(w - QFontMetrics(label->font()).horizontalAdvance(label->text()) - 5, label->y());
    }
}

void TPropScrollbox::FitWidth()
{
    // The rows' controls give the width; a title spans the whole row and
    // wraps where it is wider.
    int e = 0;
    for (const auto &prop : m_props) {
        TPropEditor *row = prop->Editor;
        if (prop->IsCaption())
            continue;
        for (QObject *child : row->PropPanel->children()) {
            auto *control = qobject_cast<QWidget *>(child);
            // ChangeBtn is ignored because it is laid over the panel's right end; hidden controls
            // add no width.
            if (!control || control == row->ChangeBtn || control->isHidden())
                continue;
            e = std::max(e, control->x() + control->width());
        }
    }
    // Example: controls ending at 150 give an editor column of 154; ending at 80 they give 100.
    e = e >= 96 ? e + 4 : kMinEditorColumn;
    for (const auto &prop : m_props) {
        TPropEditor *row = prop->Editor;
        // A row narrower than kMinWidth widens its name column. Example: e 100 and name 60 give a
        // name of 80 and a row of 180.
        if (e + row->NameWidth() < TPropEditor::kMinWidth)
            row->SetNameWidth(TPropEditor::kMinWidth - e);
        row->resize(e + row->NameWidth(), row->height());
        if (prop->IsCaption())
            static_cast<TCaptionProp *>(prop.get())->FitTitle(row->width());
    }
    // A wrapped title makes its row higher.
    ArrangeRows();
}

void TPropScrollbox::ToggleGroup(TPropEditor *title)
{
    // Only caption rows of this page toggle; any other widget, or a caption not found in the list,
    // changes nothing.
    auto *caption = qobject_cast<TCaptionPropEditor *>(title);
    if (!caption)
        return;
    auto it = std::find_if(m_props.begin(), m_props.end(),
                           [caption](const auto &prop) { return prop->Editor == caption; });
    if (it == m_props.end())
        return;
    // ShowTitle redraws the caption for its new state before the group's rows are hidden or shown.
    caption->Collapsed = !caption->Collapsed;
    static_cast<TCaptionProp *>(it->get())->ShowTitle();

    // The last group shrinks the page from the bottom: start again at the top.
    if (std::none_of(it + 1, m_props.end(), [](const auto &prop) { return prop->IsCaption(); }))
        verticalScrollBar()->setValue(0);
    ApplyVisibility();
    if (OnGroupToggle)
        OnGroupToggle();
}

void TPropScrollbox::ApplyVisibility()
{
    // The collapsed state runs from one caption to the next, so rows before the first caption are
    // never collapsed by a group. A hidden caption still collapses its own rows.
    bool collapsed = false;
    for (const auto &prop : m_props) {
        if (prop->IsCaption()) {
            collapsed = static_cast<TCaptionProp *>(prop.get())->Row->Collapsed;
            prop->Editor->setVisible(!prop->Hidden);
        } else {
            prop->Editor->setVisible(!prop->Hidden && !collapsed);
        }
    }
    ArrangeRows();
}

// Rows without a value, such as captions, are skipped.
void TPropScrollbox::StoreAll()
{
    for (const auto &prop : m_props)
        if (prop->Value)
            prop->Store();
}

void TPropScrollbox::ShowRows(std::vector<TPropRow> &rows)
{
    // Clear runs first, so model row i is meant to land at page row i.
    Clear();
    for (TPropRow &row : rows)
        AddRow(row);
    for (int i = 0; i < RowCount(); ++i) {
        const TPropRow &row = rows[size_t(i)];
        Prop(i)->Hidden = !row.Visible;
        Prop(i)->Editor->setEnabled(row.Enabled);
    }
    // Hidden and enabled are set on every row first, and then the page restacks once.
    ApplyVisibility();
}

void TPropScrollbox::WatchRows(std::vector<TPropRow> &rows, const std::function<void(int, const TPropValue &)> &changed)
{
    // Storing first turns what each control shows (clamped, or outside its list) into the value,
    // so Shown records what the user actually sees.
    StoreAll();
    for (TPropRow &row : rows)
        row.Shown = row.Value;
    for (int i = 0; i < RowCount(); ++i) {
        TProp *prop = Prop(i);
        if (!prop->Value)
            continue;
        // Each change first stores that one row's controls, then reports the row's index and its
        // new value.
        prop->WatchUserChanges([prop, i, changed] {
            prop->Store();
            changed(i, *prop->Value);
        });
    }
}

bool TPropScrollbox::FollowRowState(int row, const TPropRow &state)
{
    if (row < 0 || row >= RowCount())
        return false;
    TProp *prop = Prop(row);
    // Enabled follows the state on every call; a new name also refits the name column for all
    // rows.
    prop->Editor->setEnabled(state.Enabled);
    if (prop->Name != state.Name) {
        prop->Rename(state.Name);
        FitNameColumn();
    }
    // Hidden equal to !Visible needs nothing. Example: Hidden false and Visible true differ, so it
    // returns false. Hidden false and Visible false match, so the row hides and the page restacks.
    if (prop->Hidden != state.Visible)
        return false;
    prop->Hidden = !state.Visible;
    ApplyVisibility();
    return true;
}

void TPropScrollbox::FocusFirstRow()
{
    for (int i = 0; i < RowCount(); ++i) {
        TPropEditor *row = Prop(i)->Editor;
        for (QWidget *w : row->PropPanel->findChildren<QWidget *>()) {
            // Controls are taken in row order and then in the row's child order; the first that
            // accepts focus, is not hidden and is enabled wins.
            if (w->focusPolicy() != Qt::NoFocus && !w->isHidden() && w->isEnabled()) {
                w->setFocus(Qt::OtherFocusReason);
                if (auto *edit = qobject_cast<QLineEdit *>(w))
                    LineStart::Show(*edit);
                return;
            }
        }
    }
}

void TPropScrollbox::Clear()
{
    // Row widgets are Qt children of the content widget, so they are deleted here before m_props
    // releases the properties; m_total and the content size return to zero.
    for (const auto &prop : m_props)
        delete prop->Editor;
    m_props.clear();
    m_total = 0;
    UpdateContentSize();
}
