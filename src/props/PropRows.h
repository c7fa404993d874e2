/*
 * Declares two kinds of class for each row: an editor, which is a TPropEditor that builds and
 * places its controls on PropPanel, and a property, which is a TProp that keeps that editor in Row
 * and moves values with Fill and Store. The property constructors set sizes, items, ranges and
 * connections that the editors leave open. TComboProp and TFileProp take a ready editor from the
 * caller, so TImageComboProp can pass its own image editor and TSaveFileProp can reuse the file
 * constructor unchanged. Caption and format rows carry no TPropValue: a caption lays out its
 * title, and a format row hands its format to the format dialog.
 */
#pragma once
#include "props/Props.h"
#include "props/SpinEdit.h"
#include <QAbstractButton>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// The seventeen row kinds: for each an editor (the row's controls, at the
// positions the rows share) and a property (filling and storing them).

// A raised square showing a colour.
class TColorButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TColorButton(QWidget *parent);
    // Read by paintEvent; a change shows only after update().
    TColor FaceColor = 0;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A file name with a browse button.
class TFileEdit : public QWidget {
    Q_OBJECT
public:
    // save selects a save dialog that accepts new names; defaultExt and filter are handed to the
    // dialog that Browse opens.
    TFileEdit(QWidget *parent, bool save, const QString &defaultExt, const QString &filter);
    // The owner places Edit and BrowseBtn; the constructor only creates them.
    QLineEdit *Edit;
    QToolButton *BrowseBtn;
    // A filter as our records store it, "Text|*.txt|All|*.*", as a Qt name
    // filter list.
    static QString QtFilter(const QString &filter);

private:
    void Browse();
    // These are kept only for Browse.
    bool m_save;
    QString m_defaultExt;
    QString m_filter;
};

class TColorPropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit TColorPropEditor(QWidget *parent);
    TColorButton *ColorBtn;
};

class TFontNamePropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit TFontNamePropEditor(QWidget *parent);
    QFontComboBox *FontList;
    // The size list is editable and is refilled with the chosen font's sizes.
    QComboBox *SizeList;
};

class TFontStylePropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit TFontStylePropEditor(QWidget *parent);
    // Each button is checkable and shows its caption in the style it stands for.
    QToolButton *BoldBtn;
    QToolButton *ItalicBtn;
    QToolButton *UnderBtn;
    QToolButton *StrikeBtn;
};

class THotkeyPropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit THotkeyPropEditor(QWidget *parent);
    QComboBox *KeyList;
    QToolButton *CtrlBtn;
    QToolButton *AltBtn;
    QToolButton *ShiftBtn;
    // Hidden when the property has no actions.
    QComboBox *ActionList;
};

class TComboPropEditor : public TPropEditor {
    Q_OBJECT
public:
    TComboPropEditor(QWidget *parent, bool editable);
    // Whether it can be typed into depends on the subclass.
    QComboBox *Combo;
};

class TImageComboPropEditor : public TComboPropEditor {
    Q_OBJECT
public:
    // Not editable; TImageComboProp sets the icons on its items.
    explicit TImageComboPropEditor(QWidget *parent) : TComboPropEditor(parent, false) {}
};

class TEditComboPropEditor : public TComboPropEditor {
    Q_OBJECT
public:
    // Editable; TEditComboProp stores the typed text, not an index.
    explicit TEditComboPropEditor(QWidget *parent) : TComboPropEditor(parent, true) {}
};

class TCaptionPropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit TCaptionPropEditor(QWidget *parent);
    // The height of a title of one line.
    static constexpr int kCaptionHeight = 16;
    QLabel *Title;
    // ShowTitle reads this to append "...", so ShowTitle must run after it changes.
    bool Collapsed = false;
};

class TEditPropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit TEditPropEditor(QWidget *parent);
    QLineEdit *Edit;
};

class TMemoPropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit TMemoPropEditor(QWidget *parent);
    QPlainTextEdit *Memo;
};

class TCheckPropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit TCheckPropEditor(QWidget *parent);
    QCheckBox *Check;
};

class TFilePropEditor : public TPropEditor {
    Q_OBJECT
public:
    TFilePropEditor(QWidget *parent, bool save, const QString &defaultExt, const QString &filter);
    TFileEdit *FileEdit;
};

class TSaveFilePropEditor : public TFilePropEditor {
    Q_OBJECT
public:
    // Always a save dialog.
    TSaveFilePropEditor(QWidget *parent, const QString &defaultExt, const QString &filter)
        : TFilePropEditor(parent, true, defaultExt, filter) {}
};

class TSpinPropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit TSpinPropEditor(QWidget *parent);
    // Its range stays 0..0 until TSpinProp sets it.
    TSpinEdit *Spin;
};

class TRangePropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit TRangePropEditor(QWidget *parent);
    // Both hold free text; nothing checks it.
    QLineEdit *MinEdit;
    QLineEdit *MaxEdit;
};

class TDayTimePropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit TDayTimePropEditor(QWidget *parent);
    TSpinEdit *HourSpin;
    TSpinEdit *MinuteSpin;
    TSpinEdit *SecondSpin;
};

class TFormatPropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit TFormatPropEditor(QWidget *parent);
    QLabel *KindLabel;
};

// The properties. Each creates its editor in the page's content.

class TColorProp : public TProp {
public:
    TColorProp(const QString &name, TPropValue *value, QWidget *content);
    // Shows the picked colour on the button only; the record changes on Store.
    void EditValue() override;
    void Fill() override;
    void Store() override;
    // Created in the page's content by the constructor.
    TColorPropEditor *Row;
};

class TFontNameProp : public TProp {
public:
    TFontNameProp(const QString &name, TPropValue *value, QWidget *content);
    void Fill() override;
    void Store() override;
    // The constructor keeps SizeList following FontList's current font.
    TFontNamePropEditor *Row;
};

class TFontStyleProp : public TProp {
public:
    TFontStyleProp(const QString &name, TPropValue *value, QWidget *content);
    void Fill() override;
    void Store() override;
    TFontStylePropEditor *Row;
};

class THotkeyProp : public TProp {
public:
    THotkeyProp(const QString &name, TPropValue *value, QWidget *content, const QStringList &actions,
                bool hasActions);
    void Fill() override;
    void Store() override;
    THotkeyPropEditor *Row;

private:
    QStringList m_actions;
    // Without actions, Store leaves HotkeyAction as it was.
    bool m_hasActions;
};

class TComboProp : public TProp {
public:
    // The caller passes the editor; its items are added here once.
    TComboProp(const QString &name, TPropValue *value, TComboPropEditor *row, int width, const QStringList &items);
    void Fill() override;
    void Store() override;
    TComboPropEditor *Row;
};

class TImageComboProp : public TComboProp {
public:
    TImageComboProp(const QString &name, TPropValue *value, QWidget *content, const QList<QImage> &images,
                    int width, const QStringList &items);
    // Picture height + 8.
    int RowHeight() const { return m_rowHeight; }

private:
    // Set by the constructor from the tallest image.
    int m_rowHeight;
};

class TEditComboProp : public TProp {
public:
    TEditComboProp(const QString &name, TPropValue *value, QWidget *content, int width, const QStringList &items);
    void Fill() override;
    void Store() override;
    TEditComboPropEditor *Row;
};

class TCaptionProp : public TProp {
public:
    TCaptionProp(const QString &name, QWidget *content);
    // A caption has no value, so Fill and Store do nothing.
    void Fill() override {}
    void Store() override {}
    bool IsCaption() const override { return true; }
    void Rename(const QString &name) override;
    // Shows the title (with "..." while its group is folded) within a row
    // `width` wide, the width of the dialog's other rows: a title wider
    // than that wraps at its spaces, a word wider than a line (a path) is
    // cut short in its middle, the whole title is then the row's tool tip,
    // and the row grows to hold the lines. 0: one line, as wide as it is.
    void FitTitle(int width);
    // Shows the title again after a rename or a fold.
    void ShowTitle();
    TCaptionPropEditor *Row;

private:
    // 0 keeps the title on one line at its own width.
    int m_width = 0;
};

class TEditProp : public TProp {
public:
    TEditProp(const QString &name, TPropValue *value, QWidget *content, int width, int maxLength);
    void Fill() override;
    void Store() override;
    TEditPropEditor *Row;
};

class TMemoProp : public TProp {
public:
    TMemoProp(const QString &name, TPropValue *value, QWidget *content, int height, int width);
    void Fill() override;
    void Store() override;
    TMemoPropEditor *Row;
};

class TCheckProp : public TProp {
public:
    TCheckProp(const QString &name, TPropValue *value, QWidget *content);
    void Fill() override;
    void Store() override;
    TCheckPropEditor *Row;
};

class TFileProp : public TProp {
public:
    // The caller passes an open or save editor and decides the dialog that way.
    TFileProp(const QString &name, TPropValue *value, TFilePropEditor *row, int width, int maxLength);
    void Fill() override;
    void Store() override;
    TFilePropEditor *Row;
};

class TSaveFileProp : public TFileProp {
public:
    using TFileProp::TFileProp;
};

class TSpinProp : public TProp {
public:
    // The maximum comes before the minimum.
    TSpinProp(const QString &name, TPropValue *value, QWidget *content, int width, int maximum, int minimum);
    void Fill() override;
    void Store() override;
    TSpinPropEditor *Row;
};

class TRangeProp : public TProp {
public:
    TRangeProp(const QString &name, TPropValue *value, QWidget *content);
    void Fill() override;
    void Store() override;
    TRangePropEditor *Row;
};

class TDayTimeProp : public TProp {
public:
    TDayTimeProp(const QString &name, TPropValue *value, QWidget *content);
    void Fill() override;
    void Store() override;
    TDayTimePropEditor *Row;
};

class TFormatProp : public TProp {
public:
    TFormatProp(const QString &name, TFormat *format, QWidget *content);
    void EditValue() override;
    void Fill() override;
    // Empty because the format dialog writes into the format itself.
    void Store() override {}
    TFormatPropEditor *Row;

private:
    // May be null; EditValue and Fill both check it.
    TFormat *m_format;
};
