#pragma once
#include "core/model/PropertyDialog.h"
#include "frontpanel/displays/TeletypeText.h"
#include "frontpanel/faces/IndicatorFaces.h"
#include "frontpanel/faces/InputFaces.h"
#include "frontpanel/widgets/FacedElement.h"

class QPlainTextEdit;

// The memo both text elements are built on, with its font and colours and
// the record they share.
class TMemoElement : public TFP_Element {
    Q_OBJECT
public:
    explicit TMemoElement(QWidget *owner);
    QPlainTextEdit &Memo() const { return *m_memo; }
    TPropFont Font;
    TColor FontColor = Colors::clBlack;
    void ApplyLook();
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    // The memo's colour: the display's own, the keyboard field's background.
    virtual TColor MemoColor() const { return HintergrundFarbe(); }
    virtual void SetMemoColor(TColor colour) { SetHintergrundFarbe(colour); }

protected:
    void HotkeyAction(int action, bool down) override;
    virtual void ClearMemo();
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QPlainTextEdit *m_memo;
};

// A small terminal: character codes applied like a teletype.
class TASCII_Display : public TMemoElement, public AsciiDisplayFace {
    Q_OBJECT
public:
    explicit TASCII_Display(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TASCII_Display"); }

    void WriteChar(int code) override;
    void ClearText() override { ClearMemo(); }
    const TeletypeText &Text() const { return m_text; }
    void SetHintergrundFarbe(TColor colour) override;

protected:
    TColor MemoColor() const override { return m_memoColor; }
    void SetMemoColor(TColor colour) override;
    void ClearMemo() override;

private:
    TeletypeText m_text;
    TColor m_memoColor = 649911;
};

// A keyboard field: the code of the last typed character and whether a key
// is down.
class TTastatur : public TMemoElement, public KeyboardFace {
    Q_OBJECT
public:
    explicit TTastatur(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TTastatur"); }

    TColor ZeichenFarbe = 0x00FF00;
    int LastChar() const override { return m_last; }
    bool KeyDown() const override { return m_down; }
    void ClearMemo() override { TMemoElement::ClearMemo(); }
    void SetHintergrundFarbe(TColor colour) override;
    void SaveState(IniFile &ini, const QString &prefix) override;
    bool LoadState(IniFile &ini, const QString &prefix, bool checkOnly) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_last = 0;
    bool m_down = false;
};
