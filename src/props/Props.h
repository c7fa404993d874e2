#pragma once
#include "core/model/PropertyDialog.h"
#include "props/SBEx.h"
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <memory>
#include <vector>

class TPropEditor;

// The editor column of a row. A click on its free area runs the row's
// picker (colour and format rows) or toggles the group (caption rows).
class TPropPanel : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    std::function<void()> OnClick;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// One row of the property page: the name column and the editor column.
class TPropEditor : public QFrame {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 180;
    static constexpr int kNameWidth = 150;
    static constexpr int kRowHeight = 25;
    static constexpr int kChangeBtnWidth = 20;

    explicit TPropEditor(QWidget *parent);

    QLabel *NameLabel;
    QFrame *NamePanel;
    TPropPanel *PropPanel;
    QPushButton *ChangeBtn;

    int NameWidth() const { return m_nameWidth; }
    void SetNameWidth(int width);
    // The name column hides for caption rows.
    void SetNameVisible(bool visible);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void LayoutPanels();
    int m_nameWidth = kNameWidth;
};

// One property: its name, its row and the value the row edits. The page
// fills the row from the value and, on OK, writes the row back into it.
class TProp {
public:
    TProp(const QString &name, TPropValue *value) : Name(name), Value(value) {}
    virtual ~TProp() = default;
    TProp(const TProp &) = delete;
    TProp &operator=(const TProp &) = delete;

    // Run by the row's change button and pickers.
    virtual void EditValue() {}
    // Controls from the value.
    virtual void Fill() = 0;
    // Controls into the value (OK).
    virtual void Store() = 0;
    virtual bool IsCaption() const { return false; }
    // Calls `changed` whenever the user changes one of the row's controls
    // (or picks a value with the row's picker), never when the program
    // fills them.
    void WatchUserChanges(std::function<void()> changed);
    // Shows a new name in the name column (a caption row's title).
    virtual void Rename(const QString &name);

    QString Name;
    TPropEditor *Editor = nullptr;
    TPropValue *Value;
    // Hidden by its owner (a collapsed group hides it as well).
    bool Hidden = false;

protected:
    void NotifyUserChange()
    {
        if (m_userChanged)
            m_userChanged();
    }

private:
    std::function<void()> m_userChanged;
};

// The page of property rows. Rows are stacked in the order they were added;
// caption rows open groups that collapse and expand with a click.
class TPropScrollbox : public TScrollBoxEx {
    Q_OBJECT
public:
    explicit TPropScrollbox(QWidget *parent = nullptr);
    ~TPropScrollbox() override;

    int AddColor(const QString &name, TPropValue *value);
    int AddFontName(const QString &name, TPropValue *value);
    int AddFontStyle(const QString &name, TPropValue *value);
    int AddHotkey(const QString &name, TPropValue *value, const QStringList &actions, bool hasActions);
    int AddCombo(const QString &name, int width, const QStringList &items, TPropValue *value);
    int AddImageCombo(const QString &name, const QList<QImage> &images, int width, const QStringList &items,
                      TPropValue *value);
    int AddEditCombo(const QString &name, int width, const QStringList &items, TPropValue *value);
    int AddCaption(const QString &name);
    int AddEdit(const QString &name, int width, int maxLength, TPropValue *value);
    int AddMemo(const QString &name, int height, int width, TPropValue *value);
    int AddCheck(const QString &name, TPropValue *value);
    int AddFile(const QString &name, const QString &defaultExt, const QString &filter, int width, int maxLength,
                TPropValue *value);
    int AddSaveFile(const QString &name, const QString &defaultExt, const QString &filter, int width,
                    int maxLength, TPropValue *value);
    int AddSpin(const QString &name, int width, int maximum, int minimum, TPropValue *value);
    int AddRange(const QString &name, TPropValue *value);
    int AddDayTime(const QString &name, TPropValue *value);
    int AddFormat(const QString &name, TFormat *format);

    // Adds the row of a model row, bound to that row's value.
    int AddRow(TPropRow &row);

    void ArrangeRows();
    void FitNameColumn();
    void FitWidth();
    // The click handler of caption rows.
    void ToggleGroup(TPropEditor *title);
    // Shows each row unless its owner hid it or its group is collapsed, and
    // stacks the shown rows again.
    void ApplyVisibility();

    // Every row's controls into its value, in list order.
    void StoreAll();

    // --- The rows of a property dialog ------------------------------------
    // What every dialog that shows a PropertyDialog's rows does with them.
    // The rows, each bound to its row's value, shown, enabled and named as
    // their live state says (the page is emptied first).
    void ShowRows(std::vector<TPropRow> &rows);
    // Once the dialog shows them: what the controls show becomes what each
    // row showed (a control that cannot show its variable exactly, an index
    // outside its list, a clamped number, shows something else; only the
    // user's edits count), and from then on every change the user makes
    // reaches `changed` with the row's index and what the row now holds.
    void WatchRows(std::vector<TPropRow> &rows, const std::function<void(int, const TPropValue &)> &changed);
    // A row's live state (enabled, name, shown) changed while the dialog is
    // open: the page shows it. True when a row came or went, so that the
    // dialog fits itself to its rows again.
    bool FollowRowState(int row, const TPropRow &state);
    // The first row whose control can take the focus gets it.
    void FocusFirstRow();
    // Frees every row and property; the page is empty again.
    void Clear();

    int RowCount() const { return int(m_props.size()); }
    TProp *Prop(int index) const { return m_props[size_t(index)].get(); }
    int TotalHeight() const { return m_total; }
    QWidget *Content() const { return m_content; }

    std::function<void()> OnGroupToggle;

private:
    int Append(std::unique_ptr<TProp> prop, int height);
    void UpdateContentSize();

    QWidget *m_content;
    std::vector<std::unique_ptr<TProp>> m_props;
    int m_total = 0;
};
